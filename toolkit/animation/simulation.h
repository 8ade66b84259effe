#pragma once
// Physics simulations that drive animations: position x(t), velocity dx(t) and when they are done,
// all in seconds.

#include <memory>

namespace ui {

// How close counts as "there" for a simulation.
struct Tolerance {
    double distance = 1e-3;
    double time = 1e-3;
    double velocity = 1e-3;
    static constexpr Tolerance defaultTolerance() { return {}; }
};

class Simulation {
public:
    explicit Simulation(Tolerance tolerance = {}) : tolerance_(tolerance) {}
    virtual ~Simulation() = default;
    virtual double x(double time) const = 0;
    virtual double dx(double time) const = 0;
    virtual bool isDone(double time) const = 0;
    const Tolerance& tolerance() const { return tolerance_; }
    void setTolerance(Tolerance t) { tolerance_ = t; }

private:
    Tolerance tolerance_;
};

struct SpringDescription {
    double mass = 0.5;
    double stiffness = 100.0;
    double damping = 1.0;
    // Damping from a ratio of critical damping (1.0 is critically damped).
    static SpringDescription withDampingRatio(double mass, double stiffness, double ratio = 1.0);
};

enum class SpringType { criticallyDamped, underDamped, overDamped };

// A damped spring from `start` towards `end` with an initial velocity.
class SpringSimulation : public Simulation {
public:
    SpringSimulation(SpringDescription spring, double start, double end, double velocity, Tolerance tolerance = {});
    double x(double time) const override;
    double dx(double time) const override;
    bool isDone(double time) const override;
    SpringType type() const;

protected:
    double end_;

private:
    struct Solution;
    std::shared_ptr<const Solution> solution_;
};

// A spring that never overshoots past the end on the way back (used for scroll overscroll).
class ScrollSpringSimulation final : public SpringSimulation {
public:
    using SpringSimulation::SpringSimulation;
    double x(double time) const override;
};

// Motion slowed by friction: velocity decays by `drag` per second (exponential).
class FrictionSimulation final : public Simulation {
public:
    FrictionSimulation(double drag, double position, double velocity, Tolerance tolerance = {});
    double x(double time) const override;
    double dx(double time) const override;
    bool isDone(double time) const override;
    // Where the motion stops.
    double finalX() const;
    // Time to reach `x`, or infinity when it never does.
    double timeAtX(double x) const;

private:
    double drag_, dragLog_, x_, v_;
};

// Clamps another simulation's position and velocity.
class ClampedSimulation final : public Simulation {
public:
    ClampedSimulation(std::shared_ptr<Simulation> simulation, double xMin, double xMax, double dxMin, double dxMax);
    double x(double time) const override;
    double dx(double time) const override;
    bool isDone(double time) const override { return simulation_->isDone(time); }

private:
    std::shared_ptr<Simulation> simulation_;
    double xMin_, xMax_, dxMin_, dxMax_;
};

}  // namespace ui
