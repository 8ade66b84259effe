// Career, game log, history, injury, transfer and training records of a player.

#include "edge_case_table.h"
#include "src/api/models/player_history.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(PlayerHistoryRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"PlayerGameLogEntry", R"({"matchId": "M"})",
         R"({"score": {"team": 0, "opponent": 0},
             "opponent": {"teamId": null, "teamName": "", "logo": null, "countryId": null, "teamType": null}})"},
        {"PlayerTrainingSession", R"({"hasFullMinutes": "true", "isOffseason": false})",
         R"({"hasFullMinutes": null, "isOffseason": false})"},
        {"PlayerGameLogEntry", R"({"isHome": "yes"})", R"({"isHome": false})"},
        {"PlayerInjuryRecoveryDay", R"({"minDays": 2.9, "maxDays": "5.5"})",
         R"({"minDays": 2, "maxDays": 5})"},
        {"PlayerCareer", R"({"stats": [{"seasonId": "S1"}]})",
         R"({"totals": {"gamesPlayed": 0, "ratedGames": 0,
                        "playerStats": {"minutes": 0, "fieldGoalsAttempts": 0, "fieldGoals": 0,
                                        "threePointFieldGoalsAttempts": 0, "threePointFieldGoals": 0,
                                        "freeThrowsAttempts": 0, "freeThrows": 0, "totalRebounds": 0,
                                        "plusMinus": 0, "offensiveRebounds": 0, "assists": 0, "turnovers": 0,
                                        "steals": 0, "blocks": 0, "fouls": 0, "points": 0, "starRating": null}}})"},
        {"PlayerHistoryEntry", R"({"team": null, "firstNumber": "12", "secondNumber": 2.5})",
         R"({"team": null, "firstNumber": 12, "secondNumber": 2.5})"},
        {"PlayerTrainingHistory", R"({"currentTrainingPositions": "PG"})",
         R"({"currentTrainingPositions": null})"},
        {"PlayerTrainingSession", R"({"trainingPositions": "PG", "gymLevel": 3.0})",
         R"({"trainingPositions": [], "gymLevel": 3})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(PlayerHistoryRecords, NestedTeamsAreWrittenAsMapsOrNull) {
    expectWritten(
        "PlayerHistoryEntry",
        R"({"eventType": "Transfer", "firstNumber": 12000, "team": {"id": "T", "name": "Bees", "x": 1}})",
        R"({"eventType": "Transfer", "seasonId": "", "firstNumber": 12000, "secondNumber": null,
                      "team": {"id": "T", "name": "Bees"}, "match": null, "occurredAt": ""})");
    expectWritten("PlayerTransferHistoryEntry", R"({"teamTo": {"id": "T2"}, "sellPrice": 10.0})",
                  R"({"teamFrom": null, "teamTo": {"id": "T2", "name": ""}, "sellPrice": 10.0, "taxes": 0,
                      "salary": 0, "transferReason": "", "transferredAt": ""})");
}

}  // namespace
}  // namespace hv
