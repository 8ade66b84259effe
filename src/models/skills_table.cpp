#include "src/models/skills_table.h"

namespace hv {

SkillsTableTactic SkillsTableTactic::fromTactic(const Tactic& tactic) {
    return {.substitutions = tactic.substitutions(),
            .offense = tactic.offense(),
            .defense = tactic.defense(),
            .predictionFocus = tactic.predictionFocus(),
            .predictionPace = tactic.predictionPace(),
            .foulTrouble = tactic.foulTrouble(),
            .startersPolicy = tactic.keepStartersInBlowouts() ? "KeepStarters" : "RestStarters",
            .reboundingPrioritiesAvailable = tactic.reboundingPrioritiesAvailable(),
            .offensiveRebounding = tactic.offensiveRebounding(),
            .defensiveRebounding = tactic.defensiveRebounding()};
}

}  // namespace hv
