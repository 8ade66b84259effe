// The newsprint theme and newspaper edition, and the hex field's flat form, visibility and caches.
#include <gtest/gtest.h>

#include "src/design_system/controls/button.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/hv_effects.h"
#include "src/design_system/panels/hex_field.h"
#include "src/design_system/panels/newsprint.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/text/hv_text.h"
#include "tests/src/design_system/panels/layout_support.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

TEST(HvNewspaperEdition, DoesNotNestAndSetsItsMarginByWidth) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvNewspaperEdition>(
        {.child = ui::make<HvNewspaperEdition>({.child = testing::fixed("article", 100, 40), .masthead = {.title = "Inner"}}),
         .masthead = {.title = "Outer"}}));
    EXPECT_EQ(tester.find(ui::byType<HvNewspaperMasthead>()).count(), 1u);
    EXPECT_EQ(tester.find(ui::byType<HvNewsprint>()).count(), 1u);
    EXPECT_EQ(HvNewspaperEdition::marginFor(599.9), 22);
    EXPECT_EQ(HvNewspaperEdition::marginFor(600), 36);
    EXPECT_EQ(HvNewspaperEdition::marginFor(std::nan("")), 36);
}

TEST(HvNewspaperEdition, AHeaderScopeReplacesTheMasthead) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvNewspaperHeaderScope>(
        {.builder = [](ui::BuildContext&, ui::ViewPtr) { return testing::fixed("custom-header", 100, 20); },
         .child = ui::make<HvNewspaperEdition>({.child = testing::fixed("article", 100, 40)})}));
    EXPECT_TRUE(tester.find(ui::byKey("custom-header")).exists());
    EXPECT_FALSE(tester.find(ui::byType<HvNewspaperMasthead>()).exists());
}

TEST(HvNewspaperTabs, StackOnNarrowScreensOrLargeText) {
    struct Case {
        double width, scaled16;
        bool stacked;
        double minHeight, side, font;
    };
    const Case cases[] = {
        {279, 16, true, 44, 4, 13},  {280, 16, false, 60, 4, 13}, {519, 16, false, 60, 4, 13},
        {520, 16, false, 44, 12, 16}, {950, 16, false, 44, 12, 19}, {950, 24, true, 44, 12, 19},
    };
    for (const Case& c : cases) {
        const auto m = HvNewspaperTabs::metricsFor(c.width, c.scaled16);
        EXPECT_EQ(m.stacked, c.stacked) << c.width;
        EXPECT_EQ(m.minHeight, c.minHeight) << c.width;
        EXPECT_EQ(m.sidePadding, c.side) << c.width;
        EXPECT_EQ(m.fontSize, c.font) << c.width;
    }
}

TEST(HvNewspaperTabs, TappingATabSelectsItsSection) {
    ui::ViewTester tester;
    std::string chosen;
    tester.pump(testing::atTopLeft(ui::make<ui::SizedBox>(
        {.width = 600,
         .child = ui::make<HvNewspaperTabs>({.sections = {"news", "ads"},
                                             .selected = "news",
                                             .labels = {{"news", "News"}, {"ads", "Ads"}},
                                             .onSelect = [&](const std::string& s) { chosen = s; }})})));
    tester.tap(ui::byText("ADS"));
    EXPECT_EQ(chosen, "ads");
}

TEST(HvNewspaperLogo, SplitsThePictureWithAGap) {
    EXPECT_DOUBLE_EQ(HvNewspaperLogo::gapFor(300), 10.5);
    EXPECT_DOUBLE_EQ(HvNewspaperLogo::pictureSizeFor(300).width, 289.5);
    EXPECT_NEAR(HvNewspaperLogo::pictureSizeFor(300).height, 56.76, 0.005);
    ui::ViewTester tester;
    tester.pump(testing::atTopLeft(ui::make<HvNewspaperLogo>({.width = 300})));
    EXPECT_EQ(tester.find(ui::byType<HvNewspaperLogo>()).size().width, 300);
}

TEST(HvNewsprintTheme, PanelActionLabelsAreInkAtRestAndPaperWhenPressed) {
    EXPECT_EQ(newsprintActionColor({}), kNewsprintInk);
    EXPECT_EQ(newsprintActionColor({ui::InteractionState::pressed}), kNewsprintPaper);
    EXPECT_EQ(newsprintActionColor({ui::InteractionState::selected}), kNewsprintPaper);
    ui::ViewTester tester;
    HvColorScheme seen;
    tester.pump(ui::make<HvNewsprintTheme>(
        {.child = ui::make<ui::Column>(
             {.children = {ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                               seen = HvColorScheme::of(c);
                               return ui::make<ui::SizedBox>({});
                           }}),
                           ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Print"}), .onPressed = [] {}})}})}));
    EXPECT_EQ(seen.background, ui::Color(0xFFEDE8DD));
    EXPECT_EQ(seen.focusRing, ui::Color(0xFF963F05));
    EXPECT_EQ(seen.danger, HvColorScheme::dark().danger);
    const auto& label = tester.find(ui::byType<HvTextDefaults>().first()).viewAs<HvTextDefaults>();
    EXPECT_EQ(label.style()->color, kNewsprintInk);
}

// ------------------------------------------------------------------------------------- hex field

TEST(HvHexField, LowTierIsAPlainTintAtTheClampedIntensity) {
    for (const auto& [intensity, opacity] : {std::pair{1.0, 0.82}, std::pair{2.0, 1.0}}) {
        HvEffects::tier().setValue(PerformanceTier::low);
        ui::ViewTester tester;
        tester.pump(ui::make<HvHexField>({.intensity = intensity}));
        EXPECT_DOUBLE_EQ(tester.find(ui::byType<ui::Opacity>()).viewAs<ui::Opacity>().props().opacity, opacity);
        const HvColorScheme& dark = HvColorScheme::dark();
        EXPECT_EQ(tester.find(ui::byType<ui::ColoredBox>()).viewAs<ui::ColoredBox>().props().color,
                  ui::Color::alphaBlend(dark.card.withOpacity(0.3), dark.panel));
        HvEffects::tier().setValue(PerformanceTier::high);
    }
}

TEST(HvHexField, OnScreenNeedsAtLeastOnePixelInTheWindow) {
    struct Case {
        const char* name;
        ui::Rect rect;
        bool onScreen;
    };
    const Case cases[] = {
        {"inside", ui::Rect::fromLTWH(10, 10, 100, 100), true},
        {"partly outside", ui::Rect::fromLTWH(-99, 10, 100, 100), true},
        {"half a pixel wide", ui::Rect::fromLTWH(10, 10, 0.5, 100), false},
        {"beyond the right edge", ui::Rect::fromLTWH(900, 10, 100, 100), false},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(ui::make<ui::Stack>({.children = {ui::Positioned::fromRect(
                                                c.rect, ui::make<HvHexField>({.intensity = 1, .key = ui::ValueKey("field")}))}}));
        auto* field = [&]() -> RenderHexField* {
            RenderHexField* found = nullptr;
            std::function<void(ui::RenderObject&)> walk = [&](ui::RenderObject& o) {
                if (auto* f = dynamic_cast<RenderHexField*>(&o)) found = f;
                o.visitChildren(walk);
            };
            walk(tester.find(ui::byKey("field")).renderObject());
            return found;
        }();
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->isOnScreen(), c.onScreen) << c.name;
        const auto paints = field->paintCount();
        EXPECT_EQ(field->onTick(), c.onScreen) << c.name;
        tester.pump();
        EXPECT_EQ(field->paintCount() > paints, c.onScreen) << c.name;
        EXPECT_FALSE(field->registeredWithClock()) << c.name;  // no fragment program on this renderer
    }
}

TEST(HexFieldPalette, UniformsAreLinearLight) {
    const HexFieldPalette p{ui::Color(0xFFFFFFFF), ui::Color(0xFF000000), ui::Color(0xFF808080), ui::Color(0xFF0A0A0A)};
    const auto u = p.uniforms();
    EXPECT_EQ(u[0], 1);
    EXPECT_EQ(u[3], 0);
    EXPECT_NEAR(u[6], 0.2158605, 1e-6);
    EXPECT_NEAR(u[9], (10.0 / 255) / 12.92, 1e-9);
    const HvColorScheme& dark = HvColorScheme::dark();
    EXPECT_EQ(HexFieldPalette::fromScheme(dark).base, dark.panel);
    EXPECT_EQ(HexFieldPalette::backdrop(dark).base, dark.background);
}

TEST(RenderHexField, TileEdgeCacheKeepsTheSixteenNewest) {
    for (int i = 0; i < 20; ++i) RenderHexField::tileEdges(1000 + i, 3);
    EXPECT_LE(RenderHexField::tileEdgeCacheSize(), 16u);
    const ui::Path& a = RenderHexField::tileEdges(1019, 3);
    EXPECT_EQ(&a, &RenderHexField::tileEdges(1019, 3));  // cached
}

}  // namespace
}  // namespace hv
