#include "toolkit/rendering/filter_box.h"

#include <sstream>

#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/compositor.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

// ---------------------------------------------------------------- layers

void ColorFilterLayer::setColorFilter(const ColorFilter& f) {
    if (f == colorFilter_) return;
    colorFilter_ = f;
    markChanged();
}

void ColorFilterLayer::setBounds(const Rect& r) {
    if (r == bounds_) return;
    bounds_ = r;
    markChanged();
}

void ColorFilterLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    if (bounds_.width() <= 0 || bounds_.height() <= 0) return;
    const auto saved = builder.save();
    builder.mix(*this);
    builder.clip(bounds_);
    builder.addArea(*this, bounds_);
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void ColorFilterLayer::paintTo(Canvas& canvas) const {
    if (bounds_.width() <= 0 || bounds_.height() <= 0) return;
    Paint paint;
    paint.colorFilter = colorFilter_;
    canvas.saveLayer(bounds_, paint);
    paintChildren(canvas);
    canvas.restore();
}

std::string ColorFilterLayer::describe() const {
    std::ostringstream s;
    s << Layer::describe() << " bounds=(" << bounds_.left << ", " << bounds_.top << ", " << bounds_.right
      << ", " << bounds_.bottom << ")";
    return s.str();
}

void ShaderMaskLayer::setShader(ShaderPtr s) {
    // Painting makes the shader anew each time: one that paints the same is no change.
    if (s == shader_ || (s && shader_ && s->contentHash() == shader_->contentHash())) return;
    shader_ = std::move(s);
    markChanged();
}

void ShaderMaskLayer::setMaskRect(const Rect& r) {
    if (r == maskRect_) return;
    maskRect_ = r;
    markChanged();
}

void ShaderMaskLayer::setBlendMode(BlendMode m) {
    if (m == blendMode_) return;
    blendMode_ = m;
    markChanged();
}

void ShaderMaskLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    if (maskRect_.width() <= 0 || maskRect_.height() <= 0) return;
    const auto saved = builder.save();
    builder.mix(*this);
    builder.clip(maskRect_);
    builder.addArea(*this, maskRect_);
    addChildrenToSnapshot(builder);
    builder.restore(saved);
}

void ShaderMaskLayer::paintTo(Canvas& canvas) const {
    if (maskRect_.width() <= 0 || maskRect_.height() <= 0) return;
    canvas.saveLayer(maskRect_, Paint{});
    paintChildren(canvas);
    if (shader_) {
        Paint mask;
        mask.color = Color::white();
        mask.shader = shader_;
        mask.blendMode = blendMode_;
        canvas.translate(maskRect_.left, maskRect_.top);
        canvas.drawRect(Rect::fromLTWH(0, 0, maskRect_.width(), maskRect_.height()), mask);
    }
    canvas.restore();
}

std::string ShaderMaskLayer::describe() const {
    std::ostringstream s;
    s << Layer::describe() << " maskRect=(" << maskRect_.left << ", " << maskRect_.top << ", "
      << maskRect_.right << ", " << maskRect_.bottom << ")";
    return s.str();
}

// ---------------------------------------------------------------- RenderColorFilter

void RenderColorFilter::setColorFilter(const ColorFilter& f) {
    if (f == colorFilter_) return;
    colorFilter_ = f;
    markNeedsPaint();
}

void RenderColorFilter::paint(PaintingContext& context, Offset offset) {
    if (!child()) {
        filterLayer_.reset();
        return;
    }
    if (!filterLayer_) filterLayer_ = std::make_shared<ColorFilterLayer>();
    const Rect bounds = Rect::fromOffsetSize(offset, size());
    filterLayer_->setColorFilter(colorFilter_);
    filterLayer_->setBounds(bounds);
    context.pushLayer(
        filterLayer_, [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); }, offset, bounds);
}

// ---------------------------------------------------------------- RenderShaderMask

void RenderShaderMask::setShaderCallback(ShaderCallback callback) {
    shaderCallback_ = std::move(callback);
    markNeedsPaint();
}

void RenderShaderMask::setBlendMode(BlendMode m) {
    if (m == blendMode_) return;
    blendMode_ = m;
    markNeedsPaint();
}

void RenderShaderMask::paint(PaintingContext& context, Offset offset) {
    if (!child()) {
        maskLayer_.reset();
        return;
    }
    if (!maskLayer_) maskLayer_ = std::make_shared<ShaderMaskLayer>();
    const Rect maskRect = Rect::fromOffsetSize(offset, size());
    maskLayer_->setShader(shaderCallback_ ? shaderCallback_(Rect::fromOffsetSize({}, size())) : nullptr);
    maskLayer_->setMaskRect(maskRect);
    maskLayer_->setBlendMode(blendMode_);
    context.pushLayer(
        maskLayer_, [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); }, offset, maskRect);
}

}  // namespace ui
