#include "toolkit/gestures/long_press.h"

namespace ui {

bool LongPressGestureRecognizer::isPointerAllowed(const PointerDownEvent& event) {
    if (event.buttons() != kPrimaryButton) return false;
    if (!onLongPressDown && !onLongPressCancel && !onLongPress && !onLongPressStart &&
        !onLongPressMoveUpdate && !onLongPressUp && !onLongPressEnd)
        return false;
    return PrimaryPointerGestureRecognizer::isPointerAllowed(event);
}

void LongPressGestureRecognizer::didExceedDeadline(const PointerDownEvent& /*down*/) {
    // Claim the arena; the start is reported even if the arena is held open by someone else.
    resolve(GestureDisposition::accepted);
    accepted_ = true;
    if (primaryPointer()) PrimaryPointerGestureRecognizer::acceptGesture(*primaryPointer());
    const LongPressStartDetails details{originGlobal_.value_or(initialGlobalPosition()),
                                        originLocal_.value_or(initialLocalPosition())};
    if (onLongPressStart) invokeCallback("onLongPressStart", [&] { onLongPressStart(details); });
    if (onLongPress) invokeCallback("onLongPress", [&] { onLongPress(); });
}

void LongPressGestureRecognizer::handlePrimaryPointer(const PointerEvent& event) {
    if (!event.synthesized()) {
        if (event.type() == PointerEventType::down) {
            velocity_.emplace(event.kind());
            velocity_->addPosition(event.timeStamp(), event.localPosition());
        } else if (event.type() == PointerEventType::move && velocity_) {
            velocity_->addPosition(event.timeStamp(), event.localPosition());
        }
    }
    switch (event.type()) {
        case PointerEventType::up:
            if (accepted_) {
                const LongPressEndDetails details{
                    event.position(), event.localPosition(),
                    velocity_ ? velocity_->getVelocity(event.timeStamp()) : Velocity{}};
                velocity_.reset();
                if (onLongPressEnd) invokeCallback("onLongPressEnd", [&] { onLongPressEnd(details); });
                if (onLongPressUp) invokeCallback("onLongPressUp", [&] { onLongPressUp(); });
            } else {
                resolve(GestureDisposition::rejected);
            }
            reset();
            break;
        case PointerEventType::cancel:
            checkCancel();
            reset();
            break;
        case PointerEventType::down: {
            originGlobal_ = event.position();
            originLocal_ = event.localPosition();
            initialButtons_ = event.buttons();
            pressDown_ = true;
            const LongPressDownDetails details{event.position(), event.localPosition(), event.kind()};
            if (onLongPressDown) invokeCallback("onLongPressDown", [&] { onLongPressDown(details); });
            break;
        }
        case PointerEventType::move:
            if (event.buttons() != initialButtons_ && !accepted_) {
                resolve(GestureDisposition::rejected);
                if (primaryPointer()) stopTrackingPointer(*primaryPointer());
            } else if (accepted_) {
                const Offset originG = originGlobal_.value_or(initialGlobalPosition());
                const Offset originL = originLocal_.value_or(initialLocalPosition());
                const LongPressMoveUpdateDetails details{event.position(), event.localPosition(),
                                                         event.position() - originG,
                                                         event.localPosition() - originL};
                if (onLongPressMoveUpdate)
                    invokeCallback("onLongPressMoveUpdate", [&] { onLongPressMoveUpdate(details); });
            }
            break;
        default:
            break;
    }
}

void LongPressGestureRecognizer::resolve(GestureDisposition disposition) {
    if (disposition == GestureDisposition::rejected) {
        if (accepted_) {
            reset();
        } else {
            checkCancel();
        }
    }
    PrimaryPointerGestureRecognizer::resolve(disposition);
}

void LongPressGestureRecognizer::rejectGesture(int pointer) {
    if (primaryPointer() && pointer == *primaryPointer()) checkCancel();
    PrimaryPointerGestureRecognizer::rejectGesture(pointer);
}

void LongPressGestureRecognizer::checkCancel() {
    // Only a press that went down and never became long is cancelled, once.
    if (!pressDown_ || accepted_) return;
    pressDown_ = false;
    if (onLongPressCancel) invokeCallback("onLongPressCancel", [&] { onLongPressCancel(); });
}

void LongPressGestureRecognizer::reset() {
    accepted_ = false;
    pressDown_ = false;
    originGlobal_.reset();
    originLocal_.reset();
    initialButtons_ = 0;
    velocity_.reset();
}

void LongPressGestureRecognizer::dispose() {
    PrimaryPointerGestureRecognizer::dispose();
    onLongPressDown = nullptr;
    onLongPressCancel = nullptr;
    onLongPress = nullptr;
    onLongPressStart = nullptr;
    onLongPressMoveUpdate = nullptr;
    onLongPressUp = nullptr;
    onLongPressEnd = nullptr;
}

}  // namespace ui
