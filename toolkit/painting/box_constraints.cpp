#include "toolkit/painting/box_constraints.h"

#include <sstream>

namespace ui {

namespace {
// Interpolates a bound. Infinite bounds cannot be blended with finite ones (the arithmetic would give
// NaN), so such a pair switches from a to b halfway.
double lerpBound(double a, double b, double t) {
    if (std::isinf(a) || std::isinf(b)) {
        if (a == b) return a;
        return t < 0.5 ? a : b;
    }
    return lerpDouble(a, b, t);
}

std::string fmt(double v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(v)) return "NaN";
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v;
    return s.str();
}

std::string describeAxis(const char* name, double lo, double hi) {
    if (lo == hi) return std::string(name) + "=" + fmt(lo);
    return fmt(lo) + "<=" + name + "<=" + fmt(hi);
}
}  // namespace

Size BoxConstraints::constrainSizeAndAttemptToPreserveAspectRatio(Size s) const {
    if (isTight()) return smallest();
    double w = s.width, h = s.height;
    if (!(w > 0) || !(h > 0)) return constrain(s);
    double ratio = w / h;
    if (w > maxWidth) {
        w = maxWidth;
        h = w / ratio;
    }
    if (h > maxHeight) {
        h = maxHeight;
        w = h * ratio;
    }
    if (w < minWidth) {
        w = minWidth;
        h = w / ratio;
    }
    if (h < minHeight) {
        h = minHeight;
        w = h * ratio;
    }
    return constrain({w, h});
}

BoxConstraints BoxConstraints::lerp(const BoxConstraints& a, const BoxConstraints& b, double t) {
    return {lerpBound(a.minWidth, b.minWidth, t), lerpBound(a.maxWidth, b.maxWidth, t),
            lerpBound(a.minHeight, b.minHeight, t), lerpBound(a.maxHeight, b.maxHeight, t)};
}

std::optional<BoxConstraints> BoxConstraints::lerp(std::optional<BoxConstraints> a,
                                                   std::optional<BoxConstraints> b, double t) {
    if (!a && !b) return std::nullopt;
    if (!a) return *b * t;
    if (!b) return *a * (1.0 - t);
    return lerp(*a, *b, t);
}

std::string BoxConstraints::toString() const {
    if (minWidth == kInfinity && minHeight == kInfinity) return "BoxConstraints(biggest)";
    if (minWidth == 0 && maxWidth == kInfinity && minHeight == 0 && maxHeight == kInfinity)
        return "BoxConstraints(unconstrained)";
    return "BoxConstraints(" + describeAxis("w", minWidth, maxWidth) + ", " +
           describeAxis("h", minHeight, maxHeight) + (isNormalized() ? "" : "; NOT NORMALIZED") + ")";
}

}  // namespace ui
