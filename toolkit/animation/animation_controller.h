#pragma once
// The driver of most animations: a value between a lower and an upper bound, moved by a ticker.
//
//   auto controller = std::make_shared<AnimationController>(AnimationControllerOptions{
//       .duration = milliseconds(280), .vsync = &tickers});
//   controller->forward();
//
// Without a ticker provider the controller creates a plain ticker of its own (not muted by any
// ticker mode).

#include <memory>
#include <optional>

#include "toolkit/animation/animation.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/animation/ticker.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"

namespace ui {

struct AnimationControllerOptions {
    std::optional<double> value;  // lowerBound when absent
    std::optional<Duration> duration;
    std::optional<Duration> reverseDuration;
    double lowerBound = 0.0;
    double upperBound = 1.0;
    TickerProvider* vsync = nullptr;
};

class AnimationController final : public Animation<double> {
public:
    explicit AnimationController(AnimationControllerOptions options = {});
    // No bounds: value may be any double (scroll offsets, free positions).
    static std::shared_ptr<AnimationController> unbounded(double value = 0.0, TickerProvider* vsync = nullptr);
    ~AnimationController() override;

    double value() const override { return value_; }
    // Stops any animation and jumps; clamps to the bounds; status becomes completed or dismissed at
    // the bounds and forward otherwise.
    void setValue(double value);
    void reset() { setValue(lowerBound_); }
    double velocity() const;
    AnimationStatus status() const override { return status_; }
    bool isAnimating() const { return ticker_ && ticker_->isActive(); }

    std::optional<Duration> duration() const { return duration_; }
    void setDuration(std::optional<Duration> d) { duration_ = d; }
    std::optional<Duration> reverseDuration() const { return reverseDuration_; }
    void setReverseDuration(std::optional<Duration> d) { reverseDuration_ = d; }
    double lowerBound() const { return lowerBound_; }
    double upperBound() const { return upperBound_; }

    TickerFuture forward(std::optional<double> from = std::nullopt);
    TickerFuture reverse(std::optional<double> from = std::nullopt);
    TickerFuture animateTo(double target, std::optional<Duration> duration = std::nullopt,
                           CurvePtr curve = Curves::linear);
    TickerFuture animateBack(double target, std::optional<Duration> duration = std::nullopt,
                             CurvePtr curve = Curves::linear);
    // Repeats between min and max (the bounds by default) forever, reversing each time when asked.
    TickerFuture repeat(std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
                        bool reverse = false, std::optional<Duration> period = std::nullopt);
    // A critically damped spring towards the upper bound (velocity >= 0) or the lower bound.
    TickerFuture fling(double velocity = 1.0);
    TickerFuture animateWith(std::shared_ptr<Simulation> simulation);
    // Stops; by default the completion future is cancelled (orCancel fails).
    void stop(bool canceled = true);
    void dispose();

    Remover addListener(std::function<void()> listener) override { return notifier_.addListener(std::move(listener)); }
    Remover addStatusListener(std::function<void(AnimationStatus)> listener) override {
        return statusListeners_.add(std::move(listener));
    }
    // Muted tickers (hidden subtrees) keep time but stop asking for frames.
    void resync(TickerProvider* vsync);

private:
    enum class Direction { forward, reverse };
    TickerFuture animateToInternal(double target, std::optional<Duration> duration, CurvePtr curve);
    TickerFuture startSimulation(std::shared_ptr<Simulation> simulation);
    void tick(Duration elapsed);
    void checkStatusChanged();
    void internalSetValue(double value);

    double lowerBound_;
    double upperBound_;
    double value_ = 0.0;
    std::optional<Duration> duration_;
    std::optional<Duration> reverseDuration_;
    Direction direction_ = Direction::forward;
    AnimationStatus status_ = AnimationStatus::dismissed;
    AnimationStatus lastReportedStatus_ = AnimationStatus::dismissed;
    std::unique_ptr<Ticker> ticker_;
    std::shared_ptr<Simulation> simulation_;
    Duration lastElapsed_{0};
    ChangeNotifier notifier_;
    StatusListeners statusListeners_;
};

}  // namespace ui
