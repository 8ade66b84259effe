// Training, training overview, weekly statistics and training history records.

#include "edge_case_table.h"
#include "src/api/models/training.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(TrainingRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"Training", R"({})", R"({"trainingType": null, "trainingPositions": null})"},
        {"Training", R"({"trainingType": "Passing", "trainingPositions": "PG"})",
         R"({"trainingType": "Passing", "trainingPositions": null})"},
        {"WeeklyMinuteBreakdown", R"({"id": "P", "gameShape": "Good"})",
         R"({"gameShape": "Good", "pointGuardStats": {"minutes": 0, "trainingPerformance": ""}})"},
        {"TrainingHistoryParticipant",
         R"({"timePlayed": {"pointGuard": 12, "PointGuard": 40, "center": "7.5"}})",
         R"({"timePlayed": [["PointGuard", 12], ["ShootingGuard", 0], ["SmallForward", 0], ["PowerForward", 0],
                            ["Center", 7.5]]})"},
        {"TrainingHistoryParticipant", R"({"timePlayed": [12]})",
         R"({"timePlayed": [["PointGuard", 0], ["ShootingGuard", 0], ["SmallForward", 0], ["PowerForward", 0],
                            ["Center", 0]]})"},
        {"TrainingHistoryEntry", R"({"id": "E"})",
         R"({"breakthroughs": null, "participants": null, "players": []})"},
        {"TrainingHistoryEntry", R"({"isOffseason": "yes", "gymLevel": 3.0, "trainingCourtLevel": "2"})",
         R"({"isOffseason": null, "gymLevel": 3, "trainingCourtLevel": 2})"},
        {"TrainingOverview", R"({"lastTrainingPlayers": {"firstName": "Ada"}})",
         R"({"lastTrainingPlayers": null, "currentTraining": {"type": null, "positions": []}})"},
        {"NationalTeamTrainingChange", R"({"club": "C"})", R"({"club": {"id": "", "name": ""}})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(TrainingRecords, Writers) {
    for (const char* gameShape : {"7", "\"Good\"", "null", "[1,2.0]"}) {
        SCOPED_TRACE(gameShape);
        const ui::Json written = WeeklyMinuteBreakdown::fromJson(
                                     ui::Json::parse(std::string(R"({"gameShape": )") + gameShape + "}"))
                                     .toJson();
        EXPECT_EQ(written["gameShape"].dump(), gameShape);
    }
    expectWritten("TrainingHistoryParticipant", R"({"playerId": "P", "timePlayed": {"pointGuard": 12}})",
                  R"({"playerId": "P", "playerFirstName": "", "playerLastName": "",
                      "timePlayed": {"pointGuard": 12, "shootingGuard": 0, "smallForward": 0, "powerForward": 0,
                                     "center": 0},
                      "trainingMinutes": 0, "hasFullMinutes": false, "dmi": null, "salary": null, "gameShape": null,
                      "age": null})");
    const ui::Json entry = TrainingHistoryEntry::fromJson(ui::Json::parse(R"({"id": "E"})")).toJson();
    EXPECT_TRUE(entry["breakthroughs"].isNull());
    EXPECT_TRUE(entry["participants"].isNull());
    EXPECT_EQ(entry["players"].dump(), "[]");
    EXPECT_EQ(TrainingOverview().toJson().dump(),
              R"({"currentTraining":{"type":null,"positions":[]},"lastTrainingPlayers":null})");
    EXPECT_EQ(TrainingHistoryFilters({.staminaDrops = true}).toJson().dump(),
              R"({"staminaDrops":true,"freeThrowStaminaPops":false,"skillDrops":false})");
}

TEST(TrainingHistoryPlayer, DirectionComparesLevelsOrRatingSteps) {
    struct Case {
        const char* change;
        TrainingDirection direction;
    };
    const Case cases[] = {
        {R"({"fromRating": "Strong", "toRating": "Proficient"})", TrainingDirection::up},
        {R"({"fromRating": "Proficient", "toRating": "Strong"})", TrainingDirection::down},
        {R"({"fromLevel": 9, "fromRating": "Atrocious", "toRating": "Proficient"})", TrainingDirection::same},
        {R"({"fromLevel": 9.8, "toLevel": 9.1})", TrainingDirection::same},
        {R"({"fromRating": "Awesome", "toRating": "Atrocious"})", TrainingDirection::up},
        {R"({"fromRating": "Legendary", "toLevel": 20})", TrainingDirection::same},
        {R"({"fromRating": "Legendary", "toRating": "Godlike"})", TrainingDirection::down},
        {R"({})", TrainingDirection::same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        EXPECT_EQ(TrainingHistoryPlayer::fromJson(ui::Json::parse(c.change)).direction(), c.direction);
    }
}

}  // namespace
}  // namespace hv
