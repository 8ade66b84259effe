// The build-up of a match: its records, whether it has content for a viewer, and the talk it gives
// the narration.

#include "edge_case_table.h"
#include "src/api/models/match_build_up_helpers.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

MatchBuildUp buildUpOf(std::string_view json) {
    return MatchBuildUp::fromJson(ui::Json::parse(json));
}

TEST(MatchBuildUpRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"MatchBuildUp", R"({"matchId": "M", "orloChallenge": null})", R"({"orloChallenge": null})"},
        {"MatchBuildUp", R"({"declaredByTeamIds": ["T1", 42, null]})",
         R"({"declaredByTeamIds": ["T1", "42", ""]})"},
        {"OrloChallenge", R"({"met": "true"})", R"({"met": null})"},
        {"OrloChallenge", R"({"met": false, "target": "20"})", R"({"met": false, "target": 20})"},
        {"PhraseChoice", R"({"numbers": [3, "x", 2.5]})", R"({"numbers": [3, 0, 2.5]})"},
    };
    model_testing::expectFieldCases(cases);
    expectWritten(
        "OrloChallenge", R"({"teamId": "T"})",
        R"({"teamId": "T", "kind": "", "playerId": null, "playerName": null, "target": 0, "average": null,
                      "met": null})");
    EXPECT_TRUE(buildUpOf(R"({"matchId": "M"})").toJson()["orloChallenge"].isNull());
    EXPECT_EQ(TrashTalkPick({.line = "We are ready", .number = JsNum(3)}).toJson().dump(),
              R"({"phraseKey":null,"line":"We are ready","playerId":null,"number":3,"stickerKey":null})");
}

TEST(MatchBuildUp, HasContentForAViewer) {
    struct Case {
        const char* name;
        const char* buildUp;
        const char* viewer;
        bool expected;
    };
    const Case cases[] = {
        {"a rivalry, for anyone", R"({"isRivalry": true})", "X", true},
        {"televised, seen by a side", R"({"isTelevised": true})", "H", true},
        {"televised, seen by neither club", R"({"isTelevised": true})", "X", false},
        {"televised, seen by nobody", R"({"isTelevised": true})", "", false},
        {"studied by the opponent, seen by a side", R"({"isStudiedByOpponent": true})", "A", true},
        {"studied by the opponent, seen by neither club", R"({"isStudiedByOpponent": true})", "X", false},
        {"a line of trash talk", R"({"trashTalk": [{}]})", "X", true},
        {"a speaker", R"({"speakerTeamId": "H"})", "X", true},
        {"a challenge", R"({"orloChallenge": {}})", "X", true},
        {"nothing", R"({"isNational": true, "declaredByTeamIds": ["H"]})", "H", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasContent(buildUpOf(c.buildUp), "H", "A", c.viewer), c.expected);
    }
    EXPECT_FALSE(hasContent(std::nullopt, "H", "A", "H"));
}

TEST(MatchBuildUp, NarrationTalkSeesTheClaimsAndChallengeFromTheirSides) {
    const MatchBuildUp buildUp = buildUpOf(R"({
        "trashTalk": [
            {"teamId": "A", "claim": "Scores 30", "playerId": "P9", "number": 30},
            {"teamId": "X", "claim": "Not a side"},
            {"teamId": "H", "claim": ""},
            {"teamId": "H", "claim": "Wins by 10", "number": 10.5}],
        "orloChallenge": {"teamId": "H", "kind": "Rebounds", "playerId": "P1", "target": 12}})");
    const std::optional<NarrationTalk> talk = narrationTalk(buildUp, "H", "A");
    ASSERT_TRUE(talk);
    EXPECT_TRUE(talk->hasTrashTalk);
    EXPECT_EQ(talk->claims,
              (std::vector<TalkClaim>{
                  {.side = MatchSide::away, .claim = "Scores 30", .playerId = "P9", .number = 30},
                  {.side = MatchSide::home, .claim = "Wins by 10", .number = 10.5},
              }));
    EXPECT_EQ(talk->challenge,
              (TalkChallenge{.side = MatchSide::home, .kind = "Rebounds", .playerId = "P1", .target = 12}));

    const std::optional<NarrationTalk> foreignLine =
        narrationTalk(buildUpOf(R"({"trashTalk": [{"teamId": "X"}]})"), "H", "A");
    ASSERT_TRUE(foreignLine);
    EXPECT_TRUE(foreignLine->hasTrashTalk);
    EXPECT_TRUE(foreignLine->claims.empty());
    EXPECT_FALSE(foreignLine->challenge);

    const std::optional<NarrationTalk> challengeOnly = narrationTalk(
        buildUpOf(R"({"orloChallenge": {"teamId": "A", "kind": "Points", "target": 20}})"), "H", "A");
    ASSERT_TRUE(challengeOnly);
    EXPECT_FALSE(challengeOnly->hasTrashTalk);
    EXPECT_EQ(challengeOnly->challenge->side, MatchSide::away);

    EXPECT_FALSE(narrationTalk(buildUpOf(R"({"orloChallenge": {"teamId": "X"}})"), "H", "A"));
    EXPECT_FALSE(narrationTalk(buildUpOf(R"({"isRivalry": true})"), "H", "A"));
    EXPECT_FALSE(narrationTalk(std::nullopt, "H", "A"));
}

}  // namespace
}  // namespace hv
