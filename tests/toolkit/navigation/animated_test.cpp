// Animated views on fake time: implicit ones move from what they show to the new target (also when
// retargeted in the middle of a run), end with onEnd, jump with a zero duration; AnimatedSize follows its
// child; the switcher and the cross-fade keep the leaving child until its exit is over; the explicit
// transitions show their animation's value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/tween.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/animated.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/transitions.h"

namespace {

using namespace ui;

ViewPtr sized(double w, double h, const std::string& key) {
    return make<SizedBox>({.width = w, .height = h, .key = ValueKey(key)});
}

ViewPtr topLeft(ViewPtr child) {
    return make<Align>({.alignment = Alignment::topLeft(), .child = std::move(child)});
}

struct ImplicitCase {
    const char* name;
    // The view showing target `b` (false: the first target, true: the second), over 100 ms linear.
    std::function<ViewPtr(bool b, std::function<void()> onEnd)> build;
    std::function<double(ViewTester&)> measure;
    double a, b;
};

const ImplicitCase kImplicitCases[] = {
    {"opacity",
     [](bool b, std::function<void()> onEnd) {
         return make<AnimatedOpacity>({.opacity = b ? 1.0 : 0.2, .duration = milliseconds(100), .onEnd = onEnd,
                                       .child = sized(10, 10, "child")});
     },
     [](ViewTester& t) { return t.find(byType<Opacity>()).viewAs<Opacity>().props().opacity; }, 0.2, 1.0},
    {"align",
     [](bool b, std::function<void()> onEnd) {
         return make<AnimatedAlign>({.alignment = b ? Alignment::topRight() : Alignment::topLeft(),
                                     .duration = milliseconds(100),
                                     .onEnd = onEnd,
                                     .child = sized(100, 10, "child")});
     },
     [](ViewTester& t) { return t.find(byKey("child")).topLeft().dx; }, 0, 700},
    {"padding",
     [](bool b, std::function<void()> onEnd) {
         return topLeft(make<AnimatedPadding>({.padding = EdgeInsets::all(b ? 40 : 0),
                                               .duration = milliseconds(100),
                                               .onEnd = onEnd,
                                               .child = sized(10, 10, "child")}));
     },
     [](ViewTester& t) { return t.find(byKey("child")).topLeft().dy; }, 0, 40},
    {"positioned",
     [](bool b, std::function<void()> onEnd) {
         return make<Stack>({.children = {make<AnimatedPositioned>({.left = b ? 300.0 : 100.0,
                                                                    .top = 10,
                                                                    .duration = milliseconds(100),
                                                                    .onEnd = onEnd,
                                                                    .child = sized(10, 10, "child")})}});
     },
     [](ViewTester& t) { return t.find(byKey("child")).topLeft().dx; }, 100, 300},
    {"container width",
     [](bool b, std::function<void()> onEnd) {
         return topLeft(make<AnimatedContainer>({.color = Color(0xFF000000),
                                                 .width = b ? 200.0 : 100.0,
                                                 .height = 20,
                                                 .duration = milliseconds(100),
                                                 .onEnd = onEnd,
                                                 .key = ValueKey("box")}));
     },
     [](ViewTester& t) { return t.find(byKey("box")).size().width; }, 100, 200},
    {"container colour",
     [](bool b, std::function<void()> onEnd) {
         return topLeft(make<AnimatedContainer>({.color = b ? Color(0xFF0000C8) : Color(0xFF000000),
                                                 .width = 10,
                                                 .height = 10,
                                                 .duration = milliseconds(100),
                                                 .onEnd = onEnd}));
     },
     [](ViewTester& t) { return double(t.find(byType<ColoredBox>()).viewAs<ColoredBox>().props().color.blue()); },
     0, 200},
};

TEST(ImplicitAnimation, MovesToTheNewTargetOverItsDuration) {
    for (const ImplicitCase& c : kImplicitCases) {
        SCOPED_TRACE(c.name);
        ViewTester t;
        int ends = 0;
        auto onEnd = [&] { ++ends; };
        t.pump(c.build(false, onEnd));
        EXPECT_NEAR(c.measure(t), c.a, 1e-6) << "the first value is shown at once";

        t.pump(c.build(true, onEnd));
        EXPECT_NEAR(c.measure(t), c.a, 1e-6);
        t.pump(milliseconds(50));
        const double half = c.a + (c.b - c.a) / 2;
        EXPECT_NEAR(c.measure(t), half, 1.0);
        t.pump(milliseconds(50));
        t.pump(milliseconds(16));
        EXPECT_NEAR(c.measure(t), c.b, 1e-6);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(t.hasScheduledFrame());

        // Back towards the first target, then turned around half way: the new run starts from what is
        // shown then, not from either end.
        t.pump(c.build(false, onEnd));
        t.pump(milliseconds(50));
        const double turned = c.measure(t);
        EXPECT_NEAR(turned, half, 1.0);
        t.pump(c.build(true, onEnd));
        EXPECT_NEAR(c.measure(t), turned, 1.0);
        t.pump(milliseconds(50));
        EXPECT_NEAR(c.measure(t), turned + (c.b - turned) / 2, 1.0);
        t.pumpAndSettle(milliseconds(16));
        EXPECT_NEAR(c.measure(t), c.b, 1e-6);
        EXPECT_EQ(ends, 2) << "the run that was turned around did not end";
    }
}

TEST(ImplicitAnimation, AZeroDurationShowsTheNewValueAtOnce) {
    ViewTester t;
    auto view = [](double opacity) {
        return make<AnimatedOpacity>({.opacity = opacity, .duration = Duration(0), .child = sized(10, 10, "child")});
    };
    t.pump(view(0.0));
    t.pump(view(1.0));
    EXPECT_DOUBLE_EQ(t.find(byType<Opacity>()).viewAs<Opacity>().props().opacity, 1.0);
    EXPECT_FALSE(t.hasScheduledFrame());
}

TEST(ImplicitAnimation, AnOvershootingCurveNeverGivesANegativePadding) {
    ViewTester t;
    auto view = [](double padding) {
        return topLeft(make<AnimatedPadding>({.padding = EdgeInsets::all(padding),
                                              .duration = milliseconds(100),
                                              .curve = std::make_shared<Cubic>(0.6, -0.28, 0.735, 0.045),  // dips below 0
                                              .child = sized(10, 10, "child")}));
    };
    t.pump(view(0));
    t.pump(view(20));
    for (int i = 0; i < 8; ++i) {
        t.pump(milliseconds(16));
        EXPECT_GE(t.find(byKey("child")).topLeft().dy, 0.0);
    }
}

TEST(AnimatedSize, FollowsTheChildsSize) {
    ViewTester t;
    auto view = [](double w, double h) {
        return topLeft(make<AnimatedSize>({.duration = milliseconds(100),
                                           .alignment = Alignment::topLeft(),
                                           .child = sized(w, h, "child"),
                                           .key = ValueKey("size")}));
    };
    t.pump(view(100, 50));
    EXPECT_EQ(t.find(byKey("size")).size(), Size(100, 50)) << "the first size is taken at once";
    t.pump(view(200, 150));
    EXPECT_EQ(t.find(byKey("size")).size(), Size(100, 50));
    EXPECT_EQ(t.find(byKey("child")).size(), Size(200, 150)) << "the child has its own size at once";
    t.pump(milliseconds(50));
    EXPECT_EQ(t.find(byKey("size")).size(), Size(150, 100));
    // Turned around half way: from the size shown then.
    t.pump(view(100, 50));
    EXPECT_EQ(t.find(byKey("size")).size(), Size(150, 100));
    t.pump(milliseconds(50));
    EXPECT_EQ(t.find(byKey("size")).size(), Size(125, 75));
    t.pumpAndSettle(milliseconds(16));
    EXPECT_EQ(t.find(byKey("size")).size(), Size(100, 50));
}

// A stateful leaf whose state carries an instance number.
class Leaf final : public StatefulView {
public:
    explicit Leaf(Key key) : StatefulView(std::move(key)) {}
    std::unique_ptr<StateBase> createState() const override;
};
class LeafState final : public State<Leaf> {
public:
    static inline int counter = 0;
    const int instance = ++counter;
    ViewPtr build(BuildContext&) override { return make<SizedBox>({.width = 20, .height = 20}); }
};
std::unique_ptr<StateBase> Leaf::createState() const {
    return std::make_unique<LeafState>();
}

double fadeOf(ViewTester& t, const std::string& key) {
    return t.find(byType<FadeTransition>().ancestorOf(byKey(key)).last()).viewAs<FadeTransition>().props().opacity->value();
}

TEST(AnimatedSwitcher, ANewChildFadesInWhileTheOldOneFadesOut) {
    ViewTester t;
    auto view = [](const std::string& key) {
        return make<AnimatedSwitcher>({.child = std::make_shared<Leaf>(ValueKey(key)), .duration = milliseconds(100)});
    };
    t.pump(view("a"));
    EXPECT_DOUBLE_EQ(fadeOf(t, "a"), 1.0) << "the first child is shown without an entrance";
    const int a = t.find(byKey("a")).state<LeafState>().instance;

    t.pump(view("a"));  // the same child again: updated in place
    EXPECT_EQ(t.find(byKey("a")).state<LeafState>().instance, a);
    EXPECT_FALSE(t.hasScheduledFrame());

    t.pump(view("b"));
    t.pump(milliseconds(50));
    EXPECT_NEAR(fadeOf(t, "a"), 0.5, 1e-9);
    EXPECT_NEAR(fadeOf(t, "b"), 0.5, 1e-9);
    EXPECT_EQ(t.find(byKey("a")).state<LeafState>().instance, a) << "the leaving child keeps its state";

    t.pump(view("c"));  // a third one while the second is still coming in
    EXPECT_TRUE(t.find(byKey("a")).exists());
    EXPECT_TRUE(t.find(byKey("b")).exists());
    t.pumpAndSettle(milliseconds(16));
    EXPECT_FALSE(t.find(byKey("a")).exists());
    EXPECT_FALSE(t.find(byKey("b")).exists());
    EXPECT_DOUBLE_EQ(fadeOf(t, "c"), 1.0);

    t.pump(make<AnimatedSwitcher>({.child = nullptr, .duration = milliseconds(100)}));
    t.pumpAndSettle(milliseconds(16));
    EXPECT_FALSE(t.find(byKey("c")).exists()) << "a null child lets the last one leave";
}

TEST(AnimatedCrossFade, FadesBetweenTheChildrenWhileTheSizeFollows) {
    ViewTester t;
    auto view = [](CrossFadeState state) {
        return topLeft(make<AnimatedCrossFade>({.firstChild = sized(100, 50, "first"),
                                                .secondChild = sized(200, 100, "second"),
                                                .crossFadeState = state,
                                                .duration = milliseconds(100),
                                                .key = ValueKey("fade")}));
    };
    t.pump(view(CrossFadeState::showFirst));
    EXPECT_EQ(t.find(byKey("fade")).size(), Size(100, 50));
    EXPECT_DOUBLE_EQ(fadeOf(t, "first"), 1.0);
    EXPECT_DOUBLE_EQ(fadeOf(t, "second"), 0.0);

    t.pump(view(CrossFadeState::showSecond));
    t.pump(milliseconds(50));
    EXPECT_NEAR(fadeOf(t, "first"), 0.5, 1e-9);
    EXPECT_NEAR(fadeOf(t, "second"), 0.5, 1e-9);
    EXPECT_EQ(t.find(byKey("fade")).size(), Size(150, 75));
    t.pumpAndSettle(milliseconds(16));
    EXPECT_EQ(t.find(byKey("fade")).size(), Size(200, 100));
    EXPECT_DOUBLE_EQ(fadeOf(t, "first"), 0.0);
    EXPECT_TRUE(t.hitTestAt({50, 25}).size() > 0);
}

// ------------------------------------------------------------------ explicit transitions

TEST(Transitions, ShowTheirAnimationsValue) {
    struct Case {
        const char* name;
        std::function<ViewPtr(const std::shared_ptr<AnimationController>&, ViewPtr)> wrap;
        Rect atHalf;  // the 100x40 child at (0, 0) when the animation is at 0.5
    };
    const Case cases[] = {
        {"slide by half the child's size",
         [](const auto& c, ViewPtr child) {
             auto position = std::make_shared<Tween<Offset>>(Offset{0, 0}, Offset{1, -1})->animate(c);
             return make<SlideTransition>({.position = position, .child = child});
         },
         Rect::fromLTRB(50, -20, 150, 20)},
        {"scale about the centre",
         [](const auto& c, ViewPtr child) { return make<ScaleTransition>({.scale = c, .child = child}); },
         Rect::fromLTRB(25, 10, 75, 30)},
        {"rotation by a quarter turn about the centre",
         [](const auto& c, ViewPtr child) {
             auto turns = std::make_shared<Tween<double>>(0.0, 0.5)->animate(c);
             return make<RotationTransition>({.turns = turns, .child = child});
         },
         Rect::fromLTRB(30, -30, 70, 70)},
        {"size keeps a share of the height",
         [](const auto& c, ViewPtr child) {
             return make<SizeTransition>({.sizeFactor = c, .axisAlignment = -1, .child = child});
         },
         Rect::fromLTRB(0, 0, 100, 40)},
    };
    // (The size transition's child keeps its size; the box around it is checked below.)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTester t;
        auto controller = std::make_shared<AnimationController>();
        controller->setValue(0.5);
        t.pump(topLeft(c.wrap(controller, sized(100, 40, "child"))));
        const Rect r = t.find(byKey("child")).globalRect();
        EXPECT_NEAR(r.left, c.atHalf.left, 1e-6);
        EXPECT_NEAR(r.top, c.atHalf.top, 1e-6);
        EXPECT_NEAR(r.right, c.atHalf.right, 1e-6);
        EXPECT_NEAR(r.bottom, c.atHalf.bottom, 1e-6);
    }
}

TEST(Transitions, SizeTransitionClipsAndFadeTransitionFollowsWithoutRebuilding) {
    ViewTester t;
    auto controller = std::make_shared<AnimationController>();
    controller->setValue(0.25);
    t.pump(topLeft(make<Column>(
        {.mainAxisSize = MainAxisSize::min,
         .children = {make<SizeTransition>({.sizeFactor = controller, .axisAlignment = -1, .child = sized(100, 40, "sized")}),
                      make<FadeTransition>({.opacity = controller, .child = sized(10, 10, "faded")})}})));
    EXPECT_DOUBLE_EQ(t.find(byType<SizeTransition>()).size().height, 10);
    EXPECT_DOUBLE_EQ(t.find(byKey("faded")).globalRect().top, 10);

    controller->setValue(0.0);
    t.pump();
    EXPECT_DOUBLE_EQ(t.find(byType<SizeTransition>()).size().height, 0);
    // Fully transparent: the faded child is not painted and says nothing to assistive technology.
    EXPECT_FALSE(t.find(byKey("faded").onstage()).exists());
}

}  // namespace
