#include "toolkit/painting/shape_border.h"

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/path.h"

namespace ui {

void ShapeBorder::paintInterior(Canvas& canvas, const Rect& rect, const Paint& paint,
                                std::optional<TextDirection> textDirection) const {
    canvas.drawPath(outerPath(rect, textDirection), paint);
}

ShapeBorderPtr ShapeBorder::lerp(const ShapeBorderPtr& a, const ShapeBorderPtr& b, double t) {
    if (a == b) return a;
    ShapeBorderPtr result;
    if (b) result = b->lerpFrom(a, t);
    if (!result && a) result = a->lerpTo(b, t);
    if (result) return result;
    return t < 0.5 ? a : b;
}

bool shapeBordersEqual(const ShapeBorderPtr& a, const ShapeBorderPtr& b) {
    if (!a || !b) return !a && !b;
    return a == b || a->equals(*b);
}

OutlinedBorderPtr lerpOutlinedBorder(const OutlinedBorderPtr& a, const OutlinedBorderPtr& b, double t) {
    return std::dynamic_pointer_cast<const OutlinedBorder>(ShapeBorder::lerp(a, b, t));
}

// ---- RoundedRectangleBorder

namespace {
TextDirection dirOr(std::optional<TextDirection> d) {
    return d.value_or(TextDirection::ltr);
}
}  // namespace

Path RoundedRectangleBorder::outerPath(const Rect& rect, std::optional<TextDirection> d) const {
    Path p;
    p.addRRect(radius_.resolve(dirOr(d)).toRRect(rect));
    return p;
}

Path RoundedRectangleBorder::innerPath(const Rect& rect, std::optional<TextDirection> d) const {
    Path p;
    RRect outer = radius_.resolve(dirOr(d)).toRRect(rect);
    RRect inner = outer.deflate(side_.strokeInset());
    if (inner.width() < 0 || inner.height() < 0)
        inner = RRect::fromRect(Rect::fromCenter(rect.center(), 0, 0));
    p.addRRect(inner);
    return p;
}

void RoundedRectangleBorder::paint(Canvas& canvas, const Rect& rect, std::optional<TextDirection> d) const {
    if (side_.style == BorderStyle::none) return;
    RRect border = radius_.resolve(dirOr(d)).toRRect(rect);
    Paint paint;
    paint.color = side_.color;
    if (side_.width == 0) {
        paint.style = PaintingStyle::stroke;
        paint.strokeWidth = 0;
        canvas.drawRRect(border, paint);
        return;
    }
    canvas.drawDRRect(border.inflate(side_.strokeOutset()), border.deflate(side_.strokeInset()), paint);
}

void RoundedRectangleBorder::paintInterior(Canvas& canvas, const Rect& rect, const Paint& paint,
                                           std::optional<TextDirection> d) const {
    BorderRadius r = radius_.resolve(dirOr(d));
    if (r.isZero())
        canvas.drawRect(rect, paint);
    else
        canvas.drawRRect(r.toRRect(rect), paint);
}

ShapeBorderPtr RoundedRectangleBorder::scale(double t) const {
    return std::make_shared<RoundedRectangleBorder>(side_.scale(t), radius_ * t);
}

ShapeBorderPtr RoundedRectangleBorder::lerpFrom(const ShapeBorderPtr& a, double t) const {
    if (auto r = std::dynamic_pointer_cast<const RoundedRectangleBorder>(a))
        return std::make_shared<RoundedRectangleBorder>(BorderSide::lerp(r->side_, side_, t),
                                                        BorderRadiusGeometry::lerp(r->radius_, radius_, t));
    return ShapeBorder::lerpFrom(a, t);
}

ShapeBorderPtr RoundedRectangleBorder::lerpTo(const ShapeBorderPtr& b, double t) const {
    if (auto r = std::dynamic_pointer_cast<const RoundedRectangleBorder>(b))
        return std::make_shared<RoundedRectangleBorder>(BorderSide::lerp(side_, r->side_, t),
                                                        BorderRadiusGeometry::lerp(radius_, r->radius_, t));
    return ShapeBorder::lerpTo(b, t);
}

bool RoundedRectangleBorder::equals(const ShapeBorder& other) const {
    auto* o = dynamic_cast<const RoundedRectangleBorder*>(&other);
    return o && o->side_ == side_ && o->radius_ == radius_;
}

std::shared_ptr<const OutlinedBorder> RoundedRectangleBorder::copyWithSide(const BorderSide& side) const {
    return std::make_shared<RoundedRectangleBorder>(side, radius_);
}

// ---- CircleBorder

Rect CircleBorder::adjustRect(const Rect& rect) const {
    if (eccentricity_ == 0.0 || rect.width() == rect.height())
        return Rect::fromCircle(rect.center(), rect.shortestSide() / 2);
    if (rect.width() < rect.height()) {
        double delta = (1 - eccentricity_) * (rect.height() - rect.width()) / 2;
        return Rect::fromLTRB(rect.left, rect.top + delta, rect.right, rect.bottom - delta);
    }
    double delta = (1 - eccentricity_) * (rect.width() - rect.height()) / 2;
    return Rect::fromLTRB(rect.left + delta, rect.top, rect.right - delta, rect.bottom);
}

Path CircleBorder::outerPath(const Rect& rect, std::optional<TextDirection>) const {
    Path p;
    p.addOval(adjustRect(rect));
    return p;
}

Path CircleBorder::innerPath(const Rect& rect, std::optional<TextDirection>) const {
    Path p;
    Rect r = adjustRect(rect).deflate(side_.strokeInset());
    if (r.width() > 0 && r.height() > 0) p.addOval(r);
    return p;
}

void CircleBorder::paint(Canvas& canvas, const Rect& rect, std::optional<TextDirection>) const {
    if (side_.style == BorderStyle::none) return;
    Rect r = adjustRect(rect);
    Paint paint;
    paint.color = side_.color;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = side_.width;
    // The stroke's centre line sits strokeOffset() outside the edge.
    canvas.drawOval(r.inflate(side_.strokeOffset()), paint);
}

ShapeBorderPtr CircleBorder::scale(double t) const {
    return std::make_shared<CircleBorder>(side_.scale(t), eccentricity_);
}

ShapeBorderPtr CircleBorder::lerpFrom(const ShapeBorderPtr& a, double t) const {
    if (auto c = std::dynamic_pointer_cast<const CircleBorder>(a))
        return std::make_shared<CircleBorder>(
            BorderSide::lerp(c->side_, side_, t),
            std::clamp(lerpDouble(c->eccentricity_, eccentricity_, t), 0.0, 1.0));
    return ShapeBorder::lerpFrom(a, t);
}

ShapeBorderPtr CircleBorder::lerpTo(const ShapeBorderPtr& b, double t) const {
    if (auto c = std::dynamic_pointer_cast<const CircleBorder>(b))
        return std::make_shared<CircleBorder>(
            BorderSide::lerp(side_, c->side_, t),
            std::clamp(lerpDouble(eccentricity_, c->eccentricity_, t), 0.0, 1.0));
    return ShapeBorder::lerpTo(b, t);
}

bool CircleBorder::equals(const ShapeBorder& other) const {
    auto* o = dynamic_cast<const CircleBorder*>(&other);
    return o && o->side_ == side_ && o->eccentricity_ == eccentricity_;
}

std::shared_ptr<const OutlinedBorder> CircleBorder::copyWithSide(const BorderSide& side) const {
    return std::make_shared<CircleBorder>(side, eccentricity_);
}

}  // namespace ui
