// Fuzz target for the readers of stored and server texts among the shared utilities: colour texts,
// dates, list and dashboard preferences, league names, club names, emoticon insertions and CSV cells.
// Beyond not crashing, each reader keeps its promises: preferences read back from their own text
// unchanged and within their limits, a dashboard order holds every card once, an emoticon edit stays
// inside the document, an encoded text cell never starts like a formula.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/theme/color_helpers.h"
#include "src/theme/color_readers.h"
#include "src/utils/csv.h"
#include "src/utils/display_name.h"
#include "src/utils/emoticons.h"
#include "src/utils/fit_text.h"
#include "src/utils/home_dashboard_settings.h"
#include "src/utils/js_date.h"
#include "src/utils/league_division.h"
#include "src/utils/list_preferences.h"
#include "src/utils/team_accent.h"
#include "toolkit/core/script_text.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void colours(std::string_view text) {
    (void)hv::parseCssColor(text);
    (void)hv::parseRgbChannels(text);
    (void)hv::readHexColor(text);
    (void)hv::hexToHsv(text);
    (void)hv::mixHexColors(text, "#808080", 0.3);
    (void)hv::ensureMinLightness(text);
    (void)hv::separateSideTone(text, 0);
    (void)hv::textColorOnBackground(text);
    (void)hv::boardEnd(text, text.size() % 2 == 0);
    if (const auto hex = hv::normalizeTeamHex(std::string(text))) check(hex->size() == 7);
}

void preferences(std::string_view text) {
    const hv::ListPreferences lists = hv::ListPreferences::parse(text);
    const std::string encoded = lists.encode();
    check(hv::ListPreferences::parse(encoded) == lists);
    const hv::ListPreferences changed = lists.setSort("fuzz.list", std::string(text.substr(0, 70)));
    check(ui::utf16Length(changed.encode()) <= hv::ListPreferences::maxTextLength);
    check(changed.lists().size() <= hv::ListPreferences::maxLists);

    const auto dashboard = hv::HomeDashboardSettings::parse(text, text.size() % 2 == 1);
    auto order = dashboard.order;
    auto known = hv::HomeDashboardSettings::knownCards();
    std::sort(order.begin(), order.end());
    std::sort(known.begin(), known.end());
    check(order == known);
    check(hv::HomeDashboardSettings::parse(dashboard.encode()) == dashboard);
    (void)dashboard.moveCard("week", static_cast<int>(text.size() % 5) - 2, dashboard.order);
}

void emoticons(std::string_view text) {
    // The first byte splits the input into the document and the inserted text.
    if (text.empty()) return;
    const std::size_t split = static_cast<unsigned char>(text[0]) % text.size();
    std::u16string document, inserted;
    for (std::size_t i = 1; i < text.size(); ++i) {
        (i < split ? document : inserted).push_back(static_cast<unsigned char>(text[i]));
    }
    const std::size_t index = document.size() / 2;
    const std::size_t replaced = std::min<std::size_t>(1, document.size() - index);
    if (const auto edit = hv::emoticonEditFor(document, index, replaced, inserted)) {
        const std::size_t afterInsertion = document.size() - replaced + inserted.size();
        check(edit->start + edit->removed <= afterInsertion);
    }
}

void texts(std::string_view text) {
    (void)hv::parseJsDate(text);
    (void)hv::civilDateToIsoTimestamp(text, true);
    (void)hv::leagueDivisionOfName(text);
    (void)hv::isValidClubDisplayName(text);
    (void)hv::estimatedTextAdvance(text);
    const std::string field = hv::csvField(std::string(text));
    if (!field.empty()) check(std::string_view("=+-@\t\r").find(field.front()) == std::string_view::npos);
    (void)hv::csvFileName({std::string(text)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    colours(text);
    preferences(text);
    emoticons(text);
    texts(text);
    return 0;
}
