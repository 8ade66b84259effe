#pragma once
// Geometry in the coordinates of the application's UI-scale root (the box under which the interface is
// scaled), so that rectangles measured by the reveal choreography, panel bodies and lazy mounts compare
// with each other whatever the scale. Without a root the coordinates are the window's.
//
//   if (auto rect = uiScaleRootRectOf(box)) delay = staggerFor(*rect);

#include <optional>

#include "toolkit/painting/geometry.h"

namespace ui {
class RenderBox;
}

namespace hv {

// `point` of `box` in the coordinates of the nearest UI-scale root above it (global without one).
ui::Offset localToUiScaleRoot(const ui::RenderBox& box, ui::Offset point);

// The box's rectangle in UI-scale-root coordinates; none when it is not attached or has no size.
std::optional<ui::Rect> uiScaleRootRectOf(const ui::RenderBox& box);

}  // namespace hv
