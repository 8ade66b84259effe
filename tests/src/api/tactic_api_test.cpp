// Tactics and training.

#include "src/api/tactic_api.h"

#include <gtest/gtest.h>

#include "src/api/models/arena.g.h"
#include "src/api/models/tactic_helpers.h"
#include "src/api/training_api.h"
#include "tests/src/api/endpoint_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class TacticApiTest : public EndpointFixture {
protected:
    const std::vector<std::string> tacticReads{"/calendar/GetSubscriptions", "/tactic/GetTeamTactics",
                                               "/team/GetCalendar", "/team/GetNextMatch"};
};

Tactic tacticWithVersion(std::optional<std::string> version) {
    ui::JsonObject json{{"id", "tc"}, {"name", "Press"}};
    if (version) json.set("version", *version);
    return Tactic::fromJson(Json(json));
}

TEST_F(TacticApiTest, PathsBodiesAndDroppedReads) {
    const TacticApi tactics;
    const TrainingApi training;
    const Tactic unversioned = tacticWithVersion(std::nullopt);
    const Tactic versioned = tacticWithVersion("v7");
    const std::vector<TacticPosition> positions{
        TacticPosition::fromJson(Json::parse(R"({"playerId":"p1"})"))};
    // the save bodies themselves are the tactic records' (tested there); here the choice of body
    const std::string updateBody = unversionedTacticSaveBody(unversioned, positions, std::nullopt).dump();
    const std::string saveBody =
        unversionedTacticSaveBody(unversioned, positions, std::vector<std::string>{}).dump();
    const std::string versionedBody = versionedTacticSaveBody(versioned, positions, {"p1"}).dump();
    const std::string newMatchBody =
        versionedTacticSaveBody(versioned, positions, {"p1"}, NewMatchTactic{"m", "t"}).dump();
    EXPECT_EQ(Json::parse(updateBody).find("players"), nullptr);
    EXPECT_EQ(Json::parse(saveBody)["players"], Json::array());
    EXPECT_EQ(Json::parse(versionedBody)["expectedVersion"], Json("v7"));
    // the versioned save always writes the expected version, also when there is none
    EXPECT_EQ(Json::parse(versionedTacticSaveBody(unversioned, positions, {}).dump())
                  .find("expectedVersion")
                  ->dump(),
              "null");
    const auto write = [&](const char* name, std::function<ui::Future<void>()> call, const char* path,
                           const char* body) {
        return EndpointCase{name,       std::move(call),      path,       body, tacticReads,
                            {"tactic"}, R"({"response":{}})", tacticReads};
    };
    runCases({
        {"tactic", [&] { return done(tactics.getTactic("tc")); }, "/tactic/GetTactic",
         R"({"tacticId":"tc","id":"tc"})"},
        {"team tactics", [&] { return done(tactics.getTeamTactics("t")); }, "/tactic/GetTeamTactics",
         R"({"teamId":"t"})"},
        {"match tactic", [&] { return done(tactics.getMatchTactic("m", "t")); }, "/tactic/GetMatchTactic",
         R"({"teamId":"t","matchId":"m"})"},
        {"tactic players", [&] { return done(tactics.getTacticPlayers("tc")); }, "/tactic/GetTacticPlayers",
         R"({"tacticId":"tc","id":"tc"})"},
        {"preparation history", [&] { return done(tactics.getMatchPreparationHistory("t", "m")); },
         "/tactic/GetMatchPreparationHistory", R"({"teamId":"t","matchId":"m"})"},
        {"edit read", [&] { return done(tactics.getMatchTacticForEdit("m", "t")); },
         "/tactic/GetMatchTacticForEdit", R"({"teamId":"t","matchId":"m"})"},
        write(
            "save without players", [&] { return done(tactics.saveTactic(unversioned, positions)); },
            "/tactic/UpdateTactic", updateBody.c_str()),
        write(
            "save with no players", [&] { return done(tactics.saveTactic(unversioned, positions, {{}})); },
            "/tactic/SaveTactic", saveBody.c_str()),
        write(
            "versioned save", [&] { return done(tactics.saveVersionedTactic(versioned, positions, {"p1"})); },
            "/tactic/SaveVersionedTactic", versionedBody.c_str()),
        write(
            "new match tactic",
            [&] { return done(tactics.saveNewMatchTactic("m", "t", versioned, positions, {"p1"})); },
            "/tactic/SaveNewMatchTactic", newMatchBody.c_str()),
        write(
            "create match tactic", [&] { return done(tactics.createMatchTactic("m", "t")); },
            "/tactic/CreateMatchTactic", R"({"matchId":"m","teamId":"t"})"),
        write(
            "preset", [&] { return done(tactics.createTacticPreset("t", "A", std::nullopt)); },
            "/tactic/CreateTacticPreset", R"({"teamId":"t","name":"A"})"),
        write(
            "preset from a source", [&] { return done(tactics.createTacticPreset("t", "A", "s")); },
            "/tactic/CreateTacticPreset", R"({"teamId":"t","name":"A","sourceTacticId":"s"})"),
        write(
            "rename preset", [&] { return done(tactics.renameTacticPreset("tc", "B")); },
            "/tactic/RenameTacticPreset", R"({"tacticId":"tc","name":"B"})"),
        write(
            "delete preset", [&] { return done(tactics.deleteTacticPreset("tc")); },
            "/tactic/DeleteTacticPreset", R"({"tacticId":"tc"})"),
        write(
            "competition tactic",
            [&] { return done(tactics.createCompetitionTactic("t", "Scrimmage", "s")); },
            "/tactic/CreateCompetitionTactic",
            R"({"teamId":"t","matchType":"Scrimmage","sourceTacticId":"s"})"),
        write(
            "clear competition tactic", [&] { return done(tactics.clearCompetitionTactic("t", "Cup")); },
            "/tactic/ClearCompetitionTactic", R"({"teamId":"t","matchType":"Cup"})"),
        write(
            "overwrite", [&] { return done(tactics.overwriteTactic("a", "b")); }, "/tactic/OverwriteTactic",
            R"({"targetTacticId":"a","sourceTacticId":"b"})"),
        write(
            "default", [&] { return done(tactics.setDefaultTactic("tc")); }, "/tactic/SetDefaultTactic",
            R"({"tacticId":"tc"})"),
        write(
            "delete", [&] { return done(tactics.deleteTactic("tc")); }, "/tactic/DeleteTactic",
            R"({"tacticId":"tc","id":"tc"})"),
        {"training", [&] { return done(training.getTraining("t")); }, "/team/GetTraining",
         R"({"teamId":"t","id":"t"})"},
        {"player training history", [&] { return done(training.getPlayerTrainingHistory("p")); },
         "/player/GetTrainingHistory", R"({"playerId":"p","id":"p"})"},
        {"update training",
         [&] {
             return done(training.updateTraining("t", "Passing", {"PointGuard", "Center"}));
         },
         "/team/UpdateTraining",
         R"({"teamId":"t","trainingType":"Passing","trainingPositions":["PointGuard","Center"]})",
         {"/team/GetTraining", "/team/GetTrainingHistory"}},
        {"training history", [&] { return done(training.getTrainingHistory("t", true, false, true)); },
         "/team/GetTrainingHistory",
         R"({"teamId":"t","staminaDrops":true,"freeThrowStaminaPops":true,"skillDrops":false,"offset":0,"size":30})"},
        {"latest training", [&] { return done(training.getTrainingHistory("t", true, true, true, 1)); },
         "/team/GetTrainingHistory",
         R"({"teamId":"t","staminaDrops":true,"freeThrowStaminaPops":true,"skillDrops":true,"offset":0,"size":1})"},
        {"national training history",
         [&] { return done(training.getNationalTeamTrainingHistory("n", false, 200, true, false)); },
         "/team/GetNationalTeamTrainingHistory",
         R"({"teamId":"n","staminaDrops":false,"freeThrowStaminaPops":false,"skillDrops":true,"offset":200,"size":200})"},
    });
}

TEST_F(TacticApiTest, TacticWritesDropTheirReadsBeforeTheRequestToo) {
    const TacticApi tactics;
    seedProbes();
    hold();
    auto write = tactics.setDefaultTactic("tc");
    flush();
    EXPECT_EQ(droppedProbes(), tacticReads);  // before the server answered
    EXPECT_TRUE(events.empty());
    http->last()->reply(200, R"({"response":null})");
    await(write);
    EXPECT_EQ(events, (std::vector<std::string>{"tactic"}));
}

TEST_F(TacticApiTest, ReplyShapes) {
    const TacticApi tactics;
    answer(200, R"({"response":null})");
    EXPECT_FALSE(await(tactics.getMatchTactic("m", "t")).has_value());
    answer(200, R"({"response":{"id":"tc","name":"Zone"}})");
    EXPECT_EQ(await(tactics.getMatchTactic("m", "t"))->name(), "Zone");

    struct Case {
        const char* reply;
        int changes;  // -1: the call fails
    };
    const Case cases[] = {
        {R"({"changes":null})", 0},         {R"({})", 0},
        {R"({"changes":[{"a":1},{}]})", 2}, {R"({"changes":[1]})", -1},
        {R"({"changes":"x"})", -1},         {R"([])", -1},
    };
    for (const auto& row : cases) {
        answer(200, std::string(R"({"response":)") + row.reply + "}");
        auto history = tactics.getMatchPreparationHistory("t", "m");
        if (row.changes < 0) {
            EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(history)), nullptr) << row.reply;
        } else {
            EXPECT_EQ(static_cast<int>(await(history).size()), row.changes) << row.reply;
        }
    }
}

}  // namespace
}  // namespace hv::testing

namespace hv::testing {
namespace {

// The records these reads return, where the reads' own rules touch them.
TEST(TrainingAndArenaRecords, ReadRules) {
    // whole numbers of a session: the integer part of any number (7.5 reads 7), null when not numeric
    struct Case {
        const char* json;
        std::optional<std::int64_t> gameShape;
    };
    for (const Case& row : {Case{R"({"gameShape":7.0})", 7}, Case{R"({"gameShape":7.5})", 7},
                            Case{R"({"gameShape":"x"})", std::nullopt}, Case{R"({})", std::nullopt}}) {
        EXPECT_EQ(PlayerTrainingSession::fromJson(Json::parse(row.json)).gameShape(), row.gameShape)
            << row.json;
    }
    EXPECT_FALSE(PlayerTrainingHistory::fromJson(Json::parse("{}")).currentTrainingPositions().has_value());
    EXPECT_TRUE(PlayerTrainingSession::fromJson(Json::parse("{}")).trainingPositions().empty());

    const Json look = ApiArenaAppearance::fromJson(Json::parse(R"({"seatColor":"#102030"})")).toJson();
    EXPECT_EQ(look.size(), 31u);
    EXPECT_EQ(look["seatColor"], Json("#102030"));
    EXPECT_TRUE(look.contains("isCourtMatte") && look["isCourtMatte"].isNull());
}

}  // namespace
}  // namespace hv::testing
