#pragma once
// The recorded product logo picture (the hvLogo art drawn as authored on its 1024 x 1024 artboard),
// created on first use and shared. The boot logo and the header logo draw it through the art raster
// cache with the source rectangles (10, 134)-(1015, 964) and (0, 0)-(1024, 1024).

#include "toolkit/painting/picture.h"

namespace hv {

struct HvLogoArt {
    static constexpr double kArtboard = 1024;
    static const ui::PicturePtr& picture();
};

}  // namespace hv
