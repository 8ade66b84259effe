#pragma once
// Plain geometric values in logical pixels: Offset, Size, Rect, Radius, RRect (elliptical corner radii),
// BorderRadius and BorderRadiusDirectional. All coordinates are doubles; infinities and NaN are
// representable and never converted to integers here.
//
// Interpolation follows one rule throughout: lerp(a, b, t) = a + (b - a) * t, and the optional forms
// treat an absent end as the zero value of the type (so lerp(nullopt, b, t) == b * t).

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "toolkit/painting/direction.h"

// Qt types meet these only at the painter (conversions are defined with the painting code).
class QPointF;
class QSizeF;
class QRectF;

namespace ui {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// a * (1 - t) + b * t, exact at both ends.
inline double lerpDouble(double a, double b, double t) {
    return a * (1.0 - t) + b * t;
}
// Absent ends count as 0; both absent stays absent.
inline std::optional<double> lerpDouble(std::optional<double> a, std::optional<double> b, double t) {
    if (!a && !b) return std::nullopt;
    return lerpDouble(a.value_or(0.0), b.value_or(0.0), t);
}
// Clamps x into [lo, hi]; a NaN x yields hi (the bound a layout would fall back to).
inline double clampDouble(double x, double lo, double hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    if (std::isnan(x)) return hi;
    return x;
}

struct Offset {
    double dx = 0;
    double dy = 0;

    static constexpr Offset zero() { return {0, 0}; }
    static constexpr Offset infinite() { return {kInfinity, kInfinity}; }
    static Offset fromDirection(double direction, double distance = 1.0) {
        return {distance * std::cos(direction), distance * std::sin(direction)};
    }
    static Offset fromQt(const QPointF& p);

    double distance() const { return std::sqrt(dx * dx + dy * dy); }
    double distanceSquared() const { return dx * dx + dy * dy; }
    // Angle from the positive x axis, clockwise in y-down coordinates, in radians (-pi, pi].
    double direction() const { return std::atan2(dy, dx); }
    bool isFinite() const { return std::isfinite(dx) && std::isfinite(dy); }
    bool isInfinite() const { return std::isinf(dx) || std::isinf(dy); }
    Offset scale(double sx, double sy) const { return {dx * sx, dy * sy}; }
    Offset translate(double tx, double ty) const { return {dx + tx, dy + ty}; }
    QPointF toQt() const;

    Offset operator-() const { return {-dx, -dy}; }
    Offset operator+(Offset o) const { return {dx + o.dx, dy + o.dy}; }
    Offset operator-(Offset o) const { return {dx - o.dx, dy - o.dy}; }
    Offset operator*(double f) const { return {dx * f, dy * f}; }
    Offset operator/(double f) const { return {dx / f, dy / f}; }
    Offset& operator+=(Offset o) { return *this = *this + o; }
    Offset& operator-=(Offset o) { return *this = *this - o; }
    bool operator==(const Offset&) const = default;

    static Offset lerp(Offset a, Offset b, double t) {
        return {lerpDouble(a.dx, b.dx, t), lerpDouble(a.dy, b.dy, t)};
    }
    static std::optional<Offset> lerp(std::optional<Offset> a, std::optional<Offset> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(Offset{}), b.value_or(Offset{}), t);
    }
};
inline Offset operator*(double f, Offset o) {
    return o * f;
}

struct Size {
    double width = 0;
    double height = 0;

    static constexpr Size zero() { return {0, 0}; }
    static constexpr Size infinite() { return {kInfinity, kInfinity}; }
    static constexpr Size square(double d) { return {d, d}; }
    static constexpr Size fromWidth(double w) { return {w, kInfinity}; }
    static constexpr Size fromHeight(double h) { return {kInfinity, h}; }
    static constexpr Size fromRadius(double r) { return {r * 2, r * 2}; }
    static Size fromQt(const QSizeF& s);

    // True when either side is zero or negative (NaN sides count as empty too).
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool isFinite() const { return std::isfinite(width) && std::isfinite(height); }
    bool isInfinite() const { return std::isinf(width) || std::isinf(height); }
    double aspectRatio() const {
        if (height != 0.0) return width / height;
        if (width > 0.0) return kInfinity;
        if (width < 0.0) return -kInfinity;
        return 0.0;
    }
    double shortestSide() const { return std::min(std::abs(width), std::abs(height)); }
    double longestSide() const { return std::max(std::abs(width), std::abs(height)); }
    Offset topLeft(Offset origin) const { return origin; }
    Offset topCenter(Offset origin) const { return {origin.dx + width / 2, origin.dy}; }
    Offset topRight(Offset origin) const { return {origin.dx + width, origin.dy}; }
    Offset centerLeft(Offset origin) const { return {origin.dx, origin.dy + height / 2}; }
    Offset center(Offset origin) const { return {origin.dx + width / 2, origin.dy + height / 2}; }
    Offset centerRight(Offset origin) const { return {origin.dx + width, origin.dy + height / 2}; }
    Offset bottomLeft(Offset origin) const { return {origin.dx, origin.dy + height}; }
    Offset bottomCenter(Offset origin) const { return {origin.dx + width / 2, origin.dy + height}; }
    Offset bottomRight(Offset origin) const { return {origin.dx + width, origin.dy + height}; }
    // Whether the point lies inside the rectangle (0, 0, width, height), right and bottom edges excluded.
    bool contains(Offset p) const { return p.dx >= 0 && p.dx < width && p.dy >= 0 && p.dy < height; }
    Size flipped() const { return {height, width}; }
    QSizeF toQt() const;

    Size operator*(double f) const { return {width * f, height * f}; }
    Size operator/(double f) const { return {width / f, height / f}; }
    Size operator+(Offset o) const { return {width + o.dx, height + o.dy}; }
    Offset operator-(Size o) const { return {width - o.width, height - o.height}; }
    Size operator-(Offset o) const { return {width - o.dx, height - o.dy}; }
    bool operator==(const Size&) const = default;

    static Size lerp(Size a, Size b, double t) {
        return {lerpDouble(a.width, b.width, t), lerpDouble(a.height, b.height, t)};
    }
    static std::optional<Size> lerp(std::optional<Size> a, std::optional<Size> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(Size{}), b.value_or(Size{}), t);
    }
};

// Axis-aligned rectangle stored as its four edges.
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr Rect fromLTRB(double l, double t, double r, double b) { return {l, t, r, b}; }
    static constexpr Rect fromLTWH(double l, double t, double w, double h) { return {l, t, l + w, t + h}; }
    static Rect fromCircle(Offset center, double radius) {
        return {center.dx - radius, center.dy - radius, center.dx + radius, center.dy + radius};
    }
    static Rect fromCenter(Offset center, double width, double height) {
        return {center.dx - width / 2, center.dy - height / 2, center.dx + width / 2, center.dy + height / 2};
    }
    static Rect fromPoints(Offset a, Offset b) {
        return {std::min(a.dx, b.dx), std::min(a.dy, b.dy), std::max(a.dx, b.dx), std::max(a.dy, b.dy)};
    }
    static Rect fromOffsetSize(Offset o, Size s) { return fromLTWH(o.dx, o.dy, s.width, s.height); }
    static constexpr Rect zero() { return {0, 0, 0, 0}; }
    // A rectangle that covers every reasonable coordinate while staying finite (1e9 on each side).
    static constexpr Rect largest() { return {-1e9, -1e9, 1e9, 1e9}; }
    static Rect fromQt(const QRectF& r);

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Size size() const { return {width(), height()}; }
    bool hasNaN() const {
        return std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom);
    }
    bool isInfinite() const {
        return left >= kInfinity || top >= kInfinity || right >= kInfinity || bottom >= kInfinity;
    }
    bool isFinite() const {
        return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
    }
    // Empty when it has no area (or is inverted, or has a NaN edge).
    bool isEmpty() const { return !(left < right) || !(top < bottom); }
    double shortestSide() const { return std::min(std::abs(width()), std::abs(height())); }
    double longestSide() const { return std::max(std::abs(width()), std::abs(height())); }

    Offset topLeft() const { return {left, top}; }
    Offset topCenter() const { return {left + width() / 2, top}; }
    Offset topRight() const { return {right, top}; }
    Offset centerLeft() const { return {left, top + height() / 2}; }
    Offset center() const { return {left + width() / 2, top + height() / 2}; }
    Offset centerRight() const { return {right, top + height() / 2}; }
    Offset bottomLeft() const { return {left, bottom}; }
    Offset bottomCenter() const { return {left + width() / 2, bottom}; }
    Offset bottomRight() const { return {right, bottom}; }

    Rect shift(Offset o) const { return {left + o.dx, top + o.dy, right + o.dx, bottom + o.dy}; }
    Rect translate(double tx, double ty) const { return {left + tx, top + ty, right + tx, bottom + ty}; }
    Rect inflate(double d) const { return {left - d, top - d, right + d, bottom + d}; }
    Rect deflate(double d) const { return inflate(-d); }
    // The overlap; an empty (possibly inverted) rectangle when they do not overlap.
    Rect intersect(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    Rect expandToInclude(const Rect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    bool overlaps(const Rect& o) const {
        return !(right <= o.left || o.right <= left) && !(bottom <= o.top || o.bottom <= top);
    }
    // Left and top edges inclusive, right and bottom exclusive.
    bool contains(Offset p) const { return p.dx >= left && p.dx < right && p.dy >= top && p.dy < bottom; }
    QRectF toQt() const;

    bool operator==(const Rect&) const = default;

    static Rect lerp(const Rect& a, const Rect& b, double t) {
        return {lerpDouble(a.left, b.left, t), lerpDouble(a.top, b.top, t), lerpDouble(a.right, b.right, t),
                lerpDouble(a.bottom, b.bottom, t)};
    }
    static std::optional<Rect> lerp(std::optional<Rect> a, std::optional<Rect> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(Rect{}), b.value_or(Rect{}), t);
    }
};

// A corner radius, possibly elliptical (x horizontal, y vertical).
struct Radius {
    double x = 0;
    double y = 0;

    static constexpr Radius circular(double r) { return {r, r}; }
    static constexpr Radius elliptical(double x, double y) { return {x, y}; }
    static constexpr Radius zero() { return {0, 0}; }

    // Each axis clamped into [min, max] of the given radii (absent bounds do not limit).
    Radius clamp(std::optional<Radius> minimum, std::optional<Radius> maximum = std::nullopt) const {
        Radius lo = minimum.value_or(Radius{-kInfinity, -kInfinity});
        Radius hi = maximum.value_or(Radius{kInfinity, kInfinity});
        return {std::clamp(x, lo.x, hi.x), std::clamp(y, lo.y, hi.y)};
    }
    Radius operator-() const { return {-x, -y}; }
    Radius operator+(Radius o) const { return {x + o.x, y + o.y}; }
    Radius operator-(Radius o) const { return {x - o.x, y - o.y}; }
    Radius operator*(double f) const { return {x * f, y * f}; }
    Radius operator/(double f) const { return {x / f, y / f}; }
    bool operator==(const Radius&) const = default;

    static Radius lerp(Radius a, Radius b, double t) {
        return {lerpDouble(a.x, b.x, t), lerpDouble(a.y, b.y, t)};
    }
    static std::optional<Radius> lerp(std::optional<Radius> a, std::optional<Radius> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(Radius{}), b.value_or(Radius{}), t);
    }
};

// A rounded rectangle: edges plus four elliptical corner radii.
struct RRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    Radius tlRadius{};
    Radius trRadius{};
    Radius brRadius{};
    Radius blRadius{};

    static RRect fromRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom, {}, {}, {}, {}}; }
    static RRect fromLTRBXY(double l, double t, double r, double b, double rx, double ry) {
        Radius c{rx, ry};
        return {l, t, r, b, c, c, c, c};
    }
    static RRect fromLTRBR(double l, double t, double r, double b, Radius radius) {
        return {l, t, r, b, radius, radius, radius, radius};
    }
    static RRect fromRectXY(const Rect& r, double rx, double ry) {
        return fromLTRBXY(r.left, r.top, r.right, r.bottom, rx, ry);
    }
    static RRect fromRectAndRadius(const Rect& r, Radius radius) {
        return fromLTRBR(r.left, r.top, r.right, r.bottom, radius);
    }
    static RRect fromRectAndCorners(const Rect& r, Radius topLeft = {}, Radius topRight = {},
                                    Radius bottomRight = {}, Radius bottomLeft = {}) {
        return {r.left, r.top, r.right, r.bottom, topLeft, topRight, bottomRight, bottomLeft};
    }

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Rect outerRect() const { return {left, top, right, bottom}; }
    Offset center() const { return {left + width() / 2, top + height() / 2}; }
    bool isEmpty() const { return !(left < right) || !(top < bottom); }
    bool isFinite() const { return outerRect().isFinite(); }
    // No rounded corner at all.
    bool isRect() const {
        auto flat = [](Radius r) { return r.x == 0 || r.y == 0; };
        return flat(tlRadius) && flat(trRadius) && flat(brRadius) && flat(blRadius);
    }
    bool hasSameRadii() const { return tlRadius == trRadius && tlRadius == brRadius && tlRadius == blRadius; }
    // One ellipse filling the whole rectangle.
    bool isEllipse() const {
        return hasSameRadii() && tlRadius.x * 2 >= width() && tlRadius.y * 2 >= height();
    }
    bool isCircle() const { return width() == height() && isEllipse(); }

    RRect shift(Offset o) const {
        return {left + o.dx, top + o.dy, right + o.dx, bottom + o.dy, tlRadius, trRadius, brRadius, blRadius};
    }
    // Grows the edges and each radius by d (radii never below zero).
    RRect inflate(double d) const {
        auto grow = [d](Radius r) { return Radius{std::max(0.0, r.x + d), std::max(0.0, r.y + d)}; };
        return {left - d,       top - d,        right + d,      bottom + d,
                grow(tlRadius), grow(trRadius), grow(brRadius), grow(blRadius)};
    }
    RRect deflate(double d) const { return inflate(-d); }

    // The same rounded rectangle with radii scaled down uniformly so that adjacent radii never overlap
    // (the normalisation every renderer applies before drawing). Negative radii become zero.
    RRect scaleRadii() const;
    // Whether the point lies inside the rounded shape (uses the normalised radii).
    bool contains(Offset p) const;

    bool operator==(const RRect&) const = default;

    static RRect lerp(const RRect& a, const RRect& b, double t) {
        return {lerpDouble(a.left, b.left, t),           lerpDouble(a.top, b.top, t),
                lerpDouble(a.right, b.right, t),         lerpDouble(a.bottom, b.bottom, t),
                Radius::lerp(a.tlRadius, b.tlRadius, t), Radius::lerp(a.trRadius, b.trRadius, t),
                Radius::lerp(a.brRadius, b.brRadius, t), Radius::lerp(a.blRadius, b.blRadius, t)};
    }
};

// Corner radii of a box, in absolute (left/right) terms.
struct BorderRadius {
    Radius topLeft{};
    Radius topRight{};
    Radius bottomLeft{};
    Radius bottomRight{};

    static constexpr BorderRadius all(Radius r) { return {r, r, r, r}; }
    static constexpr BorderRadius circular(double r) { return all(Radius::circular(r)); }
    static constexpr BorderRadius vertical(Radius top = {}, Radius bottom = {}) {
        return {top, top, bottom, bottom};
    }
    static constexpr BorderRadius horizontal(Radius left = {}, Radius right = {}) {
        return {left, right, left, right};
    }
    static constexpr BorderRadius zero() { return {}; }

    bool isZero() const { return *this == BorderRadius{}; }
    RRect toRRect(const Rect& r) const {
        // Negative radii are meaningless for a box; clamp them the way drawing would.
        auto pos = [](Radius x) { return Radius{std::max(0.0, x.x), std::max(0.0, x.y)}; };
        return RRect::fromRectAndCorners(r, pos(topLeft), pos(topRight), pos(bottomRight), pos(bottomLeft));
    }
    BorderRadius operator-() const { return {-topLeft, -topRight, -bottomLeft, -bottomRight}; }
    BorderRadius operator+(const BorderRadius& o) const {
        return {topLeft + o.topLeft, topRight + o.topRight, bottomLeft + o.bottomLeft,
                bottomRight + o.bottomRight};
    }
    BorderRadius operator-(const BorderRadius& o) const { return *this + (-o); }
    BorderRadius operator*(double f) const {
        return {topLeft * f, topRight * f, bottomLeft * f, bottomRight * f};
    }
    BorderRadius operator/(double f) const {
        return {topLeft / f, topRight / f, bottomLeft / f, bottomRight / f};
    }
    bool operator==(const BorderRadius&) const = default;

    static BorderRadius lerp(const BorderRadius& a, const BorderRadius& b, double t) {
        return {Radius::lerp(a.topLeft, b.topLeft, t), Radius::lerp(a.topRight, b.topRight, t),
                Radius::lerp(a.bottomLeft, b.bottomLeft, t), Radius::lerp(a.bottomRight, b.bottomRight, t)};
    }
    static std::optional<BorderRadius> lerp(std::optional<BorderRadius> a, std::optional<BorderRadius> b,
                                            double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(BorderRadius{}), b.value_or(BorderRadius{}), t);
    }
};

// Corner radii in start/end terms, resolved against a text direction.
struct BorderRadiusDirectional {
    Radius topStart{};
    Radius topEnd{};
    Radius bottomStart{};
    Radius bottomEnd{};

    static constexpr BorderRadiusDirectional all(Radius r) { return {r, r, r, r}; }
    static constexpr BorderRadiusDirectional circular(double r) { return all(Radius::circular(r)); }

    BorderRadius resolve(TextDirection d) const {
        if (d == TextDirection::rtl) return {topEnd, topStart, bottomEnd, bottomStart};
        return {topStart, topEnd, bottomStart, bottomEnd};
    }
    BorderRadiusDirectional operator*(double f) const {
        return {topStart * f, topEnd * f, bottomStart * f, bottomEnd * f};
    }
    bool operator==(const BorderRadiusDirectional&) const = default;
    static BorderRadiusDirectional lerp(const BorderRadiusDirectional& a, const BorderRadiusDirectional& b,
                                        double t) {
        return {Radius::lerp(a.topStart, b.topStart, t), Radius::lerp(a.topEnd, b.topEnd, t),
                Radius::lerp(a.bottomStart, b.bottomStart, t), Radius::lerp(a.bottomEnd, b.bottomEnd, t)};
    }
};

// Either kind of corner radii, or a mix of both (what interpolating between the two kinds yields).
// Implicitly made from BorderRadius or BorderRadiusDirectional; resolve() gives absolute radii.
struct BorderRadiusGeometry {
    BorderRadius absolute{};
    BorderRadiusDirectional directional{};

    BorderRadiusGeometry() = default;
    BorderRadiusGeometry(const BorderRadius& r) : absolute(r) {}                // NOLINT(implicit)
    BorderRadiusGeometry(const BorderRadiusDirectional& r) : directional(r) {}  // NOLINT(implicit)

    BorderRadius resolve(TextDirection d) const { return absolute + directional.resolve(d); }
    bool isDirectional() const { return !(directional == BorderRadiusDirectional{}); }
    BorderRadiusGeometry operator*(double f) const {
        BorderRadiusGeometry g{};
        g.absolute = absolute * f;
        g.directional = directional * f;
        return g;
    }
    bool operator==(const BorderRadiusGeometry&) const = default;
    static BorderRadiusGeometry lerp(const BorderRadiusGeometry& a, const BorderRadiusGeometry& b, double t) {
        BorderRadiusGeometry g{};
        g.absolute = BorderRadius::lerp(a.absolute, b.absolute, t);
        g.directional = BorderRadiusDirectional::lerp(a.directional, b.directional, t);
        return g;
    }
    static std::optional<BorderRadiusGeometry> lerp(std::optional<BorderRadiusGeometry> a,
                                                    std::optional<BorderRadiusGeometry> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(BorderRadiusGeometry{}), b.value_or(BorderRadiusGeometry{}), t);
    }
};

}  // namespace ui
