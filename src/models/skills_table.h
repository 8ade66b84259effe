#pragma once
// The tactic settings the skills table shows beside a roster.

#include <string>

#include "src/api/models/tactic.g.h"

namespace hv {

struct SkillsTableTactic {
    std::string substitutions;
    std::string offense;
    std::string defense;
    std::string predictionFocus;
    std::string predictionPace;
    std::string foulTrouble;
    std::string startersPolicy;  // "KeepStarters" or "RestStarters"
    bool reboundingPrioritiesAvailable = false;
    std::string offensiveRebounding;
    std::string defensiveRebounding;

    static SkillsTableTactic fromTactic(const Tactic& tactic);
    friend bool operator==(const SkillsTableTactic&, const SkillsTableTactic&) = default;
};

}  // namespace hv
