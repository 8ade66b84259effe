#pragma once
// Unicode general categories of code points and the code points of UTF-8 text, for validating names.

#include <string_view>
#include <vector>

namespace hv {

bool isLetterOrNumber(char32_t c);  // \p{L} or \p{N}
bool isCombiningMark(char32_t c);   // \p{M}
std::vector<char32_t> codePointsOf(std::string_view text);

}  // namespace hv
