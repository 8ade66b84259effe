#include "toolkit/painting/gradient.h"

#include <algorithm>
#include <set>

namespace ui {

namespace {

std::vector<Color> scaleColors(const std::vector<Color>& colors, double t) {
    std::vector<Color> out;
    out.reserve(colors.size());
    for (Color c : colors) out.push_back(c.scaleAlpha(t));
    return out;
}

std::vector<double> impliedStops(const std::vector<Color>& colors, const std::vector<double>& stops) {
    if (!stops.empty()) return stops;
    std::vector<double> out;
    size_t n = colors.size();
    for (size_t i = 0; i < n; ++i) out.push_back(n > 1 ? double(i) / double(n - 1) : 0.0);
    return out;
}

std::optional<Matrix4> resolveTransform(const GradientTransformPtr& t, const Rect& rect,
                                        std::optional<TextDirection> d) {
    if (!t) return std::nullopt;
    return t->transform(rect, d);
}

bool sameTransform(const GradientTransformPtr& a, const GradientTransformPtr& b) {
    if (!a || !b) return !a && !b;
    return a == b || a->equals(*b);
}

TextDirection dirOr(std::optional<TextDirection> d) {
    return d.value_or(TextDirection::ltr);
}

template <class P>
void lerpCommon(const P& a, const P& b, double t, P& out) {
    interpolateColorsAndStops(a.colors, impliedStops(a.colors, a.stops), b.colors,
                              impliedStops(b.colors, b.stops), t, out.colors, out.stops);
    out.tileMode = t < 0.5 ? a.tileMode : b.tileMode;
    out.transform = t < 0.5 ? a.transform : b.transform;
}

}  // namespace

std::optional<Matrix4> GradientRotation::transform(const Rect& bounds, std::optional<TextDirection>) const {
    double s = std::sin(radians_), c = std::cos(radians_);
    Offset center = bounds.center();
    double ox = s * center.dy + (1 - c) * center.dx;
    double oy = -s * center.dx + (1 - c) * center.dy;
    Matrix4 m = Matrix4::translationValues(ox, oy);
    m.rotateZ(radians_);
    return m;
}

bool GradientRotation::equals(const GradientTransform& other) const {
    auto* o = dynamic_cast<const GradientRotation*>(&other);
    return o && o->radians_ == radians_;
}

GradientPtr Gradient::lerpFrom(const GradientPtr& a, double t) const {
    if (!a) return scale(t);
    return nullptr;
}

GradientPtr Gradient::lerpTo(const GradientPtr& b, double t) const {
    if (!b) return scale(1.0 - t);
    return nullptr;
}

GradientPtr Gradient::lerp(const GradientPtr& a, const GradientPtr& b, double t) {
    if (a == b) return a;
    GradientPtr result;
    if (b) result = b->lerpFrom(a, t);
    if (!result && a) result = a->lerpTo(b, t);
    if (result) return result;
    if (!a && !b) return nullptr;
    return t < 0.5 ? a->scale(1.0 - t * 2.0) : b->scale((t - 0.5) * 2.0);
}

std::vector<double> Gradient::resolvedStops() const {
    return impliedStops(colors(), stops());
}

bool gradientsEqual(const GradientPtr& a, const GradientPtr& b) {
    if (!a || !b) return !a && !b;
    return a == b || a->equals(*b);
}

Color sampleGradient(const std::vector<Color>& colors, const std::vector<double>& stops, double s) {
    if (colors.empty()) return Color::transparent();
    if (colors.size() == 1 || stops.size() != colors.size()) return colors.front();
    if (!(s > stops.front())) return colors.front();
    if (s >= stops.back()) return colors.back();
    size_t i = 0;
    while (i + 1 < stops.size() && stops[i + 1] <= s) ++i;
    if (i + 1 >= stops.size()) return colors.back();
    double span = stops[i + 1] - stops[i];
    return Color::lerp(colors[i], colors[i + 1], span > 0 ? (s - stops[i]) / span : 1.0);
}

void interpolateColorsAndStops(const std::vector<Color>& aColors, const std::vector<double>& aStops,
                               const std::vector<Color>& bColors, const std::vector<double>& bStops, double t,
                               std::vector<Color>& outColors, std::vector<double>& outStops) {
    std::set<double> all(aStops.begin(), aStops.end());
    all.insert(bStops.begin(), bStops.end());
    outStops.assign(all.begin(), all.end());
    outColors.clear();
    for (double s : outStops)
        outColors.push_back(
            Color::lerp(sampleGradient(aColors, aStops, s), sampleGradient(bColors, bStops, s), t));
}

// ---- LinearGradient

ShaderPtr LinearGradient::createShader(const Rect& rect, std::optional<TextDirection> d) const {
    return GradientShader::linear(
        p_.begin.resolve(dirOr(d)).withinRect(rect), p_.end.resolve(dirOr(d)).withinRect(rect), p_.colors,
        impliedStops(p_.colors, p_.stops), p_.tileMode, resolveTransform(p_.transform, rect, d));
}

GradientPtr LinearGradient::scale(double t) const {
    LinearGradientProps p = p_;
    p.colors = scaleColors(p_.colors, t);
    return make(std::move(p));
}

std::shared_ptr<const LinearGradient> LinearGradient::lerp(const LinearGradient* a, const LinearGradient* b,
                                                           double t) {
    if (!a && !b) return nullptr;
    if (!a) return std::static_pointer_cast<const LinearGradient>(b->scale(t));
    if (!b) return std::static_pointer_cast<const LinearGradient>(a->scale(1.0 - t));
    LinearGradientProps p;
    lerpCommon(a->p_, b->p_, t, p);
    p.begin = AlignmentGeometry::lerp(a->p_.begin, b->p_.begin, t);
    p.end = AlignmentGeometry::lerp(a->p_.end, b->p_.end, t);
    return make(std::move(p));
}

GradientPtr LinearGradient::lerpFrom(const GradientPtr& a, double t) const {
    if (!a) return lerp(nullptr, this, t);
    if (auto* la = dynamic_cast<const LinearGradient*>(a.get())) return lerp(la, this, t);
    return Gradient::lerpFrom(a, t);
}

GradientPtr LinearGradient::lerpTo(const GradientPtr& b, double t) const {
    if (!b) return lerp(this, nullptr, t);
    if (auto* lb = dynamic_cast<const LinearGradient*>(b.get())) return lerp(this, lb, t);
    return Gradient::lerpTo(b, t);
}

bool LinearGradient::equals(const Gradient& other) const {
    auto* o = dynamic_cast<const LinearGradient*>(&other);
    return o && o->p_.begin == p_.begin && o->p_.end == p_.end && o->p_.colors == p_.colors &&
           o->p_.stops == p_.stops && o->p_.tileMode == p_.tileMode &&
           sameTransform(o->p_.transform, p_.transform);
}

// ---- RadialGradient

ShaderPtr RadialGradient::createShader(const Rect& rect, std::optional<TextDirection> d) const {
    std::optional<Offset> focal;
    if (p_.focal) focal = p_.focal->resolve(dirOr(d)).withinRect(rect);
    return GradientShader::radial(
        p_.center.resolve(dirOr(d)).withinRect(rect), p_.radius * rect.shortestSide(), p_.colors,
        impliedStops(p_.colors, p_.stops), p_.tileMode, resolveTransform(p_.transform, rect, d), focal,
        p_.focalRadius * rect.shortestSide());
}

GradientPtr RadialGradient::scale(double t) const {
    RadialGradientProps p = p_;
    p.colors = scaleColors(p_.colors, t);
    return make(std::move(p));
}

std::shared_ptr<const RadialGradient> RadialGradient::lerp(const RadialGradient* a, const RadialGradient* b,
                                                           double t) {
    if (!a && !b) return nullptr;
    if (!a) return std::static_pointer_cast<const RadialGradient>(b->scale(t));
    if (!b) return std::static_pointer_cast<const RadialGradient>(a->scale(1.0 - t));
    RadialGradientProps p;
    lerpCommon(a->p_, b->p_, t, p);
    p.center = AlignmentGeometry::lerp(a->p_.center, b->p_.center, t);
    p.radius = std::max(0.0, lerpDouble(a->p_.radius, b->p_.radius, t));
    if (a->p_.focal || b->p_.focal) {
        p.focal = AlignmentGeometry::lerp(a->p_.focal.value_or(a->p_.center),
                                          b->p_.focal.value_or(b->p_.center), t);
    }
    p.focalRadius = std::max(0.0, lerpDouble(a->p_.focalRadius, b->p_.focalRadius, t));
    return make(std::move(p));
}

GradientPtr RadialGradient::lerpFrom(const GradientPtr& a, double t) const {
    if (!a) return lerp(nullptr, this, t);
    if (auto* ra = dynamic_cast<const RadialGradient*>(a.get())) return lerp(ra, this, t);
    return Gradient::lerpFrom(a, t);
}

GradientPtr RadialGradient::lerpTo(const GradientPtr& b, double t) const {
    if (!b) return lerp(this, nullptr, t);
    if (auto* rb = dynamic_cast<const RadialGradient*>(b.get())) return lerp(this, rb, t);
    return Gradient::lerpTo(b, t);
}

bool RadialGradient::equals(const Gradient& other) const {
    auto* o = dynamic_cast<const RadialGradient*>(&other);
    return o && o->p_.center == p_.center && o->p_.radius == p_.radius && o->p_.colors == p_.colors &&
           o->p_.stops == p_.stops && o->p_.tileMode == p_.tileMode && o->p_.focal == p_.focal &&
           o->p_.focalRadius == p_.focalRadius && sameTransform(o->p_.transform, p_.transform);
}

// ---- SweepGradient

ShaderPtr SweepGradient::createShader(const Rect& rect, std::optional<TextDirection> d) const {
    return GradientShader::sweep(p_.center.resolve(dirOr(d)).withinRect(rect), p_.colors,
                                 impliedStops(p_.colors, p_.stops), p_.tileMode, p_.startAngle, p_.endAngle,
                                 resolveTransform(p_.transform, rect, d));
}

GradientPtr SweepGradient::scale(double t) const {
    SweepGradientProps p = p_;
    p.colors = scaleColors(p_.colors, t);
    return make(std::move(p));
}

std::shared_ptr<const SweepGradient> SweepGradient::lerp(const SweepGradient* a, const SweepGradient* b,
                                                         double t) {
    if (!a && !b) return nullptr;
    if (!a) return std::static_pointer_cast<const SweepGradient>(b->scale(t));
    if (!b) return std::static_pointer_cast<const SweepGradient>(a->scale(1.0 - t));
    SweepGradientProps p;
    lerpCommon(a->p_, b->p_, t, p);
    p.center = AlignmentGeometry::lerp(a->p_.center, b->p_.center, t);
    p.startAngle = std::max(0.0, lerpDouble(a->p_.startAngle, b->p_.startAngle, t));
    p.endAngle = std::max(0.0, lerpDouble(a->p_.endAngle, b->p_.endAngle, t));
    return make(std::move(p));
}

GradientPtr SweepGradient::lerpFrom(const GradientPtr& a, double t) const {
    if (!a) return lerp(nullptr, this, t);
    if (auto* sa = dynamic_cast<const SweepGradient*>(a.get())) return lerp(sa, this, t);
    return Gradient::lerpFrom(a, t);
}

GradientPtr SweepGradient::lerpTo(const GradientPtr& b, double t) const {
    if (!b) return lerp(this, nullptr, t);
    if (auto* sb = dynamic_cast<const SweepGradient*>(b.get())) return lerp(this, sb, t);
    return Gradient::lerpTo(b, t);
}

bool SweepGradient::equals(const Gradient& other) const {
    auto* o = dynamic_cast<const SweepGradient*>(&other);
    return o && o->p_.center == p_.center && o->p_.startAngle == p_.startAngle &&
           o->p_.endAngle == p_.endAngle && o->p_.colors == p_.colors && o->p_.stops == p_.stops &&
           o->p_.tileMode == p_.tileMode && sameTransform(o->p_.transform, p_.transform);
}

}  // namespace ui
