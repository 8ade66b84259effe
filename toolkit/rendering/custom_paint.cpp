#include "toolkit/rendering/custom_paint.h"

#include "toolkit/rendering/painting_context.h"

namespace ui {

RenderCustomPaint::RenderCustomPaint(CustomPainterPtr painter, CustomPainterPtr foregroundPainter,
                                     Size preferredSize)
    : painter_(std::move(painter)),
      foregroundPainter_(std::move(foregroundPainter)),
      preferredSize_(preferredSize) {}

RenderCustomPaint::~RenderCustomPaint() {
    if (painterRemover_) painterRemover_();
    if (foregroundRemover_) foregroundRemover_();
}

void RenderCustomPaint::didUpdatePainter(const CustomPainterPtr& newPainter,
                                         const CustomPainterPtr& oldPainter) {
    if (!newPainter || !oldPainter || typeid(*newPainter) != typeid(*oldPainter) ||
        newPainter->shouldRepaint(*oldPainter)) {
        markNeedsPaint();
    }
    if (attached()) listen();
}

void RenderCustomPaint::setPainter(CustomPainterPtr painter) {
    if (painter_ == painter) return;
    CustomPainterPtr old = std::move(painter_);
    painter_ = std::move(painter);
    didUpdatePainter(painter_, old);
}

void RenderCustomPaint::setForegroundPainter(CustomPainterPtr painter) {
    if (foregroundPainter_ == painter) return;
    CustomPainterPtr old = std::move(foregroundPainter_);
    foregroundPainter_ = std::move(painter);
    didUpdatePainter(foregroundPainter_, old);
}

void RenderCustomPaint::setPreferredSize(Size s) {
    if (preferredSize_ == s) return;
    preferredSize_ = s;
    markNeedsLayout();
}

void RenderCustomPaint::listen() {
    if (painterRemover_) painterRemover_();
    if (foregroundRemover_) foregroundRemover_();
    painterRemover_ = foregroundRemover_ = nullptr;
    if (painter_ && painter_->repaint())
        painterRemover_ = painter_->repaint()->addListener([this] { markNeedsPaint(); });
    if (foregroundPainter_ && foregroundPainter_->repaint()) {
        foregroundRemover_ = foregroundPainter_->repaint()->addListener([this] { markNeedsPaint(); });
    }
}

void RenderCustomPaint::attach(PipelineOwner& owner) {
    RenderProxyBox::attach(owner);
    listen();
}

void RenderCustomPaint::detach() {
    if (painterRemover_) painterRemover_();
    if (foregroundRemover_) foregroundRemover_();
    painterRemover_ = foregroundRemover_ = nullptr;
    RenderProxyBox::detach();
}

bool RenderCustomPaint::hitTestChildren(BoxHitTestResult& result, Offset position) {
    if (foregroundPainter_ && foregroundPainter_->hitTest(position) == std::optional<bool>(false))
        return false;
    return RenderProxyBox::hitTestChildren(result, position);
}

bool RenderCustomPaint::hitTestSelf(Offset position) {
    return painter_ && painter_->hitTest(position).value_or(true);
}

void RenderCustomPaint::paintWith(Canvas& canvas, Offset offset, const CustomPainter& painter) {
    int count = canvas.getSaveCount();
    canvas.save();
    if (!(offset == Offset{})) canvas.translate(offset.dx, offset.dy);
    painter.paint(canvas, size());
    // A painter that forgot a restore must not leak its state into what follows.
    canvas.restoreToCount(count);
}

void RenderCustomPaint::paint(PaintingContext& context, Offset offset) {
    if (painter_) paintWith(context.canvas(), offset, *painter_);
    RenderProxyBox::paint(context, offset);
    if (foregroundPainter_) paintWith(context.canvas(), offset, *foregroundPainter_);
}

}  // namespace ui
