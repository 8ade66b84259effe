#pragma once
// The logo address of a team: its own logo, else a national team's country flag.

#include <optional>
#include <string>

#include "src/api/models/team.g.h"

namespace hv {

bool isNationalTeamType(const std::string& teamType);

// The identity's logo (trimmed; an empty one counts as none), else for a senior or junior national team
// the flag of its country, else none.
std::optional<std::string> teamLogoUrl(const TeamIdentity& identity);

}  // namespace hv
