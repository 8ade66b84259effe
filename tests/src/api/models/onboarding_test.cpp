// Onboarding, team registration and achievement records.

#include "edge_case_table.h"
#include "src/api/models/onboarding.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(OnboardingRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"Onboarding", R"({})",
         R"({"welcomeGame": null, "scoutOffer": null, "firstPractice": null, "afterWelcomeTourStep": null,
             "firstSteps": {"isOffered": false, "isClosed": false, "done": []}})"},
        {"OnboardingScoutOffer", R"({"playerId": "P"})",
         R"({"avatar": {"skinColor": 0, "hairColor": 0, "hairType": 0, "faceType": 0, "eyebrowType": 0,
                        "eyeType": 0, "noseType": 0, "mouthType": 0}})"},
        {"UnlockedAchievement", R"({"nextLevel": "x"})", R"({"nextLevel": null, "levels": []})"},
        {"UnseenUnlock", R"({"teamId": 42})", R"({"teamId": "42", "playerId": null})"},
        {"AchievementSuggestion", R"({"suggestion": null})", R"({"suggestion": null})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(OnboardingRecords, Writers) {
    expectWritten(
        "Onboarding", "{}",
        R"({"welcomeGame": null, "afterWelcomeTourStep": null, "scoutOffer": null, "firstPractice": null,
                      "firstSteps": {"isOffered": false, "isClosed": false, "done": []}})");
    expectWritten("AchievementSuggestion", R"({"suggestion": null})", R"({"suggestion": null})");
    expectWritten("AchievementSuggestion", R"({"suggestion": {"code": "Scorer", "x": 1}})",
                  R"({"suggestion": {"code": "Scorer"}})");
    EXPECT_EQ(CreateTeamRequest({.name = "Bees", .arenaName = "Hive", .countryId = "IT"}).toJson().dump(),
              R"({"name":"Bees","arenaName":"Hive","countryId":"IT"})");
}

}  // namespace
}  // namespace hv
