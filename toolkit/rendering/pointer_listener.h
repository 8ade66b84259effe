#pragma once
// Render boxes that hand pointer input to callbacks: the raw pointer listener (down, move, up, cancel,
// hover, trackpad gestures and signals as they reach the box along the hit path, in its coordinates).
// Callbacks are dropped when the box is disposed: a pointer's hit path may still hold the box, but the
// owner the callbacks reach is gone.

#include <functional>

#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/proxy_box.h"

namespace ui {

struct PointerListenerCallbacks {
    std::function<void(const PointerDownEvent&)> onPointerDown = nullptr;
    std::function<void(const PointerMoveEvent&)> onPointerMove = nullptr;
    std::function<void(const PointerUpEvent&)> onPointerUp = nullptr;
    std::function<void(const PointerHoverEvent&)> onPointerHover = nullptr;
    std::function<void(const PointerCancelEvent&)> onPointerCancel = nullptr;
    std::function<void(const PointerPanZoomStartEvent&)> onPointerPanZoomStart = nullptr;
    std::function<void(const PointerPanZoomUpdateEvent&)> onPointerPanZoomUpdate = nullptr;
    std::function<void(const PointerPanZoomEndEvent&)> onPointerPanZoomEnd = nullptr;
    std::function<void(const PointerSignalEvent&)> onPointerSignal = nullptr;
};

class RenderPointerListener : public RenderProxyBoxWithHitTestBehavior {
public:
    explicit RenderPointerListener(PointerListenerCallbacks callbacks = {},
                                   HitTestBehavior behavior = HitTestBehavior::deferToChild)
        : RenderProxyBoxWithHitTestBehavior(behavior), callbacks_(std::move(callbacks)) {}
    void setCallbacks(PointerListenerCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
    void dispose() override;

protected:
    // Without a child the listener fills what it is given (an empty listening area).
    Size computeSizeForNoChild(const BoxConstraints& constraints) override { return constraints.biggest(); }

private:
    PointerListenerCallbacks callbacks_;
};

}  // namespace ui
