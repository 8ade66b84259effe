#pragma once
// The long-press recogniser: the primary button held for a duration (500 ms by default) without moving
// further than the touch slop. At the deadline it claims the arena (a tap on the same spot is
// cancelled), reports the start, then moves while held, and the end with a velocity when released.
// Released before the deadline, the gesture is cancelled (onLongPressCancel after onLongPressDown).

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/gestures/recognizer.h"
#include "toolkit/gestures/velocity_tracker.h"

namespace ui {

struct LongPressDownDetails {
    Offset globalPosition;
    Offset localPosition;
    PointerDeviceKind kind = PointerDeviceKind::touch;
};

struct LongPressStartDetails {
    Offset globalPosition;
    Offset localPosition;
};

struct LongPressMoveUpdateDetails {
    Offset globalPosition;
    Offset localPosition;
    // From where the long press started.
    Offset offsetFromOrigin;
    Offset localOffsetFromOrigin;
};

struct LongPressEndDetails {
    Offset globalPosition;
    Offset localPosition;
    Velocity velocity;
};

class LongPressGestureRecognizer : public PrimaryPointerGestureRecognizer {
public:
    // Moves after the long press was accepted never cancel it.
    explicit LongPressGestureRecognizer(Duration duration = kLongPressTimeout)
        : PrimaryPointerGestureRecognizer(duration, kTouchSlop, std::nullopt), duration_(duration) {}

    std::function<void(const LongPressDownDetails&)> onLongPressDown;
    std::function<void()> onLongPressCancel;
    std::function<void()> onLongPress;
    std::function<void(const LongPressStartDetails&)> onLongPressStart;
    std::function<void(const LongPressMoveUpdateDetails&)> onLongPressMoveUpdate;
    std::function<void()> onLongPressUp;
    std::function<void(const LongPressEndDetails&)> onLongPressEnd;

    Duration duration() const { return duration_; }
    void setDuration(Duration duration) {
        duration_ = duration;
        setDeadline(duration);
    }
    void acceptGesture(int /*pointer*/) override {}
    // Losing the arena before the deadline (a drag won) cancels a press that was reported down.
    void rejectGesture(int pointer) override;
    void dispose() override;
    std::string debugDescription() const override { return "long press"; }

protected:
    bool isPointerAllowed(const PointerDownEvent& event) override;
    void handlePrimaryPointer(const PointerEvent& event) override;
    void didExceedDeadline(const PointerDownEvent& down) override;
    void resolve(GestureDisposition disposition) override;

private:
    void checkCancel();
    void reset();

    Duration duration_;
    bool accepted_ = false;
    bool pressDown_ = false;
    std::optional<Offset> originGlobal_;
    std::optional<Offset> originLocal_;
    int initialButtons_ = 0;
    std::optional<VelocityTracker> velocity_;
};

}  // namespace ui
