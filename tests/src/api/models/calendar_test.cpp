// Calendars: the day grouping in zones east and west of Greenwich, the event pre-shaping, the older
// format, subscriptions and the strict season calendar.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/calendar_support.h"
#include "src/utils/time_zone_scope.h"

namespace hv {
namespace {

using model_testing::expectFields;
using testing::TimeZoneScope;
using ui::Json;

// The days as "date: type@at, ..." for compact comparison.
std::vector<std::string> describe(const std::vector<TeamCalendarDay>& days) {
    std::vector<std::string> out;
    for (const TeamCalendarDay& day : days) {
        std::string line = day.date() + ":";
        for (const TeamCalendarEvent& e : day.events()) line += " " + e.type() + "@" + e.at();
        out.push_back(line);
    }
    return out;
}

std::vector<TeamCalendarDay> group(const char* events) {
    return groupCalendarEvents(Json::parse(std::string(R"({"events": )") + events + "}"),
                               std::string("team-1"));
}

TEST(GroupCalendarEvents, AllDayAndTimedEventsInBothZones) {
    const char* events = R"([
        {"type": "ClubMatch", "at": "2026-05-01T00:00:00Z"},
        {"type": "Custom", "at": "2026-05-01T00:00:00Z", "custom": {"isAllDay": true}},
        {"type": "Training", "at": "2026-05-01T12:00:00Z"}])";
    {
        TimeZoneScope tz(testing::westZone);
        EXPECT_EQ(describe(group(events)),
                  (std::vector<std::string>{
                      "2026-04-30: ClubMatch@2026-05-01T00:00:00Z",
                      "2026-05-01: Custom@2026-05-01T00:00:00Z Training@2026-05-01T12:00:00Z"}));
    }
    {
        TimeZoneScope tz(testing::eastZone);
        EXPECT_EQ(describe(group(events)),
                  (std::vector<std::string>{
                      "2026-05-01: Custom@2026-05-01T00:00:00Z ClubMatch@2026-05-01T00:00:00Z "
                      "Training@2026-05-01T12:00:00Z"}));
    }
}

TEST(GroupCalendarEvents, OrderWithinAndAcrossDays) {
    TimeZoneScope tz("UTC0");
    // Equal instants keep the reply's order; the later day's event sent first still files later.
    EXPECT_EQ(
        describe(group(R"([
        {"type": "B", "at": "2026-03-02T10:00:00Z"},
        {"type": "A1", "at": "2026-03-01T10:00:00.000Z"},
        {"type": "A2", "at": "2026-03-01T10:00:00Z"},
        {"type": "A0", "at": "2026-03-01T09:00:00+00:00"}])")),
        (std::vector<std::string>{"2026-03-01: A0@2026-03-01T09:00:00+00:00 A1@2026-03-01T10:00:00.000Z "
                                  "A2@2026-03-01T10:00:00Z",
                                  "2026-03-02: B@2026-03-02T10:00:00Z"}));
    // An event whose time does not read is sorted by its text (" " before "T") and filed under its
    // first 10 characters.
    EXPECT_EQ(
        describe(group(R"([{"type": "Z", "at": "2026-03-01T08:00:00Z"}, {"type": "Y", "at": "soon"},
                                 {"type": "X", "at": "2026-03-01 late"}])")),
        (std::vector<std::string>{"2026-03-01: X@2026-03-01 late Z@2026-03-01T08:00:00Z", "soon: Y@soon"}));
    EXPECT_TRUE(groupCalendarEvents(Json::parse(R"({"events": {}})"), std::nullopt).empty());
    // Ten characters, not ten bytes: a key never splits a character (it would not be UTF-8).
    const auto days = group(R"([{"type": "W", "at": "ma\u00f1ana \u00e0 l'\u00e9t\u00e9"},
                                {"type": "C", "at": "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
                                 "custom": {"isAllDay": true}}])");
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].date(),
              "ma\xC3\xB1"
              "ana \xC3\xA0 l");
    EXPECT_EQ(days[1].date(),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_NO_THROW(Json::parse(Json(days[0].date()).dump()));
}

TEST(GroupCalendarEvents, SeasonEndShowsAtTheNextMidnight) {
    const TeamCalendarEvent ended = TeamCalendarEvent::fromJson(
        Json::parse(R"({"type": "SeasonEnded", "at": "2026-06-30T23:59:59.999Z"})"));
    EXPECT_EQ(ended.displayAt(), "2026-07-01T00:00:00.000Z");
    EXPECT_EQ(
        TeamCalendarEvent::fromJson(Json::parse(R"({"type": "SeasonEnded", "at": "2026-06-30T23:59:58Z"})"))
            .displayAt(),
        "2026-06-30T23:59:58Z");
    EXPECT_EQ(
        TeamCalendarEvent::fromJson(Json::parse(R"({"type": "Offseason", "at": "2026-06-30T23:59:59Z"})"))
            .displayAt(),
        "2026-06-30T23:59:59Z");
    const char* events = R"([{"type": "SeasonEnded", "at": "2026-06-30T23:59:59Z"}])";
    {
        TimeZoneScope tz(testing::eastZone);
        EXPECT_EQ(describe(group(events))[0], "2026-07-01: SeasonEnded@2026-06-30T23:59:59Z");
    }
    {
        TimeZoneScope tz(testing::westZone);
        EXPECT_EQ(describe(group(events))[0], "2026-06-30: SeasonEnded@2026-06-30T23:59:59Z");
    }
}

TEST(CalendarEvent, ShapedBeforeReading) {
    const TeamCalendarEvent event = readCalendarEvent(
        Json::parse(R"({"type": "ClubMatch", "sources": null, "competition": {"id": "c", "logo": " l "},
                        "match": {"id": "m", "competition": "x", "isTelevised": "yes", "isRivalry": "yes"}})"),
        std::string("team-9"));
    EXPECT_EQ(event.perspectiveTeamId(), "team-9");
    ASSERT_TRUE(event.sources());
    EXPECT_TRUE(event.sources()->empty());
    EXPECT_EQ(event.competition()->logo(), "l");
    ASSERT_TRUE(event.match());
    EXPECT_FALSE(event.match()->competition());
    EXPECT_EQ(event.match()->isTelevised(), std::nullopt);
    EXPECT_FALSE(event.match()->isRivalry());
    EXPECT_FALSE(readCalendarEvent(Json::parse(R"({"sources": "x"})"), std::nullopt).sources());
    expectFields("TeamCalendarEvent", R"({"sources": null})", R"({"sources": null})");
}

TEST(LegacyCalendarDays, BuiltFromTheOlderFormat) {
    TimeZoneScope tz(testing::westZone);
    const auto days = readLegacyCalendarDays(Json::parse(R"([
        {"date": "2026-02-01", "events": [
            {"calendarEvent": "Match", "matchType": "World", "time": "18:30:00.5", "match": {"id": "m"}},
            {"calendarEvent": "Match", "matchType": "League", "time": "7:00"},
            {"calendarEvent": "NationalTeamUpdate"}, {"calendarEvent": "Offseason", "time": 5},
            {"calendarEvent": "Draft", "competition": {"type": "Cup"}}]},
        {"events": []}])"),
                                             std::string("t"));
    EXPECT_EQ(describe(days),
              (std::vector<std::string>{
                  "2026-02-01: NationalTeamMatch@2026-02-01T18:30:00.5Z ClubMatch@2026-02-01T00:00:00Z "
                  "NationalTeamRankings@2026-02-01T00:00:00Z SeasonEnded@2026-02-01T00:00:00Z "
                  "Draft@2026-02-01T00:00:00Z",
                  ":"}));
    const TeamCalendarEvent& first = days[0].events()[0];
    EXPECT_EQ(first.match()->id(), "m");
    EXPECT_EQ(first.perspectiveTeamId(), "t");
    EXPECT_FALSE(first.sources());
    EXPECT_EQ(days[0].events()[4].competition()->type(), "Cup");
    EXPECT_TRUE(readLegacyCalendarDays(Json::parse(R"({"days": []})"), std::nullopt).empty());
}

TEST(CalendarRecords, PersonalCalendarAndSubscriptions) {
    TimeZoneScope tz("UTC0");
    const PersonalCalendar calendar =
        readPersonalCalendar(Json::parse(R"({"events": [{"type": "Training", "at": "2026-01-05T10:00:00Z"}],
                        "truncatedSources": [{"type": "Team", "entityId": "t", "matchLimit": 50}]})"),
                             std::string("t"));
    EXPECT_EQ(calendar.toJson()["days"].at(0)["date"].asString(), "2026-01-05");
    EXPECT_EQ(calendar.truncatedSources()[0].matchLimit(), JsNum(50));

    const CalendarSubscription sub = calendarSubscriptionFrom(
        Json::parse(R"({"type": null, "entityId": 12, "teamId": "t", "isNational": "false", "name": "N"})"),
        [](const ui::JsonObject& element) { return "label of " + jsonString(element["name"]); });
    EXPECT_EQ(sub.toJson().dump(),
              R"({"type":"","entityId":"12","name":"label of N","teamId":"t","isNational":null})");

    EXPECT_EQ(TeamCalendarQuery().toJson().dump(),
              R"({"startDate":null,"endDate":null,"types":null,"matchTypes":[]})");
    EXPECT_EQ(PersonalCalendarQuery().toJson().dump(),
              R"({"startDate":null,"endDate":null,"types":[],"matchTypes":[]})");
    EXPECT_EQ(TeamSchedulePagination().toJson().dump(), R"({"offset":null,"size":null})");
}

const char* const seasonCalendar = R"({
    "number": 12.9, "lengthDays": 84, "weekLengthDays": 7, "startDate": "2026-01-05",
    "regularSeasonDates": ["2026-01-06", "2026-01-08"], "leagueFinalGames": 3, "playoffRoundDates": [],
    "leagueFinalDates": ["2026-03-20"], "playoutDates": [], "cupDates": ["2026-01-07"],
    "allStarDate": "2026-02-10", "offseasonAt": "2026-03-30T12:00:00+02:00",
    "updates": [{"type": "Economy", "dates": ["2026-01-05T06:00:00Z"]}],
    "tradeDeadlines": [{"type": "PlayOff", "deadline": "2026-03-01T18:00:00Z"}]})";

TEST(SeasonCalendar, StrictReaderAcceptsAndRejects) {
    TimeZoneScope tz(testing::westZone);
    const SeasonCalendar calendar = SeasonCalendar::fromJson(Json::parse(seasonCalendar));
    EXPECT_EQ(calendar.number(), 12);
    EXPECT_EQ(calendar.startDate(), 1767571200000);  // midnight UTC, whatever the zone
    EXPECT_EQ(calendar.regularSeasonDates().size(), 2u);
    EXPECT_EQ(calendar.allStarBreakStart(), std::nullopt);
    EXPECT_EQ(calendar.offseasonAt(), 1774864800000);
    EXPECT_EQ(calendar.updates().at("Economy").size(), 1u);
    EXPECT_EQ(calendar.tradeDeadlines().at("PlayOff"), 1772388000000);

    struct Change {
        const char* key;
        const char* value;  // nullptr: remove the key
    };
    const Change rejected[] = {
        {"cupDates", nullptr},
        {"number", "\"12\""},
        {"startDate", "\"2026-13-01\""},
        {"startDate", "5"},
        {"regularSeasonDates", "\"2026-01-06\""},
        {"playoutDates", "[3]"},
        {"allStarBreakEnd", "\"someday\""},
        {"updates", "[{\"dates\": []}]"},
        {"updates", "[5]"},
        {"tradeDeadlines", nullptr},
        {"tradeDeadlines", "[{\"type\": \"A\", \"deadline\": null}]"},
        {"lengthDays", "null"},
    };
    for (const Change& c : rejected) {
        Json input = Json::parse(seasonCalendar);
        if (c.value)
            input.mutableObject().set(c.key, Json::parse(c.value));
        else
            input.mutableObject().erase(c.key);
        EXPECT_THROW(SeasonCalendar::fromJson(input), std::invalid_argument) << c.key;
    }
    EXPECT_THROW(SeasonCalendar::fromJson(Json::parse("[]")), std::invalid_argument);
    Json withBreak = Json::parse(seasonCalendar);
    withBreak.mutableObject().set("allStarBreakStart", "2026-02-09");
    EXPECT_EQ(SeasonCalendar::fromJson(withBreak).allStarBreakStart(), 1770595200000);
}

// The update types and trade deadlines keep the reply's order; a repeated type keeps its first place
// and takes the last value. The order is no part of equality.
TEST(SeasonCalendar, KeepsTheRepliesOrder) {
    Json input = Json::parse(seasonCalendar);
    input.mutableObject().set("updates", Json::parse(R"([{"type": "Staff", "dates": []},
        {"type": "Economy", "dates": ["2026-01-05T06:00:00Z"]}, {"type": "Staff", "dates": ["2026-01-05T07:00:00Z"]}])"));
    input.mutableObject().set("tradeDeadlines", Json::parse(R"([{"type": "Madness", "deadline": "2026-03-02T18:00:00Z"},
        {"type": "Best", "deadline": "2026-03-01T18:00:00Z"}])"));
    const SeasonCalendar calendar = SeasonCalendar::fromJson(input);
    std::vector<std::string> updates, deadlines;
    for (const auto& [type, dates] : calendar.updates()) updates.push_back(type + ":" + std::to_string(dates.size()));
    for (const auto& [type, at] : calendar.tradeDeadlines()) deadlines.push_back(type);
    EXPECT_EQ(updates, (std::vector<std::string>{"Staff:1", "Economy:1"}));
    EXPECT_EQ(deadlines, (std::vector<std::string>{"Madness", "Best"}));

    input.mutableObject().set("tradeDeadlines", Json::parse(R"([{"type": "Best", "deadline": "2026-03-01T18:00:00Z"},
        {"type": "Madness", "deadline": "2026-03-02T18:00:00Z"}])"));
    const SeasonCalendar reordered = SeasonCalendar::fromJson(input);
    EXPECT_EQ(reordered, calendar);
    EXPECT_EQ(reordered.hash(), calendar.hash());
}

}  // namespace
}  // namespace hv

namespace hv {
namespace {

// The golden calendar is grouped west of Greenwich, where a timed event just after midnight UTC falls
// on the previous local day.
HV_GOLDEN_TRANSFORM("TeamCalendarDays", [](const ui::Json& reply) {
    TimeZoneScope tz(testing::westZone);
    return modelToJson(groupCalendarEvents(reply, std::string("t-home")));
});

}  // namespace
}  // namespace hv
