#include "toolkit/painting/geometry.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ui {

Offset Offset::fromQt(const QPointF& p) {
    return {p.x(), p.y()};
}
QPointF Offset::toQt() const {
    return {dx, dy};
}
Size Size::fromQt(const QSizeF& s) {
    return {s.width(), s.height()};
}
QSizeF Size::toQt() const {
    return {width, height};
}
Rect Rect::fromQt(const QRectF& r) {
    return fromLTWH(r.x(), r.y(), r.width(), r.height());
}
QRectF Rect::toQt() const {
    return {left, top, width(), height()};
}

namespace {
double limitScale(double scale, double r1, double r2, double limit) {
    double sum = r1 + r2;
    if (sum > limit && sum != 0) return std::min(scale, limit / sum);
    return scale;
}
Radius nonNegative(Radius r) {
    return {std::max(0.0, r.x), std::max(0.0, r.y)};
}
}  // namespace

RRect RRect::scaleRadii() const {
    RRect r = *this;
    r.tlRadius = nonNegative(tlRadius);
    r.trRadius = nonNegative(trRadius);
    r.brRadius = nonNegative(brRadius);
    r.blRadius = nonNegative(blRadius);
    double w = std::abs(width()), h = std::abs(height());
    double scale = 1.0;
    scale = limitScale(scale, r.blRadius.y, r.tlRadius.y, h);
    scale = limitScale(scale, r.tlRadius.x, r.trRadius.x, w);
    scale = limitScale(scale, r.trRadius.y, r.brRadius.y, h);
    scale = limitScale(scale, r.brRadius.x, r.blRadius.x, w);
    if (scale < 1.0) {
        r.tlRadius = r.tlRadius * scale;
        r.trRadius = r.trRadius * scale;
        r.brRadius = r.brRadius * scale;
        r.blRadius = r.blRadius * scale;
    }
    return r;
}

bool RRect::contains(Offset p) const {
    if (p.dx < left || p.dx >= right || p.dy < top || p.dy >= bottom) return false;
    RRect s = scaleRadii();
    double x, y;
    Radius r;
    if (p.dx < left + s.tlRadius.x && p.dy < top + s.tlRadius.y) {
        x = p.dx - left - s.tlRadius.x;
        y = p.dy - top - s.tlRadius.y;
        r = s.tlRadius;
    } else if (p.dx > right - s.trRadius.x && p.dy < top + s.trRadius.y) {
        x = p.dx - right + s.trRadius.x;
        y = p.dy - top - s.trRadius.y;
        r = s.trRadius;
    } else if (p.dx > right - s.brRadius.x && p.dy > bottom - s.brRadius.y) {
        x = p.dx - right + s.brRadius.x;
        y = p.dy - bottom + s.brRadius.y;
        r = s.brRadius;
    } else if (p.dx < left + s.blRadius.x && p.dy > bottom - s.blRadius.y) {
        x = p.dx - left - s.blRadius.x;
        y = p.dy - bottom + s.blRadius.y;
        r = s.blRadius;
    } else {
        return true;
    }
    x /= r.x;
    y /= r.y;
    return x * x + y * y <= 1.0;
}

}  // namespace ui
