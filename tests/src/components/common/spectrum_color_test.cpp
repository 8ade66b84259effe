#include "src/components/common/spectrum_color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

namespace hv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SpectrumColor, HexToHsvAndBack) {
    struct Case {
        const char* text;
        Hsv hsv;
        const char* back;
    };
    const Case cases[] = {
        {"#FF8800", {32, 1, 1}, "#FF8800"},
        {"ff8800", {32, 1, 1}, "#FF8800"},
        {"#000000", {0, 0, 0}, "#000000"},
        {"#FFFFFF", {0, 0, 1}, "#FFFFFF"},
        {"#00FF00", {120, 1, 1}, "#00FF00"},
        {"#0000FF", {240, 1, 1}, "#0000FF"},
        {"#FF00FF", {300, 1, 1}, "#FF00FF"},
        {"#FF0080", {329.88235294117646, 1, 1}, "#FF0080"},
        {"#00000", {0, 0, 0}, "#000000"},  // too short: black
    };
    for (const Case& c : cases) {
        const Hsv hsv = hsvFromHex(c.text);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-9) << c.text;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-9) << c.text;
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-9) << c.text;
        EXPECT_EQ(hsvToHex(hsv), c.back) << c.text;
    }
    EXPECT_EQ(hsvToHex({360, 1, 1}), "#FF0000");
    EXPECT_EQ(Hsv({32, 1, 0.5}).toString(), "Hsv(32, 1, 0.5)");
}

TEST(SpectrumColor, UnreadableColoursNeverReachTheOutput) {
    EXPECT_EQ(readHsvFromHex("#GG0000"), std::nullopt);
    EXPECT_EQ(hsvFromHex("#GG0000"), Hsv{});
    EXPECT_EQ(hsvFromHex("not a colour"), Hsv{});
    const std::regex hex("^#[0-9A-F]{6}$");
    for (const Hsv& hsv : {Hsv{kNaN, 1, 1}, Hsv{0, kNaN, 1}, Hsv{0, 1, kNaN}, Hsv{kInf, 1, 1}, Hsv{-30, 1, 1},
                           Hsv{720, 2, -1}, Hsv{-kInf, kInf, kInf}}) {
        EXPECT_TRUE(std::regex_match(hsvToHex(hsv), hex)) << hsv.toString() << " " << hsvToHex(hsv);
    }
    EXPECT_EQ(hsvToHex({-30, 1, 1}), "#FF0080");  // a negative hue wraps around
}

TEST(SpectrumColor, ColourOfAText) {
    EXPECT_EQ(colorFromHex("#FF8800"), ui::Color(0xFFFF8800u));
    EXPECT_EQ(colorFromHex("12345678"), ui::Color(0xFF345678u));
    EXPECT_EQ(colorFromHex("#zz"), ui::Color(0xFF000000u));
    EXPECT_EQ(colorFromHex(""), ui::Color(0xFF000000u));
}

TEST(SpectrumColor, PadFractions) {
    EXPECT_EQ(padPickFractions(200, 0, 200, 128, true), (PadFractions{1, 0}));
    EXPECT_EQ(padPickFractions(209, -9, 200, 128, true), (PadFractions{1, 0}));  // within 10 px: the edge
    EXPECT_EQ(padPickFractions(211, 5, 200, 128, true), std::nullopt);
    EXPECT_EQ(padPickFractions(5, 139, 200, 128, true), std::nullopt);
    EXPECT_EQ(padPickFractions(-500, 9, 300, 18, false), (PadFractions{0, 0.5}));
    EXPECT_EQ(padPickFractions(5000, 9, 300, 18, false), (PadFractions{1, 0.5}));
    EXPECT_EQ(padPickFractions(0.5, 0.5, 0, 0, false), (PadFractions{0.5, 0.5}));  // no division by zero
    EXPECT_EQ(padPickFractions(kNaN, 9, 300, 18, false), (PadFractions{0, 0.5}));
}

TEST(SpectrumPickerModel, KeepsItsHueThroughBlackAndEchoes) {
    SpectrumPickerModel model("#FF8800");
    EXPECT_EQ(model.pickPad({1, 0}), "#FF8800");  // the same spot reports the same text
    EXPECT_EQ(model.pickPad({1, 1}), "#000000");  // to the bottom: black
    model.takeValue("#000000");                     // the owner echoes it back
    EXPECT_EQ(model.pickHue(0.5), "#000000");       // the hue changes, the colour stays black
    EXPECT_NEAR(model.hsv().h, 180, 1e-9);
    EXPECT_EQ(model.pickPad({1, 0}), "#00FFFF");    // moving up shows the chosen hue
    model.takeValue("#00ffff");                     // the echo in another case changes nothing
    EXPECT_NEAR(model.hsv().h, 180, 1e-9);
    model.takeValue("#808080");                     // a new value from the owner is taken
    EXPECT_EQ(model.hsv().s, 0);
    model.takeValue("#nothex");                     // an unreadable one keeps the colour shown
    EXPECT_NEAR(model.hsv().v, 128.0 / 255, 1e-9);
    EXPECT_EQ(model.pickHue(2.0), "#808080");       // a hue beyond the strip is its end
    EXPECT_EQ(model.hsv().h, 360);

    SpectrumPickerModel unreadable("#QQQQQQ");
    EXPECT_EQ(unreadable.hsv(), Hsv{});
    EXPECT_EQ(unreadable.pickHue(0.25), "#000000");
}

}  // namespace
}  // namespace hv
