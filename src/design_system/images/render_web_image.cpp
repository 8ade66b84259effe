#include "src/design_system/images/render_web_image.h"

#include "toolkit/rendering/painting_context.h"

namespace hv {

RenderWebImage::RenderWebImage(RenderWebImageOptions options)
    : image_(std::move(options.image)),
      animated_(options.animated),
      scale_(options.scale),
      width_(options.width),
      height_(options.height),
      fit_(options.fit),
      devicePixelRatio_(options.devicePixelRatio) {}

RenderWebImage::~RenderWebImage() {
    painter_.dispose();
    if (image_) image_->dispose();
}

void RenderWebImage::setImage(std::optional<ui::Image> image) {
    if (!image && !image_) return;
    if (image && image_ && !image->debugDisposed() && image->isCloneOf(*image_)) {
        image->dispose();
        return;
    }
    if (image_) image_->dispose();
    image_ = std::move(image);
    markNeedsPaint();
    if (!width_ || !height_) markNeedsLayout();
}

void RenderWebImage::setAnimated(bool value) {
    if (animated_ == value) return;
    animated_ = value;
    markNeedsCompositingBitsUpdate();
    markNeedsPaint();
}

void RenderWebImage::setScale(double value) {
    if (scale_ == value) return;
    scale_ = value;
    markNeedsLayout();
}

void RenderWebImage::setWidth(std::optional<double> value) {
    if (width_ == value) return;
    width_ = value;
    markNeedsLayout();
}

void RenderWebImage::setHeight(std::optional<double> value) {
    if (height_ == value) return;
    height_ = value;
    markNeedsLayout();
}

void RenderWebImage::setFit(ui::BoxFit value) {
    if (fit_ == value) return;
    fit_ = value;
    markNeedsPaint();
}

void RenderWebImage::setDevicePixelRatio(double value) {
    if (devicePixelRatio_ == value) return;
    devicePixelRatio_ = value;
    markNeedsPaint();
}

ui::Size RenderWebImage::sizeFor(ui::BoxConstraints constraints) const {
    constraints = ui::BoxConstraints::tightFor(width_, height_).enforce(constraints);
    if (!image_ || image_->debugDisposed() || !(scale_ > 0)) return constraints.smallest();
    return constraints.constrainSizeAndAttemptToPreserveAspectRatio(
        ui::Size{image_->width() / scale_, image_->height() / scale_});
}

double RenderWebImage::computeMinIntrinsicWidth(double height) {
    if (!width_ && !height_) return 0;
    return sizeFor(ui::BoxConstraints::tightForFinite(ui::kInfinity, height)).width;
}

double RenderWebImage::computeMaxIntrinsicWidth(double height) {
    return sizeFor(ui::BoxConstraints::tightForFinite(ui::kInfinity, height)).width;
}

double RenderWebImage::computeMinIntrinsicHeight(double width) {
    if (!width_ && !height_) return 0;
    return sizeFor(ui::BoxConstraints::tightForFinite(width, ui::kInfinity)).height;
}

double RenderWebImage::computeMaxIntrinsicHeight(double width) {
    return sizeFor(ui::BoxConstraints::tightForFinite(width, ui::kInfinity)).height;
}

ui::Size RenderWebImage::computeDryLayout(const ui::BoxConstraints& constraints) {
    return sizeFor(constraints);
}

void RenderWebImage::performLayout() {
    setSize(sizeFor(constraints()));
}

void RenderWebImage::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (!image_ || image_->debugDisposed()) return;
    painter_.paint(context.canvas(), animated_, fit_, *image_, ui::Rect::fromOffsetSize(offset, size()),
                   devicePixelRatio_, scale_);
}

}  // namespace hv
