// Recolouring of animation colours under the site themes, with the numbers of its cases.
#include "src/design_system/recolor/theme_animation_color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/theme/colors.h"

namespace hv {
namespace {

using ui::Color;

double luminance(Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r()) + 0.7152 * lin(c.g()) + 0.0722 * lin(c.b());
}

SiteThemeDefinition withBase(SiteBase base, Color card, Color text, Color orange = Color(0xFFFF9508)) {
    HvPalette palette = HvThemeTokens::darkPalette()
                            .with(HvToken::bgCard, card)
                            .with(HvToken::textPrimary, text)
                            .with(HvToken::orange, orange);
    return {base, palette, palette, 0, {}};
}

TEST(ThemeAnimationColor, DarkThemeAndForeignKeysAreUnchanged) {
    for (Color c : {Color(0xFFFF9508), Color(0xFF123456), Color(0x80000000)}) {
        EXPECT_EQ(themeAnimationColor("playerCard", SiteTheme::dark, c, "Main"), c);
        EXPECT_EQ(themeAnimationColor("someOtherAnimation", SiteTheme::light, c, "Main"), c);
    }
    EXPECT_NE(themeAnimationColor("playerCard", SiteTheme::light, Color(0xFF000000), "Main"),
              Color(0xFF000000));
}

TEST(ThemeAnimationColor, KeptArtboardsMatchByCaseInsensitivePrefix) {
    for (const char* name : {"Face_2", "FLAG_country", "eyes", "Player_Roles", "TopRolePositionLabel"})
        EXPECT_EQ(themeAnimationColor("playerCard", SiteTheme::light, Color(0xFF000000), name),
                  Color(0xFF000000))
            << name;
    EXPECT_FALSE(keepsAuthoredColors("MVPvoting"));
    EXPECT_FALSE(keepsAuthoredColors("theFace"));
}

TEST(ThemeColorMapper, OrangeFollowsTheAccent) {
    // A dark base whose accent is the dark theme's orange maps it back to itself.
    HvThemeColorMapper same(withBase(SiteBase::dark, Color(0xFF1D2125), Color(0xFFFFFFFF)));
    EXPECT_EQ(same.map(Color(0xFFFF9508)), Color(0xFFFF9508));
    // Another accent takes its hue and saturation.
    HvThemeColorMapper red(builtInSiteTheme(SiteTheme::red));
    EXPECT_EQ(red.map(Color(0xFFFF9508)), builtInSiteTheme(SiteTheme::red).palette[HvToken::orange]);
}

TEST(ThemeColorMapper, NeutralsOnALightBase) {
    HvThemeColorMapper light(withBase(SiteBase::light, Color(0xFFFAFBFC), Color(0xFF202833)));
    EXPECT_EQ(light.map(Color(0xFF000000)), Color(0xFFFAFBFC));
    EXPECT_EQ(light.map(Color(0xFFFFFFFF)), Color(0xFF202833));
    // Opacity is kept in 1/255 steps.
    EXPECT_EQ(light.map(Color(0x80000000)).alpha(), 128);
}

TEST(ThemeColorMapper, NeutralsOnADarkBase) {
    HvThemeColorMapper dark(withBase(SiteBase::dark, Color(0xFF2D3135), Color(0xFFFFFFFF)));
    // Black moves by the whole card difference; greys of lightness 0.6 or more stay.
    EXPECT_EQ(dark.map(Color(0xFF000000)), Color(0xFF101010));
    EXPECT_EQ(dark.map(Color(0xFF999999)), Color(0xFF999999));
    EXPECT_EQ(dark.map(Color(0xFFCCCCCC)), Color(0xFFCCCCCC));
}

TEST(ThemeColorMapper, SaturatedColoursAreDarkenedUntilReadableOnLight) {
    const Color blue(0xFF3F7FEF);  // saturated, lightness about 0.59
    HvThemeColorMapper dark(withBase(SiteBase::dark, Color(0xFF1D2125), Color(0xFFFFFFFF)));
    EXPECT_EQ(dark.map(blue), blue);
    HvThemeColorMapper light(withBase(SiteBase::light, Color(0xFFFAFBFC), Color(0xFF202833)));
    const Color mapped = light.map(blue);
    EXPECT_LE(luminance(mapped), 0.18);
    EXPECT_GT(luminance(mapped), 0.14);  // only as dark as it has to be
}

TEST(ThemeColorMapper, CacheKeepsOnlyTheMostRecentColours) {
    HvThemeColorMapper light(builtInSiteTheme(SiteTheme::light));
    const Color first(0xFF000001);
    const Color firstMapped = light.map(first);
    // An animated colour runs through thousands of values; the cache stays bounded.
    for (std::uint32_t i = 2; i < 5000; ++i) light.map(Color(0xFF000000u | i));
    EXPECT_EQ(light.debugCacheSize(), HvThemeColorMapper::kCacheLimit);
    // A colour that left the cache maps to the same result again.
    EXPECT_EQ(light.map(first), firstMapped);
    EXPECT_EQ(light.debugCacheSize(), HvThemeColorMapper::kCacheLimit);
}

}  // namespace
}  // namespace hv
