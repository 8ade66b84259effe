#include "src/design_system/painting/cut_corner_border.h"

#include <sstream>
#include <typeinfo>

#include "src/design_system/painting/hv_gradient.h"
#include "toolkit/painting/canvas.h"

namespace hv {

namespace {

const char* boolText(bool b) {
    return b ? "true" : "false";
}

std::string sideText(const ui::BorderSide& s) {
    std::ostringstream out;
    out << "BorderSide(color: " << s.color.toHex() << ", width: " << s.width
        << ", style: " << (s.style == ui::BorderStyle::none ? "none" : "solid")
        << ", strokeAlign: " << s.strokeAlign << ")";
    return out.str();
}

const char* cornerName(ClipCorner c) {
    switch (c) {
        case ClipCorner::bottomLeft:
            return "ClipCorner.bottomLeft";
        case ClipCorner::bottomRight:
            return "ClipCorner.bottomRight";
        case ClipCorner::topLeft:
            return "ClipCorner.topLeft";
        case ClipCorner::topRight:
            return "ClipCorner.topRight";
        case ClipCorner::all:
            return "ClipCorner.all";
    }
    return "";
}

// The settings of a copy: `props` with the border's current side, each given argument replacing its field.
CutCornerBorderProps changedProps(CutCornerBorderProps props, const ui::BorderSide& currentSide,
                                  std::optional<double> cut, std::optional<double> cutHeightFraction,
                                  std::optional<ui::BorderSide> side, ui::GradientPtr sideGradient) {
    props.side = side ? *side : currentSide;
    if (cut) props.cut = *cut;
    if (cutHeightFraction) props.cutHeightFraction = cutHeightFraction;
    if (sideGradient) props.sideGradient = std::move(sideGradient);
    return props;
}

}  // namespace

CutCorners cutCornersOf(ClipCorner corner) {
    switch (corner) {
        case ClipCorner::bottomLeft:
            return {false, false, false, true};
        case ClipCorner::bottomRight:
            return {false, false, true, false};
        case ClipCorner::topLeft:
            return {true, false, false, false};
        case ClipCorner::topRight:
            return {false, true, false, false};
        case ClipCorner::all:
            return CutCorners::all();
    }
    return CutCorners::all();
}

std::vector<ui::Offset> cornerShapePoints(ui::Size size, ClipCorner corner, double x) {
    const double w = size.width, h = size.height;
    switch (corner) {
        case ClipCorner::all:
            return {{x, 0}, {w - x, 0}, {w, x}, {w, h - x}, {w - x, h}, {x, h}, {0, h - x}, {0, x}};
        case ClipCorner::topRight:
            return {{0, 0}, {w - x, 0}, {w, x}, {w, h}, {0, h}};
        case ClipCorner::topLeft:
            return {{x, 0}, {w, 0}, {w, h}, {0, h}, {0, x}};
        case ClipCorner::bottomRight:
            return {{0, 0}, {w, 0}, {w, h - x}, {w - x, h}, {0, h}};
        case ClipCorner::bottomLeft:
            return {{0, 0}, {w, 0}, {w, h}, {x, h}, {0, h - x}};
    }
    return {};
}

CutCornerBorder::CutCornerBorder(Props props, std::optional<ClipCorner> corner)
    : ui::OutlinedBorder(props.side), props_(std::move(props)), corner_(corner) {}

std::shared_ptr<const CutCornerBorder> CutCornerBorder::corner(ClipCorner corner, double cut,
                                                               ui::BorderSide side) {
    return std::make_shared<const CutCornerBorder>(Props{.side = side, .cut = cut, .snapToPixels = false},
                                                   corner);
}

double CutCornerBorder::effectiveCut(ui::Size size) const {
    if (props_.cutFollowsHeight && size.height > 0) return size.height;
    double requested = props_.cutHeightFraction ? *props_.cutHeightFraction * size.height : props_.cut;
    return clampCornerCut(size, requested, side_.width / 2);
}

std::vector<ui::Offset> CutCornerBorder::outlinePoints(ui::Size size, double inset) const {
    if (corner_ && inset == 0) return cornerShapePoints(size, *corner_, effectiveCut(size));
    CutCorners flags = corner_ ? cutCornersOf(*corner_) : props_.corners;
    return insetOutline(size, flags, effectiveCut(size), inset, false);
}

ui::Path CutCornerBorder::outerPath(const ui::Rect& rect, std::optional<ui::TextDirection>) const {
    ui::Size size = snapShapeSize(rect.size());
    if (size.isEmpty()) return {};
    return polygonPath(outlinePoints(size), rect.topLeft());
}

ui::Path CutCornerBorder::innerPath(const ui::Rect& rect, std::optional<ui::TextDirection>) const {
    ui::Size size = snapShapeSize(rect.size());
    if (size.isEmpty()) return {};
    return polygonPath(outlinePoints(size, side_.strokeInset()), rect.topLeft());
}

std::optional<ShapeStroke> CutCornerBorder::strokeFor(const ui::Rect& rect,
                                                      std::optional<ui::TextDirection> direction) const {
    ui::Size size = snapShapeSize(rect.size());
    if (side_.style == ui::BorderStyle::none || !(side_.width > 0) || size.isEmpty()) return std::nullopt;
    const double cut = effectiveCut(size);
    const CutCorners flags = corner_ ? cutCornersOf(*corner_) : props_.corners;
    const double half = side_.width / 2;
    const ui::Offset origin = rect.topLeft();
    ShapeStroke stroke;
    stroke.paint.isAntiAlias = true;
    if (side_.strokeAlign != 0) {
        const bool open = props_.openBottom && !corner_;
        std::vector<ui::Offset> points =
            open ? openBottomPoints(size, flags, cut, half) : insetOutline(size, flags, cut, half, false);
        stroke.path = strokePath(polygonPath(points, origin, !open));
        stroke.paint.style = ui::PaintingStyle::stroke;
        stroke.paint.strokeWidth = side_.width;
        stroke.paint.strokeJoin = ui::StrokeJoin::miter;
        stroke.paint.strokeMiterLimit = 4;
        stroke.paint.strokeCap = ui::StrokeCap::butt;
    } else {
        // A centred stroke: the band between the outline grown and shrunk by half the width, cut to the
        // rectangle, so straight edges keep their inner half and the diagonals the whole band.
        ui::Path outer = polygonPath(insetOutline(size, flags, cut, -half, false), origin);
        ui::Path box;
        box.addRect(ui::Rect::fromOffsetSize(origin, size));
        outer = ui::Path::combine(ui::PathOperation::intersect, outer, box);
        ui::Path inner = polygonPath(insetOutline(size, flags, cut, half, false), origin);
        stroke.path = ui::Path::combine(ui::PathOperation::difference, outer, inner);
        stroke.paint.style = ui::PaintingStyle::fill;
    }
    if (!props_.sideGradient) {
        stroke.paint.color = side_.color;
        return stroke;
    }
    ui::GradientPtr gradient = withoutSnap(props_.sideGradient);
    ui::Rect area = ui::Rect::fromLTRB(half, half, size.width - half, size.height - half).shift(origin);
    if (auto* hv = dynamic_cast<const HvGradient*>(gradient.get())) {
        std::optional<ResolvedFill> fill = hv->fillFor(area);
        if (!fill) return std::nullopt;
        stroke.paint.color = ui::Color::white();
        fill->applyTo(stroke.paint);
    } else {
        stroke.paint.color = ui::Color::white();
        stroke.paint.shader = gradient->createShader(area, direction);
    }
    return stroke;
}

void CutCornerBorder::paint(ui::Canvas& canvas, const ui::Rect& rect,
                            std::optional<ui::TextDirection> direction) const {
    if (auto stroke = strokeFor(rect, direction)) canvas.drawPath(stroke->path, stroke->paint);
}

std::shared_ptr<const CutCornerBorder> CutCornerBorder::copyWith(std::optional<double> cut,
                                                                 std::optional<double> cutHeightFraction,
                                                                 std::optional<ui::BorderSide> side,
                                                                 ui::GradientPtr sideGradient) const {
    return std::make_shared<const CutCornerBorder>(
        changedProps(props_, side_, cut, cutHeightFraction, std::move(side), std::move(sideGradient)), corner_);
}

std::shared_ptr<const ui::OutlinedBorder> CutCornerBorder::copyWithSide(const ui::BorderSide& side) const {
    return copyWith(std::nullopt, std::nullopt, side);
}

ui::ShapeBorderPtr CutCornerBorder::scale(double t) const {
    std::optional<double> fraction;
    if (props_.cutHeightFraction) fraction = *props_.cutHeightFraction * t;
    return copyWith(props_.cut * t, fraction, side_.scale(t),
                    props_.sideGradient ? props_.sideGradient->scale(t) : nullptr);
}

std::shared_ptr<const CutCornerBorder> CutCornerBorder::lerp(const CutCornerBorder& a,
                                                             const CutCornerBorder& b, double t) {
    const CutCornerBorder& near = t >= 0.5 ? b : a;
    Props p = near.props_;
    p.side = ui::BorderSide::lerp(a.side_, b.side_, t);
    p.cut = ui::lerpDouble(a.props_.cut, b.props_.cut, t);
    if (a.props_.cutHeightFraction && b.props_.cutHeightFraction)
        p.cutHeightFraction = ui::lerpDouble(*a.props_.cutHeightFraction, *b.props_.cutHeightFraction, t);
    p.sideGradient = ui::Gradient::lerp(a.props_.sideGradient, b.props_.sideGradient, t);
    if (!p.sideGradient) p.sideGradient = near.props_.sideGradient;
    if (auto* dashedNear = dynamic_cast<const DashedCutCornerBorder*>(&near))
        return DashedCutCornerBorder::make(std::move(p), dashedNear->dashPattern());
    return std::make_shared<const CutCornerBorder>(std::move(p), near.corner_);
}

ui::ShapeBorderPtr CutCornerBorder::lerpFrom(const ui::ShapeBorderPtr& a, double t) const {
    if (auto* other = dynamic_cast<const CutCornerBorder*>(a.get())) return lerp(*other, *this, t);
    return ui::OutlinedBorder::lerpFrom(a, t);
}

ui::ShapeBorderPtr CutCornerBorder::lerpTo(const ui::ShapeBorderPtr& b, double t) const {
    if (auto* other = dynamic_cast<const CutCornerBorder*>(b.get())) return lerp(*this, *other, t);
    return ui::OutlinedBorder::lerpTo(b, t);
}

bool CutCornerBorder::equals(const ui::ShapeBorder& other) const {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const CutCornerBorder&>(other);
    return side_ == o.side_ && props_.cut == o.props_.cut && props_.corners == o.props_.corners &&
           props_.cutFollowsHeight == o.props_.cutFollowsHeight &&
           props_.cutHeightFraction == o.props_.cutHeightFraction &&
           props_.openBottom == o.props_.openBottom &&
           ui::gradientsEqual(props_.sideGradient, o.props_.sideGradient) &&
           props_.snapToPixels == o.props_.snapToPixels && corner_ == o.corner_;
}

std::string CutCornerBorder::toString() const {
    std::ostringstream out;
    if (corner_) {
        out << "CutCornerBorder.corner(" << cornerName(*corner_) << ", cut: " << props_.cut
            << ", side: " << sideText(side_) << ")";
        return out.str();
    }
    std::string gradient = "null";
    if (auto* g = dynamic_cast<const HvGradient*>(props_.sideGradient.get()))
        gradient = g->toString();
    else if (props_.sideGradient)
        gradient = "Gradient";
    out << "CutCornerBorder(side: " << sideText(side_) << ", cut: " << props_.cut
        << ", corners: " << props_.corners.toString()
        << ", cutFollowsHeight: " << boolText(props_.cutFollowsHeight) << ", cutHeightFraction: ";
    if (props_.cutHeightFraction)
        out << *props_.cutHeightFraction;
    else
        out << "null";
    out << ", maxCut: null, openBottom: " << boolText(props_.openBottom) << ", sideGradient: " << gradient
        << ", snapToPixels: " << boolText(props_.snapToPixels) << ")";
    return out.str();
}

// ---------------------------------------------------------------- dashed

std::shared_ptr<const CutCornerBorder> DashedCutCornerBorder::copyWith(
    std::optional<double> cut, std::optional<double> cutHeightFraction, std::optional<ui::BorderSide> side,
    ui::GradientPtr sideGradient) const {
    return make(changedProps(props_, side_, cut, cutHeightFraction, std::move(side), std::move(sideGradient)),
                dashPattern_);
}

std::shared_ptr<const DashedCutCornerBorder> DashedCutCornerBorder::copyWithPattern(
    std::vector<double> pattern) const {
    Props p = props_;
    p.side = side_;
    return make(std::move(p), std::move(pattern));
}

std::shared_ptr<const ui::OutlinedBorder> DashedCutCornerBorder::copyWithSide(
    const ui::BorderSide& side) const {
    return copyWith(std::nullopt, std::nullopt, side);
}

ui::ShapeBorderPtr DashedCutCornerBorder::scale(double t) const {
    auto scaled = std::static_pointer_cast<const DashedCutCornerBorder>(CutCornerBorder::scale(t));
    std::vector<double> pattern = dashPattern_;
    for (double& v : pattern) v *= t;
    return scaled->copyWithPattern(std::move(pattern));
}

bool DashedCutCornerBorder::equals(const ui::ShapeBorder& other) const {
    return CutCornerBorder::equals(other) &&
           static_cast<const DashedCutCornerBorder&>(other).dashPattern_ == dashPattern_;
}

}  // namespace hv
