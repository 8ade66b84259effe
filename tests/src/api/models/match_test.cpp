// Match detail, moments, box score and player statistics; the post-game analysis and shooting.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/competition_shaping.h"
#include "src/api/models/match_analysis_view.h"
#include "src/api/models/match_rules.h"

namespace hv {
namespace {

using model_testing::expectFields;
using model_testing::expectWritten;
using ui::Json;

TEST(MatchDetail, EdgeCases) {
    expectFields(
        "MatchDetail", R"({"tacticsLocked": "true", "isLive": 1})",
        R"({"seating": null, "stakes": null, "race": null, "competition": null, "tacticsLocked": null,
                     "isLive": false})");
    expectFields(
        "MatchDetail", R"({"seating": {"bleachers": {"sold": 10, "seats": 20}, "courtside": "x"}})",
        R"({"seating": {"bleachers": {"sold": 10, "seats": 20}, "lowerTier": {"sold": 0, "seats": null},
                                 "courtside": {"sold": 0, "seats": null}, "luxuryBox": {"sold": 0, "seats": null}}})");
    expectFields("MatchTeamRef", R"({"periodsScore": [21, "19", "x"]})", R"({"periodsScore": [21, 19, 0]})");
    expectFields(
        "MatchRace", R"({"home": {"winClinchesFirst": true}})",
        R"({"home": {"winClinchesPlayoffs": false, "winClinchesFirst": true, "lossEliminates": false, "lossLeavesLast": false},
                     "away": {"winClinchesPlayoffs": false, "winClinchesFirst": false, "lossEliminates": false, "lossLeavesLast": false}})");
    EXPECT_EQ(MatchStakes::fromJson(Json::parse(R"({"bestOf": 7})")).winsNeeded(), 4);
    EXPECT_EQ(MatchStakes::fromJson(Json::parse(R"({"bestOf": 1})")).winsNeeded(), 1);
    EXPECT_EQ(MatchStakes::fromJson(Json::parse(R"({"bestOf": 4})")).winsNeeded(), 3);
    expectWritten(
        "MatchMoment", R"({"kind": "Dagger"})",
        R"({"kind": "Dagger", "matchTeamId": "", "player": {"id": "", "firstName": "", "lastName": ""},
                      "sequenceIndex": 0, "period": 0, "clock": 0, "teamScoreBefore": 0, "opponentScoreBefore": 0,
                      "teamScoreAfter": 0, "opponentScoreAfter": 0, "isGameWinner": false})");
}

TEST(MatchDetail, CompetitionIsNormalisedBeforeReading) {
    const Json reply = Json::parse(
        R"({"type": "Cup", "competition": {"id": "c", "type": "Cup", "logo": "  cup.png ", "appearance": {"banner": "b.png"}}})");
    const MatchDetail detail = MatchDetail::fromJson(reply);
    ASSERT_TRUE(detail.competition());
    EXPECT_EQ(detail.competition()->logo(), "cup.png");
    EXPECT_EQ(detail.competition()->banner(), "b.png");
    EXPECT_FALSE(MatchDetail::fromJson(Json::parse(R"({"competition": [1]})")).competition());
    const MatchDetail branded = detail.copyWith([](MatchDetail::Fields& f) {
        f.competition = f.competition->copyWith(std::nullopt, std::string("other.png"));
    });
    EXPECT_EQ(branded.competition()->banner(), "other.png");
    EXPECT_EQ(branded.competition()->logo(), "cup.png");
    EXPECT_EQ(branded.type(), "Cup");
}

TEST(MatchTeams, HomeAndAwayPicks) {
    auto teams = [](const char* json) { return jsonList(Json::parse(json), &MatchTeamRef::fromJson); };
    struct Case {
        const char* teams;
        const char* home;
        const char* away;
    };
    const Case cases[] = {
        {R"([{"id": "a", "isHome": false}, {"id": "b", "isHome": true}])", "b", "a"},
        {R"([{"id": "a"}, {"id": "b"}])", "b", "a"},
        {R"([{"id": "a", "isHome": true}, {"id": "b"}])", "a", "b"},
        {R"([{"id": "a"}])", "a", ""},
    };
    for (const Case& c : cases) {
        const auto list = teams(c.teams);
        EXPECT_EQ(homeTeamOf(list).value_or(MatchTeamRef()).id(), c.home) << c.teams;
        EXPECT_EQ(awayTeamOf(list).value_or(MatchTeamRef()).id(), c.away) << c.teams;
    }
    EXPECT_FALSE(homeTeamOf({}));
}

TEST(MatchBoxScore, EdgeCases) {
    expectWritten(
        "MatchBoxScoreMatchTeams", R"({"id": "t"})",
        R"({"id": "t", "teamId": null, "ratings": null, "matchupRatings": null, "effort": null, "statLine": null})");
    expectWritten(
        "MatchTeamRatings", R"({"outsideScoring": {"grade": "A", "value": 7.0}, "rebounding": "B+"})",
        R"({"offenseStrategy": "", "defensiveStrategy": "", "predictionFocus": "", "predictionPace": "",
                      "offensiveRebounding": null, "defensiveRebounding": null,
                      "outsideScoring": {"grade": "A", "value": 7.0}, "insideScoring": null, "outsideDefense": null,
                      "insideDefense": null, "rebounding": "B+", "offensiveFlow": null, "summary": null})");
    expectFields("MatchPlayerStats", R"({"points": 12})",
                 R"({"starRating": null, "points": 12, "minutes": 0, "fouls": 0,
                     "player": {"id": "", "firstName": "", "lastName": "", "skinColor": null, "faceType": null,
                                "eyebrowType": null, "eyeType": null, "mouthType": null, "noseType": null,
                                "hairColor": null, "hairType": null}})");
    expectFields("MatchPlayersStatsMatchTeams", R"({"players": {"p": 1}})", R"({"players": []})");
}

TEST(MatchAnalysis, EdgeCases) {
    expectFields("MatchAnalysis", R"({"gameSeconds": 2879.6})", R"({"gameSeconds": 2879})");
    expectFields("MatchAnalysis", R"({"gameSeconds": "2880"})", R"({"gameSeconds": 2880})");
    expectFields(
        "MatchAnalysis", R"({"gameSeconds": "NaN"})",
        R"({"gameSeconds": 0, "flow": {"periodSeconds": [], "points": [], "timeouts": [], "leadChanges": 0,
                     "timesTied": 0, "biggestLeads": [], "runs": []}})");
    expectFields("MatchAnalysisSide",
                 R"({"contests": [{"level": "Smothered", "shots": {"made": 1, "attempts": 4, "points": 2}},
                                  {"level": "wide", "shots": {"made": 9}}, 3, {"level": "open"},
                                  {"level": "CONTESTED", "shots": {"attempts": "2"}}]})",
                 R"({"contests": [{"level": "smothered", "shots": {"made": 1, "attempts": 4, "points": 2}},
                                  {"level": "open", "shots": {"made": 0, "attempts": 0, "points": 0}},
                                  {"level": "contested", "shots": {"made": 0, "attempts": 2, "points": 0}}]})");
    const MatchAnalysis analysis = MatchAnalysis::fromJson(
        Json::parse(R"({"sides": [{"teamIndex": 0, "points": 80}, {"teamIndex": 0}]})"));
    ASSERT_TRUE(analysis.find(0));
    EXPECT_EQ(analysis.find(0)->points(), 80);
    EXPECT_FALSE(analysis.find(1));
    const MatchShotSplit sum = MatchShotSplit({.made = 1, .attempts = 2, .points = 3}) +
                               MatchShotSplit({.made = 4, .attempts = 5, .points = 6});
    EXPECT_EQ(sum, MatchShotSplit({.made = 5, .attempts = 7, .points = 9}));
}

TEST(MatchShooting, ZonesAndSideZones) {
    const MatchShootingSide side = MatchShootingSide::fromJson(Json::parse(R"({
        "zones": [{"zone": "cornerThree", "shots": {"attempts": 1}}, {"zone": "corner", "shots": {"attempts": 5}},
                  {"zone": "Inside", "shots": {"attempts": 3}}, {"zone": "CornerThree", "shots": {"attempts": 2}}, "x"],
        "sideZones": [{"zone": "deep", "side": "LEFT", "shots": {"made": 1}}, {"zone": "deep", "shots": {"made": 2}},
                      {"zone": "elbow", "side": "middle"}]})"));
    ASSERT_EQ(side.zones().size(), 2u);
    EXPECT_EQ(side.zones()[0].first, ShotZone::cornerThree);
    EXPECT_EQ(side.zone(ShotZone::cornerThree).attempts(), 2);
    EXPECT_EQ(side.zone(ShotZone::inside).attempts(), 3);
    EXPECT_EQ(side.zone(ShotZone::deep), MatchShotSplit());
    ASSERT_EQ(side.sideZones().size(), 1u);
    EXPECT_EQ(side.sideZones()[0].first, std::make_pair(ShotZone::deep, CourtSide::left));

    EXPECT_FALSE(MatchShooting::fromJson(Json::parse(R"({"sides": [{"zones": [{"zone": "deep"}]}, {}]})"))
                     .hasShootingData());
    EXPECT_TRUE(
        MatchShooting::fromJson(
            Json::parse(R"({"sides": [{}, {"zones": [{"zone": "deep", "shots": {"attempts": 1}}]}]})"))
            .hasShootingData());
}

TEST(MatchAnalysisView, SidesNamesAndImpactRows) {
    const MatchAnalysis analysis =
        MatchAnalysis::fromJson(Json::parse(R"({"sides": [{"teamIndex": 1, "points": 70}]})"));
    const std::vector<MatchPlayerStats> players = jsonList(Json::parse(R"([
        {"player": {"id": "p1", "firstName": "Ann", "lastName": "Lee"}, "position": "PointGuard", "minutes": 20, "plusMinus": 3},
        {"player": {"id": "p2", "firstName": "Bo", "lastName": ""}, "position": "Wing", "minutes": 30, "plusMinus": -2},
        {"player": {"id": "p3", "firstName": "", "lastName": "Cruz"}, "position": "Center", "minutes": 20, "plusMinus": 8},
        {"player": {"id": "p4"}, "minutes": 0}])"),
                                                           &MatchPlayerStats::fromJson);
    const auto view =
        buildAnalysisView(analysis, {.colorText = "#1B2A4A", .players = players}, {.colorText = "blue"});
    EXPECT_EQ(view[0].color, 0xFF1B2A4Au);
    EXPECT_EQ(view[1].color, 0xFFFF9508u);
    EXPECT_EQ(view[0].side, MatchAnalysisSide());
    EXPECT_EQ(view[0].opponent.points(), 70);
    EXPECT_EQ(view[1].side.points(), 70);
    EXPECT_EQ(view[0].names.at("p2"), (AnalysisPlayer{"Bo", "Bo"}));
    EXPECT_EQ(view[0].names.at("p3"), (AnalysisPlayer{"Cruz", "Cruz"}));
    EXPECT_EQ(view[0].names.at("p4"), (AnalysisPlayer{"", ""}));
    ASSERT_EQ(view[0].impact.size(), 3u);
    EXPECT_EQ(view[0].impact[0].playerId, "p2");
    EXPECT_EQ(view[0].impact[0].position, std::nullopt);
    EXPECT_EQ(view[0].impact[1].playerId, "p3");
    EXPECT_EQ(view[0].impact[1].position, "C");
    EXPECT_EQ(view[0].impact[2].fullName, "Ann Lee");
    EXPECT_EQ(positionAbbreviation("ShootingGuard"), "SG");
}

}  // namespace
}  // namespace hv
