// Match chunks: nullable lists, the writer's left-out keys, the events page and the viewer's rules.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/match_chunk_rules.h"

namespace hv {
namespace {

using model_testing::expectFields;
using model_testing::expectWritten;
using ui::Json;

TEST(MatchChunk, MissingListsAndNullableLists) {
    expectFields("MatchChunk", "{}",
                 R"({"events": [], "players": [], "officials": [], "ball": [], "boxScore": [], "teams": [],
                     "actions": null, "ceremonies": null, "homeLineup": null, "awayLineup": null,
                     "injuredPlayerIds": null})");
    const Json written = MatchChunk::fromJson(Json::object()).toJson();
    for (const char* key : {"actions", "ceremonies", "homeLineup", "awayLineup", "injuredPlayerIds"}) {
        ASSERT_TRUE(written.contains(key)) << key;
        EXPECT_TRUE(written[key].isNull()) << key;
    }
}

TEST(MatchChunkEvent, WriterLeavesOutOnlyTheFiveNullKeys) {
    const Json written = MatchChunkEvent::fromJson(Json::object()).toJson();
    for (const char* key :
         {"shotClockAfter", "shotOpenness", "shotContested", "primaryDefenderId", "helpDefenderId"})
        EXPECT_FALSE(written.contains(key)) << key;
    EXPECT_EQ(written.size(), 23u);
    EXPECT_TRUE(written["shotType"].isNull());
    EXPECT_TRUE(written["detail"].isNull());
    const Json contested = MatchChunkEvent::fromJson(Json::parse(R"({"shotContested": false})")).toJson();
    EXPECT_EQ(contested["shotContested"].dump(), "false");

    expectWritten("MatchChunkTeamLine", R"({"teamIndex": 1, "inPenalty": true})",
                  R"({"teamIndex": 1, "points": 0, "turnovers": 0, "periodFouls": 0})");
    expectWritten("MatchChunkTeamLine", R"({"periodPoints": [10, "x"], "nextFoulInPenalty": 1})",
                  R"({"teamIndex": 0, "points": 0, "turnovers": 0, "periodFouls": 0, "periodPoints": [10, 0],
                      "nextFoulInPenalty": 1})");
    EXPECT_TRUE(
        MatchChunkBoxScoreLine::fromJson(Json::object()).toJson()["secondsPlayedByPosition"].isNull());
}

TEST(MatchChunkEvent, EdgeCases) {
    expectFields("MatchChunkEvent", R"({"teamWithBall": 1, "isCommentary": "yes", "player1Id": 123})",
                 R"({"teamWithBall": false, "isCommentary": false, "player1Id": "123", "player2Id": ""})");
    auto event = [](const char* json) { return MatchChunkEvent::fromJson(Json::parse(json)); };
    EXPECT_EQ(event(R"({"sequenceIndex": 5})").id(), "event-5");
    EXPECT_EQ(event(R"({"sequenceIndex": 5.0})").id(), "event-5");
    EXPECT_EQ(event(R"({"sequenceIndex": 5.5})").id(), "event-5.5");

    const TeamIndexOfPlayer roster = [](const std::string& id) -> std::optional<int> {
        if (id == "h1") return 0;
        if (id == "a1") return 1;
        return std::nullopt;
    };
    struct SideCase {
        const char* event;
        int teamIndex;
    };
    const SideCase sides[] = {
        {R"({"eventType": "TimeOut", "teamWithBall": true, "player1Id": "h1", "teamIndex": 0})", 1},
        {R"({"eventType": "Shot", "teamWithBall": true, "player1Id": "h1"})", 0},
        {R"({"eventType": "Shot", "teamWithBall": false, "player1Id": "zz", "teamIndex": 1})", 1},
        {R"({"eventType": "Steal", "teamWithBall": true})", 1},
        {R"({"eventType": "Steal", "teamWithBall": false, "teamIndex": 7})", 0},
    };
    for (const SideCase& c : sides) EXPECT_EQ(eventTeamIndex(event(c.event), roster), c.teamIndex) << c.event;

    const auto lineups = eventLineups(
        event(R"({"homeLineup": ["a1", "x2", "x3", "x4", "x5", "x6"], "awayLineup": []})"), roster);
    ASSERT_EQ(lineups.size(), 1u);
    EXPECT_EQ(lineups[0].teamIndex, 1);
    EXPECT_EQ(lineups[0].playerIds.size(), 5u);

    std::vector<MatchChunkEvent> events = {event(R"({"t": 2, "sequenceIndex": 1})"),
                                           event(R"({"t": 1, "sequenceIndex": 9})"),
                                           event(R"({"t": 1, "sequenceIndex": 3})")};
    std::sort(events.begin(), events.end(), eventComesBefore);
    EXPECT_EQ(events[0].id(), "event-3");
    EXPECT_EQ(events[2].id(), "event-1");
}

TEST(MatchChunkEvent, ShotRules) {
    struct Case {
        const char* event;
        bool made;
        bool blocked;
        int points;
    };
    const Case cases[] = {
        {R"({"eventType": "Shot", "shotType": "HalfCourtShot", "shotResult": "Goaltending"})", true, false,
         3},
        {R"({"eventType": "Shot", "shotType": "CornerThree", "shotResult": "ShotMadeAssist"})", true, false,
         3},
        {R"({"eventType": "Shot", "shotType": "Dunk", "shotResult": "ShotMade"})", true, false, 2},
        {R"({"eventType": "Shot", "shotType": "Hook", "shotResult": "ShotBlockedAssist"})", false, true, 0},
        {R"({"eventType": "Shot", "shotResult": "DunkMissed"})", false, false, 0},
        {R"({"eventType": "FreeThrow", "shotResult": "FreeThrowMade"})", true, false, 1},
        {R"({"eventType": "FreeThrow", "shotResult": "ShotMade"})", false, false, 0},
        {R"({"eventType": "Rebound", "shotResult": "ShotMade"})", false, false, 0},
    };
    for (const Case& c : cases) {
        const MatchChunkEvent e = MatchChunkEvent::fromJson(Json::parse(c.event));
        EXPECT_EQ(isMadeShot(e), c.made) << c.event;
        EXPECT_EQ(isBlockedShot(e), c.blocked) << c.event;
        EXPECT_EQ(pointsOfShot(e), c.points) << c.event;
    }
    EXPECT_TRUE(isMissedAfterPass(MatchChunkEvent::fromJson(
        Json::parse(R"({"eventType": "Shot", "shotResult": "ShotMissedAssistFoul"})"))));
    EXPECT_EQ(shotGroupOf("TipbackDunk"), ShotGroup::dunk);
    EXPECT_TRUE(isPutbackShot("TipbackDunk"));
    EXPECT_EQ(shotGroupOf("VeryLong"), ShotGroup::deepThree);
    EXPECT_EQ(shotGroupOf("BaselineJ"), ShotGroup::jumpShot);
    EXPECT_EQ(shotGroupOf("Spinny"), ShotGroup::post);
    EXPECT_EQ(shotGroupOf("Layup"), ShotGroup::inside);
    EXPECT_EQ(shotGroupOf(std::nullopt), ShotGroup::inside);
}

TEST(MatchChunk, ClockRimAndBench) {
    EXPECT_EQ(formatGameClock(JsNum(61.2)), "1:02");
    EXPECT_EQ(formatGameClock(JsNum(600)), "10:00");
    EXPECT_EQ(formatGameClock(JsNum(0.1)), "0:01");
    EXPECT_EQ(formatGameClock(JsNum(-3)), "0:00");

    auto ball = [](const char* json) { return MatchChunkBallKeyframe::fromJson(Json::parse(json)); };
    EXPECT_TRUE(isBallAtRim(ball(R"({"state": "Shot", "x": -12.40, "y": 0.0005, "z": 3.0505})")));
    EXPECT_FALSE(isBallAtRim(ball(R"({"state": "Shot", "x": 12.36, "y": 0, "z": 3.05})")));
    EXPECT_FALSE(isBallAtRim(ball(R"({"state": "Held", "x": 12.425, "y": 0, "z": 3.05})")));

    const MatchChunkPlayerTrack track = MatchChunkPlayerTrack::fromJson(Json::parse(
        R"({"keyframes": [{"t": 0, "tag": "Run"}, {"t": 5, "tag": "Bench"}, {"t": 9, "tag": "Run"}]})"));
    EXPECT_FALSE(isOnBenchAt(track, 4.9));
    EXPECT_TRUE(isOnBenchAt(track, 5));
    EXPECT_TRUE(isOnBenchAt(track, 8.9));
    EXPECT_FALSE(isOnBenchAt(track, 9));
}

TEST(MatchEventsPage, EventsTakeTheirTimeFromRealClock) {
    const MatchEventsPage page = MatchEventsPage::fromJson(Json::parse(
        R"({"matchId": "m", "totalEvents": "12", "nextCursor": 2.9,
            "events": [{"t": 5, "realClock": 7, "sequenceIndex": 1}, {"t": 5}, "x"]})"));
    EXPECT_EQ(page.totalEvents(), 12);
    EXPECT_EQ(page.nextCursor(), 2);
    ASSERT_EQ(page.events().size(), 3u);
    EXPECT_EQ(page.events()[0].t(), JsNum(7));
    EXPECT_EQ(page.events()[1].t(), JsNum(0));
    EXPECT_EQ(page.events()[2].t(), JsNum(0));
    expectFields("MatchEventsPage", R"({"nextCursor": "NaN", "totalEvents": true})",
                 R"({"nextCursor": null, "totalEvents": 0})");
}

TEST(MatchEventsCollector, ChecksThePages) {
    auto page = [](const char* json) { return MatchEventsPage::fromJson(Json::parse(json)); };
    {
        MatchEventsCollector collector("m");
        EXPECT_EQ(collector.nextCursor(), 0);
        collector.add(
            page(R"({"matchId": "m", "totalEvents": 2, "nextCursor": 1, "events": [{"sequenceIndex": 1}]})"));
        EXPECT_EQ(collector.nextCursor(), 1);
        collector.add(page(R"({"matchId": "m", "totalEvents": 2, "events": [{"sequenceIndex": 2}]})"));
        EXPECT_EQ(collector.nextCursor(), std::nullopt);
        EXPECT_EQ(collector.events().size(), 2u);
    }
    struct Case {
        std::vector<const char*> pages;
        const char* message;
    };
    const Case failures[] = {
        {{R"({"matchId": "other", "totalEvents": 0})"}, "Inconsistent match events page"},
        {{R"({"matchId": "m", "totalEvents": 2, "nextCursor": 1, "events": [{"sequenceIndex": 1}]})",
          R"({"matchId": "m", "totalEvents": 3})"},
         "Inconsistent match events page"},
        {{R"({"matchId": "m", "totalEvents": 2, "nextCursor": 0})"}, "Invalid match events cursor"},
        {{R"({"matchId": "m", "totalEvents": 2, "nextCursor": 4})",
          R"({"matchId": "m", "totalEvents": 2, "nextCursor": 4})"},
         "Invalid match events cursor"},
        {{R"({"matchId": "m", "totalEvents": 2, "events": [{"sequenceIndex": 1}, {"sequenceIndex": 1}]})"},
         "Incomplete match events"},
    };
    for (const Case& c : failures) {
        MatchEventsCollector collector("m");
        std::string message;
        try {
            for (const char* p : c.pages) collector.add(page(p));
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.pages.back();
    }
}

}  // namespace
}  // namespace hv
