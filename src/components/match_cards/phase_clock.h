#pragma once
// A clock that ticks only while something time-dependent is shown: it computes a phase from the wall
// clock (a countdown's label, a "last active" text), notifies when the phase changes, and keeps a
// periodic timer only while the phase exists.
//
//   PhaseClock<std::string> clock([](std::int64_t nowMs) { return labelAt(nowMs); }, ui::seconds(60));
//   clock.reschedule();            // computes now; ticks every 60 s while there is a label
//   clock.phase();                 // the label of the last change

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"

namespace hv {

template <class Phase>
class PhaseClock : public ui::ChangeNotifier {
public:
    using PhaseFunction = std::function<std::optional<Phase>(std::int64_t nowMs)>;

    explicit PhaseClock(PhaseFunction phaseAt, ui::Duration interval = ui::seconds(1))
        : phaseAt_(std::move(phaseAt)), interval_(interval) {}
    ~PhaseClock() override { timer_.cancel(); }

    // Recomputes the phase now, notifies when it changed, and ticks while there is a phase.
    void reschedule() {
        if (isDisposed()) return;
        update(ui::nowMs());
        timer_.cancel();
        if (phase_) {
            timer_ = ui::startPeriodicTimer(interval_, [this](ui::Timer& timer) {
                update(ui::nowMs());
                if (!phase_) timer.cancel();
            });
        }
    }

    const std::optional<Phase>& phase() const { return phase_; }
    // The time of the last change, in ms since the epoch.
    std::int64_t now() const { return now_; }
    bool ticking() const { return timer_.isActive(); }

    void dispose() override {
        timer_.cancel();
        ui::ChangeNotifier::dispose();
    }

private:
    void update(std::int64_t nowMs) {
        std::optional<Phase> next = phaseAt_(nowMs);
        if (next == phase_) return;
        phase_ = std::move(next);
        now_ = nowMs;
        notifyListeners();
    }

    PhaseFunction phaseAt_;
    ui::Duration interval_;
    std::optional<Phase> phase_;
    std::int64_t now_ = 0;
    ui::Timer timer_;
};

}  // namespace hv
