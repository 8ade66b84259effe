#include "toolkit/painting/path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "toolkit/core/checked_int.h"

namespace ui {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

void Path::ensureStart() {
    if (p_.elementCount() == 0) p_.moveTo(0, 0);
}

void Path::moveTo(double x, double y) {
    if (!finite(x, y)) return;
    p_.moveTo(x, y);
}

void Path::relativeMoveTo(double dx, double dy) {
    QPointF c = p_.elementCount() ? p_.currentPosition() : QPointF();
    moveTo(c.x() + dx, c.y() + dy);
}

void Path::lineTo(double x, double y) {
    if (!finite(x, y)) return;
    ensureStart();
    p_.lineTo(x, y);
}

void Path::relativeLineTo(double dx, double dy) {
    QPointF c = p_.elementCount() ? p_.currentPosition() : QPointF();
    lineTo(c.x() + dx, c.y() + dy);
}

void Path::quadraticBezierTo(double x1, double y1, double x2, double y2) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    ensureStart();
    p_.quadTo(x1, y1, x2, y2);
}

void Path::relativeQuadraticBezierTo(double x1, double y1, double x2, double y2) {
    QPointF c = p_.elementCount() ? p_.currentPosition() : QPointF();
    quadraticBezierTo(c.x() + x1, c.y() + y1, c.x() + x2, c.y() + y2);
}

void Path::cubicTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (!finite(x1, y1) || !finite(x2, y2) || !finite(x3, y3)) return;
    ensureStart();
    p_.cubicTo(x1, y1, x2, y2, x3, y3);
}

void Path::relativeCubicTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    QPointF c = p_.elementCount() ? p_.currentPosition() : QPointF();
    cubicTo(c.x() + x1, c.y() + y1, c.x() + x2, c.y() + y2, c.x() + x3, c.y() + y3);
}

void Path::conicTo(double x1, double y1, double x2, double y2, double w) {
    if (!finite(x1, y1) || !finite(x2, y2) || !std::isfinite(w)) return;
    ensureStart();
    if (w <= 0) {
        p_.lineTo(x2, y2);
        return;
    }
    // Halve the conic four times (each half is again a conic) and draw the pieces as quadratics.
    struct Conic {
        QPointF p0, p1, p2;
        double w;
    };
    std::vector<Conic> pieces{{p_.currentPosition(), {x1, y1}, {x2, y2}, w}};
    for (int level = 0; level < 4; ++level) {
        std::vector<Conic> next;
        for (const Conic& c : pieces) {
            double s = 1 + c.w;
            QPointF a = (c.p0 + c.w * c.p1) / s, b = (c.w * c.p1 + c.p2) / s;
            QPointF m = (c.p0 + 2 * c.w * c.p1 + c.p2) / (2 * s);
            double nw = std::sqrt(s / 2);
            next.push_back({c.p0, a, m, nw});
            next.push_back({m, b, c.p2, nw});
        }
        pieces = std::move(next);
    }
    for (const Conic& c : pieces) p_.quadTo(c.p1, c.p2);
}

void Path::appendArc(Offset center, double rx, double ry, double rotation, double start, double sweep,
                     bool moveFirst) {
    double cr = std::cos(rotation), sr = std::sin(rotation);
    auto at = [&](double x, double y) {
        double ex = rx * x, ey = ry * y;
        return QPointF(center.dx + cr * ex - sr * ey, center.dy + sr * ex + cr * ey);
    };
    QPointF first = at(std::cos(start), std::sin(start));
    if (moveFirst)
        p_.moveTo(first);
    else {
        ensureStart();
        if (p_.currentPosition() != first) p_.lineTo(first);
    }
    if (sweep == 0 || !std::isfinite(sweep)) return;
    // Segments of at most 45 degrees keep the cubic within 4e-6 of the radius (90 degrees: 3e-4).
    // Callers pass at most a full turn; the cap only keeps a stray sweep from looping for long.
    const int n = static_cast<int>(std::clamp<std::int64_t>(
        truncateToInt64(std::ceil(std::abs(sweep) / (kPi / 4) - 1e-9)), 1, 64));
    double step = sweep / n;
    double k = 4.0 / 3.0 * std::tan(step / 4);
    double a0 = start;
    for (int i = 0; i < n; ++i) {
        double a1 = start + step * (i + 1);
        double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        p_.cubicTo(at(c0 - k * s0, s0 + k * c0), at(c1 + k * s1, s1 - k * c1), at(c1, s1));
        a0 = a1;
    }
}

void Path::arcTo(const Rect& oval, double startAngle, double sweepAngle, bool forceMoveTo) {
    if (!oval.isFinite() || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) return;
    sweepAngle = std::clamp(sweepAngle, -2 * kPi, 2 * kPi);
    appendArc(oval.center(), oval.width() / 2, oval.height() / 2, 0, startAngle, sweepAngle,
              forceMoveTo || p_.elementCount() == 0);
}

void Path::arcToPoint(Offset arcEnd, Radius radius, double rotation, bool largeArc, bool clockwise) {
    if (!arcEnd.isFinite() || !finite(radius.x, radius.y) || !std::isfinite(rotation)) return;
    ensureStart();
    QPointF c0 = p_.currentPosition();
    double x0 = c0.x(), y0 = c0.y(), x1 = arcEnd.dx, y1 = arcEnd.dy;
    if (x0 == x1 && y0 == y1) return;
    double rx = std::abs(radius.x), ry = std::abs(radius.y);
    if (rx == 0 || ry == 0) {
        p_.lineTo(x1, y1);
        return;
    }
    // End-point to centre parameterisation (SVG implementation notes, F.6.5). In long double, whose
    // range holds the squares and products of any two doubles: radii far below or above the chord
    // neither overflow nor vanish on the way.
    using Real = long double;
    const Real cphi = std::cos(Real(rotation)), sphi = std::sin(Real(rotation));
    const Real dx2 = (Real(x0) - Real(x1)) / 2, dy2 = (Real(y0) - Real(y1)) / 2;
    const Real x1p = cphi * dx2 + sphi * dy2;
    const Real y1p = -sphi * dx2 + cphi * dy2;
    Real a = rx, b = ry;
    const Real lambda = (x1p * x1p) / (a * a) + (y1p * y1p) / (b * b);
    if (lambda > 1) {
        const Real scale = std::sqrt(lambda);
        a *= scale;
        b *= scale;
    }
    const Real num = a * a * b * b - a * a * y1p * y1p - b * b * x1p * x1p;
    const Real den = a * a * y1p * y1p + b * b * x1p * x1p;
    Real coef = den > 0 ? std::sqrt(std::max(Real(0), num / den)) : Real(0);
    if (largeArc == clockwise) coef = -coef;
    const Real cxp = coef * a * y1p / b;
    const Real cyp = -coef * b * x1p / a;
    const double cx = double(cphi * cxp - sphi * cyp + (Real(x0) + Real(x1)) / 2);
    const double cy = double(sphi * cxp + cphi * cyp + (Real(y0) + Real(y1)) / 2);
    const Real ux = (x1p - cxp) / a, uy = (y1p - cyp) / b;
    const Real vx = (-x1p - cxp) / a, vy = (-y1p - cyp) / b;
    const double theta1 = double(std::atan2(uy, ux));
    double dtheta = double(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
    if (!clockwise && dtheta > 0) dtheta -= 2 * kPi;
    if (clockwise && dtheta < 0) dtheta += 2 * kPi;
    rx = double(a);
    ry = double(b);
    // Radii beyond the double range (or a centre there) leave no arc to draw, and a radius so much larger
    // than the chord that the arc turns by next to nothing would only add rounding noise: the chord
    // stands for both.
    if (!finite(rx, ry) || !finite(cx, cy) || std::abs(dtheta) < 1e-8) {
        p_.lineTo(x1, y1);
        return;
    }
    appendArc({cx, cy}, rx, ry, rotation, theta1, dtheta, false);
    // Land exactly on the requested end point (the arc maths leaves rounding noise).
    int last = p_.elementCount() - 1;
    if (last >= 0) p_.setElementPositionAt(last, x1, y1);
}

void Path::relativeArcToPoint(Offset d, Radius radius, double rotation, bool largeArc, bool clockwise) {
    QPointF c = p_.elementCount() ? p_.currentPosition() : QPointF();
    arcToPoint({c.x() + d.dx, c.y() + d.dy}, radius, rotation, largeArc, clockwise);
}

void Path::addRect(const Rect& r) {
    if (!r.isFinite()) return;
    p_.moveTo(r.left, r.top);
    p_.lineTo(r.right, r.top);
    p_.lineTo(r.right, r.bottom);
    p_.lineTo(r.left, r.bottom);
    p_.closeSubpath();
}

void Path::addOval(const Rect& r) {
    if (!r.isFinite()) return;
    appendArc(r.center(), r.width() / 2, r.height() / 2, 0, 0, 2 * kPi, true);
    p_.closeSubpath();
}

void Path::addArc(const Rect& oval, double startAngle, double sweepAngle) {
    if (!oval.isFinite() || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) return;
    sweepAngle = std::clamp(sweepAngle, -2 * kPi, 2 * kPi);
    appendArc(oval.center(), oval.width() / 2, oval.height() / 2, 0, startAngle, sweepAngle, true);
}

void Path::addRRect(const RRect& input) {
    if (!input.isFinite()) return;
    RRect rr = input.scaleRadii();
    double l = rr.left, t = rr.top, r = rr.right, b = rr.bottom;
    if (rr.isRect()) {
        p_.moveTo(l, b);
        p_.lineTo(l, t);
        p_.lineTo(r, t);
        p_.lineTo(r, b);
        p_.closeSubpath();
        return;
    }
    auto lineTo = [this](double x, double y) {
        if (p_.currentPosition() != QPointF(x, y)) p_.lineTo(x, y);
    };
    auto corner = [this](Radius rad, double cx, double cy, double start) {
        if (rad.x > 0 && rad.y > 0) appendArc({cx, cy}, rad.x, rad.y, 0, start, kPi / 2, false);
    };
    p_.moveTo(l, b - rr.blRadius.y);
    lineTo(l, t + rr.tlRadius.y);
    corner(rr.tlRadius, l + rr.tlRadius.x, t + rr.tlRadius.y, kPi);
    lineTo(r - rr.trRadius.x, t);
    corner(rr.trRadius, r - rr.trRadius.x, t + rr.trRadius.y, 1.5 * kPi);
    lineTo(r, b - rr.brRadius.y);
    corner(rr.brRadius, r - rr.brRadius.x, b - rr.brRadius.y, 0);
    lineTo(l + rr.blRadius.x, b);
    corner(rr.blRadius, l + rr.blRadius.x, b - rr.blRadius.y, kPi / 2);
    p_.closeSubpath();
}

void Path::addPolygon(const std::vector<Offset>& points, bool close) {
    bool started = false;
    for (Offset p : points) {
        if (!p.isFinite()) continue;
        if (!started) {
            p_.moveTo(p.toQt());
            started = true;
        } else {
            p_.lineTo(p.toQt());
        }
    }
    if (started && close) p_.closeSubpath();
}

namespace {
QPainterPath placed(const QPainterPath& p, Offset offset, const std::optional<Matrix4>& transform) {
    QPainterPath q = transform ? transform->toQTransform().map(p) : p;
    if (offset.dx != 0 || offset.dy != 0) q.translate(offset.dx, offset.dy);
    return q;
}
}  // namespace

void Path::addPath(const Path& other, Offset offset, const std::optional<Matrix4>& transform) {
    p_.addPath(placed(other.p_, offset, transform));
}

void Path::extendWithPath(const Path& other, Offset offset, const std::optional<Matrix4>& transform) {
    if (p_.elementCount() == 0) {
        addPath(other, offset, transform);
        return;
    }
    p_.connectPath(placed(other.p_, offset, transform));
}

void Path::close() {
    if (p_.elementCount()) p_.closeSubpath();
}

void Path::reset() {
    Qt::FillRule rule = p_.fillRule();
    p_ = QPainterPath();
    p_.setFillRule(rule);
}

bool Path::contains(Offset p) const {
    return p.isFinite() && p_.contains(p.toQt());
}

Path Path::shift(Offset offset) const {
    return fromQt(p_.translated(offset.dx, offset.dy));
}

Path Path::transform(const Matrix4& m) const {
    Path r = fromQt(m.toQTransform().map(p_));
    r.p_.setFillRule(p_.fillRule());
    return r;
}

Rect Path::getBounds() const {
    if (p_.elementCount() == 0) return Rect::zero();
    return Rect::fromQt(p_.boundingRect());
}

std::optional<Offset> Path::currentPoint() const {
    if (p_.elementCount() == 0) return std::nullopt;
    return Offset::fromQt(p_.currentPosition());
}

Path Path::combine(PathOperation op, const Path& a, const Path& b) {
    QPainterPath r;
    switch (op) {
        case PathOperation::difference:
            r = a.p_.subtracted(b.p_);
            break;
        case PathOperation::intersect:
            r = a.p_.intersected(b.p_);
            break;
        case PathOperation::union_:
            r = a.p_.united(b.p_);
            break;
        case PathOperation::xor_:
            r = a.p_.subtracted(b.p_).united(b.p_.subtracted(a.p_));
            break;
        case PathOperation::reverseDifference:
            r = b.p_.subtracted(a.p_);
            break;
    }
    return fromQt(r);
}

// ---------------------------------------------------------------- metrics

double Tangent::angle() const {
    return -std::atan2(vector.dy, vector.dx);
}

namespace {

constexpr int kCubicIntervals = 16;
// 5-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 5> kGlX{0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                     0.9061798459386640};
constexpr std::array<double, 5> kGlW{0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};

QPointF cubicAt(const QPointF* p, double t) {
    double u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

QPointF cubicDeriv(const QPointF* p, double t) {
    double u = 1 - t;
    return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}

double speed(const QPointF* p, double t) {
    QPointF d = cubicDeriv(p, t);
    return std::hypot(d.x(), d.y());
}

double arcLength(const QPointF* p, double a, double b) {
    double half = (b - a) / 2, mid = (a + b) / 2, sum = 0;
    for (int i = 0; i < 5; ++i) sum += kGlW[i] * speed(p, mid + half * kGlX[i]);
    return sum * half;
}

// The cubic restricted to [t0, t1].
std::array<QPointF, 4> subCubic(const QPointF* p, double t0, double t1) {
    auto splitLeft = [](const std::array<QPointF, 4>& c, double t) {
        QPointF a = c[0] + (c[1] - c[0]) * t, b = c[1] + (c[2] - c[1]) * t, d = c[2] + (c[3] - c[2]) * t;
        QPointF ab = a + (b - a) * t, bd = b + (d - b) * t;
        return std::array<QPointF, 4>{c[0], a, ab, ab + (bd - ab) * t};
    };
    auto splitRight = [](const std::array<QPointF, 4>& c, double t) {
        QPointF a = c[0] + (c[1] - c[0]) * t, b = c[1] + (c[2] - c[1]) * t, d = c[2] + (c[3] - c[2]) * t;
        QPointF ab = a + (b - a) * t, bd = b + (d - b) * t;
        return std::array<QPointF, 4>{ab + (bd - ab) * t, bd, d, c[3]};
    };
    std::array<QPointF, 4> c{p[0], p[1], p[2], p[3]};
    if (t1 < 1) c = splitLeft(c, t1);
    if (t0 > 0) c = splitRight(c, t1 > 0 ? t0 / t1 : 0);
    return c;
}

}  // namespace

struct PathMetric::Segment {
    bool cubic = false;
    QPointF p[4];
    double start = 0;  // distance along the contour where this segment begins
    double length = 0;
    std::array<double, kCubicIntervals + 1> cum{};  // cubic: length at t = i / kCubicIntervals

    QPointF at(double t) const { return cubic ? cubicAt(p, t) : p[0] + (p[1] - p[0]) * t; }
    QPointF direction(double t) const {
        if (!cubic) return p[1] - p[0];
        QPointF d = cubicDeriv(p, t);
        if (std::hypot(d.x(), d.y()) > 1e-12) return d;
        // A control point on the end point: look a little further along.
        double e = 1e-4;
        return cubicAt(p, std::min(1.0, t + e)) - cubicAt(p, std::max(0.0, t - e));
    }
    // Curve parameter at distance d from the segment's start (0 <= d <= length).
    double tAt(double d) const {
        if (length <= 0) return 0;
        if (!cubic) return std::clamp(d / length, 0.0, 1.0);
        int i = 0;
        while (i < kCubicIntervals - 1 && cum[i + 1] < d) ++i;
        double h = 1.0 / kCubicIntervals, lo = i * h, hi = lo + h;
        double span = cum[i + 1] - cum[i];
        double t = span > 0 ? lo + (d - cum[i]) / span * h : lo;
        for (int k = 0; k < 6; ++k) {
            double f = cum[i] + arcLength(p, lo, t) - d;
            double s = speed(p, t);
            if (s <= 1e-12) break;
            double nt = std::clamp(t - f / s, lo, hi);
            if (std::abs(nt - t) < 1e-12) {
                t = nt;
                break;
            }
            t = nt;
        }
        return t;
    }
};

struct PathMetric::Data {
    std::vector<Segment> segments;
    double length = 0;
    bool closed = false;
    int index = 0;

    // Segment containing distance d: the first whose end is at or beyond d.
    const Segment& segmentAt(double d) const {
        for (const Segment& s : segments)
            if (s.start + s.length >= d) return s;
        return segments.back();
    }
};

double PathMetric::length() const {
    return d_->length;
}
bool PathMetric::isClosed() const {
    return d_->closed;
}
int PathMetric::contourIndex() const {
    return d_->index;
}

std::optional<Tangent> PathMetric::getTangentForOffset(double distance) const {
    if (std::isnan(distance) || d_->segments.empty()) return std::nullopt;
    distance = std::clamp(distance, 0.0, d_->length);
    const Segment& s = d_->segmentAt(distance);
    double t = s.tAt(distance - s.start);
    QPointF pos = s.at(t), dir = s.direction(t);
    double len = std::hypot(dir.x(), dir.y());
    Offset v = len > 0 ? Offset{dir.x() / len, dir.y() / len} : Offset{1, 0};
    return Tangent{Offset::fromQt(pos), v};
}

Path PathMetric::extractPath(double start, double end, bool startWithMoveTo) const {
    Path out;
    extractInto(out, start, end, startWithMoveTo);
    return out;
}

void PathMetric::extractInto(Path& out, double start, double end, bool startWithMoveTo) const {
    if (std::isnan(start) || std::isnan(end) || d_->segments.empty()) return;
    start = std::max(0.0, start);
    end = std::min(d_->length, end);
    if (!(start < end)) return;
    QPainterPath& q = out.qt();
    bool first = true;
    for (const Segment& s : d_->segments) {
        double s0 = s.start, s1 = s.start + s.length;
        if (s1 < start || s.length <= 0) continue;
        if (s0 > end) break;
        double ta = first ? s.tAt(start - s0) : 0.0;
        double tb = end < s1 ? s.tAt(end - s0) : 1.0;
        if (first) {
            QPointF p = s.at(ta);
            if (startWithMoveTo)
                q.moveTo(p);
            else
                q.lineTo(p);
            first = false;
        }
        if (s.cubic) {
            auto c = subCubic(s.p, ta, tb);
            q.cubicTo(c[1], c[2], c[3]);
        } else {
            q.lineTo(s.at(tb));
        }
        if (end <= s1) break;
    }
}

std::vector<PathMetric> Path::computeMetrics(bool forceClosed) const {
    std::vector<PathMetric> out;
    auto data = std::make_shared<PathMetric::Data>();
    QPointF contourStart, current;
    auto finish = [&]() {
        if (data->segments.empty()) return;
        QPointF last = data->segments.back().p[data->segments.back().cubic ? 3 : 1];
        bool returns =
            std::abs(last.x() - contourStart.x()) < 1e-9 && std::abs(last.y() - contourStart.y()) < 1e-9;
        data->closed = returns;
        if (forceClosed && !returns) {
            PathMetric::Segment s;
            s.p[0] = last;
            s.p[1] = contourStart;
            s.start = data->length;
            s.length = std::hypot(contourStart.x() - last.x(), contourStart.y() - last.y());
            data->length += s.length;
            data->segments.push_back(s);
            data->closed = true;
        }
        if (data->length > 0) {
            data->index = int(out.size());
            out.emplace_back(data);
        }
        data = std::make_shared<PathMetric::Data>();
    };
    int n = p_.elementCount();
    for (int i = 0; i < n; ++i) {
        QPainterPath::Element e = p_.elementAt(i);
        if (e.isMoveTo()) {
            finish();
            contourStart = current = QPointF(e.x, e.y);
        } else if (e.isLineTo()) {
            PathMetric::Segment s;
            s.p[0] = current;
            s.p[1] = QPointF(e.x, e.y);
            s.length = std::hypot(s.p[1].x() - s.p[0].x(), s.p[1].y() - s.p[0].y());
            current = s.p[1];
            if (s.length > 0) {
                s.start = data->length;
                data->length += s.length;
                data->segments.push_back(s);
            }
        } else if (e.isCurveTo() && i + 2 < n) {
            PathMetric::Segment s;
            s.cubic = true;
            s.p[0] = current;
            s.p[1] = QPointF(e.x, e.y);
            s.p[2] = QPointF(p_.elementAt(i + 1).x, p_.elementAt(i + 1).y);
            s.p[3] = QPointF(p_.elementAt(i + 2).x, p_.elementAt(i + 2).y);
            i += 2;
            current = s.p[3];
            double h = 1.0 / kCubicIntervals;
            s.cum[0] = 0;
            for (int k = 0; k < kCubicIntervals; ++k)
                s.cum[k + 1] = s.cum[k] + arcLength(s.p, k * h, (k + 1) * h);
            s.length = s.cum[kCubicIntervals];
            if (s.length > 0) {
                s.start = data->length;
                data->length += s.length;
                data->segments.push_back(s);
            }
        }
    }
    finish();
    return out;
}

}  // namespace ui
