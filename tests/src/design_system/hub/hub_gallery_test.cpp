// Gallery golden of a hub page: the chrome expanded and collapsed (tabs stuck at the top), at both
// interface levels, so a reader can see the layout draw.
#include <gtest/gtest.h>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/hub/hub_layout.h"
#include "src/design_system/hub/hub_scroll_view.h"
#include "src/design_system/panels/hv_panel.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/text/hv_text.h"
#include "src/nav/hub_tab_strip.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

ui::ViewPtr text(const std::string& s, double size, bool muted = false) {
    return ui::make<ui::Builder>({.builder = [s, size, muted](ui::BuildContext& c) -> ui::ViewPtr {
        const HvColorScheme scheme = HvColorScheme::of(c);
        return ui::make<HvText>(
            {.data = s, .style = ui::TextStyle{.color = muted ? scheme.textSecondary : scheme.textPrimary, .fontSize = size}});
    }});
}

ui::ViewPtr filled(ui::Color HvColorScheme::*role, ui::ViewPtr child) {
    return ui::make<ui::Builder>({.builder = [role, child](ui::BuildContext& c) -> ui::ViewPtr {
        return ui::make<ui::ColoredBox>({.color = HvColorScheme::of(c).*role, .child = child});
    }});
}

ui::ViewPtr hubPage(std::shared_ptr<ui::ScrollController> controller) {
    const std::vector<HubTabItem> tabs{{"overview", "Overview"}, {"roster", "Roster"}, {"history", "History"}};
    std::vector<ui::ViewPtr> panels;
    for (const char* title : {"Starting five", "Bench", "Injuries", "Contracts"}) {
        panels.push_back(ui::make<HvPanel>({.header = ui::make<HvPanelHeader>({.title = title}),
                                            .animate = false,
                                            .child = ui::make<ui::Column>(
                                                {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                                 .spacing = 6,
                                                 .children = {text("Ana Ruiz - Guard - 24", 13), text("Tomas Vidal - Center - 31", 13)}})}));
    }
    return filled(&HvColorScheme::background,
                  ui::make<HubLayout>(
                      {.activeTab = "roster",
                       .tabs = {"overview", "roster", "history"},
                       .onTabSelected = [](const std::string&) {},
                       .header = filled(&HvColorScheme::topBar,
                                        ui::make<ui::Padding>({.padding = ui::EdgeInsets::fromLTRB(20, 24, 20, 20),
                                                               .child = ui::make<ui::Column>(
                                                                   {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                                                    .spacing = 6,
                                                                    .children = {text("Harbor City Gulls", 22), text("Roster and contracts", 12, true)}})})),
                       .mobileHeaderBehavior = HubMobileHeaderBehavior::collapsing,
                       .tabBar = filled(&HvColorScheme::panel,
                                        ui::make<ui::Builder>({.builder = [tabs](ui::BuildContext& c) -> ui::ViewPtr {
                                            return ui::make<ui::DefaultTextStyle>(
                                                {.style = ui::TextStyle{.color = HvColorScheme::of(c).textSecondary, .fontSize = 14},
                                                 .child = ui::make<HubTabStrip>({.tabs = tabs, .selected = "roster"})});
                                        }})),
                       .body = ui::make<HubScrollView>(
                           {.child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .spacing = 16, .children = panels}),
                            .padding = ui::EdgeInsets::fromLTRB(16, 16, 16, 48),
                            .controller = controller,
                            .scrollbars = false})}));
}

TEST(HubGallery, ChromeExpandedAndCollapsedAtBothInterfaceLevels) {
    ui::ViewTester tester({.size = {1200, 840}});
    std::vector<std::shared_ptr<ui::ScrollController>> controllers;
    std::vector<ui::ViewPtr> rows;
    for (int r = 0; r < 2; ++r) {
        std::vector<ui::ViewPtr> cells;
        for (bool classic : {false, true}) {
            controllers.push_back(std::make_shared<ui::ScrollController>());
            cells.push_back(ui::make<ui::Expanded>(
                {.child = ui::make<ui::Padding>(
                     {.padding = ui::EdgeInsets::all(4),
                      .child = ui::make<HvInterfaceLayout>({.flat = classic, .child = hubPage(controllers.back())})})}));
        }
        rows.push_back(ui::make<ui::Expanded>({.child = ui::make<ui::Row>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = cells})}));
    }
    tester.pump(ui::make<SiteThemeScope>(
        {.theme = SiteTheme::dark,
         .child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = rows})}));
    tester.pumpAndSettle();
    // The lower row scrolls far enough to collapse the header: the tabs stick at the top.
    controllers[2]->jumpTo(300);
    controllers[3]->jumpTo(300);
    tester.pumpAndSettle();
    auto result = ui::compareWithGolden(tester.renderImage({1200, 840}, 1.0), "design_system/hub_page.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
