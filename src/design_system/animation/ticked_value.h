#pragma once
// Ticked values: animated doubles that own a ticker and move towards a target, either by a timed run
// (duration and curve) or by a spring run that keeps its velocity when the target changes mid-flight.
// A value is an Animation<double>, so painters, layouts and transitions listen to it directly. In
// instant mode (reduced motion) every request jumps to its target.
//
//   SpringValue scale(state, 1.0);                    // the state is the ticker provider
//   scale.setInstant(animationsDisabled);             // whenever dependencies change
//   scale.animateTo(0.96, ui::milliseconds(90));      // on press
//   scale.springTo(1.0, {.mass = 1, .stiffness = 400, .damping = 30});   // on release
//   scale.addListener([this] { markNeedsPaint(); });
//   scale.dispose();                                  // in the state's dispose
//
// Completion handles complete when a run ends by itself or is finished by instant mode; a run replaced
// by a newer request, a jump or settle reports cancellation (TickerFuture::orCancel).

#include <limits>
#include <memory>
#include <optional>

#include "toolkit/animation/animation.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/animation/ticker.h"
#include "toolkit/core/listenable.h"

namespace hv {

// How a new run's clock is set from the run it replaces.
enum class TickedRunStart {
    // At the current frame time when requested inside a frame, else at its first tick.
    now,
    // Continue the replaced run's time line.
    keep,
    // Start at the replaced run's last tick, so the first tick already shows one frame of motion.
    lastFrame,
};

// A run from `from` to `to` over `seconds` along `curve`.
class TimedRun final : public ui::Simulation {
public:
    TimedRun(double from, double to, ui::CurvePtr curve, double seconds);
    double x(double time) const override;
    double dx(double time) const override;
    bool isDone(double time) const override { return time >= seconds_; }
    // time / seconds clamped to 0..1; 1 for a run without length.
    double progress(double time) const;
    double from() const { return from_; }
    double to() const { return to_; }

private:
    double from_;
    double to_;
    ui::CurvePtr curve_;
    double seconds_;
};

class TickedValue : public ui::Animation<double> {
public:
    TickedValue(ui::TickerProvider& vsync, double value = 0);
    ~TickedValue() override;
    TickedValue(const TickedValue&) = delete;
    TickedValue& operator=(const TickedValue&) = delete;

    double value() const override { return value_; }
    ui::AnimationStatus status() const override { return run_ ? ui::AnimationStatus::forward : ui::AnimationStatus::completed; }
    [[nodiscard]] ui::Remover addListener(std::function<void()> listener) override;
    [[nodiscard]] ui::Remover addStatusListener(std::function<void(ui::AnimationStatus)> listener) override;

    double target() const { return target_; }
    const ui::Simulation* run() const { return run_.get(); }
    // Run time of the latest tick in seconds (0 at rest).
    double elapsed() const { return elapsed_; }

    bool instant() const { return instant_; }
    // Instant mode: requests jump; switching it on during a run finishes the run at its target.
    void setInstant(bool instant);
    // Stops any run (cancelled) and sets target and value.
    ui::TickerFuture jumpTo(double value);
    // Stops any run (cancelled) where it is: the target becomes the current value.
    void settle();
    // Disposes the ticker, then drops every listener.
    void dispose();

protected:
    ui::TickerFuture startRun(std::unique_ptr<ui::Simulation> run, double target, TickedRunStart start);
    ui::TickerFuture jump(double value);

private:
    void tick();
    void cancelRun();
    void clearRun();
    void setValue(double value);
    void updateStatus();

    ui::TickerProvider& vsync_;
    std::unique_ptr<ui::Ticker> ticker_;
    double value_;
    double target_;
    std::unique_ptr<ui::Simulation> run_;
    std::optional<std::int64_t> runStart_;  // frame time stamps in microseconds
    std::optional<std::int64_t> lastTick_;
    double elapsed_ = 0;
    bool instant_ = false;
    ui::AnimationStatus lastStatus_ = ui::AnimationStatus::completed;
    ui::ChangeNotifier valueListeners_;
    ui::StatusListeners statusListeners_;
};

class TimedValue : public TickedValue {
public:
    using TickedValue::TickedValue;
    // Jumps when instant, when the duration is not positive or when `target` is the current value.
    // Repeating a request for the running target continues the run's time line with the new duration
    // and curve.
    ui::TickerFuture animateTo(ui::Duration duration, ui::CurvePtr curve, double target);
    ui::TickerFuture animateTo(double target, ui::Duration duration, ui::CurvePtr curve = nullptr) {
        return animateTo(duration, std::move(curve), target);
    }
};

}  // namespace hv
