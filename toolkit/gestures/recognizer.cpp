#include "toolkit/gestures/recognizer.h"

namespace ui {

bool primaryButtonOnly(int buttons) {
    return buttons == kPrimaryButton;
}

// ----------------------------------------------------------------------------------------------
// GestureRecognizer

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::bindTo(PointerBinding& binding) {
    if (binding_ == &binding && bindingToken_.alive()) return;
    binding_ = &binding;
    bindingToken_ = binding.token();
    arena_ = binding.gestureArenaPtr();
}

GestureArenaManager* GestureRecognizer::arena() const {
    auto a = arena_.lock();
    return a.get();  // the binding keeps it alive while the token is
}

void GestureRecognizer::addPointer(const PointerDownEvent& event) {
    if (disposed_) return;
    bindTo(PointerBinding::instance());
    pointerKinds_[event.pointer()] = event.kind();
    if (isPointerAllowed(event)) {
        addAllowedPointer(event);
    } else {
        handleNonAllowedPointer(event);
    }
    if (!followsPointer(event.pointer())) forgetPointer(event.pointer());
}

void GestureRecognizer::addPointerPanZoom(const PointerPanZoomStartEvent& event) {
    if (disposed_) return;
    bindTo(PointerBinding::instance());
    pointerKinds_[event.pointer()] = event.kind();
    if (isPointerPanZoomAllowed(event)) addAllowedPointerPanZoom(event);
    if (!followsPointer(event.pointer())) forgetPointer(event.pointer());
}

bool GestureRecognizer::isPointerAllowed(const PointerDownEvent& event) {
    if (!supportedDevices_.empty() && supportedDevices_.count(event.kind()) == 0) return false;
    return !allowedButtonsFilter_ || allowedButtonsFilter_(event.buttons());
}

bool GestureRecognizer::isPointerPanZoomAllowed(const PointerPanZoomStartEvent& event) {
    return supportedDevices_.empty() || supportedDevices_.count(event.kind()) > 0;
}

PointerDeviceKind GestureRecognizer::kindForPointer(int pointer) const {
    auto it = pointerKinds_.find(pointer);
    return it == pointerKinds_.end() ? PointerDeviceKind::touch : it->second;
}

void GestureRecognizer::dispose() {
    disposed_ = true;
    pointerKinds_.clear();
}

// ---------------------------------------------------------------------------------------------- OneSequence

void OneSequenceGestureRecognizer::handleNonAllowedPointer(const PointerDownEvent& /*event*/) {
    // A pointer this recogniser may not follow (another button, another device) ends what it was doing.
    resolve(GestureDisposition::rejected);
}

void OneSequenceGestureRecognizer::startTrackingPointer(int pointer,
                                                        const std::optional<Matrix4>& transform) {
    PointerRouter* r = router();
    GestureArenaManager* a = arena();
    if (!r || !a || isTracking(pointer)) return;
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    routes_[pointer] = r->addRoute(
        pointer,
        [weak](const PointerEvent& event) {
            auto self = std::static_pointer_cast<OneSequenceGestureRecognizer>(weak.lock());
            if (self && !self->disposed()) self->handleEvent(event);
        },
        transform);
    entries_[pointer] = a->add(pointer, shared_from_this());
}

void OneSequenceGestureRecognizer::stopTrackingPointer(int pointer) {
    auto it = routes_.find(pointer);
    if (it == routes_.end()) return;
    if (PointerRouter* r = router()) r->removeRoute(it->second);
    routes_.erase(it);
    if (routes_.empty()) didStopTrackingLastPointer(pointer);
    forgetPointer(pointer);
}

void OneSequenceGestureRecognizer::stopTrackingIfPointerNoLongerDown(const PointerEvent& event) {
    switch (event.type()) {
        case PointerEventType::up:
        case PointerEventType::cancel:
        case PointerEventType::panZoomEnd:
            stopTrackingPointer(event.pointer());
            break;
        default:
            break;
    }
}

void OneSequenceGestureRecognizer::resolve(GestureDisposition disposition) {
    // Resolving may call back into this recogniser (rejectGesture): work on a detached copy.
    std::map<int, GestureArenaEntry> entries = std::move(entries_);
    entries_.clear();
    for (const auto& [pointer, entry] : entries) entry.resolve(disposition);
}

void OneSequenceGestureRecognizer::resolvePointer(int pointer, GestureDisposition disposition) {
    auto it = entries_.find(pointer);
    if (it == entries_.end()) return;
    GestureArenaEntry entry = it->second;
    entries_.erase(it);
    entry.resolve(disposition);
}

void OneSequenceGestureRecognizer::dispose() {
    if (disposed()) return;
    // Marked first: giving up the arenas calls back into this recogniser, and its owner must not hear.
    GestureRecognizer::dispose();
    resolve(GestureDisposition::rejected);
    if (PointerRouter* r = router()) {
        for (const auto& [pointer, id] : routes_) r->removeRoute(id);
    }
    routes_.clear();
}

// ----------------------------------------------------------------------------------------------
// PrimaryPointer

void PrimaryPointerGestureRecognizer::addAllowedPointer(const PointerDownEvent& event) {
    startTrackingPointer(event.pointer(), event.transform());
    if (state_ != GestureRecognizerState::ready) return;
    state_ = GestureRecognizerState::possible;
    primaryPointer_ = event.pointer();
    initialGlobal_ = event.position();
    initialLocal_ = event.localPosition();
    gestureAccepted_ = false;
    if (deadline_) {
        std::weak_ptr<GestureRecognizer> weak = weak_from_this();
        auto down = std::shared_ptr<PointerEvent>(event.copy());
        timer_ = Scheduler::instance().startTimer(*deadline_, [weak, down] {
            auto self = std::static_pointer_cast<PrimaryPointerGestureRecognizer>(weak.lock());
            if (self && !self->disposed())
                self->didExceedDeadline(static_cast<const PointerDownEvent&>(*down));
        });
    }
}

void PrimaryPointerGestureRecognizer::handleEvent(const PointerEvent& event) {
    if (state_ == GestureRecognizerState::possible && primaryPointer_ &&
        event.pointer() == *primaryPointer_) {
        const double moved = (event.position() - initialGlobal_).distance();
        const bool pastPre = !gestureAccepted_ && preAcceptSlopTolerance_ && moved > *preAcceptSlopTolerance_;
        const bool pastPost =
            gestureAccepted_ && postAcceptSlopTolerance_ && moved > *postAcceptSlopTolerance_;
        if (event.type() == PointerEventType::move && (pastPre || pastPost)) {
            resolve(GestureDisposition::rejected);
            stopTrackingPointer(*primaryPointer_);
        } else {
            handlePrimaryPointer(event);
        }
    }
    stopTrackingIfPointerNoLongerDown(event);
}

void PrimaryPointerGestureRecognizer::acceptGesture(int pointer) {
    if (primaryPointer_ && pointer == *primaryPointer_) {
        stopTimer();
        gestureAccepted_ = true;
    }
}

void PrimaryPointerGestureRecognizer::rejectGesture(int pointer) {
    if (primaryPointer_ && pointer == *primaryPointer_ && state_ == GestureRecognizerState::possible) {
        stopTimer();
        state_ = GestureRecognizerState::defunct;
    }
}

void PrimaryPointerGestureRecognizer::didStopTrackingLastPointer(int /*pointer*/) {
    stopTimer();
    state_ = GestureRecognizerState::ready;
}

void PrimaryPointerGestureRecognizer::stopTimer() {
    timer_.cancel();
}

void PrimaryPointerGestureRecognizer::dispose() {
    stopTimer();
    OneSequenceGestureRecognizer::dispose();
}

}  // namespace ui
