#pragma once
// Unicode operations on UTF-8 text done by Qt's own tables: canonical decomposition and full
// upper-casing.

#include <string>
#include <string_view>

namespace hv {

// The canonical decomposition (NFD); ASCII text is returned as it is without conversion.
std::string qtCanonicalDecomposition(std::string_view text);
// Full Unicode upper-casing (one code point may become several, as ß becomes SS).
std::string qtUpperCase(std::string_view text);

}  // namespace hv
