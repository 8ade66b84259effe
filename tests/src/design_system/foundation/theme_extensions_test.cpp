// The colour scheme and site palette extensions: fallbacks, copies, interpolation and equality, their
// installation into a theme, and the scopes that re-theme a subtree for pages and artwork.
#include <gtest/gtest.h>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/theme/colors.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/theme.h"

namespace hv {
namespace {

using ui::Color;

class ThemeTokensReset : public ::testing::Test {
protected:
    void SetUp() override { HvThemeTokens::reset(); }
    void TearDown() override { HvThemeTokens::reset(); }
};

struct Seen {
    HvColorScheme scheme;
    HvPalette palette;
    Color tokenBg;
};

ui::ViewPtr probe(Seen& seen) {
    return ui::make<ui::Builder>({.builder = [&seen](ui::BuildContext& context) -> ui::ViewPtr {
        seen.scheme = HvColorScheme::of(context);
        seen.palette = paletteOf(context);
        seen.tokenBg = HvColors::bg;
        return ui::make<ui::SizedBox>({.width = 1, .height = 1});
    }});
}

TEST_F(ThemeTokensReset, SchemeWithoutExtensionIsTheDarkScheme) {
    ui::ViewTester tester;
    Seen seen;
    tester.pump(probe(seen));
    EXPECT_EQ(seen.scheme.textPrimary, Color(0xFFFFFFFF));
    EXPECT_EQ(seen.scheme.accent, Color(0xFFFF9508));
    EXPECT_EQ(seen.scheme.overlay, Color(0x80000000));
    EXPECT_EQ(seen.scheme.info, Color(0xFF1C64E1));
    EXPECT_EQ(seen.scheme, HvColorScheme::dark());
}

TEST(HvColorScheme, CopyWithAlwaysReplacesTheTextColoursAndKeepsTheRest) {
    const HvColorScheme& dark = HvColorScheme::dark();
    const HvColorScheme copy = dark.copyWith(Color(0xFF010101), Color(0xFF020202), Color(0xFF030303));
    const auto a = dark.roles();
    const auto b = copy.roles();
    for (std::size_t i = 0; i < HvColorScheme::kRoleCount; ++i) {
        if (i == 12 || i == 13 || i == 14) continue;
        EXPECT_EQ(a[i], b[i]) << i;
    }
    EXPECT_EQ(copy.textPrimary, Color(0xFF010101));
    EXPECT_EQ(copy.textMuted, Color(0xFF030303));
    EXPECT_EQ(dark.copyWith(dark.textPrimary, dark.textSecondary, dark.textMuted, {.hexGlow = Color(0xFF123456)}).hexGlow,
              Color(0xFF123456));
}

TEST(HvColorScheme, InterpolatesRoleByRoleAndComparesAllTwentyFour) {
    const HvColorScheme dark = HvColorScheme::dark();
    const HvColorScheme light = toColorScheme(builtInSiteTheme(SiteTheme::light).palette);
    EXPECT_EQ(dark.lerp(&light, 0), dark);
    EXPECT_EQ(dark.lerp(&light, 1), light);
    EXPECT_EQ(dark.lerp(nullptr, 0.5), dark);
    const HvColorScheme half = dark.lerp(&light, 0.5);
    EXPECT_EQ(half.background, Color::lerp(dark.background, light.background, 0.5));
    EXPECT_EQ(half.hexGlow, Color::lerp(dark.hexGlow, light.hexGlow, 0.5));

    HvColorScheme same = HvColorScheme::fromRoles(dark.roles());
    EXPECT_EQ(same, dark);
    EXPECT_EQ(same.hash(), dark.hash());
    same.hexGlow = Color(0xFF000001);
    EXPECT_NE(same, dark);
}

TEST(HvColorScheme, FromAPaletteTakesEachRoleFromItsToken) {
    const HvPalette& gray = builtInSiteTheme(SiteTheme::gray).palette;
    const HvColorScheme s = toColorScheme(gray);
    EXPECT_EQ(s.background, gray[HvToken::bg]);
    EXPECT_EQ(s.panel, gray[HvToken::bgPanel]);
    EXPECT_EQ(s.panelTitle, gray[HvToken::textPrimary]);
    EXPECT_EQ(s.accent, gray[HvToken::orange]);
    EXPECT_EQ(s.hardActive, gray[HvToken::orange]);
    EXPECT_EQ(s.info, gray[HvToken::blue]);
    EXPECT_EQ(s.hexGlow, gray[HvToken::textSecondary]);
    EXPECT_EQ(s.danger, gray[HvToken::red]);
}

TEST(HvSitePalette, ThemesTheirDefinitionsAndStepWhenInterpolated) {
    const HvSitePalette gray = HvSitePalette::forTheme(SiteTheme::gray);
    EXPECT_EQ(gray.palette, builtInSiteTheme(SiteTheme::gray).palette);
    EXPECT_EQ(gray.artwork[HvToken::orange], Color(0xFF7FA3CC));
    EXPECT_EQ(gray.definition().accentHueRotate, 177);

    const HvSitePalette dark = HvSitePalette::fallback();
    EXPECT_EQ(dark.lerp(&gray, 0.49), dark);
    EXPECT_EQ(dark.lerp(&gray, 0.5), gray);

    auto definition = std::make_shared<const SiteThemeDefinition>(builtInSiteTheme(SiteTheme::gray));
    HvSitePalette a = gray.copyWith(gray.palette, std::nullopt, definition);
    HvSitePalette b = gray.copyWith(gray.palette, std::nullopt,
                                    std::make_shared<const SiteThemeDefinition>(builtInSiteTheme(SiteTheme::gray)));
    EXPECT_NE(a, b);  // equal definitions, but not the same object
    EXPECT_EQ(a, gray.copyWith(gray.palette, std::nullopt, definition));
    EXPECT_EQ(&a.definition(), definition.get());
}

TEST(ApplySitePalette, ReplacesBothExtensionsAndSetsTheIconColour) {
    const HvSitePalette red = HvSitePalette::forTheme(SiteTheme::red);
    const ui::ThemeData once = applySitePalette(ui::ThemeData{}, red, red.palette);
    const ui::ThemeData twice = applySitePalette(once, HvSitePalette::forTheme(SiteTheme::light),
                                                 builtInSiteTheme(SiteTheme::light).palette);
    int palettes = 0, schemes = 0;
    for (const auto& e : twice.extensions()) {
        palettes += e->type() == std::type_index(typeid(HvSitePalette));
        schemes += e->type() == std::type_index(typeid(HvColorScheme));
    }
    EXPECT_EQ(palettes, 1);
    EXPECT_EQ(schemes, 1);
    EXPECT_EQ(twice.extension<HvColorScheme>()->background, Color(0xFFF2F3F1));
    EXPECT_EQ(twice.iconTheme.color, builtInSiteTheme(SiteTheme::light).palette[HvToken::textPrimary]);
}

TEST_F(ThemeTokensReset, LightThemeDrawsArtworkWithTheDarkPaletteAndPagesWithItsOwn) {
    const SiteThemeDefinition& light = builtInSiteTheme(SiteTheme::light);
    HvThemeTokens::install(light.palette, light.artwork, true);
    ui::ViewTester tester;
    Seen page, art, backToPage;
    tester.pump(ui::make<SiteThemeScope>(
        {.theme = SiteTheme::light,
         .child = ui::make<ui::Column>(
             {.children = {probe(page),
                           ui::make<DarkArtwork>(
                               {.child = ui::make<ui::Column>(
                                    {.children = {probe(art), ui::make<HvPageSurface>({.child = probe(backToPage)})}})})}})}));
    EXPECT_EQ(page.scheme.background, Color(0xFFF2F3F1));
    EXPECT_EQ(page.tokenBg, Color(0xFFF2F3F1));
    EXPECT_EQ(art.scheme.background, Color(0xFF080A0E));
    EXPECT_EQ(art.palette, light.artwork);
    EXPECT_EQ(art.tokenBg, Color(0xFF080A0E));  // theme-aware constants answer the artwork table
    EXPECT_EQ(backToPage.scheme.background, Color(0xFFF2F3F1));
    EXPECT_EQ(backToPage.palette, light.palette);
    EXPECT_EQ(HvThemeTokens::artScopeDepth(), 0);
}

TEST_F(ThemeTokensReset, ArtworkScopesNestUntilTheOutermostEnds) {
    const SiteThemeDefinition& light = builtInSiteTheme(SiteTheme::light);
    HvThemeTokens::install(light.palette, light.artwork, true);
    ui::ViewTester tester;
    int innerDepth = 0;
    tester.pump(ui::make<ArtworkTokenScope>(
        {.child = ui::make<ArtworkTokenScope>({.child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext&) {
                                                   innerDepth = HvThemeTokens::artScopeDepth();
                                                   return ui::make<ui::SizedBox>({});
                                               }})})}));
    EXPECT_EQ(innerDepth, 2);
    EXPECT_EQ(HvThemeTokens::artScopeDepth(), 0);
    EXPECT_EQ(Color(HvColors::bg), Color(0xFFF2F3F1));
}

TEST_F(ThemeTokensReset, DarkArtworkInADarkThemeAddsNothing) {
    ui::ViewTester tester;
    tester.pump(ui::make<SiteThemeScope>({.theme = SiteTheme::dark, .child = ui::make<DarkArtwork>({.child = ui::make<ui::SizedBox>({})})}));
    EXPECT_EQ(tester.find(ui::byType<ArtworkTokenScope>()).count(), 0u);
}

TEST(ReadableOnSurfaces, TransparentBackgroundReadsLikeNone) {
    ui::ViewTester tester;
    Color plain, overTransparent, overWhite;
    tester.pump(ui::make<SiteThemeScope>(
        {.theme = SiteTheme::dark, .child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& context) {
                                      plain = readableOnSurfaces(context, Color(0xFF303030));
                                      overTransparent = readableOnSurfaces(context, Color(0xFF303030), Color::transparent());
                                      overWhite = readableOnSurfaces(context, Color(0xFF303030), Color::white());
                                      return ui::make<ui::SizedBox>({});
                                  }})}));
    EXPECT_EQ(plain, overTransparent);
    EXPECT_NE(plain, Color(0xFF303030));  // lifted to read on the dark surfaces
    EXPECT_EQ(overWhite, Color(0xFF303030));  // already readable on white
}

}  // namespace
}  // namespace hv
