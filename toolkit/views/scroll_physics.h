#pragma once
// Scroll physics: how a scroll position responds to the user. Physics are immutable and chain: each may
// have a parent it defers to for what it does not decide itself, and applyTo puts another physics at the
// end of the chain (a scroll view's own physics over the ambient behaviour's).
//
//   - ClampingScrollPhysics: the content stops at its edges; a fling decelerates and stops at an edge.
//     The default on the desktop.
//   - BouncingScrollPhysics: the content can be dragged past its edges with resistance and springs back.
//   - NeverScrollableScrollPhysics: the user cannot scroll (programmatic scrolling still works).
//   - AlwaysScrollableScrollPhysics: the user can scroll even content that fits.
//
// Snapping is a physics that overrides createBallisticSimulation (for instance to end a fling on a card
// boundary); derive from ScrollPhysicsOf<YourPhysics> so that applyTo copies it with a new parent:
//
//   class SnapPhysics final : public ScrollPhysicsOf<SnapPhysics> {
//   public:
//       using ScrollPhysicsOf::ScrollPhysicsOf;
//       std::shared_ptr<Simulation> createBallisticSimulation(const ScrollMetrics& p, double v) const override;
//   };

#include <memory>
#include <string>

#include "toolkit/animation/simulation.h"
#include "toolkit/views/scroll_metrics.h"

namespace ui {

class ScrollPhysics;
using ScrollPhysicsPtr = std::shared_ptr<const ScrollPhysics>;

class ScrollPhysics {
public:
    explicit ScrollPhysics(ScrollPhysicsPtr parent = nullptr) : parent_(std::move(parent)) {}
    virtual ~ScrollPhysics() = default;
    ScrollPhysics(const ScrollPhysics&) = default;
    ScrollPhysics& operator=(const ScrollPhysics&) = delete;

    const ScrollPhysicsPtr& parent() const { return parent_; }
    // A copy of this physics whose chain of parents ends with `ancestor`.
    ScrollPhysicsPtr applyTo(ScrollPhysicsPtr ancestor) const;
    // A copy of this physics with `parent` as its parent (ScrollPhysicsOf implements it).
    virtual ScrollPhysicsPtr copyWithParent(ScrollPhysicsPtr parent) const;

    // The part of a drag of `offset` pixels that moves the content (less when overscrolling with
    // resistance).
    virtual double applyPhysicsToUserOffset(const ScrollMetrics& position, double offset) const;
    // Whether the user may scroll this position at all (content that fits cannot be scrolled by
    // default).
    virtual bool shouldAcceptUserOffset(const ScrollMetrics& position) const;
    // How much of a move to `value` is refused (overscroll): 0 when the whole move is allowed.
    virtual double applyBoundaryConditions(const ScrollMetrics& position, double value) const;
    // The pixels to keep after the content or viewport changed size.
    virtual double adjustPositionForNewDimensions(const ScrollMetrics& oldPosition, const ScrollMetrics& newPosition,
                                                  bool isScrolling, double velocity) const;
    // The motion after the user let go with `velocity` (pixels per second, positive towards the end),
    // or null when the position should stay where it is.
    virtual std::shared_ptr<Simulation> createBallisticSimulation(const ScrollMetrics& position,
                                                                  double velocity) const;
    virtual SpringDescription spring() const;
    virtual Tolerance toleranceFor(const ScrollMetrics& metrics) const;
    virtual double minFlingDistance() const;
    virtual double minFlingVelocity() const;
    virtual double maxFlingVelocity() const;
    virtual bool allowImplicitScrolling() const;
    virtual bool allowUserScrolling() const;

    // The chain, innermost first ("ClampingScrollPhysics -> AlwaysScrollableScrollPhysics").
    std::string describe() const;

protected:
    void setParent(ScrollPhysicsPtr parent) { parent_ = std::move(parent); }

private:
    ScrollPhysicsPtr parent_;
};

// Implements copyWithParent for a physics type by copying it.
template <class Derived>
class ScrollPhysicsOf : public ScrollPhysics {
public:
    using ScrollPhysics::ScrollPhysics;
    ScrollPhysicsPtr copyWithParent(ScrollPhysicsPtr parent) const override {
        auto copy = std::make_shared<Derived>(static_cast<const Derived&>(*this));
        copy->setParent(std::move(parent));
        return copy;
    }
};

class ClampingScrollPhysics final : public ScrollPhysicsOf<ClampingScrollPhysics> {
public:
    using ScrollPhysicsOf::ScrollPhysicsOf;
    double applyBoundaryConditions(const ScrollMetrics& position, double value) const override;
    std::shared_ptr<Simulation> createBallisticSimulation(const ScrollMetrics& position,
                                                          double velocity) const override;
};

class BouncingScrollPhysics final : public ScrollPhysicsOf<BouncingScrollPhysics> {
public:
    using ScrollPhysicsOf::ScrollPhysicsOf;
    double applyPhysicsToUserOffset(const ScrollMetrics& position, double offset) const override;
    double applyBoundaryConditions(const ScrollMetrics& position, double value) const override;
    std::shared_ptr<Simulation> createBallisticSimulation(const ScrollMetrics& position,
                                                          double velocity) const override;
    // The resistance of a drag past an edge, by how far past it is (0..1 of the viewport).
    static double frictionFactor(double overscrollFraction);
};

class NeverScrollableScrollPhysics final : public ScrollPhysicsOf<NeverScrollableScrollPhysics> {
public:
    using ScrollPhysicsOf::ScrollPhysicsOf;
    bool shouldAcceptUserOffset(const ScrollMetrics&) const override { return false; }
    bool allowUserScrolling() const override { return false; }
    bool allowImplicitScrolling() const override { return false; }
};

class AlwaysScrollableScrollPhysics final : public ScrollPhysicsOf<AlwaysScrollableScrollPhysics> {
public:
    using ScrollPhysicsOf::ScrollPhysicsOf;
    bool shouldAcceptUserOffset(const ScrollMetrics&) const override { return true; }
};

// A fling that decelerates by friction and stops at the edges of [minExtent, maxExtent].
class ClampingScrollSimulation final : public Simulation {
public:
    ClampingScrollSimulation(double position, double velocity, double minExtent, double maxExtent,
                             Tolerance tolerance = {});
    double x(double time) const override;
    double dx(double time) const override;
    bool isDone(double time) const override;

private:
    FrictionSimulation friction_;
    double min_, max_;
};

// A fling that decelerates by friction inside [minExtent, maxExtent] and, once past an edge (or when it
// starts past one), springs back to it.
class BouncingScrollSimulation final : public Simulation {
public:
    BouncingScrollSimulation(double position, double velocity, double minExtent, double maxExtent,
                             SpringDescription spring, Tolerance tolerance = {});
    double x(double time) const override;
    double dx(double time) const override;
    bool isDone(double time) const override;

private:
    std::shared_ptr<Simulation> friction_;
    std::shared_ptr<Simulation> spring_;
    double springStart_ = 0;  // seconds into the motion when the spring takes over
};

}  // namespace ui
