#include "src/design_system/animation/spring_value.h"

#include <cmath>

namespace hv {

ReanimatedSpring::ReanimatedSpring(const ui::SpringDescription& spring, double target, double velocity,
                                   double displacement)
    : target_(target),
      startOffset_(displacement),
      startVelocity_(velocity),
      dampingRatio_(spring.damping / (2 * std::sqrt(spring.stiffness * spring.mass))),
      omega0_(std::sqrt(spring.stiffness / spring.mass)),
      omega1_(omega0_ * std::sqrt(1 - dampingRatio_ * dampingRatio_)),
      stiffness_(spring.stiffness),
      mass_(spring.mass) {}

void ReanimatedSpring::evaluate(double t) const {
    if (t == cachedTime_) return;
    cachedTime_ = t;
    if (dampingRatio_ >= 1) {
        const double e = std::exp(-omega0_ * t);
        const double b = startVelocity_ + omega0_ * startOffset_;
        const double c = startOffset_ + t * b;
        cachedX_ = target_ + e * c;
        cachedDx_ = -omega0_ * e * c + e * b;
        return;
    }
    const double e = std::exp(-dampingRatio_ * omega0_ * t);
    const double a = startVelocity_ + dampingRatio_ * omega0_ * startOffset_;
    const double s = std::sin(omega1_ * t);
    const double co = std::cos(omega1_ * t);
    const double g = e * (a / omega1_ * s + startOffset_ * co);
    cachedX_ = target_ + g;
    cachedDx_ = -dampingRatio_ * omega0_ * g + e * (a * co - omega1_ * startOffset_ * s);
}

double ReanimatedSpring::x(double time) const {
    evaluate(time);
    return cachedX_;
}

double ReanimatedSpring::dx(double time) const {
    evaluate(time);
    return cachedDx_;
}

bool ReanimatedSpring::isDone(double time) const {
    const double startEnergy = 0.5 * stiffness_ * startOffset_ * startOffset_;
    if (startEnergy == 0) return true;
    evaluate(time);
    const double offset = target_ - cachedX_;
    const double energy = 0.5 * stiffness_ * offset * offset + 0.5 * mass_ * cachedDx_ * cachedDx_;
    const double ratio = energy / startEnergy;
    // Not a number: undecided, keep running.
    return ratio <= 6e-9;
}

std::unique_ptr<ReanimatedSpring> ReanimatedSpring::withEndTestOf(const ui::SpringDescription& spring) const {
    auto copy = std::make_unique<ReanimatedSpring>(*this);
    copy->stiffness_ = spring.stiffness;
    copy->mass_ = spring.mass;
    return copy;
}

ui::TickerFuture SpringValue::springTo(double target, const ui::SpringDescription& spring) {
    if (instant()) return jump(target);
    const auto* running = dynamic_cast<const ReanimatedSpring*>(run());
    if (running != nullptr && target == this->target()) {
        return startRun(running->withEndTestOf(spring), target, TickedRunStart::keep);
    }
    if (target != value()) {
        const double velocity = running != nullptr ? running->dx(elapsed()) : 0;
        return startRun(std::make_unique<ReanimatedSpring>(spring, target, velocity, value() - target), target,
                        running != nullptr ? TickedRunStart::lastFrame : TickedRunStart::now);
    }
    return jump(target);
}

}  // namespace hv
