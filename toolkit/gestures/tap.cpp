#include "toolkit/gestures/tap.h"

namespace ui {

void BaseTapGestureRecognizer::addAllowedPointer(const PointerDownEvent& event) {
    if (state() == GestureRecognizerState::ready) {
        // A tap that won its arena but whose up never came (the pointer was lost): start over.
        if (down_ && up_) reset();
        down_ = event.copy();
    }
    // One pointer at a time: a second finger during a tap is not followed.
    if (down_ && down_->pointer() == event.pointer())
        PrimaryPointerGestureRecognizer::addAllowedPointer(event);
}

void BaseTapGestureRecognizer::handlePrimaryPointer(const PointerEvent& event) {
    switch (event.type()) {
        case PointerEventType::up:
            up_ = event.copy();
            checkUp();
            break;
        case PointerEventType::cancel: {
            resolve(GestureDisposition::rejected);
            if (sentTapDown_) checkCancel(&event);
            reset();
            break;
        }
        case PointerEventType::move:
            if (down_ && event.buttons() != down_->buttons()) {
                resolve(GestureDisposition::rejected);
                if (primaryPointer()) stopTrackingPointer(*primaryPointer());
            }
            break;
        default:
            break;
    }
}

void BaseTapGestureRecognizer::resolve(GestureDisposition disposition) {
    if (wonArenaForPrimaryPointer_ && disposition == GestureDisposition::rejected) {
        // Won, then gave up on its own (the pointer moved too far): tell the owner.
        checkCancel(nullptr);
        reset();
    }
    PrimaryPointerGestureRecognizer::resolve(disposition);
}

void BaseTapGestureRecognizer::didExceedDeadline(const PointerDownEvent& /*down*/) {
    checkDown();
}

void BaseTapGestureRecognizer::acceptGesture(int pointer) {
    PrimaryPointerGestureRecognizer::acceptGesture(pointer);
    if (primaryPointer() && pointer == *primaryPointer()) {
        checkDown();
        wonArenaForPrimaryPointer_ = true;
        checkUp();
    }
}

void BaseTapGestureRecognizer::rejectGesture(int pointer) {
    PrimaryPointerGestureRecognizer::rejectGesture(pointer);
    if (primaryPointer() && pointer == *primaryPointer()) {
        if (sentTapDown_) checkCancel(nullptr);
        reset();
    }
}

void BaseTapGestureRecognizer::checkDown() {
    if (sentTapDown_ || !down_) return;
    sentTapDown_ = true;
    handleTapDown(static_cast<const PointerDownEvent&>(*down_));
}

void BaseTapGestureRecognizer::checkUp() {
    if (!wonArenaForPrimaryPointer_ || !up_ || !down_) return;
    // Reset first: the owner's callback may start the next tap.
    std::unique_ptr<PointerEvent> down = std::move(down_);
    std::unique_ptr<PointerEvent> up = std::move(up_);
    reset();
    handleTapUp(static_cast<const PointerDownEvent&>(*down), static_cast<const PointerUpEvent&>(*up));
}

void BaseTapGestureRecognizer::checkCancel(const PointerEvent* event) {
    if (!down_) return;
    handleTapCancel(static_cast<const PointerDownEvent&>(*down_), event);
}

void BaseTapGestureRecognizer::reset() {
    sentTapDown_ = false;
    wonArenaForPrimaryPointer_ = false;
    up_.reset();
    down_.reset();
}

// ----------------------------------------------------------------------------------------------
// TapGestureRecognizer

bool TapGestureRecognizer::isPointerAllowed(const PointerDownEvent& event) {
    switch (event.buttons()) {
        case kPrimaryButton:
            if (!onTapDown && !onTap && !onTapUp && !onTapCancel) return false;
            break;
        case kSecondaryButton:
            if (!onSecondaryTap && !onSecondaryTapDown && !onSecondaryTapUp && !onSecondaryTapCancel)
                return false;
            break;
        case kTertiaryButton:
            if (!onTertiaryTapDown && !onTertiaryTapUp && !onTertiaryTapCancel) return false;
            break;
        default:
            return false;
    }
    return BaseTapGestureRecognizer::isPointerAllowed(event);
}

void TapGestureRecognizer::handleTapDown(const PointerDownEvent& down) {
    const TapDownDetails details{down.position(), down.localPosition(), down.kind(), down.buttons(),
                                 down.modifiers()};
    switch (down.buttons()) {
        case kPrimaryButton:
            if (onTapDown) invokeCallback("onTapDown", [&] { onTapDown(details); });
            break;
        case kSecondaryButton:
            if (onSecondaryTapDown)
                invokeCallback("onSecondaryTapDown", [&] { onSecondaryTapDown(details); });
            break;
        case kTertiaryButton:
            if (onTertiaryTapDown) invokeCallback("onTertiaryTapDown", [&] { onTertiaryTapDown(details); });
            break;
        default:
            break;
    }
}

void TapGestureRecognizer::handleTapUp(const PointerDownEvent& down, const PointerUpEvent& up) {
    const TapUpDetails details{up.position(), up.localPosition(), up.kind(), up.modifiers()};
    switch (down.buttons()) {
        case kPrimaryButton:
            if (onTapUp) invokeCallback("onTapUp", [&] { onTapUp(details); });
            if (onTap) invokeCallback("onTap", [&] { onTap(); });
            break;
        case kSecondaryButton:
            if (onSecondaryTapUp) invokeCallback("onSecondaryTapUp", [&] { onSecondaryTapUp(details); });
            if (onSecondaryTap) invokeCallback("onSecondaryTap", [&] { onSecondaryTap(); });
            break;
        case kTertiaryButton:
            if (onTertiaryTapUp) invokeCallback("onTertiaryTapUp", [&] { onTertiaryTapUp(details); });
            break;
        default:
            break;
    }
}

void TapGestureRecognizer::handleTapCancel(const PointerDownEvent& down, const PointerEvent* /*event*/) {
    switch (down.buttons()) {
        case kPrimaryButton:
            if (onTapCancel) invokeCallback("onTapCancel", [&] { onTapCancel(); });
            break;
        case kSecondaryButton:
            if (onSecondaryTapCancel) invokeCallback("onSecondaryTapCancel", [&] { onSecondaryTapCancel(); });
            break;
        case kTertiaryButton:
            if (onTertiaryTapCancel) invokeCallback("onTertiaryTapCancel", [&] { onTertiaryTapCancel(); });
            break;
        default:
            break;
    }
}

void TapGestureRecognizer::dispose() {
    BaseTapGestureRecognizer::dispose();
    onTapDown = nullptr;
    onTapUp = nullptr;
    onTap = nullptr;
    onTapCancel = nullptr;
    onSecondaryTap = nullptr;
    onSecondaryTapDown = nullptr;
    onSecondaryTapUp = nullptr;
    onSecondaryTapCancel = nullptr;
    onTertiaryTapDown = nullptr;
    onTertiaryTapUp = nullptr;
    onTertiaryTapCancel = nullptr;
}

}  // namespace ui
