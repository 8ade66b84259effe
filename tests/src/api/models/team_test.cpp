// Managed teams, the managed team's identity, team identities, team card blocks and the local team
// records; with the team's statistics and schedule records.

#include "edge_case_table.h"
#include "src/api/models/team.g.h"
#include "src/api/models/team_stats.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(TeamRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"ManagedTeam", R"({})",
         R"({"id": "", "name": "", "initials": "", "logo": null, "banner": null, "isOnBoarding": false,
             "teamType": null, "countryId": null})"},
        {"ManagedTeam", R"({"id": 42, "isOnBoarding": "true", "teamType": "JuniorNationalTeam"})",
         R"({"id": "42", "isOnBoarding": false, "teamType": "JuniorNationalTeam"})"},
        {"ManagedTeamInfoLeague", R"({"id": "L", "level": "3"})", R"({"level": 3})"},
        {"ManagedTeamInfoLeague", R"({"level": "x"})", R"({"level": null})"},
        {"ManagedTeamInfo", R"({"court": "blue", "country": null})",
         R"({"court": null, "country": {"id": "", "containerCountryId": null}})"},
        {"ManagedTeamInfoJersey", R"({"hasLogo": 1, "number": "23"})", R"({"hasLogo": null, "number": 23})"},
        {"TeamCardDataArena", R"({"name": "Hive"})", R"({"name": "Hive", "capacity": 0})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(TeamRecords, EmptyManagedTeamInfoWritesTheCountryAsAnObject) {
    expectWritten("ManagedTeamInfo", "{}",
                  R"({"name": null, "logo": null, "banner": null, "homeAvatar": null, "awayAvatar": null,
                      "court": null, "jersey": null, "headquarters": null, "colorIdentity": null,
                      "country": {"id": "", "containerCountryId": null}, "league": null, "user": null})");
    expectWritten("TeamCardDataArena", R"({"name": "Hive"})", R"({"name": "Hive", "capacity": 0})");
}

TEST(LogoCrop, WritesRealNumbers) {
    EXPECT_EQ(LogoCrop({.x = 10, .y = 0.5, .size = 100}).toJson().dump(),
              R"({"x":10.0,"y":0.5,"size":100.0})");
}

TEST(TeamHq3dArena, CapacityIsTheSumOfTheFourTiers) {
    EXPECT_EQ(
        TeamHq3dArena::fromArenaJson(
            ui::Json::parse(
                R"({"name": "Hive", "courtside": 200, "luxuryBox": "40", "lowerTier": 3000, "capacity": 1})"))
            .toJson()
            .dump(),
        R"({"name":"Hive","capacity":3240})");
    EXPECT_EQ(TeamHq3dArena::fromArenaJson(ui::Json::parse(R"({"bleachers": 10.5, "courtside": 2})"))
                  .toJson()
                  .dump(),
              R"({"name":"","capacity":12.5})");
    EXPECT_EQ(TeamHq3dArena::fromArenaJson(ui::Json::parse("[]")).toJson().dump(),
              R"({"name":"","capacity":0})");
}

TEST(TeamStatsRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"TeamBestPerformances",
         R"({"points": "41", "assists": {"value": 12, "player": {"id": "P", "hairType": 3}}})",
         R"({"points": null,
             "assists": {"player": {"id": "P", "firstName": "", "lastName": "", "skinColor": 0, "faceType": 0,
                                    "eyebrowType": 0, "eyeType": 0, "mouthType": 0, "noseType": 0,
                                    "hairColor": 0, "hairType": 3}, "value": 12, "matchId": null}})"},
        {"TeamPlayerStats", R"({"points": "12", "rebounds": "x", "starRating": 4.5})",
         R"({"points": 12, "rebounds": 0, "starRating": 4.5})"},
        {"ScoutRosterHistory", R"({"nextOffset": 2.5})", R"({"nextOffset": 2})"},
        {"ScoutRosterHistory", R"({"nextOffset": "3"})", R"({"nextOffset": 3})"},
        {"ScoutRosterHistory",
         R"({"nextOffset": "x", "weeks": [{"id": "W", "trainedAt": "T", "players": [{}]}]})",
         R"({"nextOffset": null,
             "weeks": [{"trainedAt": "T",
                        "players": [{"id": "", "firstName": "", "lastName": "", "salary": null, "dmi": null,
                                     "gameShape": null,
                                     "minutesByPosition": {"pointGuard": 0, "shootingGuard": 0, "smallForward": 0,
                                                           "powerForward": 0, "center": 0}}]}]})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(TeamStatsRecords, Writers) {
    expectWritten("TeamCompetitionTotals", "{}",
                  R"({"league": {"totals": {"wins": 0, "losses": 0}, "playoffs": {"wins": 0, "losses": 0}},
                      "privateLeague": {"totals": {"wins": 0, "losses": 0}, "playoffs": {"wins": 0, "losses": 0}},
                      "nationalTournament": {"wins": 0, "losses": 0}, "bestTotals": {"wins": 0, "losses": 0}})");
    expectWritten("TeamBestPerformances", R"({"points": "41"})",
                  R"({"points": null, "rebounds": null, "assists": null, "blocks": null, "steals": null,
                      "minutes": null})");
}

}  // namespace
}  // namespace hv
