// A gallery of the decor in the dark and the light site theme: section dividers, HUD plates, the edge
// vignette, status dots and the panel placeholders at full breath, so a reader can see them drawn; and
// the divider's rules that a picture does not show.
#include <gtest/gtest.h>

#include "src/design_system/decor/cut_line_divider.h"
#include "src/design_system/decor/edge_vignette.h"
#include "src/design_system/decor/hud_plate.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/panel_placeholder.h"
#include "src/design_system/motion/status_dot.h"
#include "src/design_system/controls/pressable.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

ui::ViewPtr background(ui::ViewPtr child) {
    return ui::make<ui::Builder>({.builder = [child](ui::BuildContext& c) -> ui::ViewPtr {
        return ui::make<ui::ColoredBox>({.color = HvColorScheme::of(c).background, .child = child});
    }});
}

ui::ViewPtr gallery() {
    return ui::make<ui::Builder>({.builder = [](ui::BuildContext& c) -> ui::ViewPtr {
        const HvColorScheme scheme = HvColorScheme::of(c);
        auto dot = [&](double size, double ring, bool breathes) {
            return ui::make<HvStatusDot>(
                {.size = size, .color = scheme.success, .ringColor = scheme.panel, .ringWidth = ring, .breathes = breathes});
        };
        auto sized = [](double w, double h, ui::ViewPtr child) {
            return ui::make<ui::SizedBox>({.width = w, .height = h, .child = std::move(child)});
        };
        return ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets::all(16),
             .child = ui::make<ui::Column>(
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                  .spacing = 14,
                  .children = {
                      ui::make<HvCutLineDivider>({}),
                      ui::make<HvCutLineDivider>({.label = "Youth squad",
                                                  .variant = HvCutLineDividerVariant::pill,
                                                  .lineColor = scheme.slate,
                                                  .plateColor = scheme.input,
                                                  .borderColor = scheme.slate}),
                      ui::make<HvCutLineDivider>({.label = "Accent plate", .variant = HvCutLineDividerVariant::pill}),
                      ui::make<HvCutLineDivider>({.label = "Transfers", .variant = HvCutLineDividerVariant::brackets}),
                      ui::make<ui::Row>(
                          {.spacing = 16,
                           .children = {ui::make<HudPlate>({.width = 52, .height = 42, .color = scheme.accent}),
                                        ui::make<HudPlate>({.width = 66, .height = 46, .color = scheme.success}),
                                        ui::make<HudPlate>({.width = 90, .height = 60,
                                                            .color = scheme.accent,
                                                            .glow = true,
                                                            .halftone = HudHalftone::wedge}),
                                        dot(7, 0, false), dot(10, 2, false), dot(14, 2, true),
                                        sized(160, 70, ui::make<ui::Stack>(
                                                           {.fit = ui::StackFit::expand,
                                                            .children = {ui::make<ui::ColoredBox>({.color = scheme.accent}),
                                                                         ui::make<HvEdgeVignette>({})}}))}}),
                      ui::make<ui::Row>(
                          {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                           .spacing = 16,
                           .children = {
                               ui::make<PanelPlaceholder>({.shape = LinesPlaceholder, .width = 150, .height = 120}),
                               ui::make<PanelPlaceholder>({.shape = FramePlaceholder, .width = 150, .height = 120}),
                               ui::make<PanelPlaceholder>(
                                   {.shape = PlaceholderShape::card({.width = 40, .height = 50, .spacing = 8}),
                                    .width = 150,
                                    .height = 120}),
                               ui::make<PanelPlaceholder>({.shape = NewsprintPlaceholder, .width = 150, .height = 120}),
                           }}),
                  }})});
    }});
}

TEST(DecorGallery, DarkAndLightThemes) {
    resetAmbientClock();
    // Reduced motion: breathing decor stands still at full breath, so the picture is stable.
    ui::ViewTester tester({.size = {1400, 400}, .media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    tester.pump(ui::make<ui::Row>(
        {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
         .children = {ui::make<ui::Expanded>({.child = ui::make<SiteThemeScope>({.theme = SiteTheme::dark, .child = background(gallery())})}),
                      ui::make<ui::Expanded>({.child = ui::make<SiteThemeScope>({.theme = SiteTheme::light, .child = background(gallery())})})}}));
    tester.pumpAndSettle();
    auto result = ui::compareWithGolden(tester.renderImage({1400, 400}, 1.0), "design_system/decor.png");
    EXPECT_TRUE(result.matched) << result.message;
}

TEST(HvCutLineDivider, APlainLineTakesNoTapsAndALabelButtonReportsItsState) {
    ui::ViewTester tester({.size = {400, 60}});
    tester.pump(ui::make<HvCutLineDivider>({}));
    EXPECT_FALSE(tester.find(ui::byType<HvPressable>()).exists());
    int taps = 0;
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvCutLineDivider>({.label = "Youth",
                                                                           .labelView = ui::make<ui::SizedBox>({.width = 40, .height = 12}),
                                                                           .onPressed = [&taps] { ++taps; },
                                                                           .expanded = true})}));
    const auto pressable = tester.find(ui::byType<HvPressable>());
    ASSERT_TRUE(pressable.exists());
    EXPECT_EQ(pressable.viewAs<HvPressable>().props().semanticsLabel, std::optional<std::string>("Youth"))
        << "the spoken label stays the text even with a label view";
    tester.tap(ui::byType<HvPressable>());
    tester.pump(ui::milliseconds(300));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace hv
