#include "src/api/competition_api.h"

#include <algorithm>
#include <limits>
#include <set>

#include "src/api/errors.h"
#include "src/api/models/competition_shaping.h"
#include "src/api/models/json_readers.h"
#include "src/utils/js_date.h"
#include "toolkit/core/debug_log.h"

namespace hv {

namespace {

constexpr std::int64_t matchPageSize = 30;

ui::Json optionalJson(const std::optional<std::string>& value) {
    return value ? ui::Json(*value) : ui::Json(nullptr);
}
ui::Json optionalJson(const std::optional<std::int64_t>& value) {
    return value ? ui::Json(*value) : ui::Json(nullptr);
}
ui::Json optionalJson(const std::optional<JsNum>& value) {
    return value ? value->toJson() : ui::Json(nullptr);
}

// The sum of a side's period scores: integers add up as integers (saturating), any real number makes
// the sum real.
ui::Json periodsScoreSum(const ui::Json& periods) {
    if (!periods.isArray()) return nullptr;
    std::int64_t integerSum = 0;
    double realSum = 0;
    bool real = false;
    for (const ui::Json& period : periods.asArray()) {
        const JsNum value = jsonNumOrNull(period).value_or(JsNum(0));
        realSum += value.toDouble();
        if (value.isDouble()) {
            real = true;
        } else if (__builtin_add_overflow(integerSum, value.toInt(), &integerSum)) {
            integerSum = value.toInt() > 0 ? std::numeric_limits<std::int64_t>::max()
                                           : std::numeric_limits<std::int64_t>::min();
        }
    }
    return real ? ui::Json(realSum) : ui::Json(integerSum);
}

Competition readCompetition(const ui::Json& value) {
    return Competition::fromJson(value);
}

CompetitionListing readCompetitionListing(const ui::Json& value) {
    return CompetitionListing(
        {.competitions = jsonList(jsonMap(value)["competitions"], [](const ui::Json& item) {
             return CompetitionSummary::fromJson(item);
         })});
}

CurrentTeamCompetitionListing readCurrentTeamCompetitionListing(const ui::Json& value) {
    return CurrentTeamCompetitionListing(
        {.competitions = jsonList(jsonMap(value)["competitions"], [](const ui::Json& item) {
             return CurrentTeamCompetitionSummary::fromJson(item);
         })});
}

std::string readEditionCompetitionId(const ui::Json& value) {
    std::string id = jsonString(jsonMap(value)["competitionId"]);
    if (id.empty()) throw ui::StateError("Missing edition competition identity");
    return id;
}

GetMatchesFilter stagePage(const std::string& stageId, std::int64_t page) {
    return GetMatchesFilter(
        {.competitionStageId = stageId, .offset = page * matchPageSize, .size = matchPageSize});
}

ui::Future<std::vector<ScheduleMatch>> loadAllStageMatches(ApiClient& client, std::string stageId,
                                                           std::optional<std::string> teamId) {
    const CompetitionApi api(client);
    std::vector<ScheduleMatch> result;
    std::set<std::string> seen;
    // Appends the matches not taken yet; answers how many it took.
    auto append = [&](const CompetitionMatches& page) {
        std::size_t added = 0;
        for (const ScheduleMatch& match : page.matches()) {
            if (!seen.insert(match.id()).second) continue;
            result.push_back(match);
            ++added;
        }
        return added;
    };

    ui::Future<CompetitionMatches> firstPage = api.getMatches(stagePage(stageId, 0), teamId);
    const CompetitionMatches first = co_await firstPage;
    append(first);
    bool done = static_cast<std::int64_t>(first.matches().size()) < matchPageSize;
    std::int64_t next = 1;
    while (!done) {
        if (next >= CompetitionApi::maxStagePages) {
            // A list cut short would pass for the whole schedule: fail the load instead.
            throw HvError("The matches of stage " + stageId + " run past " +
                          std::to_string(CompetitionApi::maxStagePages) + " pages");
        }
        std::vector<ui::Future<CompetitionMatches>> batch;
        for (std::int64_t page = next; page < next + 4; ++page)
            batch.push_back(api.getMatches(stagePage(stageId, page), teamId));
        ui::Future<std::vector<CompetitionMatches>> pages = ui::waitAll(std::move(batch));
        const std::vector<CompetitionMatches> loaded = co_await pages;
        for (const CompetitionMatches& page : loaded) {
            const std::size_t added = append(page);
            if (static_cast<std::int64_t>(page.matches().size()) < matchPageSize || added == 0) {
                done = true;
                break;
            }
        }
        next += 4;
    }
    sortByKickoff(result);
    co_return result;
}

ui::Future<std::vector<ScheduleMatch>> loadEditionMatches(ApiClient& client, std::string editionId,
                                                          std::optional<std::string> teamId) {
    const CompetitionApi api(client);
    ui::Future<CompetitionEdition> editionRead =
        api.getCompetitionEdition(GetCompetitionEditionRequest({.competitionEditionId = editionId}));
    const CompetitionEdition edition = co_await editionRead;
    std::vector<ScheduleMatch> result;
    const auto& stages = edition.stages();
    for (std::size_t start = 0; start < stages.size(); start += 4) {
        std::vector<ui::Future<std::vector<ScheduleMatch>>> group;
        for (std::size_t i = start; i < std::min(start + 4, stages.size()); ++i) {
            group.push_back(api.getAllStageMatches(stages[i].id(), teamId));
        }
        ui::Future<std::vector<std::vector<ScheduleMatch>>> loads = ui::waitAll(std::move(group));
        const std::vector<std::vector<ScheduleMatch>> loaded = co_await loads;
        for (const auto& stageMatches : loaded) {
            for (const ScheduleMatch& match : stageMatches) {
                ScheduleMatch::Fields fields = match.fields();
                fields.competitionEditionId = editionId;
                result.emplace_back(std::move(fields));
            }
        }
    }
    sortByKickoff(result);
    co_return result;
}

}  // namespace

ScheduleMatch readScheduleMatch(const ui::Json& element, const std::string& competitionStageId) {
    ui::JsonObject match = jsonMap(element);
    ui::JsonArray sides;
    for (const ui::Json& side : jsonList(match["matchTeams"], [](const ui::Json& item) { return item; })) {
        ui::JsonObject copy = jsonMap(side);
        copy.set("score", periodsScoreSum(copy["periodsScore"]));
        sides.push_back(ui::Json(std::move(copy)));
    }
    const char* status = jsonStringOrNull(match["finishedAt"]) ? "Finished"
                         : jsonBool(match["isLive"])           ? "InProgress"
                                                               : "Scheduled";
    match.set("matchTeams", ui::Json(std::move(sides)));
    match.set("competitionStageId", competitionStageId);
    match.set("competitionEditionId", nullptr);
    match.set("status", status);
    return ScheduleMatch::fromJson(ui::Json(std::move(match)));
}

void sortByKickoff(std::vector<ScheduleMatch>& matches) {
    std::vector<std::pair<std::int64_t, std::size_t>> keys;
    keys.reserve(matches.size());
    for (std::size_t i = 0; i < matches.size(); ++i)
        keys.emplace_back(parseJsDate(matches[i].scheduledAt()).value_or(0), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return matches[a.second].id() < matches[b.second].id();
    });
    std::vector<ScheduleMatch> sorted;
    sorted.reserve(matches.size());
    for (const auto& key : keys) sorted.push_back(std::move(matches[key.second]));
    matches = std::move(sorted);
}

ui::Future<Competition> CompetitionApi::getCompetition(std::string competitionId) const {
    return read<Competition>("/competition/GetCompetition", jsonBody({{"competitionId", competitionId}}),
                             {.decode = &readCompetition});
}

ui::Future<CompetitionEdition> CompetitionApi::getCompetitionEdition(
    GetCompetitionEditionRequest request) const {
    ui::JsonObject body;
    if (request.competitionEditionId()) body.set("competitionEditionId", *request.competitionEditionId());
    if (request.teamId()) body.set("teamId", *request.teamId());
    return read<CompetitionEdition>("/competition/GetCompetitionEdition", ui::Json(std::move(body)),
                                    {.decode = &CompetitionEdition::fromJson});
}

ui::Future<std::string> CompetitionApi::getEditionCompetitionId(std::string competitionEditionId) const {
    return read<std::string>("/competition/GetCompetitionEdition",
                             jsonBody({{"competitionEditionId", competitionEditionId}}),
                             {.decode = &readEditionCompetitionId});
}

ui::Future<CompetitionListing> CompetitionApi::getCompetitions(CompetitionFilter filter) const {
    const auto& nullKeys = filter.nullKeys();
    auto named = [&](std::string_view key) {
        return std::find(nullKeys.begin(), nullKeys.end(), key) != nullKeys.end();
    };
    ui::JsonObject body;
    body.set("type", filter.type());
    auto put = [&](std::string_view key, bool present, ui::Json value) {
        if (present || named(key)) body.set(key, present ? std::move(value) : ui::Json(nullptr));
    };
    put("countryId", filter.countryId().has_value(), optionalJson(filter.countryId()));
    put("level", filter.level().has_value(), optionalJson(filter.level()));
    put("confederation", filter.confederation().has_value(), optionalJson(filter.confederation()));
    put("ageCategory", filter.ageCategory().has_value(), optionalJson(filter.ageCategory()));
    put("offset", filter.offset().has_value(), optionalJson(filter.offset()));
    put("size", filter.size().has_value(), optionalJson(filter.size()));
    return read<CompetitionListing>("/competition/GetCompetitions", ui::Json(std::move(body)),
                                    {.decode = &readCompetitionListing});
}

ui::Future<CurrentTeamCompetitionListing> CompetitionApi::getTeamCompetitionListing(
    std::string operation, std::string teamId) const {
    return read<CurrentTeamCompetitionListing>("/competition/" + operation, jsonBody({{"teamId", teamId}}),
                                               {.decode = &readCurrentTeamCompetitionListing});
}

ui::Future<CurrentTeamCompetitionListing> CompetitionApi::getCurrentTeamCompetitions(
    std::string teamId) const {
    return getTeamCompetitionListing("GetCurrentTeamCompetitions", std::move(teamId));
}

ui::Future<CurrentTeamCompetitionListing> CompetitionApi::getNationalTeamCompetitions(
    std::string teamId) const {
    return getTeamCompetitionListing("GetNationalTeamCompetitions", std::move(teamId));
}

ui::Future<Standings> CompetitionApi::getStandings(GetStandingsRequest request) const {
    return read<Standings>("/competition/GetStandings",
                           jsonBody({{"competitionStageId", request.competitionStageId()},
                                     {"tier", optionalJson(request.tier())}}),
                           {.decode = &Standings::fromJson});
}

ui::Future<Bracket> CompetitionApi::getBracket(GetBracketRequest request) const {
    return read<Bracket>("/competition/GetBracket",
                         jsonBody({{"competitionStageId", request.competitionStageId()},
                                   {"tier", optionalJson(request.tier())}}),
                         {.decode = &Bracket::fromJson});
}

ui::Future<StageByes> CompetitionApi::getStageByes(GetStageByesFilter filter) const {
    const bool hasSearch = filter.search() && !filter.search()->empty();
    return read<StageByes>("/competition/GetStageByes",
                           jsonBody({{"competitionStageId", filter.competitionStageId()},
                                     {"tier", optionalJson(filter.tier())},
                                     {"search", hasSearch ? ui::Json(*filter.search()) : ui::Json(nullptr)},
                                     {"offset", filter.offset()},
                                     {"size", filter.size()}}),
                           {.decode = &StageByes::fromJson});
}

ui::Future<CompetitionMatches> CompetitionApi::getMatches(GetMatchesFilter filter,
                                                          std::optional<std::string> teamId) const {
    ui::JsonObject body;
    body.set("competitionStageId", filter.competitionStageId());
    if (teamId && !teamId->empty()) body.set("teamId", *teamId);
    body.set("phase", optionalJson(filter.phase()));
    body.set("roundNumber", optionalJson(filter.roundNumber()));
    body.set("sortType", filter.sortType().value_or("Asc"));
    body.set("offset", filter.offset().value_or(0));
    body.set("size", std::min<std::int64_t>(filter.size(), matchPageSize));
    return read<CompetitionMatches>(
        "/competition/GetMatches", ui::Json(std::move(body)),
        {.decode = [stageId = filter.competitionStageId()](const ui::Json& value) {
            return CompetitionMatches(
                {.matches = jsonList(jsonMap(value)["matches"], [&](const ui::Json& item) {
                     return readScheduleMatch(item, stageId);
                 })});
        }});
}

ui::Future<std::vector<ScheduleMatch>> CompetitionApi::getAllStageMatches(
    std::string competitionStageId, std::optional<std::string> teamId) const {
    return loadAllStageMatches(client(), std::move(competitionStageId), std::move(teamId));
}

ui::Future<std::vector<ScheduleMatch>> CompetitionApi::getEditionMatches(
    std::string competitionEditionId, std::optional<std::string> teamId) const {
    return loadEditionMatches(client(), std::move(competitionEditionId), std::move(teamId));
}

ui::Future<LeagueDays> CompetitionApi::getLeagueDays(std::string competitionEditionId) const {
    return read<LeagueDays>("/competition/GetLeagueDays",
                            jsonBody({{"competitionEditionId", competitionEditionId}}),
                            {.decode = &LeagueDays::fromJson});
}

ui::Future<LeagueMvp> CompetitionApi::getLeagueMvp(std::string competitionEditionId) const {
    return read<LeagueMvp>("/competition/GetLeagueMvp",
                           jsonBody({{"competitionEditionId", competitionEditionId}}),
                           {.decode = &LeagueMvp::fromJson});
}

ui::Future<LeagueLeaders> CompetitionApi::getLeagueLeaders(std::string competitionEditionId) const {
    return read<LeagueLeaders>("/competition/GetLeagueLeaders",
                               jsonBody({{"competitionEditionId", competitionEditionId}}),
                               {.decode = &LeagueLeaders::fromJson});
}

ui::Future<LeagueDraftHistory> CompetitionApi::getLeagueDraftHistory(std::string competitionEditionId) const {
    return read<LeagueDraftHistory>("/competition/GetLeagueDraftHistory",
                                    jsonBody({{"competitionEditionId", competitionEditionId}}),
                                    {.decode = &LeagueDraftHistory::fromJson});
}

ui::Future<CompetitionTopPlayers> CompetitionApi::getTopPlayers(GetTopPlayersRequest request) const {
    return read<CompetitionTopPlayers>("/competition/GetTopPlayers",
                                       jsonBody({{"competitionEditionId", request.competitionEditionId()},
                                                 {"offset", request.offset()},
                                                 {"size", std::min<std::int64_t>(request.size(), 50)}}),
                                       {.decode = &CompetitionTopPlayers::fromJson});
}

ui::Future<TeamStats> CompetitionApi::getTeamStats(GetTeamStatsFilter filter) const {
    return read<TeamStats>("/competition/GetTeamStats",
                           jsonBody({{"competitionStageId", filter.competitionStageId()},
                                     {"offset", filter.offset()},
                                     {"size", std::min<std::int64_t>(filter.size(), 30)}}),
                           {.decode = &TeamStats::fromJson});
}

ui::Future<CompetitionManagers> CompetitionApi::getCompetitionManagers(
    GetCompetitionManagersFilter filter) const {
    return read<CompetitionManagers>("/competition/GetCompetitionManagers",
                                     jsonBody({{"competitionEditionId", filter.competitionEditionId()},
                                               {"search", optionalJson(filter.search())},
                                               {"offset", filter.offset()},
                                               {"size", filter.size()}}),
                                     {.decode = &CompetitionManagers::fromJson});
}

ui::Future<SalaryStats> CompetitionApi::getSalaryStats(std::string competitionStageId) const {
    return read<SalaryStats>("/competition/GetSalaryStats",
                             jsonBody({{"competitionStageId", competitionStageId}}),
                             {.decode = &SalaryStats::fromJson});
}

ui::Future<PrivateLeagueListing> CompetitionApi::getMyPrivateLeagues() const {
    return read<PrivateLeagueListing>("/competition/GetMyPrivateLeagues", nullptr,
                                      {.decode = &PrivateLeagueListing::fromJson});
}

}  // namespace hv
