#include "src/utils/country_display.h"

#include <algorithm>
#include <array>
#include <utility>

#include "src/i18n/translate.h"
#include "src/utils/country_meta.h"
#include "src/utils/country_names.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/core/script_text.h"

namespace hv {

namespace {

bool isTwoLetterCode(std::string_view code) {
    return code.size() == 2 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The catalogue key of a code in the ISO list of country names.
std::optional<std::string_view> isoNameKey(std::string_view code) {
    for (const CountryMetaRow& row : countryMetaTable()) {
        if (row.code == code && isTwoLetterCode(row.code)) return row.nameKey;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> specialCountryNameKey(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> keys = {{
        {"N1", "other.nationsOfEurope"},
        {"N2", "other.nationsOfAfrica"},
        {"N3", "other.nationsOfAmerica"},
        {"N4", "other.nationsOfAsia"},
        {"X1", "other.utopia"},
    }};
    for (const auto& [special, key] : keys) {
        if (special == code) return key;
    }
    return std::nullopt;
}

std::optional<std::string> isoCountryName(std::string_view code, const InterfaceLanguage& language) {
    if (isTwoLetterCode(code) && language.code != "en") {
        if (auto name = countryNameInLocale(code, language.localeTag)) return name;
    }
    if (const auto key = isoNameKey(code)) return translate(*key, {{"locale", language.code}});
    return std::nullopt;
}

std::string countryDisplayName(std::string_view code) {
    return countryDisplayName(code, currentInterfaceLanguage());
}

std::string countryDisplayName(std::string_view code, const InterfaceLanguage& language) {
    const std::string upper = upperCaseUnicode(code);
    if (const auto key = specialCountryNameKey(upper)) return translate(*key, {{"locale", language.code}});
    if (auto meta = CountryMeta::lookup(upper, language)) return meta->name;
    if (auto name = isoCountryName(upper, language)) return *name;
    return std::string(code);
}

std::optional<std::string> countryFlagEmoji(std::string_view code) {
    const std::string upper = upperCaseUnicode(code);
    std::string flag;
    if (isTwoLetterCode(upper)) {
        for (char letter : upper) ui::appendUtf8(flag, static_cast<char32_t>(letter) + 127397);
        return flag;
    }
    if (upper == "GB-ENG" || upper == "GB-SCT" || upper == "GB-WLS") {
        ui::appendUtf8(flag, 0x1F3F4);
        for (char letter : ui::asciiLower(std::string(upper.substr(0, 2)) + upper.substr(3))) {
            ui::appendUtf8(flag, static_cast<char32_t>(letter) + 0xE0000);
        }
        ui::appendUtf8(flag, 0xE007F);
        return flag;
    }
    return std::nullopt;
}

}  // namespace hv
