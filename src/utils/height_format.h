#pragma once
// A height in centimetres written in feet and inches.

#include <optional>
#include <string>

namespace hv {

// "—" when the height is missing or not above 0; otherwise the height in whole inches (rounded half
// up) as feet, an apostrophe, the remaining inches and a double quote: 198 gives 6'6".
std::string formatHeightFeetInches(std::optional<double> centimetres);

}  // namespace hv
