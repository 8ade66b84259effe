#pragma once
// TeamApi: everything about one club or national team ("/team/", and the team's season list, arena
// and ranking reads on other paths): its identity, card, history and honours, statistics, schedule
// and calendar, national-team adverts, arena, and the writes of its identity, images and jersey.
//
// Reads go through the client's read cache; a write invalidates the reads it makes stale and raises
// its change notices only after the server accepted it (a failed write changes nothing).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/api/endpoint_base.h"
#include "src/api/http_transport.h"
#include "src/api/models/arena.g.h"
#include "src/api/models/arena_prices.g.h"
#include "src/api/models/auction.g.h"
#include "src/api/models/calendar.g.h"
#include "src/api/models/club_history.g.h"
#include "src/api/models/club_honours.g.h"
#include "src/api/models/competition_stats.g.h"
#include "src/api/models/country.g.h"
#include "src/api/models/player.g.h"
#include "src/api/models/player_extras.g.h"
#include "src/api/models/scout_report.g.h"
#include "src/api/models/season.g.h"
#include "src/api/models/team.g.h"
#include "src/api/models/team_card.g.h"
#include "src/api/models/team_stats.g.h"
#include "src/api/models/team_writes.g.h"
#include "src/api/models/training.g.h"

namespace hv {

// The name sent as "textFont" for a jersey font index (0 "Arial" to 15 "Impact"); none outside.
std::optional<std::string> jerseyFontName(std::int64_t index);

// A number written as a form field: the shortest decimal text without a trailing ".0" ("3", "12.5"),
// "0" for zero and negative zero, "NaN", "Infinity" and "-Infinity".
std::string formFieldNumber(double value);

// The weekly statistics reply flattened (each row's "player" and its "avatar" merged into the row),
// read and checked: the box score rows and the position-minute rows name the same players once each,
// every player's minutes equal his position rows' total, and each total is the sum of its five
// positions. Throws ApiFormatError with the messages of the three failures.
WeeklyStats readWeeklyStats(const ui::Json& reply);

// A reply that does not have the shape a read needs (the weekly statistics).
class ApiFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TeamApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // --- identity and card
    ui::Future<std::vector<ManagedTeam>> getMyTeams() const;
    ui::Future<TeamIdentity> getTeamIdentity(std::string teamId) const;
    ui::Future<TeamCardData> getTeamCard(std::string teamId) const;
    // Sends the id under both "id" and "teamId".
    ui::Future<ManagedTeamInfo> getManagedTeam(std::string teamId) const;
    ui::Future<std::vector<TeamNamePeriod>> getTeamNameHistory(std::string teamId) const;
    ui::Future<std::vector<Flag>> getFlags(std::string teamId) const;
    ui::Future<std::vector<JsNum>> getUsedJerseyNumbers(std::string teamId) const;

    // --- seasons, schedule and calendar
    // "/season/GetSeasons" with {"offset": 0, "size": 100}, held until the last season ends.
    ui::Future<SeasonListing> getSeasons() const;
    ui::Future<std::vector<TeamScheduleMatch>> getSchedule(std::string teamId, std::string seasonId,
                                                           TeamSchedulePagination pagination = {}) const;
    // The team's calendar between the query's dates (today to today plus 6 days by default), grouped
    // into days. When the server refuses ("MissingPermission") the calendar is built from the schedules
    // of the team's league; a server that does not know the current request form ("BadRequest",
    // "Malformed request.") is asked in the older form.
    ui::Future<std::vector<TeamCalendarDay>> getTeamCalendar(std::string teamId,
                                                             TeamCalendarQuery query = {}) const;
    // None when the team has no fixture; retried once after a transient failure.
    ui::Future<std::optional<NextMatch>> getNextMatch(std::string teamId) const;

    // --- statistics
    // An empty record when the statistics are not available yet ("StatsUnavailable").
    ui::Future<TeamPlayersStats> getPlayersStats(std::string teamId, std::string seasonId) const;
    // Leaders per type; empty when the statistics are not available yet.
    ui::Future<std::map<std::string, TeamLeadersStats>> getPlayerLeaderboard(
        std::string teamId, std::vector<std::string> types) const;
    ui::Future<TeamCompetitionTotals> getCompetitionTotals(std::string teamId) const;
    ui::Future<WeeklyStats> getWeeklyStats(std::string teamId) const;
    ui::Future<TrainingOverview> getTrainingOverview(std::string teamId) const;
    ui::Future<ScoutRosterHistory> getScoutRosterHistory(std::string teamId, std::int64_t offset) const;
    ui::Future<ScoutReport> getScoutReport(ScoutReportQuery query) const;
    // "/country/GetTeamRanking"; "requestedTeamIds" only when given. Empty while the statistics are
    // not available yet.
    ui::Future<std::vector<TeamRanking>> getTeamRanking(
        std::string countryId, std::optional<std::vector<std::string>> teamIds = {}) const;
    // The team's roster page of 30 players ("/player/GetPlayers").
    ui::Future<std::vector<ApiPlayer>> getTeamPlayers(std::string teamId, std::int64_t offset = 0,
                                                      std::string sort = "Default") const;

    // --- history and honours
    ui::Future<std::vector<ManagerHistoryEntry>> getManagerHistory(std::string teamId) const;
    ui::Future<std::vector<TeamHistoryEntry>> getTeamHistory(std::string teamId) const;
    ui::Future<HallOfFameInfo> getHallOfFame(std::string teamId) const;
    ui::Future<std::vector<std::string>> getHallOfFameNationalMatchesSeasons(std::string teamId,
                                                                             std::string playerId) const;
    ui::Future<std::vector<HofNationalMatch>> getHallOfFameNationalMatches(std::string teamId,
                                                                           std::string playerId,
                                                                           std::string seasonId) const;
    // The trophies with their season numbers filled in from the season list.
    ui::Future<std::vector<Trophy>> getTrophies(std::string teamId) const;
    ui::Future<RivalrySummary> getRivalrySummary(std::string teamId, std::string rivalTeamId) const;
    ui::Future<RivalryBreakdown> getRivalryBreakdown(std::string teamId, std::string rivalTeamId,
                                                     std::int64_t offset, std::int64_t size) const;
    ui::Future<HeadToHead> getHeadToHead(std::string teamId, std::string opponentTeamId) const;

    // --- transfers
    ui::Future<BidHistory> getBidHistory(std::string teamId) const;
    ui::Future<TransferHistoryBalance> getTransferHistoryBalance(std::string teamId) const;
    ui::Future<std::vector<TransferHistoryEntry>> getTransferHistory(std::string teamId, bool marketOnly,
                                                                     std::int64_t offset,
                                                                     std::int64_t size) const;

    // --- national team
    ui::Future<NationalTeamInfo> getNationalTeam(std::string teamId) const;
    ui::Future<std::vector<NationalTeamRecord>> getNationalTeamRecords(std::string teamId) const;
    // The advert of one national team side ("/team/GetNationalTeamAdBySide"); none when there is none.
    ui::Future<std::optional<NationalTeamAd>> getNationalTeamAd(std::string nationalTeamId) const;
    // The adverts that concern the manager's players ("/team/GetNationalTeamAd", no body).
    ui::Future<std::vector<NationalTeamAd>> getRosterNationalTeamAds() const;
    ui::Future<NationalTeamAdReach> previewNationalTeamAdReach(std::string nationalTeamId,
                                                               std::vector<NationalTeamAdRule> rules) const;
    ui::Future<void> updateNationalTeamAd(std::string nationalTeamId,
                                          UpdateNationalTeamAdRequest request) const;
    ui::Future<void> callUpNationalTeamPlayer(std::string nationalTeamId, std::string playerId) const;
    ui::Future<void> dismissNationalTeamPlayer(std::string nationalTeamId, std::string playerId) const;
    ui::Future<void> voteManager(std::string nationalTeamId, bool isApproved) const;

    // --- identity writes
    ui::Future<void> updateTeamName(std::string teamId, std::string name) const;
    ui::Future<void> updateTeam(std::string teamId, UpdateTeamData data) const;
    ui::Future<void> updateTeamColors(std::string teamId, ApiTeamColors colors) const;
    // Uploads; each returns the image URL (empty when the reply has none).
    ui::Future<std::string> updateLogo(std::string teamId, ApiMultipartFile file) const;
    ui::Future<std::string> updateBanner(std::string teamId, ApiMultipartFile file) const;
    ui::Future<std::string> updateCourtBackground(std::string teamId, ApiMultipartFile file) const;
    ui::Future<void> deleteLogo(std::string teamId) const;
    ui::Future<void> deleteBanner(std::string teamId) const;
    ui::Future<void> deleteCourtBackground(std::string teamId) const;
    ui::Future<void> updateJersey(std::string teamId, UpdateJerseyData data, JerseySideColors colors) const;
    // Moves the jersey logo and, with a file, replaces it; the URL of the logo, none when not sent back.
    ui::Future<std::optional<std::string>> updateJerseyLogo(std::string teamId, std::optional<double> posX,
                                                            std::optional<double> posY,
                                                            std::optional<ApiMultipartFile> file = {}) const;
    ui::Future<void> deleteJerseyLogo(std::string teamId) const;
    ui::Future<void> addHallOfFamePlayer(std::string teamId, std::string playerId) const;

    // --- arena ("/sportcity/")
    ui::Future<Arena> getArena(std::string teamId) const;
    ui::Future<ArenaHistory> getArenaHistory(std::string teamId) const;
    ui::Future<ArenaDesignCatalog> getArenaDesigns(std::string teamId) const;
    // The first 10 ticket price changes.
    ui::Future<ArenaPriceHistory> getArenaPriceHistory(std::string teamId) const;
    ui::Future<ArenaAttendance> getArenaAttendance(std::string teamId, std::int64_t offset,
                                                   std::int64_t size) const;
    ui::Future<ArenaExpansionQuote> getArenaExpansionQuote(std::string teamId, ArenaSeats seats) const;
    ui::Future<void> confirmArenaExpansion(std::string teamId, ArenaSeats seats) const;
    ui::Future<ArenaContractionQuote> getArenaContractionQuote(std::string teamId, ArenaSeats seats) const;
    ui::Future<void> confirmArenaContraction(std::string teamId, ArenaSeats seats) const;
    ui::Future<void> cancelArenaContraction(std::string teamId) const;
    ui::Future<void> updateArenaPrices(std::string teamId, ArenaPrices prices) const;
    ui::Future<void> updateArenaName(std::string teamId, std::string name) const;
};

}  // namespace hv
