#pragma once
// Gesture recognisers: objects that watch pointers and decide what the user meant (a tap, a drag, a
// long press). A detector hands each pointer-down in its area to its recognisers (addPointer); a
// recogniser that is interested follows the pointer through the pointer router and joins the pointer's
// gesture arena, where it competes with every other recogniser that follows the same pointer.
//
// Recognisers are shared objects (std::shared_ptr) owned by whoever created them (a detector's state);
// the router and the arena hold them weakly, so one that is disposed or destroyed just drops out.
// dispose() gives up every arena, stops following pointers, cancels timers and drops the callbacks:
// nothing calls into its owner afterwards.
//
// Every callback into the owner is guarded: an exception is reported and the gesture goes on.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "toolkit/core/guard.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/gestures/constants.h"
#include "toolkit/rendering/gesture_arena.h"
#include "toolkit/rendering/pointer_event.h"

namespace ui {

// Whether a down with `buttons` may start this gesture.
using AllowedButtonsFilter = std::function<bool(int buttons)>;
// The filter that admits exactly the primary button.
bool primaryButtonOnly(int buttons);

class GestureRecognizer : public GestureArenaMember, public std::enable_shared_from_this<GestureRecognizer> {
public:
    GestureRecognizer() = default;
    ~GestureRecognizer() override;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // A pointer went down in the detector's area (the event as the detector received it, in its local
    // coordinates). Allowed pointers are followed; others are told to handleNonAllowedPointer.
    void addPointer(const PointerDownEvent& event);
    // A trackpad gesture started in the detector's area.
    void addPointerPanZoom(const PointerPanZoomStartEvent& event);

    // Device kinds this recogniser follows (all when empty).
    void setSupportedDevices(std::set<PointerDeviceKind> kinds) { supportedDevices_ = std::move(kinds); }
    const std::set<PointerDeviceKind>& supportedDevices() const { return supportedDevices_; }
    void setAllowedButtonsFilter(AllowedButtonsFilter filter) { allowedButtonsFilter_ = std::move(filter); }
    void setGestureSettings(DeviceGestureSettings settings) { gestureSettings_ = settings; }
    const DeviceGestureSettings& gestureSettings() const { return gestureSettings_; }

    // Gives up every arena and pointer; callbacks never run afterwards. Idempotent.
    virtual void dispose();
    bool disposed() const { return disposed_; }
    // A name for diagnostics ("tap", "horizontal drag").
    virtual std::string debugDescription() const = 0;

protected:
    virtual bool isPointerAllowed(const PointerDownEvent& event);
    virtual bool isPointerPanZoomAllowed(const PointerPanZoomStartEvent& event);
    virtual void addAllowedPointer(const PointerDownEvent& /*event*/) {}
    virtual void handleNonAllowedPointer(const PointerDownEvent& /*event*/) {}
    virtual void addAllowedPointerPanZoom(const PointerPanZoomStartEvent& /*event*/) {}
    // The device kind of a pointer this recogniser was given (touch when unknown).
    PointerDeviceKind kindForPointer(int pointer) const;
    // Forgets what was noted about a pointer this recogniser no longer follows.
    void forgetPointer(int pointer) { pointerKinds_.erase(pointer); }
    // Whether this recogniser follows `pointer` now (what it does not follow is forgotten at once).
    virtual bool followsPointer(int /*pointer*/) const { return false; }

    // Runs a callback of the owner; an exception is reported naming the recogniser and `name`.
    template <class F>
    void invokeCallback(std::string_view name, F&& f) {
        if (disposed_) return;
        const std::string context =
            "while handling a " + debugDescription() + " gesture (" + std::string(name) + ")";
        runGuarded(context, std::forward<F>(f));
    }

    // The pointer services of the window this recogniser was first given a pointer in.
    PointerBinding* binding() const { return bindingToken_.alive() ? binding_ : nullptr; }
    GestureArenaManager* arena() const;
    std::shared_ptr<GestureArenaManager> arenaPtr() const { return arena_.lock(); }
    PointerRouter* router() const {
        PointerBinding* b = binding();
        return b ? &b->router() : nullptr;
    }

private:
    void bindTo(PointerBinding& binding);

    std::set<PointerDeviceKind> supportedDevices_;
    AllowedButtonsFilter allowedButtonsFilter_;
    DeviceGestureSettings gestureSettings_;
    std::map<int, PointerDeviceKind> pointerKinds_;
    PointerBinding* binding_ = nullptr;
    LivenessToken bindingToken_;
    std::weak_ptr<GestureArenaManager> arena_;
    bool disposed_ = false;
};

// A recogniser that follows one sequence of pointers (down to up) at a time, with one arena entry per
// pointer it follows.
class OneSequenceGestureRecognizer : public GestureRecognizer {
public:
    void acceptGesture(int /*pointer*/) override {}
    void rejectGesture(int /*pointer*/) override {}
    void dispose() override;

protected:
    // Every later event of a followed pointer (the down included).
    virtual void handleEvent(const PointerEvent& event) = 0;
    // The last followed pointer went away.
    virtual void didStopTrackingLastPointer(int pointer) = 0;
    void handleNonAllowedPointer(const PointerDownEvent& event) override;

    // Follows `pointer` (through `transform`, global to local) and joins its arena.
    void startTrackingPointer(int pointer, const std::optional<Matrix4>& transform);
    void stopTrackingPointer(int pointer);
    void stopTrackingIfPointerNoLongerDown(const PointerEvent& event);
    // Resolves every arena this recogniser is in.
    virtual void resolve(GestureDisposition disposition);
    void resolvePointer(int pointer, GestureDisposition disposition);
    bool isTracking(int pointer) const { return routes_.count(pointer) > 0; }
    bool followsPointer(int pointer) const override { return isTracking(pointer); }
    std::size_t trackedPointerCount() const { return routes_.size(); }

private:
    std::map<int, GestureArenaEntry> entries_;
    std::map<int, int> routes_;  // pointer -> router id
};

enum class GestureRecognizerState { ready, possible, defunct };

// Follows a primary pointer, optionally with a deadline (a timer started at down) and slop tolerances
// before and after the gesture was accepted: moving further rejects the gesture.
class PrimaryPointerGestureRecognizer : public OneSequenceGestureRecognizer {
public:
    explicit PrimaryPointerGestureRecognizer(std::optional<Duration> deadline = std::nullopt,
                                             std::optional<double> preAcceptSlopTolerance = kTouchSlop,
                                             std::optional<double> postAcceptSlopTolerance = kTouchSlop)
        : deadline_(deadline),
          preAcceptSlopTolerance_(preAcceptSlopTolerance),
          postAcceptSlopTolerance_(postAcceptSlopTolerance) {}

    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;
    void dispose() override;

    GestureRecognizerState state() const { return state_; }
    std::optional<int> primaryPointer() const { return primaryPointer_; }

protected:
    void setDeadline(std::optional<Duration> deadline) { deadline_ = deadline; }
    void addAllowedPointer(const PointerDownEvent& event) override;
    void handleEvent(const PointerEvent& event) override;
    void didStopTrackingLastPointer(int pointer) override;
    virtual void handlePrimaryPointer(const PointerEvent& event) = 0;
    // The deadline passed with the pointer still down (`down` is its down event).
    virtual void didExceedDeadline(const PointerDownEvent& /*down*/) {}

    Offset initialGlobalPosition() const { return initialGlobal_; }
    Offset initialLocalPosition() const { return initialLocal_; }
    bool gestureAccepted() const { return gestureAccepted_; }
    void stopTimer();

private:
    std::optional<Duration> deadline_;
    std::optional<double> preAcceptSlopTolerance_;
    std::optional<double> postAcceptSlopTolerance_;
    GestureRecognizerState state_ = GestureRecognizerState::ready;
    std::optional<int> primaryPointer_;
    Offset initialGlobal_;
    Offset initialLocal_;
    bool gestureAccepted_ = false;
    Timer timer_;
};

}  // namespace ui
