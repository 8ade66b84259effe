#include "toolkit/platform/host/qt_input.h"

#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "toolkit/platform/host/view_host.h"
#include "toolkit/platform/key_event.h"

namespace ui {

namespace {

int buttonsOf(Qt::MouseButtons buttons) {
    int out = 0;
    if (buttons & Qt::LeftButton) out |= kPrimaryMouseButton;
    if (buttons & Qt::RightButton) out |= kSecondaryMouseButton;
    if (buttons & Qt::MiddleButton) out |= kMiddleMouseButton;
    if (buttons & Qt::BackButton) out |= kBackMouseButton;
    if (buttons & Qt::ForwardButton) out |= kForwardMouseButton;
    return out;
}

Offset toOffset(QPointF p) {
    return {p.x(), p.y()};
}

// Minus without a negative zero (which would read as a leftward scroll to code comparing signs).
double negated(double v) {
    return v == 0 ? 0.0 : -v;
}

bool fromTouchScreen(const QPointerEvent& event) {
    const QPointingDevice* device = event.pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

PointerDeviceKind kindOfDevice(const QPointingDevice* device) {
    if (!device) return PointerDeviceKind::mouse;
    switch (device->type()) {
        case QInputDevice::DeviceType::Mouse:
            return PointerDeviceKind::mouse;
        case QInputDevice::DeviceType::TouchScreen:
            return PointerDeviceKind::touch;
        case QInputDevice::DeviceType::TouchPad:
            return PointerDeviceKind::trackpad;
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush:
            return device->pointerType() == QPointingDevice::PointerType::Eraser
                       ? PointerDeviceKind::invertedStylus
                       : PointerDeviceKind::stylus;
        default:
            return PointerDeviceKind::mouse;
    }
}

}  // namespace

Offset QtInputTranslator::wheelDeltaWithModifiers(Offset delta, ModifierState modifiers) {
    // Platforms that turn Shift+wheel sideways themselves send a horizontal delta already.
    if (modifiers.shift() && delta.dx == 0) return {delta.dy, 0};
    return delta;
}

Duration QtInputTranslator::timeStampOf(const QInputEvent& event) {
    return Duration(static_cast<std::int64_t>(event.timestamp()) * 1000);
}

void QtInputTranslator::syncModifiers(const QInputEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    HardwareKeyboard::instance().syncModifiers(m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                                               m.testFlag(Qt::AltModifier), m.testFlag(Qt::MetaModifier));
}

PointerEventInit QtInputTranslator::mouseInit(QPointF position, Duration timeStamp, int buttons) const {
    PointerEventInit init;
    init.timeStamp = timeStamp;
    init.pointer = mousePointer_;
    init.kind = PointerDeviceKind::mouse;
    init.device = kMouseDeviceId;
    init.viewId = host_.viewId();
    init.position = toOffset(position);
    init.delta = lastMousePosition_ ? toOffset(position - *lastMousePosition_) : Offset{};
    init.buttons = buttons;
    init.modifiers = HardwareKeyboard::instance().modifiers();
    return init;
}

void QtInputTranslator::ensureMouseAdded(QPointF position, Duration timeStamp) {
    if (mouseInside_) return;
    mouseInside_ = true;
    lastMousePosition_.reset();
    host_.dispatchPointerEvent(PointerAddedEvent(mouseInit(position, timeStamp, 0)));
    lastMousePosition_ = position;
}

void QtInputTranslator::enterEvent(QPointF position, Duration timeStamp) {
    ensureMouseAdded(position, timeStamp);
}

void QtInputTranslator::leaveEvent(Duration timeStamp) {
    // While a button is held the window keeps the mouse (Qt grabs it), so the contact goes on and the
    // removal waits for the release.
    if (!mouseInside_ || mouseButtons_ != 0) return;
    mouseInside_ = false;
    const QPointF at = lastMousePosition_.value_or(QPointF());
    host_.dispatchPointerEvent(PointerRemovedEvent(mouseInit(at, timeStamp, 0)));
    lastMousePosition_.reset();
}

bool QtInputTranslator::mouseEvent(const QMouseEvent& event) {
    if (fromTouchScreen(event)) return false;  // made up from touch; the touch events carry it
    syncModifiers(event);
    const Duration ts = timeStampOf(event);
    const QPointF position = event.position();
    const int buttons = buttonsOf(event.buttons());
    ensureMouseAdded(position, ts);

    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (mouseButtons_ == 0) {
                mousePointer_ = nextPointer_++;
                host_.dispatchPointerEvent(PointerDownEvent(mouseInit(position, ts, buttons)));
            } else {
                host_.dispatchPointerEvent(PointerMoveEvent(mouseInit(position, ts, buttons)));
            }
            mouseButtons_ = buttons;
            break;
        case QEvent::MouseButtonRelease:
            if (mouseButtons_ == 0) break;  // the press happened outside the window
            mouseButtons_ = buttons;
            if (buttons == 0) {
                host_.dispatchPointerEvent(PointerUpEvent(mouseInit(position, ts, 0)));
                // Released outside the window: the mouse is gone now that the contact ended.
                if (!QRectF(QPointF(0, 0),
                            QSizeF(host_.configuration().size.width, host_.configuration().size.height))
                         .contains(position)) {
                    lastMousePosition_ = position;
                    leaveEvent(ts);
                    return true;
                }
            } else {
                host_.dispatchPointerEvent(PointerMoveEvent(mouseInit(position, ts, buttons)));
            }
            break;
        case QEvent::MouseMove:
            if (mouseButtons_ != 0) {
                host_.dispatchPointerEvent(PointerMoveEvent(mouseInit(position, ts, mouseButtons_)));
            } else {
                host_.dispatchPointerEvent(PointerHoverEvent(mouseInit(position, ts, 0)));
            }
            break;
        default:
            return false;
    }
    lastMousePosition_ = position;
    return true;
}

bool QtInputTranslator::wheelEvent(const QWheelEvent& event) {
    syncModifiers(event);
    const Duration ts = timeStampOf(event);
    const QPointF position = event.position();
    const PointerDeviceKind kind = kindOfDevice(event.pointingDevice());
    if (kind == PointerDeviceKind::mouse) ensureMouseAdded(position, ts);

    Offset delta;
    if (!event.pixelDelta().isNull()) {
        delta = {negated(event.pixelDelta().x()), negated(event.pixelDelta().y())};
    } else {
        delta = {negated(event.angleDelta().x() / 120.0 * kWheelPixelsPerNotch),
                 negated(event.angleDelta().y() / 120.0 * kWheelPixelsPerNotch)};
    }
    // A platform set to "natural" scrolling already reversed the deltas (QWheelEvent::inverted): content
    // follows that setting, so nothing is undone here.
    if (delta.dx == 0 && delta.dy == 0) return false;
    delta = wheelDeltaWithModifiers(delta, HardwareKeyboard::instance().modifiers());

    PointerEventInit init = mouseInit(position, ts, mouseButtons_);
    init.delta = {};
    init.kind = kind;
    if (kind != PointerDeviceKind::mouse) init.device = kTrackpadDeviceId;
    host_.dispatchPointerEvent(PointerScrollEvent(init, delta));
    return true;
}

bool QtInputTranslator::touchEvent(const QTouchEvent& event) {
    syncModifiers(event);
    const Duration ts = timeStampOf(event);
    const PointerDeviceKind kind = kindOfDevice(event.pointingDevice());
    auto initFor = [&](const TouchPoint& tp, QPointF position) {
        PointerEventInit init;
        init.timeStamp = ts;
        init.pointer = tp.pointer;
        init.kind = kind == PointerDeviceKind::mouse ? PointerDeviceKind::touch : kind;
        init.device = kTouchDeviceId;
        init.viewId = host_.viewId();
        init.position = toOffset(position);
        init.delta = toOffset(position - tp.position);
        init.modifiers = HardwareKeyboard::instance().modifiers();
        return init;
    };
    if (event.type() == QEvent::TouchCancel) {
        for (const auto& [id, tp] : touches_) {
            PointerEventInit init = initFor(tp, tp.position);
            init.delta = {};
            host_.dispatchPointerEvent(PointerCancelEvent(init));
        }
        touches_.clear();
        return true;
    }
    for (const QEventPoint& point : event.points()) {
        // The host widget is its window, so window coordinates are the widget's.
        const QPointF position = point.scenePosition();
        switch (point.state()) {
            case QEventPoint::Pressed: {
                TouchPoint tp{nextPointer_++, position};
                touches_[point.id()] = tp;
                PointerEventInit init = initFor(tp, position);
                init.buttons = kTouchContact;
                host_.dispatchPointerEvent(PointerDownEvent(init));
                break;
            }
            case QEventPoint::Updated: {
                auto it = touches_.find(point.id());
                if (it == touches_.end()) break;
                PointerEventInit init = initFor(it->second, position);
                init.buttons = kTouchContact;
                it->second.position = position;
                host_.dispatchPointerEvent(PointerMoveEvent(init));
                break;
            }
            case QEventPoint::Released: {
                auto it = touches_.find(point.id());
                if (it == touches_.end()) break;
                PointerEventInit init = initFor(it->second, position);
                touches_.erase(it);
                host_.dispatchPointerEvent(PointerUpEvent(init));
                break;
            }
            default:
                break;
        }
    }
    return true;
}

bool QtInputTranslator::nativeGestureEvent(const QNativeGestureEvent& event) {
    const Duration ts = timeStampOf(event);
    const QPointF position = event.position();
    auto init = [&](const Gesture& g) {
        PointerEventInit i;
        i.timeStamp = ts;
        i.pointer = g.pointer;
        i.kind = PointerDeviceKind::trackpad;
        i.device = kTrackpadDeviceId;
        i.viewId = host_.viewId();
        i.position = toOffset(g.position);
        i.modifiers = HardwareKeyboard::instance().modifiers();
        return i;
    };
    auto update = [&](Offset panDelta) {
        host_.dispatchPointerEvent(PointerPanZoomUpdateEvent(init(*gesture_), toOffset(gesture_->pan),
                                                             panDelta, gesture_->scale, gesture_->rotation));
    };
    switch (event.gestureType()) {
        case Qt::BeginNativeGesture:
            if (gesture_) host_.dispatchPointerEvent(PointerPanZoomEndEvent(init(*gesture_)));
            gesture_ = Gesture{nextPointer_++, position, {}, 1.0, 0.0};
            host_.dispatchPointerEvent(PointerPanZoomStartEvent(init(*gesture_)));
            return true;
        case Qt::ZoomNativeGesture:
            if (!gesture_) {
                Gesture once{nextPointer_++, position, {}, 1.0, 0.0};
                host_.dispatchPointerEvent(PointerScaleEvent(init(once), 1.0 + event.value()));
                return true;
            }
            gesture_->scale *= 1.0 + event.value();
            update({});
            return true;
        case Qt::PanNativeGesture:
            if (!gesture_) return false;
            gesture_->pan += event.delta();
            update(toOffset(event.delta()));
            return true;
        case Qt::RotateNativeGesture:
            if (!gesture_) return false;
            gesture_->rotation += event.value() * std::numbers::pi / 180.0;
            update({});
            return true;
        case Qt::EndNativeGesture:
            if (!gesture_) return false;
            host_.dispatchPointerEvent(PointerPanZoomEndEvent(init(*gesture_)));
            gesture_.reset();
            return true;
        default:
            return false;
    }
}

bool QtInputTranslator::keyEvent(const QKeyEvent& event) {
    std::optional<KeyEvent> key = keyEventFromQt(event, timeStampOf(event));
    if (!key) return false;
    return host_.dispatchKeyEvent(*key);
}

void QtInputTranslator::focusLost() {
    HardwareKeyboard::instance().clearState();
}

}  // namespace ui
