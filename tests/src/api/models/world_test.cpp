// Nations overview and world rankings; countries, national teams and their announcements.

#include "edge_case_table.h"
#include "src/api/models/country.g.h"
#include "src/api/models/nations.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(WorldRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"NationsOverview", R"({})", R"({"activeCompetitions": []})"},
        {"ActiveNationalCompetition", R"({"id": "C"})", R"({"competitionStages": null})"},
        {"ActiveNationalCompetition", R"({"competitionStages": []})", R"({"competitionStages": []})"},
        {"ActiveNationalCompetition", R"({"competitionStages": {"id": "S"}})",
         R"({"competitionStages": null})"},
        {"NationsRanking", R"({"rank": 1})",
         R"({"team": {"id": "", "name": "", "managerPopularity": null, "manager": null,
                      "country": {"id": "", "confederation": null}}})"},
        {"NationalTeamRanking", R"({"team": {"manager": null}, "previousWeekRank": "7"})",
         R"({"previousWeekRank": 7})"},
        {"CountryDirectoryLeague",
         R"({"id": "L", "editionId": "E", "name": "Serie A", "level": 1, "division": 2})",
         R"({"id": "L", "editionId": "E", "name": "Serie A", "level": 1})"},
        {"CountryDirectoryManager", R"({"isOnline": 1})", R"({"id": "", "username": "", "isOnline": null})"},
        {"NationalTeamInfo", R"({"userVoteForManager": 1})", R"({"userVoteForManager": null})"},
        {"NationalTeamInfo", R"({"userVoteForManager": false})", R"({"userVoteForManager": false})"},
        {"NationalTeamRecord", R"({"stat": "points"})",
         R"({"player": {"firstName": "", "id": "", "lastName": ""}, "season": {"id": "", "number": 0}})"},
        {"NationalTeamAd", R"({"message": "Join"})", R"({"rules": [], "postedBy": null, "playerIds": []})"},
        {"NationalTeamAdReach", R"({"perRule": [2.5, "x", "4"], "total": "6", "limit": 40.9})",
         R"({"perRule": [2, 0, 4], "total": 6, "limit": 40})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(WorldRecords, Writers) {
    expectWritten(
        "NationalTeamAd", R"({"message": "Join"})",
        R"({"nationalTeamId": "", "isJuniorSide": false, "message": "Join", "rules": [], "updatedAt": "",
                      "playerIds": [], "postedBy": null})");
    expectWritten("H3WorldRankRecord", R"({"teamId": "T", "manager": null})",
                  R"({"teamId": "T", "teamName": "", "rank": 0, "country": {"id": "", "confederation": null},
                      "manager": null})");
    expectWritten("ActiveNationalCompetition", R"({"id": "C"})",
                  R"({"id": "C", "editionId": "", "type": "", "ageCategory": null, "confederation": null,
                      "competitionStages": null})");
    EXPECT_EQ(NationalTeamRankingFilter({.isSenior = true}).toJson().dump(),
              R"({"isSenior":true,"offset":null,"size":null})");
}

}  // namespace
}  // namespace hv
