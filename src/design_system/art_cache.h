#pragma once
// Raster images of design-system art. Detailed art pictures are costly to replay every frame, so
// art drawn at a whole-number scale is drawn from a raster of exactly the needed pixel size, made
// once and kept among the last eight rasters used (the least recently used is dropped first).
//
//   const ui::Image& raster = hv::HvArtCache::rasterize("crest", picture, {24, 24}, {0, 0, 512, 512}, 2.0);
//   canvas.drawImage(raster, ...);   // draw it now; do not keep it past this frame

#include <string>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/picture.h"

namespace hv {

class HvArtCache {
public:
    static constexpr std::size_t kCapacity = 8;

    // The raster of `picture`'s `sourceRect` drawn into `logicalSize` at `scale` device pixels per
    // logical pixel: ceil(width x scale) by ceil(height x scale) pixels. The image belongs to the cache
    // and stays valid until a later call evicts it.
    static const ui::Image& rasterize(const std::string& artId, const ui::PicturePtr& picture,
                                      ui::Size logicalSize, ui::Rect sourceRect, double scale);

    static std::size_t debugSize();
    static void debugClear();
};

}  // namespace hv
