#include "src/design_system/layout/sticky_section.h"

#include <algorithm>

#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/viewport.h"
#include "toolkit/views/scrollable.h"

namespace hv {

RenderHvStickySection::RenderHvStickySection(std::shared_ptr<ui::ScrollPosition> position, bool controlsFirst,
                                             std::optional<ui::Color> pinnedBackground)
    : ui::RenderFlex(ui::Axis::vertical), position_(std::move(position)), controlsFirst_(controlsFirst),
      pinnedBackground_(pinnedBackground) {
    setMainAxisSize(ui::MainAxisSize::min);
    setCrossAxisAlignment(ui::CrossAxisAlignment::stretch);
}

RenderHvStickySection::~RenderHvStickySection() { ui::runAndClear(remove_); }

void RenderHvStickySection::setPosition(std::shared_ptr<ui::ScrollPosition> position) {
    if (position == position_) return;
    position_ = std::move(position);
    if (attached()) {
        ui::runAndClear(remove_);
        if (position_) remove_ = position_->addListener([this] { scrolled(); });
    }
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderHvStickySection::setControlsFirst(bool controlsFirst) {
    if (controlsFirst == controlsFirst_) return;
    controlsFirst_ = controlsFirst;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderHvStickySection::setPinnedBackground(std::optional<ui::Color> color) {
    if (color == pinnedBackground_) return;
    pinnedBackground_ = color;
    markNeedsPaint();
}

void RenderHvStickySection::attach(ui::PipelineOwner& owner) {
    RenderFlex::attach(owner);
    ui::runAndClear(remove_);
    if (position_) remove_ = position_->addListener([this] { scrolled(); });
}

void RenderHvStickySection::detach() {
    ui::runAndClear(remove_);
    RenderFlex::detach();
}

void RenderHvStickySection::scrolled() {
    if (stickyOffset() == lastOffset_) return;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

double RenderHvStickySection::stickyOffset() const {
    const ui::RenderBox* sticky = stickyChild();
    if (!attached() || !hasSize() || !sticky || !sticky->hasSize() || !position_) return 0;
    const auto dir = position_->axisDirection();
    if (dir != ui::AxisDirection::down && dir != ui::AxisDirection::up) return 0;
    if (!position_->hasViewportDimension()) return 0;
    const auto* viewport = ui::RenderAbstractViewport::maybeOf(this);
    if (!viewport || !viewport->hasSize()) return 0;
    const double extent = position_->viewportDimension();
    const double h = sticky->size().height;
    if (h >= extent) return 0;
    const double dy = getTransformTo(viewport).transformPoint({0, 0}).dy;
    const double travel = std::max(size().height - h, 0.0);
    if (controlsFirst_) return std::clamp(-dy, 0.0, travel);
    return std::clamp(extent - dy - size().height, -travel, 0.0);
}

ui::Offset RenderHvStickySection::paintOffsetOf(const ui::RenderBox& child, double sticky) const {
    ui::Offset o = parentDataOf(child).offset;
    if (&child == stickyChild()) o = o + ui::Offset{0, sticky};
    return o;
}

void RenderHvStickySection::paint(ui::PaintingContext& context, ui::Offset offset) {
    const double sticky = stickyOffset();
    lastOffset_ = sticky;
    ui::RenderBox* pinned = stickyChild();
    for (ui::RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        if (child != pinned) context.paintChild(*child, offset + paintOffsetOf(*child, sticky));
    }
    if (!pinned) return;
    const ui::Offset at = offset + paintOffsetOf(*pinned, sticky);
    if (sticky != 0 && pinnedBackground_) {
        ui::Paint fill;
        fill.color = *pinnedBackground_;
        context.canvas().drawRect(ui::Rect::fromLTWH(at.dx, at.dy, pinned->size().width, pinned->size().height), fill);
    }
    context.paintChild(*pinned, at);
}

bool RenderHvStickySection::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    const double sticky = stickyOffset();
    auto test = [&](ui::RenderBox& child) {
        return result.addWithPaintOffset(paintOffsetOf(child, sticky), position,
                                         [&child](ui::BoxHitTestResult& r, ui::Offset p) { return child.hitTest(r, p); });
    };
    // The pinned controls take taps over the content they cover.
    if (ui::RenderBox* pinned = stickyChild(); pinned && test(*pinned)) return true;
    for (ui::RenderBox* child = lastChild(); child; child = childBefore(*child)) {
        if (child != stickyChild() && test(*child)) return true;
    }
    return false;
}

void RenderHvStickySection::applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const {
    const auto& box = static_cast<const ui::RenderBox&>(child);
    const ui::Offset o = paintOffsetOf(box, lastOffset_);
    transform.translate(o.dx, o.dy);
}

HvStickySection::HvStickySection(Props p)
    : MultiChildRenderObjectView(p.key, p.controlsFirst ? std::vector<ui::ViewPtr>{p.controls, p.content}
                                                        : std::vector<ui::ViewPtr>{p.content, p.controls}),
      controlsFirst_(p.controlsFirst), pinnedBackground_(p.pinnedBackground) {}

std::shared_ptr<ui::RenderObject> HvStickySection::createRenderObject(ui::BuildContext& context) const {
    auto* scrollable = ui::Scrollable::maybeOf(context);
    return std::make_shared<RenderHvStickySection>(scrollable ? scrollable->positionPtr() : nullptr, controlsFirst_,
                                                   pinnedBackground_);
}

void HvStickySection::updateRenderObject(ui::BuildContext& context, ui::RenderObject& ro) const {
    auto& r = static_cast<RenderHvStickySection&>(ro);
    auto* scrollable = ui::Scrollable::maybeOf(context);
    r.setPosition(scrollable ? scrollable->positionPtr() : nullptr);
    r.setControlsFirst(controlsFirst_);
    r.setPinnedBackground(pinnedBackground_);
}

}  // namespace hv
