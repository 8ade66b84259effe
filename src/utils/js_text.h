#pragma once
// Small text rules of the client's original script runtime: its white-space set, trimming, and reading
// a leading integer the way parseInt does.
//
//   jsTrim("\u00a0 12 ")          -> "12"
//   parseLeadingInt("  -3 apples") -> Json(-3)
//   parseLeadingInt("abc")         -> Json(NaN)

#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

// White space and line terminators as the runtime's "\s" and trim() know them.
bool isJsWhiteSpace(char32_t c);

// The text without leading and trailing runtime white space (UTF-8 in and out).
std::string jsTrim(std::string_view text);

// Optional white space, an optional sign and decimal digits at the start ("^\s*([+-]?)(\d+)"); what
// follows the digits is ignored. No digits give NaN (a double). The value is an integer when the digits
// fit in 64 bits, else the nearest double; the sign is applied either way.
ui::Json parseLeadingInt(std::string_view text);

}  // namespace hv
