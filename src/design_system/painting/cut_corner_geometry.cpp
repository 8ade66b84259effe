#include "src/design_system/painting/cut_corner_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hv {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

const char* boolText(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::string CutCorners::toString() const {
    return std::string("CutCorners(tl: ") + boolText(tl) + ", tr: " + boolText(tr) + ", br: " + boolText(br) +
           ", bl: " + boolText(bl) + ")";
}

ui::Size snapShapeSize(ui::Size size) {
    // Comparisons with NaN are false, so a NaN side counts as empty too.
    if (!(size.width >= 0.5) || !(size.height >= 0.5)) return ui::Size::zero();
    return size;
}

double clampCornerCut(ui::Size size, double requested, double inset) {
    const double w = size.width, h = size.height;
    if (!(requested > 0) || !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return 0;
    double cap = std::min(w, h) / 2 - inset * kSqrt2;
    cap = std::max(cap, 0.0);
    cap = std::min(cap, kMaxCornerCut);
    cap = std::max(cap, 0.0);
    const double floor = std::min(0.2 * h, cap);
    // floor <= cap always holds, so the clamp's bounds never cross; a NaN cap (NaN inset) gives 0.
    if (std::isnan(cap)) return 0;
    return std::clamp(requested, floor, cap);
}

CornerDistances cornerCuts(const CutCorners& flags, double cut, double inset) {
    const bool cuts = cut > 0;  // false for NaN
    auto one = [&](bool flag) {
        return flag && cuts ? std::max(inset, cut + inset * kDiagonalShift) : inset;
    };
    return {one(flags.tl), one(flags.tr), one(flags.br), one(flags.bl)};
}

std::vector<ui::Offset> insetOutline(ui::Size size, const CutCorners& flags, double cut, double inset,
                                     bool applyPolicy) {
    const double w = size.width, h = size.height, t = inset;
    if (applyPolicy) cut = clampCornerCut(size, cut, t);
    CornerDistances d = cornerCuts(flags, cut, t);
    return {{d.tl, t},         {w - d.tr, t}, {w - t, d.tr}, {w - t, h - d.br},
            {w - d.br, h - t}, {d.bl, h - t}, {t, h - d.bl}, {t, d.tl}};
}

std::vector<ui::Offset> openBottomPoints(ui::Size size, const CutCorners& flags, double cut, double t) {
    const double w = size.width, h = size.height;
    CornerDistances d = cornerCuts(flags, cut, t);
    return {{d.bl, h - t}, {t, h - d.bl}, {t, d.tl},         {d.tl, t},
            {w - d.tr, t}, {w - t, d.tr}, {w - t, h - d.br}, {w - d.br, h - t}};
}

ui::Path polygonPath(const std::vector<ui::Offset>& points, ui::Offset origin, bool close) {
    std::vector<ui::Offset> moved;
    moved.reserve(points.size());
    for (ui::Offset p : points) moved.push_back(p + origin);
    ui::Path path;
    path.addPolygon(moved, close);
    return path;
}

ui::Path dashPath(const ui::Path& path, const std::vector<double>& input) {
    std::vector<double> pattern;
    for (double v : input)
        if (v >= 0) pattern.push_back(v);  // NaN entries drop out too
    if (pattern.empty() || std::all_of(pattern.begin(), pattern.end(), [](double v) { return v == 0; }))
        return path;
    if (pattern.size() % 2 == 1) {
        const std::size_t n = pattern.size();
        for (std::size_t i = 0; i < n; ++i) pattern.push_back(pattern[i]);
    }
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
    double dashed = 0;
    for (std::size_t i = 0; i < pattern.size(); i += 2) dashed += pattern[i];

    ui::Path out;
    out.setFillType(path.fillType());
    for (const ui::PathMetric& metric : path.computeMetrics(false)) {
        const double length = metric.length();
        // A period that is nearly zero (a dashed border scaled towards nothing) would need an endless
        // number of dashes: the contour is drawn solid when dashes fill most of the pattern, else left out.
        const double segments = length / period * double(pattern.size());
        if (!std::isfinite(segments) || segments > kMaxDashSegments) {
            if (dashed * 2 >= period) metric.extractInto(out, 0, length, true);
            continue;
        }
        double d = 0;
        std::size_t i = 0;
        bool drawing = true;
        while (d < length) {
            const double next = d + pattern[i % pattern.size()];
            const double end = std::min(next, length);
            if (drawing && d < end) metric.extractInto(out, d, end, true);
            drawing = !drawing;
            ++i;
            d = next;
        }
    }
    return out;
}

}  // namespace hv
