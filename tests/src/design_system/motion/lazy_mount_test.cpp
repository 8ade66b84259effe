// Lazy mount: heavy rows are built only near the viewport and dropped far from it.
#include "src/design_system/motion/lazy_mount.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {
namespace {

TEST(NearViewport, MarginsOnEverySideAndEmptyRectsNeverNear) {
    const ui::Rect viewport = ui::Rect::fromLTWH(0, 0, 800, 600);
    struct Case {
        const char* name;
        ui::Rect rect;
        double margin;
        bool near;
    };
    const Case cases[] = {
        {"inside", ui::Rect::fromLTWH(10, 10, 100, 100), 0, true},
        {"700 below, margin 600", ui::Rect::fromLTWH(0, 1300, 800, 100), 600, false},
        {"600 below, margin 600", ui::Rect::fromLTWH(0, 1200, 800, 100), 600, true},
        {"above within margin", ui::Rect::fromLTWH(0, -650, 800, 100), 600, true},
        {"far right", ui::Rect::fromLTWH(1500, 0, 10, 10), 600, false},
        {"empty, inside", ui::Rect::fromLTWH(10, 10, 0, 0), 600, false},
        {"a line has no area but counts", ui::Rect::fromLTWH(10, 10, 100, 0), 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(nearViewport(c.rect, viewport, c.margin), c.near) << c.name;
}

ui::ViewPtr heavy() { return ui::make<ui::SizedBox>({.height = 100, .key = ui::ValueKey<std::string>("heavy")}); }

// A 600-high scroll view whose lazy row starts `offset` below its top.
ui::ViewPtr scroller(std::shared_ptr<ui::ScrollController> controller, double offset, LazyMountProps lazy) {
    lazy.child = heavy();
    lazy.placeholderHeight = 100;
    return ui::make<ui::SingleChildScrollView>(
        {.controller = std::move(controller),
         .child = ui::make<ui::Column>({.children = {ui::make<ui::SizedBox>({.height = offset}),
                                                     ui::make<LazyMount>(std::move(lazy)),
                                                     ui::make<ui::SizedBox>({.height = 4000})}})});
}

TEST(LazyMount, MountsWhenScrolledWithinTheMarginAndDropsBeyondTheUnmountMargin) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    // 700 below the viewport's bottom.
    tester.pump(scroller(controller, 1300, {.mountMargin = 600, .unmountMargin = 1500}));
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byKey("heavy")).exists());

    controller->jumpTo(100);
    tester.pump();
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("heavy")).exists()) << "mounted after the frame of the scroll";

    // 1200 above the viewport: still within 1500.
    controller->jumpTo(1300 + 100 + 1200);
    tester.pump();
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("heavy")).exists());
    controller->jumpTo(1300 + 100 + 1600);
    tester.pump();
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byKey("heavy")).exists()) << "dropped beyond 1500";
}

TEST(LazyMount, KeptAndEagerViewsStayMounted) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(scroller(controller, 0, {.keepMounted = true}));
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("heavy")).exists());
    controller->jumpTo(3000);
    tester.pump();
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("heavy")).exists()) << "kept once mounted";

    ui::ViewTester eager({.size = {800, 600}});
    eager.pump(scroller(std::make_shared<ui::ScrollController>(), 3000, {.eager = true}));
    EXPECT_TRUE(eager.find(ui::byKey("heavy")).exists()) << "eager: mounted from the first frame";
}

TEST(LazyMount, AZeroSizeViewWithoutPlaceholderHeightNeverMounts) {
    ui::ViewTester tester({.size = {800, 600}});
    tester.pump(ui::make<ui::Center>({.child = ui::make<LazyMount>({.child = heavy()})}));
    tester.pump();
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byKey("heavy")).exists());
}

TEST(LazyMount, WithoutAScrollViewTheWindowIsTheViewportAndHiddenRoutesDoNotCheck) {
    ui::ViewTester tester({.size = {800, 600}});
    auto page = [](bool active) {
        return ui::make<ui::TickerMode>(
            {.enabled = active,
             .child = ui::make<ui::Column>({.children = {ui::make<LazyMount>(
                                                {.child = heavy(), .placeholderHeight = 50, .mountMargin = 0})}})});
    };
    tester.pump(page(false));
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byKey("heavy")).exists()) << "no check while ticker mode is off";
    tester.pump(page(true));
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("heavy")).exists()) << "inside the window";
}

}  // namespace
}  // namespace hv
