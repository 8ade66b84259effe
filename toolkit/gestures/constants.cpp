#include "toolkit/gestures/constants.h"

namespace ui {

double computeHitSlop(PointerDeviceKind kind, const DeviceGestureSettings& settings) {
    switch (kind) {
        case PointerDeviceKind::mouse:
        case PointerDeviceKind::trackpad:
            return kPrecisePointerHitSlop;
        default:
            return settings.effectiveTouchSlop();
    }
}

double computePanSlop(PointerDeviceKind kind, const DeviceGestureSettings& settings) {
    switch (kind) {
        case PointerDeviceKind::mouse:
        case PointerDeviceKind::trackpad:
            return kPrecisePointerPanSlop;
        default:
            return settings.effectiveTouchSlop() * 2.0;
    }
}

double computeScaleSlop(PointerDeviceKind kind) {
    switch (kind) {
        case PointerDeviceKind::mouse:
        case PointerDeviceKind::trackpad:
            return kPrecisePointerScaleSlop;
        default:
            return kScaleSlop;
    }
}

}  // namespace ui
