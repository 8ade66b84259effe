// Showcase headings and actions: the rule waits for the reveal, then draws itself; the look in both
// themes and in the classic interface.
#include "src/design_system/decor/showcase.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/motion/panel_placeholder.h"
#include "src/design_system/motion/reveal_scope.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

double ruleProgress(ui::ViewTester& tester) {
    for (std::size_t i = 0; i < tester.find(ui::byType<ui::CustomPaint>()).count(); ++i) {
        const auto& paint = tester.find(ui::byType<ui::CustomPaint>()).viewAs<ui::CustomPaint>(i);
        if (auto rule = std::dynamic_pointer_cast<const ShowcaseRulePainter>(paint.props().painter)) return rule->progress();
    }
    return -1;
}

TEST(ShowcaseHeading, TheRuleWaitsForTheRevealThenGrowsOver900ms) {
    ui::ViewTester tester;
    tester.pump(ui::make<ScreenReveal>(
        {.child = ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                       .child = ui::make<ShowcaseHeading>({.icon = ui::icon(ui::Ionicon::trophy), .title = "Podium"})})}));
    EXPECT_EQ(ruleProgress(tester), 0) << "nothing while the screen is pending";
    for (int i = 0; i < 16; ++i) tester.pump(ui::milliseconds(10));  // revealed at about 150 ms
    tester.pump(ui::milliseconds(450));
    const double half = ruleProgress(tester);
    EXPECT_GT(half, 0.1);
    EXPECT_LT(half, 0.9);
    tester.pump(ui::milliseconds(500));
    EXPECT_EQ(ruleProgress(tester), 1);

    ui::ViewTester still({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    still.pump(ui::make<ShowcaseHeading>({.icon = ui::icon(ui::Ionicon::trophy), .title = "Podium"}));
    EXPECT_EQ(ruleProgress(still), 1) << "whole at once with reduced motion";
}

TEST(ShowcaseSection, ShowsItsBodyAfterTheRevealAndFillsOnlyBoundedSpace) {
    auto section = [](bool fill) {
        return ui::make<ShowcaseSection>(
            {.icon = ui::icon(ui::Ionicon::trophy),
             .title = "Podium",
             .action = ShowcaseActionData{.label = "More", .icon = ui::icon(ui::Ionicon::list), .onPressed = [] {}},
             .fill = fill,
             .body = ui::make<ui::SizedBox>({.height = 80, .key = ui::ValueKey<std::string>("body")})});
    };
    ui::ViewTester tester({.size = {600, 500}});
    tester.pump(ui::make<ScreenReveal>({.child = section(true)}));
    EXPECT_TRUE(tester.find(ui::byType<PanelPlaceholder>()).exists()) << "behind its placeholder until revealed";
    for (int i = 0; i < 60; ++i) tester.pump(ui::milliseconds(10));
    EXPECT_FALSE(tester.find(ui::byType<PanelPlaceholder>()).exists());
    EXPECT_EQ(tester.find(ui::byType<ShowcaseSection>()).size().height, 500) << "fills the bounded height";

    ui::ViewTester loose({.size = {600, 500}});
    loose.pump(ui::make<ui::Column>({.children = {ui::make<ui::Flexible>({.child = ui::make<ui::UnconstrainedBox>(
                                                                              {.child = ui::make<ui::SizedBox>(
                                                                                   {.width = 400, .child = section(true)})})})}}));
    loose.pumpAndSettle();
    EXPECT_LT(loose.find(ui::byType<ShowcaseSection>()).size().height, 500) << "unbounded: as tall as its content";
}

TEST(ShowcaseGallery, HeadingsAndActionInBothThemesAndTheClassicInterface) {
    auto page = [](SiteTheme theme) {
        return ui::make<ui::Expanded>(
            {.child = ui::make<SiteThemeScope>(
                 {.theme = theme,
                  .child = ui::make<ui::Builder>({.builder = [](ui::BuildContext& c) -> ui::ViewPtr {
                      return ui::make<ui::ColoredBox>(
                          {.color = HvColorScheme::of(c).background,
                           .child = ui::make<ui::Padding>(
                               {.padding = ui::EdgeInsets::all(16),
                                .child = ui::make<ui::Column>(
                                    {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                     .spacing = 10,
                                     .children = {
                                         ui::make<ShowcaseHeading>({.icon = ui::icon(ui::Ionicon::trophy), .title = "World podium"}),
                                         ui::make<ShowcaseHeading>({.icon = ui::icon(ui::Ionicon::people),
                                                                    .title = "Squad",
                                                                    .badge = "New",
                                                                    .compact = true}),
                                         ui::make<HvInterfaceLayout>(
                                             {.flat = true,
                                              .child = ui::make<ShowcaseHeading>({.icon = ui::icon(ui::Ionicon::trophy), .title = "Classic"})}),
                                         ui::make<ui::SizedBox>(
                                             {.width = 300,
                                              .child = ui::make<ShowcaseAction>(
                                                  {.label = "All results", .icon = ui::icon(ui::Ionicon::list), .onPressed = [] {}})}),
                                     }})})});
                  }})})});
    };
    ui::ViewTester tester({.size = {800, 340}});
    tester.pump(ui::make<ui::Row>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                   .children = {page(SiteTheme::dark), page(SiteTheme::light)}}));
    tester.pumpAndSettle();
    auto result = ui::compareWithGolden(tester.renderImage({800, 340}, 1.0), "design_system/showcase.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
