#include "src/api/team_calendar.h"

#include <set>

#include "src/api/calendar_dates.h"
#include "src/api/competition_api.h"
#include "src/api/models/calendar_support.h"
#include "src/api/team_api.h"
#include "src/i18n/translate.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

ui::Json optionalJson(const std::optional<std::string>& value) {
    return value ? ui::Json(*value) : ui::Json(nullptr);
}

ui::Json brandingOf(const Competition& competition) {
    return ui::Json::object({{"id", competition.id()},
                             {"type", competition.type()},
                             {"name", optionalJson(competition.name())},
                             {"textLogo", optionalJson(competition.textLogo())},
                             {"nameLogo", optionalJson(competition.nameLogo())},
                             {"primaryTint", optionalJson(competition.primaryTint())},
                             {"secondaryTint", optionalJson(competition.secondaryTint())},
                             {"accentTint", optionalJson(competition.accentTint())},
                             {"logo", optionalJson(competition.logo())},
                             {"banner", optionalJson(competition.banner())},
                             {"background", optionalJson(competition.background())}});
}

// A stable merge sort that needs no strict weak order (times that read and texts mixed).
template <class T, class Less>
void mergeSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> buffer(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t left = 0; left < items.size(); left += 2 * width) {
            const std::size_t mid = std::min(left + width, items.size());
            const std::size_t right = std::min(left + 2 * width, items.size());
            std::size_t i = left, j = mid, k = left;
            while (i < mid && j < right) buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid) buffer[k++] = items[i++];
            while (j < right) buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

bool isMissingApiCode(const std::exception_ptr& error, std::string_view code) {
    return hasApiErrorCode(error, code);
}

bool isMalformedRequest(const std::exception_ptr& error) {
    const ApiError* api = errorAs<ApiError>(error);
    return api != nullptr && api->status() == 400 && api->code() == "BadRequest" &&
           api->message() == "Malformed request.";
}

// The matches of one edition in which the team plays, stage by stage.
ui::Future<std::vector<ScheduleMatch>> loadEditionTeamMatches(ApiClient& client, std::string editionId,
                                                              std::string teamId) {
    const CompetitionApi competitions(client);
    ui::Future<CompetitionEdition> editionRead =
        competitions.getCompetitionEdition(GetCompetitionEditionRequest({.competitionEditionId = editionId}));
    const CompetitionEdition edition = co_await editionRead;
    std::vector<ui::Future<std::vector<ScheduleMatch>>> stageLoads;
    for (const CompetitionStage& stage : edition.stages())
        stageLoads.push_back(competitions.getAllStageMatches(stage.id()));
    ui::Future<std::vector<std::vector<ScheduleMatch>>> loads = ui::waitAll(std::move(stageLoads));
    const std::vector<std::vector<ScheduleMatch>> stages = co_await loads;
    std::vector<ScheduleMatch> kept;
    for (const auto& stageMatches : stages) {
        for (const ScheduleMatch& match : stageMatches) {
            for (const CompetitionScheduleMatchTeam& side : match.matchTeams()) {
                if (side.teamId() == teamId) {
                    kept.push_back(match);
                    break;
                }
            }
        }
    }
    co_return kept;
}

// The calendar built from the schedules of the team's league, for the window [start, end].
ui::Future<std::vector<TeamCalendarDay>> calendarFromCompetitions(ApiClient& client, std::string teamId,
                                                                  std::string start, std::string end) {
    const TeamApi teams(client);
    ui::Future<TeamCardData> cardRead = teams.getTeamCard(teamId);
    const TeamCardData card = co_await cardRead;
    if (!card.league() || card.league()->id().empty()) co_return std::vector<TeamCalendarDay>{};

    CalendarWindow window{start, end, 0, 0};
    window.startMs = parseJsDate(calendarDateParam(start, false)).value_or(0);
    window.endMs = parseJsDate(calendarDateParam(end, true)).value_or(0);

    ui::Future<SeasonListing> seasonsRead = teams.getSeasons();
    const SeasonListing seasons = co_await seasonsRead;
    std::set<std::string> seasonIds;
    for (const Season& season : seasons.seasons()) {
        if (seasonOverlaps(season.startDate(), season.endDate(), window)) seasonIds.insert(season.id());
    }

    ui::Future<Competition> competitionRead = CompetitionApi(client).getCompetition(card.league()->id());
    const Competition competition = co_await competitionRead;
    std::vector<ui::Future<std::vector<ScheduleMatch>>> editionLoads;
    for (const CompetitionEditionRef& edition : competition.editions()) {
        if (seasonIds.count(edition.seasonId()) != 0) {
            editionLoads.push_back(loadEditionTeamMatches(client, edition.editionId(), teamId));
        }
    }
    ui::Future<std::vector<std::vector<ScheduleMatch>>> loads = ui::waitAll(std::move(editionLoads));
    const std::vector<std::vector<ScheduleMatch>> editions = co_await loads;

    std::vector<TeamCalendarEvent> events;
    for (const auto& matches : editions) {
        for (const ScheduleMatch& match : matches) {
            const auto kickoff = parseJsDate(match.scheduledAt());
            if (!kickoff || *kickoff < window.startMs || *kickoff > window.endMs) continue;
            events.push_back(teamOverviewCalendarEvent(match, competition, teamId));
        }
    }
    co_return teamOverviewCalendarDays(std::move(events));
}

}  // namespace

std::string teamCalendarDefaultEnd(std::string_view start) {
    std::optional<std::int64_t> instant;
    if (isDateOnlyText(start)) {
        instant = parseJsDate(std::string(start) + "T12:00:00");
    } else {
        instant = parseJsDate(start);
    }
    if (!instant) {
        throw InvalidCalendarDateError(
            translate("other.invalidCalendarDateStart", {{"start", std::string(start)}}));
    }
    const DateTimeParts day = localParts(*instant);
    return localDateKey(localMsFromParts(day.year, day.month, day.day + 6, 12));
}

TeamCalendarEvent teamOverviewCalendarEvent(const ScheduleMatch& match, const Competition& competition,
                                            const std::string& teamId) {
    std::string matchType = competition.type();
    if (matchType == "Championship") {
        const bool confederation = competition.confederation() && !competition.confederation()->empty();
        matchType = confederation ? "Continental" : "World";
    }
    const ui::Json branding = brandingOf(competition);
    ui::JsonArray sides;
    for (const CompetitionScheduleMatchTeam& side : match.matchTeams()) {
        const bool named = side.teamName() && !side.teamName()->empty();
        sides.push_back(ui::Json::object({
            {"id", side.id()},
            {"teamId", optionalJson(side.teamId())},
            {"teamName", named ? *side.teamName() : translate("shared.toBeDeterminedUpper")},
            {"teamInitials", side.teamInitials()},
            {"localizeTeamName", !named},
            {"logo", nullptr},
            {"isHome", side.isHome().value_or(false)},
            {"rank", nullptr},
            {"score", side.score() ? side.score()->toJson() : ui::Json(nullptr)},
        }));
    }
    const ui::Json matchMap = ui::Json::object({
        {"id", match.id()},
        {"type", matchType},
        {"phase", optionalJson(match.phase())},
        {"scheduledAt", match.scheduledAt()},
        {"finishedAt", optionalJson(match.finishedAt())},
        {"isLive", match.isLive()},
        {"isTelevised", nullptr},
        {"isTieBreaker", nullptr},
        {"competition", branding},
        {"matchTeams", ui::Json(std::move(sides))},
    });
    const bool national = matchType == "World" || matchType == "Continental";
    return TeamCalendarEvent::fromJson(ui::Json::object({
        {"type", national ? "NationalTeamMatch" : "ClubMatch"},
        {"at", match.scheduledAt()},
        {"match", matchMap},
        {"competition", branding},
        {"season", nullptr},
        {"perspectiveTeamId", teamId},
        {"sources", ui::Json::array()},
        {"custom", nullptr},
    }));
}

std::vector<TeamCalendarDay> teamOverviewCalendarDays(std::vector<TeamCalendarEvent> events) {
    mergeSort(events, [](const TeamCalendarEvent& a, const TeamCalendarEvent& b) {
        const auto ta = parseJsDate(a.at());
        const auto tb = parseJsDate(b.at());
        if (ta && tb) return *ta < *tb;
        return a.at() < b.at();
    });
    std::vector<std::string> keys;
    std::vector<std::vector<TeamCalendarEvent>> grouped;
    for (TeamCalendarEvent& event : events) {
        const auto instant = parseJsDate(event.at());
        const std::string key = instant ? localDateKey(*instant) : dateKeyPrefix(event.at());
        std::size_t slot = 0;
        while (slot < keys.size() && keys[slot] != key) ++slot;
        if (slot == keys.size()) {
            keys.push_back(key);
            grouped.emplace_back();
        }
        grouped[slot].push_back(std::move(event));
    }
    std::vector<TeamCalendarDay> days;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        days.push_back(TeamCalendarDay({.date = keys[i], .events = std::move(grouped[i])}));
    }
    return days;
}

ui::Future<std::vector<TeamCalendarDay>> loadTeamCalendar(ApiClient& client, std::string teamId,
                                                          TeamCalendarQuery query) {
    const std::string start = query.startDate() ? *query.startDate() : todayDateKey();
    const std::string end = query.endDate() ? *query.endDate() : teamCalendarDefaultEnd(start);
    const std::optional<std::vector<std::string>> types = query.types();

    ui::JsonArray typeList;
    if (types) {
        for (const std::string& type : *types) typeList.emplace_back(type);
    }
    const ui::Json body = ui::Json::object({{"teamId", teamId},
                                            {"startDate", calendarDateParam(start, false)},
                                            {"endDate", calendarDateParam(end, true)},
                                            {"types", ui::Json(std::move(typeList))},
                                            {"matchTypes", ui::Json::array()}});

    std::exception_ptr failure;
    ui::Future<std::vector<TeamCalendarDay>> mainRead = client.reads().read<std::vector<TeamCalendarDay>>(
        "/team/GetCalendar", body,
        {.decode = [teamId](const ui::Json& value) { return groupCalendarEvents(value, teamId); }});
    try {
        co_return co_await mainRead;
    } catch (...) {
        failure = std::current_exception();
    }

    bool buildFromCompetitions = isMissingApiCode(failure, "MissingPermission");
    if (!buildFromCompetitions) {
        if (!isMalformedRequest(failure)) std::rethrow_exception(failure);
        const ui::Json legacyBody = ui::Json::object({{"id", teamId},
                                                      {"teamId", teamId},
                                                      {"startDate", dateKeyPrefix(start)},
                                                      {"endDate", dateKeyPrefix(end)}});
        ui::Future<std::vector<TeamCalendarDay>> legacyRead =
            client.reads().read<std::vector<TeamCalendarDay>>(
                "/team/GetCalendar", legacyBody, {.decode = [teamId](const ui::Json& value) {
                    return readLegacyCalendarDays(value, teamId);
                }});
        std::exception_ptr legacyFailure;
        try {
            const std::vector<TeamCalendarDay> days = co_await legacyRead;
            co_return filterCalendarDays(days, types);
        } catch (...) {
            legacyFailure = std::current_exception();
        }
        if (!isMissingApiCode(legacyFailure, "MissingPermission")) std::rethrow_exception(legacyFailure);
        buildFromCompetitions = true;
    }
    ui::Future<std::vector<TeamCalendarDay>> built = calendarFromCompetitions(client, teamId, start, end);
    const std::vector<TeamCalendarDay> days = co_await built;
    co_return filterCalendarDays(days, types);
}

}  // namespace hv
