#include "src/components/table/private_league_options.h"

#include <limits>

#include "src/i18n/i18n.h"
#include "toolkit/core/script_text.h"

namespace hv {

std::vector<SelectOption<std::string>> privateLeagueTeamCountOptions() {
    std::vector<SelectOption<std::string>> options;
    for (int n = 4; n <= 16; ++n) options.push_back({.label = std::to_string(n), .value = std::to_string(n)});
    return options;
}

std::vector<SelectOption<std::string>> privateLeagueGamesOptions() {
    std::vector<SelectOption<std::string>> options = {
        {.label = translate("other.number0TournamentOnly"), .value = "0"}};
    for (int n = 1; n <= 4; ++n) options.push_back({.label = std::to_string(n), .value = std::to_string(n)});
    return options;
}

std::vector<SelectOption<std::string>> privateLeagueGameTimeOptions() {
    static constexpr std::pair<const char*, const char*> kTimes[] = {
        {"18:00", "other.number1800Cet"}, {"19:00", "other.number1900Cet"}, {"20:00", "other.number2000Cet"},
        {"21:00", "other.number2100Cet"}, {"22:00", "other.number2200Cet"},
    };
    std::vector<SelectOption<std::string>> options;
    for (const auto& [value, key] : kTimes) options.push_back({.label = translate(key), .value = value});
    return options;
}

int firstIntegerOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, i);
        if (!ui::isScriptWhiteSpace(cp.value)) break;
        i += cp.length;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
    // Saturates instead of overflowing on a long run of digits.
    long long value = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    if (negative) return static_cast<int>(-std::min(value, kLimit));
    return static_cast<int>(std::min(value, kLimit - 1));
}

}  // namespace hv
