#pragma once
// Distances and times that decide what a pointer movement means, and the device's gesture settings.

#include <optional>

#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/pointer_event.h"

namespace ui {

// How far a touch travels before it counts as a drag, when the platform reports nothing.
inline constexpr double kTouchSlop = 18.0;
// A pan needs twice that: it may go any way, so a jittery tap must not start one.
inline constexpr double kPanSlop = kTouchSlop * 2.0;
inline constexpr double kScaleSlop = kTouchSlop;
// Mice and trackpads are precise: a drag starts after a pixel (two for a pan).
inline constexpr double kPrecisePointerHitSlop = 1.0;
inline constexpr double kPrecisePointerPanSlop = kPrecisePointerHitSlop * 2.0;
inline constexpr double kPrecisePointerScaleSlop = kPrecisePointerHitSlop;

// A tap that is still held after this long shows its tap-down even while the arena is undecided.
inline constexpr Duration kPressTimeout = milliseconds(100);
inline constexpr Duration kLongPressTimeout = milliseconds(500);
// A second tap within this time (and no sooner than the minimum) makes a double tap.
inline constexpr Duration kDoubleTapTimeout = milliseconds(300);
inline constexpr Duration kDoubleTapMinTime = milliseconds(40);
// The second tap of a double tap must go down within this distance of the first.
inline constexpr double kDoubleTapSlop = 100.0;
inline constexpr double kDoubleTapTouchSlop = kTouchSlop;

// Logical pixels per second.
inline constexpr double kMinFlingVelocity = 50.0;
inline constexpr double kMaxFlingVelocity = 8000.0;
inline constexpr double kMinFlingDistance = kTouchSlop;

// Gesture settings reported by the device. Absent values mean "use the toolkit's default".
struct DeviceGestureSettings {
    std::optional<double> touchSlop = std::nullopt;
    // The touch slop to use: the reported one, else kTouchSlop.
    double effectiveTouchSlop() const { return touchSlop.value_or(kTouchSlop); }
    bool operator==(const DeviceGestureSettings&) const = default;
};

// The distance a pointer of `kind` moves before a one-axis drag starts.
double computeHitSlop(PointerDeviceKind kind, const DeviceGestureSettings& settings);
// The distance before a pan (any direction) starts.
double computePanSlop(PointerDeviceKind kind, const DeviceGestureSettings& settings);
// The span change before a scale starts.
double computeScaleSlop(PointerDeviceKind kind);

}  // namespace ui
