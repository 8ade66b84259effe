#pragma once
// Path: a set of contours of lines and Bézier curves over QPainterPath, with SVG end-point arcs,
// rounded rectangles with elliptical corners, polygons, fill rules, boolean operations, transforms and
// bounds. Angles are radians, clockwise on screen (y grows downwards), starting at the positive x axis.
//
// Points that are not finite are ignored (QPainterPath would reject them with a warning).
//
// PathMetric measures one contour: its length, the position and tangent at a distance along it, and
// the piece between two distances (curves are split exactly; lengths are integrated numerically).

#include <QPainterPath>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"

namespace ui {

enum class PathFillType { nonZero, evenOdd };
enum class PathOperation { difference, intersect, union_, xor_, reverseDifference };

class PathMetric;

class Path {
public:
    Path() = default;
    static Path fromQt(const QPainterPath& p) {
        Path r{};
        r.p_ = p;
        return r;
    }

    PathFillType fillType() const {
        return p_.fillRule() == Qt::OddEvenFill ? PathFillType::evenOdd : PathFillType::nonZero;
    }
    void setFillType(PathFillType t) {
        p_.setFillRule(t == PathFillType::evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    }

    void moveTo(double x, double y);
    void relativeMoveTo(double dx, double dy);
    void lineTo(double x, double y);
    void relativeLineTo(double dx, double dy);
    void quadraticBezierTo(double x1, double y1, double x2, double y2);
    void relativeQuadraticBezierTo(double x1, double y1, double x2, double y2);
    void cubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void relativeCubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
    // A rational quadratic with weight w (w = 1 is a plain quadratic), approximated with quadratics.
    void conicTo(double x1, double y1, double x2, double y2, double w);

    // Appends an arc of the ellipse inscribed in `oval`, from startAngle sweeping sweepAngle (positive
    // clockwise). Joined to the current point by a line unless forceMoveTo (or the path is empty).
    void arcTo(const Rect& oval, double startAngle, double sweepAngle, bool forceMoveTo);
    // SVG end-point arc from the current point to arcEnd: radii, x-axis rotation (radians), large-arc
    // flag, and clockwise = the SVG sweep flag. Radii too small for the chord are scaled up; a zero
    // radius gives a straight line.
    void arcToPoint(Offset arcEnd, Radius radius = Radius::zero(), double rotation = 0, bool largeArc = false,
                    bool clockwise = true);
    void relativeArcToPoint(Offset arcEndDelta, Radius radius = Radius::zero(), double rotation = 0,
                            bool largeArc = false, bool clockwise = true);

    // Closed contours, clockwise: a rectangle from its top-left corner; an oval from its rightmost
    // point; a rounded rectangle from the lower end of its left edge, going up.
    void addRect(const Rect& r);
    void addOval(const Rect& r);
    void addArc(const Rect& oval, double startAngle, double sweepAngle);
    void addRRect(const RRect& rr);
    void addPolygon(const std::vector<Offset>& points, bool close);
    // Adds the contours of another path, shifted and optionally transformed (the transform is applied
    // first). extendWithPath joins the first contour to the current point with a line.
    void addPath(const Path& other, Offset offset = {}, const std::optional<Matrix4>& transform = {});
    void extendWithPath(const Path& other, Offset offset = {}, const std::optional<Matrix4>& transform = {});
    void close();
    void reset();

    // Whether the point is inside the filled area under the fill rule.
    bool contains(Offset p) const;
    Path shift(Offset offset) const;
    Path transform(const Matrix4& m) const;
    // Tight bounds of the geometry (curves by their extrema, not their control points).
    Rect getBounds() const;
    bool isEmpty() const { return p_.isEmpty(); }
    // The current point (end of the last segment), nullopt for an empty path.
    std::optional<Offset> currentPoint() const;

    // Boolean operations on the filled areas; open contours count as closed. Curves may come back
    // flattened into line segments.
    static Path combine(PathOperation op, const Path& a, const Path& b);

    // One metric per contour with a non-zero length, in order.
    std::vector<PathMetric> computeMetrics(bool forceClosed = false) const;

    const QPainterPath& qt() const { return p_; }
    QPainterPath& qt() { return p_; }

private:
    void ensureStart();
    void appendArc(Offset center, double rx, double ry, double rotation, double start, double sweep,
                   bool moveFirst);

    QPainterPath p_{};
};

struct Tangent {
    Offset position{};
    // Unit direction of travel.
    Offset vector{};
    // The direction in radians, counter-clockwise on screen (the negated atan2 of the vector).
    double angle() const;
};

class PathMetric {
public:
    struct Segment;

    double length() const;
    bool isClosed() const;
    // Index of this contour among the measured (non-empty) contours.
    int contourIndex() const;
    // Position and direction at `distance` (clamped to 0..length); nullopt when distance is NaN.
    std::optional<Tangent> getTangentForOffset(double distance) const;
    // The piece between start and end (clamped to 0..length); empty when start >= end. With
    // startWithMoveTo false the piece begins with a line from the current point instead of a move.
    Path extractPath(double start, double end, bool startWithMoveTo = true) const;
    // Appends the same piece to an existing path.
    void extractInto(Path& out, double start, double end, bool startWithMoveTo = true) const;

    struct Data;
    explicit PathMetric(std::shared_ptr<const Data> d) : d_(std::move(d)) {}

private:
    std::shared_ptr<const Data> d_{};
};

}  // namespace ui
