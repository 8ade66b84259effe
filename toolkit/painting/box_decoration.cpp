#include "toolkit/painting/box_decoration.h"

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/path.h"

namespace ui {

std::shared_ptr<const BoxDecoration> BoxDecoration::make(BoxDecorationProps props) {
    return std::make_shared<const BoxDecoration>(std::move(props));
}

namespace {

TextDirection dirOr(std::optional<TextDirection> d) {
    return d.value_or(TextDirection::ltr);
}

bool sameBorder(const BoxBorderPtr& a, const BoxBorderPtr& b) {
    return shapeBordersEqual(std::static_pointer_cast<const ShapeBorder>(a),
                             std::static_pointer_cast<const ShapeBorder>(b));
}

class BoxDecorationPainter final : public BoxPainter {
public:
    BoxDecorationPainter(const BoxDecorationProps& p, std::function<void()> onChanged)
        : BoxPainter(std::move(onChanged)), p_(p) {}

    void paint(Canvas& canvas, Offset offset, const ImageConfiguration& configuration) override {
        if (!configuration.size) return;
        Rect rect = Rect::fromOffsetSize(offset, *configuration.size);
        TextDirection dir = dirOr(configuration.textDirection);
        paintShadows(canvas, rect, dir);
        paintBackground(canvas, rect, dir);
        if (p_.image) {
            std::optional<Path> clip;
            if (p_.shape == BoxShape::circle || p_.borderRadius) clip = shapePath(rect, dir);
            p_.image->paint(canvas, rect, clip, configuration);
        }
        if (p_.border) {
            std::optional<BorderRadius> radius;
            if (p_.borderRadius) radius = p_.borderRadius->resolve(dir);
            p_.border->paintBox(canvas, rect, dir, p_.shape, radius);
        }
    }

private:
    Path shapePath(const Rect& rect, TextDirection dir) const {
        Path p;
        if (p_.shape == BoxShape::circle)
            p.addOval(Rect::fromCircle(rect.center(), rect.shortestSide() / 2));
        else if (p_.borderRadius)
            p.addRRect(p_.borderRadius->resolve(dir).toRRect(rect));
        else
            p.addRect(rect);
        return p;
    }

    void paintBox(Canvas& canvas, const Rect& rect, const Paint& paint, TextDirection dir) const {
        if (p_.shape == BoxShape::circle) {
            canvas.drawCircle(rect.center(), rect.shortestSide() / 2, paint);
        } else if (!p_.borderRadius || p_.borderRadius->resolve(dir).isZero()) {
            canvas.drawRect(rect, paint);
        } else {
            canvas.drawRRect(p_.borderRadius->resolve(dir).toRRect(rect), paint);
        }
    }

    void paintShadows(Canvas& canvas, const Rect& rect, TextDirection dir) const {
        for (const BoxShadow& s : p_.boxShadow) {
            Paint paint;
            paint.color = s.color;
            if (s.blurRadius > 0) paint.maskFilter = MaskFilter::blur(s.blurStyle, s.blurSigma());
            paintBox(canvas, rect.shift(s.offset).inflate(s.spreadRadius), paint, dir);
        }
    }

    void paintBackground(Canvas& canvas, const Rect& rect, TextDirection dir) const {
        if (!p_.color && !p_.gradient) return;
        Paint paint;
        if (p_.backgroundBlendMode) paint.blendMode = *p_.backgroundBlendMode;
        if (p_.color) paint.color = *p_.color;
        if (p_.gradient) paint.shader = p_.gradient->createShader(rect, dir);
        paintBox(canvas, rect, paint, dir);
    }

    BoxDecorationProps p_;
};

}  // namespace

bool BoxDecorationProps::operator==(const BoxDecorationProps& o) const {
    return color == o.color && image == o.image && sameBorder(border, o.border) &&
           borderRadius == o.borderRadius && boxShadow == o.boxShadow &&
           gradientsEqual(gradient, o.gradient) && backgroundBlendMode == o.backgroundBlendMode &&
           shape == o.shape;
}

std::unique_ptr<BoxPainter> BoxDecoration::createBoxPainter(std::function<void()> onChanged) const {
    return std::make_unique<BoxDecorationPainter>(p_, std::move(onChanged));
}

EdgeInsetsGeometry BoxDecoration::padding() const {
    return p_.border ? p_.border->dimensions() : EdgeInsetsGeometry(EdgeInsets::zero());
}

bool BoxDecoration::hitTest(Size size, Offset position, std::optional<TextDirection> direction) const {
    Rect rect = Rect::fromLTWH(0, 0, size.width, size.height);
    if (p_.shape == BoxShape::circle) {
        Offset c = size.center({});
        return (position - c).distance() <= size.shortestSide() / 2;
    }
    if (p_.borderRadius) return p_.borderRadius->resolve(dirOr(direction)).toRRect(rect).contains(position);
    return rect.contains(position);
}

bool BoxDecoration::equals(const Decoration& other) const {
    auto* o = dynamic_cast<const BoxDecoration*>(&other);
    return o && o->p_ == p_;
}

DecorationPtr BoxDecoration::scale(double t) const {
    BoxDecorationProps p = p_;
    p.color = Color::lerp(std::nullopt, p_.color, t);
    if (p_.border) p.border = std::dynamic_pointer_cast<const BoxBorder>(p_.border->scale(t));
    if (p_.borderRadius) p.borderRadius = *p_.borderRadius * t;
    p.boxShadow = BoxShadow::lerpList({}, p_.boxShadow, t);
    if (p_.gradient) p.gradient = p_.gradient->scale(t);
    return make(std::move(p));
}

std::shared_ptr<const BoxDecoration> BoxDecoration::lerp(const BoxDecoration* a, const BoxDecoration* b,
                                                         double t) {
    if (!a && !b) return nullptr;
    if (!a) return std::static_pointer_cast<const BoxDecoration>(b->scale(t));
    if (!b) return std::static_pointer_cast<const BoxDecoration>(a->scale(1.0 - t));
    if (t == 0.0) return make(a->p_);
    if (t == 1.0) return make(b->p_);
    BoxDecorationProps p;
    p.color = Color::lerp(a->p_.color, b->p_.color, t);
    p.image = t < 0.5 ? a->p_.image : b->p_.image;
    p.border = BoxBorder::lerp(a->p_.border, b->p_.border, t);
    p.borderRadius = BorderRadiusGeometry::lerp(a->p_.borderRadius, b->p_.borderRadius, t);
    p.boxShadow = BoxShadow::lerpList(a->p_.boxShadow, b->p_.boxShadow, t);
    p.gradient = Gradient::lerp(a->p_.gradient, b->p_.gradient, t);
    p.backgroundBlendMode = t < 0.5 ? a->p_.backgroundBlendMode : b->p_.backgroundBlendMode;
    p.shape = t < 0.5 ? a->p_.shape : b->p_.shape;
    return make(std::move(p));
}

DecorationPtr BoxDecoration::lerpFrom(const DecorationPtr& a, double t) const {
    if (!a) return scale(t);
    if (auto* o = dynamic_cast<const BoxDecoration*>(a.get())) return lerp(o, this, t);
    return nullptr;
}

DecorationPtr BoxDecoration::lerpTo(const DecorationPtr& b, double t) const {
    if (!b) return scale(1.0 - t);
    if (auto* o = dynamic_cast<const BoxDecoration*>(b.get())) return lerp(this, o, t);
    return nullptr;
}

Path BoxDecoration::shapePath(const Rect& rect, std::optional<TextDirection> direction) const {
    Path p;
    if (p_.shape == BoxShape::circle)
        p.addOval(Rect::fromCircle(rect.center(), rect.shortestSide() / 2));
    else if (p_.borderRadius)
        p.addRRect(p_.borderRadius->resolve(dirOr(direction)).toRRect(rect));
    else
        p.addRect(rect);
    return p;
}

}  // namespace ui
