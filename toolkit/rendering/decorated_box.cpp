#include "toolkit/rendering/decorated_box.h"

#include "toolkit/painting/text_painter.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

// ------------------------------------------------------------------ RenderDecoratedBox

RenderDecoratedBox::RenderDecoratedBox(DecorationPtr decoration, DecorationPosition position,
                                       ImageConfiguration configuration)
    : decoration_(std::move(decoration)), position_(position), configuration_(std::move(configuration)) {}

RenderDecoratedBox::~RenderDecoratedBox() {
    disposePainter();
}

void RenderDecoratedBox::disposePainter() {
    if (painter_) painter_->dispose();
    painter_.reset();
}

void RenderDecoratedBox::setDecoration(DecorationPtr decoration) {
    if (decorationsEqual(decoration_, decoration)) {
        decoration_ = std::move(decoration);
        return;
    }
    disposePainter();
    decoration_ = std::move(decoration);
    markNeedsPaint();
}

void RenderDecoratedBox::setPosition(DecorationPosition position) {
    if (position_ == position) return;
    position_ = position;
    markNeedsPaint();
}

void RenderDecoratedBox::setConfiguration(const ImageConfiguration& configuration) {
    if (configuration_ == configuration) return;
    configuration_ = configuration;
    markNeedsPaint();
}

void RenderDecoratedBox::detach() {
    disposePainter();
    RenderProxyBox::detach();
    markNeedsPaint();
}

bool RenderDecoratedBox::hitTestSelf(Offset position) {
    return decoration_ && decoration_->hitTest(size(), position, configuration_.textDirection);
}

void RenderDecoratedBox::paint(PaintingContext& context, Offset offset) {
    if (!decoration_) {
        RenderProxyBox::paint(context, offset);
        return;
    }
    if (!painter_) painter_ = decoration_->createBoxPainter([this] { markNeedsPaint(); });
    ImageConfiguration filled = configuration_.copyWith(size());
    if (position_ == DecorationPosition::background) painter_->paint(context.canvas(), offset, filled);
    RenderProxyBox::paint(context, offset);
    if (position_ == DecorationPosition::foreground) painter_->paint(context.canvas(), offset, filled);
}

// ------------------------------------------------------------------ RenderFittedBox

void RenderFittedBox::setFit(BoxFit fit) {
    if (fit_ == fit) return;
    fit_ = fit;
    transform_.reset();
    markNeedsLayout();
}

void RenderFittedBox::setAlignment(const AlignmentGeometry& a) {
    if (alignment_ == a) return;
    alignment_ = a;
    transform_.reset();
    markNeedsPaint();
}

void RenderFittedBox::setTextDirection(TextDirection d) {
    if (textDirection_ == d) return;
    textDirection_ = d;
    transform_.reset();
    markNeedsPaint();
}

void RenderFittedBox::setClipBehavior(Clip c) {
    if (clipBehavior_ == c) return;
    clipBehavior_ = c;
    markNeedsPaint();
}

Size RenderFittedBox::sizeFor(const BoxConstraints& c, Size childSize) const {
    if (fit_ == BoxFit::scaleDown) {
        return c.constrain(c.loosen().constrainSizeAndAttemptToPreserveAspectRatio(childSize));
    }
    return c.constrainSizeAndAttemptToPreserveAspectRatio(childSize);
}

Size RenderFittedBox::computeDryLayout(const BoxConstraints& c) {
    if (!child()) return c.smallest();
    return sizeFor(c, child()->getDryLayout(BoxConstraints{}));
}

void RenderFittedBox::performLayout() {
    if (child()) {
        child()->layout(BoxConstraints{}, true);
        setSize(sizeFor(constraints(), child()->size()));
    } else {
        setSize(constraints().smallest());
    }
    transform_.reset();
}

void RenderFittedBox::updatePaintData() const {
    if (transform_) return;
    if (!child()) {
        hasVisualOverflow_ = false;
        transform_ = Matrix4();
        return;
    }
    Size childSize = child()->size();
    FittedSizes sizes = applyBoxFit(fit_, childSize, size());
    double scaleX = sizes.source.width > 0 ? sizes.destination.width / sizes.source.width : 0;
    double scaleY = sizes.source.height > 0 ? sizes.destination.height / sizes.source.height : 0;
    Alignment alignment = alignment_.resolve(textDirection_);
    Rect source = alignment.inscribe(sizes.source, Rect::fromOffsetSize({}, childSize));
    Rect destination = alignment.inscribe(sizes.destination, Rect::fromOffsetSize({}, size()));
    hasVisualOverflow_ = source.width() < childSize.width || source.height() < childSize.height;
    Matrix4 m = Matrix4::translationValues(destination.left, destination.top);
    m.scale(scaleX, scaleY, 1.0);
    m.translate(-source.left, -source.top);
    transform_ = m;
}

bool RenderFittedBox::hitTestChildren(BoxHitTestResult& result, Offset position) {
    if (!child() || size().isEmpty() || child()->size().isEmpty()) return false;
    updatePaintData();
    return result.addWithPaintTransform(transform_, position, [this](BoxHitTestResult& r, Offset p) {
        return RenderProxyBox::hitTestChildren(r, p);
    });
}

void RenderFittedBox::applyPaintTransform(const RenderObject&, Matrix4& transform) const {
    if (!size().isEmpty() && child() && !child()->size().isEmpty()) {
        updatePaintData();
        transform.multiply(*transform_);
    } else {
        transform = Matrix4::zero();
    }
}

void RenderFittedBox::paintChildWithTransform(PaintingContext& context, Offset offset) {
    if (transform_->isTranslationOnly()) {
        transformLayer_.reset();
        RenderProxyBox::paint(context, offset + transform_->getTranslation());
        return;
    }
    transformLayer_ = context.pushTransform(
        needsCompositing(), offset, *transform_,
        [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); },
        std::dynamic_pointer_cast<TransformLayer>(transformLayer_));
}

void RenderFittedBox::paint(PaintingContext& context, Offset offset) {
    if (!child() || size().isEmpty() || child()->size().isEmpty()) return;
    updatePaintData();
    if (hasVisualOverflow_ && clipBehavior_ != Clip::none) {
        clipLayer_ = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
            [this](PaintingContext& c, Offset o) { paintChildWithTransform(c, o); }, clipBehavior_,
            std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
    } else {
        clipLayer_.reset();
        paintChildWithTransform(context, offset);
    }
}

// ------------------------------------------------------------------ RenderErrorBox

void RenderErrorBox::paint(PaintingContext& context, Offset offset) {
    Paint paint;
    paint.color = Color(0xFFCC0000);
    const Rect box = Rect::fromOffsetSize(offset, size());
    Canvas& canvas = context.canvas();
    canvas.drawRect(box, paint);
#ifndef NDEBUG
    constexpr double kPadding = 4;
    if (message_.empty() || size().width <= 2 * kPadding || size().height <= 2 * kPadding) return;
    TextPainter text({.text = TextSpan::make({.text = message_,
                                              .style = TextStyle{.color = Color(0xFFFFFF66),
                                                                 .fontFamily = "RedHatDisplay",
                                                                 .fontSize = 11,
                                                                 .height = 1.2}})});
    text.layout(0, size().width - 2 * kPadding);
    canvas.save();
    canvas.clipRect(box.deflate(kPadding));
    text.paint(canvas, offset + Offset{kPadding, kPadding});
    canvas.restore();
#endif
}

}  // namespace ui
