#pragma once
// The team player leaderboard reply ("/team/GetPlayerLeaderboard"): an object from statistic keys to
// their leaders.

#include <string>
#include <utility>
#include <vector>

#include "src/api/models/competition_stats.g.h"

namespace hv {

// Every member of the reply object read as TeamLeadersStats, in the reply's order; a reply that is not
// an object gives none.
std::vector<std::pair<std::string, TeamLeadersStats>> readTeamLeaderboard(const ui::Json& reply);

}  // namespace hv
