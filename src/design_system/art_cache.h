#pragma once
// Raster copies of large recorded pictures (the product logo above all), made at exactly the device's
// pixel density and drawn one device pixel per image pixel. Where a raster would not land on whole
// device pixels (a fractional ratio, a scaled or rotated canvas) the picture is drawn as vectors.
// The last eight rasters used are kept (the least recently used is disposed first).
//
//   HvArtCache::draw(canvas, "header-logo", HvLogoArt::picture(), box, devicePixelRatio,
//                    {.source = ui::Rect::fromLTWH(0, 0, 1024, 1024)});
//
// A key text reused for different content must change another part of the key (size, ratio, source),
// or the old raster is served.

#include <optional>
#include <string>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/picture.h"

namespace hv {

struct HvArtCacheOptions {
    // Opacity and filtering for the raster copy (nearest sampling when absent).
    std::optional<ui::Paint> paint = std::nullopt;
    // The part of the picture shown; default the rectangle at the origin with the destination's size.
    std::optional<ui::Rect> source = std::nullopt;
};

class HvArtCache {
public:
    static constexpr std::size_t kCapacity = 8;

    static void draw(ui::Canvas& canvas, const std::string& key, const ui::PicturePtr& picture,
                     const ui::Rect& destination, double pixelRatio, const HvArtCacheOptions& options = {});

    // The raster of `picture`'s `sourceRect` drawn into `logicalSize` at `scale` device pixels per
    // logical pixel: ceil(width x scale) by ceil(height x scale) pixels. The image belongs to the cache
    // and stays valid until a later call evicts it.
    static const ui::Image& rasterize(const std::string& artId, const ui::PicturePtr& picture,
                                      ui::Size logicalSize, ui::Rect sourceRect, double scale);

    static std::size_t debugSize();
    static void debugClear();
};

}  // namespace hv
