#include "src/api/models/match_rules.h"

#include <cmath>

namespace hv {

std::int64_t MatchStakes::winsNeeded() const {
    const double bestOf = f_.bestOf.toDouble();
    if (!std::isfinite(bestOf)) return 1;
    return ui::saturatingAdd(truncateToInt64(std::floor(bestOf / 2)), 1);
}

std::optional<MatchTeamRef> homeTeamOf(const std::vector<MatchTeamRef>& matchTeams) {
    for (const MatchTeamRef& team : matchTeams)
        if (team.isHome() == true) return team;
    if (matchTeams.size() > 1) return matchTeams[1];
    if (!matchTeams.empty()) return matchTeams[0];
    return std::nullopt;
}

std::optional<MatchTeamRef> awayTeamOf(const std::vector<MatchTeamRef>& matchTeams) {
    for (const MatchTeamRef& team : matchTeams)
        if (team.isHome() == false) return team;
    const std::optional<MatchTeamRef> home = homeTeamOf(matchTeams);
    for (const MatchTeamRef& team : matchTeams)
        if (!home || team.id() != home->id()) return team;
    return std::nullopt;
}

}  // namespace hv
