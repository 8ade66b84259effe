#include "src/design_system/painting/gradient_fills.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hv {

std::string GradientStop::toString() const {
    std::ostringstream out;
    out << "GradientStop(" << offset << ", " << color.toHex() << ")";
    return out.str();
}

void ResolvedFill::applyTo(ui::Paint& paint) const {
    if (shader) {
        paint.shader = shader;
    } else {
        paint.shader = nullptr;
        paint.color = color;
    }
}

std::vector<GradientStop> normalizeGradientStops(const std::vector<GradientStop>& stops) {
    std::vector<GradientStop> out;
    out.reserve(stops.size());
    double previous = 0;
    for (const GradientStop& s : stops) {
        // NaN offsets count as 0 (clampDouble would make them 1).
        double o = std::isnan(s.offset) ? 0.0 : std::clamp(s.offset, 0.0, 1.0);
        if (!out.empty()) o = std::max(o, previous);
        out.push_back({o, s.color});
        previous = o;
    }
    return out;
}

std::optional<ResolvedFill> singleStopFill(const std::vector<GradientStop>& stops) {
    if (stops.size() != 1) return std::nullopt;
    return ResolvedFill::plain(stops.front().color);
}

std::optional<ui::Matrix4> originTranslation(ui::Offset origin) {
    if (origin.dx == 0 && origin.dy == 0) return std::nullopt;
    return ui::Matrix4::translationValues(origin.dx, origin.dy);
}

namespace {

void split(const std::vector<GradientStop>& stops, std::vector<ui::Color>& colors,
           std::vector<double>& offsets) {
    colors.reserve(stops.size());
    offsets.reserve(stops.size());
    for (const GradientStop& s : stops) {
        colors.push_back(s.color);
        offsets.push_back(s.offset);
    }
}

ui::ShaderPtr linearShader(ui::Offset from, ui::Offset to, const std::vector<GradientStop>& stops,
                           std::optional<ui::Matrix4> transform) {
    std::vector<ui::Color> colors;
    std::vector<double> offsets;
    split(stops, colors, offsets);
    return ui::GradientShader::linear(from, to, std::move(colors), std::move(offsets), ui::TileMode::clamp,
                                      std::move(transform));
}

}  // namespace

std::optional<ResolvedFill> resolveFill(const ui::Rect& rect, const GradientCoords& c,
                                        const std::vector<GradientStop>& input, ui::Offset origin) {
    std::vector<GradientStop> stops = normalizeGradientStops(input);
    if (stops.empty()) return std::nullopt;
    if (auto single = singleStopFill(stops)) return single;
    if (rect.isEmpty()) return std::nullopt;
    if (c.x1 == c.x2 && c.y1 == c.y2) return ResolvedFill::plain(stops.back().color);
    ui::Matrix4 m = ui::Matrix4::translationValues(origin.dx, origin.dy);
    m.translate(rect.left, rect.top);
    m.scale(rect.width(), rect.height(), 1.0);
    return ResolvedFill::withShader(linearShader({c.x1, c.y1}, {c.x2, c.y2}, stops, m));
}

std::optional<ResolvedFill> resolveGradientFill(ui::Offset from, ui::Offset to,
                                                const std::vector<GradientStop>& input, ui::Offset origin) {
    std::vector<GradientStop> stops = normalizeGradientStops(input);
    if (stops.empty()) return std::nullopt;
    if (auto single = singleStopFill(stops)) return single;
    if (from == to) return ResolvedFill::plain(stops.back().color);
    return ResolvedFill::withShader(linearShader(from, to, stops, originTranslation(origin)));
}

std::optional<ResolvedFill> radialFill(ui::Offset center, const std::vector<GradientStop>& input,
                                       double radius, ui::Offset origin) {
    std::vector<GradientStop> stops = normalizeGradientStops(input);
    if (auto single = singleStopFill(stops)) return single;
    if (stops.empty()) return std::nullopt;
    if (!(radius > 0)) return ResolvedFill::plain(stops.back().color);
    std::vector<ui::Color> colors;
    std::vector<double> offsets;
    split(stops, colors, offsets);
    return ResolvedFill::withShader(ui::GradientShader::radial(center, radius, std::move(colors),
                                                               std::move(offsets), ui::TileMode::clamp,
                                                               originTranslation(origin)));
}

}  // namespace hv
