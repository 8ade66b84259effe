#pragma once
// Insets of a box: EdgeInsets (left/right), EdgeInsetsDirectional (start/end, resolved against a text
// direction) and EdgeInsetsGeometry, which holds either or a mix of both, so that interpolating between
// an absolute and a directional inset keeps both parts until it is resolved.
//
// EdgeInsets is an aggregate, so `EdgeInsets{.left = 8, .bottom = 4}` gives the insets on chosen sides.

#include <optional>

#include "toolkit/painting/geometry.h"

namespace ui {

struct EdgeInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
    static constexpr EdgeInsets fromLTRB(double l, double t, double r, double b) { return {l, t, r, b}; }
    static constexpr EdgeInsets only(double left = 0, double top = 0, double right = 0, double bottom = 0) {
        return {left, top, right, bottom};
    }
    // Horizontal first, then vertical.
    static constexpr EdgeInsets symmetric(double horizontal = 0, double vertical = 0) {
        return {horizontal, vertical, horizontal, vertical};
    }
    static constexpr EdgeInsets zero() { return {}; }

    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
    Size collapsedSize() const { return {horizontal(), vertical()}; }
    Offset topLeft() const { return {left, top}; }
    Offset topRight() const { return {-right, top}; }
    Offset bottomLeft() const { return {left, -bottom}; }
    Offset bottomRight() const { return {-right, -bottom}; }
    bool isNonNegative() const { return left >= 0 && top >= 0 && right >= 0 && bottom >= 0; }
    EdgeInsets flipped() const { return {right, bottom, left, top}; }

    Rect inflateRect(const Rect& r) const {
        return {r.left - left, r.top - top, r.right + right, r.bottom + bottom};
    }
    Rect deflateRect(const Rect& r) const {
        return {r.left + left, r.top + top, r.right - right, r.bottom - bottom};
    }
    Size inflateSize(Size s) const { return {s.width + horizontal(), s.height + vertical()}; }
    Size deflateSize(Size s) const { return {s.width - horizontal(), s.height - vertical()}; }

    // Each side clamped between the matching sides of min and max.
    EdgeInsets clamp(const EdgeInsets& lo, const EdgeInsets& hi) const {
        return {clampDouble(left, lo.left, hi.left), clampDouble(top, lo.top, hi.top),
                clampDouble(right, lo.right, hi.right), clampDouble(bottom, lo.bottom, hi.bottom)};
    }
    EdgeInsets copyWith(std::optional<double> l = {}, std::optional<double> t = {},
                        std::optional<double> r = {}, std::optional<double> b = {}) const {
        return {l.value_or(left), t.value_or(top), r.value_or(right), b.value_or(bottom)};
    }

    EdgeInsets operator-() const { return {-left, -top, -right, -bottom}; }
    EdgeInsets operator+(const EdgeInsets& o) const {
        return {left + o.left, top + o.top, right + o.right, bottom + o.bottom};
    }
    EdgeInsets operator-(const EdgeInsets& o) const {
        return {left - o.left, top - o.top, right - o.right, bottom - o.bottom};
    }
    EdgeInsets operator*(double f) const { return {left * f, top * f, right * f, bottom * f}; }
    EdgeInsets operator/(double f) const { return {left / f, top / f, right / f, bottom / f}; }
    bool operator==(const EdgeInsets&) const = default;

    static EdgeInsets lerp(const EdgeInsets& a, const EdgeInsets& b, double t) {
        return {lerpDouble(a.left, b.left, t), lerpDouble(a.top, b.top, t), lerpDouble(a.right, b.right, t),
                lerpDouble(a.bottom, b.bottom, t)};
    }
    static std::optional<EdgeInsets> lerp(std::optional<EdgeInsets> a, std::optional<EdgeInsets> b,
                                          double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(EdgeInsets{}), b.value_or(EdgeInsets{}), t);
    }
};

struct EdgeInsetsDirectional {
    double start = 0;
    double top = 0;
    double end = 0;
    double bottom = 0;

    static constexpr EdgeInsetsDirectional all(double v) { return {v, v, v, v}; }
    static constexpr EdgeInsetsDirectional fromSTEB(double s, double t, double e, double b) {
        return {s, t, e, b};
    }
    static constexpr EdgeInsetsDirectional only(double start = 0, double top = 0, double end = 0,
                                                double bottom = 0) {
        return {start, top, end, bottom};
    }
    static constexpr EdgeInsetsDirectional symmetric(double horizontal = 0, double vertical = 0) {
        return {horizontal, vertical, horizontal, vertical};
    }

    double horizontal() const { return start + end; }
    double vertical() const { return top + bottom; }
    bool isNonNegative() const { return start >= 0 && top >= 0 && end >= 0 && bottom >= 0; }
    EdgeInsets resolve(TextDirection d) const {
        if (d == TextDirection::rtl) return {end, top, start, bottom};
        return {start, top, end, bottom};
    }
    EdgeInsetsDirectional operator-() const { return {-start, -top, -end, -bottom}; }
    EdgeInsetsDirectional operator+(const EdgeInsetsDirectional& o) const {
        return {start + o.start, top + o.top, end + o.end, bottom + o.bottom};
    }
    EdgeInsetsDirectional operator-(const EdgeInsetsDirectional& o) const { return *this + (-o); }
    EdgeInsetsDirectional operator*(double f) const { return {start * f, top * f, end * f, bottom * f}; }
    EdgeInsetsDirectional operator/(double f) const { return {start / f, top / f, end / f, bottom / f}; }
    bool operator==(const EdgeInsetsDirectional&) const = default;

    static EdgeInsetsDirectional lerp(const EdgeInsetsDirectional& a, const EdgeInsetsDirectional& b,
                                      double t) {
        return {lerpDouble(a.start, b.start, t), lerpDouble(a.top, b.top, t), lerpDouble(a.end, b.end, t),
                lerpDouble(a.bottom, b.bottom, t)};
    }
    static std::optional<EdgeInsetsDirectional> lerp(std::optional<EdgeInsetsDirectional> a,
                                                     std::optional<EdgeInsetsDirectional> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(EdgeInsetsDirectional{}), b.value_or(EdgeInsetsDirectional{}), t);
    }
};

// Absolute and directional insets together; the effective inset on each side is the sum of both parts.
// Made implicitly from either kind, so APIs take EdgeInsetsGeometry and callers pass whichever they have.
struct EdgeInsetsGeometry {
    EdgeInsets absolute{};
    EdgeInsetsDirectional directional{};

    EdgeInsetsGeometry() = default;
    EdgeInsetsGeometry(const EdgeInsets& e) : absolute(e) {}                // NOLINT(implicit)
    EdgeInsetsGeometry(const EdgeInsetsDirectional& e) : directional(e) {}  // NOLINT(implicit)

    bool isDirectional() const { return !(directional == EdgeInsetsDirectional{}); }
    EdgeInsets resolve(TextDirection d) const { return absolute + directional.resolve(d); }
    // Sums that do not depend on the direction.
    double horizontal() const { return absolute.horizontal() + directional.horizontal(); }
    double vertical() const { return absolute.vertical() + directional.vertical(); }
    Size collapsedSize() const { return {horizontal(), vertical()}; }
    bool isNonNegative() const { return absolute.isNonNegative() && directional.isNonNegative(); }

    EdgeInsetsGeometry operator+(const EdgeInsetsGeometry& o) const {
        EdgeInsetsGeometry g{};
        g.absolute = absolute + o.absolute;
        g.directional = directional + o.directional;
        return g;
    }
    EdgeInsetsGeometry operator-() const {
        EdgeInsetsGeometry g{};
        g.absolute = -absolute;
        g.directional = -directional;
        return g;
    }
    EdgeInsetsGeometry operator-(const EdgeInsetsGeometry& o) const { return *this + (-o); }
    EdgeInsetsGeometry operator*(double f) const {
        EdgeInsetsGeometry g{};
        g.absolute = absolute * f;
        g.directional = directional * f;
        return g;
    }
    bool operator==(const EdgeInsetsGeometry&) const = default;

    static EdgeInsetsGeometry lerp(const EdgeInsetsGeometry& a, const EdgeInsetsGeometry& b, double t) {
        EdgeInsetsGeometry g{};
        g.absolute = EdgeInsets::lerp(a.absolute, b.absolute, t);
        g.directional = EdgeInsetsDirectional::lerp(a.directional, b.directional, t);
        return g;
    }
    static std::optional<EdgeInsetsGeometry> lerp(std::optional<EdgeInsetsGeometry> a,
                                                  std::optional<EdgeInsetsGeometry> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(EdgeInsetsGeometry{}), b.value_or(EdgeInsetsGeometry{}), t);
    }
};

}  // namespace ui
