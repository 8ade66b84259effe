#include "src/utils/unicode/unicode_case.h"

#include <gtest/gtest.h>

#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_properties.h"

namespace hv {
namespace {

TEST(UnicodeCase, UpperCasesWithFullMappings) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"straße", "STRASSE"},
        {"ﬁnal", "FINAL"},
        {"àéîõü", "ÀÉÎÕÜ"},
        {"istanbul", "ISTANBUL"},
        {"ǆ", "Ǆ"},
        {"ŉ", "ʼN"},
        {"ΐ", "\u0399\u0308\u0301"},
        {"mixed ASCII and ñ", "MIXED ASCII AND Ñ"},
        {"𐐨", "𐐀"},
        {"\uA7CF", "\uA7CE"},              // Latin pairs of Unicode 17
        {"\U00016EBB", "\U00016EA0"},      // Beria Erfe
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(upperCaseUnicode(c.input), c.expected) << c.input;
}

TEST(UnicodeCase, LowerCasesLikeABrowserScript) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"HELLO", "hello"},       {"İstanbul", "i\u0307stanbul"},
        {"ΟΔΟΣ", "οδο\u03C2"},    {"Σ", "σ"},
        {"ΑΣ.", "ας."},           {"ΑΣ ΒΣ", "ας βς"},
        {"ΑΣΑ", "ασα"},           {"Α\u0301Σ", "α\u0301ς"},
        {"ΑΣ\u0301", "ας\u0301"}, {"ΑΣ\u0301Β", "ασ\u0301β"},
        {"ÀÉÎ", "àéî"},           {"𐐀", "𐐨"},
        {"\uA7D2", "\uA7D3"},     {"\U00016EA0", "\U00016EBB"},
    };
    for (const auto& c : cases) EXPECT_EQ(lowerCaseUnicode(c.input), c.expected) << c.input;
    EXPECT_EQ(foldSearchText("ΟΔΟΣ"), "οδο\u03C2");
}

TEST(UnicodeCase, FinalSigmaChecksBothSidesOfTheSigma) {
    EXPECT_EQ(lowerCaseUnicode("ΟΔΟΣ"), "οδο\u03C2");
    EXPECT_EQ(lowerCaseUnicode(" Σ "), " σ ");
    EXPECT_EQ(lowerCaseUnicode("ΑΣ1"), "ας1");
}

TEST(UnicodeProperties, ClassifiesCodePointsByGeneralCategory) {
    struct Case {
        char32_t cp;
        const char* category;
    };
    const Case cases[] = {
        {U'a', "Ll"},   {U'Z', "Lu"},   {0x01C5, "Lt"}, {0x02B0, "Lm"}, {0x4E00, "Lo"},   {0x0301, "Mn"},
        {0x0903, "Mc"}, {0x20DD, "Me"}, {U'7', "Nd"},   {0x0663, "Nd"}, {0x216B, "Nl"},   {0x00BD, "No"},
        {U'_', "Pc"},   {U'-', "Pd"},   {U'(', "Ps"},   {U'!', "Po"},   {U'+', "Sm"},     {U'$', "Sc"},
        {U'^', "Sk"},   {0x00A9, "So"}, {U' ', "Zs"},   {0x2028, "Zl"}, {0x200D, "Cf"},   {0xFEFF, "Cf"},
        {0x0007, "Cc"}, {0xE000, "Co"}, {0xD800, "Cs"}, {0x0378, "Cn"}, {0x10FFFF, "Cn"}, {0x1F600, "So"},
        // Unicode 17: the Beria Erfe script, new marks, and glottal stop turned into a plain letter.
        {0x16EA0, "Lu"}, {0x16EBB, "Ll"}, {0x1ACF, "Mn"}, {0x0295, "Lo"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(generalCategoryName(generalCategory(c.cp)), c.category)
            << std::hex << static_cast<unsigned>(c.cp);
    }
    EXPECT_TRUE(isLetter(0x00E9));
    EXPECT_TRUE(isMark(0x0301));
    EXPECT_TRUE(isNumber(0x216B));
    EXPECT_TRUE(isDecimalNumber(0x0663));
    EXPECT_TRUE(isPunctuation(U'«'));
    EXPECT_TRUE(isFormat(0x200B));
    EXPECT_FALSE(isLetter(0x110000));
    EXPECT_EQ(combiningClass(0x0328), 202);
    EXPECT_EQ(combiningClass(0x0301), 230);
    EXPECT_EQ(combiningClass(U'a'), 0);
    EXPECT_EQ(combiningClass(0x1ACF), 230);
}

TEST(CodePoints, DecodesAndCountsLikeTheScriptRuntime) {
    EXPECT_EQ(toCodePoints("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x1F600}));
    EXPECT_EQ(toCodePoints("\xE2\x82"), (std::u32string{0xFFFD}));
    EXPECT_EQ(toCodePoints("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(fromCodePoints(U"\U0001F600é"), "\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_EQ(utf16Length("a\xF0\x9F\x98\x80"), 3u);
    EXPECT_TRUE(isAscii("plain"));
    EXPECT_FALSE(isAscii("plaïn"));
}

}  // namespace
}  // namespace hv
