#pragma once
// Estimated advances of characters, in ems, for labels that shrink their text to fit without laying it
// out first: a table for printable ASCII and a few Latin letters, accented letters as their base
// letter, combining marks as nothing, wide (CJK, Hangul, full-width) characters as 1 em, Cyrillic and
// Greek by case, anything else 0.6 em.
//
//   double width = estimatedTextAdvance("Nikola Jokić") * fontSize;

#include <string_view>

namespace hv {

double estimatedCharAdvance(char32_t c);
// The sum of the advances of the text's code points.
double estimatedTextAdvance(std::string_view text);

}  // namespace hv
