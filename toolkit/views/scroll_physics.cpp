#include "toolkit/views/scroll_physics.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "toolkit/gestures/constants.h"
#include "toolkit/views/view.h"

namespace ui {

namespace {

// Velocity kept per second by a decelerating fling: a fling of v pixels per second travels v / ln(1 /
// kFlingDrag) ≈ v / 2 pixels.
constexpr double kFlingDrag = 0.135;

}  // namespace

// ------------------------------------------------------------------ ScrollMetrics

double ScrollMetrics::extentBefore() const { return std::max(pixels() - minScrollExtent(), 0.0); }

double ScrollMetrics::extentInside() const {
    // The viewport, less the part of it that shows nothing because the content is overscrolled.
    return viewportDimension() - std::clamp(minScrollExtent() - pixels(), 0.0, viewportDimension()) -
           std::clamp(pixels() - maxScrollExtent(), 0.0, viewportDimension());
}

double ScrollMetrics::extentAfter() const { return std::max(maxScrollExtent() - pixels(), 0.0); }

std::string ScrollMetrics::describe() const {
    std::ostringstream out;
    out << "ScrollMetrics(";
    if (hasPixels()) {
        out << pixels();
    } else {
        out << "?";
    }
    out << " in ";
    if (hasContentDimensions()) {
        out << minScrollExtent() << ".." << maxScrollExtent();
    } else {
        out << "?";
    }
    out << ", viewport " << viewportDimension() << ")";
    return out.str();
}

// ------------------------------------------------------------------ ScrollPhysics

ScrollPhysicsPtr ScrollPhysics::applyTo(ScrollPhysicsPtr ancestor) const {
    return copyWithParent(parent_ ? parent_->applyTo(std::move(ancestor)) : std::move(ancestor));
}

ScrollPhysicsPtr ScrollPhysics::copyWithParent(ScrollPhysicsPtr parent) const {
    return std::make_shared<ScrollPhysics>(std::move(parent));
}

double ScrollPhysics::applyPhysicsToUserOffset(const ScrollMetrics& position, double offset) const {
    return parent_ ? parent_->applyPhysicsToUserOffset(position, offset) : offset;
}

bool ScrollPhysics::shouldAcceptUserOffset(const ScrollMetrics& position) const {
    if (parent_) return parent_->shouldAcceptUserOffset(position);
    return position.pixels() != 0.0 || position.minScrollExtent() != position.maxScrollExtent();
}

double ScrollPhysics::applyBoundaryConditions(const ScrollMetrics& position, double value) const {
    return parent_ ? parent_->applyBoundaryConditions(position, value) : 0.0;
}

double ScrollPhysics::adjustPositionForNewDimensions(const ScrollMetrics& oldPosition,
                                                     const ScrollMetrics& newPosition, bool isScrolling,
                                                     double velocity) const {
    if (parent_) return parent_->adjustPositionForNewDimensions(oldPosition, newPosition, isScrolling, velocity);
    // While nobody scrolls, a position that was in range (or had no range yet: an offset restored before
    // the content arrived) stays in range when the content is shorter: it does not spring back from a
    // place the user never dragged it to.
    if (!isScrolling && (!oldPosition.hasContentDimensions() || !oldPosition.outOfRange()) &&
        newPosition.hasContentDimensions()) {
        const double lo = newPosition.minScrollExtent();
        const double hi = std::max(lo, newPosition.maxScrollExtent());
        return std::clamp(newPosition.pixels(), lo, hi);
    }
    return newPosition.pixels();
}

std::shared_ptr<Simulation> ScrollPhysics::createBallisticSimulation(const ScrollMetrics& position,
                                                                     double velocity) const {
    return parent_ ? parent_->createBallisticSimulation(position, velocity) : nullptr;
}

SpringDescription ScrollPhysics::spring() const {
    if (parent_) return parent_->spring();
    return SpringDescription::withDampingRatio(0.5, 100.0, 1.1);
}

Tolerance ScrollPhysics::toleranceFor(const ScrollMetrics& metrics) const {
    if (parent_) return parent_->toleranceFor(metrics);
    const double ratio = metrics.devicePixelRatio() > 0 ? metrics.devicePixelRatio() : 1.0;
    return Tolerance{.distance = 1.0 / ratio, .time = 0.001, .velocity = 1.0 / (0.05 * ratio)};
}

double ScrollPhysics::minFlingDistance() const { return parent_ ? parent_->minFlingDistance() : kMinFlingDistance; }
double ScrollPhysics::minFlingVelocity() const { return parent_ ? parent_->minFlingVelocity() : kMinFlingVelocity; }
double ScrollPhysics::maxFlingVelocity() const { return parent_ ? parent_->maxFlingVelocity() : kMaxFlingVelocity; }
bool ScrollPhysics::allowImplicitScrolling() const { return parent_ ? parent_->allowImplicitScrolling() : true; }
bool ScrollPhysics::allowUserScrolling() const { return parent_ ? parent_->allowUserScrolling() : true; }

std::string ScrollPhysics::describe() const {
    std::string out = demangledTypeName(typeid(*this));
    if (parent_) out += " -> " + parent_->describe();
    return out;
}

// ------------------------------------------------------------------ clamping

double ClampingScrollPhysics::applyBoundaryConditions(const ScrollMetrics& position, double value) const {
    const double pixels = position.pixels();
    const double lo = position.minScrollExtent();
    const double hi = position.maxScrollExtent();
    if (value < pixels && pixels <= lo) return value - pixels;  // further past the start
    if (hi <= pixels && pixels < value) return value - pixels;  // further past the end
    if (value < lo && lo < pixels) return value - lo;           // reaches past the start
    if (pixels < hi && hi < value) return value - hi;           // reaches past the end
    return 0.0;
}

std::shared_ptr<Simulation> ClampingScrollPhysics::createBallisticSimulation(const ScrollMetrics& position,
                                                                             double velocity) const {
    const Tolerance tolerance = toleranceFor(position);
    if (position.outOfRange()) {
        const double end = position.pixels() > position.maxScrollExtent() ? position.maxScrollExtent()
                                                                          : position.minScrollExtent();
        return std::make_shared<ScrollSpringSimulation>(spring(), position.pixels(), end, 0.0, tolerance);
    }
    if (std::abs(velocity) < tolerance.velocity) return nullptr;
    if (velocity > 0 && position.pixels() >= position.maxScrollExtent()) return nullptr;
    if (velocity < 0 && position.pixels() <= position.minScrollExtent()) return nullptr;
    return std::make_shared<ClampingScrollSimulation>(position.pixels(), velocity, position.minScrollExtent(),
                                                      position.maxScrollExtent(), tolerance);
}

// ------------------------------------------------------------------ bouncing

double BouncingScrollPhysics::frictionFactor(double overscrollFraction) {
    const double f = 1.0 - std::clamp(overscrollFraction, 0.0, 1.0);
    return 0.52 * f * f;
}

double BouncingScrollPhysics::applyPhysicsToUserOffset(const ScrollMetrics& position, double offset) const {
    if (!position.outOfRange()) return offset;
    const double overscrollPastStart = std::max(position.minScrollExtent() - position.pixels(), 0.0);
    const double overscrollPastEnd = std::max(position.pixels() - position.maxScrollExtent(), 0.0);
    const double overscrollPast = std::max(overscrollPastStart, overscrollPastEnd);
    // Moving back towards the content meets no resistance.
    const bool easing = (overscrollPastStart > 0 && offset < 0) || (overscrollPastEnd > 0 && offset > 0);
    const double viewport = position.viewportDimension() > 0 ? position.viewportDimension() : 1.0;
    const double friction = easing ? frictionFactor((overscrollPast - std::abs(offset)) / viewport)
                                   : frictionFactor(overscrollPast / viewport);
    return offset * friction;
}

double BouncingScrollPhysics::applyBoundaryConditions(const ScrollMetrics&, double) const { return 0.0; }

std::shared_ptr<Simulation> BouncingScrollPhysics::createBallisticSimulation(const ScrollMetrics& position,
                                                                             double velocity) const {
    const Tolerance tolerance = toleranceFor(position);
    if (std::abs(velocity) >= tolerance.velocity || position.outOfRange()) {
        return std::make_shared<BouncingScrollSimulation>(position.pixels(), velocity, position.minScrollExtent(),
                                                          position.maxScrollExtent(), spring(), tolerance);
    }
    return nullptr;
}

// ------------------------------------------------------------------ simulations

ClampingScrollSimulation::ClampingScrollSimulation(double position, double velocity, double minExtent,
                                                   double maxExtent, Tolerance tolerance)
    : Simulation(tolerance),
      friction_(kFlingDrag, position, velocity, tolerance),
      min_(minExtent),
      max_(std::max(minExtent, maxExtent)) {}

double ClampingScrollSimulation::x(double time) const { return std::clamp(friction_.x(time), min_, max_); }

double ClampingScrollSimulation::dx(double time) const {
    const double x = friction_.x(time);
    if (x <= min_ || x >= max_) return 0.0;
    return friction_.dx(time);
}

bool ClampingScrollSimulation::isDone(double time) const {
    const double x = friction_.x(time);
    return x <= min_ || x >= max_ || friction_.isDone(time);
}

BouncingScrollSimulation::BouncingScrollSimulation(double position, double velocity, double minExtent,
                                                   double maxExtent, SpringDescription spring, Tolerance tolerance)
    : Simulation(tolerance) {
    maxExtent = std::max(minExtent, maxExtent);
    if (position < minExtent) {
        spring_ = std::make_shared<ScrollSpringSimulation>(spring, position, minExtent, velocity, tolerance);
        return;
    }
    if (position > maxExtent) {
        spring_ = std::make_shared<ScrollSpringSimulation>(spring, position, maxExtent, velocity, tolerance);
        return;
    }
    auto friction = std::make_shared<FrictionSimulation>(kFlingDrag, position, velocity, tolerance);
    const double finalX = friction->finalX();
    friction_ = friction;
    if (velocity > 0 && finalX > maxExtent) {
        springStart_ = friction->timeAtX(maxExtent);
        spring_ = std::make_shared<ScrollSpringSimulation>(spring, maxExtent, maxExtent,
                                                           friction->dx(springStart_), tolerance);
    } else if (velocity < 0 && finalX < minExtent) {
        springStart_ = friction->timeAtX(minExtent);
        spring_ = std::make_shared<ScrollSpringSimulation>(spring, minExtent, minExtent,
                                                           friction->dx(springStart_), tolerance);
    }
    if (!std::isfinite(springStart_)) spring_.reset();
}

double BouncingScrollSimulation::x(double time) const {
    if (friction_ && (!spring_ || time < springStart_)) return friction_->x(time);
    return spring_->x(time - springStart_);
}

double BouncingScrollSimulation::dx(double time) const {
    if (friction_ && (!spring_ || time < springStart_)) return friction_->dx(time);
    return spring_->dx(time - springStart_);
}

bool BouncingScrollSimulation::isDone(double time) const {
    if (friction_ && (!spring_ || time < springStart_)) return !spring_ && friction_->isDone(time);
    return spring_->isDone(time - springStart_);
}

}  // namespace ui
