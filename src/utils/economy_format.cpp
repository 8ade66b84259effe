#include "src/utils/economy_format.h"

#include <cmath>
#include <cstdio>

namespace hv {

std::string formatMoney(double amount) {
    if (!std::isfinite(amount)) return "$ 0";
    const double floor = std::floor(amount);
    const double rounded = floor + (amount - floor >= 0.5 ? 1 : 0);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::abs(rounded));
    const std::string plain = digits;
    std::string grouped;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0) grouped += ' ';
        grouped += plain[i];
    }
    return (rounded < 0 ? "-$ " : "$ ") + grouped;
}

}  // namespace hv
