#include "src/design_system/layout/viewport_visibility.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/layout/render_viewport_visibility.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/viewport.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"

namespace hv {

RenderHvViewportVisibility::RenderHvViewportVisibility() = default;

RenderHvViewportVisibility::~RenderHvViewportVisibility() {
    *alive_ = false;
    unlisten();
}

void RenderHvViewportVisibility::setMargin(double margin) {
    if (margin == margin_) return;
    margin_ = margin;
    scheduleCheck();
}

void RenderHvViewportVisibility::setCallback(std::function<void(bool)> callback) {
    callback_ = std::move(callback);
}

void RenderHvViewportVisibility::setScrollPositions(std::vector<std::shared_ptr<ui::Listenable>> positions) {
    if (positions == positions_) return;
    if (attached()) unlisten();
    positions_ = std::move(positions);
    if (attached()) listen();
}

void RenderHvViewportVisibility::setWindowSize(ui::Size size) {
    if (size == windowSize_) return;
    windowSize_ = size;
    scheduleCheck();
}

void RenderHvViewportVisibility::scheduleCheck() {
    if (*scheduled_) return;
    *scheduled_ = true;
    ui::Scheduler& scheduler = ui::Scheduler::instance();
    scheduler.addPostFrameCallback([this, alive = alive_](ui::Duration) {
        if (!*alive) return;
        *scheduled_ = false;
        check();
    });
    // Inside a frame before its post-frame callbacks the check runs at the end of this frame;
    // otherwise it needs a frame of its own.
    const ui::SchedulerPhase phase = scheduler.phase();
    if (phase == ui::SchedulerPhase::idle || phase == ui::SchedulerPhase::postFrameCallbacks) {
        scheduler.scheduleFrame();
    }
}

bool RenderHvViewportVisibility::computeVisible() const {
    // The chain from the root down to this object.
    std::vector<const ui::RenderObject*> chain;
    for (const ui::RenderObject* node = this; node; node = node->parent()) chain.push_back(node);
    std::reverse(chain.begin(), chain.end());
    const double m = std::isfinite(margin_) ? margin_ : 0;
    auto enlarged = [m](ui::Rect r) { return ui::Rect::fromLTRB(r.left - m, r.top - m, r.right + m, r.bottom + m); };
    ui::Matrix4 transform;
    std::vector<ui::Rect> clips;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const ui::RenderObject* node = chain[i];
        if (const auto* viewport = dynamic_cast<const ui::RenderAbstractViewport*>(node); viewport && viewport->hasSize()) {
            clips.push_back(enlarged(transform.transformRect(ui::Rect::fromLTWH(0, 0, viewport->size().width, viewport->size().height))));
        }
        // The root's own transform (device pixels) is left out: everything stays in logical pixels.
        if (i > 0) {
            ui::Matrix4 step;
            node->applyPaintTransform(*chain[i + 1], step);
            transform = transform * step;
        }
    }
    ui::Rect rect = transform.transformRect(ui::Rect::fromLTWH(0, 0, size().width, size().height));
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
        rect = ui::Rect::fromLTRB(std::max(rect.left, it->left), std::max(rect.top, it->top), std::min(rect.right, it->right),
                                  std::min(rect.bottom, it->bottom));
        if (rect.width() < 0 || rect.height() < 0) return false;
    }
    if (windowSize_.width > 0 || windowSize_.height > 0) {
        const ui::Rect window = enlarged(ui::Rect::fromLTWH(0, 0, windowSize_.width, windowSize_.height));
        rect = ui::Rect::fromLTRB(std::max(rect.left, window.left), std::max(rect.top, window.top),
                                  std::min(rect.right, window.right), std::min(rect.bottom, window.bottom));
    }
    return rect.width() >= 0 && rect.height() >= 0;
}

void RenderHvViewportVisibility::check() {
    if (!attached() || !hasSize() || !callback_) return;
    const bool visible = computeVisible();
    if (lastVisible_ == visible) return;
    lastVisible_ = visible;
    callback_(visible);
}

void RenderHvViewportVisibility::paint(ui::PaintingContext& context, ui::Offset offset) {
    RenderProxyBox::paint(context, offset);
    scheduleCheck();
}

void RenderHvViewportVisibility::listen() {
    for (const auto& position : positions_) {
        if (position) removers_.push_back(position->addListener([this] { scheduleCheck(); }));
    }
}

void RenderHvViewportVisibility::unlisten() {
    for (auto& remove : removers_) remove();
    removers_.clear();
}

void RenderHvViewportVisibility::attach(ui::PipelineOwner& owner) {
    RenderProxyBox::attach(owner);
    listen();
    scheduleCheck();
}

void RenderHvViewportVisibility::detach() {
    unlisten();
    RenderProxyBox::detach();
}

void RenderHvViewportVisibility::performLayout() {
    RenderProxyBox::performLayout();
    scheduleCheck();
}

namespace {

std::vector<std::shared_ptr<ui::Listenable>> enclosingPositions(ui::BuildContext& context) {
    // The nearest scrollable is a dependency: a replaced position rebuilds and updates the list.
    ui::Scrollable::maybeOf(context);
    std::vector<std::shared_ptr<ui::Listenable>> positions;
    for (ui::ScrollableState* scrollable : ui::Scrollable::chainOf(context)) {
        positions.push_back(scrollable->positionPtr());
    }
    return positions;
}

}  // namespace

std::shared_ptr<ui::RenderObject> HvViewportVisibility::createRenderObject(ui::BuildContext& context) const {
    auto render = std::make_shared<RenderHvViewportVisibility>();
    updateRenderObject(context, *render);
    return render;
}

void HvViewportVisibility::updateRenderObject(ui::BuildContext& context,
                                              ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderHvViewportVisibility&>(renderObject);
    r.setMargin(props_.margin);
    r.setCallback(props_.onVisibilityChanged);
    r.setScrollPositions(enclosingPositions(context));
    r.setWindowSize(ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{}));
    r.scheduleCheck();
}

}  // namespace hv
