#pragma once
// The display name of a team: a national team (senior or junior) with a country is named after its
// country in the interface language, junior teams with " U21" (the catalogue's "shared.u21"); every
// other team by its trimmed name.
//
//   localizedTeamName("IT", "Italia", "JuniorNationalTeam");  // "Italy U21"

#include <string>
#include <string_view>

namespace hv {

std::string localizedTeamName(std::string_view countryId, std::string_view name, std::string_view teamType);

}  // namespace hv
