// The panels' list: its edges fade only while content lies past them, and its items keep the page's
// scroll behaviour while the list itself has scrollbars.
#include "src/design_system/panels/panel_list_view.h"

#include <gtest/gtest.h>

#include "src/design_system/motion/edge_fade.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_position.h"

namespace hv {
namespace {

TEST(PanelListView, FadesTheEdgesScrolledPastAndItemsKeepTheAmbientBehaviour) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    const ui::ScrollBehaviorPtr ambient =
        ui::ScrollBehavior::defaultBehavior()->copyWith({.scrollbars = false});
    ui::ScrollBehaviorPtr seenByItem;
    int separators = 0;
    tester.pump(ui::make<ui::ScrollConfiguration>(
        {.behavior = ambient,
         .child = ui::make<PanelListView>({.itemCount = 30,
                                           .itemBuilder = [&](ui::BuildContext& c, int) -> ui::ViewPtr {
                                               seenByItem = ui::ScrollConfiguration::of(c);
                                               return ui::make<ui::SizedBox>({.height = 50});
                                           },
                                           .separatorBuilder = [&](ui::BuildContext&, int) -> ui::ViewPtr {
                                               ++separators;
                                               return ui::make<ui::SizedBox>({.height = 1});
                                           },
                                           .controller = controller})}));
    tester.pump();
    auto edges = [&] { return tester.find(ui::byType<HvEdgeFade>()).state<HvEdgeFadeState>().activeEdges(); };
    EXPECT_EQ(seenByItem, ambient);
    EXPECT_GT(separators, 0);
    EXPECT_EQ(tester.find(ui::byType<HvEdgeFade>()).viewAs<HvEdgeFade>().props().size, 32);
    EXPECT_EQ(edges(), EdgeFadeEdges::trailing);
    controller->jumpTo(200);
    tester.pump();
    EXPECT_EQ(edges(), EdgeFadeEdges::both);
    controller->jumpTo(controller->position().maxScrollExtent());
    tester.pump();
    EXPECT_EQ(edges(), EdgeFadeEdges::leading);
}

}  // namespace
}  // namespace hv
