#pragma once
// Percent-encoding and -decoding of link texts, written by hand so that every character is treated the
// way the browser functions the link format was defined with treat it (a URL class would normalise).
//
//   encodeUriComponent("a b/c")  -> "a%20b%2Fc"
//   encodePathParam("a b/c")     -> "a%20b%2Fc"   (keeps ! $ & ' ( ) * + , ; = : @)
//   decodeUriComponent("caf%C3%A9") -> "café";  decodeUriComponent("%E9") -> nothing

#include <optional>
#include <string>
#include <string_view>

namespace hv {

// Every byte but A-Z a-z 0-9 - _ . ! ~ * ' ( ) as "%XX" (upper-case hexadecimal digits).
std::string encodeUriComponent(std::string_view text);

// Every byte that is not a path character (unreserved, sub-delimiters, ":" or "@") as "%XX".
std::string encodePathParam(std::string_view text);

// Strict decoding: every "%" must start an escape of two hexadecimal digits and the decoded bytes must
// be well-formed UTF-8; nothing otherwise. A plus sign stays a plus sign.
std::optional<std::string> decodeUriComponent(std::string_view text);

}  // namespace hv
