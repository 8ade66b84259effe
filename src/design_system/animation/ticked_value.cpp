#include "src/design_system/animation/ticked_value.h"

#include <algorithm>
#include <cmath>

#include "src/theme/motion.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

bool insideFrame() {
    const auto phase = ui::Scheduler::instance().phase();
    return phase == ui::SchedulerPhase::transientCallbacks || phase == ui::SchedulerPhase::midFrameMicrotasks ||
           phase == ui::SchedulerPhase::persistentCallbacks;
}

std::int64_t frameTimeMicros() { return ui::Scheduler::instance().rawFrameTimeStamp().count(); }

}  // namespace

// --- TimedRun

TimedRun::TimedRun(double from, double to, ui::CurvePtr curve, double seconds)
    : from_(from), to_(to), curve_(curve ? std::move(curve) : hvLinear), seconds_(seconds) {}

double TimedRun::x(double time) const {
    if (time >= seconds_) return to_;
    return from_ + (to_ - from_) * curve_->transform(time / seconds_);
}

double TimedRun::dx(double time) const {
    // A timed run hands over no velocity; a finite difference serves anyone who asks.
    constexpr double h = 1e-4;
    return (x(time + h) - x(time)) / h;
}

double TimedRun::progress(double time) const {
    if (seconds_ <= 0) return 1;
    const double p = time / seconds_;
    if (!std::isfinite(p)) return p > 0 ? 1 : 0;
    return std::clamp(p, 0.0, 1.0);
}

// --- TickedValue

TickedValue::TickedValue(ui::TickerProvider& vsync, double value) : vsync_(vsync), value_(value), target_(value) {}

TickedValue::~TickedValue() = default;

ui::Remover TickedValue::addListener(std::function<void()> listener) {
    return valueListeners_.addListener(std::move(listener));
}

ui::Remover TickedValue::addStatusListener(std::function<void(ui::AnimationStatus)> listener) {
    return statusListeners_.add(std::move(listener));
}

void TickedValue::setValue(double value) {
    if (value == value_ && !std::isnan(value)) return;
    value_ = value;
    valueListeners_.notifyListeners();
}

void TickedValue::updateStatus() {
    const auto current = status();
    if (current == lastStatus_) return;
    lastStatus_ = current;
    statusListeners_.notify(current);
}

void TickedValue::clearRun() {
    run_.reset();
    runStart_.reset();
    lastTick_.reset();
    elapsed_ = 0;
}

void TickedValue::cancelRun() {
    clearRun();
    if (ticker_) ticker_->stop(true);
}

ui::TickerFuture TickedValue::jump(double value) {
    cancelRun();
    target_ = value;
    setValue(value);
    updateStatus();
    return ui::TickerFuture::complete();
}

ui::TickerFuture TickedValue::jumpTo(double value) { return jump(value); }

void TickedValue::settle() {
    cancelRun();
    target_ = value_;
    updateStatus();
}

void TickedValue::setInstant(bool instant) {
    if (instant == instant_) return;
    instant_ = instant;
    if (!instant || !run_) return;
    clearRun();
    if (ticker_) ticker_->stop();
    setValue(target_);
    updateStatus();
}

ui::TickerFuture TickedValue::startRun(std::unique_ptr<ui::Simulation> run, double target, TickedRunStart start) {
    std::optional<std::int64_t> runStart;
    std::optional<std::int64_t> lastTick;
    double elapsed = 0;
    switch (start) {
        case TickedRunStart::now:
            if (insideFrame()) runStart = frameTimeMicros();
            break;
        case TickedRunStart::keep:
            runStart = runStart_;
            lastTick = lastTick_;
            elapsed = elapsed_;
            break;
        case TickedRunStart::lastFrame:
            runStart = lastTick_ ? lastTick_ : runStart_;
            lastTick = runStart;
            break;
    }
    cancelRun();
    run_ = std::move(run);
    target_ = target;
    runStart_ = runStart;
    lastTick_ = lastTick;
    elapsed_ = elapsed;
    if (!ticker_) ticker_ = vsync_.createTicker([this](ui::Duration) { tick(); });
    auto future = ticker_->start();
    updateStatus();
    return future;
}

void TickedValue::tick() {
    if (!run_) return;
    const std::int64_t t = frameTimeMicros();
    if (!runStart_) runStart_ = t;
    lastTick_ = t;
    elapsed_ = static_cast<double>(t - *runStart_) / 1'000'000.0;
    if (run_->isDone(elapsed_)) {
        clearRun();
        if (ticker_) ticker_->stop();
        setValue(target_);
    } else {
        setValue(run_->x(elapsed_));
    }
    updateStatus();
}

void TickedValue::dispose() {
    if (ticker_) ticker_->dispose();
    clearRun();
    valueListeners_.dispose();
    statusListeners_.clear();
}

// --- TimedValue

ui::TickerFuture TimedValue::animateTo(ui::Duration duration, ui::CurvePtr curve, double target) {
    if (instant() || duration.count() <= 0 || target == value()) return jump(target);
    const double seconds = static_cast<double>(duration.count()) / 1'000'000.0;
    if (const auto* timed = dynamic_cast<const TimedRun*>(run()); timed != nullptr && target == this->target()) {
        return startRun(std::make_unique<TimedRun>(timed->from(), target, std::move(curve), seconds), target,
                        TickedRunStart::keep);
    }
    return startRun(std::make_unique<TimedRun>(value(), target, std::move(curve), seconds), target,
                    TickedRunStart::now);
}

}  // namespace hv
