#pragma once
// Lengths on the device pixel grid.
//
//   double ring = snapLengthToDevicePixels(1.5, 2.0);   // 1.5 (three device pixels); at ratio 1: 1

namespace hv {

// 0 for a length not above 0; otherwise the length rounded down to whole device pixels (a length
// within 0.000001 of a whole count is that count), but never thinner than one device pixel.
double snapLengthToDevicePixels(double length, double devicePixelRatio);

}  // namespace hv
