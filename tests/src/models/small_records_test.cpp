// Efficiency of a stat line and the skills table's tactic.

#include <gtest/gtest.h>

#include "src/models/efficiency.h"
#include "src/models/skills_table.h"

namespace hv {
namespace {

TEST(EfficiencyLine, CountsMissesAndTurnoversAgainst) {
    const auto line = PlayerStatLine::fromJson(ui::Json::parse(
        R"({"points":20,"totalRebounds":8,"assists":5,"steals":2,"blocks":1,"fieldGoalsAttempts":15,
            "fieldGoals":8,"freeThrowsAttempts":6,"freeThrows":4,"turnovers":3,"minutes":30,"plusMinus":-4})"));
    const EfficiencyLine eff = EfficiencyLine::fromStatLine(line);
    EXPECT_DOUBLE_EQ(eff.efficiency(), 20 + 8 + 5 + 2 + 1 - 7 - 2 - 3);
    EXPECT_DOUBLE_EQ(EfficiencyLine::fromStatLine(PlayerStatLine::fromJson(ui::Json::object())).efficiency(),
                     0);
}

TEST(SkillsTableTactic, CopiesSettingsAndNamesTheStartersPolicy) {
    ui::JsonObject json =
        ui::Json::parse(
            R"({"id":"t1","substitutions":"Normal","offense":"Motion","defense":"ManToMan","predictionFocus":"Inside",
            "predictionPace":"Fast","foulTrouble":"Careful","keepStartersInBlowouts":true,
            "reboundingPrioritiesAvailable":true,"offensiveRebounding":"Crash","defensiveRebounding":"Box"})")
            .asObject();
    const SkillsTableTactic keep = SkillsTableTactic::fromTactic(Tactic::fromJson(ui::Json(json)));
    EXPECT_EQ(keep, (SkillsTableTactic{"Normal", "Motion", "ManToMan", "Inside", "Fast", "Careful",
                                       "KeepStarters", true, "Crash", "Box"}));
    json.set("keepStartersInBlowouts", false);
    EXPECT_EQ(SkillsTableTactic::fromTactic(Tactic::fromJson(ui::Json(json))).startersPolicy, "RestStarters");
}

}  // namespace
}  // namespace hv
