#include "src/design_system/painting/trapezoid_borders.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "src/design_system/painting/cut_corner_geometry.h"

namespace hv {

namespace {

// Width and height both above 0, or not numbers (the shape is then left to the canvas to ignore).
bool drawable(ui::Size s) {
    return !(s.width <= 0) && !(s.height <= 0);
}

std::string percent(double fraction) {
    std::ostringstream out;
    out << fraction * 100 << "%";
    return out.str();
}

}  // namespace

std::vector<ui::Offset> tabPoints(ui::Size size, HvPanelHeaderAlign align, HvTabEdge edge, double cut) {
    const double w = size.width, h = size.height;
    const double a = clampCornerCut(size, cut);
    if (edge == HvTabEdge::top) {
        switch (align) {
            case HvPanelHeaderAlign::start:
                return {{0, h}, {0, a}, {a, 0}, {w - h, 0}, {w, h}};
            case HvPanelHeaderAlign::center:
                return {{0, h}, {h, 0}, {w - h, 0}, {w, h}};
            case HvPanelHeaderAlign::end:
                return {{0, h}, {h, 0}, {w - a, 0}, {w, a}, {w, h}};
        }
    }
    switch (align) {
        case HvPanelHeaderAlign::start:
            return {{0, 0}, {w, 0}, {w - h, h}, {a, h}, {0, h - a}};
        case HvPanelHeaderAlign::center:
            return {{0, 0}, {w, 0}, {w - h, h}, {h, h}};
        case HvPanelHeaderAlign::end:
            return {{0, 0}, {w, 0}, {w, h - a}, {w - a, h}, {h, h}};
    }
    return {};
}

std::vector<ui::Offset> offsetPolygon(const std::vector<ui::Offset>& input, double d) {
    if (d == 0) return input;
    std::vector<ui::Offset> p;
    for (ui::Offset o : input)
        if (p.empty() || !(p.back() == o)) p.push_back(o);
    if (p.size() > 1 && p.front() == p.back()) p.pop_back();
    const std::size_t n = p.size();
    if (n < 3) return p;
    double twiceArea = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ui::Offset a = p[i], b = p[(i + 1) % n];
        twiceArea += a.dx * b.dy - b.dx * a.dy;
    }
    // In screen coordinates (y down) a positive sum is clockwise, and the normal below points inward.
    const double sign = twiceArea >= 0 ? 1.0 : -1.0;
    std::vector<ui::Offset> u(n), q(n);
    for (std::size_t i = 0; i < n; ++i) {
        ui::Offset e = p[(i + 1) % n] - p[i];
        double len = e.distance();
        u[i] = len > 0 ? e / len : ui::Offset{0, 0};
        q[i] = p[i] + ui::Offset{-u[i].dy, u[i].dx} * (sign * d);
    }
    auto cross = [](ui::Offset a, ui::Offset b) { return a.dx * b.dy - a.dy * b.dx; };
    std::vector<ui::Offset> out(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = (k + n - 1) % n;
        const double e = cross(u[j], u[k]);
        if (std::abs(e) >= 1e-12)
            out[k] = q[j] + u[j] * (cross(q[k] - q[j], u[k]) / e);
        else
            out[k] = q[k];
    }
    return out;
}

void strokeTrapezoid(ui::Canvas& canvas, const ui::BorderSide& side, const std::vector<ui::Offset>& points,
                     ui::Offset origin) {
    if (side.style == ui::BorderStyle::none || !(side.width > 0)) return;
    ui::Path path = polygonPath(offsetPolygon(points, side.width / 2), origin);
    ui::Paint paint;
    paint.style = ui::PaintingStyle::stroke;
    paint.strokeWidth = side.width;
    paint.strokeJoin = ui::StrokeJoin::miter;
    paint.strokeMiterLimit = 4;
    paint.strokeCap = ui::StrokeCap::butt;
    paint.color = side.color;
    canvas.drawPath(path, paint);
}

ui::Path TabTrapezoidBorder::outerPath(const ui::Rect& rect, std::optional<ui::TextDirection>) const {
    if (!drawable(rect.size())) return {};
    return polygonPath(tabPoints(rect.size(), props_.align, props_.edge, props_.cut), rect.topLeft());
}

ui::Path TabTrapezoidBorder::innerPath(const ui::Rect& rect, std::optional<ui::TextDirection>) const {
    if (!drawable(rect.size())) return {};
    return polygonPath(
        offsetPolygon(tabPoints(rect.size(), props_.align, props_.edge, props_.cut), side_.strokeInset()),
        rect.topLeft());
}

void TabTrapezoidBorder::paint(ui::Canvas& canvas, const ui::Rect& rect,
                               std::optional<ui::TextDirection>) const {
    if (!drawable(rect.size())) return;
    strokeTrapezoid(canvas, side_, tabPoints(rect.size(), props_.align, props_.edge, props_.cut),
                    rect.topLeft());
}

ui::ShapeBorderPtr TabTrapezoidBorder::scale(double t) const {
    Props p = props_;
    p.side = side_.scale(t);
    p.cut = props_.cut * t;
    return make(p);
}

bool TabTrapezoidBorder::equals(const ui::ShapeBorder& other) const {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const TabTrapezoidBorder&>(other);
    return side_ == o.side_ && props_.align == o.props_.align && props_.edge == o.props_.edge &&
           props_.cut == o.props_.cut;
}

std::shared_ptr<const ui::OutlinedBorder> TabTrapezoidBorder::copyWithSide(const ui::BorderSide& side) const {
    Props p = props_;
    p.side = side;
    return make(p);
}

std::string CssPoint::toString() const {
    return "CssPoint(" + percent(x) + " " + percent(y) + ")";
}

ui::Path CssPolygonClipper::getClip(ui::Size size) const {
    std::vector<ui::Offset> points;
    points.reserve(points_.size());
    for (const CssPoint& p : points_) points.push_back({p.x * size.width, p.y * size.height});
    ui::Path path;
    path.addPolygon(points, true);
    return path;
}

bool CssPolygonClipper::shouldReclip(const ui::CustomClipper<ui::Path>& oldClipper) const {
    auto* old = dynamic_cast<const CssPolygonClipper*>(&oldClipper);
    return !old || old->points_ != points_;
}

std::string CssPolygonClipper::toString() const {
    std::string out = "CssPolygonClipper(";
    for (std::size_t i = 0; i < points_.size(); ++i) out += (i ? ", " : "") + points_[i].toString();
    return out + ")";
}

ui::Rect LeadingScrollClip::getClip(ui::Size size) const {
    const double width = std::max(size.width, 0.0);
    const double offset = scrollOffset_ ? scrollOffset_() : 0.0;
    double left = std::max(offset - leadingInset_, 0.0);
    left = std::min(left, width);
    if (std::isnan(left)) left = 0;
    return ui::Rect::fromLTRB(left, -100000, size.width + 100000, size.height + 100000);
}

bool LeadingScrollClip::shouldReclip(const ui::CustomClipper<ui::Rect>& oldClipper) const {
    auto* old = dynamic_cast<const LeadingScrollClip*>(&oldClipper);
    return !old || old->notifier_ != notifier_ || old->leadingInset_ != leadingInset_;
}

}  // namespace hv
