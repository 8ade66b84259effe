#pragma once
// Built-in country names per interface language: the Unicode CLDR territory display names of the
// formatting locales of the interface languages other than US English (51 locale tags, "it-IT" to
// "ko-KR"), for ISO 3166-1 two-letter codes.
//
//   std::optional<std::string> name = countryNameInLocale("CZ", "it-IT");   // "Cechia"

#include <optional>
#include <string>
#include <string_view>

namespace hv {

// The name of a two-letter code in the locale's table; none for a locale without a table ("en-US" and
// tags that are not interface locales) or a code the table does not name.
std::optional<std::string> countryNameInLocale(std::string_view code, std::string_view localeTag);

}  // namespace hv
