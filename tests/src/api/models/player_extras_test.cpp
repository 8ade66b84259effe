// Rankings, career records, salaries, jersey numbers, homegrown players, skill sharing, search
// ranges and the national-team announcement request.

#include "edge_case_table.h"
#include "src/api/models/country.g.h"
#include "src/api/models/player_extras.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(PlayerExtrasRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"PlayerRankScope",
         R"({"type": "League", "division": "2", "places": [{"category": "points", "rank": 3}, {"category": "blocks", "rank": 0},
            {"category": "steals", "rank": -1}, {"category": "assists", "rank": 12}, 4]})",
         R"({"division": 2, "places": [{"category": "points", "rank": 3}, {"category": "assists", "rank": 12}]})"},
        {"PlayerRankScope", R"({"places": {"rank": 3}})", R"({"places": []})"},
        {"PlayerBestPerformances", R"({"points": {"value": 41, "matchId": "M"}, "rebounds": "x"})",
         R"({"points": {"value": 41, "matchId": "M", "scheduledAt": null}, "rebounds": null, "blocks": null,
             "minutes": null})"},
        {"PlayerNumberOption", R"({"number": 23.0})", R"({"number": 23})"},
        {"PlayerNumberOption", R"({"number": "7", "playerName": "Ada"})",
         R"({"number": 7, "playerName": "Ada"})"},
        {"SkillSharing", R"({"hasLink": "true", "isActive": 1, "token": 42})",
         R"({"hasLink": false, "isActive": false, "token": "42"})"},
        {"PlayerRecords", R"({"gamesPlayed": 80})",
         R"({"clutch": {"hoopVales": 0, "clutchShots": 0, "gameWinners": 0}, "highs": [], "moments": []})"},
        {"PlayerMoment", R"({"period": 6, "clock": "3"})", R"({"period": 6, "clock": 3})"},
        {"SalaryTeam", R"({"average": 1200.5, "topTen": 9.9})", R"({"average": 1200.5, "topTen": 9})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(PlayerExtrasRecords, Writers) {
    expectWritten(
        "HomegrownPlayers",
        R"({"players": [{"id": "P", "age": 19, "team": {"id": "T", "name": "Bees"}, "isAtClub": true}, {}],
                      "franchiseSeasons": 3})",
        R"({"players": [
                        {"id": "P", "firstName": "", "lastName": "", "age": 19, "draftSeasonNumber": 0,
                         "team": {"id": "T", "name": "Bees"}, "isAtClub": true, "oneClubSeasons": 0,
                         "isFranchisePlayer": false, "isRetired": false},
                        {"id": "", "firstName": "", "lastName": "", "age": 0, "draftSeasonNumber": 0, "team": null,
                         "isAtClub": false, "oneClubSeasons": 0, "isFranchisePlayer": false, "isRetired": false}],
                      "franchiseSeasons": 3})");
    expectWritten("NumberRange", R"({"min": "2"})", R"({"min": 2, "max": null})");
    const UpdateNationalTeamAdRequest request({.message = std::nullopt,
                                               .rules = {NationalTeamAdRule({.enabled = true,
                                                                             .minAge = 18,
                                                                             .maxAge = 21,
                                                                             .minPotential = "Strong",
                                                                             .minSalary = 0,
                                                                             .maxSalary = 5000.0})}});
    EXPECT_EQ(
        request.toJson().dump(),
        R"({"message":null,"rules":[{"enabled":true,"minAge":18,"maxAge":21,"minPotential":"Strong","minSalary":0,"maxSalary":5000.0}]})");
}

}  // namespace
}  // namespace hv
