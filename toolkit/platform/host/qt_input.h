#pragma once
// Turns Qt's input events into the toolkit's and hands them to a ViewHost, keeping what translation
// needs between events: the pointer id of the current mouse press, the touch points that are down,
// whether the mouse is inside the window, a running trackpad gesture.
//
// - Mouse: entering the window adds the mouse, leaving removes it; moves without a button are hovers.
//   The first button pressed starts a contact (a new pointer id), further presses and releases while a
//   button is held are moves with the new buttons, releasing the last button ends it. Mouse events Qt
//   made up from touch are dropped (touch comes as touch).
// - Wheel: one notch (120 eighths of a degree) scrolls kWheelPixelsPerNotch logical pixels; trackpads'
//   pixel deltas are used as they are. Positive deltas move content towards the end. With Shift held a
//   purely vertical wheel scrolls horizontally.
// - Trackpad native gestures: a begin/zoom/pan/rotate/end sequence becomes pan-zoom start/update/end;
//   a zoom outside a sequence becomes a scale signal.
// - Modifiers: every pointer event brings the hardware keyboard's modifiers in line with Qt's and
//   carries them.

#include <QPointF>
#include <map>
#include <optional>

#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/pointer_event.h"

class QEnterEvent;
class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;

namespace ui {

class ViewHost;

// Device ids the translator gives: one mouse, one touch screen, one trackpad.
constexpr int kMouseDeviceId = 0;
constexpr int kTouchDeviceId = 1;
constexpr int kTrackpadDeviceId = 2;

class QtInputTranslator {
public:
    static constexpr double kWheelPixelsPerNotch = 100.0;

    explicit QtInputTranslator(ViewHost& host) : host_(host) {}

    // Each returns whether the event was used.
    bool mouseEvent(const QMouseEvent& event);
    void enterEvent(QPointF position, Duration timeStamp);
    void leaveEvent(Duration timeStamp);
    bool wheelEvent(const QWheelEvent& event);
    bool touchEvent(const QTouchEvent& event);
    bool nativeGestureEvent(const QNativeGestureEvent& event);
    bool keyEvent(const QKeyEvent& event);
    // The window lost focus: held keys are forgotten.
    void focusLost();

    bool mouseInside() const { return mouseInside_; }

    static Duration timeStampOf(const QInputEvent& event);
    // The scroll delta a wheel gives with these modifiers held: Shift turns a purely vertical delta
    // sideways.
    static Offset wheelDeltaWithModifiers(Offset delta, ModifierState modifiers);

private:
    PointerEventInit mouseInit(QPointF position, Duration timeStamp, int buttons) const;
    void ensureMouseAdded(QPointF position, Duration timeStamp);
    void syncModifiers(const QInputEvent& event);

    ViewHost& host_;
    int nextPointer_ = 1;
    int mousePointer_ = 0;
    int mouseButtons_ = 0;
    bool mouseInside_ = false;
    std::optional<QPointF> lastMousePosition_;
    struct TouchPoint {
        int pointer;
        QPointF position;
    };
    std::map<int, TouchPoint> touches_;
    struct Gesture {
        int pointer;
        QPointF position;
        QPointF pan;
        double scale = 1.0;
        double rotation = 0.0;
    };
    std::optional<Gesture> gesture_;
};

}  // namespace ui
