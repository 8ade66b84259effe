#include "toolkit/gestures/drag.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// A delta measured in local coordinates, seen in global ones (through the inverse of the global-to-local
// transform), ending at `localEnd`.
Offset localToGlobalDelta(const std::optional<Matrix4>& transform, Offset localEnd, Offset localDelta) {
    if (!transform) return localDelta;
    const std::optional<Matrix4> inverse = transform->inverted();
    if (!inverse) return localDelta;
    return PointerEvent::transformDeltaViaPositions(inverse, localEnd, localDelta);
}
}  // namespace

bool DragGestureRecognizer::isPointerAllowed(const PointerDownEvent& event) {
    if (!initialButtons_) {
        if (!onDown && !onStart && !onUpdate && !onEnd && !onCancel) return false;
    } else if (event.buttons() != *initialButtons_) {
        return false;  // several pointers may drag together, all with the same button
    }
    // Drags follow the primary button unless a filter says otherwise.
    if (!hasCustomButtonFilter_ && event.buttons() != kPrimaryButton) return false;
    return GestureRecognizer::isPointerAllowed(event);
}

void DragGestureRecognizer::setAllowedButtons(AllowedButtonsFilter filter) {
    hasCustomButtonFilter_ = static_cast<bool>(filter);
    setAllowedButtonsFilter(std::move(filter));
}

void DragGestureRecognizer::addAllowedPointer(const PointerDownEvent& event) {
    startTrackingPointer(event.pointer(), event.transform());
    addPointerCommon(event.pointer(), event.position(), event.localPosition(), event.buttons(),
                     event.timeStamp(), event.transform(), event.kind());
}

void DragGestureRecognizer::addAllowedPointerPanZoom(const PointerPanZoomStartEvent& event) {
    if (!onDown && !onStart && !onUpdate && !onEnd && !onCancel) return;
    startTrackingPointer(event.pointer(), event.transform());
    panZoomLast_[event.pointer()] = {};
    addPointerCommon(event.pointer(), event.position(), event.localPosition(), kPrimaryButton,
                     event.timeStamp(), event.transform(), event.kind());
}

void DragGestureRecognizer::addPointerCommon(int pointer, Offset global, Offset local, int buttons,
                                             Duration time, const std::optional<Matrix4>& transform,
                                             PointerDeviceKind kind) {
    trackers_.insert_or_assign(pointer, VelocityTracker(kind));
    switch (state_) {
        case DragState::ready: {
            state_ = DragState::possible;
            initialGlobal_ = global;
            initialLocal_ = local;
            lastGlobal_ = global;
            lastLocal_ = local;
            initialButtons_ = buttons;
            pendingGlobal_ = {};
            pendingLocal_ = {};
            globalDistanceMoved_ = 0;
            thresholdMet_ = false;
            lastPendingTime_ = time;
            lastTransform_ = transform;
            const DragDownDetails details{global, local};
            if (onDown) invokeCallback("onDown", [&] { onDown(details); });
            break;
        }
        case DragState::possible:
            break;
        case DragState::accepted:
            // A pointer joining a drag that is under way joins it at once.
            resolvePointer(pointer, GestureDisposition::accepted);
            break;
    }
}

void DragGestureRecognizer::handleEvent(const PointerEvent& event) {
    const PointerEventType type = event.type();
    if (!event.synthesized()) {
        auto tracker = trackers_.find(event.pointer());
        if (tracker != trackers_.end()) {
            if (type == PointerEventType::down || type == PointerEventType::move) {
                tracker->second.addPosition(event.timeStamp(), event.localPosition());
            } else if (type == PointerEventType::panZoomStart) {
                tracker->second.addPosition(event.timeStamp(), event.localPosition());
            } else if (const auto* z = event.as<PointerPanZoomUpdateEvent>()) {
                tracker->second.addPosition(event.timeStamp(), event.localPosition() + z->localPan());
            }
        }
    }
    if (type == PointerEventType::move && initialButtons_ && event.buttons() != *initialButtons_) {
        giveUpPointer(event.pointer());
        return;
    }
    if (type == PointerEventType::move) {
        moved(event, event.delta(), event.localDelta());
    } else if (const auto* z = event.as<PointerPanZoomUpdateEvent>()) {
        Offset& last = panZoomLast_[event.pointer()];
        const Offset localDelta = z->localPan() - last;
        last = z->localPan();
        moved(event, z->panDelta(), localDelta);
    }
    if (type == PointerEventType::up || type == PointerEventType::cancel ||
        type == PointerEventType::panZoomEnd) {
        endTime_ = event.timeStamp();
        giveUpPointer(event.pointer());
    }
}

void DragGestureRecognizer::moved(const PointerEvent& event, Offset globalDelta, Offset localDelta) {
    Offset globalPosition = event.position();
    Offset localPosition = event.localPosition();
    if (const auto* z = event.as<PointerPanZoomUpdateEvent>()) {
        globalPosition = globalPosition + z->pan();
        localPosition = localPosition + z->localPan();
    }
    if (state_ == DragState::accepted) {
        if (activePointer_ && event.pointer() == *activePointer_) {
            checkUpdate(deltaForDetails(localDelta), globalPosition, localPosition, event.timeStamp());
        }
        return;
    }
    pendingGlobal_ += globalDelta;
    pendingLocal_ += localDelta;
    lastPendingTime_ = event.timeStamp();
    lastTransform_ = event.transform();
    lastGlobal_ = globalPosition;
    lastLocal_ = localPosition;
    const Offset movedLocally = deltaForDetails(localDelta);
    const double sign = std::copysign(1.0, primaryValue(movedLocally).value_or(1.0));
    globalDistanceMoved_ +=
        localToGlobalDelta(event.transform(), localPosition, movedLocally).distance() * sign;
    if (hasSufficientGlobalDistanceToAccept(event.kind())) {
        thresholdMet_ = true;
        if (std::find(acceptedPointers_.begin(), acceptedPointers_.end(), event.pointer()) !=
            acceptedPointers_.end()) {
            checkDrag(event.pointer());
        } else {
            resolve(GestureDisposition::accepted);
        }
    }
}

void DragGestureRecognizer::acceptGesture(int pointer) {
    if (std::find(acceptedPointers_.begin(), acceptedPointers_.end(), pointer) == acceptedPointers_.end())
        acceptedPointers_.push_back(pointer);
    activePointer_ = pointer;
    if (!onlyAcceptDragOnThreshold || thresholdMet_) checkDrag(pointer);
}

void DragGestureRecognizer::rejectGesture(int pointer) {
    giveUpPointer(pointer);
}

void DragGestureRecognizer::checkDrag(int pointer) {
    if (state_ == DragState::accepted) return;
    state_ = DragState::accepted;
    const Offset pendingLocal = pendingLocal_;
    const Offset pendingGlobal = pendingGlobal_;
    const Duration time = lastPendingTime_;
    const std::optional<Matrix4> transform = lastTransform_;
    Offset localUpdateDelta;
    if (dragStartBehavior == DragStartBehavior::start) {
        initialGlobal_ = initialGlobal_ + pendingGlobal;
        initialLocal_ = initialLocal_ + pendingLocal;
    } else {
        localUpdateDelta = deltaForDetails(pendingLocal);
    }
    pendingGlobal_ = {};
    pendingLocal_ = {};
    lastTransform_.reset();
    const DragStartDetails start{initialGlobal_, initialLocal_, time, kindForPointer(pointer)};
    if (onStart) invokeCallback("onStart", [&] { onStart(start); });
    if (!(localUpdateDelta == Offset{})) {
        const Offset localPosition = initialLocal_ + localUpdateDelta;
        const Offset globalDelta = localToGlobalDelta(transform, localPosition, localUpdateDelta);
        checkUpdate(localUpdateDelta, initialGlobal_ + globalDelta, localPosition, time);
    }
}

void DragGestureRecognizer::checkUpdate(Offset localDelta, Offset globalPosition, Offset localPosition,
                                        Duration time) {
    lastGlobal_ = globalPosition;
    lastLocal_ = localPosition;
    const DragUpdateDetails details{localDelta, primaryValue(localDelta), globalPosition, localPosition,
                                    time};
    if (onUpdate) invokeCallback("onUpdate", [&] { onUpdate(details); });
}

void DragGestureRecognizer::checkEnd(int pointer) {
    DragEndDetails details;
    details.globalPosition = lastGlobal_;
    details.localPosition = lastLocal_;
    details.primaryVelocity = primaryValue(Offset{});
    auto tracker = trackers_.find(pointer);
    if (tracker != trackers_.end()) {
        const auto estimate = tracker->second.getVelocityEstimate(endTime_);
        if (estimate && isFlingGesture(*estimate, tracker->second.kind())) {
            const Velocity velocity = Velocity{estimate->pixelsPerSecond}.clampMagnitude(
                minFlingVelocity.value_or(kMinFlingVelocity), maxFlingVelocity.value_or(kMaxFlingVelocity));
            details.velocity = velocity;
            details.primaryVelocity = primaryValue(velocity.pixelsPerSecond);
        }
    }
    if (onEnd) invokeCallback("onEnd", [&] { onEnd(details); });
}

void DragGestureRecognizer::giveUpPointer(int pointer) {
    const bool wasActive = activePointer_ && *activePointer_ == pointer;
    const bool wasAccepted = std::erase(acceptedPointers_, pointer) > 0;
    if (wasActive && !acceptedPointers_.empty()) activePointer_ = acceptedPointers_.back();
    stopTrackingPointer(pointer);
    // Never accepted: no longer interested in winning this pointer's arena.
    if (!wasAccepted) resolvePointer(pointer, GestureDisposition::rejected);
}

void DragGestureRecognizer::didStopTrackingLastPointer(int pointer) {
    switch (state_) {
        case DragState::ready:
            break;
        case DragState::possible:
            resolve(GestureDisposition::rejected);
            if (onCancel) invokeCallback("onCancel", [&] { onCancel(); });
            break;
        case DragState::accepted:
            checkEnd(pointer);
            break;
    }
    trackers_.clear();
    panZoomLast_.clear();
    acceptedPointers_.clear();
    activePointer_.reset();
    initialButtons_.reset();
    state_ = DragState::ready;
}

void DragGestureRecognizer::dispose() {
    OneSequenceGestureRecognizer::dispose();
    onDown = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onEnd = nullptr;
    onCancel = nullptr;
}

// ---------------------------------------------------------------------------------------------- axes

bool VerticalDragGestureRecognizer::hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const {
    return std::abs(globalDistanceMoved()) > computeHitSlop(kind, gestureSettings());
}

bool VerticalDragGestureRecognizer::isFlingGesture(const VelocityEstimate& estimate,
                                                   PointerDeviceKind kind) const {
    const double minVelocity = minFlingVelocity.value_or(kMinFlingVelocity);
    const double minDistance = minFlingDistance.value_or(computeHitSlop(kind, gestureSettings()));
    return std::abs(estimate.pixelsPerSecond.dy) > minVelocity && std::abs(estimate.offset.dy) > minDistance;
}

bool HorizontalDragGestureRecognizer::hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const {
    return std::abs(globalDistanceMoved()) > computeHitSlop(kind, gestureSettings());
}

bool HorizontalDragGestureRecognizer::isFlingGesture(const VelocityEstimate& estimate,
                                                     PointerDeviceKind kind) const {
    const double minVelocity = minFlingVelocity.value_or(kMinFlingVelocity);
    const double minDistance = minFlingDistance.value_or(computeHitSlop(kind, gestureSettings()));
    return std::abs(estimate.pixelsPerSecond.dx) > minVelocity && std::abs(estimate.offset.dx) > minDistance;
}

bool PanGestureRecognizer::hasSufficientGlobalDistanceToAccept(PointerDeviceKind kind) const {
    return std::abs(globalDistanceMoved()) > computePanSlop(kind, gestureSettings());
}

bool PanGestureRecognizer::isFlingGesture(const VelocityEstimate& estimate, PointerDeviceKind kind) const {
    const double minVelocity = minFlingVelocity.value_or(kMinFlingVelocity);
    const double minDistance = minFlingDistance.value_or(computeHitSlop(kind, gestureSettings()));
    return estimate.pixelsPerSecond.distanceSquared() > minVelocity * minVelocity &&
           estimate.offset.distanceSquared() > minDistance * minDistance;
}

}  // namespace ui
