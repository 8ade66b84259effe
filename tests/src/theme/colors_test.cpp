// The theme token tables: what theme-aware colours answer before and after a theme is installed, and
// how artwork scopes switch the active table.

#include "src/theme/colors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hv {
namespace {

class ThemeTokensTest : public ::testing::Test {
protected:
    void SetUp() override { HvThemeTokens::reset(); }
    void TearDown() override { HvThemeTokens::reset(); }

    static HvPalette lightPage() {
        return HvThemeTokens::darkPalette()
            .with(HvToken::bg, ui::Color(0xFFF2F3F1))
            .with(HvToken::orange, ui::Color(0xFFEE3A43))
            .with(HvToken::textPrimary, ui::Color(0xFF202833));
    }
};

TEST_F(ThemeTokensTest, TokenKeysFollowSlotOrder) {
    for (int slot = 0; slot < hvTokenCount; ++slot) {
        const auto token = static_cast<HvToken>(slot);
        EXPECT_EQ(hvTokenNamed(hvTokenKey(token)), token) << slot;
    }
    EXPECT_EQ(hvTokenKey(HvToken::bg), "bg");
    EXPECT_EQ(hvTokenKey(HvToken::orange), "orange");
    EXPECT_EQ(hvTokenKey(HvToken::overlayLight), "overlayLight");
    EXPECT_EQ(hvTokenNamed("Orange"), std::nullopt);
}

TEST_F(ThemeTokensTest, DarkPaletteHoldsTheConstantsValues) {
    const HvPalette& dark = HvThemeTokens::darkPalette();
    EXPECT_EQ(dark[HvToken::bg], ui::Color(0xFF080A0E));
    EXPECT_EQ(dark[HvToken::orange], ui::Color(0xFFFF9508));
    EXPECT_EQ(dark[HvToken::positionC], ui::Color(0xFF76C991));
    EXPECT_EQ(dark[HvToken::injuredBg].alpha(), 31);  // 0.12 of 255, rounded
    EXPECT_EQ(dark[HvToken::overlay].alpha(), 128);
    EXPECT_EQ(dark[HvToken::overlayLight].alpha(), 0x33);
    for (const HvThemeColor& c : hvThemeColors()) EXPECT_EQ(dark.colors()[c.slot()], c.darkValue());
}

TEST_F(ThemeTokensTest, ThemeColorFollowsTheInstalledPalette) {
    const ui::Color before = HvColors::orange;
    EXPECT_EQ(before, ui::Color(0xFFFF9508));
    EXPECT_TRUE(HvThemeTokens::install(lightPage(), HvThemeTokens::darkPalette(), true));
    const ui::Color after = HvColors::orange;
    EXPECT_EQ(after, ui::Color(0xFFEE3A43));
    EXPECT_EQ(HvColors::orange.red(), 0xEE);
    EXPECT_EQ(HvColors::orange.darkValue(), ui::Color(0xFFFF9508));
    EXPECT_EQ(HvThemeTokens::palette(), lightPage());
    EXPECT_THROW(HvThemeTokens::colorAt(43), std::out_of_range);
    EXPECT_THROW(HvThemeTokens::colorAt(-1), std::out_of_range);
}

TEST_F(ThemeTokensTest, InstallingReusesTablesWherePalettesMatch) {
    const HvPalette dark = HvThemeTokens::darkPalette();
    // The same palettes and flag as in force: nothing to do.
    EXPECT_FALSE(HvThemeTokens::install(dark, dark, false));
    EXPECT_TRUE(HvThemeTokens::install(dark, dark, true));
    EXPECT_EQ(HvThemeTokens::pageTokens(), HvThemeTokens::darkTokens());
    EXPECT_EQ(HvThemeTokens::artTokens(), HvThemeTokens::darkTokens());

    EXPECT_TRUE(HvThemeTokens::install(lightPage(), lightPage(), true));
    EXPECT_NE(HvThemeTokens::pageTokens(), HvThemeTokens::darkTokens());
    EXPECT_EQ(HvThemeTokens::artTokens(), HvThemeTokens::pageTokens());
    EXPECT_EQ(HvThemeTokens::activeTokens(), HvThemeTokens::pageTokens());

    EXPECT_TRUE(HvThemeTokens::install(lightPage(), dark, true));
    EXPECT_EQ(HvThemeTokens::artTokens(), HvThemeTokens::darkTokens());
    EXPECT_FALSE(HvThemeTokens::install(lightPage(), dark, true));
}

TEST_F(ThemeTokensTest, ArtworkScopeSwitchesTablesAndNests) {
    HvThemeTokens::install(lightPage(), HvThemeTokens::darkPalette(), true);
    EXPECT_TRUE(HvThemeTokens::lightBaseInEffect());
    const int depthInside = HvThemeTokens::withArt([] {
        EXPECT_EQ(ui::Color(HvColors::orange), ui::Color(0xFFFF9508));
        EXPECT_EQ(HvThemeTokens::palette(), HvThemeTokens::darkPalette());
        EXPECT_FALSE(HvThemeTokens::lightBaseInEffect());
        HvThemeTokens::withArt([] { EXPECT_EQ(HvThemeTokens::artScopeDepth(), 2); });
        // Leaving the inner scope keeps the artwork table until the outer one ends.
        EXPECT_EQ(HvThemeTokens::activeTokens(), HvThemeTokens::artTokens());
        return HvThemeTokens::artScopeDepth();
    });
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(HvThemeTokens::artScopeDepth(), 0);
    EXPECT_EQ(ui::Color(HvColors::orange), ui::Color(0xFFEE3A43));
    EXPECT_TRUE(HvThemeTokens::lightBaseInEffect());
}

TEST_F(ThemeTokensTest, ErrorInsideArtworkScopeStillRestoresThePageTable) {
    HvThemeTokens::install(lightPage(), HvThemeTokens::darkPalette(), false);
    EXPECT_THROW(HvThemeTokens::withArt([]() -> int { throw std::runtime_error("paint failed"); }),
                 std::runtime_error);
    EXPECT_EQ(HvThemeTokens::artScopeDepth(), 0);
    EXPECT_EQ(HvThemeTokens::activeTokens(), HvThemeTokens::pageTokens());
}

TEST_F(ThemeTokensTest, ArtworkScopeWithTheSameTableJustRuns) {
    HvThemeTokens::install(lightPage(), lightPage(), true);
    HvThemeTokens::withArt([] {
        EXPECT_EQ(HvThemeTokens::artScopeDepth(), 0);
        EXPECT_TRUE(HvThemeTokens::lightBaseInEffect());
    });
}

}  // namespace
}  // namespace hv
