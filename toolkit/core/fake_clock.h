#pragma once
// Fake time for tests. Constructing a FakeClock installs a fresh Scheduler on fake time as the
// current one; destroying it reinstalls the previous scheduler. Nothing runs until the test says so:
// `flushMicrotasks()` drains the microtask queue, `advance(d)` moves time forward running, in order,
// every timer that falls due (time stands at each timer's due time while it runs) with the
// microtasks after each.

#include <cstdint>
#include <memory>

#include "toolkit/core/scheduler.h"

namespace ui {

class FakeClock {
public:
    // 2026-01-01T00:00:00Z by default; tests that care about dates pass their own.
    explicit FakeClock(std::int64_t startWallMs = 1'767'225'600'000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void flushMicrotasks();
    void advance(Duration duration);
    // Advances until no timer is left (bounded by `limit` to catch runaway periodic timers).
    void runAllTimers(Duration limit = std::chrono::hours(24));
    // Waits for worker threads started with runOnWorker and delivers their results, also for work
    // started while delivering.
    void drainWorkers();
    // Moves the wall clock without touching monotonic time or running timers (clock changes).
    void setWallMs(std::int64_t wallMs);

    Duration elapsed() const;
    std::int64_t nowMs() const;
    std::size_t pendingTimers() const { return scheduler_->activeTimerCount(); }
    std::size_t pendingMicrotasks() const { return scheduler_->pendingMicrotasks(); }
    Scheduler& scheduler() { return *scheduler_; }

private:
    class Source;
    Source* source_;
    std::unique_ptr<Scheduler> scheduler_;
    Scheduler* previous_;
};

}  // namespace ui
