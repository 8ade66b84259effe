#include "src/design_system/painting/device_pixels.h"

#include <cmath>

namespace hv {

double snapLengthToDevicePixels(double length, double ratio) {
    if (!(length > 0)) return 0;
    const double v = length * ratio;
    const double whole = std::round(v);
    if (std::abs(v - whole) <= 0.000001) return whole / ratio;
    if (v >= 1) return std::floor(v) / ratio;
    return 1 / ratio;
}

}  // namespace hv
