#include "src/api/models/competition_stats_support.h"

namespace hv {

std::vector<std::pair<std::string, TeamLeadersStats>> readTeamLeaderboard(const ui::Json& reply) {
    std::vector<std::pair<std::string, TeamLeadersStats>> out;
    for (const auto& [key, value] : jsonMap(reply)) out.emplace_back(key, TeamLeadersStats::fromJson(value));
    return out;
}

}  // namespace hv
