#include "src/components/table/table_collation.h"

#include <unordered_map>

#include "src/utils/unicode/unicode_case.h"
#include "src/utils/unicode/unicode_properties.h"
#include "toolkit/core/script_text.h"

namespace hv {
namespace {

constexpr std::int64_t kSpaceGroup = 7;    // the rank of " "
constexpr std::int64_t kDigitGroup = 169;  // the rank of "0"
constexpr std::int64_t kKanaGroup = 531;   // the rank of "ぁ"
constexpr std::int64_t kDigitKey = kDigitGroup * kCollationKeyUnit;

const std::unordered_map<char32_t, std::int64_t>& rankOf() {
    static const std::unordered_map<char32_t, std::int64_t> ranks = [] {
        std::unordered_map<char32_t, std::int64_t> out;
        const auto& groups = collationGroups();
        for (std::size_t rank = 0; rank < groups.size(); ++rank) {
            for (char32_t c : groups[rank]) out[c] = static_cast<std::int64_t>(rank);
        }
        return out;
    }();
    return ranks;
}

// Ligatures and digraphs collate as the two letters they stand for.
const std::unordered_map<char32_t, std::u32string_view>& expansions() {
    static const std::unordered_map<char32_t, std::u32string_view> table = {
        {U'Æ', U"ae"}, {U'æ', U"ae"}, {U'Ǣ', U"ae"}, {U'ǣ', U"ae"}, {U'Ǽ', U"ae"}, {U'ǽ', U"ae"},
        {U'ß', U"ss"}, {U'ẞ', U"ss"}, {U'Ĳ', U"ij"}, {U'ĳ', U"ij"}, {U'Œ', U"oe"}, {U'œ', U"oe"},
        {U'ƍ', U"zw"}, {U'ƾ', U"ts"}, {U'ʦ', U"ts"}, {U'Ǆ', U"dz"}, {U'ǅ', U"dz"}, {U'ǆ', U"dz"},
        {U'Ǳ', U"dz"}, {U'ǲ', U"dz"}, {U'ǳ', U"dz"}, {U'ʣ', U"dz"}, {U'Ǉ', U"lj"}, {U'ǈ', U"lj"},
        {U'ǉ', U"lj"}, {U'Ǌ', U"nj"}, {U'ǋ', U"nj"}, {U'ǌ', U"nj"}, {U'ȸ', U"db"}, {U'ȹ', U"qp"},
        {U'ʪ', U"ls"}, {U'ʫ', U"lz"}, {U'Ỻ', U"ll"}, {U'ỻ', U"ll"}, {U'₨', U"rs"},
    };
    return table;
}

bool inRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::u32string codePointsOf(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, i);
        out.push_back(cp.value);
        i += cp.length;
    }
    return out;
}

int sign(std::int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

bool isCollationIgnorable(char32_t c) {
    return c == 0x00AD || inRange(c, 0x0483, 0x0489) || inRange(c, 0x200B, 0x200F) || inRange(c, 0x202A, 0x202E) ||
           inRange(c, 0x2060, 0x2064) || inRange(c, 0x2066, 0x206F) || c == 0x3099 || c == 0x309A ||
           // combining marks
           inRange(c, 0x0300, 0x036F) || inRange(c, 0x1AB0, 0x1AFF) || inRange(c, 0x1DC0, 0x1DFF) ||
           inRange(c, 0x20D0, 0x20FF) || inRange(c, 0xFE20, 0xFE2F) ||
           // control characters other than tab, line feed, vertical tab, form feed and carriage return
           inRange(c, 0x0000, 0x0008) || inRange(c, 0x000E, 0x001F) || inRange(c, 0x007F, 0x009F);
}

std::int64_t collationKeyOf(char32_t c) {
    const auto& ranks = rankOf();
    if (auto found = ranks.find(c); found != ranks.end()) return found->second * kCollationKeyUnit;
    if (ui::isScriptWhiteSpace(c)) return kSpaceGroup * kCollationKeyUnit;
    // A decimal digit of another script: equal to every digit and digit run.
    if (isDecimalNumber(c)) return kDigitKey;
    // Other symbols: after the table's symbols, before the digits, by code point.
    if (!isLetter(c) && !isMark(c)) return kDigitGroup * kCollationKeyUnit - 4194304 + c;
    const std::u32string lower = lowerCaseCodePoints(std::u32string_view(&c, 1));
    const std::int64_t l = lower.empty() ? c : lower.front();
    if (inRange(l, 0x1100, 0x11FF) || inRange(l, 0x3130, 0x318F) || inRange(l, 0xAC00, 0xD7AF)) {
        return kKanaGroup * kCollationKeyUnit - 4194304 + l;  // Hangul, just before the kana
    }
    if (inRange(l, 0x3400, 0x4DBF) || inRange(l, 0x4E00, 0x9FFF) || inRange(l, 0xF900, 0xFAFF) || l >= 0x20000) {
        return (4 * static_cast<std::int64_t>(kCollationGroupCount) + 1) * 2097152 + l;  // ideographs, last
    }
    return kKanaGroup * kCollationKeyUnit - 6291456 + l;  // other letters, before Hangul
}

std::vector<CollationToken> collationTokensOf(std::string_view text) {
    const std::u32string cps = codePointsOf(text);
    std::vector<CollationToken> tokens;
    tokens.reserve(cps.size());
    for (std::size_t i = 0; i < cps.size();) {
        const char32_t c = cps[i];
        if (isAsciiDigit(c)) {
            std::size_t end = i;
            while (end < cps.size() && isAsciiDigit(cps[end])) ++end;
            std::size_t first = i;
            while (first + 1 < end && cps[first] == U'0') ++first;  // "000" keeps one "0"
            std::string digits;
            for (std::size_t k = first; k < end; ++k) digits.push_back(static_cast<char>(cps[k]));
            tokens.push_back({kDigitKey, std::move(digits)});
            i = end;
            continue;
        }
        ++i;
        if (isCollationIgnorable(c)) continue;
        if (auto found = expansions().find(c); found != expansions().end()) {
            for (char32_t letter : found->second) tokens.push_back({collationKeyOf(letter), std::nullopt});
            continue;
        }
        tokens.push_back({collationKeyOf(c), std::nullopt});
    }
    return tokens;
}

int collationCompare(std::string_view a, std::string_view b) {
    const std::vector<CollationToken> left = collationTokensOf(a);
    const std::vector<CollationToken> right = collationTokensOf(b);
    const std::size_t shared = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < shared; ++i) {
        const CollationToken& x = left[i];
        const CollationToken& y = right[i];
        if (!x.digits || !y.digits) {
            if (x.key != y.key) return sign(x.key - y.key);
            continue;
        }
        // Both digit runs without leading zeros: the shorter is the smaller number.
        if (x.digits->size() != y.digits->size()) return x.digits->size() < y.digits->size() ? -1 : 1;
        if (const int c = x.digits->compare(*y.digits); c != 0) return c < 0 ? -1 : 1;
    }
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

}  // namespace hv
