#pragma once
// CompetitionApi: the reads of "/competition/": competitions and their editions, standings, brackets
// and byes, league days and leaders, statistics, managers and private leagues, and the match lists of
// stages and editions (read in pages of 30, four pages at a time).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/endpoint_base.h"
#include "src/api/models/competition.g.h"
#include "src/api/models/competition_requests.g.h"
#include "src/api/models/competition_stats.g.h"
#include "src/api/models/player_extras.g.h"
#include "src/api/models/standings.g.h"
#include "src/api/models/team_stats.g.h"

namespace hv {

// One element of a "/competition/GetMatches" reply as ScheduleMatch reads it: each side's "score" the
// sum of its "periodsScore" (a non-number counting 0; null without such a list), the stage id given,
// no edition id, and "status" "Finished" when "finishedAt" is set, else "InProgress" when "isLive" is
// true, else "Scheduled".
ScheduleMatch readScheduleMatch(const ui::Json& element, const std::string& competitionStageId);

// The matches ordered by kickoff ("scheduledAt", an unreadable time counting 0), equal kickoffs by id.
void sortByKickoff(std::vector<ScheduleMatch>& matches);

class CompetitionApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // A stage's match list reads at most this many pages of 30, even from a server that keeps sending
    // new matches; a longer list fails the load.
    static constexpr int maxStagePages = 100;

    ui::Future<Competition> getCompetition(std::string competitionId) const;
    // "competitionEditionId" and "teamId", each only when given.
    ui::Future<CompetitionEdition> getCompetitionEdition(GetCompetitionEditionRequest request) const;
    // The competition id of an edition; fails with ui::StateError "Missing edition competition
    // identity" when the reply has none.
    ui::Future<std::string> getEditionCompetitionId(std::string competitionEditionId) const;
    ui::Future<CompetitionListing> getCompetitions(CompetitionFilter filter) const;
    ui::Future<CurrentTeamCompetitionListing> getCurrentTeamCompetitions(std::string teamId) const;
    ui::Future<CurrentTeamCompetitionListing> getNationalTeamCompetitions(std::string teamId) const;
    ui::Future<Standings> getStandings(GetStandingsRequest request) const;
    ui::Future<Bracket> getBracket(GetBracketRequest request) const;
    ui::Future<StageByes> getStageByes(GetStageByesFilter filter) const;
    // One page (at most 30) of a stage's matches; "teamId" only when given and not empty.
    ui::Future<CompetitionMatches> getMatches(GetMatchesFilter filter,
                                              std::optional<std::string> teamId = std::nullopt) const;
    // Every match of a stage, each once, ordered by kickoff.
    ui::Future<std::vector<ScheduleMatch>> getAllStageMatches(
        std::string competitionStageId, std::optional<std::string> teamId = std::nullopt) const;
    // Every match of every stage of an edition, with the edition's id, ordered by kickoff.
    ui::Future<std::vector<ScheduleMatch>> getEditionMatches(
        std::string competitionEditionId, std::optional<std::string> teamId = std::nullopt) const;
    ui::Future<LeagueDays> getLeagueDays(std::string competitionEditionId) const;
    ui::Future<LeagueMvp> getLeagueMvp(std::string competitionEditionId) const;
    ui::Future<LeagueLeaders> getLeagueLeaders(std::string competitionEditionId) const;
    ui::Future<LeagueDraftHistory> getLeagueDraftHistory(std::string competitionEditionId) const;
    // At most 50 players a page.
    ui::Future<CompetitionTopPlayers> getTopPlayers(GetTopPlayersRequest request) const;
    // At most 30 teams a page.
    ui::Future<TeamStats> getTeamStats(GetTeamStatsFilter filter) const;
    ui::Future<CompetitionManagers> getCompetitionManagers(GetCompetitionManagersFilter filter) const;
    ui::Future<SalaryStats> getSalaryStats(std::string competitionStageId) const;
    ui::Future<PrivateLeagueListing> getMyPrivateLeagues() const;

private:
    ui::Future<CurrentTeamCompetitionListing> getTeamCompetitionListing(std::string operation,
                                                                        std::string teamId) const;
};

}  // namespace hv
