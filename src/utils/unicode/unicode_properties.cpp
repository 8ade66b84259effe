#include "src/utils/unicode/unicode_properties.h"

#include <iterator>

#include "src/utils/unicode/unicode_tables.h"

namespace hv {

namespace tables = unicode_tables;

namespace {

std::uint8_t propertyByte(char32_t cp) {
    if (cp > 0x10FFFF) return 0;
    const std::uint32_t block = tables::kPropertyStage1[cp >> tables::kBlockShift];
    return tables::kPropertyStage2[block * tables::kBlockSize + (cp & (tables::kBlockSize - 1))];
}

bool inRange(GeneralCategory c, GeneralCategory first, GeneralCategory last) {
    return c >= first && c <= last;
}

}  // namespace

GeneralCategory generalCategory(char32_t cp) {
    return static_cast<GeneralCategory>(propertyByte(cp) & tables::kCategoryMask);
}

const char* generalCategoryName(GeneralCategory category) {
    static const char* const names[] = {"Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd",
                                        "Nl", "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm",
                                        "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co"};
    const auto index = static_cast<std::size_t>(category);
    return index < std::size(names) ? names[index] : "Cn";
}

bool isLetter(char32_t cp) {
    return inRange(generalCategory(cp), GeneralCategory::Lu, GeneralCategory::Lo);
}
bool isMark(char32_t cp) {
    return inRange(generalCategory(cp), GeneralCategory::Mn, GeneralCategory::Me);
}
bool isNumber(char32_t cp) {
    return inRange(generalCategory(cp), GeneralCategory::Nd, GeneralCategory::No);
}
bool isDecimalNumber(char32_t cp) {
    return generalCategory(cp) == GeneralCategory::Nd;
}
bool isPunctuation(char32_t cp) {
    return inRange(generalCategory(cp), GeneralCategory::Pc, GeneralCategory::Po);
}
bool isSymbol(char32_t cp) {
    return inRange(generalCategory(cp), GeneralCategory::Sm, GeneralCategory::So);
}
bool isSeparator(char32_t cp) {
    return inRange(generalCategory(cp), GeneralCategory::Zs, GeneralCategory::Zp);
}
bool isFormat(char32_t cp) {
    return generalCategory(cp) == GeneralCategory::Cf;
}
bool isCased(char32_t cp) {
    return (propertyByte(cp) & tables::kCasedBit) != 0;
}
bool isCaseIgnorable(char32_t cp) {
    return (propertyByte(cp) & tables::kCaseIgnorableBit) != 0;
}

std::uint8_t combiningClass(char32_t cp) {
    if (cp > 0x10FFFF) return 0;
    const std::uint32_t block = tables::kCombiningStage1[cp >> tables::kBlockShift];
    return tables::kCombiningStage2[block * tables::kBlockSize + (cp & (tables::kBlockSize - 1))];
}

const char* unicodeVersion() {
    return tables::kUnicodeVersion;
}

}  // namespace hv
