#pragma once
// SpringValue: a ticked value that can also spring towards a target, keeping its velocity when the
// target changes mid-flight (see ticked_value.h).

#include "src/design_system/animation/ticked_value.h"

namespace hv {

// A damped spring that starts from a displacement and a velocity. An overdamped description is computed
// with the critically damped formula, which settles a little faster than a true overdamped spring.
class ReanimatedSpring final : public ui::Simulation {
public:
    ReanimatedSpring(const ui::SpringDescription& spring, double target, double velocity, double displacement);
    double x(double time) const override;
    double dx(double time) const override;
    // Done when the energy left (the start velocity not counted) is at most 6e-9 of the start energy.
    bool isDone(double time) const override;

    double target() const { return target_; }
    // The same trajectory with another stiffness and mass for the end test.
    std::unique_ptr<ReanimatedSpring> withEndTestOf(const ui::SpringDescription& spring) const;

private:
    void evaluate(double time) const;

    double target_;
    double startOffset_;
    double startVelocity_;
    double dampingRatio_;
    double omega0_;
    double omega1_;
    double stiffness_;
    double mass_;
    mutable double cachedTime_ = std::numeric_limits<double>::quiet_NaN();
    mutable double cachedX_ = 0;
    mutable double cachedDx_ = 0;
};

class SpringValue : public TimedValue {
public:
    using TimedValue::TimedValue;
    ui::TickerFuture springTo(double target, const ui::SpringDescription& spring);
};

}  // namespace hv
