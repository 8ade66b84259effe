#include "toolkit/animation/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// Moves from the current value to a target along a curve in a fixed time.
class InterpolationSimulation final : public Simulation {
public:
    InterpolationSimulation(double begin, double end, Duration duration, CurvePtr curve)
        : begin_(begin), end_(end), durationSeconds_(inSeconds(duration)), curve_(std::move(curve)) {}
    double x(double time) const override {
        const double t = durationSeconds_ <= 0 ? 1.0 : std::clamp(time / durationSeconds_, 0.0, 1.0);
        if (t == 0.0) return begin_;
        if (t == 1.0) return end_;
        return begin_ + (end_ - begin_) * curve_->transform(t);
    }
    double dx(double time) const override {
        const double epsilon = tolerance().time;
        return (x(time + epsilon) - x(time - epsilon)) / (2 * epsilon);
    }
    bool isDone(double time) const override { return time > durationSeconds_; }

private:
    double begin_, end_, durationSeconds_;
    CurvePtr curve_;
};

// Sweeps min -> max (and back when reversing) for ever.
class RepeatingSimulation final : public Simulation {
public:
    RepeatingSimulation(double initial, double min, double max, bool reverse, Duration period)
        : min_(min), max_(max), reverse_(reverse), periodSeconds_(inSeconds(period)),
          initialT_(max == min ? 0.0 : (initial / (max - min)) * periodSeconds_) {}
    double x(double time) const override {
        const double totalTime = time + initialT_;
        const double t = std::fmod(totalTime / periodSeconds_, 1.0);
        const bool isPlayingReverse = static_cast<long long>(totalTime / periodSeconds_) % 2 == 1;
        if (reverse_ && isPlayingReverse) return min_ + (max_ - min_) * (1.0 - t);
        return min_ + (max_ - min_) * t;
    }
    double dx(double) const override { return (max_ - min_) / periodSeconds_; }
    bool isDone(double) const override { return false; }

private:
    double min_, max_;
    bool reverse_;
    double periodSeconds_;
    double initialT_;
};

}  // namespace

AnimationController::AnimationController(AnimationControllerOptions options)
    : lowerBound_(options.lowerBound),
      upperBound_(options.upperBound),
      duration_(options.duration),
      reverseDuration_(options.reverseDuration) {
    auto onTick = [this](Duration elapsed) { tick(elapsed); };
    ticker_ = options.vsync != nullptr ? options.vsync->createTicker(onTick) : std::make_unique<Ticker>(onTick);
    internalSetValue(options.value.value_or(lowerBound_));
    lastReportedStatus_ = status_;
}

std::shared_ptr<AnimationController> AnimationController::unbounded(double value, TickerProvider* vsync) {
    return std::make_shared<AnimationController>(
        AnimationControllerOptions{.value = value,
                                   .lowerBound = -std::numeric_limits<double>::infinity(),
                                   .upperBound = std::numeric_limits<double>::infinity(),
                                   .vsync = vsync});
}

AnimationController::~AnimationController() { dispose(); }

void AnimationController::dispose() {
    if (ticker_) {
        ticker_->dispose();
        ticker_.reset();
    }
    statusListeners_.clear();
    notifier_.dispose();
}

void AnimationController::resync(TickerProvider* vsync) {
    auto onTick = [this](Duration elapsed) { tick(elapsed); };
    const bool wasActive = ticker_ && ticker_->isActive();
    auto fresh = vsync != nullptr ? vsync->createTicker(onTick) : std::make_unique<Ticker>(onTick);
    if (ticker_) ticker_->dispose();
    ticker_ = std::move(fresh);
    if (wasActive) ticker_->start();
}

void AnimationController::internalSetValue(double value) {
    value_ = std::clamp(value, lowerBound_, upperBound_);
    if (value_ == lowerBound_) {
        status_ = AnimationStatus::dismissed;
    } else if (value_ == upperBound_) {
        status_ = AnimationStatus::completed;
    } else {
        status_ = direction_ == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
    }
}

void AnimationController::setValue(double value) {
    stop();
    internalSetValue(value);
    notifier_.notifyListeners();
    checkStatusChanged();
}

double AnimationController::velocity() const {
    if (!isAnimating() || !simulation_) return 0.0;
    return simulation_->dx(inSeconds(lastElapsed_));
}

TickerFuture AnimationController::forward(std::optional<double> from) {
    direction_ = Direction::forward;
    if (from) setValue(*from);
    return animateToInternal(upperBound_, std::nullopt, Curves::linear);
}

TickerFuture AnimationController::reverse(std::optional<double> from) {
    direction_ = Direction::reverse;
    if (from) setValue(*from);
    return animateToInternal(lowerBound_, std::nullopt, Curves::linear);
}

TickerFuture AnimationController::animateTo(double target, std::optional<Duration> duration, CurvePtr curve) {
    direction_ = Direction::forward;
    return animateToInternal(target, duration, std::move(curve));
}

TickerFuture AnimationController::animateBack(double target, std::optional<Duration> duration, CurvePtr curve) {
    direction_ = Direction::reverse;
    return animateToInternal(target, duration, std::move(curve));
}

TickerFuture AnimationController::animateToInternal(double target, std::optional<Duration> duration,
                                                    CurvePtr curve) {
    Duration simulationDuration{0};
    if (duration) {
        simulationDuration = *duration;
    } else {
        const double range = upperBound_ - lowerBound_;
        const double remaining = std::isfinite(range) && range != 0 ? std::abs(target - value_) / range : 1.0;
        const auto full = direction_ == Direction::reverse && reverseDuration_ ? *reverseDuration_
                                                                               : duration_.value_or(Duration(0));
        if (!duration_ && !(direction_ == Direction::reverse && reverseDuration_)) {
            throw StateError("AnimationController has no duration");
        }
        simulationDuration = Duration(static_cast<std::int64_t>(static_cast<double>(full.count()) * remaining));
    }
    stop();
    if (simulationDuration == Duration(0)) {
        if (value_ != target) {
            value_ = std::clamp(target, lowerBound_, upperBound_);
            notifier_.notifyListeners();
        }
        status_ = direction_ == Direction::forward ? AnimationStatus::completed : AnimationStatus::dismissed;
        checkStatusChanged();
        return TickerFuture::complete();
    }
    return startSimulation(std::make_shared<InterpolationSimulation>(value_, target, simulationDuration, curve));
}

TickerFuture AnimationController::repeat(std::optional<double> min, std::optional<double> max, bool reverse,
                                         std::optional<Duration> period) {
    const double lo = min.value_or(lowerBound_);
    const double hi = max.value_or(upperBound_);
    const auto p = period ? *period : duration_.value_or(Duration(0));
    if (p <= Duration(0)) throw StateError("AnimationController.repeat needs a period or a duration");
    stop();
    return startSimulation(std::make_shared<RepeatingSimulation>(value_, lo, hi, reverse, p));
}

TickerFuture AnimationController::fling(double velocity) {
    direction_ = velocity < 0.0 ? Direction::reverse : Direction::forward;
    const double target = velocity < 0.0 ? lowerBound_ - 0.01 : upperBound_ + 0.01;
    auto spring = SpringDescription::withDampingRatio(1.0, 500.0, 1.0);
    auto simulation = std::make_shared<SpringSimulation>(spring, value_, target, velocity);
    simulation->setTolerance(Tolerance{0.01, 1e-3, 1e-3});
    stop();
    return startSimulation(simulation);
}

TickerFuture AnimationController::animateWith(std::shared_ptr<Simulation> simulation) {
    stop();
    direction_ = Direction::forward;
    return startSimulation(std::move(simulation));
}

TickerFuture AnimationController::startSimulation(std::shared_ptr<Simulation> simulation) {
    if (!ticker_) throw StateError("AnimationController used after dispose");
    simulation_ = std::move(simulation);
    lastElapsed_ = Duration(0);
    value_ = std::clamp(simulation_->x(0.0), lowerBound_, upperBound_);
    auto result = ticker_->start();
    status_ = direction_ == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
    checkStatusChanged();
    return result;
}

void AnimationController::stop(bool canceled) {
    simulation_.reset();
    lastElapsed_ = Duration(0);
    if (ticker_) ticker_->stop(canceled);
}

void AnimationController::tick(Duration elapsed) {
    lastElapsed_ = elapsed;
    const double seconds = inSeconds(elapsed);
    auto simulation = simulation_;
    if (!simulation) return;
    value_ = std::clamp(simulation->x(seconds), lowerBound_, upperBound_);
    if (simulation->isDone(seconds)) {
        status_ = direction_ == Direction::forward ? AnimationStatus::completed : AnimationStatus::dismissed;
        stop(false);
    }
    notifier_.notifyListeners();
    checkStatusChanged();
}

void AnimationController::checkStatusChanged() {
    if (status_ != lastReportedStatus_) {
        lastReportedStatus_ = status_;
        statusListeners_.notify(status_);
    }
}

}  // namespace ui
