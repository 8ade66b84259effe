#pragma once
// The scale recogniser: one or more pointers moving together (a pan), spreading or pinching (a scale)
// or turning (a rotation), and trackpad pan-and-zoom gestures; optionally platform pinch signals and
// Control+wheel as one-step zooms. The focal point is the centre of the pointers; the scale is the
// current average distance from it over the one at the start (times the trackpad's own scale).
//
// It starts when the focal point moved further than the pan slop or the span changed more than the
// scale slop. With DragStartBehavior::start (the default) the start is where it was recognised; with
// ::down the first update carries what happened since the pointers went down. Adding or lifting a
// pointer ends the gesture and starts a new one from the new configuration.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/gestures/drag.h"
#include "toolkit/gestures/recognizer.h"
#include "toolkit/gestures/velocity_tracker.h"

namespace ui {

struct ScaleStartDetails {
    Offset focalPoint;
    Offset localFocalPoint;
    int pointerCount = 0;
    Duration sourceTimeStamp{0};
    PointerDeviceKind kind = PointerDeviceKind::touch;
};

struct ScaleUpdateDetails {
    Offset focalPoint;
    Offset localFocalPoint;
    // Relative to the start of the gesture.
    double scale = 1.0;
    double horizontalScale = 1.0;
    double verticalScale = 1.0;
    // Radians, clockwise, relative to the start.
    double rotation = 0.0;
    int pointerCount = 0;
    // Movement of the focal point since the last update.
    Offset focalPointDelta;
    Duration sourceTimeStamp{0};
};

struct ScaleEndDetails {
    Velocity velocity;
    double scaleVelocity = 0.0;
    int pointerCount = 0;
};

class ScaleGestureRecognizer : public OneSequenceGestureRecognizer {
public:
    std::function<void(const ScaleStartDetails&)> onStart;
    std::function<void(const ScaleUpdateDetails&)> onUpdate;
    std::function<void(const ScaleEndDetails&)> onEnd;

    DragStartBehavior dragStartBehavior = DragStartBehavior::start;
    // Platform pinch signals (PointerScaleEvent) zoom by their scale.
    bool scaleSignals = true;
    // Control+wheel zooms: a scroll of dy becomes a scale of exp(-dy / 200).
    bool controlWheelZooms = false;

    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;
    void dispose() override;
    std::string debugDescription() const override { return "scale"; }

    // A pointer signal reached the detector: registers a one-step zoom with the signal resolver when it
    // is one this recogniser takes.
    void addPointerSignal(const PointerSignalEvent& event);

protected:
    bool isPointerAllowed(const PointerDownEvent& event) override;
    void addAllowedPointer(const PointerDownEvent& event) override;
    void addAllowedPointerPanZoom(const PointerPanZoomStartEvent& event) override;
    void handleEvent(const PointerEvent& event) override;
    void didStopTrackingLastPointer(int pointer) override;

private:
    enum class State { ready, possible, accepted, started };
    struct PanZoom {
        Offset focalPoint;  // global
        double scale = 1.0;
        double rotation = 0.0;
    };
    int pointerCount() const { return static_cast<int>(locations_.size() + panZooms_.size()); }
    void begin(const PointerEvent& event);
    void update();
    double currentScale() const;
    double currentRotation() const;
    bool reconfigure(int pointer);
    void advance(bool shouldStartIfAccepted, const PointerEvent& event);
    void dispatchStart(Duration time);
    void dispatchUpdate(Duration time);
    void signalZoom(const PointerSignalEvent& event, double scale);

    State state_ = State::ready;
    std::map<int, Offset> locations_;  // global
    std::vector<int> pointerQueue_;
    std::map<int, PanZoom> panZooms_;
    std::map<int, VelocityTracker> trackers_;
    std::optional<Matrix4> lastTransform_;
    PointerDeviceKind kind_ = PointerDeviceKind::touch;
    Duration lastEventTime_{0};
    Offset initialFocal_, currentFocal_, lastUpdateFocal_;
    double initialSpan_ = 0, currentSpan_ = 0;
    double initialHorizontalSpan_ = 0, currentHorizontalSpan_ = 0;
    double initialVerticalSpan_ = 0, currentVerticalSpan_ = 0;
    std::optional<double> initialLineAngle_;
    double currentLineAngle_ = 0;
    double initialPanZoomScale_ = 1.0;
    double initialPanZoomRotation_ = 0.0;
};

}  // namespace ui
