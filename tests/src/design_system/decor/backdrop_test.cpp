// The backdrop behind every page: one window-anchored hexagon field, corner washes in light themes.
#include "src/design_system/decor/backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "src/design_system/foundation/theme_scopes.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

TEST(ThemeWashColor, TakesTheWashChannelsModulo256) {
    SiteThemeDefinition definition;
    definition.washRgb = {.red = 255, .green = 256 + 128, .blue = -1};
    const ui::Color color = themeWashColor(definition, 0.13);
    EXPECT_EQ(color.red(), 255);
    EXPECT_EQ(color.green(), 128);
    EXPECT_EQ(color.blue(), 255);
    EXPECT_EQ(color.alpha(), 33);
}

// A page on the application backdrop with a window-anchored box in it: the box's field continues the
// window's without a seam; in the light theme the corner washes and the top wash glow.
ui::ViewPtr page(SiteTheme theme) {
    return ui::make<SiteThemeScope>(
        {.theme = theme,
         .child = ui::make<AppBackdrop>(
             {.intensity = 0.8,
              .child = ui::make<ui::Stack>(
                  {.children = {ui::Positioned::fromRect(ui::Rect::fromLTWH(0, 0, 700, 60), ui::make<ThemeWash>()),
                                ui::Positioned::fromRect(ui::Rect::fromLTWH(120, 120, 300, 160),
                                                         ui::make<WindowAnchoredBackdrop>({.intensity = 0.8}))}})})});
}

TEST(AppBackdrop, OneFieldAcrossTheWindowInDarkAndLightThemes) {
    for (SiteTheme theme : {SiteTheme::dark, SiteTheme::light}) {
        ui::ViewTester tester({.size = {700, 400}});
        tester.pump(page(theme));
        const std::string name = std::string("design_system/backdrop_") + std::string(siteThemeName(theme)) + ".png";
        auto result = ui::compareWithGolden(tester.renderImage({700, 400}, 1.0), name);
        EXPECT_TRUE(result.matched) << result.message;
    }
}

TEST(AppBackdrop, PointerInputReachesTheContent) {
    ui::ViewTester tester({.size = {300, 200}});
    tester.pump(ui::make<AppBackdrop>(
        {.child = ui::make<ui::Center>(
             {.child = ui::make<ui::SizedBox>(
                  {.width = 50,
                   .height = 50,
                   .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF336699),
                                                      .key = ui::ValueKey<std::string>("content")})})})}));
    const ui::RenderObject* content = &tester.find(ui::byKey("content")).renderObject();
    const auto path = tester.hitTestAt({150, 100});
    EXPECT_NE(std::find(path.begin(), path.end(), content), path.end()) << "the field and washes let it through";
}

}  // namespace
}  // namespace hv
