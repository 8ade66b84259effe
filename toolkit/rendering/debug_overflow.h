#pragma once
// What debug builds show of a box whose children do not fit in it (a Column with more rows than
// room): a log line naming the view and how far the children overflow, and yellow and black stripes
// painted along the edge they overflow.

#include <string>

#include "toolkit/painting/geometry.h"

namespace ui {

class Canvas;

enum class OverflowEdge { left, top, right, bottom };

// "overflowed by 198 px on the bottom"
std::string describeOverflow(double overflow, OverflowEdge edge);

// Paints the stripes in a band along `edge` inside `box`.
void paintOverflowStripes(Canvas& canvas, const Rect& box, OverflowEdge edge);

}  // namespace ui
