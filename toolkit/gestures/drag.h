#pragma once
// Drag recognisers: vertical, horizontal and pan (any direction). A drag is possible from the pointer's
// down and starts once the pointer has moved further than the slop along the recogniser's axis
// (computeHitSlop, computePanSlop: the touch slop, one or two pixels for a mouse); it then claims the
// arena, so a vertical drag inside a horizontal one goes to whichever axis the finger moved along first.
//
// With DragStartBehavior::start the drag starts where the slop was crossed; with ::down it starts at
// the down position and the first update carries the movement so far. The end carries the fling
// velocity (clamped to kMaxFlingVelocity) when the pointer was moving fast enough over enough distance,
// else zero. While several pointers drag, the one that went down last drives the updates.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "toolkit/gestures/recognizer.h"
#include "toolkit/gestures/velocity_tracker.h"

namespace ui {

enum class DragStartBehavior { down, start };

struct DragDownDetails {
    Offset globalPosition;
    Offset localPosition;
};

struct DragStartDetails {
    Offset globalPosition;
    Offset localPosition;
    Duration sourceTimeStamp{0};
    PointerDeviceKind kind = PointerDeviceKind::touch;
};

struct DragUpdateDetails {
    // Movement since the last update, in local coordinates, along the recogniser's axis.
    Offset delta;
    // The same along the axis as a number (absent for pans).
    std::optional<double> primaryDelta;
    Offset globalPosition;
    Offset localPosition;
    Duration sourceTimeStamp{0};
};

struct DragEndDetails {
    Velocity velocity;
    // Along the axis (absent for pans).
    std::optional<double> primaryVelocity;
    Offset globalPosition;
    Offset localPosition;
};

class DragGestureRecognizer : public OneSequenceGestureRecognizer {
public:
    std::function<void(const DragDownDetails&)> onDown;
    std::function<void(const DragStartDetails&)> onStart;
    std::function<void(const DragUpdateDetails&)> onUpdate;
    std::function<void(const DragEndDetails&)> onEnd;
    std::function<void()> onCancel;

    DragStartBehavior dragStartBehavior = DragStartBehavior::start;
    // Start only once the pointer moved past the slop, even after winning the arena without moving (a
    // lone recogniser wins at the down): a click on a draggable is not a drag.
    bool onlyAcceptDragOnThreshold = false;
    // Overrides of the fling thresholds (logical pixels, pixels per second).
    std::optional<double> minFlingDistance;
    std::optional<double> minFlingVelocity;
    std::optional<double> maxFlingVelocity;

    // Which buttons may drag (the primary button only when none is set).
    void setAllowedButtons(AllowedButtonsFilter filter);

    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;
    void dispose() override;

protected:
    enum class DragState { ready, possible, accepted };

    bool isPointerAllowed(const PointerDownEvent& event) override;
    void addAllowedPointer(const PointerDownEvent& event) override;
    void addAllowedPointerPanZoom(const PointerPanZoomStartEvent& event) override;
    void handleEvent(const PointerEvent& event) override;
    void didStopTrackingLastPointer(int pointer) override;

    // The part of a movement this recogniser follows (the axis component, or all of it for pans).
    virtual Offset deltaForDetails(Offset delta) const = 0;
    virtual std::optional<double> primaryValue(Offset value) const = 0;
    virtual bool hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const = 0;
    virtual bool isFlingGesture(const VelocityEstimate& estimate, PointerDeviceKind kind) const = 0;
    double globalDistanceMoved() const { return globalDistanceMoved_; }

private:
    void addPointerCommon(int pointer, Offset global, Offset local, int buttons, Duration time,
                          const std::optional<Matrix4>& transform, PointerDeviceKind kind);
    void checkDrag(int pointer);
    void checkUpdate(Offset localDelta, Offset globalPosition, Offset localPosition, Duration time);
    void checkEnd(int pointer);
    void giveUpPointer(int pointer);
    void moved(const PointerEvent& event, Offset globalDelta, Offset localDelta);

    bool hasCustomButtonFilter_ = false;
    DragState state_ = DragState::ready;
    Offset initialGlobal_;
    Offset initialLocal_;
    Offset pendingGlobal_;
    Offset pendingLocal_;
    Duration lastPendingTime_{0};
    std::optional<Matrix4> lastTransform_;
    std::optional<int> initialButtons_;
    double globalDistanceMoved_ = 0;
    bool thresholdMet_ = false;
    std::map<int, VelocityTracker> trackers_;
    std::vector<int> acceptedPointers_;
    std::optional<int> activePointer_;
    Offset lastGlobal_;
    Offset lastLocal_;
    Duration endTime_{0};
    std::map<int, Offset> panZoomLast_;  // trackpad: the pan at the previous update
};

class VerticalDragGestureRecognizer : public DragGestureRecognizer {
public:
    std::string debugDescription() const override { return "vertical drag"; }

protected:
    Offset deltaForDetails(Offset delta) const override { return {0, delta.dy}; }
    std::optional<double> primaryValue(Offset value) const override { return value.dy; }
    bool hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const override;
    bool isFlingGesture(const VelocityEstimate& estimate, PointerDeviceKind kind) const override;
};

class HorizontalDragGestureRecognizer : public DragGestureRecognizer {
public:
    std::string debugDescription() const override { return "horizontal drag"; }

protected:
    Offset deltaForDetails(Offset delta) const override { return {delta.dx, 0}; }
    std::optional<double> primaryValue(Offset value) const override { return value.dx; }
    bool hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const override;
    bool isFlingGesture(const VelocityEstimate& estimate, PointerDeviceKind kind) const override;
};

class PanGestureRecognizer : public DragGestureRecognizer {
public:
    std::string debugDescription() const override { return "pan"; }

protected:
    Offset deltaForDetails(Offset delta) const override { return delta; }
    std::optional<double> primaryValue(Offset /*value*/) const override { return std::nullopt; }
    bool hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const override;
    bool isFlingGesture(const VelocityEstimate& estimate, PointerDeviceKind kind) const override;
};

}  // namespace ui
