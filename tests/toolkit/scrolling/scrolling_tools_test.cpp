// The edge auto-scroller (a drag target held past an edge scrolls the view until it stops or the content
// ends) and the view tester's scrolling until a finder is visible.
#include <gtest/gtest.h>

#include "toolkit/scrolling/scrolling_support.h"
#include "toolkit/views/auto_scroller.h"
#include "toolkit/views/scroll_view.h"

namespace {

using namespace scrolling_test;

std::vector<ui::ViewPtr> items(int count) {
    std::vector<ui::ViewPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(item(i, 50));
    return out;
}

TEST(EdgeAutoScroller, ScrollsWhileTheTargetIsPastAnEdgeAndStopsWhenTold) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(sized({400, 300}, ui::make<ui::ListView>({.controller = controller, .children = items(40)})));
    ui::ScrollableState& scrollable = tester.find(ui::byType<ui::Scrollable>()).state<ui::ScrollableState>();
    ui::EdgeDraggingAutoScroller scroller(scrollable, 30);

    scroller.startAutoScrollIfNecessary(ui::Rect::fromLTWH(100, 150, 0, 0));
    EXPECT_FALSE(scroller.scrolling()) << "inside the viewport nothing moves";

    scroller.startAutoScrollIfNecessary(ui::Rect::fromLTWH(100, 340, 0, 0));
    EXPECT_TRUE(scroller.scrolling());
    tester.pump(ui::milliseconds(200));
    tester.pump(ui::milliseconds(200));
    const double moved = controller->offset();
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 20.0 * 400 / 33 + 20) << "steps of at most 20 pixels every 1000/30 ms";

    scroller.stopAutoScroll();
    tester.pumpAndSettle(ui::milliseconds(16));
    const double stopped = controller->offset();
    tester.pump(ui::seconds(1));
    EXPECT_DOUBLE_EQ(controller->offset(), stopped);

    // Held below the edge it runs to the end of the content and ends by itself.
    scroller.startAutoScrollIfNecessary(ui::Rect::fromLTWH(100, 340, 0, 0));
    for (int i = 0; i < 200 && scroller.scrolling(); ++i) tester.pump(ui::milliseconds(50));
    EXPECT_FALSE(scroller.scrolling());
    EXPECT_DOUBLE_EQ(controller->offset(), 40 * 50 - 300);

    // Above the top it scrolls back.
    scroller.startAutoScrollIfNecessary(ui::Rect::fromLTWH(100, -20, 0, 0));
    tester.pump(ui::milliseconds(100));
    tester.pump(ui::milliseconds(100));
    EXPECT_LT(controller->offset(), 40 * 50 - 300);
    scroller.stopAutoScroll();
}

TEST(ViewTesterScrolling, ScrollsUntilAFinderIsVisible) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ListView>({
        .controller = controller,
        .itemBuilder = [](ui::BuildContext&, int i) { return item(i, 50); },
        .itemCount = 500,
    }));
    EXPECT_FALSE(tester.find(itemFinder(120)).exists());
    ui::Found found = tester.scrollUntilVisible(itemFinder(120), 200);
    EXPECT_TRUE(found.exists());
    const ui::Rect rect = found.globalRect();
    EXPECT_LT(rect.top, 600);
    EXPECT_GT(rect.bottom, 0);
    EXPECT_THROW(tester.scrollUntilVisible(itemFinder(9999), 200), std::runtime_error)
        << "the end of the content comes first";
    EXPECT_THROW(tester.scrollUntilVisible(itemFinder(0), 100, std::nullopt, 3), std::runtime_error)
        << "too few steps, and the wrong way";
}

}  // namespace
