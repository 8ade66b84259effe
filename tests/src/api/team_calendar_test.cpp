#include "src/api/team_calendar.h"

#include <gtest/gtest.h>

#include "src/api/calendar_api.h"
#include "src/api/calendar_dates.h"
#include "src/api/team_api.h"
#include "src/i18n/translate.h"
#include "src/utils/js_date.h"
#include "tests/src/api/endpoint_table_fixture.h"
#include "tests/src/utils/time_zone_scope.h"

namespace hv::testing {
namespace {

using ui::Json;

std::string invalidValue(const std::string& value) {
    return translate("other.invalidCalendarDateValue", {{"value", value}});
}

TEST(CalendarDates, DateArgumentsBecomeUtcBounds) {
    struct Case {
        const char* name;
        const char* zone;
        const char* value;
        bool isEnd;
        const char* expected;  // nullptr: InvalidCalendarDateError
    };
    const Case cases[] = {
        {"a start is local midnight (east)", eastZone, "2024-02-29", false, "2024-02-28T15:00:00.000Z"},
        {"an end is the last millisecond of the local day (west)", westZone, "2024-02-29", true,
         "2024-03-01T04:59:59.999Z"},
        {"an end in summer time", westZone, "2024-07-04", true, "2024-07-05T03:59:59.999Z"},
        {"a date-time is its instant", westZone, "2024-05-01T10:00:00+02:00", false,
         "2024-05-01T08:00:00.000Z"},
        {"a date-time end is not moved", eastZone, "2024-05-01T10:00:00Z", true, "2024-05-01T10:00:00.000Z"},
        {"no 30th of February", eastZone, "2024-02-30", false, nullptr},
        {"no 29th of February in 2023", eastZone, "2023-02-29", true, nullptr},
        {"no thirteenth month", eastZone, "2024-13-01", false, nullptr},
        {"a year of two digits", eastZone, "0099-01-01", false, nullptr},
        {"not a date", eastZone, "next week", false, nullptr},
        {"empty", eastZone, "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeZoneScope zone(c.zone);
        if (c.expected != nullptr) {
            EXPECT_EQ(calendarDateParam(c.value, c.isEnd), c.expected);
        } else {
            try {
                calendarDateParam(c.value, c.isEnd);
                ADD_FAILURE() << "no error";
            } catch (const InvalidCalendarDateError& error) {
                EXPECT_EQ(error.message(), invalidValue(c.value));
            }
        }
    }
}

TEST(CalendarDates, DefaultEndsAreSixCalendarDaysLater) {
    TimeZoneScope zone(westZone);
    // Summer time starts on 8 March 2026: the sum is made on calendar days, not in hours.
    EXPECT_EQ(teamCalendarDefaultEnd("2026-03-07"), "2026-03-13");
    EXPECT_EQ(teamCalendarDefaultEnd("2026-03-30"), "2026-04-05");
    EXPECT_EQ(teamCalendarDefaultEnd("2026-12-28"), "2027-01-03");
    // A date-time start counts from its local day (19:30 on 30 March in New York).
    EXPECT_EQ(teamCalendarDefaultEnd("2026-03-30T23:30:00Z"), "2026-04-05");
    try {
        teamCalendarDefaultEnd("soon");
        ADD_FAILURE() << "no error";
    } catch (const InvalidCalendarDateError& error) {
        EXPECT_EQ(error.message(), translate("other.invalidCalendarDateStart", {{"start", "soon"}}));
    }
    EXPECT_EQ(personalCalendarDefaultEnd("2026-03-07"), "2026-03-13");
    EXPECT_EQ(personalCalendarDefaultEnd("2026-03-07T22:00:00Z"), "2026-03-13");
    EXPECT_EQ(personalCalendarDefaultEnd("soon"), "soon");
}

TEST(CalendarDates, TypeFilterKeepsOrderAndDropsEmptyDays) {
    auto event = [](const char* type, const char* at) {
        return TeamCalendarEvent::fromJson(Json::object({{"type", type}, {"at", at}}));
    };
    const std::vector<TeamCalendarDay> days = {
        TeamCalendarDay({.date = "2026-01-05", .events = {event("Training", "1"), event("ClubMatch", "2")}}),
        TeamCalendarDay({.date = "2026-01-06", .events = {event("Training", "3")}}),
    };
    EXPECT_EQ(filterCalendarDays(days, std::nullopt), days);
    EXPECT_EQ(filterCalendarDays(days, std::vector<std::string>{}), days);
    const auto matches = filterCalendarDays(days, std::vector<std::string>{"ClubMatch", "Custom"});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].date(), "2026-01-05");
    ASSERT_EQ(matches[0].events().size(), 1u);
    EXPECT_EQ(matches[0].events()[0].at(), "2");
}

TEST(CalendarDates, SeasonsMeetAWindow) {
    TimeZoneScope zone("UTC0");
    const CalendarWindow window{"2026-01-05", "2026-01-10", *parseJsDate("2026-01-05T00:00:00Z"),
                                *parseJsDate("2026-01-10T23:59:59.999Z")};
    struct Case {
        const char* name;
        const char* start;
        std::optional<std::string> end;
        bool overlaps;
    };
    const Case cases[] = {
        {"open season started before", "2023-09-01", std::nullopt, true},
        {"an empty end is no end", "2023-09-01", "", true},
        {"starts on the last day", "2026-01-10", "2026-06-01", true},
        {"starts the day after", "2026-01-11", std::nullopt, false},
        {"ends on the first day", "2025-06-01", "2026-01-05", true},
        {"ended the day before", "2025-06-01", "2026-01-04", false},
        {"unreadable start compared as text", "2026-01-0x", "2026-06-01", true},
        {"unreadable start after the window", "2026-02", std::optional<std::string>("junk"), false},
        {"unreadable end before the window", "junk", "2025-12-31", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seasonOverlaps(c.start, c.end, window), c.overlaps);
    }
}

class TeamCalendarTest : public EndpointTableFixture {
protected:
    TeamApi api{*client};

    // The competition world of team T1: a league L1 whose current edition E1 has one stage G1.
    void leagueFallback() {
        replyError("/team/GetCalendar", "MissingPermission", 403);
        reply("/team/GetTeamCard", R"({"id":"T1","league":{"id":"L1"}})");
        reply("/season/GetSeasons",
              R"({"seasons":[{"id":"S0","startDate":"2024-09-01","endDate":"2025-06-01"},
                                                  {"id":"S1","startDate":"2025-09-01","endDate":""}]})");
        reply("/competition/GetCompetition", R"({"id":"L1","type":"League","name":"Serie A","logo":"l1",
            "editions":[{"editionId":"E0","seasonId":"S0"},{"editionId":"E1","seasonId":"S1"}]})");
        reply("/competition/GetCompetitionEdition", R"({"stages":[{"id":"G1"}]})");
        reply("/competition/GetMatches", R"({"matches":[
            {"id":"late","scheduledAt":"2026-01-10T23:59:59.999Z","matchTeams":[{"teamId":"T1","teamName":"Falcons"},{"teamId":"T2"}]},
            {"id":"early","scheduledAt":"2026-01-05T18:00:00Z","matchTeams":[{"teamId":"T2","teamName":"Owls","isHome":true},{"teamId":"T1","teamName":"Falcons"}]},
            {"id":"before","scheduledAt":"2026-01-04T23:59:59Z","matchTeams":[{"teamId":"T1"}]},
            {"id":"after","scheduledAt":"2026-01-11T00:00:00Z","matchTeams":[{"teamId":"T1"}]},
            {"id":"unknown time","scheduledAt":"soon","matchTeams":[{"teamId":"T1"}]},
            {"id":"others","scheduledAt":"2026-01-06T18:00:00Z","matchTeams":[{"teamId":"T3"},{"teamId":"T4"}]}]})");
    }
    TeamCalendarQuery window(std::optional<std::vector<std::string>> types = std::nullopt) {
        return TeamCalendarQuery(
            {.startDate = "2026-01-05", .endDate = "2026-01-10", .types = std::move(types)});
    }
};

TEST_F(TeamCalendarTest, TheDefaultWindowIsTodayAndSixDaysMore) {
    TimeZoneScope zone(eastZone);  // the fake clock stands at 2026-01-01 09:00 in Tokyo
    reply("/team/GetCalendar", R"({"events":[{"type":"Training","at":"2026-01-02T01:00:00Z"}]})");
    const auto days = await(api.getTeamCalendar("T1"));
    EXPECT_EQ(lastBody(),
              R"({"teamId":"T1","startDate":"2025-12-31T15:00:00.000Z","endDate":"2026-01-07T14:59:59.999Z",)"
              R"("types":[],"matchTypes":[]})");
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date(), "2026-01-02");
    EXPECT_EQ(days[0].events()[0].perspectiveTeamId(), std::optional<std::string>("T1"));
}

TEST_F(TeamCalendarTest, AnUnreadableDateSendsNothing) {
    const std::size_t from = mark();
    const auto failure = failureOf(api.getTeamCalendar("T1", TeamCalendarQuery({.startDate = "2024-02-30"})));
    ASSERT_NE(errorAs<InvalidCalendarDateError>(failure), nullptr);
    const auto start = failureOf(api.getTeamCalendar("T1", TeamCalendarQuery({.startDate = "soon"})));
    EXPECT_EQ(errorAs<InvalidCalendarDateError>(start)->message(),
              translate("other.invalidCalendarDateStart", {{"start", "soon"}}));
    EXPECT_TRUE(pathsSince(from).empty());
}

TEST_F(TeamCalendarTest, ARefusedCalendarIsBuiltFromTheLeagueSchedule) {
    TimeZoneScope zone("UTC0");
    leagueFallback();
    const std::size_t from = mark();
    const auto days = await(api.getTeamCalendar("T1", window()));
    // The edition of the season that ended before the window is never read.
    const auto paths = pathsSince(from);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/competition/GetCompetitionEdition"), 1);
    for (std::size_t i = from; i < http->exchanges().size(); ++i) {
        if (pathOf(http->exchanges()[i]->request()) == "/competition/GetCompetitionEdition") {
            EXPECT_EQ(bodyOf(i), R"({"competitionEditionId":"E1"})");
        }
    }
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].date(), "2026-01-05");
    EXPECT_EQ(days[1].date(), "2026-01-10");  // kept: exactly at the end instant
    const TeamCalendarEvent& event = days[0].events().at(0);
    EXPECT_EQ(event.type(), "ClubMatch");
    EXPECT_EQ(event.perspectiveTeamId(), std::optional<std::string>("T1"));
    ASSERT_TRUE(event.match().has_value());
    EXPECT_EQ(event.match()->id(), "early");
    EXPECT_EQ(event.match()->type(), "League");
    ASSERT_TRUE(event.competition().has_value());
    EXPECT_EQ(event.competition()->name(), std::optional<std::string>("Serie A"));
    EXPECT_TRUE(event.match()->matchTeams().at(0).isHome());
    EXPECT_FALSE(event.match()->matchTeams().at(1).isHome());

    // With types, the built calendar is filtered like any other.
    EXPECT_TRUE(await(api.getTeamCalendar("T1", window(std::vector<std::string>{"Training"}))).empty());
}

TEST_F(TeamCalendarTest, ATeamWithoutALeagueHasAnEmptyBuiltCalendar) {
    replyError("/team/GetCalendar", "MissingPermission", 403);
    reply("/team/GetTeamCard", R"({"id":"T1","league":{"id":""}})");
    EXPECT_TRUE(await(api.getTeamCalendar("T1", window(std::vector<std::string>{"ClubMatch"}))).empty());
    reply("/team/GetTeamCard", R"({"id":"T1"})");
    EXPECT_TRUE(await(api.getTeamCalendar("T2", window())).empty());
}

TEST_F(TeamCalendarTest, AServerOfTheOlderFormIsAskedInThatForm) {
    TimeZoneScope zone("UTC0");
    bool legacyRefuses = false;
    http->setResponder([&](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
        // Everything else (the team card) answers an empty object.
        if (pathOf(request) != "/team/GetCalendar")
            return ui::HttpResponse{.status = 200, .bytes = R"({"response":{}})"};
        const std::string& body = std::get<std::string>(request.body);
        if (body.find(R"("id")") == std::string::npos) {
            return ui::HttpResponse{
                .status = 400,
                .bytes = R"({"error":{"code":"BadRequest","description":"Malformed request."}})"};
        }
        if (legacyRefuses)
            return ui::HttpResponse{.status = 403, .bytes = R"({"error":{"code":"MissingPermission"}})"};
        return ui::HttpResponse{
            .status = 200,
            .bytes =
                R"({"response":[{"date":"2026-01-05","events":[{"calendarEvent":"Training","time":"10:00:00"},
                                                                     {"calendarEvent":"Match","matchType":"League"}]}]})"};
    });
    const auto days =
        await(api.getTeamCalendar("T1", TeamCalendarQuery({.startDate = "2026-01-05T08:00:00Z",
                                                           .endDate = "2026-01-10",
                                                           .types = std::vector<std::string>{"ClubMatch"}})));
    EXPECT_EQ(lastBody(), R"({"id":"T1","teamId":"T1","startDate":"2026-01-05","endDate":"2026-01-10"})");
    ASSERT_EQ(days.size(), 1u);
    ASSERT_EQ(days[0].events().size(), 1u);
    EXPECT_EQ(days[0].events()[0].type(), "ClubMatch");

    // When the older form is refused too, the calendar is built from the league (here: none).
    legacyRefuses = true;
    const std::size_t from = mark();
    EXPECT_TRUE(await(api.getTeamCalendar("T1", window())).empty());
    EXPECT_EQ(pathsSince(from),
              (std::vector<std::string>{"/team/GetCalendar", "/team/GetCalendar", "/team/GetTeamCard"}));
}

TEST_F(TeamCalendarTest, OtherFailuresPassUnchanged) {
    replyError("/team/GetCalendar", "BadRequest", 400, "Something else.");
    EXPECT_EQ(errorAs<ApiError>(failureOf(api.getTeamCalendar("T1", window())))->code(), "BadRequest");
    replyError("/team/GetCalendar", "ServerBusy", 503);
    const std::size_t from = mark();
    EXPECT_EQ(errorAs<ApiError>(failureOf(api.getTeamCalendar("T1", window())))->code(), "ServerBusy");
    EXPECT_EQ(pathsSince(from), std::vector<std::string>{"/team/GetCalendar"});
}

TEST(TeamOverviewCalendar, ChampionshipsAreNationalTeamMatchesAndNamelessTeamsAreToBeDetermined) {
    TimeZoneScope zone("UTC0");
    const ScheduleMatch match = ScheduleMatch::fromJson(Json::parse(
        R"({"id":"M1","scheduledAt":"2026-06-01T18:00:00Z","matchTeams":[{"teamId":"T1","teamName":"Italy","score":80},{"teamId":null}]})"));
    struct Case {
        const char* name;
        const char* competition;
        const char* type;
        const char* matchType;
    };
    const Case cases[] = {
        {"world", R"({"id":"C","type":"Championship"})", "NationalTeamMatch", "World"},
        {"continental", R"({"id":"C","type":"Championship","confederation":"Europe"})", "NationalTeamMatch",
         "Continental"},
        {"cup", R"({"id":"C","type":"Cup"})", "ClubMatch", "Cup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TeamCalendarEvent event =
            teamOverviewCalendarEvent(match, Competition::fromJson(Json::parse(c.competition)), "T1");
        EXPECT_EQ(event.type(), c.type);
        EXPECT_EQ(event.match()->type(), c.matchType);
        EXPECT_EQ(event.match()->matchTeams().at(0).teamName(), "Italy");
        EXPECT_EQ(event.match()->matchTeams().at(0).localizeTeamName(), std::optional<bool>(false));
        EXPECT_EQ(event.match()->matchTeams().at(0).score(), std::optional<JsNum>(80));
        EXPECT_EQ(event.match()->matchTeams().at(1).teamName(), translate("shared.toBeDeterminedUpper"));
        EXPECT_EQ(event.match()->matchTeams().at(1).localizeTeamName(), std::optional<bool>(true));
    }
    // Days in the order their first event was filed, events by time within a day.
    auto at = [](const char* time) {
        return TeamCalendarEvent::fromJson(Json::object({{"type", "X"}, {"at", time}}));
    };
    const auto days = teamOverviewCalendarDays({at("2026-01-06T10:00:00Z"), at("not a time"),
                                                at("2026-01-05T12:00:00Z"), at("2026-01-05T09:00:00Z")});
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].date(), "2026-01-05");
    EXPECT_EQ(days[0].events()[0].at(), "2026-01-05T09:00:00Z");
    EXPECT_EQ(days[1].date(), "2026-01-06");
    EXPECT_EQ(days[2].date(), "not a time");
}

// --- the personal calendar (CalendarApi)

class CalendarApiTest : public EndpointTableFixture {
protected:
    CalendarApi api{*client};
};

TEST_F(CalendarApiTest, TheWindowDropsDaysTheServerSentOutsideIt) {
    TimeZoneScope zone("UTC0");
    clock.setWallMs(*parseJsDate("2026-03-30T08:00:00Z"));
    reply("/calendar/GetCalendar", R"({"events":[{"type":"Training","at":"2026-03-29T10:00:00Z"},
        {"type":"Training","at":"2026-03-30T10:00:00Z"},{"type":"Training","at":"2026-04-05T10:00:00Z"},
        {"type":"Training","at":"2026-04-06T10:00:00Z"}],"truncatedSources":[{"type":"Team","entityId":"T9","matchLimit":30}]})");
    const PersonalCalendar calendar = await(api.getCalendar("T1"));
    EXPECT_EQ(lastBody(),
              R"({"teamId":"T1","startDate":"2026-03-30T00:00:00.000Z","endDate":"2026-04-05T23:59:59.999Z",)"
              R"("types":[],"matchTypes":[]})");
    ASSERT_EQ(calendar.days().size(), 2u);
    EXPECT_EQ(calendar.days()[0].date(), "2026-03-30");
    EXPECT_EQ(calendar.days()[1].date(), "2026-04-05");
    ASSERT_EQ(calendar.truncatedSources().size(), 1u);
    EXPECT_EQ(calendar.truncatedSources()[0].entityId(), "T9");
    const std::size_t from = mark();
    EXPECT_NE(errorAs<InvalidCalendarDateError>(
                  failureOf(api.getCalendar("T1", PersonalCalendarQuery({.startDate = "2026-02-30"})))),
              nullptr);
    EXPECT_TRUE(pathsSince(from).empty());
}

TEST_F(CalendarApiTest, WritesDropTheCalendarReads) {
    const std::vector<std::string> probes = {"/calendar/GetCalendar", "/calendar/GetSubscriptions"};
    const CustomCalendarEventInput input({.title = "Scouting trip",
                                          .icon = "eye",
                                          .startsAt = "2026-01-05T10:00:00Z",
                                          .endsAt = "2026-01-05T12:00:00Z"});
    struct Case {
        const char* name;
        EndpointCall<CalendarApi> call;
        const char* path;
        const char* body;
        std::vector<std::string> dropped;
    };
    const std::vector<Case> cases = {
        {"follow a team",
         [](const CalendarApi& a) { return a.createCalendarSubscription("Team", "T9", "T1"); },
         "/calendar/CreateSubscription", R"({"type":"Team","entityId":"T9","teamId":"T1"})", probes},
        {"a match subscription never names the team",
         [](const CalendarApi& a) { return a.createCalendarSubscription("Match", "M1", "T1"); },
         "/calendar/CreateSubscription", R"({"type":"Match","entityId":"M1"})", probes},
        {"an empty team id is left out",
         [](const CalendarApi& a) { return a.deleteCalendarSubscription("Team", "T9", ""); },
         "/calendar/DeleteSubscription", R"({"type":"Team","entityId":"T9"})", probes},
        {"create an event",
         [input](const CalendarApi& a) { return discard(a.createCustomEvent(input)); },
         "/calendar/CreateCustomEvent",
         R"({"title":"Scouting trip","description":null,"icon":"eye","startsAt":"2026-01-05T10:00:00Z",)"
         R"("endsAt":"2026-01-05T12:00:00Z","isAllDay":false,"recurrence":"None","recurrenceEndsAt":null})",
         {"/calendar/GetCalendar"}},
        {"update an event",
         [input](const CalendarApi& a) { return discard(a.updateCustomEvent("E1", input)); },
         "/calendar/UpdateCustomEvent",
         R"({"eventId":"E1","title":"Scouting trip","description":null,"icon":"eye","startsAt":"2026-01-05T10:00:00Z",)"
         R"("endsAt":"2026-01-05T12:00:00Z","isAllDay":false,"recurrence":"None","recurrenceEndsAt":null})",
         {"/calendar/GetCalendar"}},
        {"delete an event",
         [](const CalendarApi& a) { return a.deleteCustomEvent("E1"); },
         "/calendar/DeleteCustomEvent",
         R"({"eventId":"E1"})",
         {"/calendar/GetCalendar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdReads(probes);
        const std::size_t from = mark();
        await(c.call(api));
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
        EXPECT_EQ(droppedOf(probes), c.dropped);
    }
    replyError("/calendar/DeleteCustomEvent", "NotFound", 404);
    holdReads(probes);
    failureOf(api.deleteCustomEvent("E1"));
    EXPECT_TRUE(droppedOf(probes).empty());
}

TEST_F(CalendarApiTest, SubscriptionsAreLabelled) {
    reply("/calendar/GetSubscriptions",
          R"({"subscriptions":[{"type":"Team","entityId":"T9","name":"Owls","teamId":"T1"},
        {"type":"Competition","entityId":"C1","competitionType":"Cup"},{"type":"User","entityId":"U1"}]})");
    auto subscriptions = await(api.getCalendarSubscriptions());
    ASSERT_EQ(subscriptions.size(), 3u);
    EXPECT_EQ(subscriptions[0].name(), "Owls");
    EXPECT_EQ(subscriptions[0].teamId(), std::optional<std::string>("T1"));
    EXPECT_EQ(subscriptions[1].name(), "Cup");
    EXPECT_EQ(subscriptions[2].name(), translate("shared.manager"));
    setCalendarSubscriptionLabel(
        [](const ui::JsonObject& element) { return "label of " + jsonString(element["entityId"]); });
    subscriptions = await(api.getCalendarSubscriptions());
    EXPECT_EQ(subscriptions[0].name(), "label of T9");
    setCalendarSubscriptionLabel({});
    reply("/calendar/GetSubscriptions", "{}");
    EXPECT_TRUE(await(api.getCalendarSubscriptions()).empty());
}

TEST(CustomCalendarEventInput, AnEventLongerThanItsRecurrence) {
    struct Case {
        const char* recurrence;
        const char* startsAt;
        const char* endsAt;
        bool allDay;
        bool longer;
    };
    const Case cases[] = {
        {"None", "2026-01-01T00:00:00Z", "2027-01-01T00:00:00Z", false, false},
        {"Daily", "2026-01-01T00:00:00Z", "2026-01-02T00:00:00Z", false, false},
        {"Daily", "2026-01-01T00:00:00Z", "2026-01-02T00:00:01Z", false, true},
        {"Daily", "2026-01-01T00:00:00Z", "2026-01-01T00:00:01Z", true, true},  // all day adds a day
        {"Weekly", "2026-01-01T00:00:00Z", "2026-01-08T00:00:00Z", false, false},
        {"Monthly", "2026-01-01T00:00:00Z", "2026-01-29T00:00:01Z", false, true},
        {"Yearly", "2026-01-01T00:00:00Z", "", false, false},
        {"Fortnightly", "2026-01-01T00:00:00Z", "2026-01-01T00:00:01Z", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recurrence) + " " + c.endsAt);
        const CustomCalendarEventInput input(
            {.startsAt = c.startsAt, .endsAt = c.endsAt, .isAllDay = c.allDay, .recurrence = c.recurrence});
        EXPECT_EQ(input.isLongerThanRecurrence(), c.longer);
    }
}

}  // namespace
}  // namespace hv::testing
