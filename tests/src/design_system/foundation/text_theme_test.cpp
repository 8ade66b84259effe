// The text theme's interpolation and equality, and the whole-pixel line metrics of the app fonts.
#include "src/design_system/foundation/text_theme.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(HvTextTheme, StylesThatDisagreeOnInheritStepAtTheMiddle) {
    const HvTextTheme a = HvTextTheme::builtIn();
    ui::TextStyle inheriting = a.base();
    inheriting.inherit = true;
    inheriting.fontSize = 20;
    HvTextTheme::Styles styles = a.styles();
    styles[0] = inheriting;
    styles[2].fontSize = 26;  // the third style: 16 in the built-in theme
    const HvTextTheme b(styles);

    EXPECT_EQ(a.lerp(&b, 0.49).base(), a.base());
    EXPECT_EQ(a.lerp(&b, 0.5).base(), inheriting);
    EXPECT_EQ(a.lerp(&b, 0.5).style(3).fontSize, 21);  // the others blend
    EXPECT_EQ(a.lerp(nullptr, 0.7), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.copyWithBase(inheriting).style(2), a.style(2));
}

TEST(HvTextTheme, BuiltInSlotsMatchTheirRoles) {
    const HvTextTheme t = HvTextTheme::builtIn();
    EXPECT_FALSE(t.base().inherit);
    EXPECT_EQ(t.base().fontSize, 14);
    EXPECT_EQ(t.base().fontFamilyFallback, (std::vector<std::string>{"HvSymbols"}));
    EXPECT_EQ(t.badge().fontWeight, ui::FontWeight::w700);
    EXPECT_EQ(t.badge().letterSpacing, 0.3);
    EXPECT_FALSE(t.badge().fontSize.has_value());
    EXPECT_EQ(t.style(14).fontFamily, "BigShoulders");
    EXPECT_EQ(t.style(13), t.style(4));
}

TEST(HvFontMetrics, LineHeightAddsRoundedAscentAndDescent) {
    EXPECT_EQ(HvFontMetrics::lineHeight(HvFontMetrics::redHatDisplay, 14), 14 + 4);  // 14.252 and 4.27
    EXPECT_EQ(HvFontMetrics::lineHeight(HvFontMetrics::bigShoulders, 16), 16 + 3);   // 15.768 and 3.432
    EXPECT_EQ(HvFontMetrics::lineHeight(HvFontMetrics::redHatDisplay, 10), 10 + 3);  // 10.18 and 3.05
}

TEST(FontMetricsCover, LatinPunctuationAndSymbolsOnly) {
    struct Case {
        const char* text;
        bool covered;
    };
    const Case cases[] = {
        {"", true},
        {"Éléonore – 12 €", true},
        {"Ščasný™ → ≤ ✓", true},
        {"東京", false},
        {"goal ⚽", false},
        {"Ωmega", false},
    };
    for (const Case& c : cases) EXPECT_EQ(fontMetricsCover(c.text), c.covered) << c.text;
}

TEST(ApplyFontLineHeight, OnlyForCoveredTextInTheAppFontsWithoutAHeight) {
    const ui::TextStyle rhd{.fontFamily = "RedHatDisplay", .fontSize = 14};
    EXPECT_DOUBLE_EQ(*applyFontLineHeight(rhd, "Roster").height, 18.0 / 14);
    EXPECT_EQ(applyFontLineHeight(rhd, "Roster").leadingDistribution, ui::TextLeadingDistribution::even);
    ui::TextStyle own = rhd;
    own.height = 1.5;
    EXPECT_EQ(applyFontLineHeight(own, "Roster"), own);
    EXPECT_EQ(applyFontLineHeight(rhd, "東京"), rhd);
    const ui::TextStyle other{.fontFamily = "PlayfairDisplay", .fontSize = 14};
    EXPECT_EQ(applyFontLineHeight(other, "Roster"), other);
    const ui::TextStyle zero{.fontFamily = "RedHatDisplay", .fontSize = 0};
    EXPECT_EQ(applyFontLineHeight(zero, "Roster"), zero);
    const ui::TextStyle noSize{.fontFamily = "BigShoulders"};
    EXPECT_DOUBLE_EQ(*applyFontLineHeight(noSize, "1").height, 17.0 / 14);  // 13.797 and 3.003
}

}  // namespace
}  // namespace hv
