// Colour texts, blending, contrast and readable colours.

#include "src/theme/color_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/theme/colors.h"

namespace hv {
namespace {

TEST(ParseCssColor, ReadsEveryAcceptedForm) {
    struct Case {
        const char* text;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {"  #FFF \n", 0xFFFFFFFF},
        {"#fff8", 0x88FFFFFF},
        {"#abcd", 0xDDAABBCC},
        {"#12345678", 0x78123456},
        {"#A1b2C3", 0xFFA1B2C3},
        {"TRANSPARENT", 0x00000000},
        {"rgba(255, 0, 0, 50%)", 0x80FF0000},  // 0.5 kept to the nearest 1/255 step
        {"rgb(300, -5, 127.5)", 0xFFFF0080},
        {"rgba(0,0,0,2)", 0xFF000000},
        {"RGB(1,2,3,0.25)", 0x40010203},
        {"rgba(1, 2, 3)", 0xFF010203},
        {"rgb( .5 , +1. , 2 )", 0xFF010102},
        {"\u00A0rgb(1,2,3)\u3000", 0xFF010203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = parseCssColor(std::string_view(c.text));
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(color->value(), c.argb);
    }
}

TEST(ParseCssColor, RejectsOtherTexts) {
    for (const char* text :
         {"", "#12345", "#ggg", "fff", "hsl(0, 100%, 50%)", "red", "rgb(1.2.3, 0, 0)", "rgb(-, 0, 0)",
          "rgb(1, 2)", "rgb(1, 2, 3", "rgb(1 2 3)", "rgb(1,2,3) x", "rgba(1,2,3,4,5)", "#fff #000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseCssColor(std::string_view(text)), std::nullopt);
    }
    EXPECT_EQ(parseCssColor(std::optional<std::string>()), std::nullopt);
}

TEST(ParseRgbChannels, ReadsPrefixesAndShortHex) {
    struct Case {
        const char* text;
        std::optional<RgbChannels> expected;
    };
    const Case cases[] = {
        {"rgb(300,0,0)", RgbChannels{300, 0, 0}},
        {"FFF", RgbChannels{255, 255, 255}},
        {" #0a0B0c ", RgbChannels{10, 11, 12}},
        {"rgb(12 34 56)", RgbChannels{12, 34, 56}},
        {"rgba(1, 2, 3, 0.5)", RgbChannels{1, 2, 3}},
        {"rgb(1,2,3", RgbChannels{1, 2, 3}},
        {"#ffffff80", std::nullopt},
        {"#ffff", std::nullopt},
        {"RGB(1,2,3)", std::nullopt},   // the prefix is case-sensitive, and not a hex text either
        {" rgb(1,2,3)", std::nullopt},  // the prefix must start the text
        {"rgb(1.5,2,3)", std::nullopt},
        {"rgb(1,2,99999999999999999999)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRgbChannels(c.text), c.expected);
    }
}

TEST(MixHexColors, BlendsChannelsHalfUp) {
    EXPECT_EQ(mixHexColors("#000000", "#FFFFFF", 0.5), ui::Color(0xFF808080));
    EXPECT_EQ(mixHexColors("#000000", "#FFFFFF", 2), ui::Color(0xFFFFFFFF));
    EXPECT_EQ(mixHexColors("#000", "#FFF", -1), ui::Color(0xFF000000));
    EXPECT_EQ(mixHexColors("#000", "#FFF", NAN), ui::Color(0xFF000000));
    // Channels above 255 keep their low eight bits: 300 is 44.
    EXPECT_EQ(mixHexColors("rgb(300,0,0)", "#000", 0), ui::Color(0xFF2C0000));
    // A colour name has no channels: the first text as a colour, else transparent.
    EXPECT_EQ(mixHexColors("red", "#000", 0.5), ui::Color::transparent());
    EXPECT_EQ(mixHexColors("#80FF0000", "red", 0.5), ui::Color(0x0080FF00));
    EXPECT_EQ(mixColors(ui::Color(0xFF101518), ui::Color(0xFFC0392B), 0.12), ui::Color(0xFF25191A));
}

TEST(ContrastRatio, IsSymmetricFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(contrastRatio(ui::Color::white(), ui::Color::black()), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(ui::Color::black(), ui::Color::white()), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(ui::Color(0xFF777777), ui::Color(0x00777777)), 1.0);
    EXPECT_NEAR(contrastRatio(ui::Color::white(), ui::Color(0xFF808080)), 3.95, 0.005);
}

TEST(TextColorOnBackground, PicksTheThemeColourThatReads) {
    HvThemeTokens::reset();
    const ui::Color darkBg(0xFF080A0E);
    EXPECT_EQ(textColorOnBackground("#FF9508"), darkBg);              // bright: the "bg" token, ratio 9.0
    EXPECT_EQ(textColorOnBackground("#808080"), darkBg);              // white 3.95, ink 5.02
    EXPECT_EQ(textColorOnBackground("#1C64E1"), ui::Color::white());  // 5.30
    EXPECT_EQ(textColorOnBackground("#777777"), ui::Color::black());  // white 4.48, ink 4.42, black 4.69
    EXPECT_EQ(textColorOnBackground("not a colour"), ui::Color::white());
    // The tokens resolve at the moment of the call.
    HvThemeTokens::install(HvThemeTokens::darkPalette().with(HvToken::ink, ui::Color(0xFF101010)),
                           HvThemeTokens::darkPalette(), false);
    EXPECT_EQ(textColorOnBackground("#808080"), ui::Color(0xFF101010));
    HvThemeTokens::reset();
}

double worstRatio(ui::Color fg, std::initializer_list<ui::Color> backgrounds) {
    double worst = 99;
    for (ui::Color bg : backgrounds)
        worst = std::min(worst, contrastRatio(ui::Color::alphaBlend(fg, bg), bg));
    return worst;
}

TEST(EnsureReadableColor, ReturnsTheForegroundWhenItReadsOrNothingToReadOn) {
    const ui::Color orange(0xFFFF9508);
    EXPECT_EQ(ensureReadableColor(orange, {}), orange);
    EXPECT_EQ(ensureReadableColor(orange, {ui::Color(0xFF080A0E)}), orange);
}

TEST(EnsureReadableColor, MovesJustFarEnoughTowardsTheBetterExtreme) {
    const ui::Color orange(0xFFFF9508);
    const ui::Color white = ui::Color::white();
    const ui::Color fixed = ensureReadableColor(orange, {white, ui::Color(0xFFF2F3F1)});
    EXPECT_TRUE(fixed.isOpaque());
    EXPECT_GE(worstRatio(fixed, {white, ui::Color(0xFFF2F3F1)}), 4.5);
    EXPECT_LT(fixed.computeLuminance(), orange.computeLuminance());  // darker, towards black
    EXPECT_GT(fixed.red(), fixed.blue());                            // still an orange hue
    // Barely past the threshold: a step back towards the original no longer reads.
    const ui::Color lighter = ui::Color::lerp(fixed, orange, 0.05);
    EXPECT_LT(worstRatio(lighter, {white, ui::Color(0xFFF2F3F1)}), 4.5);

    // A translucent foreground first gains opacity.
    const ui::Color faint = ensureReadableColor(ui::Color(0x40FFFFFF), {ui::Color(0xFF080A0E)});
    EXPECT_GT(faint.alpha(), 0x40);
    // The result is written with 8-bit channels, which can land a hair below the target.
    EXPECT_NEAR(worstRatio(faint, {ui::Color(0xFF080A0E)}), 4.5, 0.05);

    // Out of reach: the better extreme itself (black reads better on grey), fully opaque.
    EXPECT_EQ(ensureReadableColor(ui::Color(0x80FF9508), {ui::Color(0xFF808080)}, 22), ui::Color::black());
}

TEST(GammaMixChannel, MixesInGammaSpace) {
    EXPECT_EQ(gammaMixChannel(0, 1, 0.5), 186);
    EXPECT_EQ(gammaMixChannel(0.2, 0.8, 0), 51);
    EXPECT_EQ(gammaMixChannel(0.2, 0.8, 1), 204);
    EXPECT_EQ(gammaMixChannel(0.2, 0.8, -3), 51);
}

TEST(ColorTexts, WritesAndReadsWithFallbacks) {
    EXPECT_EQ(colorToHex(ui::Color(0x80AB0C0D)), "#ab0c0d");
    EXPECT_EQ(hexColorOrBlack("rgb(1,2,3)"), ui::Color(0xFF010203));
    EXPECT_EQ(hexColorOrBlack("bogus"), ui::Color::black());
}

TEST(HslTones, ConvertBothWays) {
    EXPECT_EQ(hslToHex(0, 1, 0.5), "#FF0000");
    EXPECT_EQ(hslToHex(0.37, 0, 0.5), "#808080");
    EXPECT_EQ(hslToHex(0, 1, 1.5), "#FFFFFF");  // channels out of range are clamped, not spilled
    EXPECT_EQ((HexTone{0, 1.4, 0.5}.toHex()), "#FF0000");
    EXPECT_EQ((HexTone{0, -0.2, 0.5}.toHex()), "#808080");
    const HexTone tone = *HexTone::parse("#2366A9");
    EXPECT_EQ(tone.toHex(), "#2366A9");
    EXPECT_NEAR(tone.hue, 210.0 / 360, 0.001);
    EXPECT_EQ(HexTone::parse("#ff000080"), std::nullopt);
}

TEST(EnsureMinLightness, LiftsOnlyDarkColours) {
    EXPECT_EQ(ensureMinLightness("#FF9508"), "#FF9508");
    EXPECT_EQ(ensureMinLightness("#ff9508"), "#ff9508");  // light enough texts are not normalised
    EXPECT_EQ(ensureMinLightness("#121263", 0.72), "#8686E9");
    EXPECT_EQ(ensureMinLightness("rgb(18,18,99)", 0.72), "#8686E9");
    EXPECT_EQ(ensureMinLightness("#123456"), "#2366A9");
    EXPECT_EQ(ensureMinLightness("bogus"), "bogus");
}

TEST(SeparateSideTone, StaysWithinItsLightnessBounds) {
    for (const char* text : {"#000000", "#0A1A3A", "#777777", "#FF9508", "#FFFFFF", "#EEF0F3"}) {
        SCOPED_TRACE(text);
        const double original = HexTone::parse(text)->lightness;
        const double darker = HexTone::parse(separateSideTone(text, 0))->lightness;
        const double lighter = HexTone::parse(separateSideTone(text, 255))->lightness;
        EXPECT_GE(darker, 0.2 - 0.002);
        EXPECT_LE(darker, std::max(original, 0.2) + 0.002);
        EXPECT_GE(lighter, 0.4 - 0.002);
        EXPECT_LE(lighter, 0.84 + 0.002);
    }
    EXPECT_EQ(separateSideTone("#FFFFFF", 0), hslToHex(0, 0, 1 - 0.187));
    EXPECT_EQ(separateSideTone("#FFFFFF", 255), hslToHex(0, 0, 0.84));
    EXPECT_EQ(separateSideTone("nope", 0), "nope");
}

}  // namespace
}  // namespace hv
