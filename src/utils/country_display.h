#pragma once
// Display names and flags of country codes: ISO 3166 two-letter codes, the home nations of Great
// Britain ("GB-ENG", "GB-SCT", "GB-WLS") and the game's continental selections ("N1" to "N4", "X1").
//
//   std::string name = countryDisplayName(team.countryId);   // "Italy", "Nations of Europe", or the code
//   std::optional<std::string> flag = countryFlagEmoji("us"); // "🇺🇸"

#include <optional>
#include <string>
#include <string_view>

#include "src/utils/interface_language.h"

namespace hv {

// The catalogue key of a continental selection code (upper case), none for other codes.
std::optional<std::string_view> specialCountryNameKey(std::string_view code);

// The name of a code in the full ISO list: for a two-letter code outside English, the language's
// built-in country name when it differs from the code, else the catalogue text of the code's key;
// none when the list does not name the code.
std::optional<std::string> isoCountryName(std::string_view code, const InterfaceLanguage& language);

// A continental selection's name, else the table country's name, else the ISO list's name, else the
// code itself. Never empty for a non-empty code.
std::string countryDisplayName(std::string_view code);
std::string countryDisplayName(std::string_view code, const InterfaceLanguage& language);

// Two regional indicator symbols for a two-letter code, the black flag with its tag sequence for the
// home nations, none for any other code.
std::optional<std::string> countryFlagEmoji(std::string_view code);

}  // namespace hv
