// The hub scroll view against a stand-in hub scope: registration, reports, top inset and the layout's
// scroll requests; device-pixel extents; offsets remembered through page storage.
#include "src/design_system/hub/hub_scroll_view.h"

#include <gtest/gtest.h>

#include "src/design_system/hub/hub_layout.h"
#include "src/design_system/hub/hub_tab_swipe.h"
#include "tests/src/design_system/hub/hub_fixture.h"
#include "src/design_system/hub/scroll_offset_memory.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/page_storage.h"
#include "toolkit/views/scroll_position.h"

namespace hv {
namespace {

using testing::FakeHub;

ui::ViewPtr tall(double height) { return ui::make<ui::SizedBox>({.height = height, .key = ui::ValueKey("content")}); }

TEST(HubScrollView, RegistersReportsAndObeysTheLayout) {
    FakeHub hub;  // outlives the views that register with it
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    // Content 800 + inset 100 in a 600 viewport: the maximum extent is 300.
    tester.pump(hub.around(ui::make<HubScrollView>({.child = tall(800), .controller = controller})));
    ASSERT_EQ(hub.registered.size(), 1u);
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().top, 100);

    controller->jumpTo(40);
    EXPECT_EQ(hub.reports, std::vector<double>{40});

    struct Case {
        const char* name;
        double from, atLeast, expected;
    };
    for (const Case& c : {Case{"clamped to the maximum extent", 0, 500, 300}, Case{"already beyond", 250, 100, 250}}) {
        controller->jumpTo(c.from);
        hub.registered[0]->scrollToAtLeast(c.atLeast, false);
        EXPECT_EQ(controller->offset(), c.expected) << c.name;
    }
    hub.registered[0]->scrollToTop(true);
    tester.pump(ui::milliseconds(150));
    EXPECT_GT(controller->offset(), 0);  // animated over 300 ms
    tester.pumpAndSettle();
    EXPECT_EQ(controller->offset(), 0);

    tester.pump(ui::make<ui::SizedBox>({}));
    EXPECT_TRUE(hub.registered.empty());  // unregistered on disposal
}

TEST(HubScrollView, HorizontalViewsAndSwipePreviewsStayDetached) {
    FakeHub hub;  // outlives the views that register with it
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(hub.around(ui::make<HubScrollView>(
        {.child = ui::make<ui::SizedBox>({.width = 2000, .key = ui::ValueKey("content")}),
         .controller = controller,
         .scrollDirection = ui::Axis::horizontal})));
    EXPECT_TRUE(hub.registered.empty());
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().top, 0);
    controller->jumpTo(100);
    EXPECT_TRUE(hub.reports.empty());

    tester.pump(hub.around(ui::make<HubTabPreviewScope>({.child = ui::make<HubScrollView>({.child = tall(2000)})})));
    EXPECT_TRUE(hub.registered.empty());
}

TEST(HubScrollView, ARebuiltHubKeepsTheRegistrationAndAnotherHubTakesItOver) {
    FakeHub first, second;
    ui::ViewTester tester;
    auto page = [] { return ui::make<HubScrollView>({.child = tall(2000), .key = ui::ValueKey("page")}); };
    tester.pump(first.around(page()));
    auto keep = first.registered;
    first.data.topInset = 120;  // a new scope value with the same operations
    tester.pump(first.around(page()));
    EXPECT_EQ(first.registered, keep);
    tester.pump(second.around(page()));
    EXPECT_TRUE(first.registered.empty());
    EXPECT_EQ(second.registered.size(), 1u);
}

TEST(SnappedExtent, RoundsTheScrollExtentToDevicePixels) {
    ui::ViewTester tester({.size = {800, 600}, .devicePixelRatio = 1.5});
    tester.pump(ui::make<HubScrollView>({.child = tall(100.4)}));
    EXPECT_NEAR(tester.find(ui::byType<SnappedExtent>()).size().height, 151 / 1.5, 1e-9);
}

TEST(ScrollOffsetMemory, RestoresAnOffsetOnceTheContentIsLongEnough) {
    ui::ViewTester tester({.size = {800, 600}});
    auto bucket = std::make_shared<ui::PageStorageBucket>();
    auto controller = std::make_shared<ui::ScrollController>();
    auto page = [&](double height) {
        return ui::make<ui::PageStorage>({.bucket = bucket, .child = ui::make<HubScrollView>({.child = tall(height), .controller = controller})});
    };
    tester.pump(page(3000));
    controller->position().jumpTo(1200);
    controller->position().jumpTo(1200);
    tester.pump();
    tester.pump(ui::make<ui::SizedBox>({}));  // the page goes away with its offset stored
    ASSERT_EQ(bucket->size(), 1u);

    controller = std::make_shared<ui::ScrollController>();
    tester.pump(page(800));  // data arrives in two steps
    tester.pump();
    EXPECT_LT(controller->offset(), 1200);
    tester.pump(page(3000));
    tester.pump();
    tester.pump();
    EXPECT_EQ(controller->offset(), 1200);

    // Scrolling by hand before the content is long enough cancels the restore.
    tester.pump(ui::make<ui::SizedBox>({}));
    controller = std::make_shared<ui::ScrollController>();
    tester.pump(page(800));
    tester.pump();
    tester.scrollAt({400, 300}, {0, -50});
    tester.pumpAndSettle();
    tester.pump(page(3000));
    tester.pump();
    tester.pump();
    EXPECT_LT(controller->offset(), 1200);
}

}  // namespace
}  // namespace hv
