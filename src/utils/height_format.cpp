#include "src/utils/height_format.h"

#include <cmath>
#include <cstdint>

namespace hv {

std::string formatHeightFeetInches(std::optional<double> centimetres) {
    if (!centimetres || !(*centimetres > 0) || !std::isfinite(*centimetres)) return "\u2014";
    const double inches = std::floor(*centimetres / 2.54 + 0.5);
    if (inches >= 1e15) return "\u2014";  // no real height; keeps the integer conversion defined
    const auto whole = static_cast<std::int64_t>(inches);
    return std::to_string(whole / 12) + "'" + std::to_string(whole % 12) + "\"";
}

}  // namespace hv
