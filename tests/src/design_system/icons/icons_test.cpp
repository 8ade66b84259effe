// Icon glyph boxes from the icon fonts' metrics, right-to-left mirroring, named icons, the panel artwork
// placement and the light-theme recolouring of artwork.
#include <gtest/gtest.h>

#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/icons/panel_icon.h"
#include "src/design_system/icons/theme_icon.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/filters.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/image.h"
#include "toolkit/views/theme.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

ui::ViewPtr centred(ui::ViewPtr child) {
    return ui::make<ui::Center>({.child = std::move(child)});
}

const ui::TextStyle& glyphStyle(ui::ViewTester& tester) {
    return *tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().props().text->style();
}

char32_t glyphOf(ui::ViewTester& tester) {
    const QString text = tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().props().text->toPlainTextUtf16();
    return text.toUcs4().value(0);
}

TEST(HvIcon, GlyphBoxFollowsTheFontsWholePixelMetrics) {
    struct Case {
        const char* name;
        ui::IconData icon;
        double size;
        ui::Size box;
        std::optional<double> heightFactor;
    };
    const Case cases[] = {
        {"Feather 20: 18 + 3 + 2", {61700, "Feather"}, 20, {20, 23}, 23.0 / 20},
        {"Feather U+F121 is a little narrower", {61729, "Feather"}, 20, {19.9609375, 23}, 23.0 / 20},
        {"Ionicons 13", {0xEA04, "Ionicons"}, 13, {13, 13}, 1.0},
        {"an unknown family measures as Ionicons", {0xEA04, "Other"}, 13, {13, 13}, 1.0},
        {"size 0 has no height factor", {0xEA04, "Ionicons"}, 0, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(centred(ui::make<HvIcon>({.icon = c.icon, .size = c.size, .color = ui::Color::white()})));
        EXPECT_EQ(tester.find(ui::byType<HvIcon>()).size(), c.box) << c.name;
        EXPECT_EQ(glyphStyle(tester).height, c.heightFactor) << c.name;
        EXPECT_FALSE(glyphStyle(tester).inherit) << c.name;
    }
    EXPECT_EQ(iconGlyphBox(0xF121, "Feather"), (ui::Size{25.94921875, 28}));
    EXPECT_EQ(iconGlyphBox(0xEA04, "Ionicons"), (ui::Size{26, 26}));
}

TEST(HvIcon, RightToLeftSwapsDirectionalGlyphsAndFlipsOnlyWhenAsked) {
    struct Case {
        ui::IconData icon;
        char32_t drawn;
        bool flipped;
    };
    const Case cases[] = {
        {{59944, "Ionicons"}, 59956, false},
        {{59956, "Ionicons", true}, 59944, true},
        {{60207, "Ionicons"}, 60225, false},
        {{61743, "Feather"}, 61744, false},
        {{61729, "Feather"}, 61729, false},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(ui::make<ui::Directionality>(
            {.textDirection = ui::TextDirection::rtl, .child = centred(ui::make<HvIcon>({.icon = c.icon, .size = 16}))}));
        EXPECT_EQ(glyphOf(tester), c.drawn) << int(c.icon.codePoint);
        EXPECT_EQ(tester.find(ui::byType<ui::Transform>()).exists(), c.flipped) << int(c.icon.codePoint);
    }
    EXPECT_EQ(mirrorIcon({59944, "Ionicons"}, false).codePoint, 59944u);  // left to right keeps it
}

TEST(HvNamedIcon, UnknownNamesDrawAQuestionMark) {
    ui::ViewTester tester;
    tester.pump(centred(ui::make<HvNamedIcon>({.name = "search", .size = 16})));
    EXPECT_EQ(glyphOf(tester), char32_t(ui::Ionicon::search));
    tester.pump(centred(ui::make<HvNamedIcon>({.name = "no-such-icon", .size = 16})));
    EXPECT_EQ(glyphOf(tester), U'?');
    EXPECT_FALSE(tester.find(ui::byType<ui::SizedBox>()).exists());  // not boxed tightly
}

TEST(LightNeutralize, MovesLightGreysAndKeepsColours) {
    const ui::Color target(0xFF535E70);
    EXPECT_EQ(lightNeutralize(ui::Color(0xFFFFFFFF), target), target);
    EXPECT_EQ(lightNeutralize(ui::Color(0x80FFFFFF), target), target.withAlpha(0x80));
    const ui::Color grey = ui::Color::from(1, 0.4, 0.4, 0.4);
    EXPECT_EQ(lightNeutralize(grey, target), grey);  // too dark: brightness 0
    EXPECT_EQ(lightNeutralize(ui::Color(0xFFFF9508), target), ui::Color(0xFFFF9508));
    const ui::Color lightGrey = ui::Color::from(1, 0.9, 0.9, 0.9);  // brightness 1.2 -> 1
    EXPECT_EQ(lightNeutralize(lightGrey, target), target);
}

TEST(PanelArtworkRect, FillsFourteenAlongTheLongerSide) {
    PanelArtwork art;
    art.viewBoxSize = 24;
    art.contentBounds = ui::Rect::fromLTWH(4, 6, 10, 5);
    const ui::Rect r = panelArtworkRect(art);
    const double s = 1.4;
    EXPECT_DOUBLE_EQ(r.left, (14 - 10 * s) / 2 - 4 * s);
    EXPECT_DOUBLE_EQ(r.top, (14 - 5 * s) / 2 - 6 * s);
    EXPECT_DOUBLE_EQ(r.width(), 24 * s);
    // The drawn content is 14 x 7, centred vertically in the box.
    EXPECT_DOUBLE_EQ(r.left + 4 * s, 0);
    EXPECT_DOUBLE_EQ(r.top + 6 * s, 3.5);
}

TEST(ThemeIcon, RecoloursInLightThemesAndTurnsHues) {
    struct Case {
        SiteTheme theme;
        bool neutral;
        bool hue;
    };
    const Case cases[] = {
        {SiteTheme::dark, false, false},
        {SiteTheme::light, true, false},
        {SiteTheme::gray, true, true},
        {SiteTheme::red, false, true},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(ui::make<SiteThemeScope>(
            {.theme = c.theme, .child = ui::make<ThemeIcon>({.child = ui::make<ui::SizedBox>({.width = 4, .height = 4})})}));
        EXPECT_EQ(tester.find(ui::byType<LightNeutralPaintScope>()).exists(), c.neutral) << siteThemeName(c.theme);
        EXPECT_EQ(tester.find(ui::byType<ui::ColorFiltered>()).exists(), c.hue) << siteThemeName(c.theme);
    }
}

TEST(HvPanelIcon, NationsArtworkIsNeverRecoloured) {
    for (const bool nations : {true, false}) {
        ui::ViewTester tester;
        PanelArtwork art = PanelArtwork::nations();
        if (!nations) art.id = "staff";
        tester.pump(ui::make<SiteThemeScope>({.theme = SiteTheme::gray, .child = centred(ui::make<HvPanelIcon>({.artwork = art}))}));
        EXPECT_EQ(tester.find(ui::byType<ThemeIcon>()).exists(), !nations);
        EXPECT_EQ(tester.find(ui::byType<HvPanelIcon>()).size(), (ui::Size{14, 14}));
    }
}

TEST(HvTabImage, TintsWithTheIconColourAtItsOpacityAndBleeds) {
    for (const auto& [opacity, alpha] : {std::pair{0.5, 128}, std::pair{1.0, 255}}) {
        ui::ViewTester tester;
        tester.pump(centred(ui::make<ui::IconTheme>(
            {.data = {.color = ui::Color(0xFFFF9508), .size = 20, .opacity = opacity},
             .child = ui::make<HvTabImage>({.image = std::make_shared<ui::AssetImage>("missing.png"), .bleed = 4})})));
        const auto& image = tester.find(ui::byType<ui::ImageView>()).viewAs<ui::ImageView>().props();
        EXPECT_EQ(image.color->alpha(), alpha) << opacity;
        EXPECT_EQ(image.width, 28) << opacity;
        EXPECT_EQ(tester.find(ui::byType<HvTabImage>()).size(), (ui::Size{20, 20})) << opacity;
    }
}

TEST(RenderLightNeutralPaint, AnEqualColourAsksForNoRepaint) {
    ui::ViewTester tester;
    auto view = [](ui::Color c) {
        return ui::make<LightNeutralPaintScope>({.color = c, .child = ui::make<ui::SizedBox>({.width = 4, .height = 4})});
    };
    tester.pump(view(ui::Color(0xFF535E70)));
    auto& ro = dynamic_cast<RenderLightNeutralPaint&>(tester.find(ui::byType<LightNeutralPaintScope>()).renderObject());
    const auto paints = ro.paintCount();
    tester.pump(view(ui::Color(0xFF535E70)));
    EXPECT_EQ(ro.paintCount(), paints);
    tester.pump(view(ui::Color(0xFF000000)));
    EXPECT_GT(ro.paintCount(), paints);
}

}  // namespace
}  // namespace hv
