#pragma once
// How views pick the home and the away team of a match.

#include <optional>
#include <vector>

#include "src/api/models/match.g.h"

namespace hv {

// The first entry whose isHome is true, else the second entry, else the first.
std::optional<MatchTeamRef> homeTeamOf(const std::vector<MatchTeamRef>& matchTeams);
// The first entry whose isHome is false, else the first entry whose id differs from the home team's.
std::optional<MatchTeamRef> awayTeamOf(const std::vector<MatchTeamRef>& matchTeams);

}  // namespace hv
