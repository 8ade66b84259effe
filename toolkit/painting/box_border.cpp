#include "toolkit/painting/box_border.h"

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/path.h"

namespace ui {

namespace {

TextDirection dirOr(std::optional<TextDirection> d) {
    return d.value_or(TextDirection::ltr);
}

bool visible(const BorderSide& s) {
    return s.style == BorderStyle::solid && s.width > 0;
}

// Grows (or, with negative insets, shrinks) a rounded rectangle side by side, adjusting each corner's
// radii by the insets of the two edges that meet there.
RRect adjustRRect(const RRect& r, double l, double t, double rt, double b) {
    auto rad = [](Radius x, double dx, double dy) {
        return Radius{std::max(0.0, x.x + dx), std::max(0.0, x.y + dy)};
    };
    return {r.left - l,
            r.top - t,
            r.right + rt,
            r.bottom + b,
            rad(r.tlRadius, l, t),
            rad(r.trRadius, rt, t),
            rad(r.brRadius, rt, b),
            rad(r.blRadius, l, b)};
}

void paintSideQuad(Canvas& canvas, const BorderSide& side, Offset a, Offset b, Offset c, Offset d) {
    if (!visible(side)) return;
    Path p;
    p.addPolygon({a, b, c, d}, true);
    Paint paint;
    paint.color = side.color;
    canvas.drawPath(p, paint);
}

}  // namespace

void BoxBorder::paintBox(Canvas& canvas, const Rect& rect, std::optional<TextDirection> textDirection,
                         BoxShape shape, std::optional<BorderRadius> borderRadius) const {
    TextDirection dir = dirOr(textDirection);
    BorderSide t = top(), b = bottom(), l = leftFor(dir), r = rightFor(dir);
    const BorderSide* sides[4] = {&t, &r, &b, &l};

    // One colour for every visible side (hairlines count as visible)?
    std::optional<Color> color;
    bool oneColour = true, anyVisible = false, anyHairline = false;
    for (const BorderSide* s : sides) {
        if (s->style != BorderStyle::solid) continue;
        if (s->width == 0) anyHairline = true;
        anyVisible = true;
        if (!color)
            color = s->color;
        else if (*color != s->color)
            oneColour = false;
    }
    if (!anyVisible) return;

    RRect base = shape == BoxShape::circle
                     ? RRect::fromRectAndRadius(Rect::fromCircle(rect.center(), rect.shortestSide() / 2),
                                                Radius::circular(rect.shortestSide() / 2))
                     : (borderRadius ? borderRadius->toRRect(rect) : RRect::fromRect(rect));

    if (isUniform() && anyHairline) {
        Paint paint;
        paint.color = t.color;
        paint.style = PaintingStyle::stroke;
        paint.strokeWidth = 0;
        canvas.drawRRect(base, paint);
        return;
    }
    auto inset = [](const BorderSide& s) { return s.style == BorderStyle::solid ? s.strokeInset() : 0.0; };
    auto outset = [](const BorderSide& s) { return s.style == BorderStyle::solid ? s.strokeOutset() : 0.0; };
    if (oneColour && !anyHairline) {
        RRect outer = adjustRRect(base, outset(l), outset(t), outset(r), outset(b));
        RRect inner = adjustRRect(base, -inset(l), -inset(t), -inset(r), -inset(b));
        Paint paint;
        paint.color = *color;
        canvas.drawDRRect(outer, inner, paint);
        return;
    }
    // Sides of different colours: trapezoids between the outer and inner rectangles.
    Rect o = Rect::fromLTRB(rect.left - outset(l), rect.top - outset(t), rect.right + outset(r),
                            rect.bottom + outset(b));
    Rect i = Rect::fromLTRB(rect.left + inset(l), rect.top + inset(t), rect.right - inset(r),
                            rect.bottom - inset(b));
    paintSideQuad(canvas, t, o.topLeft(), o.topRight(), i.topRight(), i.topLeft());
    paintSideQuad(canvas, r, o.topRight(), o.bottomRight(), i.bottomRight(), i.topRight());
    paintSideQuad(canvas, b, o.bottomRight(), o.bottomLeft(), i.bottomLeft(), i.bottomRight());
    paintSideQuad(canvas, l, o.bottomLeft(), o.topLeft(), i.topLeft(), i.bottomLeft());
    // Hairline sides are single device-pixel lines along their edge.
    Paint hair;
    hair.style = PaintingStyle::stroke;
    hair.strokeWidth = 0;
    auto line = [&](const BorderSide& s, Offset a, Offset c) {
        if (s.style != BorderStyle::solid || s.width != 0) return;
        hair.color = s.color;
        canvas.drawLine(a, c, hair);
    };
    line(t, rect.topLeft(), rect.topRight());
    line(r, rect.topRight(), rect.bottomRight());
    line(b, rect.bottomLeft(), rect.bottomRight());
    line(l, rect.topLeft(), rect.bottomLeft());
}

Path BoxBorder::outerPath(const Rect& rect, std::optional<TextDirection>) const {
    Path p;
    p.addRect(rect);
    return p;
}

Path BoxBorder::innerPath(const Rect& rect, std::optional<TextDirection> d) const {
    Path p;
    p.addRect(dimensions().resolve(dirOr(d)).deflateRect(rect));
    return p;
}

BoxBorderPtr BoxBorder::lerp(const BoxBorderPtr& a, const BoxBorderPtr& b, double t) {
    ShapeBorderPtr r = ShapeBorder::lerp(a, b, t);
    if (auto box = std::dynamic_pointer_cast<const BoxBorder>(r)) return box;
    return t < 0.5 ? a : b;
}

// ---- Border

std::shared_ptr<const Border> Border::all(Color color, double width, BorderStyle style, double strokeAlign) {
    return fromBorderSide(BorderSide{color, width, style, strokeAlign});
}

std::shared_ptr<const Border> Border::fromBorderSide(const BorderSide& s) {
    return std::make_shared<Border>(s, s, s, s);
}

std::shared_ptr<const Border> Border::symmetric(BorderSide vertical, BorderSide horizontal) {
    return std::make_shared<Border>(horizontal, vertical, horizontal, vertical);
}

std::shared_ptr<const Border> Border::only(BorderSide top, BorderSide right, BorderSide bottom,
                                           BorderSide left) {
    return std::make_shared<Border>(top, right, bottom, left);
}

EdgeInsetsGeometry Border::dimensions() const {
    auto in = [](const BorderSide& s) { return s.style == BorderStyle::solid ? s.strokeInset() : 0.0; };
    return EdgeInsets::fromLTRB(in(left_), in(top_), in(right_), in(bottom_));
}

ShapeBorderPtr Border::scale(double t) const {
    return std::make_shared<Border>(top_.scale(t), right_.scale(t), bottom_.scale(t), left_.scale(t));
}

std::shared_ptr<const Border> Border::lerp(const Border& a, const Border& b, double t) {
    return std::make_shared<Border>(
        BorderSide::lerp(a.top_, b.top_, t), BorderSide::lerp(a.right_, b.right_, t),
        BorderSide::lerp(a.bottom_, b.bottom_, t), BorderSide::lerp(a.left_, b.left_, t));
}

ShapeBorderPtr Border::lerpFrom(const ShapeBorderPtr& a, double t) const {
    if (auto o = std::dynamic_pointer_cast<const Border>(a)) return lerp(*o, *this, t);
    return ShapeBorder::lerpFrom(a, t);
}

ShapeBorderPtr Border::lerpTo(const ShapeBorderPtr& b, double t) const {
    if (auto o = std::dynamic_pointer_cast<const Border>(b)) return lerp(*this, *o, t);
    return ShapeBorder::lerpTo(b, t);
}

bool Border::equals(const ShapeBorder& other) const {
    auto* o = dynamic_cast<const Border*>(&other);
    return o && o->top_ == top_ && o->right_ == right_ && o->bottom_ == bottom_ && o->left_ == left_;
}

// ---- BorderDirectional

EdgeInsetsGeometry BorderDirectional::dimensions() const {
    auto in = [](const BorderSide& s) { return s.style == BorderStyle::solid ? s.strokeInset() : 0.0; };
    return EdgeInsetsDirectional::fromSTEB(in(start_), in(top_), in(end_), in(bottom_));
}

ShapeBorderPtr BorderDirectional::scale(double t) const {
    return std::make_shared<BorderDirectional>(top_.scale(t), start_.scale(t), end_.scale(t),
                                               bottom_.scale(t));
}

std::shared_ptr<const BorderDirectional> BorderDirectional::lerp(const BorderDirectional& a,
                                                                 const BorderDirectional& b, double t) {
    return std::make_shared<BorderDirectional>(
        BorderSide::lerp(a.top_, b.top_, t), BorderSide::lerp(a.start_, b.start_, t),
        BorderSide::lerp(a.end_, b.end_, t), BorderSide::lerp(a.bottom_, b.bottom_, t));
}

ShapeBorderPtr BorderDirectional::lerpFrom(const ShapeBorderPtr& a, double t) const {
    if (auto o = std::dynamic_pointer_cast<const BorderDirectional>(a)) return lerp(*o, *this, t);
    return ShapeBorder::lerpFrom(a, t);
}

ShapeBorderPtr BorderDirectional::lerpTo(const ShapeBorderPtr& b, double t) const {
    if (auto o = std::dynamic_pointer_cast<const BorderDirectional>(b)) return lerp(*this, *o, t);
    return ShapeBorder::lerpTo(b, t);
}

bool BorderDirectional::equals(const ShapeBorder& other) const {
    auto* o = dynamic_cast<const BorderDirectional*>(&other);
    return o && o->top_ == top_ && o->start_ == start_ && o->end_ == end_ && o->bottom_ == bottom_;
}

}  // namespace ui
