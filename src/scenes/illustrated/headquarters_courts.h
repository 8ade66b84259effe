#pragma once
// The basketball courts of the illustrated headquarters, by headquarters level: one or two
// quadrilaterals (top left, top right, bottom right, bottom left) in the coordinates of the scene's
// base picture, which is 1024 units wide and 683 high.

#include <array>
#include <vector>

#include "toolkit/painting/geometry.h"

namespace hv {

using CourtOutline = std::array<ui::Offset, 4>;

// Levels below 1 count as 1, above 7 as 7.
std::vector<CourtOutline> headquartersCourtQuads(int level);

}  // namespace hv
