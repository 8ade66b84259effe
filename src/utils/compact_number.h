#pragma once
// Numbers written compactly: a whole value below 10^21 in magnitude without a fraction ("12"), any
// other value as the shortest decimal text of the double ("12.5", "1e+21").

#include <string>

namespace hv {

std::string compactNumberText(double value);

}  // namespace hv
