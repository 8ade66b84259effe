#pragma once
// A point within a rectangle: Alignment in x/y terms (-1 left/top, 0 centre, 1 right/bottom),
// AlignmentDirectional with start instead of x (resolved against a text direction), and
// AlignmentGeometry holding either or a mix of both (the result of interpolating between the kinds).
// TextDirection comes from direction.h and is re-exported here.

#include <optional>

#include "toolkit/painting/direction.h"
#include "toolkit/painting/geometry.h"

namespace ui {

struct Alignment {
    double x = 0;
    double y = 0;

    static constexpr Alignment topLeft() { return {-1, -1}; }
    static constexpr Alignment topCenter() { return {0, -1}; }
    static constexpr Alignment topRight() { return {1, -1}; }
    static constexpr Alignment centerLeft() { return {-1, 0}; }
    static constexpr Alignment center() { return {0, 0}; }
    static constexpr Alignment centerRight() { return {1, 0}; }
    static constexpr Alignment bottomLeft() { return {-1, 1}; }
    static constexpr Alignment bottomCenter() { return {0, 1}; }
    static constexpr Alignment bottomRight() { return {1, 1}; }

    // The offset of this point inside `other`, measured from the top-left corner of a rectangle whose
    // size is `other` (as a difference of sizes, e.g. free space).
    Offset alongOffset(Offset other) const {
        double cx = other.dx / 2, cy = other.dy / 2;
        return {cx + x * cx, cy + y * cy};
    }
    Offset alongSize(Size s) const {
        double cx = s.width / 2, cy = s.height / 2;
        return {cx + x * cx, cy + y * cy};
    }
    Offset withinRect(const Rect& r) const {
        double cx = r.width() / 2, cy = r.height() / 2;
        return {r.left + cx + x * cx, r.top + cy + y * cy};
    }
    // A rectangle of `size` placed inside `rect` at this alignment.
    Rect inscribe(Size size, const Rect& rect) const {
        double hx = (rect.width() - size.width) / 2, hy = (rect.height() - size.height) / 2;
        return Rect::fromLTWH(rect.left + hx + x * hx, rect.top + hy + y * hy, size.width, size.height);
    }
    Alignment resolve(TextDirection) const { return *this; }

    Alignment operator-() const { return {-x, -y}; }
    Alignment operator+(Alignment o) const { return {x + o.x, y + o.y}; }
    Alignment operator-(Alignment o) const { return {x - o.x, y - o.y}; }
    Alignment operator*(double f) const { return {x * f, y * f}; }
    Alignment operator/(double f) const { return {x / f, y / f}; }
    bool operator==(const Alignment&) const = default;

    static Alignment lerp(Alignment a, Alignment b, double t) {
        return {lerpDouble(a.x, b.x, t), lerpDouble(a.y, b.y, t)};
    }
    static std::optional<Alignment> lerp(std::optional<Alignment> a, std::optional<Alignment> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(Alignment{}), b.value_or(Alignment{}), t);
    }
};

struct AlignmentDirectional {
    double start = 0;
    double y = 0;

    static constexpr AlignmentDirectional topStart() { return {-1, -1}; }
    static constexpr AlignmentDirectional topCenter() { return {0, -1}; }
    static constexpr AlignmentDirectional topEnd() { return {1, -1}; }
    static constexpr AlignmentDirectional centerStart() { return {-1, 0}; }
    static constexpr AlignmentDirectional center() { return {0, 0}; }
    static constexpr AlignmentDirectional centerEnd() { return {1, 0}; }
    static constexpr AlignmentDirectional bottomStart() { return {-1, 1}; }
    static constexpr AlignmentDirectional bottomCenter() { return {0, 1}; }
    static constexpr AlignmentDirectional bottomEnd() { return {1, 1}; }

    Alignment resolve(TextDirection d) const {
        return d == TextDirection::rtl ? Alignment{-start, y} : Alignment{start, y};
    }
    AlignmentDirectional operator-() const { return {-start, -y}; }
    AlignmentDirectional operator+(AlignmentDirectional o) const { return {start + o.start, y + o.y}; }
    AlignmentDirectional operator*(double f) const { return {start * f, y * f}; }
    bool operator==(const AlignmentDirectional&) const = default;

    static AlignmentDirectional lerp(AlignmentDirectional a, AlignmentDirectional b, double t) {
        return {lerpDouble(a.start, b.start, t), lerpDouble(a.y, b.y, t)};
    }
};

// x, start and y parts; resolves to Alignment{x ± start, y}. Made implicitly from either kind.
struct AlignmentGeometry {
    double x = 0;
    double start = 0;
    double y = 0;

    AlignmentGeometry() = default;
    AlignmentGeometry(Alignment a) : x(a.x), y(a.y) {}                     // NOLINT(implicit)
    AlignmentGeometry(AlignmentDirectional a) : start(a.start), y(a.y) {}  // NOLINT(implicit)

    bool isDirectional() const { return start != 0; }
    Alignment resolve(TextDirection d) const { return {x + (d == TextDirection::rtl ? -start : start), y}; }
    AlignmentGeometry operator+(const AlignmentGeometry& o) const {
        AlignmentGeometry g{};
        g.x = x + o.x;
        g.start = start + o.start;
        g.y = y + o.y;
        return g;
    }
    AlignmentGeometry operator*(double f) const {
        AlignmentGeometry g{};
        g.x = x * f;
        g.start = start * f;
        g.y = y * f;
        return g;
    }
    bool operator==(const AlignmentGeometry&) const = default;

    static AlignmentGeometry lerp(const AlignmentGeometry& a, const AlignmentGeometry& b, double t) {
        AlignmentGeometry g{};
        g.x = lerpDouble(a.x, b.x, t);
        g.start = lerpDouble(a.start, b.start, t);
        g.y = lerpDouble(a.y, b.y, t);
        return g;
    }
    static std::optional<AlignmentGeometry> lerp(std::optional<AlignmentGeometry> a,
                                                 std::optional<AlignmentGeometry> b, double t) {
        if (!a && !b) return std::nullopt;
        return lerp(a.value_or(AlignmentGeometry{}), b.value_or(AlignmentGeometry{}), t);
    }
};

}  // namespace ui
