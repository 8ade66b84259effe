#include "src/design_system/painting/hv_gradient.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <typeinfo>

namespace hv {

namespace {

ui::Size snappedSize(const ui::Rect& rect, bool snap) {
    if (!snap) return rect.size();
    return {std::round(rect.width()), std::round(rect.height())};
}

std::string colorsText(const std::vector<ui::Color>& colors) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < colors.size(); ++i) out << (i ? ", " : "") << colors[i].toHex();
    out << "]";
    return out.str();
}

std::string stopsText(const std::vector<double>& stops) {
    if (stops.empty()) return "null";
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < stops.size(); ++i) out << (i ? ", " : "") << stops[i];
    out << "]";
    return out.str();
}

std::string boolText(bool b) {
    return b ? "true" : "false";
}

// The colour of a resolved stop list at an offset.
ui::Color sampleStops(const std::vector<GradientStop>& stops, double offset) {
    if (offset <= stops.front().offset) return stops.front().color;
    if (offset >= stops.back().offset) return stops.back().color;
    for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
        const GradientStop& a = stops[k];
        const GradientStop& b = stops[k + 1];
        if (offset < a.offset || offset > b.offset) continue;
        if (a.offset == b.offset) return b.color;
        return ui::Color::lerp(a.color, b.color, (offset - a.offset) / (b.offset - a.offset));
    }
    return stops.back().color;
}

template <class T>
const T* sameClass(const ui::Gradient* g) {
    return g && typeid(*g) == typeid(T) ? static_cast<const T*>(g) : nullptr;
}

}  // namespace

std::vector<GradientStop> HvGradient::resolveStops() const {
    const std::size_t n = colors_.size();
    std::vector<GradientStop> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        double offset = i < stops_.size() ? stops_[i] : (n == 1 ? 0.0 : double(i) / double(n - 1));
        out.push_back({offset, colors_[i]});
    }
    return out;
}

ui::ShaderPtr HvGradient::createShader(const ui::Rect& rect, std::optional<ui::TextDirection>) const {
    std::optional<ResolvedFill> fill = fillFor(rect);
    if (fill && fill->shader) return fill->shader;
    ui::Color c = fill ? fill->color : ui::Color::transparent();
    return ui::GradientShader::linear(rect.topLeft(), rect.topLeft(), {c, c});
}

std::vector<ui::Color> HvGradient::scaledColors(double t) const {
    std::vector<ui::Color> out;
    out.reserve(colors_.size());
    for (ui::Color c : colors_) out.push_back(*ui::Color::lerp(std::optional<ui::Color>{}, c, t));
    return out;
}

ui::GradientPtr HvGradient::lerpFrom(const ui::GradientPtr& a, double t) const {
    if (!a) return scale(t);
    if (typeid(*a) == typeid(*this)) return lerpSame(static_cast<const HvGradient&>(*a), *this, t);
    return t < 0.5 ? a : ui::GradientPtr(shared_from_this());
}

ui::GradientPtr HvGradient::lerpTo(const ui::GradientPtr& b, double t) const {
    if (!b) return scale(1.0 - t);
    if (typeid(*b) == typeid(*this)) return lerpSame(*this, static_cast<const HvGradient&>(*b), t);
    return t < 0.5 ? ui::GradientPtr(shared_from_this()) : b;
}

void lerpSvgStops(const HvGradient& a, const HvGradient& b, double t, std::vector<ui::Color>& colors,
                  std::vector<double>& stops) {
    std::vector<GradientStop> sa = a.resolveStops();
    std::vector<GradientStop> sb = b.resolveStops();
    colors.clear();
    stops.clear();
    if (sa.empty() || sb.empty()) {
        colors = (t < 0.5 ? a : b).colors();
        return;
    }
    if (sa.size() == sb.size()) {
        for (std::size_t i = 0; i < sa.size(); ++i) {
            colors.push_back(ui::Color::lerp(sa[i].color, sb[i].color, t));
            stops.push_back(ui::lerpDouble(sa[i].offset, sb[i].offset, t));
        }
        return;
    }
    std::vector<double> offsets;
    for (const auto& s : sa) offsets.push_back(s.offset);
    for (const auto& s : sb) offsets.push_back(s.offset);
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    for (double o : offsets) {
        colors.push_back(ui::Color::lerp(sampleStops(sa, o), sampleStops(sb, o), t));
        stops.push_back(o);
    }
}

// ---------------------------------------------------------------- SvgLinearGradient

std::optional<ResolvedFill> SvgLinearGradient::fillFor(const ui::Rect& rect) const {
    ui::Size size = snappedSize(rect, snapToPixels_);
    return resolveFill(ui::Rect::fromLTWH(0, 0, size.width, size.height), coords_, resolveStops(),
                       rect.topLeft());
}

ui::GradientPtr SvgLinearGradient::scale(double t) const {
    return make(
        {.colors = scaledColors(t), .stops = stops(), .coords = coords_, .snapToPixels = snapToPixels_});
}

bool SvgLinearGradient::equals(const ui::Gradient& other) const {
    // The very same object is equal even when one of its numbers is not a number.
    if (&other == this) return true;
    auto* o = sameClass<SvgLinearGradient>(&other);
    return o && o->colors() == colors() && o->stops() == stops() && o->coords_ == coords_ &&
           o->snapToPixels_ == snapToPixels_;
}

std::string SvgLinearGradient::toString() const {
    std::ostringstream out;
    out << "SvgLinearGradient(colors: " << colorsText(colors()) << ", stops: " << stopsText(stops())
        << ", coords: (" << coords_.x1 << ", " << coords_.y1 << ") \u2192 (" << coords_.x2 << ", "
        << coords_.y2 << "), snapToPixels: " << boolText(snapToPixels_) << ")";
    return out.str();
}

ui::GradientPtr SvgLinearGradient::lerpSame(const HvGradient& ga, const HvGradient& gb, double t) const {
    const auto& a = static_cast<const SvgLinearGradient&>(ga);
    const auto& b = static_cast<const SvgLinearGradient&>(gb);
    Props p;
    lerpSvgStops(a, b, t, p.colors, p.stops);
    p.coords = {ui::lerpDouble(a.coords_.x1, b.coords_.x1, t), ui::lerpDouble(a.coords_.y1, b.coords_.y1, t),
                ui::lerpDouble(a.coords_.x2, b.coords_.x2, t), ui::lerpDouble(a.coords_.y2, b.coords_.y2, t)};
    p.snapToPixels = (t < 0.5 ? a : b).snapToPixels_;
    return make(std::move(p));
}

// ---------------------------------------------------------------- SvgRadialGradient

std::optional<ResolvedFill> SvgRadialGradient::fillFor(const ui::Rect& rect) const {
    ui::Size size = snappedSize(rect, snapToPixels_);
    return radialFill({size.width / 2, size.height / 2}, resolveStops(), size.width * radiusFactor_,
                      rect.topLeft());
}

ui::GradientPtr SvgRadialGradient::scale(double t) const {
    return make({.colors = scaledColors(t),
                 .stops = stops(),
                 .radiusFactor = radiusFactor_,
                 .snapToPixels = snapToPixels_});
}

bool SvgRadialGradient::equals(const ui::Gradient& other) const {
    // The very same object is equal even when one of its numbers is not a number.
    if (&other == this) return true;
    auto* o = sameClass<SvgRadialGradient>(&other);
    return o && o->colors() == colors() && o->stops() == stops() && o->radiusFactor_ == radiusFactor_ &&
           o->snapToPixels_ == snapToPixels_;
}

std::string SvgRadialGradient::toString() const {
    std::ostringstream out;
    out << "SvgRadialGradient(colors: " << colorsText(colors()) << ", stops: " << stopsText(stops())
        << ", radiusFactor: " << radiusFactor_ << ", snapToPixels: " << boolText(snapToPixels_) << ")";
    return out.str();
}

ui::GradientPtr SvgRadialGradient::lerpSame(const HvGradient& ga, const HvGradient& gb, double t) const {
    const auto& a = static_cast<const SvgRadialGradient&>(ga);
    const auto& b = static_cast<const SvgRadialGradient&>(gb);
    Props p;
    lerpSvgStops(a, b, t, p.colors, p.stops);
    p.radiusFactor = ui::lerpDouble(a.radiusFactor_, b.radiusFactor_, t);
    p.snapToPixels = (t < 0.5 ? a : b).snapToPixels_;
    return make(std::move(p));
}

// ---------------------------------------------------------------- SvgAngleGradient

std::optional<ResolvedFill> SvgAngleGradient::fillFor(const ui::Rect& rect) const {
    auto [from, to] = angleEndpoints(snappedSize(rect, snapToPixels_), degrees_);
    return resolveGradientFill(from, to, resolveStops(), rect.topLeft());
}

ui::GradientPtr SvgAngleGradient::scale(double t) const {
    return make(
        {.colors = scaledColors(t), .stops = stops(), .degrees = degrees_, .snapToPixels = snapToPixels_});
}

bool SvgAngleGradient::equals(const ui::Gradient& other) const {
    // The very same object is equal even when one of its numbers is not a number.
    if (&other == this) return true;
    auto* o = sameClass<SvgAngleGradient>(&other);
    return o && o->colors() == colors() && o->stops() == stops() && o->degrees_ == degrees_ &&
           o->snapToPixels_ == snapToPixels_;
}

std::string SvgAngleGradient::toString() const {
    std::ostringstream out;
    out << "SvgAngleGradient(colors: " << colorsText(colors()) << ", stops: " << stopsText(stops())
        << ", degrees: " << degrees_ << ", snapToPixels: " << boolText(snapToPixels_) << ")";
    return out.str();
}

ui::GradientPtr SvgAngleGradient::lerpSame(const HvGradient& ga, const HvGradient& gb, double t) const {
    const auto& a = static_cast<const SvgAngleGradient&>(ga);
    const auto& b = static_cast<const SvgAngleGradient&>(gb);
    Props p;
    lerpSvgStops(a, b, t, p.colors, p.stops);
    p.degrees = ui::lerpDouble(a.degrees_, b.degrees_, t);
    p.snapToPixels = (t < 0.5 ? a : b).snapToPixels_;
    return make(std::move(p));
}

// ---------------------------------------------------------------- CssLinearGradient

std::optional<ResolvedFill> CssLinearGradient::fillFor(const ui::Rect& rect) const {
    if (rect.isEmpty()) return std::nullopt;
    return cssFill(colors(), start_, end_, locations_, rect.topLeft(), rect.size());
}

ui::GradientPtr CssLinearGradient::scale(double t) const {
    return make({.colors = scaledColors(t), .start = start_, .end = end_, .locations = locations_});
}

bool CssLinearGradient::equals(const ui::Gradient& other) const {
    auto* o = sameClass<CssLinearGradient>(&other);
    return o && o->colors() == colors() && o->start_ == start_ && o->end_ == end_ &&
           o->locations_ == locations_;
}

std::string CssLinearGradient::toString() const {
    auto offsetText = [](const std::optional<ui::Offset>& o) {
        if (!o) return std::string("null");
        std::ostringstream out;
        out << "Offset(" << o->dx << ", " << o->dy << ")";
        return out.str();
    };
    std::ostringstream out;
    out << "CssLinearGradient(colors: " << colorsText(colors()) << ", start: " << offsetText(start_)
        << ", end: " << offsetText(end_) << ", locations: ";
    if (!locations_) {
        out << "null";
    } else {
        out << "[";
        for (std::size_t i = 0; i < locations_->size(); ++i) {
            out << (i ? ", " : "");
            if ((*locations_)[i])
                out << *(*locations_)[i];
            else
                out << "null";
        }
        out << "]";
    }
    out << ")";
    return out.str();
}

ui::GradientPtr CssLinearGradient::lerpSame(const HvGradient& ga, const HvGradient& gb, double t) const {
    const auto& a = static_cast<const CssLinearGradient&>(ga);
    const auto& b = static_cast<const CssLinearGradient&>(gb);
    if (a.colors().size() != b.colors().size() || a.locations_ != b.locations_) {
        return t < 0.5 ? ui::GradientPtr(a.shared_from_this()) : ui::GradientPtr(b.shared_from_this());
    }
    Props p;
    for (std::size_t i = 0; i < a.colors().size(); ++i)
        p.colors.push_back(ui::Color::lerp(a.colors()[i], b.colors()[i], t));
    p.start = ui::Offset::lerp(a.start_, b.start_, t);
    p.end = ui::Offset::lerp(a.end_, b.end_, t);
    p.locations = a.locations_;
    return make(std::move(p));
}

// ---------------------------------------------------------------- helpers

ui::GradientPtr withoutSnap(const ui::GradientPtr& g) {
    if (auto* l = sameClass<SvgLinearGradient>(g.get()); l && l->snapToPixels())
        return SvgLinearGradient::make(
            {.colors = l->colors(), .stops = l->stops(), .coords = l->coords(), .snapToPixels = false});
    if (auto* a = sameClass<SvgAngleGradient>(g.get()); a && a->snapToPixels())
        return SvgAngleGradient::make(
            {.colors = a->colors(), .stops = a->stops(), .degrees = a->degrees(), .snapToPixels = false});
    if (auto* r = sameClass<SvgRadialGradient>(g.get()); r && r->snapToPixels())
        return SvgRadialGradient::make({.colors = r->colors(),
                                        .stops = r->stops(),
                                        .radiusFactor = r->radiusFactor(),
                                        .snapToPixels = false});
    return g;
}

std::pair<ui::Offset, ui::Offset> angleEndpoints(ui::Size size, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double half = (std::abs(c) * size.width + std::abs(s) * size.height) / 2;
    return {{size.width / 2 - c * half, size.height / 2 + s * half},
            {size.width / 2 + c * half, size.height / 2 - s * half}};
}

double cssAngle(std::optional<ui::Offset> start, std::optional<ui::Offset> end) {
    if (!start && !end) return 180;
    ui::Offset s = start.value_or(ui::Offset{0.5, 0});
    ui::Offset e = end.value_or(ui::Offset{0.5, 1});
    double deg = std::atan2(e.dx - s.dx, -(e.dy - s.dy)) * 180.0 / std::numbers::pi;
    return std::fmod(deg + 360.0, 360.0);
}

std::vector<double> cssStopPositions(std::size_t n,
                                     const std::optional<std::vector<std::optional<double>>>& locations) {
    if (n == 0) return {};
    std::vector<std::optional<double>> pos(n);
    if (locations)
        for (std::size_t i = 0; i < n && i < locations->size(); ++i) pos[i] = (*locations)[i];
    if (!pos.front()) pos.front() = 0.0;
    if (n > 1 && !pos.back()) pos.back() = 1.0;
    double largest = *pos.front();
    for (std::size_t i = 1; i < n; ++i) {
        if (!pos[i]) continue;
        pos[i] = std::max(*pos[i], largest);
        largest = *pos[i];
    }
    // Runs of empties between two known positions are spread evenly.
    std::size_t i = 0;
    while (i < n) {
        if (pos[i]) {
            ++i;
            continue;
        }
        std::size_t runStart = i;
        while (i < n && !pos[i]) ++i;
        double p = *pos[runStart - 1];
        double q = *pos[i];
        std::size_t m = i - runStart;
        for (std::size_t k = 1; k <= m; ++k) pos[runStart + k - 1] = p + double(k) * (q - p) / double(m + 1);
    }
    std::vector<double> out;
    out.reserve(n);
    for (const auto& p : pos) out.push_back(*p);
    return out;
}

std::vector<GradientStop> premultipliedStops(const std::vector<GradientStop>& stops) {
    if (stops.size() < 2) return stops;
    std::vector<GradientStop> out;
    const std::size_t n = stops.size();
    for (std::size_t i = 0; i < n; ++i) {
        const GradientStop& s = stops[i];
        const GradientStop* prev = i > 0 ? &stops[i - 1] : nullptr;
        const GradientStop* next = i + 1 < n ? &stops[i + 1] : nullptr;
        if (s.color.alpha() == 0) {
            // A transparent stop takes its neighbours' colours at alpha 0, so nothing fades through
            // the transparent colour's own (usually black) channels.
            GradientStop before{s.offset, (prev ? prev->color : next->color).withAlpha(0)};
            GradientStop after{s.offset, (next ? next->color : prev->color).withAlpha(0)};
            out.push_back(before);
            if (!(after == before)) out.push_back(after);
            continue;
        }
        if (prev && prev->color.alpha() != 0 && prev->color.alpha() != s.color.alpha() &&
            prev->color.withAlpha(255) != s.color.withAlpha(255)) {
            const double a0 = prev->color.a(), a1 = s.color.a();
            for (int j = 1; j <= 7; ++j) {
                const double f = j / 8.0;
                const double alpha = a0 * (1 - f) + a1 * f;
                auto channel = [&](double c0, double c1) {
                    return (c0 * a0 * (1 - f) + c1 * a1 * f) / alpha;
                };
                out.push_back({ui::lerpDouble(prev->offset, s.offset, f),
                               ui::Color::from(alpha, channel(prev->color.r(), s.color.r()),
                                               channel(prev->color.g(), s.color.g()),
                                               channel(prev->color.b(), s.color.b()))});
            }
        }
        out.push_back(s);
    }
    return out;
}

std::optional<ResolvedFill> cssFill(const std::vector<ui::Color>& colors, std::optional<ui::Offset> start,
                                    std::optional<ui::Offset> end,
                                    const std::optional<std::vector<std::optional<double>>>& locations,
                                    ui::Offset origin, ui::Size size) {
    if (colors.empty()) return std::nullopt;
    std::vector<double> positions = cssStopPositions(colors.size(), locations);
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < colors.size(); ++i) stops.push_back({positions[i], colors[i]});
    if (stops.size() == 1) return ResolvedFill::plain(stops.front().color);
    auto [from, to] = angleEndpoints(size, 90 - cssAngle(start, end));
    stops = premultipliedStops(stops);
    if (from == to) return ResolvedFill::plain(stops.back().color);
    std::vector<ui::Color> c;
    std::vector<double> o;
    for (const auto& s : stops) {
        c.push_back(s.color);
        o.push_back(std::clamp(s.offset, 0.0, 1.0));
    }
    return ResolvedFill::withShader(ui::GradientShader::linear(
        from, to, std::move(c), std::move(o), ui::TileMode::clamp, originTranslation(origin)));
}

}  // namespace hv
