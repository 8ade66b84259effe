// Scroll views driven like a user: the wheel (clamped, handed to the enclosing scroll view at an edge,
// Shift turning it sideways), touch drags with flings, the keyboard's scroll intents from a focused
// element, programmatic jumps and animations with a curve, controllers, ensureVisible, the scroll
// behaviour's hooks, and both axes with their reading direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scrolling/scrolling_support.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/rendering/render_object.h"
#include "toolkit/views/view_tree.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/scrollbar.h"

namespace {

using namespace scrolling_test;

std::vector<ui::ViewPtr> items(int count, double extent, bool horizontal = false) {
    std::vector<ui::ViewPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(horizontal ? item(i, 80, extent) : item(i, extent));
    return out;
}

TEST(ScrollViews, WheelScrollsClampedAndHandsOnToTheOuterViewAtAnEdge) {
    ui::ViewTester tester;
    auto outer = std::make_shared<ui::ScrollController>();
    auto inner = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::SingleChildScrollView>({
        .controller = outer,
        .child = ui::make<ui::Column>({.children = {
                                           ui::make<ui::SizedBox>({.height = 100}),
                                           ui::make<ui::SizedBox>({.height = 200,
                                                                   .child = ui::make<ui::ListView>({
                                                                       .controller = inner,
                                                                       .children = items(20, 50),
                                                                   })}),
                                           ui::make<ui::SizedBox>({.height = 2000}),
                                       }}),
    }));
    const ui::Offset overInner{400, 200};
    tester.scrollAt(overInner, {0, 300});
    tester.pump();
    EXPECT_EQ(inner->offset(), 300);
    EXPECT_EQ(outer->offset(), 0) << "only the innermost scroll view takes the wheel";
    tester.scrollAt(overInner, {0, 1000});
    tester.pump();
    EXPECT_EQ(inner->offset(), 800) << "clamped at the end";
    EXPECT_EQ(outer->offset(), 0);
    tester.scrollAt(overInner, {0, 120});
    tester.pump();
    EXPECT_EQ(inner->offset(), 800);
    EXPECT_EQ(outer->offset(), 120) << "at its end the inner view passes the wheel on";
    tester.scrollAt({400, 500}, {0, -500});
    tester.pump();
    EXPECT_EQ(outer->offset(), 0);
    EXPECT_EQ(inner->offset(), 800);
}

TEST(ScrollViews, ShiftTurnsTheWheelSidewaysAndAPlainWheelPassesAHorizontalRail) {
    ui::ViewTester tester;
    auto page = std::make_shared<ui::ScrollController>();
    auto rail = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::SingleChildScrollView>({
        .controller = page,
        .child = ui::make<ui::Column>({.children = {
                                           ui::make<ui::SizedBox>({.height = 100,
                                                                   .child = ui::make<ui::ListView>({
                                                                       .scrollDirection = ui::Axis::horizontal,
                                                                       .controller = rail,
                                                                       .children = items(30, 100, true),
                                                                   })}),
                                           ui::make<ui::SizedBox>({.height = 2000}),
                                       }}),
    }));
    tester.scrollAt({300, 50}, {0, 60});
    tester.pump();
    EXPECT_EQ(rail->offset(), 0);
    EXPECT_EQ(page->offset(), 60) << "a vertical wheel over a horizontal rail scrolls the page";
    tester.sendKeyDown(ui::LogicalKey::shiftLeft);
    tester.scrollAt({300, 20}, {0, 90});  // the rail moved up with the page
    tester.sendKeyUp(ui::LogicalKey::shiftLeft);
    tester.pump();
    EXPECT_EQ(rail->offset(), 90) << "Shift turns it sideways";
    EXPECT_EQ(page->offset(), 60);
}

TEST(ScrollViews, TouchDragsFollowTheFingerAndFlingsCarryOnToTheEnd) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ListView>({.controller = controller, .itemExtent = 50, .children = items(40, 50)}));
    tester.dragFrom({400, 400}, {0, -150});
    tester.pumpAndSettle();
    EXPECT_NEAR(controller->offset(), 150, 0.5) << "a slow drag moves the content with the finger";

    tester.flingFrom({400, 400}, {0, -100}, 2500);
    tester.pump(ui::milliseconds(16));
    const double early = controller->offset();
    tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_GT(controller->offset(), early) << "the fling carries on after the finger lifted";
    EXPECT_LE(controller->offset(), 1400) << "and never passes the end";

    tester.flingFrom({400, 300}, {0, -200}, 9000);
    tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_DOUBLE_EQ(controller->offset(), 1400) << "a hard fling stops exactly at the end";
}

TEST(ScrollViews, AMouseDragSelectsRatherThanScrolls) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ListView>({.controller = controller, .children = items(40, 50)}));
    tester.dragFrom({400, 400}, {0, -200}, ui::PointerDeviceKind::mouse);
    tester.pumpAndSettle();
    EXPECT_EQ(controller->offset(), 0);
}

TEST(ScrollViews, AnimateToFollowsItsCurveOnFakeTimeAndJumpToIsImmediate) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    int notified = 0;
    auto remove = controller->addListener([&] { ++notified; });
    tester.pump(ui::make<ui::ListView>({.controller = controller, .children = items(40, 50)}));
    bool done = false;
    controller->animateTo(800, ui::milliseconds(200), ui::Curves::linear).then([&] { done = true; });
    tester.pump();
    tester.pump(ui::milliseconds(100));
    EXPECT_NEAR(controller->offset(), 400, 1) << "halfway through a linear animation";
    EXPECT_FALSE(done);
    tester.pump(ui::milliseconds(120));
    tester.pump();
    EXPECT_DOUBLE_EQ(controller->offset(), 800);
    EXPECT_TRUE(done);
    EXPECT_GE(notified, 2) << "the controller heard every frame of it";

    controller->jumpTo(120);
    EXPECT_DOUBLE_EQ(controller->offset(), 120);
    tester.pump();
    EXPECT_TRUE(tester.find(itemFinder(2)).exists());
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(3)).topLeft().dy, 30) << "the list follows at the next frame";
    remove();
}

TEST(ScrollViews, ControllersActOnExactlyOnePosition) {
    auto controller = std::make_shared<ui::ScrollController>(ui::ScrollControllerOptions{.initialScrollOffset = 70});
    EXPECT_FALSE(controller->hasClients());
    EXPECT_EQ(controller->offset(), 0) << "0 while nothing is attached";
    EXPECT_EQ(controller->singlePosition(), nullptr);
    EXPECT_THROW(controller->position(), std::logic_error);
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Row>({.children = {
                                       ui::make<ui::Expanded>({.child = ui::make<ui::ListView>(
                                                                   {.controller = controller, .children = items(40, 50)})}),
                                       ui::make<ui::Expanded>({.child = ui::make<ui::ListView>(
                                                                   {.controller = controller, .children = items(40, 50)})}),
                                   }}));
    EXPECT_EQ(controller->positions().size(), 2u);
    EXPECT_EQ(controller->singlePosition(), nullptr);
    EXPECT_THROW(controller->position(), std::logic_error);
    EXPECT_EQ(controller->offset(), 70) << "both start at the initial offset";
    tester.pump(ui::make<ui::ListView>({.controller = controller, .children = items(40, 50)}));
    EXPECT_EQ(controller->positions().size(), 1u) << "a scroll view that went detached its position";
    EXPECT_NO_THROW(controller->position());
}

TEST(ScrollViews, KeyboardScrollIntentsMoveTheScrollViewAroundTheFocus) {
    ui::ViewTester tester;
    auto outer = std::make_shared<ui::ScrollController>();
    auto inner = std::make_shared<ui::ScrollController>();
    auto node = std::make_shared<ui::FocusNode>();
    std::vector<ui::ViewPtr> list = items(12, 50);
    list[0] = ui::make<ui::Focus>({.focusNode = node, .child = item(0, 50)});
    tester.pump(ui::make<ui::SingleChildScrollView>({
        .controller = outer,
        .child = ui::make<ui::Column>({.children = {
                                           ui::make<ui::SizedBox>({.height = 400,
                                                                   .child = ui::make<ui::ListView>(
                                                                       {.controller = inner, .children = list})}),
                                           ui::make<ui::SizedBox>({.height = 2000}),
                                       }}),
    }));
    node->requestFocus();
    tester.pump();
    EXPECT_TRUE(tester.sendKey(ui::LogicalKey::arrowDown));
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(inner->offset(), 50) << "a line";
    EXPECT_TRUE(tester.sendKey(ui::LogicalKey::pageDown));
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(inner->offset(), 200) << "the rest of the list: 0.8 of the viewport, clamped";
    EXPECT_EQ(outer->offset(), 0);
    EXPECT_TRUE(tester.sendKey(ui::LogicalKey::pageDown));
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(inner->offset(), 200);
    EXPECT_DOUBLE_EQ(outer->offset(), 480) << "at its end the inner list leaves the key to the page";
    EXPECT_TRUE(tester.sendKey(ui::LogicalKey::arrowUp));
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(inner->offset(), 150);
    EXPECT_FALSE(tester.sendKey(ui::LogicalKey::arrowLeft)) << "no horizontal scroll view: the key is unhandled";
}

TEST(ScrollViews, ReducedMotionMakesKeyboardScrollingJump) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    auto controller = std::make_shared<ui::ScrollController>();
    auto node = std::make_shared<ui::FocusNode>();
    std::vector<ui::ViewPtr> list = items(40, 50);
    list[0] = ui::make<ui::Focus>({.focusNode = node, .child = item(0, 50)});
    tester.pump(ui::make<ui::ListView>({.controller = controller, .children = list}));
    node->requestFocus();
    tester.pump();
    tester.sendKey(ui::LogicalKey::pageDown);
    EXPECT_DOUBLE_EQ(controller->offset(), 480) << "at once, without frames";
}

TEST(ScrollViews, EnsureVisibleScrollsEveryEnclosingViewToTheTarget) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ListView>({.controller = controller, .children = items(100, 50)}));
    controller->jumpTo(2000);
    tester.pump();
    ASSERT_TRUE(tester.find(itemFinder(45)).exists());
    ui::Scrollable::ensureVisible(tester.only(itemFinder(45)), 0.5);
    tester.pump();
    EXPECT_DOUBLE_EQ(controller->offset(), 45 * 50 - (600 - 50) * 0.5);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(45)).center().dy, 300);
}

TEST(ScrollViews, HorizontalContentRunsWithTheReadingDirection) {
    for (ui::TextDirection direction : {ui::TextDirection::ltr, ui::TextDirection::rtl}) {
        ui::ViewTester tester;
        auto controller = std::make_shared<ui::ScrollController>();
        tester.pump(ui::make<ui::Directionality>(
            {.textDirection = direction,
             .child = ui::make<ui::ListView>({.scrollDirection = ui::Axis::horizontal,
                                              .controller = controller,
                                              .children = items(30, 100, true)})}));
        const bool rtl = direction == ui::TextDirection::rtl;
        EXPECT_DOUBLE_EQ(tester.find(itemFinder(0)).topLeft().dx, rtl ? 700 : 0);
        tester.dragFrom({400, 40}, {rtl ? 150.0 : -150.0, 0});
        tester.pumpAndSettle();
        EXPECT_NEAR(controller->offset(), 150, 0.5) << "dragging towards the end in either direction";
        EXPECT_NEAR(tester.find(itemFinder(2)).topLeft().dx, rtl ? 650 : 50, 0.5);
    }
}

TEST(ScrollViews, ReversedListsStartAtTheFarEnd) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::ListView>({.reverse = true, .children = items(40, 50)}));
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(0)).topLeft().dy, 550);
    tester.scrollAt({400, 300}, {0, -100});
    tester.pump();
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(0)).topLeft().dy, 650) << "a wheel up moves the content down";
}

TEST(ScrollViews, SingleChildScrollViewsScrollWithoutRelayout) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::SingleChildScrollView>(
        {.padding = ui::EdgeInsets::all(10), .controller = controller,
         .child = ui::make<ui::Column>({.children = items(30, 50)})}));
    ui::ScrollPosition& position = controller->position();
    EXPECT_DOUBLE_EQ(position.maxScrollExtent(), 30 * 50 + 20 - 600);
    const auto layouts = tester.find(itemFinder(5)).renderObject().layoutCount();
    tester.scrollAt({400, 300}, {0, 240});
    tester.pump();
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(5)).topLeft().dy, 10 + 250 - 240);
    EXPECT_EQ(tester.find(itemFinder(5)).renderObject().layoutCount(), layouts) << "scrolling only repaints";
}

TEST(ScrollViews, ShrinkWrappedListsAreAsLongAsTheirContent) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Column>({.children = {ui::make<ui::ListView>({.shrinkWrap = true, .children = items(3, 50)}),
                                                   ui::make<ui::SizedBox>({.height = 10, .key = ui::ValueKey("after")})}}));
    EXPECT_DOUBLE_EQ(tester.find(ui::byKey(ui::ValueKey("after"))).topLeft().dy, 150);
}

TEST(ScrollViews, AnUnboundedListIsAClearLayoutErrorAndBuildsNothing) {
    ui::DebugLogCapture log;
    int built = 0;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Column>({.children = {ui::make<ui::ListView>({
                                          .itemBuilder = [&](ui::BuildContext&, int i) {
                                              ++built;
                                              return item(i, 50);
                                          },
                                          .itemCount = 100000,
                                      })}}));
    EXPECT_TRUE(log.contains("unbounded height")) << "the error says what is wrong";
    EXPECT_EQ(built, 0) << "and no item was built for an endless viewport";
}

// A behaviour of the client's kind: a fixed-thickness scrollbar, reporting what it was asked to build.
class RecordingBehavior final : public ui::ScrollBehavior {
public:
    explicit RecordingBehavior(std::vector<std::string>* log) : log_(log) {}
    ui::ViewPtr buildScrollbar(ui::BuildContext& context, ui::ViewPtr child,
                               const ui::ScrollableDetails& details) const override {
        log_->push_back(std::string("scrollbar ") + (details.direction == ui::AxisDirection::down ? "down" : "other") +
                        (details.controller ? " with controller" : ""));
        return ui::ScrollBehavior::buildScrollbar(context, std::move(child), details);
    }

private:
    std::vector<std::string>* log_;
};

TEST(ScrollViews, TheBehaviourBuildsScrollbarsAndACopyCanSwitchThemOff) {
    std::vector<std::string> log;
    auto behavior = std::make_shared<RecordingBehavior>(&log);
    ui::ViewTester tester;
    tester.pump(ui::make<ui::ScrollConfiguration>(
        {.behavior = behavior, .child = ui::make<ui::ListView>({.children = items(40, 50)})}));
    EXPECT_EQ(log, std::vector<std::string>{"scrollbar down with controller"});
    EXPECT_TRUE(tester.find(ui::byType<ui::RawScrollbar>()).exists());

    tester.pump(ui::make<ui::ScrollConfiguration>(
        {.behavior = behavior->copyWith({.scrollbars = false}), .child = ui::make<ui::ListView>({.children = items(40, 50)})}));
    EXPECT_FALSE(tester.find(ui::byType<ui::RawScrollbar>()).exists());
    EXPECT_EQ(log.size(), 1u);

    // Scrollables rebuild for a new behaviour only when the change matters to them.
    auto configuration = [](ui::ScrollBehaviorPtr b) { return ui::ScrollConfiguration({.behavior = std::move(b)}); };
    const auto off = configuration(behavior->copyWith({.scrollbars = false}));
    EXPECT_FALSE(configuration(behavior->copyWith({.scrollbars = false})).updateShouldNotify(off));
    EXPECT_TRUE(configuration(behavior->copyWith({.scrollbars = true})).updateShouldNotify(off));
    EXPECT_FALSE(configuration(behavior).updateShouldNotify(configuration(behavior)));
    EXPECT_TRUE(configuration(ui::ScrollBehavior::defaultBehavior()).updateShouldNotify(configuration(behavior)));
}

}  // namespace
