#include "toolkit/rendering/image_box.h"

#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

RenderImage::RenderImage(RenderImageOptions options) : options_(std::move(options)) {}

namespace {
template <class T>
bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void RenderImage::setImage(std::shared_ptr<const Image> image) {
    if (image == options_.image) return;
    if (image && options_.image && !image->debugDisposed() && !options_.image->debugDisposed() &&
        image->isCloneOf(*options_.image)) {
        // Same pixels: keep the handle we have, nothing to repaint.
        return;
    }
    const bool sizeMayChange = !options_.width || !options_.height || !image || !options_.image ||
                               image->width() != options_.image->width() ||
                               image->height() != options_.image->height();
    options_.image = std::move(image);
    markNeedsPaint();
    if (sizeMayChange) markNeedsLayout();
}

void RenderImage::setWidth(std::optional<double> v) {
    if (assign(options_.width, v)) markNeedsLayout();
}
void RenderImage::setHeight(std::optional<double> v) {
    if (assign(options_.height, v)) markNeedsLayout();
}
void RenderImage::setScale(double v) {
    if (assign(options_.scale, v)) markNeedsLayout();
}
void RenderImage::setColor(std::optional<Color> v) {
    if (assign(options_.color, v)) markNeedsPaint();
}
void RenderImage::setOpacity(double v) {
    if (assign(options_.opacity, v)) markNeedsPaint();
}
void RenderImage::setColorBlendMode(BlendMode v) {
    if (assign(options_.colorBlendMode, v)) markNeedsPaint();
}
void RenderImage::setFit(std::optional<BoxFit> v) {
    if (assign(options_.fit, v)) markNeedsPaint();
}
void RenderImage::setAlignment(AlignmentGeometry v) {
    if (assign(options_.alignment, v)) markNeedsPaint();
}
void RenderImage::setRepeat(ImageRepeat v) {
    if (assign(options_.repeat, v)) markNeedsPaint();
}
void RenderImage::setMatchTextDirection(bool v) {
    if (assign(options_.matchTextDirection, v)) markNeedsPaint();
}
void RenderImage::setTextDirection(TextDirection v) {
    if (assign(options_.textDirection, v)) markNeedsPaint();
}
void RenderImage::setInvertColors(bool v) {
    if (assign(options_.invertColors, v)) markNeedsPaint();
}
void RenderImage::setIsAntiAlias(bool v) {
    if (assign(options_.isAntiAlias, v)) markNeedsPaint();
}
void RenderImage::setFilterQuality(FilterQuality v) {
    if (assign(options_.filterQuality, v)) markNeedsPaint();
}

Size RenderImage::sizeForConstraints(BoxConstraints constraints) const {
    constraints = BoxConstraints::tightFor(options_.width, options_.height).enforce(constraints);
    const auto& image = options_.image;
    if (!image || image->debugDisposed() || !(options_.scale > 0)) return constraints.smallest();
    return constraints.constrainSizeAndAttemptToPreserveAspectRatio(
        Size{image->width() / options_.scale, image->height() / options_.scale});
}

double RenderImage::computeMinIntrinsicWidth(double height) {
    if (!options_.width && !options_.height) return 0;
    return sizeForConstraints(BoxConstraints::tightForFinite(kInfinity, height)).width;
}
double RenderImage::computeMaxIntrinsicWidth(double height) {
    return sizeForConstraints(BoxConstraints::tightForFinite(kInfinity, height)).width;
}
double RenderImage::computeMinIntrinsicHeight(double width) {
    if (!options_.width && !options_.height) return 0;
    return sizeForConstraints(BoxConstraints::tightForFinite(width, kInfinity)).height;
}
double RenderImage::computeMaxIntrinsicHeight(double width) {
    return sizeForConstraints(BoxConstraints::tightForFinite(width, kInfinity)).height;
}

Size RenderImage::computeDryLayout(const BoxConstraints& constraints) {
    return sizeForConstraints(constraints);
}

void RenderImage::performLayout() {
    setSize(sizeForConstraints(constraints()));
}

void RenderImage::paint(PaintingContext& context, Offset offset) {
    const auto& image = options_.image;
    if (!image || image->debugDisposed()) return;
    PaintImageOptions o;
    o.scale = options_.scale;
    o.opacity = options_.opacity;
    if (options_.color) o.colorFilter = ColorFilter::mode(*options_.color, options_.colorBlendMode);
    o.fit = options_.fit;
    o.alignment = options_.alignment.resolve(options_.textDirection);
    o.repeat = options_.repeat;
    o.flipHorizontally = options_.matchTextDirection && options_.textDirection == TextDirection::rtl;
    o.invertColors = options_.invertColors;
    o.filterQuality = options_.filterQuality;
    o.isAntiAlias = options_.isAntiAlias;
    paintImage(context.canvas(), Rect::fromOffsetSize(offset, size()), *image, o);
}

}  // namespace ui
