#include "toolkit/gestures/scale.h"

#include <algorithm>
#include <cmath>

namespace ui {

bool ScaleGestureRecognizer::isPointerAllowed(const PointerDownEvent& event) {
    if (!onStart && !onUpdate && !onEnd) return false;
    return GestureRecognizer::isPointerAllowed(event);
}

void ScaleGestureRecognizer::begin(const PointerEvent& event) {
    kind_ = event.kind();
    if (state_ == State::ready) {
        state_ = State::possible;
        initialSpan_ = currentSpan_ = 0;
        initialHorizontalSpan_ = currentHorizontalSpan_ = 0;
        initialVerticalSpan_ = currentVerticalSpan_ = 0;
        initialLineAngle_.reset();
        initialPanZoomScale_ = 1.0;
        initialPanZoomRotation_ = 0.0;
        locations_.clear();
        pointerQueue_.clear();
        panZooms_.clear();
    }
}

void ScaleGestureRecognizer::addAllowedPointer(const PointerDownEvent& event) {
    startTrackingPointer(event.pointer(), event.transform());
    trackers_.insert_or_assign(event.pointer(), VelocityTracker(event.kind()));
    begin(event);
}

void ScaleGestureRecognizer::addAllowedPointerPanZoom(const PointerPanZoomStartEvent& event) {
    if (!onStart && !onUpdate && !onEnd) return;
    startTrackingPointer(event.pointer(), event.transform());
    trackers_.insert_or_assign(event.pointer(), VelocityTracker(event.kind()));
    begin(event);
}

void ScaleGestureRecognizer::handleEvent(const PointerEvent& event) {
    bool didChangeConfiguration = false;
    bool shouldStartIfAccepted = false;
    const int pointer = event.pointer();
    auto tracker = trackers_.find(pointer);
    switch (event.type()) {
        case PointerEventType::down:
            if (tracker != trackers_.end() && !event.synthesized())
                tracker->second.addPosition(event.timeStamp(), event.position());
            locations_[pointer] = event.position();
            if (std::find(pointerQueue_.begin(), pointerQueue_.end(), pointer) == pointerQueue_.end())
                pointerQueue_.push_back(pointer);
            lastTransform_ = event.transform();
            didChangeConfiguration = true;
            break;
        case PointerEventType::move:
            if (tracker != trackers_.end() && !event.synthesized())
                tracker->second.addPosition(event.timeStamp(), event.position());
            locations_[pointer] = event.position();
            lastTransform_ = event.transform();
            shouldStartIfAccepted = true;
            break;
        case PointerEventType::up:
        case PointerEventType::cancel:
            locations_.erase(pointer);
            std::erase(pointerQueue_, pointer);
            didChangeConfiguration = true;
            break;
        case PointerEventType::panZoomStart:
            panZooms_[pointer] = PanZoom{event.position(), 1.0, 0.0};
            lastTransform_ = event.transform();
            didChangeConfiguration = true;
            break;
        case PointerEventType::panZoomUpdate: {
            const auto& z = static_cast<const PointerPanZoomUpdateEvent&>(event);
            panZooms_[pointer] = PanZoom{event.position() + z.pan(), z.scale(), z.rotation()};
            if (tracker != trackers_.end() && !event.synthesized())
                tracker->second.addPosition(event.timeStamp(), event.position() + z.pan());
            lastTransform_ = event.transform();
            shouldStartIfAccepted = true;
            break;
        }
        case PointerEventType::panZoomEnd:
            panZooms_.erase(pointer);
            didChangeConfiguration = true;
            break;
        default:
            break;
    }
    update();
    lastEventTime_ = event.timeStamp();
    if (!didChangeConfiguration || reconfigure(pointer)) advance(shouldStartIfAccepted, event);
    stopTrackingIfPointerNoLongerDown(event);
}

void ScaleGestureRecognizer::update() {
    const Offset previous = currentFocal_;
    const int count = pointerCount();
    Offset sum;
    for (const auto& [p, location] : locations_) sum += location;
    for (const auto& [p, zoom] : panZooms_) sum += zoom.focalPoint;
    currentFocal_ = count > 0 ? sum / static_cast<double>(count) : Offset{};
    lastUpdateFocal_ = previous;
    double deviation = 0, horizontal = 0, vertical = 0;
    for (const auto& [p, location] : locations_) {
        deviation += (currentFocal_ - location).distance();
        horizontal += std::abs(currentFocal_.dx - location.dx);
        vertical += std::abs(currentFocal_.dy - location.dy);
    }
    const double n = static_cast<double>(locations_.size());
    currentSpan_ = n > 0 ? deviation / n : 0;
    currentHorizontalSpan_ = n > 0 ? horizontal / n : 0;
    currentVerticalSpan_ = n > 0 ? vertical / n : 0;
    if (pointerQueue_.size() >= 2) {
        const Offset a = locations_[pointerQueue_[0]];
        const Offset b = locations_[pointerQueue_[1]];
        currentLineAngle_ = std::atan2(b.dy - a.dy, b.dx - a.dx);
    }
}

double ScaleGestureRecognizer::currentScale() const {
    double scale = initialSpan_ > 0 ? currentSpan_ / initialSpan_ : 1.0;
    double zoom = 1.0;
    for (const auto& [p, z] : panZooms_) zoom *= z.scale;
    if (initialPanZoomScale_ > 0) scale *= zoom / initialPanZoomScale_;
    return scale;
}

double ScaleGestureRecognizer::currentRotation() const {
    double rotation = 0;
    if (pointerQueue_.size() >= 2 && initialLineAngle_) rotation = currentLineAngle_ - *initialLineAngle_;
    double zoomRotation = 0;
    for (const auto& [p, z] : panZooms_) zoomRotation += z.rotation;
    return rotation + zoomRotation - initialPanZoomRotation_;
}

bool ScaleGestureRecognizer::reconfigure(int pointer) {
    const bool wasStarted = state_ == State::started;
    if (wasStarted) {
        ScaleEndDetails details;
        details.pointerCount = pointerCount();
        auto tracker = trackers_.find(pointer);
        if (tracker != trackers_.end()) {
            Velocity velocity = tracker->second.getVelocity(lastEventTime_);
            if (velocity.pixelsPerSecond.distanceSquared() > kMinFlingVelocity * kMinFlingVelocity) {
                if (velocity.pixelsPerSecond.distance() > kMaxFlingVelocity)
                    velocity = velocity.clampMagnitude(0, kMaxFlingVelocity);
                details.velocity = velocity;
            }
        }
        if (onEnd) invokeCallback("onEnd", [&] { onEnd(details); });
    }
    initialFocal_ = currentFocal_;
    lastUpdateFocal_ = currentFocal_;
    initialSpan_ = currentSpan_;
    initialHorizontalSpan_ = currentHorizontalSpan_;
    initialVerticalSpan_ = currentVerticalSpan_;
    initialLineAngle_ = pointerQueue_.size() >= 2 ? std::optional<double>(currentLineAngle_) : std::nullopt;
    double zoom = 1.0, zoomRotation = 0.0;
    for (const auto& [p, z] : panZooms_) {
        zoom *= z.scale;
        zoomRotation += z.rotation;
    }
    initialPanZoomScale_ = zoom;
    initialPanZoomRotation_ = zoomRotation;
    if (wasStarted) {
        state_ = State::accepted;
        return false;
    }
    return true;
}

void ScaleGestureRecognizer::advance(bool shouldStartIfAccepted, const PointerEvent& event) {
    if (state_ == State::ready) state_ = State::possible;
    if (state_ == State::possible) {
        const double spanDelta = std::abs(currentSpan_ - initialSpan_);
        const double focalDelta = (currentFocal_ - initialFocal_).distance();
        const double scale = currentScale();
        const bool zoomed = scale > 0 && std::max(scale, 1.0 / scale) > 1.05;
        if (spanDelta > computeScaleSlop(event.kind()) ||
            focalDelta > computePanSlop(event.kind(), gestureSettings()) || zoomed)
            resolve(GestureDisposition::accepted);
    } else if (state_ == State::accepted || state_ == State::started) {
        resolve(GestureDisposition::accepted);
    }
    if (state_ == State::accepted && shouldStartIfAccepted) {
        state_ = State::started;
        dispatchStart(event.timeStamp());
    }
    if (state_ == State::started) dispatchUpdate(event.timeStamp());
}

void ScaleGestureRecognizer::dispatchStart(Duration time) {
    const ScaleStartDetails details{currentFocal_,
                                    PointerEvent::transformPosition(lastTransform_, currentFocal_),
                                    pointerCount(), time, kind_};
    if (onStart) invokeCallback("onStart", [&] { onStart(details); });
}

void ScaleGestureRecognizer::dispatchUpdate(Duration time) {
    ScaleUpdateDetails details;
    details.focalPoint = currentFocal_;
    details.localFocalPoint = PointerEvent::transformPosition(lastTransform_, currentFocal_);
    details.scale = currentScale();
    details.horizontalScale =
        initialHorizontalSpan_ > 0 ? currentHorizontalSpan_ / initialHorizontalSpan_ : 1.0;
    details.verticalScale = initialVerticalSpan_ > 0 ? currentVerticalSpan_ / initialVerticalSpan_ : 1.0;
    details.rotation = currentRotation();
    details.pointerCount = pointerCount();
    details.focalPointDelta = currentFocal_ - lastUpdateFocal_;
    details.sourceTimeStamp = time;
    if (onUpdate) invokeCallback("onUpdate", [&] { onUpdate(details); });
}

void ScaleGestureRecognizer::acceptGesture(int /*pointer*/) {
    if (state_ != State::possible) return;
    state_ = State::started;
    dispatchStart(Duration(0));
    if (dragStartBehavior == DragStartBehavior::start) {
        // Measure from where the gesture was recognised, not where the pointers went down.
        initialFocal_ = currentFocal_;
        lastUpdateFocal_ = currentFocal_;
        initialSpan_ = currentSpan_;
        initialHorizontalSpan_ = currentHorizontalSpan_;
        initialVerticalSpan_ = currentVerticalSpan_;
        if (pointerQueue_.size() >= 2) initialLineAngle_ = currentLineAngle_;
        double zoom = 1.0, zoomRotation = 0.0;
        for (const auto& [p, z] : panZooms_) {
            zoom *= z.scale;
            zoomRotation += z.rotation;
        }
        initialPanZoomScale_ = zoom;
        initialPanZoomRotation_ = zoomRotation;
    }
}

void ScaleGestureRecognizer::rejectGesture(int pointer) {
    panZooms_.erase(pointer);
    locations_.erase(pointer);
    std::erase(pointerQueue_, pointer);
    stopTrackingPointer(pointer);
}

void ScaleGestureRecognizer::didStopTrackingLastPointer(int /*pointer*/) {
    if (state_ == State::possible) resolve(GestureDisposition::rejected);
    state_ = State::ready;
    trackers_.clear();
}

void ScaleGestureRecognizer::addPointerSignal(const PointerSignalEvent& event) {
    if (disposed()) return;
    double scale = 0;
    if (const auto* s = event.as<PointerScaleEvent>()) {
        if (!scaleSignals) return;
        scale = s->scale();
    } else if (const auto* w = event.as<PointerScrollEvent>()) {
        if (!controlWheelZooms || !event.modifiers().control()) return;
        scale = std::exp(-w->scrollDelta().dy / 200.0);
    } else {
        return;
    }
    if (!std::isfinite(scale) || !(scale > 0)) return;
    if (!onStart && !onUpdate && !onEnd) return;
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    PointerBinding::instance().signalResolver().registerHandler(
        event, [weak, scale](const PointerSignalEvent& e) {
            auto self = std::static_pointer_cast<ScaleGestureRecognizer>(weak.lock());
            if (self && !self->disposed()) self->signalZoom(e, scale);
        });
}

void ScaleGestureRecognizer::signalZoom(const PointerSignalEvent& event, double scale) {
    const ScaleStartDetails start{event.position(), event.localPosition(), 0, event.timeStamp(),
                                  event.kind()};
    if (onStart) invokeCallback("onStart", [&] { onStart(start); });
    ScaleUpdateDetails update;
    update.focalPoint = event.position();
    update.localFocalPoint = event.localPosition();
    update.scale = scale;
    update.horizontalScale = scale;
    update.verticalScale = scale;
    update.sourceTimeStamp = event.timeStamp();
    if (onUpdate) invokeCallback("onUpdate", [&] { onUpdate(update); });
    if (onEnd) invokeCallback("onEnd", [&] { onEnd(ScaleEndDetails{}); });
}

void ScaleGestureRecognizer::dispose() {
    OneSequenceGestureRecognizer::dispose();
    onStart = nullptr;
    onUpdate = nullptr;
    onEnd = nullptr;
}

}  // namespace ui
