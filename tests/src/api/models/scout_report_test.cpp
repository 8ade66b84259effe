// The scout report on another club and the query that asks for it.

#include "edge_case_table.h"
#include "src/api/models/scout_report.g.h"

namespace hv {
namespace {

using model_testing::FieldCase;

TEST(ScoutReportQuery, WritesTheGamesToCount) {
    struct Case {
        const char* name;
        ScoutChoice choice;
        const char* body;
    };
    const Case cases[] = {
        {"the default choice", {}, R"({"teamId":"T","matchTypes":[],"locations":[],"lastGames":10})"},
        {"a season names the games by itself",
         {.matchType = "League", .location = "Away", .seasonId = "S9", .lastGames = 5},
         R"({"teamId":"T","matchTypes":["League"],"locations":["Away"],"seasonId":"S9"})"},
        {"a full study",
         {.lastGames = 20, .fullStudy = true},
         R"({"teamId":"T","matchTypes":[],"locations":[],"lastGames":20,"isFullStudy":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScoutReportQuery::forChoice("T", c.choice).toJson().dump(), c.body);
    }
}

TEST(ScoutReportRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"ScoutGame", R"({"matchId": "M"})",
         R"({"location": "Home", "opponentId": null, "opponentName": ""})"},
        {"ScoutGame", R"({"location": "Away", "opponent": {"id": 7, "name": "Owls"}})",
         R"({"location": "Away", "opponentId": "7", "opponentName": "Owls"})"},
        {"ScoutReport", R"({"games": []})", R"({"wins": 0, "losses": 0, "highestRated": null})"},
        {"ScoutReport", R"({"record": {"wins": "8", "losses": 2.0}})", R"({"wins": 8, "losses": 2})"},
        {"ScoutStats", R"({"points": 12})", R"({"points": 12, "minutes": null, "fouls": 0})"},
        {"ScoutStats", R"({"minutes": "x"})", R"({"minutes": 0})"},
        {"ScoutRatingSpread",
         R"({"games": 3, "average": {"rebounding": 4.5}, "maximum": {"outsideScoring": 7.8}})",
         R"({"average": {"outsideScoring": 0, "insideScoring": 0, "outsideDefense": 0, "insideDefense": 0,
                         "rebounding": 4.5, "offensiveFlow": 0},
             "maximum": {"outsideScoring": 7, "insideScoring": 0, "outsideDefense": 0, "insideDefense": 0,
                         "rebounding": 0, "offensiveFlow": 0}})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(ScoutStats, LooksUpByKey) {
    const ScoutStats withoutMinutes =
        ScoutStats::fromJson(ui::Json::parse(R"({"points": 12, "steals": 1.5})"));
    EXPECT_EQ(withoutMinutes.valueOf("points"), JsNum(12));
    EXPECT_EQ(withoutMinutes.valueOf("steals"), JsNum(1.5));
    EXPECT_EQ(withoutMinutes.valueOf("minutes"), JsNum(0));
    EXPECT_EQ(withoutMinutes.valueOf("dunks"), JsNum(0));
    EXPECT_EQ(ScoutStats::fromJson(ui::Json::parse(R"({"minutes": 31})")).valueOf("minutes"), JsNum(31));
}

}  // namespace
}  // namespace hv
