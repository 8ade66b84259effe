// Gestures through views on fake time: which recogniser wins for a given movement (tap, drag, long
// press, double tap), cancellation when another wins, nested detectors, buttons, modifiers and kinds,
// velocity and fling, and detectors removed in the middle of a gesture.
#include "toolkit/views/gesture_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/platform/host/view_host.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/view_tree.h"

namespace {

using ui::Offset;
using ui::PointerDeviceKind;
using Log = std::vector<std::string>;

// `child` in a 200x200 box at the window's top-left corner.
ui::ViewPtr box(ui::ViewPtr child) {
    return ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::SizedBox>({.width = 200, .height = 200, .child = child})});
}

// A detector that logs every callback of the usual recognisers under `name`.
ui::GestureDetectorProps loggingProps(Log& log, const std::string& name = "") {
    auto add = [&log, name](const std::string& what) { log.push_back(name + what); };
    return {
        .onTapDown = [add](const ui::TapDownDetails&) { add("tapDown"); },
        .onTapUp = [add](const ui::TapUpDetails&) { add("tapUp"); },
        .onTap = [add] { add("tap"); },
        .onTapCancel = [add] { add("tapCancel"); },
        .onLongPressStart = [add](const ui::LongPressStartDetails&) { add("longPressStart"); },
        .onLongPressEnd = [add](const ui::LongPressEndDetails&) { add("longPressEnd"); },
        .onVerticalDragStart = [add](const ui::DragStartDetails&) { add("vStart"); },
        .onVerticalDragEnd = [add](const ui::DragEndDetails&) { add("vEnd"); },
        .onHorizontalDragStart = [add](const ui::DragStartDetails&) { add("hStart"); },
        .onHorizontalDragEnd = [add](const ui::DragEndDetails&) { add("hEnd"); },
    };
}

struct ResolutionCase {
    const char* name;
    std::function<void(ui::ViewTester&)> act;
    Log expected;
};

const ResolutionCase kResolutionCases[] = {
    {"quick tap",
     [](ui::ViewTester& t) {
         t.tapAt({100, 100});
     },
     {"tapDown", "tapUp", "tap"}},
    {"a held press shows tap-down before the up",
     [](ui::ViewTester& t) {
         auto g = t.startGesture({100, 100});
         t.advance(ui::milliseconds(200));
         g.up();
     },
     {"tapDown", "tapUp", "tap"}},
    {"movement within the slop is still a tap",
     [](ui::ViewTester& t) {
         auto g = t.startGesture({100, 100});
         g.moveBy({5, 5});
         g.up();
     },
     {"tapDown", "tapUp", "tap"}},
    {"a long hold becomes a long press and cancels the tap",
     [](ui::ViewTester& t) {
         t.longPressAt({100, 100}, ui::milliseconds(600));
     },
     {"tapDown", "tapCancel", "longPressStart", "longPressEnd"}},
    {"a vertical move is a vertical drag",
     [](ui::ViewTester& t) {
         t.dragFrom({100, 50}, {3, 60});
     },
     {"vStart", "vEnd"}},
    {"a horizontal move is a horizontal drag",
     [](ui::ViewTester& t) {
         t.dragFrom({50, 100}, {60, 3});
     },
     {"hStart", "hEnd"}},
    {"a drag after the press timeout cancels the tap that had shown down",
     [](ui::ViewTester& t) {
         auto g = t.startGesture({100, 50});
         t.advance(ui::milliseconds(150));
         g.moveBy({0, 40});
         g.up();
     },
     {"tapDown", "tapCancel", "vStart", "vEnd"}},
    {"a drag before the long-press deadline keeps the long press from starting",
     [](ui::ViewTester& t) {
         auto g = t.startGesture({100, 50});
         g.moveBy({0, 40});
         t.advance(ui::milliseconds(700));
         g.up();
     },
     {"vStart", "vEnd"}},
    {"a cancelled pointer ends a possible tap quietly",
     [](ui::ViewTester& t) {
         auto g = t.startGesture({100, 100});
         g.cancel();
     },
     {}},
};

class Resolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(Resolution, OneRecogniserWins) {
    Log log;
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(loggingProps(log))));
    GetParam().act(tester);
    tester.pump();
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(tester.host().pointersDown(), 0u);
}

INSTANTIATE_TEST_SUITE_P(GestureArena, Resolution, ::testing::ValuesIn(kResolutionCases),
                         [](const ::testing::TestParamInfo<ResolutionCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(GestureArena, NestedDetectorsGiveTheTapToTheInnerOneAndEachAxisToItsDragger) {
    Log log;
    ui::GestureDetectorProps inner{
        .onTap = [&] { log.push_back("inner tap"); },
        .onHorizontalDragStart = [&](const ui::DragStartDetails&) { log.push_back("inner hStart"); },
        .behavior = ui::HitTestBehavior::opaque,
        .child = ui::make<ui::SizedBox>({.width = 100, .height = 100}),
    };
    ui::GestureDetectorProps outer{
        .onTap = [&] { log.push_back("outer tap"); },
        .onVerticalDragStart = [&](const ui::DragStartDetails&) { log.push_back("outer vStart"); },
        .behavior = ui::HitTestBehavior::opaque,
        .child = ui::make<ui::Center>({.child = ui::make<ui::GestureDetector>(inner)}),
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(outer)));

    tester.tapAt({100, 100});  // inside both
    tester.tapAt({10, 10});    // outer only
    tester.dragFrom({100, 100}, {0, 40});
    tester.dragFrom({100, 100}, {40, 0});
    EXPECT_EQ(log, (Log{"inner tap", "outer tap", "outer vStart", "inner hStart"}));
}

TEST(GestureArena, SecondaryAndTertiaryTapsAndTheirDetails) {
    Log log;
    ui::GestureDetectorProps props{
        .onTapUp =
            [&](const ui::TapUpDetails& d) {
                log.push_back(std::string("up ") + ui::toString(d.kind) +
                              (d.modifiers.control() ? " control" : ""));
            },
        .onSecondaryTap = [&] { log.push_back("secondary"); },
        .onTertiaryTapUp = [&](const ui::TapUpDetails&) { log.push_back("tertiary"); },
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));

    tester.tapAt({50, 50}, PointerDeviceKind::mouse, ui::kSecondaryButton);
    tester.tapAt({50, 50}, PointerDeviceKind::mouse, ui::kTertiaryButton);
    tester.tapAt({50, 50}, PointerDeviceKind::touch);
    tester.sendKeyDown(ui::LogicalKey::controlLeft);
    tester.tapAt({50, 50}, PointerDeviceKind::mouse);
    tester.sendKeyUp(ui::LogicalKey::controlLeft);
    // A button with no callback is not followed at all.
    tester.tapAt({50, 50}, PointerDeviceKind::mouse, ui::kBackMouseButton);

    EXPECT_EQ(log, (Log{"secondary", "tertiary", "up touch", "up mouse control"}));
}

TEST(GestureArena, DoubleTapWinsOverTapAndASingleTapWaitsForTheTimeout) {
    Log log;
    ui::GestureDetectorProps props{
        .onTapDown = [&](const ui::TapDownDetails&) { log.push_back("tapDown"); },
        .onTap = [&] { log.push_back("tap"); },
        .onTapCancel = [&] { log.push_back("tapCancel"); },
        .onDoubleTap = [&] { log.push_back("doubleTap"); },
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));

    tester.doubleTapAt({100, 100});
    EXPECT_EQ(log, (Log{"doubleTap"}));

    log.clear();
    tester.tapAt({100, 100});
    EXPECT_TRUE(log.empty()) << "the single tap waits while a second tap may come";
    tester.advance(ui::milliseconds(300));
    EXPECT_EQ(log, (Log{"tapDown", "tap"}));

    // Too slow: two single taps.
    log.clear();
    tester.doubleTapAt({100, 100}, ui::milliseconds(400));
    tester.advance(ui::milliseconds(400));
    EXPECT_EQ(log, (Log{"tapDown", "tap", "tapDown", "tap"}));
}

TEST(GestureArena, LongPressDurationIsConfigurableAndAnEarlyReleaseCancelsIt) {
    Log log;
    ui::GestureDetectorProps props{
        .onLongPressDown = [&](const ui::LongPressDownDetails&) { log.push_back("down"); },
        .onLongPressCancel = [&] { log.push_back("cancel"); },
        .onLongPress = [&] { log.push_back("longPress"); },
        .onLongPressMoveUpdate =
            [&](const ui::LongPressMoveUpdateDetails& d) {
                log.push_back("move " + std::to_string(static_cast<int>(d.offsetFromOrigin.dx)));
            },
        .onLongPressUp = [&] { log.push_back("up"); },
        .longPressDuration = ui::milliseconds(300),
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));

    tester.longPressAt({100, 100}, ui::milliseconds(250));
    EXPECT_EQ(log, (Log{"down", "cancel"}));

    log.clear();
    auto g = tester.startGesture({100, 100});
    tester.advance(ui::milliseconds(300));
    g.moveBy({40, 0});  // accepted long presses follow the pointer anywhere
    g.up();
    EXPECT_EQ(log, (Log{"down", "longPress", "move 40", "up"}));
}

TEST(Drag, UpdatesCarryAxisDeltasAndStartBehaviourDecidesWhereItStarts) {
    for (ui::DragStartBehavior behavior : {ui::DragStartBehavior::start, ui::DragStartBehavior::down}) {
        Log log;
        // A competing tap keeps the drag from winning at the down.
        ui::GestureDetectorProps props{
            .onTap = [] {},
            .onHorizontalDragStart =
                [&](const ui::DragStartDetails& d) {
                    log.push_back("start " + std::to_string(static_cast<int>(d.localPosition.dx)));
                },
            .onHorizontalDragUpdate =
                [&](const ui::DragUpdateDetails& d) {
                    log.push_back("update " + std::to_string(static_cast<int>(*d.primaryDelta)) + "," +
                                  std::to_string(static_cast<int>(d.delta.dy)));
                },
            .dragStartBehavior = behavior,
        };
        ui::ViewTester tester;
        tester.pump(box(ui::make<ui::GestureDetector>(props)));
        auto g = tester.startGesture({50, 50});
        g.moveBy({10, 4});  // within the touch slop
        g.moveBy({20, 4});  // past it: the drag starts
        g.moveBy({5, 9});
        g.up();
        if (behavior == ui::DragStartBehavior::start) {
            EXPECT_EQ(log, (Log{"start 80", "update 5,0"}));
        } else {
            EXPECT_EQ(log, (Log{"start 50", "update 30,0", "update 5,0"}));
        }
    }
}

TEST(Drag, APanStartsAfterTwoPixelsByMouseAndTwiceTheTouchSlopByTouch) {
    int pans = 0;
    int verticals = 0;
    // A competing vertical drag keeps the pan from winning at the down; sideways moves never start it.
    ui::GestureDetectorProps props{
        .onVerticalDragStart = [&](const ui::DragStartDetails&) { ++verticals; },
        .onPanStart = [&](const ui::DragStartDetails&) { ++pans; },
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));
    auto mouse = tester.startGesture({50, 50}, PointerDeviceKind::mouse);
    mouse.moveBy({2, 0});
    EXPECT_EQ(pans, 0);
    mouse.moveBy({1, 0});
    EXPECT_EQ(pans, 1);
    mouse.up();

    auto touch = tester.startGesture({50, 50});
    touch.moveBy({35, 0});
    EXPECT_EQ(pans, 1);
    touch.moveBy({2, 0});
    EXPECT_EQ(pans, 2);
    touch.up();
    EXPECT_EQ(verticals, 0);
}

TEST(Drag, AFastReleaseFlingsWithTheSpeedOfTheMovementAndASlowOneDoesNot) {
    std::vector<ui::DragEndDetails> ends;
    ui::GestureDetectorProps props{
        .onTap = [] {},
        .onVerticalDragEnd = [&](const ui::DragEndDetails& d) { ends.push_back(d); },
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));

    tester.flingFrom({100, 20}, {0, 150}, 1000);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(*ends[0].primaryVelocity, 1000, 50);
    EXPECT_NEAR(ends[0].velocity.pixelsPerSecond.dx, 0, 1e-9);

    tester.flingFrom({100, 170}, {0, -150}, 20000);  // beyond the maximum: clamped
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(*ends[1].primaryVelocity, -ui::kMaxFlingVelocity, 1e-6);

    // Moved fast, then held still before the release: no fling.
    auto g = tester.startGesture({100, 20});
    for (int i = 0; i < 6; ++i) {
        tester.advance(ui::milliseconds(16));
        g.moveBy({0, 20});
    }
    tester.advance(ui::milliseconds(200));
    g.up();
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(*ends[2].primaryVelocity, 0.0);
}

TEST(Drag, ManyPointersDragAsOneWithTheLatestDriving) {
    Log log;
    ui::GestureDetectorProps props{
        .onPanStart = [&](const ui::DragStartDetails&) { log.push_back("start"); },
        .onPanUpdate =
            [&](const ui::DragUpdateDetails& d) {
                log.push_back("update " + std::to_string(static_cast<int>(d.delta.dx)));
            },
        .onPanEnd = [&](const ui::DragEndDetails&) { log.push_back("end"); },
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));
    auto first = tester.startGesture({20, 20});
    first.moveBy({5, 0});
    auto second = tester.startGesture({120, 120});
    second.moveBy({7, 0});
    first.moveBy({9, 0});  // no longer the driving pointer
    second.up();
    first.moveBy({11, 0});  // drives again once the latest lifted
    first.up();
    EXPECT_EQ(log, (Log{"start", "update 5", "update 7", "update 11", "end"}));
}

// A detector whose tap-down removes it: the rest of the tap reaches nothing, and no timer fires into it.
class SelfRemoving final : public ui::StatefulView {
public:
    struct Props {
        Log* log = nullptr;
        ui::Key key = {};
    };
    explicit SelfRemoving(Props p) : StatefulView(p.key), props_(p) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    Props props_;
};

class SelfRemovingState final : public ui::State<SelfRemoving> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        if (gone_) return ui::make<ui::SizedBox>({});
        Log* log = view().props_.log;
        return ui::make<ui::GestureDetector>({
            .onTapDown =
                [this, log](const ui::TapDownDetails&) {
                    log->push_back("tapDown");
                    setState([&] { gone_ = true; });
                },
            .onTap = [log] { log->push_back("tap"); },
            .onTapCancel = [log] { log->push_back("tapCancel"); },
            .onLongPress = [log] { log->push_back("longPress"); },
            .onVerticalDragUpdate = [log](const ui::DragUpdateDetails&) { log->push_back("drag"); },
        });
    }

private:
    bool gone_ = false;
};

std::unique_ptr<ui::StateBase> SelfRemoving::createState() const {
    return std::make_unique<SelfRemovingState>();
}

TEST(GestureLifetime, ADetectorRemovedMidGestureHearsNothingMore) {
    Log log;
    ui::ViewTester tester;
    tester.pump(box(ui::make<SelfRemoving>({.log = &log})));
    auto g = tester.startGesture({100, 100});
    tester.advance(ui::milliseconds(150));  // tap-down after the press timeout
    tester.pump();                          // the rebuild removes the detector
    g.moveBy({0, 50});
    tester.advance(ui::milliseconds(600));  // the long-press deadline would have passed
    g.up();
    tester.pump();
    EXPECT_EQ(log, (Log{"tapDown"}));
    EXPECT_EQ(ui::PointerBinding::instance().router().routeCount(g.pointer()), 0u);
}

TEST(GestureLifetime, AThrowingCallbackIsReportedAndTheGestureGoesOn) {
    std::vector<std::string> reports;
    auto previous = ui::setExceptionReporter(
        [&](std::string_view context, const std::exception_ptr&) { reports.emplace_back(context); });
    Log log;
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>({
        .onTapDown = [](const ui::TapDownDetails&) { throw std::runtime_error("boom"); },
        .onTap = [&] { log.push_back("tap"); },
    })));
    tester.tapAt({100, 100});
    ui::setExceptionReporter(previous);
    EXPECT_EQ(log, (Log{"tap"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("tap"), std::string::npos);
}

TEST(Listener, RawEventsArriveInLocalCoordinatesWithoutCompeting) {
    Log log;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Stack>(
        {.children = {ui::make<ui::Positioned>({
             .left = 40,
             .top = 30,
             .child = ui::make<ui::Listener>({
                 .onPointerDown =
                     [&](const ui::PointerDownEvent& e) {
                         log.push_back("down " + std::to_string(static_cast<int>(e.localPosition().dx)));
                     },
                 .onPointerUp = [&](const ui::PointerUpEvent&) { log.push_back("up"); },
                 .onPointerCancel = [&](const ui::PointerCancelEvent&) { log.push_back("cancel"); },
                 .child = ui::make<ui::GestureDetector>({
                     .onTap = [&] { log.push_back("tap"); },
                     .behavior = ui::HitTestBehavior::opaque,
                     .child = ui::make<ui::SizedBox>({.width = 50, .height = 50}),
                 }),
             }),
         })}}));
    tester.tapAt({50, 40});
    tester.startGesture({50, 40}).cancel();
    EXPECT_EQ(log, (Log{"down 10", "up", "tap", "down 10", "cancel"}));
}

TEST(Scale, TwoPointersSpreadingScaleAboutTheirCentre) {
    std::vector<ui::ScaleUpdateDetails> updates;
    int starts = 0;
    int ends = 0;
    ui::GestureDetectorProps props{
        .onScaleStart = [&](const ui::ScaleStartDetails&) { ++starts; },
        .onScaleUpdate = [&](const ui::ScaleUpdateDetails& d) { updates.push_back(d); },
        .onScaleEnd = [&](const ui::ScaleEndDetails&) { ++ends; },
    };
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>(props)));
    auto a = tester.startGesture({80, 100});
    auto b = tester.startGesture({120, 100});
    a.moveTo({60, 100});
    b.moveTo({140, 100});
    ASSERT_FALSE(updates.empty());
    const ui::ScaleUpdateDetails& last = updates.back();
    EXPECT_NEAR(last.scale, 2.0, 1e-9);
    EXPECT_NEAR(last.horizontalScale, 2.0, 1e-9);
    EXPECT_EQ(last.focalPoint, (Offset{100, 100}));
    EXPECT_EQ(last.pointerCount, 2);
    b.up();
    a.up();
    EXPECT_GE(starts, 1);
    EXPECT_EQ(ends, starts);
}

TEST(Scale, APlatformPinchAndControlWheelAreOneStepZooms) {
    std::vector<double> scales;
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::RawGestureDetector>({
        .gestures = {ui::gestureFactory<ui::ScaleGestureRecognizer>([&](ui::ScaleGestureRecognizer& r) {
            r.controlWheelZooms = true;
            r.onUpdate = [&](const ui::ScaleUpdateDetails& d) { scales.push_back(d.scale); };
        })},
        .behavior = ui::HitTestBehavior::opaque,
        .child = ui::make<ui::SizedBox>({.width = 200, .height = 200}),
    })));
    ui::PointerEventInit init{.kind = PointerDeviceKind::trackpad, .position = {50, 50}};
    tester.dispatch(ui::PointerScaleEvent(init, 2.0));
    tester.scrollAt({50, 50}, {0, 100});  // no Control: not a zoom
    tester.sendKeyDown(ui::LogicalKey::controlLeft);
    tester.scrollAt({50, 50}, {0, 100});
    tester.sendKeyUp(ui::LogicalKey::controlLeft);
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_DOUBLE_EQ(scales[0], 2.0);
    EXPECT_NEAR(scales[1], std::exp(-0.5), 1e-12);
}

TEST(Scale, ATrackpadPanAndZoomGestureScalesAndPansTheFocalPoint) {
    std::vector<ui::ScaleUpdateDetails> updates;
    int ends = 0;
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>({
        .onScaleUpdate = [&](const ui::ScaleUpdateDetails& d) { updates.push_back(d); },
        .onScaleEnd = [&](const ui::ScaleEndDetails&) { ++ends; },
        .behavior = ui::HitTestBehavior::opaque,
    })));
    ui::PointerEventInit init{.pointer = 50, .kind = PointerDeviceKind::trackpad, .position = {100, 100}};
    tester.dispatch(ui::PointerPanZoomStartEvent(init));
    tester.dispatch(ui::PointerPanZoomUpdateEvent(init, {10, 0}, {10, 0}, 1.5));
    tester.dispatch(ui::PointerPanZoomUpdateEvent(init, {20, 0}, {10, 0}, 2.0));
    tester.dispatch(ui::PointerPanZoomEndEvent(init));
    ASSERT_FALSE(updates.empty());
    EXPECT_NEAR(updates.back().scale, 2.0, 1e-9) << "won at the start: measured from there";
    EXPECT_EQ(updates.back().focalPoint, (Offset{120, 100}));
    EXPECT_EQ(updates.back().focalPointDelta, (Offset{10, 0}));
    EXPECT_EQ(ends, 1);
}

TEST(Semantics, ATapDetectorOffersTapAndLongPressActions) {
    Log log;
    ui::ViewTester tester;
    tester.pump(box(ui::make<ui::GestureDetector>({
        .onTap = [&] { log.push_back("tap"); },
        .onLongPress = [&] { log.push_back("longPress"); },
        .child = ui::make<ui::SizedBox>({.width = 10, .height = 10}),
    })));
    const ui::SemanticsNode* node = nullptr;
    tester.tree().semantics()->rootNode()->visitDepthFirst([&](const ui::SemanticsNode& n) {
        if (n.data().hasAction(ui::SemanticsAction::tap)) node = &n;
    });
    ASSERT_NE(node, nullptr);
    node->performAction(ui::SemanticsAction::tap);
    node->performAction(ui::SemanticsAction::longPress);
    EXPECT_EQ(log, (Log{"tap", "longPress"}));
}

}  // namespace
