#include "src/utils/league_division.h"

#include <array>
#include <string>

#include "toolkit/core/script_text.h"

namespace hv {

namespace {

bool isRomanLetter(char c) {
    return c == 'I' || c == 'V' || c == 'X' || c == 'i' || c == 'v' || c == 'x';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A word boundary for the pattern: the start or end of the text, or script white space.
bool spaceAt(std::string_view text, std::size_t at) {
    return ui::isScriptWhiteSpace(ui::readUtf8CodePoint(text, at).value);
}

bool spaceEndsAt(std::string_view text, std::size_t end) {
    // The code point that ends just before `end`.
    std::size_t start = end;
    do {
        --start;
    } while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
    const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, start);
    return start + cp.length == end && ui::isScriptWhiteSpace(cp.value);
}

}  // namespace

std::optional<int> leagueDivisionOfName(std::string_view name) {
    static constexpr std::array<std::string_view, 12> numerals = {"I",   "II",   "III", "IV", "V",  "VI",
                                                                  "VII", "VIII", "IX",  "X",  "XI", "XII"};
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (!isRomanLetter(name[at]) || (at > 0 && !spaceEndsAt(name, at))) continue;
        std::size_t i = at;
        while (i < name.size() && isRomanLetter(name[i])) ++i;
        const std::size_t numeralEnd = i;
        if (i >= name.size() || name[i] != '.') continue;
        ++i;
        const std::size_t digitsStart = i;
        while (i < name.size() && isDigit(name[i])) ++i;
        if (i == digitsStart || (i < name.size() && !spaceAt(name, i))) continue;
        const std::string numeral = ui::asciiUpper(name.substr(at, numeralEnd - at));
        for (std::size_t level = 0; level < numerals.size(); ++level) {
            if (numerals[level] == numeral) return static_cast<int>(level) + 1;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace hv
