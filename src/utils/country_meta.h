#pragma once
// The countries the client knows in detail (98 of them, including the home nations of Great Britain
// "GB-ENG", "GB-SCT" and "GB-WLS" and no plain "GB"): a localised name, the capital's IANA time zone
// and its coordinates, for local times, globes and maps.
//
//   if (auto meta = CountryMeta::lookup("fr")) showClock(meta->timeZone);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/utils/interface_language.h"

namespace hv {

struct CountryMeta {
    std::string name;
    std::string timeZone;
    double latitude = 0;
    double longitude = 0;

    // The row of the code (upper-cased first), named in the interface language; none for a code the
    // table lacks.
    static std::optional<CountryMeta> lookup(std::string_view code);
    static std::optional<CountryMeta> lookup(std::string_view code, const InterfaceLanguage& language);
};

// One row of the table: the code, the catalogue key of the name, the time zone and the coordinates.
struct CountryMetaRow {
    std::string_view code;
    std::string_view nameKey;
    std::string_view timeZone;
    double latitude;
    double longitude;
};
const std::vector<CountryMetaRow>& countryMetaTable();

// The localised name of a table country: the catalogue text in English; the catalogue texts for the
// home nations; otherwise the language's built-in country name when it has one that differs from the
// code, else the catalogue text.
std::string localizedCountryName(std::string_view code, std::string_view nameKey,
                                 const InterfaceLanguage& language);

}  // namespace hv
