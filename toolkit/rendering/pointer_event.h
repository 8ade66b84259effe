#pragma once
// Pointer input: the events the host window produces from Qt's mouse, touch, wheel and gesture events,
// and the two services that route them besides the hit path: the pointer router (per-pointer and
// global routes, which gesture recognisers listen on) and the pointer signal resolver (of all the
// handlers that want a wheel or pinch signal, only the first registered one runs).
//
// Events are immutable. `position` is always in the window's logical coordinates; a target receives a
// copy `transformed` by its hit-test entry, whose `localPosition` and `localDelta` are in the target's
// own coordinates (perspective included).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/gesture_arena.h"

namespace ui {

class HitTestResult;
class BoxHitTestResult;

enum class PointerDeviceKind { touch, mouse, stylus, invertedStylus, trackpad, unknown };
const char* toString(PointerDeviceKind kind);

// Button bits of PointerEvent::buttons.
constexpr int kPrimaryButton = 0x01;
constexpr int kSecondaryButton = 0x02;
constexpr int kTertiaryButton = 0x04;
constexpr int kPrimaryMouseButton = kPrimaryButton;
constexpr int kSecondaryMouseButton = kSecondaryButton;
constexpr int kMiddleMouseButton = kTertiaryButton;
constexpr int kBackMouseButton = 0x08;
constexpr int kForwardMouseButton = 0x10;
constexpr int kTouchContact = kPrimaryButton;
constexpr int kStylusContact = kPrimaryButton;
constexpr int kPrimaryStylusButton = kSecondaryButton;
constexpr int kSecondaryStylusButton = kTertiaryButton;

// A modifier key, each side on its own.
enum class ModifierKey : std::uint16_t {
    shiftLeft = 1 << 0,
    shiftRight = 1 << 1,
    controlLeft = 1 << 2,
    controlRight = 1 << 3,
    altLeft = 1 << 4,
    altRight = 1 << 5,
    metaLeft = 1 << 6,
    metaRight = 1 << 7,
    capsLock = 1 << 8,
};

// The modifier keys held down (as the hardware keyboard reports them).
class ModifierState {
public:
    constexpr ModifierState() = default;
    constexpr explicit ModifierState(std::uint16_t bits) : bits_(bits) {}
    constexpr ModifierState(std::initializer_list<ModifierKey> keys) {
        for (ModifierKey k : keys) bits_ |= static_cast<std::uint16_t>(k);
    }
    constexpr bool has(ModifierKey key) const { return (bits_ & static_cast<std::uint16_t>(key)) != 0; }
    constexpr bool shift() const { return has(ModifierKey::shiftLeft) || has(ModifierKey::shiftRight); }
    constexpr bool control() const { return has(ModifierKey::controlLeft) || has(ModifierKey::controlRight); }
    constexpr bool alt() const { return has(ModifierKey::altLeft) || has(ModifierKey::altRight); }
    constexpr bool meta() const { return has(ModifierKey::metaLeft) || has(ModifierKey::metaRight); }
    // Whether any of Shift, Control, Alt or Meta is held (Caps Lock does not count).
    constexpr bool any() const { return (bits_ & 0xFF) != 0; }
    constexpr ModifierState with(ModifierKey key, bool on = true) const {
        return ModifierState(on ? (bits_ | static_cast<std::uint16_t>(key))
                                : (bits_ & ~static_cast<std::uint16_t>(key)));
    }
    constexpr std::uint16_t bits() const { return bits_; }
    constexpr bool operator==(const ModifierState&) const = default;
    // "controlLeft+shiftRight", or "none". (Inline so that the key event layer can use it alone.)
    std::string describe() const {
        static constexpr const char* names[] = {"shiftLeft",    "shiftRight", "controlLeft",
                                                "controlRight", "altLeft",    "altRight",
                                                "metaLeft",     "metaRight",  "capsLock"};
        std::string out;
        for (int i = 0; i < 9; ++i) {
            if ((bits_ & (1u << i)) == 0) continue;
            if (!out.empty()) out += "+";
            out += names[i];
        }
        return out.empty() ? "none" : out;
    }

private:
    std::uint16_t bits_ = 0;
};

enum class PointerEventType {
    added,
    removed,
    hover,
    enter,
    exit,
    down,
    move,
    up,
    cancel,
    scroll,
    scale,
    panZoomStart,
    panZoomUpdate,
    panZoomEnd,
};
const char* toString(PointerEventType type);

// The fields every pointer event has, for designated initializers:
//   PointerDownEvent({.pointer = 1, .kind = PointerDeviceKind::mouse, .position = {10, 20}})
struct PointerEventInit {
    Duration timeStamp{0};
    // Identifies one contact from down to up (touch) or one mouse for its whole life.
    int pointer = 0;
    PointerDeviceKind kind = PointerDeviceKind::touch;
    // Identifies the input device (one mouse, one touch screen).
    int device = 0;
    // The window (view) the event belongs to.
    int viewId = 0;
    Offset position;
    // Movement since the previous event of this pointer.
    Offset delta;
    int buttons = 0;
    ModifierState modifiers;
    double pressure = 1.0;
    // Made up by the framework (a pointer that moved because the window scrolled), not sent by a device.
    bool synthesized = false;
};

class PointerEvent {
public:
    virtual ~PointerEvent() = default;

    PointerEventType type() const { return type_; }
    Duration timeStamp() const { return init_.timeStamp; }
    int pointer() const { return init_.pointer; }
    PointerDeviceKind kind() const { return init_.kind; }
    int device() const { return init_.device; }
    int viewId() const { return init_.viewId; }
    Offset position() const { return init_.position; }
    Offset delta() const { return init_.delta; }
    int buttons() const { return init_.buttons; }
    ModifierState modifiers() const { return init_.modifiers; }
    double pressure() const { return init_.pressure; }
    bool synthesized() const { return init_.synthesized; }
    const PointerEventInit& fields() const { return init_; }
    // Whether the pointer is in contact (a button held) during this event.
    bool down() const { return type_ == PointerEventType::down || type_ == PointerEventType::move; }
    // Scroll and scale signals: one-off events that do not belong to a down-up sequence.
    bool isSignal() const { return type_ == PointerEventType::scroll || type_ == PointerEventType::scale; }

    // In the coordinates of the target the event was transformed for (equal to the global ones when
    // no transform was applied).
    Offset localPosition() const { return localPosition_; }
    Offset localDelta() const { return localDelta_; }
    // The global-to-local transform applied, if any.
    const std::optional<Matrix4>& transform() const { return transform_; }

    // A copy seen through `transform` (global to local; nullopt = identity). Transforms do not
    // accumulate: the copy's local values are computed from the global ones.
    std::unique_ptr<PointerEvent> transformed(const std::optional<Matrix4>& transform) const;
    std::unique_ptr<PointerEvent> copy() const { return clone(); }

    template <class T>
    const T* as() const {
        return dynamic_cast<const T*>(this);
    }
    template <class T>
    bool is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    std::string describe() const;

    // `position` mapped by `transform` (nullopt: unchanged).
    static Offset transformPosition(const std::optional<Matrix4>& transform, Offset position);
    // The local delta of a movement that ended at `untransformedEnd` after moving `untransformedDelta`,
    // measured between the two mapped positions (right under perspective).
    static Offset transformDeltaViaPositions(const std::optional<Matrix4>& transform, Offset untransformedEnd,
                                             Offset untransformedDelta);

protected:
    PointerEvent(PointerEventType type, const PointerEventInit& init);
    PointerEvent(const PointerEvent&) = default;
    PointerEvent& operator=(const PointerEvent&) = default;
    virtual std::unique_ptr<PointerEvent> clone() const = 0;
    // Subclasses with positions of their own map them here.
    virtual void applyTransform(const std::optional<Matrix4>& /*transform*/) {}
    virtual std::string describeExtra() const { return {}; }

private:
    PointerEventType type_;
    PointerEventInit init_;
    Offset localPosition_;
    Offset localDelta_;
    std::optional<Matrix4> transform_;
};

namespace detail {
// Implements clone() for a concrete event type.
template <class Derived, class Base, PointerEventType Type>
class PointerEventOf : public Base {
public:
    explicit PointerEventOf(const PointerEventInit& init) : Base(Type, init) {}

protected:
    std::unique_ptr<PointerEvent> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
}  // namespace detail

// A device started being tracked (a mouse entered the window).
class PointerAddedEvent final
    : public detail::PointerEventOf<PointerAddedEvent, PointerEvent, PointerEventType::added> {
public:
    using PointerEventOf::PointerEventOf;
};

// A device stopped being tracked (a mouse left the window).
class PointerRemovedEvent final
    : public detail::PointerEventOf<PointerRemovedEvent, PointerEvent, PointerEventType::removed> {
public:
    using PointerEventOf::PointerEventOf;
};

// A pointer that is not in contact moved (a mouse with no button held).
class PointerHoverEvent final
    : public detail::PointerEventOf<PointerHoverEvent, PointerEvent, PointerEventType::hover> {
public:
    using PointerEventOf::PointerEventOf;
};

// The mouse tracker's notices that a pointer came over or left a region.
class PointerEnterEvent final
    : public detail::PointerEventOf<PointerEnterEvent, PointerEvent, PointerEventType::enter> {
public:
    using PointerEventOf::PointerEventOf;
    static PointerEnterEvent fromMouseEvent(const PointerEvent& event);
};

class PointerExitEvent final
    : public detail::PointerEventOf<PointerExitEvent, PointerEvent, PointerEventType::exit> {
public:
    using PointerEventOf::PointerEventOf;
    static PointerExitEvent fromMouseEvent(const PointerEvent& event);
};

// A contact started (a button pressed, a finger touched). A down event without buttons counts as the
// primary button.
class PointerDownEvent final
    : public detail::PointerEventOf<PointerDownEvent, PointerEvent, PointerEventType::down> {
public:
    explicit PointerDownEvent(const PointerEventInit& init);
};

// A pointer in contact moved.
class PointerMoveEvent final
    : public detail::PointerEventOf<PointerMoveEvent, PointerEvent, PointerEventType::move> {
public:
    using PointerEventOf::PointerEventOf;
};

// The contact ended.
class PointerUpEvent final
    : public detail::PointerEventOf<PointerUpEvent, PointerEvent, PointerEventType::up> {
public:
    using PointerEventOf::PointerEventOf;
};

// The contact was taken away (the window lost the pointer, the system took over the gesture): whoever
// follows the pointer must drop what it was doing.
class PointerCancelEvent final
    : public detail::PointerEventOf<PointerCancelEvent, PointerEvent, PointerEventType::cancel> {
public:
    using PointerEventOf::PointerEventOf;
};

// One-off signals, dispatched along the hit path and then resolved by the PointerSignalResolver.
class PointerSignalEvent : public PointerEvent {
protected:
    using PointerEvent::PointerEvent;
};

// A wheel or trackpad scroll. `scrollDelta` is in logical pixels, positive when the content should move
// towards the end (down or right).
class PointerScrollEvent final
    : public detail::PointerEventOf<PointerScrollEvent, PointerSignalEvent, PointerEventType::scroll> {
public:
    PointerScrollEvent(const PointerEventInit& init, Offset scrollDelta);
    Offset scrollDelta() const { return scrollDelta_; }

protected:
    std::string describeExtra() const override;

private:
    Offset scrollDelta_;
};

// A platform pinch gesture, as a scale factor relative to the previous one.
class PointerScaleEvent final
    : public detail::PointerEventOf<PointerScaleEvent, PointerSignalEvent, PointerEventType::scale> {
public:
    PointerScaleEvent(const PointerEventInit& init, double scale);
    double scale() const { return scale_; }

protected:
    std::string describeExtra() const override;

private:
    double scale_;
};

// Trackpad pan-and-zoom gestures: a start, updates with the accumulated pan and scale, and an end.
// They are routed like a down-move-up sequence (the start's hit path receives the updates and the end).
class PointerPanZoomStartEvent final
    : public detail::PointerEventOf<PointerPanZoomStartEvent, PointerEvent, PointerEventType::panZoomStart> {
public:
    using PointerEventOf::PointerEventOf;
};

class PointerPanZoomUpdateEvent final : public detail::PointerEventOf<PointerPanZoomUpdateEvent, PointerEvent,
                                                                      PointerEventType::panZoomUpdate> {
public:
    // `pan` is the total pan since the start, `panDelta` the change since the last update; `scale` and
    // `rotation` (radians) are totals since the start.
    PointerPanZoomUpdateEvent(const PointerEventInit& init, Offset pan, Offset panDelta, double scale,
                              double rotation = 0);
    Offset pan() const { return pan_; }
    Offset panDelta() const { return panDelta_; }
    Offset localPan() const { return localPan_; }
    Offset localPanDelta() const { return localPanDelta_; }
    double scale() const { return scale_; }
    double rotation() const { return rotation_; }

protected:
    void applyTransform(const std::optional<Matrix4>& transform) override;
    std::string describeExtra() const override;

private:
    Offset pan_, panDelta_, localPan_, localPanDelta_;
    double scale_, rotation_;
};

class PointerPanZoomEndEvent final
    : public detail::PointerEventOf<PointerPanZoomEndEvent, PointerEvent, PointerEventType::panZoomEnd> {
public:
    using PointerEventOf::PointerEventOf;
};

// Decides which of several interested parties handles a pointer signal: while a signal travels along
// its hit path (innermost first), each target that could act on it registers a handler; afterwards the
// dispatcher resolves the signal and only the first registered handler runs. So a nested scroll view
// under the mouse takes the wheel and the one around it does not.
class PointerSignalResolver {
public:
    using Handler = std::function<void(const PointerSignalEvent& event)>;

    // Registers `handler` for `event` (the event as the registering target received it). Registrations
    // after the first for the same signal are ignored. (`register` is a C++ keyword.)
    void registerHandler(const PointerSignalEvent& event, Handler handler);
    // Runs the first handler registered for `event` (with the event it was registered with) and clears
    // the registration. Registrations for another event are dropped without running.
    void resolve(const PointerSignalEvent& event);
    bool hasRegistration() const { return handler_ != nullptr; }

private:
    std::unique_ptr<PointerEvent> event_;
    Handler handler_;
};

using PointerRoute = std::function<void(const PointerEvent& event)>;

// Routes beyond the hit path. A route for one pointer sees every later event of that pointer (a gesture
// recogniser follows the pointer it was given at down); a global route sees every event of every
// pointer (for example to notice every pointer-down anywhere). Events reach a route through the
// transform it was added with.
class PointerRouter {
public:
    // Returns an id for removeRoute.
    int addRoute(int pointer, PointerRoute route, std::optional<Matrix4> transform = std::nullopt);
    int addGlobalRoute(PointerRoute route, std::optional<Matrix4> transform = std::nullopt);
    // Removing an unknown or already removed id does nothing.
    void removeRoute(int id);

    // Delivers `event` to the routes of its pointer, then to the global routes. Routes added meanwhile
    // wait for the next event; routes removed meanwhile are skipped. A throwing route is reported and
    // the others still run.
    void route(const PointerEvent& event);

    std::size_t routeCount(int pointer) const;
    std::size_t globalRouteCount() const;

private:
    struct Entry {
        int id;
        int pointer;  // -1: global
        PointerRoute route;
        std::optional<Matrix4> transform;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

class MouseTracker;
class TapRegionRegistry;

// The pointer services of the window in force: its router, its gesture arena, its signal resolver, its
// tap regions, its mouse tracker and its hit tester. The host installs its own for its lifetime (as a
// FakeClock installs its scheduler); without one, a process-wide instance created on first use answers.
class PointerBinding {
public:
    using HitTester = std::function<void(BoxHitTestResult& result, Offset position, int viewId)>;

    PointerBinding();
    ~PointerBinding();
    PointerBinding(const PointerBinding&) = delete;
    PointerBinding& operator=(const PointerBinding&) = delete;

    static PointerBinding& instance();
    // Alive while this binding exists (objects that outlive a window check it before using it).
    LivenessToken token() const { return liveness_.token(); }
    // Installs `binding` as current and returns the previous one (null: the process-wide default).
    static PointerBinding* install(PointerBinding* binding);

    PointerRouter& router() { return router_; }
    PointerSignalResolver& signalResolver() { return resolver_; }
    GestureArenaManager& gestureArena() { return *arena_; }
    const std::shared_ptr<GestureArenaManager>& gestureArenaPtr() const { return arena_; }
    TapRegionRegistry& tapRegions() { return *tapRegions_; }
    const std::shared_ptr<TapRegionRegistry>& tapRegionsPtr() const { return tapRegions_; }
    // The window's mouse tracker (null without a host): whether a mouse is connected, what it is over.
    MouseTracker* mouseTracker() const { return mouseTracker_; }
    void setMouseTracker(MouseTracker* tracker) { mouseTracker_ = tracker; }

    // A route that sees every event of every pointer of this window (every pointer-down anywhere, for
    // example) until the returned remover is called; calling it after the window is gone does nothing.
    [[nodiscard]] Remover addGlobalRoute(PointerRoute route);

    // Hit tests the window `viewId` at a logical position: entries innermost first.
    void setHitTester(HitTester hitTester) { hitTester_ = std::move(hitTester); }
    void hitTestInView(BoxHitTestResult& result, Offset position, int viewId = 0) const;

private:
    PointerRouter router_;
    PointerSignalResolver resolver_;
    std::shared_ptr<GestureArenaManager> arena_;
    std::shared_ptr<TapRegionRegistry> tapRegions_;
    MouseTracker* mouseTracker_ = nullptr;
    HitTester hitTester_;
    Liveness liveness_;
};

}  // namespace ui
