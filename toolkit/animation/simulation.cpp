#include "toolkit/animation/simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {
bool nearEqual(double a, double b, double epsilon) { return std::abs(a - b) <= epsilon; }
bool nearZero(double a, double epsilon) { return nearEqual(a, 0.0, epsilon); }
}  // namespace

SpringDescription SpringDescription::withDampingRatio(double mass, double stiffness, double ratio) {
    return SpringDescription{mass, stiffness, ratio * 2.0 * std::sqrt(mass * stiffness)};
}

// The three closed forms of a damped harmonic oscillator, with distance measured from the end.
struct SpringSimulation::Solution {
    SpringType type;
    double r1 = 0, r2 = 0, c1 = 0, c2 = 0, w = 0, r = 0;

    double x(double t) const {
        switch (type) {
            case SpringType::criticallyDamped:
                return (c1 + c2 * t) * std::exp(r1 * t);
            case SpringType::overDamped:
                return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
            case SpringType::underDamped:
                return std::exp(r * t) * (c1 * std::cos(w * t) + c2 * std::sin(w * t));
        }
        return 0;
    }
    double dx(double t) const {
        switch (type) {
            case SpringType::criticallyDamped: {
                const double power = std::exp(r1 * t);
                return r1 * (c1 + c2 * t) * power + c2 * power;
            }
            case SpringType::overDamped:
                return c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
            case SpringType::underDamped: {
                const double power = std::exp(r * t);
                const double cosine = std::cos(w * t);
                const double sine = std::sin(w * t);
                return power * (c2 * w * cosine - c1 * w * sine) + r * power * (c2 * sine + c1 * cosine);
            }
        }
        return 0;
    }

    static std::shared_ptr<const Solution> make(const SpringDescription& spring, double distance, double velocity) {
        auto s = std::make_shared<Solution>();
        const double cmk = spring.damping * spring.damping - 4 * spring.mass * spring.stiffness;
        if (cmk == 0.0) {
            s->type = SpringType::criticallyDamped;
            s->r1 = -spring.damping / (2.0 * spring.mass);
            s->c1 = distance;
            s->c2 = velocity - s->r1 * distance;
        } else if (cmk > 0.0) {
            s->type = SpringType::overDamped;
            s->r1 = (-spring.damping - std::sqrt(cmk)) / (2.0 * spring.mass);
            s->r2 = (-spring.damping + std::sqrt(cmk)) / (2.0 * spring.mass);
            s->c2 = (velocity - s->r1 * distance) / (s->r2 - s->r1);
            s->c1 = distance - s->c2;
        } else {
            s->type = SpringType::underDamped;
            s->w = std::sqrt(4.0 * spring.mass * spring.stiffness - spring.damping * spring.damping) / (2.0 * spring.mass);
            s->r = -spring.damping / (2.0 * spring.mass);
            s->c1 = distance;
            s->c2 = (velocity - s->r * distance) / s->w;
        }
        return s;
    }
};

SpringSimulation::SpringSimulation(SpringDescription spring, double start, double end, double velocity,
                                   Tolerance tolerance)
    : Simulation(tolerance), end_(end), solution_(Solution::make(spring, start - end, velocity)) {}

double SpringSimulation::x(double time) const { return end_ + solution_->x(time); }
double SpringSimulation::dx(double time) const { return solution_->dx(time); }
bool SpringSimulation::isDone(double time) const {
    return nearZero(solution_->x(time), tolerance().distance) && nearZero(solution_->dx(time), tolerance().velocity);
}
SpringType SpringSimulation::type() const { return solution_->type; }

double ScrollSpringSimulation::x(double time) const { return isDone(time) ? end_ : SpringSimulation::x(time); }

FrictionSimulation::FrictionSimulation(double drag, double position, double velocity, Tolerance tolerance)
    : Simulation(tolerance), drag_(drag), dragLog_(std::log(drag)), x_(position), v_(velocity) {}

double FrictionSimulation::x(double time) const {
    return x_ + v_ * std::pow(drag_, time) / dragLog_ - v_ / dragLog_;
}
double FrictionSimulation::dx(double time) const { return v_ * std::pow(drag_, time); }
double FrictionSimulation::finalX() const { return x_ - v_ / dragLog_; }
double FrictionSimulation::timeAtX(double x) const {
    if (x == x_) return 0.0;
    if (v_ == 0.0 || (v_ > 0 ? (x < x_ || x > finalX()) : (x > x_ || x < finalX()))) {
        return std::numeric_limits<double>::infinity();
    }
    return std::log(dragLog_ * (x - x_) / v_ + 1.0) / dragLog_;
}
bool FrictionSimulation::isDone(double time) const { return std::abs(dx(time)) < tolerance().velocity; }

ClampedSimulation::ClampedSimulation(std::shared_ptr<Simulation> simulation, double xMin, double xMax, double dxMin,
                                     double dxMax)
    : simulation_(std::move(simulation)), xMin_(xMin), xMax_(xMax), dxMin_(dxMin), dxMax_(dxMax) {}
double ClampedSimulation::x(double time) const { return std::clamp(simulation_->x(time), xMin_, xMax_); }
double ClampedSimulation::dx(double time) const { return std::clamp(simulation_->dx(time), dxMin_, dxMax_); }

}  // namespace ui
