// Hexadecimal colour readers, the picker's HSV reading and the scoreboard end palettes.

#include "src/theme/color_readers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/theme/color_helpers.h"
#include "src/theme/colors.h"

namespace hv {
namespace {

TEST(HexColorReaders, ReadTheLowest24BitsOrFallBack) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> argb;
    };
    const Case cases[] = {
        {"#FFA500", 0xFFFFA500},
        {"FFA500", 0xFFFFA500},
        {"#80FF0000", 0xFFFF0000},
        {" #fa0 ", 0xFF000FA0},
        {"FF#A500", 0xFFFFA500},
        {"-1", 0xFFFFFFFF},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"0x12", std::nullopt},
        {"#FFFFFFFFFFFFFFFFF", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = readHexColor(c.text);
        EXPECT_EQ(color ? std::optional(color->value()) : std::nullopt, c.argb);
    }
    EXPECT_EQ(arenaIdentityColor("nope"), ui::Color(0xFFEB8E27));
    EXPECT_EQ(colorPickerPreviewColor("nope"), ui::Color::black());
    EXPECT_EQ(playerPreviewJerseyColor("nope"), ui::Color(0xFF888888));
    EXPECT_EQ(playerPreviewJerseyColor("#FFA500"), ui::Color(0xFFFFA500));
}

TEST(HexToHsv, ReadsPairsLikeTheScriptParser) {
    struct Case {
        const char* text;
        double hue, saturation, value;
    };
    const Case cases[] = {
        {"#FF0000", 0, 1, 1},           {"#00FF00", 120, 1, 1},
        {"#0000FF", 240, 1, 1},         {"#FF00FF", 300, 1, 1},
        {"#808080", 0, 0, 128.0 / 255}, {"#12", 0, 0, 0},
        {"#000000", 0, 0, 0},           {"FF8000", 60 * 128.0 / 255, 1, 1},
        {"#ff00ff80", 300, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Hsv hsv = hexToHsv(c.text);
        EXPECT_NEAR(hsv.hue, c.hue, 1e-9);
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-9);
        EXPECT_NEAR(hsv.value, c.value, 1e-9);
    }
    // A pair reads its leading digits only ("Fz" is 15); a pair without digits is not a number.
    EXPECT_NEAR(hexToHsv("#FFFz00").value, 1.0, 1e-9);
    EXPECT_NEAR(hexToHsv("#FFFz00").hue, 60 * (15.0 / 255) / 1.0, 1e-9);
    const Hsv bad = hexToHsv("#GG0000");
    EXPECT_TRUE(std::isnan(bad.hue) && std::isnan(bad.saturation) && std::isnan(bad.value));
}

TEST(BoardEnd, DerivesPanelsAndShadesPerTheme) {
    HvThemeTokens::reset();
    const BoardEnd light = boardEnd("#C0392B", true);
    EXPECT_EQ(light.teamColor, ui::Color(0xFFC0392B));
    EXPECT_EQ(light.panel, mixHexColors("#101518", "#c0392b", 0.12));
    EXPECT_EQ(light.shades[3], mixHexColors("#101518", "#c0392b", 0.02));
    EXPECT_EQ(light.label, textColorOnBackground("#C0392B"));

    const BoardEnd dark = boardEnd("#C0392B", false);
    const double lightness[] = {0.22, 0.175, 0.132, 0.098};
    for (int i = 0; i < 4; ++i) {
        const HexTone shade = *HexTone::parse(colorToHex(dark.shades[i]));
        EXPECT_NEAR(shade.lightness, lightness[i], 0.003) << i;
    }
    EXPECT_EQ(dark.panel, dark.shades[0]);
    EXPECT_NEAR(HexTone::parse(colorToHex(dark.accent))->lightness, 0.51, 0.003);
    EXPECT_LE(HexTone::parse(colorToHex(dark.accent))->saturation, 0.44 + 0.01);

    // An unreadable colour: black club colour, grey tones.
    const BoardEnd unknown = boardEnd("club", false);
    EXPECT_EQ(unknown.teamColor, ui::Color::black());
    EXPECT_EQ(unknown.accent, ui::Color(0xFF828282));
}

}  // namespace
}  // namespace hv
