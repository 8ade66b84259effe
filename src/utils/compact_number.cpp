#include "src/utils/compact_number.h"

#include <cmath>
#include <cstdio>

#include "toolkit/core/json.h"

namespace hv {

std::string compactNumberText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e21) {
        if (value == 0) return "0";
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.0f", value);
        return digits;
    }
    return ui::jsNumberToString(value);
}

}  // namespace hv
