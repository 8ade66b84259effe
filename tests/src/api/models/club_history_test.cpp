// The club timeline, the hall of fame, the country honours, and the club's honours and rivalries.

#include "edge_case_table.h"
#include "src/api/models/club_history.g.h"
#include "src/api/models/club_honours.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(ClubHistoryRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"ClubTimeline", R"({"seasons": []})",
         R"({"team": {"id": "", "name": ""},
             "summary": {"seasonsPlayed": 0, "titles": 0, "promotions": 0, "relegations": 0, "bestFinish": null,
                         "mostWins": null}})"},
        {"HallOfFameEligiblePlayer", R"({"playerId": "P"})", R"({"onRoster": true})"},
        {"HallOfFameEligiblePlayer", R"({"onRoster": false})", R"({"onRoster": false})"},
        {"HallOfFameEligiblePlayer", R"({"onRoster": "no"})", R"({"onRoster": true})"},
        {"HofNationalMatch", R"({"id": "M"})",
         R"({"opponentTeam": {"id": null, "name": "", "logo": null, "countryId": null, "teamType": null},
             "playerStats": {"minutes": 0, "fieldGoals": 0, "fieldGoalsAttempts": 0, "threePointFieldGoals": 0,
                             "threePointFieldGoalsAttempts": 0, "freeThrows": 0, "freeThrowsAttempts": 0,
                             "offensiveRebounds": 0, "totalRebounds": 0, "steals": 0, "assists": 0,
                             "turnovers": 0, "blocks": 0, "fouls": 0, "points": 0, "starRating": null}})"},
        {"TopLeagueWinsPerSeason", R"({"seasonId": "S", "wins": 3, "team": {"id": "T", "name": "Bees"}})",
         R"({"teamId": "T", "teamName": "Bees"})"},
        {"TopLeagueWinsPerSeason", R"({"team": "T"})", R"({"teamId": "", "teamName": ""})"},
        {"ChampionshipBeltReign", R"({"seasonNumber": 4.0})",
         R"({"team": {"id": "", "name": ""}, "takenFrom": null, "seasonNumber": 4, "manager": null})"},
        {"TrophyLeague", R"({"level": "2"})", R"({"level": 2})"},
        {"TrophyLeague", R"({})", R"({"level": null})"},
        {"RivalrySummaryTeam", R"({"teamId": "T"})",
         R"({"rivalryWins": null, "leagueWins": 0, "privateLeagueWins": 0})"},
        {"HeadToHead", R"({"teamWins": 3})", R"({"streak": null, "lastMeetings": []})"},
        {"RetiredJerseyCandidate", R"({"number": "23"})", R"({"number": 23})"},
        {"RetiredJerseyCandidate", R"({})", R"({"number": null, "team": null})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(ClubHistoryRecords, Writers) {
    expectWritten(
        "ClubTimelineTrophy", R"({"trophyType": "LeagueWinner", "place": 1})",
        R"({"trophyType": "LeagueWinner", "place": 1, "competitionId": null, "competitionName": null,
                      "player": null})");
    expectWritten("HallOfFamePlayer", R"({"playerId": "P", "careerStartDate": "2024-01-01"})",
                  R"({"playerId": "P", "firstName": "", "lastName": "", "number": null, "skinColor": 0,
                      "faceType": 0, "eyebrowType": 0, "eyeType": 0, "mouthType": 0, "noseType": 0, "hairColor": 0,
                      "hairType": 0, "careerStartDate": "2024-01-01", "careerEndDate": null})");
    // The members are written as "players", not the reply's "hallOfFamers".
    const HallOfFameInfo hall(
        {.canElect = true,
         .players = {HallOfFamePlayer({.playerId = "P"})},
         .eligiblePlayers = {HallOfFameEligiblePlayer({.playerId = "E", .onRoster = false})},
         .gamesRequired = 100});
    const ui::Json written = hall.toJson();
    EXPECT_EQ(written["players"].at(0)["playerId"].dump(), "\"P\"");
    EXPECT_FALSE(written.contains("hallOfFamers"));
    EXPECT_EQ(written["eligiblePlayers"].at(0)["onRoster"].dump(), "false");
    EXPECT_EQ(written["gamesRequired"].dump(), "100");
    EXPECT_EQ(TeamRivalRef::fromJson(ui::Json::parse(R"({"teamId": 5, "declaredAt": null})")).toJson().dump(),
              R"({"teamId":"5","teamName":"","declaredAt":""})");
    EXPECT_EQ(Milestone({.event = "AllStar", .label = "All-Star", .count = 3}).toJson().dump(),
              R"({"event":"AllStar","label":"All-Star","count":3})");
}

}  // namespace
}  // namespace hv
