#pragma once
// Render boxes that hand pointer input to callbacks:
// - the raw pointer listener (down, move, up, cancel, hover, trackpad gestures and signals as they reach
//   the box along the hit path, in its coordinates);
// - the mouse region (enter, exit and hover of a mouse, and the cursor over it; see MouseTracker);
// - the tap region (pointer-downs outside and inside it, see tap_region.h).
// Callbacks are dropped when the box is disposed: a pointer's hit path may still hold the box, but the
// owner the callbacks reach is gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/listenable.h"
#include "toolkit/rendering/mouse_tracking.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/tap_region.h"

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

struct MouseRegionCallbacks {
    std::function<void(const PointerEnterEvent&)> onEnter = nullptr;
    std::function<void(const PointerExitEvent&)> onExit = nullptr;
    std::function<void(const PointerHoverEvent&)> onHover = nullptr;
};

// A region of the mouse tracker. Not opaque by default: it is hit wherever the pointer is inside it and
// lets what lies behind be hit as well, so nested and overlapping regions all hear enter and exit.
// The cursor is fixed, or resolved by a function and resolved again whenever `cursorChanges`
// notifies; a changed cursor shows after the next frame, without a rebuild.
class RenderMouseRegion : public RenderProxyBoxWithHitTestBehavior, public MouseTrackerAnnotation {
public:
    explicit RenderMouseRegion(MouseRegionCallbacks callbacks = {}, MouseCursor cursor = MouseCursor::defer(),
                               HitTestBehavior behavior = HitTestBehavior::translucent)
        : RenderProxyBoxWithHitTestBehavior(behavior), callbacks_(std::move(callbacks)), cursor_(cursor) {}

    void setCallbacks(MouseRegionCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    void setCursor(MouseCursor cursor);
    // A cursor that depends on something that changes (interaction states).
    void setCursorResolver(std::function<MouseCursor()> resolver, std::shared_ptr<Listenable> cursorChanges);

    // --- MouseTrackerAnnotation
    MouseCursor cursor() const override { return cursor_; }
    bool validForMouseTracker() const override { return attached() && !disposed(); }
    void onEnter(const PointerEvent& event) override;
    void onExit(const PointerEvent& event) override;

    void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
    void attach(PipelineOwner& owner) override;
    void detach() override;
    void dispose() override;

protected:
    Size computeSizeForNoChild(const BoxConstraints& constraints) override { return constraints.biggest(); }

private:
    void resolveCursor();
    void listen();

    MouseRegionCallbacks callbacks_;
    MouseCursor cursor_;
    std::function<MouseCursor()> resolver_;
    std::shared_ptr<Listenable> cursorChanges_;
    Remover remover_;
};

// A tap region (tap_region.h) over its child: registered with the window's registry while attached.
class RenderTapRegion : public RenderProxyBoxWithHitTestBehavior, public TapRegionTarget {
public:
    struct Callbacks {
        std::function<void(const PointerDownEvent&)> onTapOutside = nullptr;
        std::function<void(const PointerDownEvent&)> onTapInside = nullptr;
    };
    RenderTapRegion(Callbacks callbacks, bool enabled, std::string groupId,
                    HitTestBehavior behavior = HitTestBehavior::deferToChild)
        : RenderProxyBoxWithHitTestBehavior(behavior),
          callbacks_(std::move(callbacks)),
          enabled_(enabled),
          groupId_(std::move(groupId)) {}
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setGroupId(std::string groupId) { groupId_ = std::move(groupId); }

    bool tapRegionEnabled() const override { return enabled_ && attached() && !disposed(); }
    const std::string& tapRegionGroup() const override { return groupId_; }
    void handleTapOutside(const PointerDownEvent& event) override;
    void handleTapInside(const PointerDownEvent& event) override;

    void attach(PipelineOwner& owner) override;
    void detach() override;
    void dispose() override;

private:
    void unregister();

    Callbacks callbacks_;
    bool enabled_;
    std::string groupId_;
    std::weak_ptr<TapRegionRegistry> registry_;
};

}  // namespace ui
