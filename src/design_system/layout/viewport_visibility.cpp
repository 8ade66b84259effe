#include "src/design_system/layout/viewport_visibility.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/layout/render_viewport_visibility.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"

namespace hv {

RenderHvViewportVisibility::RenderHvViewportVisibility() = default;

RenderHvViewportVisibility::~RenderHvViewportVisibility() {
    *alive_ = false;
    unlisten();
}

void RenderHvViewportVisibility::setThreshold(double threshold) {
    if (threshold == threshold_) return;
    threshold_ = threshold;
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

void RenderHvViewportVisibility::check() {
    if (!attached() || !hasSize() || !callback_) return;
    const ui::Size own = size();
    const double area = own.width * own.height;
    bool visible = false;
    if (area > 0) {
        const ui::Rect box =
            getTransformTo(nullptr).transformRect(ui::Rect::fromLTWH(0, 0, own.width, own.height));
        const ui::Rect window = ui::Rect::fromLTWH(0, 0, windowSize_.width, windowSize_.height);
        if (box.overlaps(window)) {
            const ui::Rect shown = box.intersect(window);
            const double boxArea = box.width() * box.height();
            const double fraction = boxArea > 0 ? shown.width() * shown.height() / boxArea : 0;
            const double threshold = std::isnan(threshold_) ? 0 : std::clamp(threshold_, 0.0, 1.0);
            visible = fraction > 0 && fraction >= threshold;
        }
    }
    if (lastVisible_ == visible) return;
    lastVisible_ = visible;
    callback_(visible);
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
    r.setThreshold(props_.threshold);
    r.setCallback(props_.onVisibilityChanged);
    r.setScrollPositions(enclosingPositions(context));
    r.setWindowSize(ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{}));
    r.scheduleCheck();
}

}  // namespace hv
