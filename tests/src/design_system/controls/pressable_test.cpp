// The pressable under every control: taps, long presses, hover and press nesting, keyboard focus and
// activation with the focus ring, the press feedback, semantics; the focus ring and the hit slop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/controls/focus_ring.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/foundation/design_scopes.h"
#include "toolkit/testing/recording_canvas.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/transitions.h"

namespace hv {
namespace {

using Log = std::vector<std::string>;

ui::ViewPtr box(double w, double h) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .child = ui::make<ui::ColoredBox>({.color = ui::Color::white()})});
}

std::string cueName(SoundEffect cue) {
    switch (cue) {
        case SoundEffect::tap: return "cue:tap";
        case SoundEffect::confirm: return "cue:confirm";
        case SoundEffect::navigate: return "cue:navigate";
        case SoundEffect::toggle: return "cue:toggle";
        default: return "cue:other";
    }
}

// Records the press callbacks and the sound cues in one log, in the order they happen.
struct Recorder {
    Log log;
    std::function<void(SoundEffect)> previous;
    Recorder() {
        previous = HvFeedback::setAppSink([this](SoundEffect cue) { log.push_back(cueName(cue)); });
    }
    ~Recorder() { HvFeedback::setAppSink(previous); }
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    std::function<void(bool)> flag(std::string what) {
        return [this, what](bool on) { log.push_back(what + (on ? ":on" : ":off")); };
    }
};

ui::ViewPtr host(ui::ViewPtr child) {
    return ui::make<HvFeedback>({.child = ui::make<ui::Center>({.child = std::move(child)})});
}

TEST(HvPressable, TapsLongPressesAndDisabledElements) {
    struct Case {
        const char* name;
        bool withTap;
        bool withLongPress;
        bool longHold;  // hold past 500 ms instead of a quick tap
        Log expected;
    };
    const Case cases[] = {
        {"tap runs the action, then the role's cue", true, false, false, {"pressed:on", "pressed:off", "tap", "cue:tap"}},
        {"long press fires at 500 ms and no tap follows", true, true, true,
         {"pressed:on", "long", "pressed:off"}},
        {"a quick tap on a long-pressable still taps", true, true, false, {"pressed:on", "pressed:off", "tap", "cue:tap"}},
        {"long press only: a tap runs nothing and is silent", false, true, false, {"pressed:on", "pressed:off"}},
        {"no callbacks: nothing at all", false, false, true, {}},
    };
    for (const Case& c : cases) {
        Recorder r;
        ui::ViewTester tester;
        tester.pump(host(ui::make<HvPressable>({.onTap = c.withTap ? r.note("tap") : nullptr,
                                                .onLongPress = c.withLongPress ? r.note("long") : nullptr,
                                                .onPressedChanged = r.flag("pressed"),
                                                .testId = "p",
                                                .child = box(40, 20)})));
        if (c.longHold) {
            auto g = tester.startGesture(tester.find(ui::byKey("p")).center());
            tester.pump(ui::milliseconds(499));
            const bool earlyLong = std::find(r.log.begin(), r.log.end(), "long") != r.log.end();
            EXPECT_FALSE(earlyLong) << c.name;
            tester.pump(ui::milliseconds(2));
            g.up();
        } else {
            tester.tap(ui::byKey("p"));
        }
        tester.pumpAndSettle();
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
}

TEST(HvPressable, ADisabledElementDefersTheCursorAndSaysSoToAccessibility) {
    ui::ViewTester tester;
    tester.pump(host(ui::make<HvPressable>({.onLongPress = [] {}, .role = HvPressRole::tab, .testId = "only-long",
                                            .child = box(40, 20)})));
    const auto* node = tester.find(ui::bySemanticsIdentifier("only-long")).semanticsNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->data().enabled, false);  // a tab without a tap action
    EXPECT_FALSE(node->data().hasAction(ui::SemanticsAction::tap));
    EXPECT_TRUE(node->data().hasAction(ui::SemanticsAction::longPress));
    EXPECT_EQ(node->data().role, ui::SemanticsRole::tab);

    tester.pump(host(ui::make<HvPressable>({.testId = "inert", .child = box(40, 20)})));
    tester.hover(ui::byKey("inert"));
    EXPECT_EQ(tester.mouseCursor(), ui::MouseCursor::basic());  // what lies below: the window's
    EXPECT_EQ(tester.find(ui::bySemanticsIdentifier("inert")).semanticsNode()->data().enabled, false);

    tester.pump(host(ui::make<HvPressable>({.onTap = [] {}, .testId = "live", .child = box(40, 20)})));
    tester.hover(ui::byKey("live"));
    EXPECT_EQ(tester.mouseCursor(), ui::MouseCursor::click());
}

// A 200 x 100 card with a 40 x 20 button at its top left.
ui::ViewPtr cardWithButton(Recorder& r) {
    return host(ui::make<HvPressable>({
        .onTap = r.note("card-tap"),
        .onPressedChanged = r.flag("card-pressed"),
        .onHoverChanged = r.flag("card-hover"),
        .testId = "card",
        .child = ui::make<ui::SizedBox>({.width = 200, .height = 100,
                                         .child = ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                                                        .child = ui::make<HvPressable>({
                                                                            .onTap = r.note("button-tap"),
                                                                            .onPressedChanged = r.flag("button-pressed"),
                                                                            .onHoverChanged = r.flag("button-hover"),
                                                                            .testId = "button",
                                                                            .child = box(40, 20),
                                                                        })})}),
    }));
}

TEST(HvPressable, OnlyTheInnermostPressableShowsHover) {
    Recorder r;
    ui::ViewTester tester;
    tester.pump(cardWithButton(r));
    const ui::Rect card = tester.find(ui::byKey("card")).globalRect();
    tester.hoverAt(card.center());
    tester.hover(ui::byKey("button"));
    tester.hoverAt(card.center());
    tester.removeMouse();
    tester.pump();
    // Leaving the button gives the card its hover back before the button reports its own exit.
    EXPECT_EQ(r.log, (Log{"card-hover:on", "card-hover:off", "button-hover:on", "card-hover:on", "button-hover:off",
                          "card-hover:off"}));
}

TEST(HvPressable, PressingTheInnerElementHoldsTheOuterBack) {
    Recorder r;
    ui::ViewTester tester;
    tester.pump(cardWithButton(r));
    tester.tap(ui::byKey("button"));
    tester.pumpAndSettle();
    EXPECT_EQ(r.log, (Log{"button-pressed:on", "button-pressed:off", "button-tap", "cue:tap"}));
    r.log.clear();
    // The card alone still presses once the button let go.
    tester.tapAt(tester.find(ui::byKey("card")).globalRect().center());
    tester.pumpAndSettle();
    EXPECT_EQ(r.log, (Log{"card-pressed:on", "card-pressed:off", "card-tap", "cue:tap"}));
}

ui::ViewPtr twoButtons(Recorder& r) {
    auto button = [&r](const char* id) {
        return ui::make<HvPressable>({.onTap = r.note(std::string(id) + "-tap"),
                                      .onPressedChanged = r.flag(std::string(id) + "-pressed"),
                                      .onFocusRingChanged = r.flag(std::string(id) + "-ring"),
                                      .sound = SoundEffect::confirm,
                                      .testId = id,
                                      .child = box(40, 20)});
    };
    return host(ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .children = {button("a"), button("b")}}));
}

TEST(HvPressable, KeyboardFocusShowsTheRingAndEnterOrSpaceActivates) {
    Recorder r;
    ui::ViewTester tester;
    tester.pump(twoButtons(r));
    tester.sendKey(ui::LogicalKey::tab);
    tester.pump();
    EXPECT_EQ(r.log, (Log{"a-ring:on"}));
    r.log.clear();
    tester.sendKey(ui::LogicalKey::enter);
    tester.pump();
    EXPECT_EQ(r.log, (Log{"a-pressed:on", "a-pressed:off", "a-tap", "cue:confirm"}));
    r.log.clear();
    tester.sendKey(ui::LogicalKey::tab);
    tester.sendKey(ui::LogicalKey::space);
    tester.pumpAndSettle();
    EXPECT_EQ(r.log, (Log{"a-ring:off", "b-ring:on", "b-pressed:on", "b-pressed:off", "b-tap", "cue:confirm"}));
}

TEST(HvPressable, AClickFocusesWithoutRingOrFocusScale) {
    Recorder r;
    ui::ViewTester tester;
    tester.pump(twoButtons(r));
    tester.sendKey(ui::LogicalKey::shiftLeft);  // keyboard input before the click
    tester.tap(ui::byKey("b"), ui::PointerDeviceKind::mouse);
    tester.pumpAndSettle();
    EXPECT_EQ(r.log, (Log{"b-pressed:on", "b-pressed:off", "b-tap", "cue:confirm"}));
    EXPECT_DOUBLE_EQ(tester.find(ui::byType<ui::ScaleTransition>()).viewAs<ui::ScaleTransition>(1).props().scale->value(), 1.0);
}

TEST(HvPressable, AShortcutChordIsNotKeyboardNavigation) {
    HvInputModality::setKeyboardForTesting(false);
    Recorder r;
    ui::ViewTester tester;
    tester.pump(twoButtons(r));
    tester.tap(ui::byKey("a"), ui::PointerDeviceKind::mouse);  // focus by pointer clears the keyboard flag
    tester.sendKeyDown(ui::LogicalKey::controlLeft);
    tester.sendKeyDown(ui::LogicalKey::keyS);
    tester.sendKeyUp(ui::LogicalKey::keyS);
    tester.sendKeyUp(ui::LogicalKey::controlLeft);
    EXPECT_FALSE(HvInputModality::keyboard());
    tester.sendKey(ui::LogicalKey::shiftLeft);
    EXPECT_TRUE(HvInputModality::keyboard());
}

double fadeOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<ui::FadeTransition>()).viewAs<ui::FadeTransition>().props().opacity->value();
}
double scaleOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<ui::ScaleTransition>()).viewAs<ui::ScaleTransition>().props().scale->value();
}

TEST(HvPressable, PressFeedbackFadesAndScalesAndJumpsWithReducedMotion) {
    for (bool reduced : {false, true}) {
        ui::ViewTester tester({.media = [reduced](ui::MediaQueryData& m) { m.disableAnimations = reduced; }});
        tester.pump(host(ui::make<HvPressable>({.onTap = [] {}, .testId = "p", .child = box(40, 20)})));
        auto g = tester.startGesture(tester.find(ui::byKey("p")).center());
        tester.pump(ui::milliseconds(101));  // the tap recogniser reports the press
        if (!reduced) {
            EXPECT_GT(fadeOf(tester), 0.78);
            tester.pump(ui::milliseconds(100));
        }
        EXPECT_DOUBLE_EQ(fadeOf(tester), 0.78) << reduced;
        EXPECT_DOUBLE_EQ(scaleOf(tester), 0.965) << reduced;
        g.up();
        tester.pump();
        if (reduced) {
            EXPECT_DOUBLE_EQ(fadeOf(tester), 1.0);
        }
        tester.pumpAndSettle();
        EXPECT_DOUBLE_EQ(fadeOf(tester), 1.0);
        EXPECT_NEAR(scaleOf(tester), 1.0, 1e-3);
    }
    ui::ViewTester tester;
    tester.pump(host(ui::make<HvPressable>({.onTap = [] {}, .motion = InteractionMotion::none, .child = box(40, 20)})));
    EXPECT_FALSE(tester.find(ui::byType<ui::FadeTransition>()).exists());
    EXPECT_FALSE(tester.find(ui::byType<ui::ScaleTransition>()).exists());
}

TEST(HvPressable, BecomingDisabledWhilePressedReportsTheReleaseInAMicrotask) {
    Recorder r;
    ui::ViewTester tester;
    auto view = [&](bool enabled) {
        return host(ui::make<HvPressable>(
            {.onTap = r.note("tap"), .enabled = enabled, .onPressedChanged = r.flag("pressed"), .testId = "p", .child = box(40, 20)}));
    };
    tester.pump(view(true));
    auto g = tester.startGesture(tester.find(ui::byKey("p")).center());
    tester.pump(ui::milliseconds(150));
    tester.pump(view(false));
    EXPECT_EQ(r.log, (Log{"pressed:on", "pressed:off"}));
    g.up();
    tester.pumpAndSettle();
    EXPECT_EQ(r.log, (Log{"pressed:on", "pressed:off"}));
}

TEST(HvFocusRing, StrokesThreePixelsOutsideFollowingTheCorners) {
    auto visible = std::make_shared<ui::ValueNotifier<bool>>(false);
    for (double radius : {0.0, 8.0}) {
        HvFocusRingPainter painter(radius, ui::Color(0xFF00FF00), visible);
        ui::RecordingCanvas hidden;
        painter.paint(hidden.canvas(), {20, 10});
        EXPECT_TRUE(hidden.draws().empty());
    }
    visible->setValue(true);
    ui::RecordingCanvas square;
    HvFocusRingPainter(0, ui::Color(0xFF00FF00), visible).paint(square.canvas(), {20, 10});
    ASSERT_EQ(square.callsOf(ui::CanvasOp::drawRect).size(), 1u) << square.describe();
    EXPECT_EQ(*square.callsOf(ui::CanvasOp::drawRect)[0].rect, ui::Rect::fromLTWH(-3, -3, 26, 16));
    ui::RecordingCanvas rounded;
    HvFocusRingPainter(8, ui::Color(0xFF00FF00), visible).paint(rounded.canvas(), {20, 10});
    ASSERT_EQ(rounded.callsOf(ui::CanvasOp::drawRRect).size(), 1u) << rounded.describe();
    EXPECT_EQ(rounded.callsOf(ui::CanvasOp::drawRRect)[0].rrect->tlRadius.x, 11);
}

TEST(HvActivityRingPainter, ScalesTrackAndArcWithTheSide) {
    struct Case {
        double side;
        double stroke;
        double radius;
    };
    for (const Case& c : {Case{20, 2.5, 8.75}, Case{36, 4.5, 15.75}}) {
        ui::RecordingCanvas recording;
        HvActivityRingPainter(kActivityIndicatorColor).paint(recording.canvas(), {c.side, c.side});
        const auto circles = recording.callsOf(ui::CanvasOp::drawCircle);
        const auto arcs = recording.callsOf(ui::CanvasOp::drawArc);
        ASSERT_EQ(circles.size(), 1u) << recording.describe();
        ASSERT_EQ(arcs.size(), 1u) << recording.describe();
        EXPECT_DOUBLE_EQ(circles[0].paint->strokeWidth, c.stroke);
        EXPECT_EQ(circles[0].paint->color, kActivityIndicatorColor.withOpacity(0.2));
        EXPECT_EQ(arcs[0].paint->color, kActivityIndicatorColor);
        EXPECT_DOUBLE_EQ(arcs[0].rect->width() / 2, c.radius);
    }
}

TEST(HvHitSlop, TakesTapsWithinTheSlopAndDeliversThemAtTheEdge) {
    int taps = 0;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvHitSlop>(
                                          {.slop = 8, .child = ui::make<HvPressable>({.onTap = [&] { ++taps; }, .testId = "icon",
                                                                                      .child = box(20, 20)})})}));
    const ui::Rect icon = tester.find(ui::byKey("icon")).globalRect();
    // The centre widget gives the slop room around the icon.
    tester.tapAt({icon.left - 6, icon.center().dy});
    tester.pumpAndSettle();
    EXPECT_EQ(taps, 1);
    tester.tapAt({icon.left - 9, icon.center().dy});
    tester.pumpAndSettle();
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace hv
