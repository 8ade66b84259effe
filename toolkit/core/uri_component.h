#pragma once
// Percent-encoding of URI components the way a browser script's encodeURIComponent and
// decodeURIComponent do it, for query parameters that carry identifiers and codes.
//
//   std::string query = "id=" + encodeUriComponent(flowId);         // "a b" -> "a%20b"
//   std::optional<std::string> text = decodeUriComponent("%E2%82%AC");  // "€"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// Every byte of the UTF-8 text except A-Z a-z 0-9 - _ . ! ~ * ' ( ) as %XX (upper-case hex). An
// ill-formed UTF-8 sequence is encoded as U+FFFD.
std::string encodeUriComponent(std::string_view text);

// Decodes every %XX escape; "+" stays a plus sign. None when an escape is malformed or the decoded
// bytes are not well-formed UTF-8 (where the script function throws).
std::optional<std::string> decodeUriComponent(std::string_view text);

// "k1=v1&k2=v2" with keys and values encoded by encodeUriComponent, in the given order.
std::string encodeQuery(const std::vector<std::pair<std::string, std::string>>& parameters);

}  // namespace ui
