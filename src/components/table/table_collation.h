#pragma once
// The natural, language-neutral order of texts in tables and pickers: letters compare without regard to
// case and accents, ligatures as their letter pairs, runs of ASCII digits as numbers, invisible and
// combining characters are ignored, and punctuation, symbols, digits, letters and ideographs come in the
// fixed order of 581 character groups. Only primary differences count: "Résumé" and "RESUME" compare
// equal and the caller breaks the tie.
//
//   collationCompare("item2", "item10");   // -1
//   collationCompare("Straße", "strasse"); // 0

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

// One collation unit of a text. Keys are 64-bit: ideographs sort past 2^32.
struct CollationToken {
    std::int64_t key = 0;
    // Present only for a run of ASCII digits: the run without its leading zeros ("007" is "7", "000" "0").
    std::optional<std::string> digits;
    friend bool operator==(const CollationToken&, const CollationToken&) = default;
};

inline constexpr int kCollationGroupCount = 581;
inline constexpr std::int64_t kCollationKeyUnit = 8388608;  // 2^23: room below each group for derived keys

// -1, 0 or 1.
int collationCompare(std::string_view a, std::string_view b);
std::vector<CollationToken> collationTokensOf(std::string_view text);
// The key of one code point (outside digit runs and expansions).
std::int64_t collationKeyOf(char32_t character);
// Characters that produce no token: soft hyphen, zero-width and bidirectional controls, combining marks
// and control characters other than the five line and space controls.
bool isCollationIgnorable(char32_t character);

// The group texts of the table in rank order (for the table's own checks).
const std::vector<std::u32string_view>& collationGroups();

}  // namespace hv
