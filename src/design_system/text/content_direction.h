#pragma once
// The direction of a text from its own content: the first character with a strong direction outside
// directional isolates (U+2066..U+2068 open one, U+2069 closes one) decides. ASCII letters are
// left-to-right and other ASCII characters neutral; Hebrew, Arabic and the other right-to-left blocks
// are right-to-left except their marks, digits, separators and format characters; elsewhere
// punctuation, symbols, digits, separators and controls are neutral and everything else is
// left-to-right.
//
//   contentTextDirection("مرحبا Ali");   // rtl
//   contentTextDirection("2024");         // none

#include <optional>
#include <string_view>

#include "toolkit/painting/direction.h"

namespace hv {

std::optional<ui::TextDirection> contentTextDirection(std::string_view text);

}  // namespace hv
