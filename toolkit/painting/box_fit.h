#pragma once
// How a box of one size is inscribed into a box of another (images, fitted boxes).

#include "toolkit/painting/geometry.h"

namespace ui {

enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

struct FittedSizes {
    // The part of the input to show, and the size to draw it at in the output.
    Size source{};
    Size destination{};
    bool operator==(const FittedSizes&) const = default;
};

// Empty or non-positive sizes give zero sizes.
FittedSizes applyBoxFit(BoxFit fit, Size inputSize, Size outputSize);

}  // namespace ui
