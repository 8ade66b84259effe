#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "src/design_system/animation/spring_value.h"
#include "src/design_system/animation/ticked_value.h"
#include "src/theme/motion.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

class CountingProvider final : public ui::TickerProvider {
public:
    std::unique_ptr<ui::Ticker> createTicker(ui::Ticker::TickerCallback onTick) override {
        ++created;
        return std::make_unique<ui::Ticker>(std::move(onTick));
    }
    int created = 0;
};

// Frames every 16 ms of fake time while one is requested.
class ValueTest : public ::testing::Test {
protected:
    double nowMs() const { return static_cast<double>(clock.elapsed().count()) / 1000.0; }
    void frame() {
        if (clock.scheduler().hasScheduledFrame()) clock.scheduler().runFrame(clock.elapsed());
    }
    void frames(int count, int stepMs = 16) {
        for (int i = 0; i < count; ++i) {
            clock.advance(ui::milliseconds(stepMs));
            frame();
        }
    }
    struct Outcome {
        bool done = false;
        bool cancelled = false;
    };
    std::shared_ptr<Outcome> watch(const ui::TickerFuture& future) {
        auto outcome = std::make_shared<Outcome>();
        future.orCancel().onComplete([outcome](const ui::Future<void>& f) {
            outcome->done = true;
            outcome->cancelled = f.hasError();
        });
        return outcome;
    }

    ui::FakeClock clock;
    CountingProvider provider;
};

TEST_F(ValueTest, RequestsThatJumpNeverStartATicker) {
    struct Case {
        const char* name;
        bool instant;
        ui::Duration duration;
        double target;
        double expected;
    };
    const Case cases[] = {
        {"zero duration", false, ui::Duration(0), 40, 40},
        {"negative duration", false, ui::milliseconds(-5), 40, 40},
        {"target is the current value", false, ui::milliseconds(200), 10, 10},
        {"instant mode", true, ui::milliseconds(200), 40, 40},
    };
    for (const Case& c : cases) {
        TimedValue value(provider, 10);
        int notified = 0;
        auto remove = value.addListener([&notified] { ++notified; });
        value.setInstant(c.instant);
        auto outcome = watch(value.animateTo(c.duration, hvLinear, c.target));
        clock.flushMicrotasks();
        EXPECT_EQ(value.value(), c.expected) << c.name;
        EXPECT_EQ(value.target(), c.expected) << c.name;
        EXPECT_EQ(value.status(), ui::AnimationStatus::completed) << c.name;
        EXPECT_TRUE(outcome->done && !outcome->cancelled) << c.name << ": an already complete handle";
        EXPECT_EQ(notified, c.expected != 10 ? 1 : 0) << c.name;
        value.dispose();
    }
    EXPECT_EQ(provider.created, 0);
}

TEST_F(ValueTest, ATimedRunFollowsItsCurveAndEndsExactlyOnTarget) {
    TimedValue value(provider, 0);
    std::vector<ui::AnimationStatus> statuses;
    auto removeStatus = value.addStatusListener([&](ui::AnimationStatus s) { statuses.push_back(s); });
    auto outcome = watch(value.animateTo(ui::milliseconds(160), hvInOutQuad, 0.3));
    EXPECT_EQ(value.status(), ui::AnimationStatus::forward);
    frame();  // the first tick sets the run's start: nothing moves yet
    EXPECT_EQ(value.value(), 0);
    frames(2);  // 32 ms of 160: progress 0.2
    EXPECT_NEAR(value.value(), 0.3 * hvInOutQuad->transform(0.2), 1e-12);
    frames(8);
    EXPECT_EQ(value.value(), 0.3) << "exactly the target, not the curve's rounding";
    clock.flushMicrotasks();
    EXPECT_TRUE(outcome->done && !outcome->cancelled);
    EXPECT_EQ(statuses, (std::vector{ui::AnimationStatus::forward, ui::AnimationStatus::completed}));
    EXPECT_FALSE(clock.scheduler().hasScheduledFrame()) << "at rest the ticker asks for nothing";
    value.dispose();
}

TEST_F(ValueTest, RepeatingARequestContinuesTheTimeLineWithTheNewDuration) {
    TimedValue value(provider, 0);
    auto first = watch(value.animateTo(100, ui::milliseconds(100)));
    frame();
    frames(3);  // 48 ms
    EXPECT_NEAR(value.value(), 48, 1e-9);
    auto second = watch(value.animateTo(100, ui::milliseconds(200)));
    frames(1);  // 64 ms on the same time line, now over 200 ms from the same start value
    EXPECT_NEAR(value.value(), 32, 1e-9);
    clock.flushMicrotasks();
    EXPECT_TRUE(first->done && first->cancelled) << "a replaced run reports cancellation";
    EXPECT_FALSE(second->done);
    value.dispose();
}

TEST_F(ValueTest, ARequestInsideAFrameStartsAtThatFrame) {
    TimedValue value(provider, 0);
    clock.advance(ui::milliseconds(16));
    clock.scheduler().scheduleFrameCallback([&](ui::Duration) { value.animateTo(100, ui::milliseconds(100)); });
    frame();
    frames(1);
    EXPECT_NEAR(value.value(), 16, 1e-9) << "the run's time 0 is the frame it was asked in";
    value.dispose();
}

TEST_F(ValueTest, SettleFreezesAndInstantModeFinishesTheRun) {
    TimedValue value(provider, 0);
    std::vector<ui::AnimationStatus> statuses;
    auto removeStatus = value.addStatusListener([&](ui::AnimationStatus s) { statuses.push_back(s); });
    auto settled = watch(value.animateTo(100, ui::milliseconds(100)));
    frame();
    frames(2);
    value.settle();
    EXPECT_NEAR(value.value(), 32, 1e-9);
    EXPECT_EQ(value.target(), value.value());
    EXPECT_EQ(value.status(), ui::AnimationStatus::completed);
    frames(3);
    EXPECT_NEAR(value.value(), 32, 1e-9) << "settled where it was";

    // The next request starts from there; instant mode snaps it to its target and completes the handle.
    auto finished = watch(value.animateTo(0, ui::milliseconds(100)));
    frame();
    frames(1);
    EXPECT_LT(value.value(), 32);
    value.setInstant(true);
    EXPECT_EQ(value.value(), 0);
    value.setInstant(false);
    EXPECT_EQ(value.status(), ui::AnimationStatus::completed) << "switching it off restarts nothing";
    clock.flushMicrotasks();
    EXPECT_TRUE(settled->done && settled->cancelled);
    EXPECT_TRUE(finished->done && !finished->cancelled);
    EXPECT_EQ(statuses, (std::vector{ui::AnimationStatus::forward, ui::AnimationStatus::completed,
                                     ui::AnimationStatus::forward, ui::AnimationStatus::completed}));
    value.dispose();
}

TEST_F(ValueTest, ReplacedRunsReportForwardOnceAndCompletedOnce) {
    SpringValue value(provider, 0);
    std::vector<ui::AnimationStatus> statuses;
    auto removeStatus = value.addStatusListener([&](ui::AnimationStatus s) { statuses.push_back(s); });
    value.animateTo(100, ui::milliseconds(100));
    frame();
    value.springTo(50, {.mass = 1, .stiffness = 200, .damping = 30});
    frames(1);
    value.animateTo(20, ui::milliseconds(50));
    frames(10);
    EXPECT_EQ(value.value(), 20);
    EXPECT_EQ(statuses, (std::vector{ui::AnimationStatus::forward, ui::AnimationStatus::completed}));
    EXPECT_EQ(provider.created, 1) << "one ticker for the value's life";
    value.dispose();
}

TEST(ReanimatedSpring, StartsAtItsOffsetAndVelocityInEveryDampingRegime) {
    struct Case {
        const char* name;
        ui::SpringDescription spring;
    };
    const Case cases[] = {
        {"underdamped", {.mass = 1, .stiffness = 100, .damping = 10}},
        {"critically damped", {.mass = 1, .stiffness = 100, .damping = 20}},
        {"overdamped", {.mass = 1, .stiffness = 100, .damping = 60}},
    };
    for (const Case& c : cases) {
        ReanimatedSpring spring(c.spring, 10, 30, -4);
        EXPECT_NEAR(spring.x(0), 6, 1e-12) << c.name;
        EXPECT_NEAR(spring.dx(0), 30, 1e-9) << c.name;
        for (double t : {0.05, 0.2, 0.5}) {
            const double h = 1e-6;
            EXPECT_NEAR(spring.dx(t), (spring.x(t + h) - spring.x(t - h)) / (2 * h), 1e-4) << c.name << " at " << t;
        }
        EXPECT_FALSE(spring.isDone(0)) << c.name;
        EXPECT_TRUE(spring.isDone(5)) << c.name;
    }
    // An overdamped spring follows the critically damped formula.
    ReanimatedSpring over({.mass = 1, .stiffness = 100, .damping = 60}, 10, 30, -4);
    const double t = 0.1;
    EXPECT_NEAR(over.x(t), 10 + std::exp(-10 * t) * (-4 + t * (30 + 10 * -4)), 1e-12);
    // No start displacement: done at once (the start velocity does not count).
    EXPECT_TRUE(ReanimatedSpring({.mass = 1, .stiffness = 100, .damping = 10}, 3, 50, 0).isDone(0));
}

TEST_F(ValueTest, RetargetingASpringKeepsItsVelocity) {
    const ui::SpringDescription spring{.mass = 1, .stiffness = 150, .damping = 12};
    SpringValue value(provider, 0);
    value.springTo(100, spring);
    frame();
    frames(4);
    const double before = value.value();
    ASSERT_GT(before, 0);
    value.springTo(0, spring);
    frames(1);
    EXPECT_GT(value.value(), before) << "the run heading down still moves up at first: its velocity carried";

    // Retargeting to the running target with another description keeps the trajectory and timing.
    SpringValue reference(provider, 0);
    SpringValue retargeted(provider, 0);
    reference.springTo(100, spring);
    retargeted.springTo(100, spring);
    frame();
    frames(3);
    retargeted.springTo(100, {.mass = 3, .stiffness = 10, .damping = 1});
    for (int i = 0; i < 5; ++i) {
        frames(1);
        EXPECT_EQ(retargeted.value(), reference.value()) << "frame " << i;
    }
    frames(200);
    EXPECT_EQ(value.value(), 0) << "a spring run ends exactly on its target";
    EXPECT_EQ(reference.value(), 100);
    value.dispose();
    reference.dispose();
    retargeted.dispose();
}

TEST_F(ValueTest, ATimedRunHandsNoVelocityToASpring) {
    SpringValue value(provider, 0);
    value.animateTo(100, ui::milliseconds(100));
    frame();
    frames(3);
    const double before = value.value();
    value.springTo(0, {.mass = 1, .stiffness = 150, .damping = 12});
    frames(1);
    EXPECT_EQ(value.value(), before) << "a new run starts at its first tick";
    frames(1);
    EXPECT_LT(value.value(), before) << "from rest straight towards its target";
    value.dispose();
}

TEST_F(ValueTest, DisposeCancelsTheRunAndDropsListeners) {
    TimedValue value(provider, 0);
    int notified = 0;
    auto remove = value.addListener([&notified] { ++notified; });
    auto outcome = watch(value.animateTo(100, ui::milliseconds(100)));
    frame();
    frames(1);
    const int before = notified;
    value.dispose();
    frames(3);
    clock.flushMicrotasks();
    EXPECT_EQ(notified, before);
    EXPECT_TRUE(outcome->done && outcome->cancelled);
    EXPECT_FALSE(clock.scheduler().hasScheduledFrame());
}

}  // namespace
}  // namespace hv
