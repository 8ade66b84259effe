#pragma once
// The thin dashed vertical line that marks an edge of the flat jersey preview: dashes of 3 units
// with gaps close to 3, spread so that the first starts at the top and, with two dashes or more,
// the last ends exactly at the bottom.

#include <utility>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/color.h"

namespace hv {

// The dashes (start, end) along a line of length `length`.
std::vector<std::pair<double, double>> dashedLineSegments(double length);

// Draws the dashes at x from 0 to `length` with a 1-unit stroke of `color`.
void drawDashedLine(ui::Canvas& canvas, ui::Color color, double x, double length);

}  // namespace hv
