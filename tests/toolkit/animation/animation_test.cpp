#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/animation/ticker.h"
#include "toolkit/animation/tween.h"
#include "toolkit/core/fake_clock.h"

namespace ui {
namespace {

// Runs frames every 16 ms of fake time, as the host window would.
struct FrameDriver {
    FakeClock clock;
    Duration stamp{0};
    void pump(Duration step = milliseconds(16), int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(step);
            stamp += step;
            Scheduler::instance().runFrame(stamp);
        }
    }
};

// The y of a cubic Bézier at the x = t, solved far more precisely than the curves themselves.
double preciseCubic(double x1, double y1, double x2, double y2, double t) {
    auto bezier = [](double p1, double p2, double m) {
        return 3 * p1 * (1 - m) * (1 - m) * m + 3 * p2 * (1 - m) * m * m + m * m * m;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (bezier(x1, x2, mid) < t ? lo : hi) = mid;
    }
    return bezier(y1, y2, (lo + hi) / 2);
}

TEST(Curves, NamedCubicsMatchTheirControlPointsAndEndPoints) {
    struct Case {
        CurvePtr curve;
        double x1, y1, x2, y2;
    };
    const std::vector<Case> cases = {
        {Curves::easeInOut, 0.42, 0.0, 0.58, 1.0},        {Curves::easeOutCubic, 0.215, 0.61, 0.355, 1.0},
        {Curves::easeInOutCubic, 0.645, 0.045, 0.355, 1.0}, {Curves::easeInSine, 0.47, 0.0, 0.745, 0.715},
        {Curves::easeOut, 0.0, 0.0, 0.58, 1.0},            {Curves::fastOutSlowIn, 0.4, 0.0, 0.2, 1.0},
    };
    for (const auto& c : cases) {
        for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
            // The solver stops within 0.001 of t in x; y may move by the slope times that.
            EXPECT_NEAR(c.curve->transform(t), preciseCubic(c.x1, c.y1, c.x2, c.y2, t), 0.005) << t;
        }
        EXPECT_EQ(c.curve->transform(0.0), 0.0);
        EXPECT_EQ(c.curve->transform(1.0), 1.0);
    }
    // Symmetric control points land exactly on the first bisection step.
    EXPECT_EQ(Curves::easeInOut->transform(0.5), 0.5);
    EXPECT_DOUBLE_EQ(Curves::decelerate->transform(0.5), 0.75);
    Interval interval(0.25, 0.75, Curves::linear);
    EXPECT_EQ(interval.transform(0.2), 0.0);
    EXPECT_DOUBLE_EQ(interval.transform(0.5), 0.5);
    EXPECT_EQ(interval.transform(0.8), 1.0);
    FlippedCurve flipped(Curves::easeInSine);
    EXPECT_NEAR(flipped.transform(0.3), 1.0 - Curves::easeInSine->transform(0.7), 1e-12);
    EXPECT_EQ(Threshold(0.5).transform(0.49), 0.0);
    EXPECT_EQ(Threshold(0.5).transform(0.5), 1.0);
}

TEST(Ticker, TicksOncePerFrameWithElapsedAndMuteStopsFrameRequests) {
    FrameDriver frames;
    std::vector<std::int64_t> elapsed;
    Ticker ticker([&](Duration e) { elapsed.push_back(inMilliseconds(e)); });
    auto done = ticker.start();
    frames.pump(milliseconds(16), 3);
    EXPECT_EQ(elapsed, (std::vector<std::int64_t>{0, 16, 32}));
    ticker.setMuted(true);
    frames.pump(milliseconds(16), 2);
    EXPECT_EQ(elapsed.size(), 3u);
    EXPECT_FALSE(Scheduler::instance().hasScheduledFrame());
    ticker.setMuted(false);
    frames.pump();
    EXPECT_EQ(elapsed.back(), 80);  // time kept running while muted

    auto orCancel = done.orCancel();
    ticker.stop(true);
    frames.clock.flushMicrotasks();
    EXPECT_FALSE(done.future().isComplete());
    EXPECT_THROW(orCancel.get(), TickerCanceled);
    ticker.start();
    EXPECT_THROW(ticker.start(), StateError);  // already active
    ticker.stop();
}

TEST(AnimationController, ForwardReverseStatusAndCompletion) {
    FrameDriver frames;
    AnimationController controller({.duration = milliseconds(100)});
    std::vector<AnimationStatus> statuses;
    auto removeStatus = controller.addStatusListener([&](AnimationStatus s) { statuses.push_back(s); });
    int ticks = 0;
    auto removeValue = controller.addListener([&] { ++ticks; });
    auto done = controller.forward();
    EXPECT_EQ(controller.status(), AnimationStatus::forward);
    frames.pump();  // first frame: elapsed 0
    frames.pump(milliseconds(50));
    EXPECT_NEAR(controller.value(), 0.5, 1e-9);
    frames.pump(milliseconds(60));
    EXPECT_EQ(controller.value(), 1.0);
    EXPECT_EQ(controller.status(), AnimationStatus::completed);
    frames.clock.flushMicrotasks();
    EXPECT_TRUE(done.future().isComplete());

    // Reverse from the middle takes the remaining share of the duration.
    controller.setValue(0.5);
    controller.reverse();
    frames.pump();
    frames.pump(milliseconds(50));
    EXPECT_EQ(controller.value(), 0.0);
    EXPECT_EQ(controller.status(), AnimationStatus::reverse);  // done only once time passes the duration
    frames.pump();
    EXPECT_EQ(controller.status(), AnimationStatus::dismissed);
    EXPECT_EQ(statuses, (std::vector<AnimationStatus>{AnimationStatus::forward, AnimationStatus::completed,
                                                      AnimationStatus::forward, AnimationStatus::reverse,
                                                      AnimationStatus::dismissed}));
    EXPECT_GT(ticks, 4);
}

TEST(AnimationController, AnimateToWithCurveCanBeCancelledAndRepeatReverses) {
    FrameDriver frames;
    auto controller = AnimationController::unbounded(0.0);
    auto run = controller->animateTo(100.0, milliseconds(200), Curves::easeInOut);
    frames.pump();
    frames.pump(milliseconds(50));
    EXPECT_NEAR(controller->value(), 100.0 * Curves::easeInOut->transform(0.25), 1e-9);
    auto orCancel = run.orCancel();
    controller->stop();
    frames.clock.flushMicrotasks();
    EXPECT_THROW(orCancel.get(), TickerCanceled);

    AnimationController pulse({.duration = milliseconds(100)});
    pulse.repeat(std::nullopt, std::nullopt, /*reverse*/ true);
    frames.pump();
    frames.pump(milliseconds(150));
    EXPECT_NEAR(pulse.value(), 0.5, 1e-9);  // on the way back
    frames.pump(milliseconds(40));
    EXPECT_NEAR(pulse.value(), 0.1, 1e-9);
    pulse.stop();
}

TEST(AnimationController, CurvedAnimationKeepsItsDirectionUntilItSettles) {
    FrameDriver frames;
    auto controller = std::make_shared<AnimationController>(AnimationControllerOptions{.duration = milliseconds(100)});
    CurvedAnimation curved(controller, Curves::easeIn, Curves::easeOut);
    controller->forward();
    frames.pump();
    frames.pump(milliseconds(40));
    EXPECT_NEAR(curved.value(), Curves::easeIn->transform(0.4), 1e-9);
    controller->reverse();  // still the forward curve until dismissed or completed
    frames.pump();
    EXPECT_NEAR(curved.value(), Curves::easeIn->transform(controller->value()), 1e-9);
    controller->stop();

    auto tween = std::make_shared<Tween<double>>(10.0, 20.0);
    auto animated = tween->animate(controller);
    EXPECT_NEAR(animated->value(), 10.0 + 10.0 * controller->value(), 1e-9);
    TweenSequence<double> sequence({{std::make_shared<Tween<double>>(0.0, 1.0), 1.0},
                                    {std::make_shared<ConstantTween<double>>(1.0), 3.0}});
    EXPECT_DOUBLE_EQ(sequence.transform(0.125), 0.5);
    EXPECT_DOUBLE_EQ(sequence.transform(0.9), 1.0);
    EXPECT_EQ(IntTween(0, 10).transform(0.46), 5);
    EXPECT_EQ(StepTween(0, 10).transform(0.46), 4);
}

TEST(Simulation, SpringsSettleAtTheEndAndFrictionStopsAtFinalX) {
    SpringSimulation critical({1.0, 100.0, 20.0}, 0.0, 1.0, 0.0);
    EXPECT_EQ(critical.type(), SpringType::criticallyDamped);
    EXPECT_FALSE(critical.isDone(0.05));
    EXPECT_TRUE(critical.isDone(3.0));
    EXPECT_NEAR(critical.x(3.0), 1.0, 1e-3);

    SpringSimulation under({0.5, 100.0, 1.0}, 0.0, 1.0, 0.0);
    EXPECT_EQ(under.type(), SpringType::underDamped);
    EXPECT_GT(under.x(0.2), 1.0);  // overshoots
    EXPECT_TRUE(under.isDone(20.0));

    FrictionSimulation friction(0.135, 0.0, 100.0);
    EXPECT_NEAR(friction.x(30.0), friction.finalX(), 1e-3);
    EXPECT_NEAR(friction.x(friction.timeAtX(20.0)), 20.0, 1e-6);
    EXPECT_TRUE(std::isinf(friction.timeAtX(friction.finalX() + 1.0)));
}

}  // namespace
}  // namespace ui
