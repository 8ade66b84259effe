// Hover tracking through the host's path: enter and exit order, one event turn, cursors, regions
// moving under a still mouse, regions leaving the tree.
#include <gtest/gtest.h>

#include "probe.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/host/qt_input.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/stack.h"

namespace {

using probe::Log;
using probe::Probe;
using ui::MouseCursor;
using ui::Offset;

ui::ViewPtr region(const std::shared_ptr<Log>& log, const char* name, ui::Rect rect, MouseCursor cursor,
                   ui::ViewPtr child = nullptr) {
    return ui::make<ui::Positioned>(
        {.left = rect.left,
         .top = rect.top,
         .width = rect.width(),
         .height = rect.height(),
         .child = ui::make<Probe>({.name = name,
                                   .log = log,
                                   .behavior = ui::HitTestBehavior::translucent,
                                   .cursor = cursor,
                                   .logHover = false,
                                   .child = child ? child : ui::make<ui::SizedBox>({})}),
         .key = ui::ValueKey<std::string>(name)});
}

// "outer" (0,0 200x200, click cursor) holding "inner" (50,50 100x100, text cursor); "side" (300,0
// 100x100, deferring) next to it.
ui::ViewPtr regions(const std::shared_ptr<Log>& log, MouseCursor innerCursor = MouseCursor::text()) {
    auto inner = ui::make<ui::Stack>(
        {.children = {region(log, "inner", ui::Rect::fromLTWH(50, 50, 100, 100), innerCursor)}});
    return ui::make<ui::Stack>(
        {.children = {
             region(log, "outer", ui::Rect::fromLTWH(0, 0, 200, 200), MouseCursor::click(), inner),
             region(log, "side", ui::Rect::fromLTWH(300, 0, 100, 100), MouseCursor::defer()),
         }});
}

TEST(MouseTracker, EntersOutermostFirstAndExitsInnermostFirst) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(regions(log));

    tester.hoverAt({100, 100});  // straight into inner (inside outer)
    EXPECT_EQ(log->lines, (std::vector<std::string>{"outer:enter", "inner:enter"}));
    // Enter events come in the region's coordinates.
    EXPECT_EQ(log->localPositions[1], (Offset{50, 50}));
    log->clear();

    tester.hoverAt({10, 10});  // inner left, outer kept
    EXPECT_EQ(log->lines, (std::vector<std::string>{"inner:exit"}));
    log->clear();

    tester.hoverAt({100, 100});
    tester.hoverAt({350, 50});  // out of both, into side
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"inner:enter", "inner:exit", "outer:exit", "side:enter"}));
    log->clear();

    tester.removeMouse();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"side:exit"}));
}

TEST(MouseTracker, ExitAndEnterOfOneMoveArriveBeforeAnyMicrotask) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    // The left region, like a hover handler deferring work, schedules a microtask when left.
    auto left = ui::make<Probe>({.name = "left",
                                 .log = log,
                                 .logHover = false,
                                 .onNotice =
                                     [&](const std::string& what) {
                                         if (what == "exit")
                                             ui::scheduleMicrotask([&] { log->add("microtask"); });
                                     },
                                 .child = ui::make<ui::SizedBox>({.width = 100, .height = 100})});
    tester.pump(ui::make<ui::Stack>(
        {.children = {
             ui::make<ui::Positioned>({.left = 0, .top = 0, .child = left}),
             region(log, "right", ui::Rect::fromLTWH(100, 0, 100, 100), MouseCursor::defer()),
         }}));
    tester.hoverAt({50, 50});
    log->clear();

    tester.hoverAt({150, 50});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"left:exit", "right:enter", "microtask"}));
}

TEST(MouseTracker, TheInnermostRegionThatDoesNotDeferChoosesTheCursor) {
    struct Case {
        MouseCursor inner;
        Offset at;
        MouseCursor expected;
    };
    const Case cases[] = {
        {MouseCursor::text(), {100, 100}, MouseCursor::text()},
        {MouseCursor::defer(), {100, 100}, MouseCursor::click()},  // falls through to outer
        {MouseCursor::text(), {10, 10}, MouseCursor::click()},
        {MouseCursor::text(), {350, 50}, MouseCursor::basic()},  // side defers, nothing below
        {MouseCursor::text(), {600, 500}, MouseCursor::basic()},
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<Log>();
        ui::ViewTester tester;
        std::vector<MouseCursor> shown;
        tester.host().setCursorHandler([&](int, MouseCursor cursor) { shown.push_back(cursor); });
        tester.pump(regions(log, c.inner));
        tester.hoverAt(c.at);
        EXPECT_EQ(tester.mouseCursor(), c.expected) << ui::mouseCursorName(c.inner.kind) << " at " << c.at.dx;
        // The window is told only about changes (the cursor starts as basic).
        EXPECT_EQ(shown.size(), c.expected == MouseCursor::basic() ? 0u : 1u);
    }
}

TEST(MouseTracker, RegionsMovingUnderAStillMouseAreNoticedAfterTheFrame) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    auto at = [&](double left) {
        return ui::make<ui::Stack>({.children = {region(log, "moving", ui::Rect::fromLTWH(left, 0, 100, 100),
                                                        MouseCursor::grab())}});
    };
    tester.pump(at(0));
    tester.hoverAt({50, 50});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"moving:enter"}));

    tester.pump(at(200));  // the region slid away from the mouse
    EXPECT_EQ(log->lines, (std::vector<std::string>{"moving:enter", "moving:exit"}));
    EXPECT_EQ(tester.mouseCursor(), MouseCursor::basic());

    tester.pump(at(20));  // and back under it
    EXPECT_EQ(log->lines.back(), "moving:enter");
    EXPECT_EQ(tester.mouseCursor(), MouseCursor::grab());
}

TEST(MouseTracker, ARegionRemovedFromTheTreeGetsNoExit) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(regions(log));
    tester.hoverAt({100, 100});
    log->clear();

    // Only "side" is left: outer and inner left the tree under the mouse.
    tester.pump(ui::make<ui::Stack>(
        {.children = {region(log, "side", ui::Rect::fromLTWH(300, 0, 100, 100), MouseCursor::defer())}}));
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_TRUE(tester.host().mouseTracker().annotationsOf(ui::kMouseDeviceId).empty());
    EXPECT_EQ(tester.mouseCursor(), MouseCursor::basic());
}

TEST(MouseTracker, TouchHasNoHoverAndDraggingTheMouseStillEntersAndExits) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(regions(log));
    tester.tapAt({100, 100}, ui::PointerDeviceKind::touch);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"inner:down", "outer:down", "inner:up", "outer:up"}));
    log->clear();

    ui::TestGesture drag = tester.startGesture({350, 50}, ui::PointerDeviceKind::mouse);
    drag.moveTo({100, 100});
    drag.up();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"side:enter", "side:down", "side:exit", "outer:enter",
                                                    "inner:enter", "side:move", "side:up"}));
}

TEST(MouseTracker, ConnectionIsObservable) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    int notified = 0;
    auto remover = tester.host().mouseTracker().addListener([&] { ++notified; });
    EXPECT_FALSE(tester.host().mouseTracker().mouseIsConnected());
    tester.hoverAt({1, 1});
    tester.hoverAt({2, 2});
    EXPECT_TRUE(tester.host().mouseTracker().mouseIsConnected());
    tester.removeMouse();
    EXPECT_FALSE(tester.host().mouseTracker().mouseIsConnected());
    EXPECT_EQ(notified, 2);
    remover();
}

}  // namespace
