#include "toolkit/core/fake_clock.h"

namespace ui {

class FakeClock::Source final : public TimeSource {
public:
    explicit Source(std::int64_t wallMicros) : wallOrigin_(wallMicros) {}
    std::int64_t wallMicros() const override { return wallOrigin_ + monotonic_; }
    std::int64_t monotonicMicros() const override { return monotonic_; }

    std::int64_t wallOrigin_;
    std::int64_t monotonic_ = 0;
};

FakeClock::FakeClock(std::int64_t startWallMs) {
    auto source = std::make_unique<Source>(startWallMs * 1000);
    source_ = source.get();
    scheduler_ = std::make_unique<Scheduler>(std::move(source));
    previous_ = Scheduler::install(scheduler_.get());
}

FakeClock::~FakeClock() {
    scheduler_->inbox()->waitIdle();
    Scheduler::install(previous_);
}

void FakeClock::flushMicrotasks() {
    scheduler_->drainInbox();
    scheduler_->flushMicrotasks();
}

void FakeClock::advance(Duration duration) {
    flushMicrotasks();
    const auto target = source_->monotonic_ + std::max<std::int64_t>(0, duration.count());
    while (true) {
        const auto due = scheduler_->nextDueMicros();
        if (due < 0 || due > target) break;
        source_->monotonic_ = std::max(source_->monotonic_, due);
        scheduler_->runNextTimerDueBy(target);
    }
    source_->monotonic_ = target;
    flushMicrotasks();
}

void FakeClock::runAllTimers(Duration limit) {
    const auto end = source_->monotonic_ + limit.count();
    flushMicrotasks();
    while (true) {
        const auto due = scheduler_->nextDueMicros();
        if (due < 0 || due > end) break;
        advance(Duration(due - source_->monotonic_));
    }
}

void FakeClock::drainWorkers() {
    // A delivered result may start more work (decode after load): keep going until all is quiet.
    for (int round = 0; round < 10'000; ++round) {
        scheduler_->inbox()->waitIdle();
        flushMicrotasks();
        if (!scheduler_->inbox()->busy()) return;
    }
}

void FakeClock::setWallMs(std::int64_t wallMs) { source_->wallOrigin_ = wallMs * 1000 - source_->monotonic_; }

Duration FakeClock::elapsed() const { return Duration(source_->monotonic_); }

std::int64_t FakeClock::nowMs() const { return source_->wallMicros() / 1000; }

}  // namespace ui
