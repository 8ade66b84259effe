#pragma once
// The basketball outline drawn by the conference bar and match chip backdrops: one path in design
// units whose nominal diameter is 180.88; callers scale it by their diameter / 180.88.
//
//   canvas.scale(diameter / HvBallArt::kDiameter);
//   canvas.drawPath(HvBallArt::path(), paint);

#include "toolkit/painting/path.h"

namespace hv {

struct HvBallArt {
    static constexpr double kDiameter = 180.88;
    // Parsed on first use and kept for the process.
    static const ui::Path& path();
};

}  // namespace hv
