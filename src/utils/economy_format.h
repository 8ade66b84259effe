#pragma once
// Money as the client writes it: rounded half up, a minus sign before negatives, then "$ " and the
// amount with groups of three digits separated by a space ("-$ 1 234 567").

#include <string>

namespace hv {

// Amounts that are not finite are written as "$ 0".
std::string formatMoney(double amount);

}  // namespace hv
