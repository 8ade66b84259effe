#include "src/api/team_api.h"

#include <array>
#include <limits>
#include <set>
#include <unordered_map>

#include "src/api/change_channels.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_support.h"
#include "src/api/models/competition_shaping.h"
#include "src/api/models/json_readers.h"
#include "src/api/models/team_card_support.h"
#include "src/api/player_api.h"
#include "src/api/season_api.h"
#include "src/api/team_calendar.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, 8> faceKeys = {"skinColor", "faceType", "eyebrowType", "eyeType",
                                                      "mouthType", "noseType", "hairColor",   "hairType"};

// The reads that show a team's identity; every identity write drops them.
const std::vector<std::string>& identityReads() {
    static const std::vector<std::string> prefixes = {"/team/GetTeamIdentity", "/team/GetTeamCard",
                                                      "/team/GetManagedTeam", "/team/GetMyTeams",
                                                      "/team/GetNationalTeam"};
    return prefixes;
}

ui::Json optionalJson(const std::optional<std::string>& value) {
    return value ? ui::Json(*value) : ui::Json(nullptr);
}
ui::Json optionalJson(const std::optional<JsNum>& value) {
    return value ? value->toJson() : ui::Json(nullptr);
}

// encodeURIComponent: everything but letters, digits and -_.!~*'() as %XX of its UTF-8 bytes.
std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') ||
                          std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
        if (kept) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0xF]);
        }
    }
    return out;
}

// Posts, then (after success only) runs `after`.
ui::Future<void> writeThen(ApiClient& client, std::string path, ApiBody body, std::function<void()> after) {
    ui::Future<void> reply = client.post<void>(std::move(path), {.body = std::move(body)});
    return reply.then([after = std::move(after)] { after(); });
}

ui::Future<void> writeIdentity(ApiClient& client, std::string path, ui::Json body) {
    return writeThen(client, std::move(path), std::move(body),
                     [client = &client] { client->invalidate(identityReads()); });
}

// Drops the economy reads of this client, then raises the application's economy signal (which drops
// those of the one client and tells the economy views).
void signalEconomyChange(ApiClient& client) {
    client.invalidate(std::vector<std::string>{"/economy/"});
    notifyEconomyChanged();
}

// The shared body of the logo, banner and court uploads: the team id as the form field "TeamId" and
// the image as the file part "File"; answers the image URL.
ui::Future<std::string> uploadTeamImage(ApiClient& client, std::string path, std::string teamId,
                                        ApiMultipartFile file) {
    file.field = "File";
    ApiMultipartBody body{.files = {std::move(file)}, .fields = {{"TeamId", teamId}}};
    ui::Future<ui::Json> reply = client.post<ui::Json>(std::move(path), {.body = std::move(body)});
    return reply.then([client = &client](const ui::Json& value) {
        client->invalidate(identityReads());
        return jsonString(jsonMap(value)["url"]);
    });
}

ui::JsonObject faceOf(const ui::JsonObject& from) {
    ui::JsonObject face;
    for (std::string_view key : faceKeys) face.set(key, from[key]);
    return face;
}

HallOfFameInfo readHallOfFame(const ui::Json& value) {
    const ui::JsonObject& reply = jsonMap(value);
    auto famer = [](const ui::Json& element) {
        const ui::JsonObject& entry = jsonMap(element);
        const ui::JsonObject& player = jsonMap(entry["player"]);
        ui::JsonObject shaped;
        shaped.set("playerId", player["id"]);
        shaped.set("firstName", player["firstName"]);
        shaped.set("lastName", player["lastName"]);
        shaped.set("number", nullptr);
        for (const auto& [key, face] : faceOf(player)) shaped.set(key, face);
        shaped.set("careerStartDate", entry["joinedTeamDate"]);
        shaped.set("careerEndDate", entry["leftTeamDate"]);
        return HallOfFamePlayer::fromJson(ui::Json(std::move(shaped)));
    };
    auto eligible = [](const ui::Json& element) {
        const ui::JsonObject& player = jsonMap(element);
        ui::JsonObject shaped;
        shaped.set("playerId", player["id"]);
        shaped.set("firstName", player["firstName"]);
        shaped.set("lastName", player["lastName"]);
        shaped.set("bestPosition", player["bestPosition"]);
        for (const auto& [key, face] : faceOf(player)) shaped.set(key, face);
        shaped.set("gamesPlayed", player["gamesPlayed"]);
        shaped.set("onRoster", player["onRoster"]);
        return HallOfFameEligiblePlayer::fromJson(ui::Json(std::move(shaped)));
    };
    return HallOfFameInfo({.canElect = jsonBool(reply["canElect"]),
                           .players = jsonList(reply["hallOfFamers"], famer),
                           .eligiblePlayers = jsonList(reply["eligiblePlayers"], eligible),
                           .gamesRequired = jsonIntOrNull(reply["gamesRequired"])});
}

std::vector<Trophy> readTrophies(const ui::Json& reply, const SeasonListing& seasons) {
    std::unordered_map<std::string, JsNum> seasonNumbers;
    for (const Season& season : seasons.seasons()) seasonNumbers.emplace(season.id(), season.number());
    return readJsonListOf(reply, "trophies", [&](const ui::Json& element) {
        ui::JsonObject trophy = jsonMap(element);
        if (trophy["season"].isNull()) {
            const ui::Json& seasonId = trophy["seasonId"];
            ui::Json number = nullptr;
            if (seasonId.isString() && !seasonId.asString().empty()) {
                const auto found = seasonNumbers.find(seasonId.asString());
                if (found != seasonNumbers.end()) number = found->second.toJson();
            }
            trophy.set("season", std::move(number));
        }
        return Trophy::fromJson(ui::Json(std::move(trophy)));
    });
}

ui::Future<std::vector<Trophy>> loadTrophies(ApiClient& client, std::string teamId) {
    ui::Future<ui::Json> trophiesRead =
        client.reads().read<ui::Json>("/team/GetTrophies?id=" + percentEncoded(teamId));
    ui::Future<SeasonListing> seasonsRead = TeamApi(client).getSeasons();
    // Both are asked at once; a failure of either fails the read.
    ui::Future<void> both = ui::waitAll(std::vector<ui::Future<void>>{
        trophiesRead.then([](const ui::Json&) {}), seasonsRead.then([](const SeasonListing&) {})});
    co_await both;
    const ui::Json reply = co_await trophiesRead;
    const SeasonListing seasons = co_await seasonsRead;
    co_return readTrophies(reply, seasons);
}

// A weekly statistics row with its player's members, then the player's avatar's, merged into it.
ui::Json flattenWeeklyRow(const ui::Json& element) {
    ui::JsonObject row = jsonMap(element);
    const ui::Json player = row["player"];
    if (player.isNull()) throw ApiFormatError("GetWeeklyStats: a row without its player");
    row.erase("player");
    ui::JsonObject playerMembers = jsonMap(player);
    const ui::Json avatar = playerMembers["avatar"];
    playerMembers.erase("avatar");
    for (const auto& [key, value] : playerMembers) row.set(key, value);
    for (const auto& [key, value] : jsonMap(avatar)) row.set(key, value);
    return ui::Json(std::move(row));
}

ui::Json flattenWeeklyRows(const ui::Json& rows) {
    ui::JsonArray out;
    if (rows.isArray()) {
        for (const ui::Json& row : rows.asArray()) out.push_back(flattenWeeklyRow(row));
    }
    return ui::Json(std::move(out));
}

bool weeklyStatsAreConsistent(const WeeklyStats& stats) {
    std::unordered_map<std::string, double> totals;
    for (const WeeklyMinuteBreakdown& row : stats.matchBreakdown()) {
        if (!totals.emplace(row.id(), row.totalMinutes().toDouble()).second) return false;
        const double positions =
            row.pointGuardStats().minutes().toDouble() + row.shootingGuardStats().minutes().toDouble() +
            row.smallForwardStats().minutes().toDouble() + row.powerForwardStats().minutes().toDouble() +
            row.centerStats().minutes().toDouble();
        if (positions != row.totalMinutes().toDouble()) return false;
    }
    std::set<std::string> players;
    for (const WeeklyPlayerStat& row : stats.stats()) {
        if (!players.insert(row.id()).second) return false;
        const auto total = totals.find(row.id());
        if (total == totals.end() || total->second != row.minutes().toDouble()) return false;
    }
    return players.size() == totals.size();
}

std::optional<NextMatch> readNextMatch(const ui::Json& value) {
    if (!value.isObject()) return std::nullopt;
    return NextMatch::fromJson(value);
}

std::optional<std::int64_t> holdSeasonListing(const SeasonListing& listing) {
    return holdSeasonsUntilTheLastOneEnds(listing);
}

// A body of "teamId" followed by the members of a record's JSON.
ui::Json teamIdAnd(const std::string& teamId, const ui::Json& record) {
    ui::JsonObject body;
    body.set("teamId", teamId);
    for (const auto& [key, value] : jsonMap(record)) body.set(key, value);
    return ui::Json(std::move(body));
}

ui::Json nationalTeamWrite(const std::string& nationalTeamId, const std::string& playerId) {
    return jsonBody({{"nationalTeamId", nationalTeamId}, {"playerId", playerId}});
}

void afterNationalTeamPlayerChange(ApiClient& client, const std::string& playerId) {
    client.invalidate(std::vector<std::string>{"/player/", "/team/", "/market/", "/tactic/"});
    notifyPlayerChange(playerId, "updated");
}

}  // namespace

std::optional<std::string> jerseyFontName(std::int64_t index) {
    static constexpr std::array<std::string_view, 16> fonts = {
        "Arial",       "Helvetica",   "TimesNewRoman", "Times",   "BrushScriptMT", "CourierNew",
        "Courier",     "Verdana",     "Palatino",      "Georgia", "Garamond",      "Bookman",
        "ComicSansMS", "TrebuchetMS", "ArialBlack",    "Impact"};
    if (index < 0 || index >= static_cast<std::int64_t>(fonts.size())) return std::nullopt;
    return std::string(fonts[static_cast<std::size_t>(index)]);
}

std::string formFieldNumber(double value) {
    return ui::jsNumberToString(value);
}

WeeklyStats readWeeklyStats(const ui::Json& value) {
    const ui::JsonObject& reply = jsonMap(value);
    if (!reply["matchBreakdown"].isArray()) throw ApiFormatError("Weekly match position data is missing");
    const ui::Json shaped = ui::Json::object({{"weekStart", reply["weekStart"]},
                                              {"weekEnd", reply["weekEnd"]},
                                              {"isMatchInProgress", reply["isMatchInProgress"]},
                                              {"stats", flattenWeeklyRows(reply["stats"])},
                                              {"matchBreakdown", flattenWeeklyRows(reply["matchBreakdown"])},
                                              {"breakdown", flattenWeeklyRows(reply["breakdown"])}});
    WeeklyStats stats = WeeklyStats::fromJson(shaped);
    if (!weeklyStatsAreConsistent(stats))
        throw ApiFormatError("Weekly box score and position minutes differ");
    return stats;
}

// --- identity and card

ui::Future<std::vector<ManagedTeam>> TeamApi::getMyTeams() const {
    return read<std::vector<ManagedTeam>>("/team/GetMyTeams", nullptr, {.decode = [](const ui::Json& value) {
                                              return readJsonListOf(value, "teams", &ManagedTeam::fromJson);
                                          }});
}

ui::Future<TeamIdentity> TeamApi::getTeamIdentity(std::string teamId) const {
    return read<TeamIdentity>("/team/GetTeamIdentity", jsonBody({{"teamId", teamId}}),
                              {.decode = &TeamIdentity::fromJson});
}

ui::Future<TeamCardData> TeamApi::getTeamCard(std::string teamId) const {
    return read<TeamCardData>("/team/GetTeamCard", jsonBody({{"teamId", teamId}}),
                              {.decode = [](const ui::Json& value) {
                                  return TeamCardData::fromJson(value);
                              }});
}

ui::Future<ManagedTeamInfo> TeamApi::getManagedTeam(std::string teamId) const {
    return read<ManagedTeamInfo>("/team/GetManagedTeam", jsonBody({{"id", teamId}, {"teamId", teamId}}),
                                 {.decode = &ManagedTeamInfo::fromJson});
}

ui::Future<std::vector<TeamNamePeriod>> TeamApi::getTeamNameHistory(std::string teamId) const {
    return read<std::vector<TeamNamePeriod>>(
        "/team/GetTeamNameHistory", jsonBody({{"teamId", teamId}}), {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "periods", &TeamNamePeriod::fromJson);
        }});
}

ui::Future<std::vector<Flag>> TeamApi::getFlags(std::string teamId) const {
    return read<std::vector<Flag>>(
        "/team/GetFlags", jsonBody({{"teamId", teamId}}),
        {.decode = [](const ui::Json& value) { return readJsonListOf(value, "flags", &Flag::fromJson); }});
}

ui::Future<std::vector<JsNum>> TeamApi::getUsedJerseyNumbers(std::string teamId) const {
    return read<std::vector<JsNum>>(
        "/team/GetUsedJerseyNumbers", jsonBody({{"teamId", teamId}}), {.decode = [](const ui::Json& value) {
            return jsonList(jsonMap(value)["jerseyNumbers"],
                            [](const ui::Json& item) { return jsonNumOrNull(item).value_or(JsNum(0)); });
        }});
}

// --- seasons, schedule and calendar

ui::Future<SeasonListing> TeamApi::getSeasons() const {
    return read<SeasonListing>("/season/GetSeasons", jsonBody({{"offset", 0}, {"size", 100}}),
                               {.decode = &SeasonListing::fromJson, .holdUntil = &holdSeasonListing});
}

ui::Future<std::vector<TeamScheduleMatch>> TeamApi::getSchedule(std::string teamId, std::string seasonId,
                                                                TeamSchedulePagination pagination) const {
    return read<std::vector<TeamScheduleMatch>>(
        "/team/GetSchedule",
        jsonBody({{"teamId", teamId},
                  {"seasonId", seasonId},
                  {"offset", pagination.offset().value_or(0)},
                  {"size", pagination.size().value_or(50)}}),
        {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "matches", [](const ui::Json& item) {
                return TeamScheduleMatch::fromJson(ui::Json(readCompetitionField(ui::Json(jsonMap(item)))));
            });
        }});
}

ui::Future<std::vector<TeamCalendarDay>> TeamApi::getTeamCalendar(std::string teamId,
                                                                  TeamCalendarQuery query) const {
    return loadTeamCalendar(client(), std::move(teamId), std::move(query));
}

ui::Future<std::optional<NextMatch>> TeamApi::getNextMatch(std::string teamId) const {
    return read<std::optional<NextMatch>>("/team/GetNextMatch", jsonBody({{"teamId", teamId}}),
                                          {.decode = &readNextMatch, .retryTransient = true});
}

// --- statistics

ui::Future<TeamPlayersStats> TeamApi::getPlayersStats(std::string teamId, std::string seasonId) const {
    return orWhenStatsUnavailable(
        read<TeamPlayersStats>("/team/GetStats", jsonBody({{"teamId", teamId}, {"seasonId", seasonId}}),
                               {.decode = &TeamPlayersStats::fromJson}),
        TeamPlayersStats());
}

ui::Future<std::map<std::string, TeamLeadersStats>> TeamApi::getPlayerLeaderboard(
    std::string teamId, std::vector<std::string> types) const {
    ui::JsonArray typeList;
    for (const std::string& type : types) typeList.emplace_back(type);
    using Leaders = std::map<std::string, TeamLeadersStats>;
    return orWhenStatsUnavailable(
        read<Leaders>("/team/GetPlayerLeaderboard",
                      jsonBody({{"teamId", teamId}, {"type", ui::Json(std::move(typeList))}}),
                      {.decode =
                           [](const ui::Json& value) {
                               Leaders leaders;
                               if (!value.isObject()) return leaders;
                               for (const auto& [key, member] : value.asObject()) {
                                   leaders.insert_or_assign(key, TeamLeadersStats::fromJson(member));
                               }
                               return leaders;
                           }}),
        Leaders());
}

ui::Future<TeamCompetitionTotals> TeamApi::getCompetitionTotals(std::string teamId) const {
    return read<TeamCompetitionTotals>("/team/GetCompetitionTotals", jsonBody({{"teamId", teamId}}),
                                       {.decode = &TeamCompetitionTotals::fromJson});
}

ui::Future<WeeklyStats> TeamApi::getWeeklyStats(std::string teamId) const {
    return read<WeeklyStats>("/team/GetWeeklyStats", jsonBody({{"teamId", teamId}}),
                             {.decode = &readWeeklyStats});
}

ui::Future<TrainingOverview> TeamApi::getTrainingOverview(std::string teamId) const {
    return read<TrainingOverview>("/team/GetTrainingOverview", jsonBody({{"teamId", teamId}}),
                                  {.decode = &TrainingOverview::fromJson});
}

ui::Future<ScoutRosterHistory> TeamApi::getScoutRosterHistory(std::string teamId, std::int64_t offset) const {
    return read<ScoutRosterHistory>("/team/GetScoutRosterHistory",
                                    jsonBody({{"teamId", teamId}, {"offset", offset}, {"size", 1}}),
                                    {.decode = &ScoutRosterHistory::fromJson});
}

ui::Future<ScoutReport> TeamApi::getScoutReport(ScoutReportQuery query) const {
    return read<ScoutReport>("/team/GetScoutReport", query.toJson(), {.decode = &ScoutReport::fromJson});
}

ui::Future<std::vector<TeamRanking>> TeamApi::getTeamRanking(
    std::string countryId, std::optional<std::vector<std::string>> teamIds) const {
    ui::JsonObject body;
    body.set("countryId", countryId);
    if (teamIds) {
        ui::JsonArray ids;
        for (const std::string& id : *teamIds) ids.emplace_back(id);
        body.set("requestedTeamIds", ui::Json(std::move(ids)));
    }
    // Statistics that are not available yet count as a reply of null: no teams.
    ui::Future<ui::Json> reply = orWhenStatsUnavailable(
        read<ui::Json>("/country/GetTeamRanking", ui::Json(std::move(body))), ui::Json(nullptr));
    return reply.then(
        [](const ui::Json& value) { return readJsonListOf(value, "teams", &TeamRanking::fromJson); });
}

ui::Future<std::vector<ApiPlayer>> TeamApi::getTeamPlayers(std::string teamId, std::int64_t offset,
                                                           std::string sort) const {
    return PlayerApi(client()).getPlayers(
        PlayerFilter({.teamId = std::move(teamId), .sort = std::move(sort), .offset = offset, .size = 30}));
}

// --- history and honours

ui::Future<std::vector<ManagerHistoryEntry>> TeamApi::getManagerHistory(std::string teamId) const {
    return read<std::vector<ManagerHistoryEntry>>(
        "/team/GetManagerHistory", jsonBody({{"teamId", teamId}}), {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "managers", &ManagerHistoryEntry::fromJson);
        }});
}

ui::Future<std::vector<TeamHistoryEntry>> TeamApi::getTeamHistory(std::string teamId) const {
    return read<std::vector<TeamHistoryEntry>>(
        "/team/GetTeamHistory", jsonBody({{"teamId", teamId}}), {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "seasons", &TeamHistoryEntry::fromJson);
        }});
}

ui::Future<HallOfFameInfo> TeamApi::getHallOfFame(std::string teamId) const {
    return read<HallOfFameInfo>("/team/GetHallOfFame", jsonBody({{"teamId", teamId}}),
                                {.decode = &readHallOfFame});
}

ui::Future<std::vector<std::string>> TeamApi::getHallOfFameNationalMatchesSeasons(
    std::string teamId, std::string playerId) const {
    return read<std::vector<std::string>>(
        "/team/GetHallOfFameNationalMatchesSeasons", jsonBody({{"teamId", teamId}, {"playerId", playerId}}),
        {.decode = [](const ui::Json& value) {
            return jsonList(jsonMap(value)["seasons"], [](const ui::Json& item) { return jsonString(item); });
        }});
}

ui::Future<std::vector<HofNationalMatch>> TeamApi::getHallOfFameNationalMatches(std::string teamId,
                                                                                std::string playerId,
                                                                                std::string seasonId) const {
    return read<std::vector<HofNationalMatch>>(
        "/team/GetHallOfFameNationalMatches",
        jsonBody({{"teamId", teamId}, {"playerId", playerId}, {"seasonId", seasonId}}),
        {.decode = [](const ui::Json& value) {
            return jsonList(jsonMap(value)["matches"], &HofNationalMatch::fromJson);
        }});
}

ui::Future<std::vector<Trophy>> TeamApi::getTrophies(std::string teamId) const {
    return loadTrophies(client(), std::move(teamId));
}

ui::Future<RivalrySummary> TeamApi::getRivalrySummary(std::string teamId, std::string rivalTeamId) const {
    return read<RivalrySummary>("/team/GetRivalrySummary",
                                jsonBody({{"teamId", teamId}, {"rivalTeamId", rivalTeamId}}),
                                {.decode = &RivalrySummary::fromJson});
}

ui::Future<RivalryBreakdown> TeamApi::getRivalryBreakdown(std::string teamId, std::string rivalTeamId,
                                                          std::int64_t offset, std::int64_t size) const {
    return read<RivalryBreakdown>(
        "/team/GetRivalryBreakdown",
        jsonBody({{"teamId", teamId}, {"rivalTeamId", rivalTeamId}, {"offset", offset}, {"size", size}}),
        {.decode = &RivalryBreakdown::fromJson});
}

ui::Future<HeadToHead> TeamApi::getHeadToHead(std::string teamId, std::string opponentTeamId) const {
    return read<HeadToHead>("/team/GetHeadToHead",
                            jsonBody({{"teamId", teamId}, {"opponentTeamId", opponentTeamId}}),
                            {.decode = &HeadToHead::fromJson});
}

// --- transfers

ui::Future<BidHistory> TeamApi::getBidHistory(std::string teamId) const {
    return read<BidHistory>("/team/GetBidHistory", jsonBody({{"teamId", teamId}}),
                            {.decode = &BidHistory::fromJson});
}

ui::Future<TransferHistoryBalance> TeamApi::getTransferHistoryBalance(std::string teamId) const {
    return read<TransferHistoryBalance>("/team/GetTransferHistoryBalance", jsonBody({{"teamId", teamId}}),
                                        {.decode = &TransferHistoryBalance::fromJson});
}

ui::Future<std::vector<TransferHistoryEntry>> TeamApi::getTransferHistory(std::string teamId, bool marketOnly,
                                                                          std::int64_t offset,
                                                                          std::int64_t size) const {
    return read<std::vector<TransferHistoryEntry>>(
        "/team/GetTransferHistory",
        jsonBody({{"teamId", teamId}, {"offset", offset}, {"size", size}, {"marketOnly", marketOnly}}),
        {.decode = [teamId, offset](const ui::Json& value) {
            std::vector<TransferHistoryEntry> rows;
            std::int64_t index = offset;
            for (const ui::Json& entry :
                 jsonList(jsonMap(value)["entries"], [](const ui::Json& item) { return item; })) {
                rows.push_back(TransferHistoryEntry::fromTransfer(entry, teamId, index));
                if (index < std::numeric_limits<std::int64_t>::max()) ++index;
            }
            return rows;
        }});
}

// --- national team

ui::Future<NationalTeamInfo> TeamApi::getNationalTeam(std::string teamId) const {
    return read<NationalTeamInfo>("/team/GetNationalTeam", jsonBody({{"teamId", teamId}}),
                                  {.decode = &NationalTeamInfo::fromJson});
}

ui::Future<std::vector<NationalTeamRecord>> TeamApi::getNationalTeamRecords(std::string teamId) const {
    return read<std::vector<NationalTeamRecord>>(
        "/team/GetNationalTeamRecords", jsonBody({{"teamId", teamId}}), {.decode = [](const ui::Json& value) {
            return jsonList(jsonMap(value)["records"], &NationalTeamRecord::fromJson);
        }});
}

ui::Future<std::optional<NationalTeamAd>> TeamApi::getNationalTeamAd(std::string nationalTeamId) const {
    return read<std::optional<NationalTeamAd>>(
        "/team/GetNationalTeamAdBySide", jsonBody({{"nationalTeamId", nationalTeamId}}),
        {.decode = [](const ui::Json& value) { return jsonObject(value, &NationalTeamAd::fromJson); }});
}

ui::Future<std::vector<NationalTeamAd>> TeamApi::getRosterNationalTeamAds() const {
    return read<std::vector<NationalTeamAd>>(
        "/team/GetNationalTeamAd", nullptr, {.decode = [](const ui::Json& value) {
            return jsonList(jsonMap(value)["ads"], &NationalTeamAd::fromJson);
        }});
}

ui::Future<NationalTeamAdReach> TeamApi::previewNationalTeamAdReach(
    std::string nationalTeamId, std::vector<NationalTeamAdRule> rules) const {
    ui::JsonArray ruleList;
    for (const NationalTeamAdRule& rule : rules) {
        ruleList.push_back(ui::Json::object({{"enabled", rule.enabled()},
                                             {"minAge", rule.minAge().toJson()},
                                             {"maxAge", rule.maxAge().toJson()},
                                             {"minPotential", rule.minPotential()},
                                             {"minSalary", rule.minSalary().toJson()},
                                             {"maxSalary", rule.maxSalary().toJson()}}));
    }
    return read<NationalTeamAdReach>(
        "/team/PreviewNationalTeamAdReach",
        jsonBody({{"nationalTeamId", nationalTeamId}, {"rules", ui::Json(std::move(ruleList))}}),
        {.decode = &NationalTeamAdReach::fromJson});
}

ui::Future<void> TeamApi::updateNationalTeamAd(std::string nationalTeamId,
                                               UpdateNationalTeamAdRequest request) const {
    ui::JsonObject body;
    body.set("nationalTeamId", nationalTeamId);
    const ui::Json fields = request.toJson();
    for (const auto& [key, value] : jsonMap(fields)) body.set(key, value);
    return writeThen(client(), "/team/UpdateNationalTeamAd", ui::Json(std::move(body)), [client = &client()] {
        client->invalidate(std::vector<std::string>{"/team/GetNationalTeamAdBySide",
                                                    "/team/GetNationalTeamAd", "/player/GetNationalTeamAd"});
        notifyNationalTeamAdChanged();
    });
}

ui::Future<void> TeamApi::callUpNationalTeamPlayer(std::string nationalTeamId, std::string playerId) const {
    return writeThen(client(), "/team/CallUpPlayer", nationalTeamWrite(nationalTeamId, playerId),
                     [client = &client(), playerId] { afterNationalTeamPlayerChange(*client, playerId); });
}

ui::Future<void> TeamApi::dismissNationalTeamPlayer(std::string nationalTeamId, std::string playerId) const {
    return writeThen(client(), "/team/DismissPlayer", nationalTeamWrite(nationalTeamId, playerId),
                     [client = &client(), playerId] { afterNationalTeamPlayerChange(*client, playerId); });
}

ui::Future<void> TeamApi::voteManager(std::string nationalTeamId, bool isApproved) const {
    return writeThen(
        client(), "/team/VoteManager",
        jsonBody({{"nationalTeamId", nationalTeamId}, {"isApproved", isApproved}}),
        [client = &client()] { client->invalidate(std::vector<std::string>{"/team/GetNationalTeam"}); });
}

// --- identity writes

ui::Future<void> TeamApi::updateTeamName(std::string teamId, std::string name) const {
    return writeThen(client(), "/team/UpdateTeamName", jsonBody({{"teamId", teamId}, {"name", name}}),
                     [client = &client()] {
                         client->invalidate(identityReads());
                         client->invalidate(std::vector<std::string>{"/team/GetTeamNameHistory"});
                         signalEconomyChange(*client);
                     });
}

ui::Future<void> TeamApi::updateTeam(std::string teamId, UpdateTeamData data) const {
    const TeamCourtColors& court = data.court();
    return writeIdentity(
        client(), "/team/UpdateTeam",
        jsonBody({{"teamId", teamId},
                  {"initials", data.initials()},
                  {"homeAvatar", optionalJson(data.homeAvatar())},
                  {"awayAvatar", optionalJson(data.awayAvatar())},
                  {"court", ui::Json::object({{"linesColor", optionalJson(court.linesColor())},
                                              {"homeShotColor", optionalJson(court.homeShotColor())},
                                              {"awayShotColor", optionalJson(court.awayShotColor())}})}}));
}

ui::Future<void> TeamApi::updateTeamColors(std::string teamId, ApiTeamColors colors) const {
    return writeIdentity(client(), "/team/UpdateTeamColors",
                         jsonBody({{"teamId", teamId}, {"colors", colors.toJson()}}));
}

ui::Future<std::string> TeamApi::updateLogo(std::string teamId, ApiMultipartFile file) const {
    ui::Future<std::string> upload = uploadTeamImage(client(), "/team/UpdateLogo", teamId, std::move(file));
    return upload.then([teamId](const std::string& url) {
        bumpJerseyRevision(teamId);
        return url;
    });
}

ui::Future<std::string> TeamApi::updateBanner(std::string teamId, ApiMultipartFile file) const {
    return uploadTeamImage(client(), "/team/UpdateBanner", std::move(teamId), std::move(file));
}

ui::Future<std::string> TeamApi::updateCourtBackground(std::string teamId, ApiMultipartFile file) const {
    return uploadTeamImage(client(), "/team/UpdateCourt", std::move(teamId), std::move(file));
}

ui::Future<void> TeamApi::deleteLogo(std::string teamId) const {
    return writeIdentity(client(), "/team/DeleteLogo", jsonBody({{"teamId", teamId}}));
}

ui::Future<void> TeamApi::deleteBanner(std::string teamId) const {
    return writeIdentity(client(), "/team/DeleteBanner", jsonBody({{"teamId", teamId}}));
}

ui::Future<void> TeamApi::deleteCourtBackground(std::string teamId) const {
    return writeIdentity(client(), "/team/DeleteCourt", jsonBody({{"teamId", teamId}}));
}

ui::Future<void> TeamApi::updateJersey(std::string teamId, UpdateJerseyData data,
                                       JerseySideColors colors) const {
    auto textBlock = [](const JerseyTextBlock& block) {
        return ui::Json::object({{"textValue", optionalJson(block.textValue())},
                                 {"posX", optionalJson(block.posX())},
                                 {"posY", optionalJson(block.posY())},
                                 {"size", optionalJson(block.size())}});
    };
    const ui::Json body = jsonBody({{"teamId", teamId},
                                    {"design", data.design().toJson()},
                                    {"awayDesign", data.awayDesign().toJson()},
                                    {"number", optionalJson(data.number())},
                                    {"textFont", optionalJson(jerseyFontName(data.textFont()))},
                                    {"textSize", optionalJson(data.textSize())},
                                    {"textColor", optionalJson(data.textColor())},
                                    {"textBorderColor", optionalJson(data.textBorderColor())},
                                    {"homeMainColor", optionalJson(colors.home().main())},
                                    {"homeSecondaryColor", optionalJson(colors.home().secondary())},
                                    {"homeTertiaryColor", optionalJson(colors.home().tertiary())},
                                    {"awayMainColor", optionalJson(colors.away().main())},
                                    {"awaySecondaryColor", optionalJson(colors.away().secondary())},
                                    {"awayTertiaryColor", optionalJson(colors.away().tertiary())},
                                    {"frontText", textBlock(data.frontText())},
                                    {"backText", textBlock(data.backText())}});
    return writeThen(client(), "/team/UpdateJersey", body, [client = &client(), teamId] {
        client->invalidate(identityReads());
        bumpJerseyRevision(teamId);
    });
}

ui::Future<std::optional<std::string>> TeamApi::updateJerseyLogo(std::string teamId,
                                                                 std::optional<double> posX,
                                                                 std::optional<double> posY,
                                                                 std::optional<ApiMultipartFile> file) const {
    ApiMultipartBody body;
    body.fields.emplace_back("TeamId", teamId);
    if (posX) body.fields.emplace_back("PosX", formFieldNumber(*posX));
    if (posY) body.fields.emplace_back("PosY", formFieldNumber(*posY));
    if (file) {
        file->field = "File";
        body.files.push_back(std::move(*file));
    }
    ui::Future<ui::Json> reply = post<ui::Json>("/team/UpdateJerseyLogo", {.body = std::move(body)});
    return reply.then([client = &client(), teamId](const ui::Json& value) {
        client->invalidate(identityReads());
        bumpJerseyRevision(teamId);
        return jsonStringOrNull(jsonMap(value)["url"]);
    });
}

ui::Future<void> TeamApi::deleteJerseyLogo(std::string teamId) const {
    return writeThen(client(), "/team/DeleteJerseyLogo", jsonBody({{"teamId", teamId}}),
                     [client = &client(), teamId] {
                         client->invalidate(identityReads());
                         bumpJerseyRevision(teamId);
                     });
}

ui::Future<void> TeamApi::addHallOfFamePlayer(std::string teamId, std::string playerId) const {
    return writeThen(
        client(), "/team/AddHallOfFamePlayer", jsonBody({{"teamId", teamId}, {"playerId", playerId}}),
        [client = &client()] { client->invalidate(std::vector<std::string>{"/team/GetHallOfFame"}); });
}

// --- arena

ui::Future<Arena> TeamApi::getArena(std::string teamId) const {
    return read<Arena>("/sportcity/GetArena", jsonBody({{"teamId", teamId}}), {.decode = &Arena::fromJson});
}

ui::Future<ArenaHistory> TeamApi::getArenaHistory(std::string teamId) const {
    return read<ArenaHistory>("/sportcity/GetArenaHistory", jsonBody({{"teamId", teamId}}),
                              {.decode = &ArenaHistory::fromJson});
}

ui::Future<ArenaDesignCatalog> TeamApi::getArenaDesigns(std::string teamId) const {
    return read<ArenaDesignCatalog>("/sportcity/GetArenaDesigns", jsonBody({{"teamId", teamId}}),
                                    {.decode = &ArenaDesignCatalog::fromJson});
}

ui::Future<ArenaPriceHistory> TeamApi::getArenaPriceHistory(std::string teamId) const {
    return read<ArenaPriceHistory>("/sportcity/GetArenaPriceHistory",
                                   jsonBody({{"teamId", teamId}, {"offset", 0}, {"size", 10}}),
                                   {.decode = &ArenaPriceHistory::fromJson});
}

ui::Future<ArenaAttendance> TeamApi::getArenaAttendance(std::string teamId, std::int64_t offset,
                                                        std::int64_t size) const {
    return read<ArenaAttendance>("/sportcity/GetArenaAttendance",
                                 jsonBody({{"teamId", teamId}, {"offset", offset}, {"size", size}}),
                                 {.decode = &ArenaAttendance::fromJson});
}

ui::Future<ArenaExpansionQuote> TeamApi::getArenaExpansionQuote(std::string teamId, ArenaSeats seats) const {
    return post<ArenaExpansionQuote>(
        "/sportcity/GetArenaExpansionQuote",
        {.body = teamIdAnd(teamId, seats.toJson()), .decode = &ArenaExpansionQuote::fromJson});
}

ui::Future<void> TeamApi::confirmArenaExpansion(std::string teamId, ArenaSeats seats) const {
    return writeThen(client(), "/sportcity/ConfirmArenaExpansion", teamIdAnd(teamId, seats.toJson()),
                     [client = &client()] {
                         client->invalidate(std::vector<std::string>{"/sportcity/GetArena"});
                         signalEconomyChange(*client);
                     });
}

ui::Future<ArenaContractionQuote> TeamApi::getArenaContractionQuote(std::string teamId,
                                                                    ArenaSeats seats) const {
    return post<ArenaContractionQuote>(
        "/sportcity/GetArenaContractionQuote",
        {.body = teamIdAnd(teamId, seats.toJson()), .decode = &ArenaContractionQuote::fromJson});
}

ui::Future<void> TeamApi::confirmArenaContraction(std::string teamId, ArenaSeats seats) const {
    return writeThen(
        client(), "/sportcity/ConfirmArenaContraction", teamIdAnd(teamId, seats.toJson()),
        [client = &client()] { client->invalidate(std::vector<std::string>{"/sportcity/GetArena"}); });
}

ui::Future<void> TeamApi::cancelArenaContraction(std::string teamId) const {
    return writeThen(
        client(), "/sportcity/CancelArenaContraction", jsonBody({{"teamId", teamId}}),
        [client = &client()] { client->invalidate(std::vector<std::string>{"/sportcity/GetArena"}); });
}

ui::Future<void> TeamApi::updateArenaPrices(std::string teamId, ArenaPrices prices) const {
    return writeThen(
        client(), "/sportcity/UpdateArenaPrices", teamIdAnd(teamId, prices.toJson()),
        [client = &client()] { client->invalidate(std::vector<std::string>{"/sportcity/GetArena"}); });
}

ui::Future<void> TeamApi::updateArenaName(std::string teamId, std::string name) const {
    return writeThen(client(), "/sportcity/UpdateArenaName", jsonBody({{"teamId", teamId}, {"name", name}}),
                     [client = &client()] {
                         client->invalidate(std::vector<std::string>{"/sportcity/GetArena"});
                         signalEconomyChange(*client);
                     });
}

}  // namespace hv
