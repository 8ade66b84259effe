#include "src/utils/unicode/unicode_case.h"

#include <algorithm>

#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_properties.h"
#include "src/utils/unicode/unicode_tables.h"

namespace hv {

namespace tables = unicode_tables;

namespace {

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kFinalSigma = 0x03C2;

void appendMapped(std::u32string& out, const tables::Mapping* table, std::size_t count, char32_t cp) {
    const tables::Mapping* end = table + count;
    const tables::Mapping* found = std::lower_bound(
        table, end, cp, [](const tables::Mapping& m, char32_t c) { return m.codePoint < c; });
    if (found == end || found->codePoint != cp) {
        out.push_back(cp);
        return;
    }
    const std::uint32_t* from = tables::kMappingPool + found->offset;
    out.append(from, from + found->length);
}

// The Final_Sigma context: a cased letter before (case-ignorable characters in between) and none after.
bool isFinalSigma(std::u32string_view text, std::size_t at) {
    bool casedBefore = false;
    for (std::size_t i = at; i-- > 0;) {
        if (isCaseIgnorable(text[i])) continue;
        casedBefore = isCased(text[i]);
        break;
    }
    if (!casedBefore) return false;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (isCaseIgnorable(text[i])) continue;
        return !isCased(text[i]);
    }
    return true;
}

std::string asciiMapped(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::u32string upperCaseCodePoints(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t cp : text)
        appendMapped(out, tables::kUpperCaseMappings, tables::kUpperCaseMappingsCount, cp);
    return out;
}

std::u32string lowerCaseCodePoints(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kCapitalSigma && isFinalSigma(text, i)) {
            out.push_back(kFinalSigma);
            continue;
        }
        appendMapped(out, tables::kLowerCaseMappings, tables::kLowerCaseMappingsCount, text[i]);
    }
    return out;
}

std::string upperCaseUnicode(std::string_view text) {
    if (isAscii(text)) return asciiMapped(text, true);
    return fromCodePoints(upperCaseCodePoints(toCodePoints(text)));
}

std::string lowerCaseUnicode(std::string_view text) {
    if (isAscii(text)) return asciiMapped(text, false);
    return fromCodePoints(lowerCaseCodePoints(toCodePoints(text)));
}

std::string foldSearchText(std::string_view text) {
    return lowerCaseUnicode(text);
}

}  // namespace hv
