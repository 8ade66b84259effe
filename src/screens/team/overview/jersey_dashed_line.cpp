#include "src/screens/team/overview/jersey_dashed_line.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painting/paint.h"

namespace hv {

std::vector<std::pair<double, double>> dashedLineSegments(double length) {
    constexpr double dash = 3;
    std::vector<std::pair<double, double>> out;
    if (!std::isfinite(length)) return out;
    const double count = std::floor((length + dash) / (2 * dash));
    if (count < 1) return out;
    if (count > 1e6) return out;  // no drawing area is that tall
    const double gap = count < 2 ? dash : (length - dash * count) / (count - 1);
    const double step = gap + dash;
    double y = 0;
    for (int i = 0; i < int(count); ++i) {
        out.emplace_back(y, std::min(y + dash, length));
        y += step;
    }
    return out;
}

void drawDashedLine(ui::Canvas& canvas, ui::Color color, double x, double length) {
    ui::Paint paint;
    paint.color = color;
    paint.strokeWidth = 1.0;
    for (const auto& [from, to] : dashedLineSegments(length)) {
        canvas.drawLine(ui::Offset{x, from}, ui::Offset{x, to}, paint);
    }
}

}  // namespace hv
