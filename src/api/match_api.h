#pragma once
// MatchApi: the facts and statistics of one match ("/match/"): its detail, box score, players'
// statistics, moments, analysis and shooting. Reads only; nothing is held after a read settles.

#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/match.g.h"
#include "src/api/models/match_analysis.g.h"

namespace hv {

class MatchApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // The competition member passes the competition normaliser first.
    ui::Future<MatchDetail> getMatch(std::string matchId) const;
    ui::Future<MatchBoxScore> getBoxScore(std::string matchId) const;
    ui::Future<MatchMoments> getMatchMoments(std::string matchId) const;
    ui::Future<MatchPlayersStats> getPlayersStats(std::string matchId) const;
    ui::Future<MatchAnalysis> getMatchAnalysis(std::string matchId) const;
    ui::Future<MatchShooting> getMatchShooting(std::string matchId) const;
};

}  // namespace hv
