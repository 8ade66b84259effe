#include "src/design_system/motion/edge_fade_ramp.h"

#include <algorithm>
#include <cmath>

namespace hv {

std::optional<EdgeFadeRamp> EdgeFadeRamp::create(double length) {
    if (!(length > 0)) return std::nullopt;
    return EdgeFadeRamp(length);
}

double EdgeFadeRamp::factorAt(double distance) const {
    if (!(distance >= 0)) return 0;
    return std::clamp(distance / length_, 0.0, 1.0);
}

}  // namespace hv
