#include "src/api/match_api.h"

#include "src/api/models/competition_shaping.h"

namespace hv {

namespace {

MatchDetail readMatchDetail(const ui::Json& value) {
    return MatchDetail::fromJson(value);
}

}  // namespace

ui::Future<MatchDetail> MatchApi::getMatch(std::string matchId) const {
    return read<MatchDetail>("/match/GetMatch", jsonBody({{"matchId", matchId}}),
                             {.decode = &readMatchDetail});
}

ui::Future<MatchBoxScore> MatchApi::getBoxScore(std::string matchId) const {
    return read<MatchBoxScore>("/match/GetBoxScore", jsonBody({{"matchId", matchId}}),
                               {.decode = &MatchBoxScore::fromJson});
}

ui::Future<MatchMoments> MatchApi::getMatchMoments(std::string matchId) const {
    return read<MatchMoments>("/match/GetMoments", jsonBody({{"matchId", matchId}}),
                              {.decode = &MatchMoments::fromJson});
}

ui::Future<MatchPlayersStats> MatchApi::getPlayersStats(std::string matchId) const {
    return read<MatchPlayersStats>("/match/GetPlayersStats", jsonBody({{"matchId", matchId}}),
                                   {.decode = &MatchPlayersStats::fromJson});
}

ui::Future<MatchAnalysis> MatchApi::getMatchAnalysis(std::string matchId) const {
    return read<MatchAnalysis>("/match/GetAnalysis", jsonBody({{"matchId", matchId}}),
                               {.decode = &MatchAnalysis::fromJson});
}

ui::Future<MatchShooting> MatchApi::getMatchShooting(std::string matchId) const {
    return read<MatchShooting>("/match/GetShooting", jsonBody({{"matchId", matchId}}),
                               {.decode = &MatchShooting::fromJson});
}

}  // namespace hv
