#include "toolkit/animation/ticker.h"

#include <algorithm>

namespace ui {

TickerFuture TickerFuture::complete() {
    TickerFuture f(std::make_shared<Shared>());
    f.finish(false);
    return f;
}

void TickerFuture::finish(bool cancelled) {
    if (shared_->done) return;
    shared_->done = true;
    shared_->cancelled = cancelled;
    if (!cancelled) shared_->primary.complete();
    if (shared_->secondary) {
        if (cancelled) {
            shared_->secondary->completeError(TickerCanceled());
        } else {
            shared_->secondary->complete();
        }
    }
}

Future<void> TickerFuture::orCancel() const {
    if (!shared_) return Future<void>::value();
    if (!shared_->secondary) {
        shared_->secondary.emplace();
        if (shared_->done) {
            if (shared_->cancelled) {
                shared_->secondary->completeError(TickerCanceled());
            } else {
                shared_->secondary->complete();
            }
        }
    }
    return shared_->secondary->future();
}

Ticker::Ticker(TickerCallback onTick, std::string debugLabel)
    : onTick_(std::move(onTick)), debugLabel_(std::move(debugLabel)) {}

Ticker::~Ticker() {
    *alive_ = false;
    if (scheduled()) Scheduler::instance().cancelFrameCallbackWithId(animationId_);
}

TickerFuture Ticker::start() {
    if (isActive()) throw StateError("A ticker was started twice");
    future_ = TickerFuture(std::make_shared<TickerFuture::Shared>());
    if (shouldScheduleTick()) scheduleTick();
    auto& scheduler = Scheduler::instance();
    const auto phase = scheduler.phase();
    // Started inside a frame: time counts from this frame, as the frame's callbacks already ran.
    if (phase != SchedulerPhase::idle && phase != SchedulerPhase::postFrameCallbacks) {
        startTime_ = scheduler.rawFrameTimeStamp();
    }
    return *future_;
}

void Ticker::stop(bool canceled) {
    if (!isActive()) return;
    auto local = *future_;
    future_.reset();
    startTime_.reset();
    unscheduleTick();
    local.finish(canceled);
}

void Ticker::dispose() {
    if (future_) {
        auto local = *future_;
        future_.reset();
        unscheduleTick();
        local.finish(true);
    }
}

void Ticker::setMuted(bool value) {
    if (value == muted_) return;
    muted_ = value;
    if (value) {
        unscheduleTick();
    } else if (shouldScheduleTick()) {
        scheduleTick();
    }
}

void Ticker::scheduleTick(bool rescheduling) {
    std::weak_ptr<bool> alive = alive_;
    animationId_ = Scheduler::instance().scheduleFrameCallback(
        [this, alive](Duration timeStamp) {
            auto guard = alive.lock();
            if (!guard || !*guard) return;
            tick(timeStamp);
        },
        rescheduling);
}

void Ticker::unscheduleTick() {
    if (scheduled()) {
        Scheduler::instance().cancelFrameCallbackWithId(animationId_);
        animationId_ = 0;
    }
}

void Ticker::tick(Duration timeStamp) {
    animationId_ = 0;
    if (!startTime_) startTime_ = timeStamp;
    onTick_(timeStamp - *startTime_);
    // The callback may have stopped or muted the ticker.
    if (shouldScheduleTick()) scheduleTick(true);
}

// --- provider following the ticker mode

class TickerModeProvider::TrackedTicker final : public Ticker {
public:
    TrackedTicker(TickerCallback onTick, std::shared_ptr<std::vector<TrackedTicker*>> registry)
        : Ticker(std::move(onTick)), registry_(std::move(registry)) {
        registry_->push_back(this);
    }
    ~TrackedTicker() override { std::erase(*registry_, this); }

private:
    std::shared_ptr<std::vector<TrackedTicker*>> registry_;
};

TickerModeProvider::TickerModeProvider() : tickers_(std::make_shared<std::vector<TrackedTicker*>>()) {}
TickerModeProvider::~TickerModeProvider() = default;

std::unique_ptr<Ticker> TickerModeProvider::createTicker(Ticker::TickerCallback onTick) {
    auto ticker = std::make_unique<TrackedTicker>(std::move(onTick), tickers_);
    ticker->setMuted(!enabled_);
    return ticker;
}

void TickerModeProvider::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    for (auto* ticker : *tickers_) ticker->setMuted(!enabled);
}

}  // namespace ui
