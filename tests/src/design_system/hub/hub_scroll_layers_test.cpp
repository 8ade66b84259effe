// Views that follow the hub chrome at paint time, against a stand-in hub scope; and the panel scroll
// view's faded edges and scrollbars.
#include "src/design_system/hub/hub_scroll_layers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "src/design_system/hub/panel_scroll_view.h"
#include "src/design_system/hub/scrollbars.h"
#include "src/design_system/motion/edge_fade.h"
#include "tests/src/design_system/hub/hub_fixture.h"

namespace hv {
namespace {

using testing::FakeHub;

ui::ViewPtr box(const char* key) {
    return ui::make<ui::SizedBox>(
        {.width = 50, .height = 50, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF000000), .key = ui::ValueKey(key)})});
}

ui::ViewPtr topLeft(ui::ViewPtr child) {
    return ui::make<ui::SizedBox>(
        {.width = 50, .height = 300, .child = ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = std::move(child)})});
}

TEST(HubScrollParallax, DriftsOverTheFirst640Pixels) {
    struct Case {
        double offset, drift;
    };
    for (const Case& c : {Case{320, 4}, Case{640, 8}, Case{2000, 8}, Case{-40, 0}})
        EXPECT_DOUBLE_EQ(HubScrollParallax::driftAt(c.offset, 8), c.drift) << c.offset;
}

TEST(HubScrollLayers, FollowTheChromeAtPaintTimeAndPassThroughOutsideAHub) {
    FakeHub hub;  // topInset 100
    ui::ViewTester tester;
    auto layers = [] {
        return ui::make<ui::Row>({.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                  .children = {topLeft(ui::make<HubSiblingOffset>({.child = box("sibling")})),
                                               topLeft(ui::make<HubInFlowOffset>({.child = box("in-flow")})),
                                               topLeft(ui::make<HubScrollParallax>({.shift = 8, .child = box("parallax")})),
                                               topLeft(ui::make<HubStaticContent>({.padding = ui::EdgeInsets::all(5), .child = box("static")}))}});
    };
    tester.pump(layers());
    for (const char* key : {"sibling", "in-flow", "parallax"}) EXPECT_EQ(tester.find(ui::byKey(key)).globalRect().top, 0) << key;
    EXPECT_EQ(tester.find(ui::byKey("static")).globalRect().top, 5);

    tester.pump(hub.around(layers()));
    hub.collapse->setValue(-40);
    hub.data.scrollOffset->setValue(320);
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("sibling")).globalRect().top, 100 - 40);
    EXPECT_EQ(tester.find(ui::byKey("in-flow")).globalRect().top, 100 - 40);
    EXPECT_EQ(tester.find(ui::byKey("parallax")).globalRect().top, 4);
    EXPECT_EQ(tester.find(ui::byKey("static")).globalRect().top, 105);  // below the expanded chrome
    // Hit testing follows the painted place.
    const auto path = tester.hitTestAt({75, 65});
    EXPECT_NE(std::find(path.begin(), path.end(), &tester.find(ui::byKey("in-flow")).renderObject()), path.end());
}

TEST(PanelScrollView, FadesOnlyTheEdgesWithContentBeyondThem) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    auto view = [&](double height, bool leading) {
        return ui::make<PanelScrollView>({.child = ui::make<ui::SizedBox>({.height = height}),
                                          .controller = controller,
                                          .fadeLeadingEdge = leading});
    };
    auto edges = [&] { return tester.find(ui::byType<HvEdgeFade>()).state<HvEdgeFadeState>().activeEdges(); };
    tester.pump(view(601, true));  // one pixel more than the viewport
    tester.pump();
    EXPECT_EQ(edges(), EdgeFadeEdges::none);
    tester.pump(view(3000, false));
    tester.pump();
    controller->jumpTo(1000);
    tester.pump();
    EXPECT_EQ(edges(), EdgeFadeEdges::trailing);
    tester.pump(view(3000, true));
    tester.pump();
    EXPECT_EQ(edges(), EdgeFadeEdges::both);
}

TEST(PanelScrollView, ScrollbarsOffLeavesNestedScrollablesTheirOwn) {
    ui::ViewTester tester({.size = {1280, 600}});
    auto inner = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ScrollConfiguration>(
        {.behavior = std::make_shared<HvScrollBehavior>(true),
         .child = ui::make<PanelScrollView>(
             {.child = ui::make<ui::SizedBox>(
                  {.height = 1000,
                   .child = ui::make<ui::SingleChildScrollView>(
                       {.controller = inner, .child = ui::make<ui::SizedBox>({.height = 5000})})}),
              .scrollbars = false})}));
    tester.pump();
    ASSERT_EQ(tester.find(ui::byType<HvScrollbar>()).count(), 1u);
    EXPECT_EQ(tester.find(ui::byType<HvScrollbar>()).viewAs<HvScrollbar>().props().controller, inner);
}

}  // namespace
}  // namespace hv
