#pragma once
// Small helpers shared by the navigation sources.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hv::nav_detail {

// Compares two UTF-8 texts by their UTF-16 code units (the order of the script runtime's sort).
int compareCodeUnits(std::string_view a, std::string_view b);

// The longest prefix of `bytes` that is well-formed UTF-8.
std::size_t validUtf8PrefixLength(std::string_view bytes);

std::string join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace hv::nav_detail
