// Tactic records, their copies and the bodies of the tactic saves.

#include "edge_case_table.h"
#include "src/api/models/tactic.g.h"
#include "src/api/models/tactic_helpers.h"

namespace hv {
namespace {

using model_testing::FieldCase;

const char* const savedTactic = R"({
    "id": "T1", "version": 12, "name": "Press", "matchType": "League", "substitutions": "CoachDecide",
    "offense": "Motion", "defense": "FullCourtPress", "predictionFocus": "None", "predictionPace": "Fast",
    "foulTrouble": "SitThem", "keepStartersInBlowouts": true, "reboundingPrioritiesAvailable": true,
    "offensiveRebounding": "CrashGlass", "attitude": "Normal", "attitudeRule": "Standard", "fixedEnthusiasm": 2.5,
    "centerDefense": "PowerForward", "source": {"id": "S", "name": "Preset"},
    "positions": [{"playerId": "P1", "type": "Main", "role": "PointGuard"}],
    "transferRestriction": "RecentlyBought", "extra": 1})";

TEST(TacticRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"Tactic", R"({"id": "T"})",
         R"({"offensiveRebounding": "Balanced", "defensiveRebounding": "Balanced"})"},
        {"Tactic", R"({"offensiveRebounding": null, "defensiveRebounding": "FastBreak"})",
         R"({"offensiveRebounding": "Balanced", "defensiveRebounding": "FastBreak"})"},
        {"Tactic", R"({"keepStartersInBlowouts": "true", "reboundingPrioritiesAvailable": true})",
         R"({"keepStartersInBlowouts": false, "reboundingPrioritiesAvailable": true})"},
        {"Tactic", R"({"version": 12})", R"({"version": "12"})"},
        {"Tactic", R"({"positions": {"playerId": "P"}})", R"({"positions": []})"},
        {"Tactic", R"({"positions": [{"playerId": "P", "role": 3}]})",
         R"({"positions": [{"playerId": "P", "type": "", "role": "3"}]})"},
        {"TeamTactics", R"({"saved": [{"id": "A"}]})",
         R"({"default": {"id": "", "name": null, "matchType": null}, "saved": [{"id": "A", "name": null, "matchType": null}]})"},
        {"TacticWithEligibility", R"({"transferRestriction": 5})",
         R"({"transferRestriction": "5", "offensiveRebounding": "Balanced"})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(Tactic, WritesOnlyItsOwnKeys) {
    const ui::Json written = Tactic::fromJson(ui::Json::parse(savedTactic)).toJson();
    EXPECT_EQ(written.size(), 24u);
    EXPECT_FALSE(written.contains("transferRestriction"));
    EXPECT_FALSE(written.contains("extra"));
    EXPECT_EQ(written.asObject().members().back().first, "positions");
    const ui::Json withEligibility =
        TacticWithEligibility::fromJson(ui::Json::parse(R"({"id": "T"})")).toJson();
    EXPECT_EQ(withEligibility.size(), 25u);
    EXPECT_EQ(withEligibility.asObject().members().back().first, "transferRestriction");
    EXPECT_TRUE(withEligibility["transferRestriction"].isNull());
    // The extending record writes exactly the Tactic's keys and values, then its own.
    ui::Json expected = Tactic::fromJson(ui::Json::parse(savedTactic)).toJson();
    expected.mutableObject().set("transferRestriction", "RecentlyBought");
    EXPECT_EQ(TacticWithEligibility::fromJson(ui::Json::parse(savedTactic)).toJson().dump(), expected.dump());
}

TEST(Tactic, CopyKeepsWhatIsNotGivenAndIsAlwaysAPlainTactic) {
    const TacticWithEligibility reply = TacticWithEligibility::fromJson(ui::Json::parse(savedTactic));
    const Tactic copy = reply.copyWith(
        {.name = std::nullopt, .offense = "Princeton", .positions = std::vector<TacticPosition>{}});
    EXPECT_EQ(copy.name(), "Press");
    EXPECT_EQ(copy.offense(), "Princeton");
    EXPECT_TRUE(copy.positions().empty());
    EXPECT_EQ(copy.fixedEnthusiasm(), JsNum(2.5));
    EXPECT_EQ(copy.centerDefense(), "PowerForward");
    EXPECT_EQ(copy.source(), TacticSource({.id = "S", .name = "Preset"}));
    EXPECT_EQ(copy.toJson().size(), 24u);
    EXPECT_EQ(reply.tactic().copyWith({}), reply.tactic());
    EXPECT_EQ(reply.tactic(), Tactic::fromJson(ui::Json::parse(savedTactic)));
}

TEST(MatchTacticEdit, TheReplyMustBeAnObject) {
    for (const char* reply : {"null", "[]", "\"x\"", "3"}) {
        SCOPED_TRACE(reply);
        EXPECT_THROW(MatchTacticEdit::fromJson(ui::Json::parse(reply)), std::invalid_argument);
    }
    const MatchTacticEdit empty = MatchTacticEdit::fromJson(ui::Json::object());
    EXPECT_EQ(empty.tactic(), TacticWithEligibility());
    EXPECT_EQ(empty.squad(), TacticPlayers());
    EXPECT_FALSE(empty.draft());
    const MatchTacticEdit edit = MatchTacticEdit::fromJson(ui::Json::parse(
        R"({"tactic": {"id": "T"}, "squad": {"players": [{"id": "P", "number": "9"}]}, "draft": true})"));
    EXPECT_EQ(edit.tactic().id(), "T");
    EXPECT_EQ(edit.squad().players().at(0).number(), JsNum(9));
    EXPECT_TRUE(edit.draft());
}

TEST(TacticSaveBodies, VersionedSaveSendsTheWholeTacticAndItsVersion) {
    const Tactic tactic = TacticWithEligibility::fromJson(ui::Json::parse(savedTactic)).tactic();
    const std::vector<TacticPosition> lineup = {
        TacticPosition({.playerId = "P2", .type = "Main", .role = "Center"})};
    const ui::Json body = versionedTacticSaveBody(tactic, lineup, {"P1", "P2"});
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.asObject()) keys.push_back(key);
    ASSERT_EQ(keys.size(), 27u);
    EXPECT_EQ(keys[23], "positions");
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 24, keys.end()),
              (std::vector<std::string>{"tacticId", "expectedVersion", "players"}));
    EXPECT_EQ(body["positions"].dump(), R"([{"playerId":"P2","type":"Main","role":"Center"}])");
    EXPECT_EQ(body["expectedVersion"].dump(), "\"12\"");
    EXPECT_EQ(body["tacticId"].dump(), "\"T1\"");

    const ui::Json draft =
        versionedTacticSaveBody(Tactic(), lineup, {}, NewMatchTactic{.matchId = "M", .teamId = "TM"});
    std::vector<std::string> tail;
    for (const auto& [key, value] : draft.asObject()) tail.push_back(key);
    EXPECT_EQ(std::vector<std::string>(tail.begin() + 24, tail.end()),
              (std::vector<std::string>{"tacticId", "expectedVersion", "matchId", "teamId", "players"}));
    EXPECT_TRUE(draft["expectedVersion"].isNull());
}

TEST(TacticSaveBodies, UnversionedSaveSendsOnlyTheSettings) {
    const Tactic tactic = Tactic::fromJson(ui::Json::parse(savedTactic));
    const std::vector<TacticPosition> lineup = {
        TacticPosition({.playerId = "P1", .type = "Main", .role = "PointGuard"})};
    EXPECT_EQ(
        unversionedTacticSaveBody(tactic, lineup, std::vector<std::string>{"P1"}).dump(),
        R"({"tacticId":"T1","expectedVersion":"12","players":["P1"],"substitutions":"CoachDecide","offense":"Motion",)"
        R"("defense":"FullCourtPress","predictionFocus":"None","predictionPace":"Fast","foulTrouble":"SitThem",)"
        R"("keepStartersInBlowouts":true,"offensiveRebounding":"CrashGlass","defensiveRebounding":"Balanced",)"
        R"("attitude":"Normal","pointGuardDefense":null,"shootingGuardDefense":null,"smallForwardDefense":null,)"
        R"("powerForwardDefense":null,"centerDefense":"PowerForward","positions":[{"playerId":"P1","type":"Main","role":"PointGuard"}]})");
    const ui::Json unversioned = unversionedTacticSaveBody(Tactic(), {}, std::nullopt);
    EXPECT_FALSE(unversioned.contains("expectedVersion"));
    EXPECT_FALSE(unversioned.contains("players"));
}

TEST(TacticSaveBodies, SquadIsTheCallUpsThenTheSlottedPlayersOnce) {
    const std::vector<TacticPosition> lineup = {
        TacticPosition({.playerId = "P3", .type = "Main", .role = "PointGuard"}),
        TacticPosition({.playerId = "P1", .type = "Backup", .role = "PointGuard"}),
        TacticPosition({.playerId = "P4", .type = "Main", .role = "Center"}),
        TacticPosition({.playerId = "P3", .type = "Reserve", .role = "Center"}),
    };
    EXPECT_EQ(tacticSquadPlayerIds({"P1", "P2"}, lineup), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
}

}  // namespace
}  // namespace hv
