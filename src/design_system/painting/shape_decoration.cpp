#include "src/design_system/painting/shape_decoration.h"

#include <typeinfo>

#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/pixel_snap.h"
#include "src/theme/colors.h"

namespace hv {

namespace {

bool isCutCorner(const ui::ShapeBorderPtr& shape) {
    return dynamic_cast<const CutCornerBorder*>(shape.get()) != nullptr;
}

}  // namespace

HvShapeDecoration::HvShapeDecoration(Props p) : props_(std::move(p)) {
    if (!props_.shape) props_.shape = CutCornerBorder::make({});
}

std::unique_ptr<ui::BoxPainter> HvShapeDecoration::createBoxPainter(std::function<void()> onChanged) const {
    return std::make_unique<HvShapeDecorationPainter>(std::make_shared<const HvShapeDecoration>(props_),
                                                      std::move(onChanged));
}

ui::EdgeInsetsGeometry HvShapeDecoration::padding() const {
    return props_.shape->dimensions();
}

bool HvShapeDecoration::hitTest(ui::Size size, ui::Offset position,
                                std::optional<ui::TextDirection> direction) const {
    return props_.shape->outerPath(ui::Rect::fromOffsetSize({}, size), direction).contains(position);
}

bool HvShapeDecoration::equals(const ui::Decoration& other) const {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const HvShapeDecoration&>(other);
    return props_.color == o.props_.color && ui::gradientsEqual(props_.gradient, o.props_.gradient) &&
           ui::shapeBordersEqual(props_.shape, o.props_.shape);
}

ui::DecorationPtr HvShapeDecoration::scale(double t) const {
    Props p;
    p.color = ui::Color::lerp(std::optional<ui::Color>{}, props_.color, t);
    p.gradient = props_.gradient ? props_.gradient->scale(t) : nullptr;
    p.shape = props_.shape->scale(t);
    return make(std::move(p));
}

std::shared_ptr<const HvShapeDecoration> HvShapeDecoration::lerp(const HvShapeDecoration& a,
                                                                 const HvShapeDecoration& b, double t) {
    Props p;
    p.color = ui::Color::lerp(a.props_.color, b.props_.color, t);
    p.gradient = ui::Gradient::lerp(a.props_.gradient, b.props_.gradient, t);
    p.shape = ui::ShapeBorder::lerp(a.props_.shape, b.props_.shape, t);
    return make(std::move(p));
}

ui::DecorationPtr HvShapeDecoration::lerpFrom(const ui::DecorationPtr& a, double t) const {
    if (!a) return scale(t);
    if (auto* other = dynamic_cast<const HvShapeDecoration*>(a.get())) return lerp(*other, *this, t);
    return nullptr;
}

ui::DecorationPtr HvShapeDecoration::lerpTo(const ui::DecorationPtr& b, double t) const {
    if (!b) return scale(1.0 - t);
    if (auto* other = dynamic_cast<const HvShapeDecoration*>(b.get())) return lerp(*this, *other, t);
    return nullptr;
}

std::optional<ResolvedFill> decorationFill(const HvShapeDecoration& decoration, const ui::Rect& rect,
                                           std::optional<ui::TextDirection> direction) {
    ui::GradientPtr gradient = decoration.gradient();
    if (gradient && isCutCorner(decoration.shape())) gradient = withoutSnap(gradient);
    if (!gradient) {
        if (decoration.color() && decoration.color()->alpha() != 0)
            return ResolvedFill::plain(*decoration.color());
        return std::nullopt;
    }
    if (auto* hv = dynamic_cast<const HvGradient*>(gradient.get())) return hv->fillFor(rect);
    return ResolvedFill::withShader(gradient->createShader(rect, direction));
}

HvShapeDecorationPainter::HvShapeDecorationPainter(std::shared_ptr<const HvShapeDecoration> decoration,
                                                   std::function<void()> onChanged)
    : ui::BoxPainter(std::move(onChanged)), decoration_(std::move(decoration)) {}

void HvShapeDecorationPainter::prepare(ui::Size size, std::optional<ui::TextDirection> direction) {
    const HvPalette& palette = HvThemeTokens::palette();
    if (size_ && *size_ == size && direction_ == direction && palette_ && *palette_ == palette) return;
    ++preparations_;
    size_ = size;
    direction_ = direction;
    palette_ = palette;
    const ui::Rect rect = ui::Rect::fromOffsetSize({}, size);
    std::optional<ResolvedFill> fill = decorationFill(*decoration_, rect, direction);
    if (!fill) {
        fillPath_.reset();
        fillPaint_.reset();
    } else {
        ui::Paint paint;
        paint.isAntiAlias = true;
        paint.color = ui::Color::white();
        fill->applyTo(paint);
        fillPaint_ = paint;
        fillPath_ = decoration_->shape()->outerPath(rect, direction);
    }
    if (auto* cut = dynamic_cast<const CutCornerBorder*>(decoration_->shape().get()))
        stroke_ = cut->strokeFor(rect, direction);
    else
        stroke_.reset();
}

void HvShapeDecorationPainter::paint(ui::Canvas& canvas, ui::Offset offset,
                                     const ui::ImageConfiguration& configuration) {
    if (!configuration.size) return;
    const ui::Size size = *configuration.size;
    prepare(size, configuration.textDirection);
    const ui::ShapeBorder& shape = *decoration_->shape();
    if (auto* snapped = dynamic_cast<const PixelSnappedBorder*>(&shape); snapped && snapped->snapToPixels())
        offset = PixelSnap::forCanvas(canvas, configuration.devicePixelRatio.value_or(1.0)).snap(offset);
    canvas.save();
    if (offset != ui::Offset::zero()) canvas.translate(offset.dx, offset.dy);
    if (fillPath_ && fillPaint_) canvas.drawPath(*fillPath_, *fillPaint_);
    if (!isCutCorner(decoration_->shape()))
        shape.paint(canvas, ui::Rect::fromOffsetSize({}, size), configuration.textDirection);
    else if (stroke_)
        canvas.drawPath(stroke_->path, stroke_->paint);
    canvas.restore();
}

}  // namespace hv
