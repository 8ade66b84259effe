#include "toolkit/rendering/pointer_listener.h"

#include "toolkit/rendering/render_object.h"

namespace ui {

namespace {
// Takes the callback by value: a callback may replace the callbacks (a rebuild) while it runs, and only
// the one being called needs to outlive that.
template <class E, class F>
void call(F callback, const PointerEvent& event) {
    if (callback) callback(static_cast<const E&>(event));
}
}  // namespace

void RenderPointerListener::handleEvent(const PointerEvent& event, const HitTestEntry& /*entry*/) {
    const PointerListenerCallbacks& c = callbacks_;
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

// ----------------------------------------------------------------------------------------------
// RenderMouseRegion

void RenderMouseRegion::setCursor(MouseCursor cursor) {
    resolver_ = nullptr;
    if (remover_) remover_();
    remover_ = nullptr;
    cursorChanges_.reset();
    if (cursor == cursor_) return;
    cursor_ = cursor;
    // The tracker resolves cursors after each frame.
    if (owner()) owner()->requestVisualUpdate();
}

void RenderMouseRegion::setCursorResolver(std::function<MouseCursor()> resolver,
                                          std::shared_ptr<Listenable> cursorChanges) {
    const bool sameSource = cursorChanges == cursorChanges_;
    resolver_ = std::move(resolver);
    if (!sameSource) {
        if (remover_) remover_();
        remover_ = nullptr;
        cursorChanges_ = std::move(cursorChanges);
        if (attached()) listen();
    }
    resolveCursor();
}

void RenderMouseRegion::listen() {
    if (!cursorChanges_ || remover_) return;
    remover_ = cursorChanges_->addListener([this] { resolveCursor(); });
}

void RenderMouseRegion::resolveCursor() {
    if (!resolver_) return;
    const MouseCursor cursor = resolver_();
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (owner()) owner()->requestVisualUpdate();
}

void RenderMouseRegion::onEnter(const PointerEvent& event) {
    if (auto callback = callbacks_.onEnter) callback(static_cast<const PointerEnterEvent&>(event));
}

void RenderMouseRegion::onExit(const PointerEvent& event) {
    if (auto callback = callbacks_.onExit) callback(static_cast<const PointerExitEvent&>(event));
}

void RenderMouseRegion::handleEvent(const PointerEvent& event, const HitTestEntry& /*entry*/) {
    if (event.type() != PointerEventType::hover) return;
    if (auto callback = callbacks_.onHover) callback(static_cast<const PointerHoverEvent&>(event));
}

void RenderMouseRegion::attach(PipelineOwner& owner) {
    RenderProxyBoxWithHitTestBehavior::attach(owner);
    listen();
    resolveCursor();
}

void RenderMouseRegion::detach() {
    if (remover_) remover_();
    remover_ = nullptr;
    RenderProxyBoxWithHitTestBehavior::detach();
}

void RenderMouseRegion::dispose() {
    if (remover_) remover_();
    remover_ = nullptr;
    callbacks_ = {};
    resolver_ = nullptr;
    cursorChanges_.reset();
    RenderProxyBoxWithHitTestBehavior::dispose();
}

// ----------------------------------------------------------------------------------------------
// RenderTapRegion

void RenderTapRegion::handleTapOutside(const PointerDownEvent& event) {
    if (auto callback = callbacks_.onTapOutside) callback(event);
}

void RenderTapRegion::handleTapInside(const PointerDownEvent& event) {
    if (auto callback = callbacks_.onTapInside) callback(event);
}

void RenderTapRegion::attach(PipelineOwner& owner) {
    RenderProxyBoxWithHitTestBehavior::attach(owner);
    std::shared_ptr<TapRegionRegistry> registry = PointerBinding::instance().tapRegionsPtr();
    registry->add(this);
    registry_ = registry;
}

void RenderTapRegion::unregister() {
    if (auto registry = registry_.lock()) registry->remove(this);
    registry_.reset();
}

void RenderTapRegion::detach() {
    unregister();
    RenderProxyBoxWithHitTestBehavior::detach();
}

void RenderTapRegion::dispose() {
    unregister();
    callbacks_ = {};
    RenderProxyBoxWithHitTestBehavior::dispose();
}

}  // namespace ui
