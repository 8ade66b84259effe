#include "src/utils/unicode/unicode_normalization.h"

#include <algorithm>
#include <optional>

#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_properties.h"
#include "src/utils/unicode/unicode_tables.h"

namespace hv {

namespace tables = unicode_tables;

namespace {

constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28;
constexpr char32_t kNCount = kVCount * kTCount;
constexpr char32_t kSCount = kLCount * kNCount;

const tables::Mapping* findMapping(const tables::Mapping* table, std::size_t count, char32_t cp) {
    const tables::Mapping* end = table + count;
    const tables::Mapping* found = std::lower_bound(
        table, end, cp, [](const tables::Mapping& m, char32_t c) { return m.codePoint < c; });
    return found != end && found->codePoint == cp ? found : nullptr;
}

void appendMapping(std::u32string& out, const tables::Mapping& mapping) {
    const std::uint32_t* from = tables::kMappingPool + mapping.offset;
    out.append(from, from + mapping.length);
}

void decompose(std::u32string_view input, bool compatibility, std::u32string& out) {
    for (const char32_t cp : input) {
        if (cp >= kSBase && cp < kSBase + kSCount) {
            const char32_t index = cp - kSBase;
            out.push_back(kLBase + index / kNCount);
            out.push_back(kVBase + (index % kNCount) / kTCount);
            if (index % kTCount != 0) out.push_back(kTBase + index % kTCount);
            continue;
        }
        if (compatibility) {
            if (const auto* m = findMapping(tables::kCompatibilityDecompositions,
                                            tables::kCompatibilityDecompositionsCount, cp)) {
                appendMapping(out, *m);
                continue;
            }
        }
        if (const auto* m =
                findMapping(tables::kCanonicalDecompositions, tables::kCanonicalDecompositionsCount, cp)) {
            appendMapping(out, *m);
            continue;
        }
        out.push_back(cp);
    }
}

// Stable insertion sort of each run of non-starters by combining class.
void reorder(std::u32string& text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t cp = text[i];
        const std::uint8_t cls = combiningClass(cp);
        if (cls == 0) continue;
        std::size_t j = i;
        while (j > 0) {
            const std::uint8_t before = combiningClass(text[j - 1]);
            if (before == 0 || before <= cls) break;
            text[j] = text[j - 1];
            --j;
        }
        text[j] = cp;
    }
}

std::optional<char32_t> composePair(char32_t first, char32_t second) {
    if (first >= kLBase && first < kLBase + kLCount && second >= kVBase && second < kVBase + kVCount) {
        return kSBase + (first - kLBase) * kNCount + (second - kVBase) * kTCount;
    }
    if (first >= kSBase && first < kSBase + kSCount && (first - kSBase) % kTCount == 0 && second > kTBase &&
        second < kTBase + kTCount) {
        return first + (second - kTBase);
    }
    const std::uint64_t key = static_cast<std::uint64_t>(first) * 2097152u + second;
    const tables::Composition* end = tables::kCompositions + tables::kCompositionsCount;
    const tables::Composition* found =
        std::lower_bound(tables::kCompositions, end, key,
                         [](const tables::Composition& c, std::uint64_t k) { return c.key < k; });
    if (found != end && found->key == key) return found->composite;
    return std::nullopt;
}

void compose(std::u32string& text) {
    constexpr int kFollowsStarter = -1;
    std::u32string out;
    out.reserve(text.size());
    std::optional<std::size_t> starter;
    int lastClass = kFollowsStarter;
    for (const char32_t cp : text) {
        const int cls = combiningClass(cp);
        if (starter && (lastClass == kFollowsStarter || lastClass < cls)) {
            if (const auto composite = composePair(out[*starter], cp)) {
                out[*starter] = *composite;
                continue;
            }
        }
        out.push_back(cp);
        if (cls == 0) {
            starter = out.size() - 1;
            lastClass = kFollowsStarter;
        } else {
            lastClass = cls;
        }
    }
    text = std::move(out);
}

}  // namespace

std::u32string normalizeCodePoints(std::u32string_view input, UnicodeNormalizationForm form) {
    const bool compatibility =
        form == UnicodeNormalizationForm::nfkc || form == UnicodeNormalizationForm::nfkd;
    std::u32string text;
    text.reserve(input.size() + input.size() / 2);
    decompose(input, compatibility, text);
    reorder(text);
    if (form == UnicodeNormalizationForm::nfc || form == UnicodeNormalizationForm::nfkc) compose(text);
    return text;
}

std::string normalizeUnicode(std::string_view text, UnicodeNormalizationForm form) {
    if (isAscii(text)) return std::string(text);
    return fromCodePoints(normalizeCodePoints(toCodePoints(text), form));
}

std::string normalizeNfd(std::string_view text) {
    return normalizeUnicode(text, UnicodeNormalizationForm::nfd);
}

}  // namespace hv
