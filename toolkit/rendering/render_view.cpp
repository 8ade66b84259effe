#include "toolkit/rendering/render_view.h"

#include "toolkit/rendering/painting_context.h"

namespace ui {

RenderView::RenderView(ViewConfiguration configuration) : configuration_(configuration) {}

RenderView::~RenderView() = default;

void RenderView::setConfiguration(const ViewConfiguration& configuration) {
    if (configuration_ == configuration) return;
    configuration_ = configuration;
    markNeedsLayout();
}

void RenderView::setChild(std::shared_ptr<RenderBox> child) {
    if (child_ == child) return;
    if (child_) dropChild(*child_);
    child_ = std::move(child);
    if (child_) adoptChild(*child_);
}

void RenderView::setChildObject(std::shared_ptr<RenderObject> child) {
    auto box = std::dynamic_pointer_cast<RenderBox>(child);
    if (child && !box) throw std::logic_error("The root view takes a render box child");
    setChild(std::move(box));
}

void RenderView::setupParentData(RenderObject& child) {
    if (!dynamic_cast<BoxParentData*>(child.parentData()))
        child.setParentData(std::make_unique<BoxParentData>());
}

void RenderView::prepareInitialFrame() {
    scheduleInitialLayout();
    if (!rootLayer_) {
        rootLayer_ = std::make_shared<OffsetLayer>();
        rootLayer_->markAsRoot();
    }
    scheduleInitialPaint(rootLayer_);
}

void RenderView::performLayout() {
    if (child_) child_->layout(BoxConstraints::tight(configuration_.size));
}

void RenderView::paint(PaintingContext& context, Offset offset) {
    if (child_) context.paintChild(*child_, offset);
}

bool RenderView::hitTest(BoxHitTestResult& result, Offset position) {
    if (child_ && child_->hasSize()) child_->hitTest(result, position);
    result.add(HitTestEntry(*this, position));
    return true;
}

void RenderView::compositeFrame(Canvas& canvas) const {
    if (rootLayer_) rootLayer_->paintTo(canvas);
}

QImage RenderView::toImage(bool useCaching) const {
    if (!rootLayer_) {
        QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    return rootLayer_->toImage(configuration_.size, configuration_.devicePixelRatio, useCaching);
}

}  // namespace ui
