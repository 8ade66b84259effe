// Season rhythm, season recap, MVP vote, seasons and trophies.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/season.g.h"
#include "src/api/models/season_recap.g.h"
#include "src/api/models/season_rhythm.g.h"

namespace hv {
namespace {

using model_testing::expectFields;
using model_testing::expectWritten;
using ui::Json;

TEST(SeasonRhythm, EdgeCases) {
    expectFields("SeasonRhythm", "{}",
                 R"({"board": null, "roundPreview": null, "awayRecap": null, "weeklyRecap": null,
                     "streak": {"weeks": 0, "bestWeeks": 0, "nextMilestone": 0, "visitedThisWeek": false,
                                "tacticSetThisWeek": false, "weekEndsAt": ""}})");
    expectFields("SeasonRhythmRoundPreview", R"({"roundNumber": 3})",
                 R"({"game": {"matchId": "", "home": {"id": "", "name": "", "logo": null},
                              "away": {"id": "", "name": "", "logo": null}}})");
    expectFields("SeasonRhythmBoard", R"({"isMet": "yes", "conferenceRank": "4"})",
                 R"({"isMet": null, "conferenceRank": 4})");
    const SeasonRhythmWeeklyRecap recap =
        SeasonRhythmWeeklyRecap::fromJson(Json::parse(R"({"nextGames": "soon"})"));
    EXPECT_TRUE(recap.nextGames().empty());
    EXPECT_EQ(recap.toJson()["nextGames"].dump(), "[]");
}

TEST(SeasonRecap, EdgeCases) {
    expectFields("SeasonRecap", R"({"mvp": null})",
                 R"({"season": {"id": "", "number": 0, "isFinished": false}, "team": {"id": "", "name": ""},
                     "mvp": null, "trophies": []})");
    const Json written = SeasonRecap::fromJson(Json::parse(R"({"mvp": null})")).toJson();
    EXPECT_TRUE(written["mvp"].isNull());
    EXPECT_EQ(written["trophies"].dump(), "[]");
    expectWritten("SeasonRecapOpponent", R"({"name": "Rivals"})", R"({"id": null, "name": "Rivals"})");
    expectFields("MvpBallotSheet", R"({"candidates": [3]})",
                 R"({"ballot": null, "candidates": [{"player": {"id": "", "firstName": "", "lastName": ""},
                     "team": {"id": "", "name": ""}, "games": 0, "pointsPerGame": 0, "reboundsPerGame": 0,
                     "assistsPerGame": 0, "isOwnPlayer": false}]})");
}

TEST(MvpBallotChoices, FilledFromThePicksInOrder) {
    EXPECT_EQ(MvpBallotChoices::fromPicks({"p1"}).toJson().dump(),
              R"({"firstPlayerId":"p1","secondPlayerId":null,"thirdPlayerId":null})");
    EXPECT_EQ(MvpBallotChoices::fromPicks({"p1", "p2", "p3", "p4"}).toJson().dump(),
              R"({"firstPlayerId":"p1","secondPlayerId":"p2","thirdPlayerId":"p3"})");
}

TEST(SeasonListing, EmptyEndDateIsNull) {
    expectFields("Season", R"({"endDate": ""})", R"({"endDate": null})");
    expectWritten("Season", R"({"id": "s", "endDate": ""})",
                  R"({"id": "s", "number": 0, "startDate": "", "endDate": null, "lengthDays": 0})");
    expectFields("Season", R"({"endDate": "2026-06-30"})", R"({"endDate": "2026-06-30"})");
}

}  // namespace
}  // namespace hv
