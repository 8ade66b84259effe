#include "src/design_system/painting/css_box_shadow.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "toolkit/painting/path.h"
#include "toolkit/painting/picture.h"

namespace hv {

namespace {

// The even-odd clip that keeps a shadow off its box, kept while its geometry stays the same.
struct ShadowCache {
    ui::Paint paint;
    std::optional<ui::Path> clip;
    ui::Rect outer, box;
    ui::BorderRadius radius;
    bool circle = false;
    double clipInset = 0;

    const ui::Path& clipPathFor(const ui::BorderRadius& r, const ui::Rect& b, bool isCircle,
                                const ui::Rect& o, double inset) {
        if (clip && outer == o && box == b && radius == r && circle == isCircle && clipInset == inset)
            return *clip;
        ui::Path path;
        path.setFillType(ui::PathFillType::evenOdd);
        path.addRect(o);
        if (isCircle) {
            double holeRadius = std::max(b.shortestSide() / 2 - inset, 0.0);
            path.addOval(ui::Rect::fromCircle(b.center(), holeRadius));
        } else {
            path.addRRect(r.toRRect(b).deflate(inset));
        }
        clip = path;
        outer = o;
        box = b;
        radius = r;
        circle = isCircle;
        clipInset = inset;
        return *clip;
    }
};

class CssBoxShadowPainter final : public ui::BoxPainter {
public:
    CssBoxShadowPainter(CssBoxShadowDecorationProps props, std::function<void()> onChanged)
        : ui::BoxPainter(std::move(onChanged)), props_(std::move(props)) {
        for (const CssShadow& s : props_.shadows) {
            ShadowCache cache;
            cache.paint.color = s.color;
            if (s.blur / 2 > 0)
                cache.paint.maskFilter = ui::MaskFilter::blur(ui::BlurStyle::normal, s.blur / 2);
            caches_.push_back(std::move(cache));
        }
    }

    void paint(ui::Canvas& canvas, ui::Offset offset, const ui::ImageConfiguration& configuration) override {
        if (!configuration.size) return;
        const ui::Size size = *configuration.size;
        const ui::Rect box = ui::Rect::fromOffsetSize(offset, size);
        // Blurred shadows are drawn from a raster made once per size and pixel ratio, unless the canvas is
        // scaled or rotated (the raster would be resampled) or the raster would be large.
        if (!canvas.getTransform().isTranslationOnly()) {
            paintVectors(canvas, box);
            return;
        }
        const double dpr = configuration.devicePixelRatio.value_or(1.0);
        if (!raster_ || !(raster_->size == size) || raster_->dpr != dpr) buildRaster(size, dpr);
        if (raster_->vectors) {
            paintVectors(canvas, box);
        } else if (raster_->image) {
            const ui::Image& image = *raster_->image;
            canvas.drawImageRect(
                image, ui::Rect::fromLTWH(0, 0, image.width(), image.height()),
                ui::Rect::fromLTWH(offset.dx + raster_->bounds.left, offset.dy + raster_->bounds.top,
                                   image.width() / dpr, image.height() / dpr),
                ui::Paint{.filterQuality = ui::FilterQuality::low});
        }
    }

    // Paints the shadows as vectors (blurred on the way) around `box`; the first of the list on top.
    void paintVectors(ui::Canvas& canvas, const ui::Rect& box) {
        for (std::size_t i = props_.shadows.size(); i-- > 0;)
            paintShadow(canvas, box, props_.shadows[i], caches_[i]);
    }

private:
    struct Raster {
        ui::Size size;
        double dpr = 1;
        // Where the raster lies relative to the box's top-left corner.
        ui::Rect bounds;
        std::optional<ui::Image> image;
        bool vectors = false;
    };

    // How far the shadows reach around a box of `size` at the origin; empty when nothing shows.
    ui::Rect extent(ui::Size size) const {
        const ui::Rect box = ui::Rect::fromOffsetSize({}, size);
        std::optional<ui::Rect> out;
        for (const CssShadow& s : props_.shadows) {
            if (s.color.alpha() == 0) continue;
            ui::Rect shape;
            if (props_.shape == ui::BoxShape::circle) {
                shape = ui::Rect::fromCircle(box.center() + s.offset,
                                             std::max(box.shortestSide() / 2 + s.spread, 0.0));
            } else {
                shape = box.shift(s.offset).inflate(s.spread);
                shape.right = std::max(shape.right, shape.left);
                shape.bottom = std::max(shape.bottom, shape.top);
            }
            const double halfBlur = s.blur / 2;
            if (shape.isEmpty() && !(halfBlur > 0)) continue;
            const ui::Rect reach = shape.inflate(std::max(halfBlur, 0.0) * 3 + 2);
            out = out ? out->expandToInclude(reach) : reach;
        }
        return out.value_or(ui::Rect::zero());
    }

    void buildRaster(ui::Size size, double dpr) {
        raster_ = Raster{.size = size, .dpr = dpr};
        const ui::Rect bounds = extent(size);
        if (bounds.isEmpty()) return;
        const double w = std::ceil(bounds.width() * dpr), h = std::ceil(bounds.height() * dpr);
        if (!(w >= 1 && h >= 1) || !std::isfinite(w * h) || w * h > kMaxShadowRasterPixels) {
            raster_->vectors = true;
            return;
        }
        ui::PictureRecorder recorder;
        {
            ui::Canvas c(recorder);
            c.scale(dpr, dpr);
            c.translate(-bounds.left, -bounds.top);
            paintVectors(c, ui::Rect::fromOffsetSize({}, size));
        }
        raster_->bounds = bounds;
        raster_->image = recorder.endRecording()->toImageSync(int(w), int(h));
    }

    void paintShadow(ui::Canvas& canvas, const ui::Rect& box, const CssShadow& shadow, ShadowCache& cache) {
        if (shadow.color.alpha() == 0) return;
        const bool circle = props_.shape == ui::BoxShape::circle;
        const bool rounded = !circle && !props_.borderRadius.isZero();
        const double halfBlur = shadow.blur / 2;
        ui::Rect shape;
        double radius = 0;
        if (circle) {
            radius = std::max(box.shortestSide() / 2 + shadow.spread, 0.0);
            shape = ui::Rect::fromCircle(box.center() + shadow.offset, radius);
        } else {
            shape = box.shift(shadow.offset).inflate(shadow.spread);
            shape.right = std::max(shape.right, shape.left);
            shape.bottom = std::max(shape.bottom, shape.top);
        }
        if (shape.isEmpty() && !(halfBlur > 0)) return;
        canvas.save();
        if (circle || rounded) {
            ui::Rect outer = shape.inflate(halfBlur * 4 + 1).expandToInclude(box);
            canvas.clipPath(cache.clipPathFor(props_.borderRadius, box, circle, outer, props_.clipInset));
        } else {
            canvas.clipRect(box.deflate(props_.clipInset), ui::ClipOp::difference);
        }
        if (circle) {
            canvas.drawCircle(shape.center(), radius, cache.paint);
        } else if (rounded) {
            const ui::BorderRadius& r = props_.borderRadius;
            const double s = shadow.spread;
            auto adjust = [s](ui::Radius c) {
                return ui::Radius{spreadAdjustedRadius(c.x, s), spreadAdjustedRadius(c.y, s)};
            };
            canvas.drawRRect(ui::RRect::fromRectAndCorners(shape, adjust(r.topLeft), adjust(r.topRight),
                                                           adjust(r.bottomRight), adjust(r.bottomLeft)),
                             cache.paint);
        } else {
            canvas.drawRect(shape, cache.paint);
        }
        canvas.restore();
    }

    CssBoxShadowDecorationProps props_;
    std::vector<ShadowCache> caches_;
    std::optional<Raster> raster_;
};

}  // namespace

std::string CssShadow::toString() const {
    std::ostringstream out;
    out << "CssShadow(offset: Offset(" << offset.dx << ", " << offset.dy << "), blur: " << blur
        << ", spread: " << spread << ", color: " << color.toHex() << ")";
    return out.str();
}

CssShadow CssShadow::scale(double t) const {
    CssShadow s = *this;
    s.color = color.withOpacity(std::clamp(color.a() * t, 0.0, 1.0));
    return s;
}

std::optional<CssShadow> CssShadow::lerp(const std::optional<CssShadow>& a, const std::optional<CssShadow>& b,
                                         double t) {
    if (!a && !b) return std::nullopt;
    if (!a) return b->scale(t);
    if (!b) return a->scale(1.0 - t);
    return CssShadow{ui::Offset::lerp(a->offset, b->offset, t), ui::lerpDouble(a->blur, b->blur, t),
                     ui::lerpDouble(a->spread, b->spread, t), ui::Color::lerp(a->color, b->color, t)};
}

double spreadAdjustedRadius(double r, double s) {
    if (s >= 0) {
        if (!(r > 0)) return 0;
        const double ratio = r / s;  // +infinity for a zero spread
        if (ratio < 1) return r + s * (1 + std::pow(ratio - 1, 3));
        return r + s;
    }
    return std::max(r + s, 0.0);
}

void paintCssShadows(ui::Canvas& canvas, const CssBoxShadowDecorationProps& props, const ui::Rect& box) {
    CssBoxShadowPainter(props, nullptr).paintVectors(canvas, box);
}

std::unique_ptr<ui::BoxPainter> CssBoxShadowDecoration::createBoxPainter(
    std::function<void()> onChanged) const {
    return std::make_unique<CssBoxShadowPainter>(props_, std::move(onChanged));
}

bool CssBoxShadowDecoration::equals(const ui::Decoration& other) const {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const CssBoxShadowDecoration&>(other).props_;
    return props_.shadows == o.shadows && props_.borderRadius == o.borderRadius && props_.shape == o.shape &&
           props_.clipInset == o.clipInset;
}

ui::DecorationPtr CssBoxShadowDecoration::scale(double t) const {
    Props p = props_;
    for (CssShadow& s : p.shadows) s = s.scale(t);
    return make(std::move(p));
}

ui::DecorationPtr CssBoxShadowDecoration::lerp(const std::shared_ptr<const CssBoxShadowDecoration>& a,
                                               const std::shared_ptr<const CssBoxShadowDecoration>& b,
                                               double t) {
    if (a == b) return a;
    if (!a) return b->scale(t);
    if (!b) return a->scale(1.0 - t);
    if (a->props_.shape != b->props_.shape) return t < 0.5 ? a : b;
    Props p;
    const std::size_t n = std::max(a->props_.shadows.size(), b->props_.shadows.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<CssShadow> sa, sb;
        if (i < a->props_.shadows.size()) sa = a->props_.shadows[i];
        if (i < b->props_.shadows.size()) sb = b->props_.shadows[i];
        p.shadows.push_back(*CssShadow::lerp(sa, sb, t));
    }
    p.borderRadius = ui::BorderRadius::lerp(a->props_.borderRadius, b->props_.borderRadius, t);
    p.shape = a->props_.shape;
    p.clipInset = ui::lerpDouble(a->props_.clipInset, b->props_.clipInset, t);
    return make(std::move(p));
}

ui::DecorationPtr CssBoxShadowDecoration::lerpFrom(const ui::DecorationPtr& a, double t) const {
    if (!a) return scale(t);
    auto other = std::dynamic_pointer_cast<const CssBoxShadowDecoration>(a);
    if (!other) return nullptr;
    return lerp(other, make(props_), t);
}

ui::DecorationPtr CssBoxShadowDecoration::lerpTo(const ui::DecorationPtr& b, double t) const {
    if (!b) return scale(1.0 - t);
    auto other = std::dynamic_pointer_cast<const CssBoxShadowDecoration>(b);
    if (!other) return nullptr;
    return lerp(make(props_), other, t);
}

}  // namespace hv
