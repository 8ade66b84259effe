#include "toolkit/rendering/pointer_listener.h"

namespace ui {

namespace {
template <class E, class F>
void call(const F& callback, const PointerEvent& event) {
    if (callback) callback(static_cast<const E&>(event));
}
}  // namespace

void RenderPointerListener::handleEvent(const PointerEvent& event, const HitTestEntry& /*entry*/) {
    // A copy: a callback may replace the callbacks (a rebuild) while it runs.
    const PointerListenerCallbacks c = callbacks_;
    switch (event.type()) {
        case PointerEventType::down:
            call<PointerDownEvent>(c.onPointerDown, event);
            break;
        case PointerEventType::move:
            call<PointerMoveEvent>(c.onPointerMove, event);
            break;
        case PointerEventType::up:
            call<PointerUpEvent>(c.onPointerUp, event);
            break;
        case PointerEventType::hover:
            call<PointerHoverEvent>(c.onPointerHover, event);
            break;
        case PointerEventType::cancel:
            call<PointerCancelEvent>(c.onPointerCancel, event);
            break;
        case PointerEventType::panZoomStart:
            call<PointerPanZoomStartEvent>(c.onPointerPanZoomStart, event);
            break;
        case PointerEventType::panZoomUpdate:
            call<PointerPanZoomUpdateEvent>(c.onPointerPanZoomUpdate, event);
            break;
        case PointerEventType::panZoomEnd:
            call<PointerPanZoomEndEvent>(c.onPointerPanZoomEnd, event);
            break;
        case PointerEventType::scroll:
        case PointerEventType::scale:
            call<PointerSignalEvent>(c.onPointerSignal, event);
            break;
        default:
            break;
    }
}

void RenderPointerListener::dispose() {
    callbacks_ = {};
    RenderProxyBoxWithHitTestBehavior::dispose();
}

}  // namespace ui
