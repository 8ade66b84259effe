#include "toolkit/rendering/debug_overflow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/path.h"

namespace ui {

namespace {
constexpr double kBand = 8;    // thickness of the striped band
constexpr double kStripe = 6;  // width of one stripe along the band
const Color kYellow(0xFFFFCC00);
const Color kBlack(0xFF000000);
}  // namespace

std::string describeOverflow(double overflow, OverflowEdge edge) {
    static const char* names[] = {"left", "top", "right", "bottom"};
    char amount[32];
    const double rounded = std::round(overflow * 10) / 10;
    std::snprintf(amount, sizeof amount, rounded == std::floor(rounded) ? "%.0f" : "%.1f", rounded);
    return std::string("overflowed by ") + amount + " px on the " + names[static_cast<int>(edge)];
}

void paintOverflowStripes(Canvas& canvas, const Rect& box, OverflowEdge edge) {
    const double across = std::min(
        kBand, edge == OverflowEdge::left || edge == OverflowEdge::right ? box.width() : box.height());
    if (!(across > 0)) return;
    Rect band;
    switch (edge) {
        case OverflowEdge::left:
            band = Rect::fromLTWH(box.left, box.top, across, box.height());
            break;
        case OverflowEdge::right:
            band = Rect::fromLTWH(box.right - across, box.top, across, box.height());
            break;
        case OverflowEdge::top:
            band = Rect::fromLTWH(box.left, box.top, box.width(), across);
            break;
        case OverflowEdge::bottom:
            band = Rect::fromLTWH(box.left, box.bottom - across, box.width(), across);
            break;
    }
    canvas.save();
    canvas.clipRect(band);
    canvas.drawRect(band, Paint{.color = kYellow});
    // Black stripes at 45 degrees (along the lines x + y = c), every other one, across the band.
    Path stripes;
    for (double c = band.left + band.top; c < band.right + band.bottom; c += 2 * kStripe) {
        stripes.moveTo(c - band.top, band.top);
        stripes.lineTo(c + kStripe - band.top, band.top);
        stripes.lineTo(c + kStripe - band.bottom, band.bottom);
        stripes.lineTo(c - band.bottom, band.bottom);
        stripes.close();
    }
    canvas.drawPath(stripes, Paint{.color = kBlack});
    canvas.restore();
}

}  // namespace ui
