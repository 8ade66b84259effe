#include "src/design_system/layout/lazy_column.h"

#include <stdexcept>

#include "toolkit/rendering/painting_context.h"

namespace hv {

void RenderLazyColumn::setContent(std::shared_ptr<ui::RenderSliver> content) {
    if (content_ == content) return;
    if (content_) dropChild(*content_);
    content_ = std::move(content);
    if (content_) adoptChild(*content_);
}

void RenderLazyColumn::setChildObject(std::shared_ptr<ui::RenderObject> child) {
    auto sliver = std::dynamic_pointer_cast<ui::RenderSliver>(child);
    if (child && !sliver)
        throw std::invalid_argument("A lazy column takes a sliver child: " + child->describe());
    setContent(std::move(sliver));
}

void RenderLazyColumn::setupParentData(ui::RenderObject& child) {
    if (!dynamic_cast<ui::SliverPhysicalParentData*>(child.parentData()))
        child.setParentData(std::make_unique<ui::SliverPhysicalParentData>());
}

void RenderLazyColumn::setContentPaintOffset(double offset) {
    if (offset == paintOffset_) return;
    paintOffset_ = offset;
    markNeedsPaint();
}

void RenderLazyColumn::performLayout() {
    const ui::BoxConstraints& c = constraints();
    if (!content_) {
        setSize(c.constrain({c.maxWidth, 0}));
        return;
    }
    // The whole content from its top; the window around what the page shows comes with the page's
    // scroll position.
    const double extent = c.hasBoundedHeight() ? c.maxHeight : ui::kInfinity;
    ui::SliverConstraints sc;
    sc.axisDirection = ui::AxisDirection::down;
    sc.scrollOffset = 0;
    sc.remainingPaintExtent = extent;
    sc.crossAxisExtent = c.maxWidth;
    sc.viewportMainAxisExtent = extent;
    sc.remainingCacheExtent = extent;
    content_->layout(sc, true);
    setSize(c.constrain({c.maxWidth, content_->geometry().scrollExtent}));
}

void RenderLazyColumn::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (!content_ || !content_->geometry().visible) return;
    context.paintChild(*content_, offset + ui::Offset{0, paintOffset_});
}

void RenderLazyColumn::applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const {
    if (&child == content_.get()) transform.translate(0, paintOffset_);
}

bool RenderLazyColumn::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    if (!content_ || !content_->geometry().visible) return false;
    return result.addWithPaintOffset(ui::Offset{0, paintOffset_}, position,
                                     [this](ui::BoxHitTestResult& r, ui::Offset local) {
                                         return content_->hitTest(r, local.dy, local.dx);
                                     });
}

std::shared_ptr<ui::RenderObject> LazyColumnViewport::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderLazyColumn>();
}

}  // namespace hv
