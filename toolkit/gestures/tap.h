#pragma once
// The tap recogniser: a pointer that goes down and comes up without moving further than the touch slop,
// for the primary, secondary (right) or tertiary (middle) button. Tap-down is reported when the
// recogniser wins the arena or, while the arena is undecided, after a short press timeout; tap-cancel
// when it loses after reporting tap-down (another recogniser won, the pointer moved too far, the
// buttons changed or the pointer was cancelled).
//
//   auto tap = std::make_shared<TapGestureRecognizer>();
//   tap->onTapUp = [](const TapUpDetails& d) { if (d.modifiers.control()) ...; };
//   tap->onTap = [] { ... };

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/gestures/recognizer.h"

namespace ui {

struct TapDownDetails {
    Offset globalPosition;
    Offset localPosition;
    PointerDeviceKind kind = PointerDeviceKind::touch;
    int buttons = kPrimaryButton;
    // The modifier keys held when the pointer went down.
    ModifierState modifiers;
};

struct TapUpDetails {
    Offset globalPosition;
    Offset localPosition;
    PointerDeviceKind kind = PointerDeviceKind::touch;
    // The modifier keys held when the pointer came up (a Control-click).
    ModifierState modifiers;
};

// Tap-down and tap-up bookkeeping shared by the tap recognisers: one pointer at a time.
class BaseTapGestureRecognizer : public PrimaryPointerGestureRecognizer {
public:
    BaseTapGestureRecognizer() : PrimaryPointerGestureRecognizer(kPressTimeout) {}
    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;

protected:
    virtual void handleTapDown(const PointerDownEvent& down) = 0;
    virtual void handleTapUp(const PointerDownEvent& down, const PointerUpEvent& up) = 0;
    // `event` is the cancel event, or null when the arena took the gesture away.
    virtual void handleTapCancel(const PointerDownEvent& down, const PointerEvent* event) = 0;

    void addAllowedPointer(const PointerDownEvent& event) override;
    void handlePrimaryPointer(const PointerEvent& event) override;
    void didExceedDeadline(const PointerDownEvent& down) override;
    void resolve(GestureDisposition disposition) override;

private:
    void checkDown();
    void checkUp();
    void checkCancel(const PointerEvent* event);
    void reset();

    std::unique_ptr<PointerEvent> down_;
    std::unique_ptr<PointerEvent> up_;
    bool sentTapDown_ = false;
    bool wonArenaForPrimaryPointer_ = false;
};

class TapGestureRecognizer : public BaseTapGestureRecognizer {
public:
    std::function<void(const TapDownDetails&)> onTapDown;
    std::function<void(const TapUpDetails&)> onTapUp;
    std::function<void()> onTap;
    std::function<void()> onTapCancel;
    std::function<void()> onSecondaryTap;
    std::function<void(const TapDownDetails&)> onSecondaryTapDown;
    std::function<void(const TapUpDetails&)> onSecondaryTapUp;
    std::function<void()> onSecondaryTapCancel;
    std::function<void(const TapDownDetails&)> onTertiaryTapDown;
    std::function<void(const TapUpDetails&)> onTertiaryTapUp;
    std::function<void()> onTertiaryTapCancel;

    std::string debugDescription() const override { return "tap"; }
    void dispose() override;

protected:
    bool isPointerAllowed(const PointerDownEvent& event) override;
    void handleTapDown(const PointerDownEvent& down) override;
    void handleTapUp(const PointerDownEvent& down, const PointerUpEvent& up) override;
    void handleTapCancel(const PointerDownEvent& down, const PointerEvent* event) override;
};

}  // namespace ui
