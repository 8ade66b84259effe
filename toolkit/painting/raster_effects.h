#pragma once
// Pixel operations QPainter does not offer, on premultiplied ARGB32 images: Gaussian blur (separable,
// approximated by three box passes, which is within a few percent of a true Gaussian) and the limits
// every offscreen buffer respects.

#include <QImage>
#include <QRect>

#include "toolkit/painting/shader.h"

namespace ui {

// Largest side of any offscreen buffer (layers, effects, rasterised pictures).
inline constexpr int kMaxOffscreenSide = 8192;

// Blurs in place. Sigmas in pixels; 0 (or not finite) leaves that axis alone. With TileMode::clamp the
// edge pixels extend outwards, with every other mode the outside counts as transparent.
void gaussianBlur(QImage& image, double sigmaX, double sigmaY, TileMode tileMode = TileMode::decal);

// How far (in pixels) a blur of sigma reaches: 3 sigma, rounded up.
int blurExtent(double sigma);

}  // namespace ui
