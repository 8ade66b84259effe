#pragma once
// The world-wide views: the nations overview with both national-team rankings, the paged national-team
// ranking, the best club teams of the world club tournament and the server's clock.

#include <cstdint>
#include <string_view>
#include <vector>

#include "src/api/models/nations.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// The instant (epoch milliseconds) of a "/world/GetServerTime" reply: its "utc" text read as an ISO-8601
// date-time (without a zone it is local time). Throws std::invalid_argument for a reply of another
// shape or "Invalid date format", and std::out_of_range "Time out of range" for a date beyond the
// representable range.
std::int64_t readServerTime(const ui::Json& reply);

class WorldApi {
public:
    ui::Future<NationsOverview> getNationsOverview() const;
    ui::Future<BestTeams> getBestTeams() const;
    // The filter's page, the first 200 teams when it names none.
    ui::Future<std::vector<NationalTeamRanking>> getNationalTeamRankings(
        const NationalTeamRankingFilter& filter) const;
    // Never cached.
    ui::Future<std::int64_t> getServerTime() const;
};

}  // namespace hv
