#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/scheduler.h"

namespace ui {
namespace {

TEST(Scheduler, MicrotasksRunBeforeTimersAndTimersByDueThenArmingOrder) {
    FakeClock clock;
    std::vector<std::string> order;
    startTimer(milliseconds(10), [&] {
        order.push_back("t10a");
        scheduleMicrotask([&] { order.push_back("m-after-t10a"); });
    });
    startTimer(milliseconds(5), [&] { order.push_back("t5"); });
    startTimer(milliseconds(10), [&] { order.push_back("t10b"); });
    startTimer(Duration(0), [&] { order.push_back("t0"); });
    scheduleMicrotask([&] {
        order.push_back("m1");
        scheduleMicrotask([&] { order.push_back("m2"); });
    });
    EXPECT_TRUE(order.empty());
    clock.advance(milliseconds(10));
    EXPECT_EQ(order, (std::vector<std::string>{"m1", "m2", "t0", "t5", "t10a", "m-after-t10a", "t10b"}));
}

TEST(Scheduler, AdvanceStopsAtTargetAndTimeStandsAtEachDueTime) {
    FakeClock clock;
    std::vector<std::int64_t> seen;
    startTimer(milliseconds(30), [&] { seen.push_back(inMilliseconds(clock.elapsed())); });
    startTimer(milliseconds(70), [&] { seen.push_back(inMilliseconds(clock.elapsed())); });
    clock.advance(milliseconds(50));
    EXPECT_EQ(seen, (std::vector<std::int64_t>{30}));
    EXPECT_EQ(inMilliseconds(clock.elapsed()), 50);
    clock.advance(milliseconds(20));
    EXPECT_EQ(seen, (std::vector<std::int64_t>{30, 70}));
}

TEST(Scheduler, TimersArmedWhileAdvancingRunWhenDueWithinTheSameAdvance) {
    FakeClock clock;
    std::vector<std::int64_t> seen;
    startTimer(milliseconds(10), [&] {
        seen.push_back(inMilliseconds(clock.elapsed()));
        startTimer(milliseconds(10), [&] { seen.push_back(inMilliseconds(clock.elapsed())); });
    });
    clock.advance(milliseconds(25));
    EXPECT_EQ(seen, (std::vector<std::int64_t>{10, 20}));
}

TEST(Scheduler, CancelAndPeriodicTimers) {
    FakeClock clock;
    int oneShot = 0;
    auto timer = startTimer(milliseconds(5), [&] { ++oneShot; });
    EXPECT_TRUE(timer.isActive());
    timer.cancel();
    timer.cancel();
    EXPECT_FALSE(timer.isActive());

    int ticks = 0;
    startPeriodicTimer(milliseconds(100), [&](Timer& t) {
        ++ticks;
        if (t.tick() == 3) t.cancel();
    });
    clock.advance(seconds(1));
    EXPECT_EQ(oneShot, 0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(Scheduler, ThrowingCallbacksAreReportedAndDoNotStopOthers) {
    FakeClock clock;
    DebugLogCapture log;
    int ran = 0;
    scheduleMicrotask([] { throw std::runtime_error("boom"); });
    scheduleMicrotask([&] { ++ran; });
    startTimer(Duration(0), [] { throw std::runtime_error("timer boom"); });
    startTimer(Duration(0), [&] { ++ran; });
    clock.advance(Duration(0));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_TRUE(log.contains("timer boom"));
}

TEST(Scheduler, FramePhasesAndCallbacks) {
    FakeClock clock;
    auto& scheduler = Scheduler::instance();
    int requests = 0;
    scheduler.setFrameRequestHandler([&] { ++requests; });
    std::vector<std::string> order;
    scheduler.addPersistentFrameCallback([&](Duration) {
        order.push_back("persistent");
        EXPECT_EQ(scheduler.phase(), SchedulerPhase::persistentCallbacks);
    });
    scheduler.scheduleFrameCallback([&](Duration stamp) {
        order.push_back("transient@" + std::to_string(stamp.count()));
        EXPECT_EQ(scheduler.phase(), SchedulerPhase::transientCallbacks);
        scheduleMicrotask([&] {
            order.push_back("micro");
            EXPECT_EQ(scheduler.phase(), SchedulerPhase::midFrameMicrotasks);
        });
    });
    const int cancelled = scheduler.scheduleFrameCallback([&](Duration) { order.push_back("cancelled"); });
    scheduler.cancelFrameCallbackWithId(cancelled);
    scheduler.addPostFrameCallback([&](Duration) {
        order.push_back("post");
        EXPECT_EQ(scheduler.phase(), SchedulerPhase::postFrameCallbacks);
    });
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(scheduler.hasScheduledFrame());
    scheduler.runFrame(Duration(16000));
    EXPECT_EQ(order, (std::vector<std::string>{"transient@16000", "micro", "persistent", "post"}));
    EXPECT_EQ(scheduler.phase(), SchedulerPhase::idle);
    EXPECT_FALSE(scheduler.hasScheduledFrame());
    order.clear();
    scheduler.runFrame(Duration(32000));
    EXPECT_EQ(order, (std::vector<std::string>{"persistent"}));
}

TEST(Scheduler, FakeClockRestoresThePreviousScheduler) {
    FakeClock outer;
    Scheduler* outerScheduler = &Scheduler::instance();
    {
        FakeClock inner(1000);
        EXPECT_NE(&Scheduler::instance(), outerScheduler);
        EXPECT_EQ(nowMs(), 1000);
        inner.advance(milliseconds(5));
        EXPECT_EQ(nowMs(), 1005);
    }
    EXPECT_EQ(&Scheduler::instance(), outerScheduler);
}

}  // namespace
}  // namespace ui
