#pragma once
// Hand-written pieces of the tactic records (tactic.g.h): the named-argument copy of a tactic.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

class TacticPosition;

// Tactic::copyWith: a field left unset keeps its value. The match type, the rebounding-priority
// flag, the attitude rule, the fixed enthusiasm, the position defenses and the source are always
// carried over.
struct TacticChanges {
    std::optional<std::string> attitude;
    std::optional<std::string> defense;
    std::optional<std::string> defensiveRebounding;
    std::optional<std::string> foulTrouble;
    std::optional<std::string> id;
    std::optional<bool> keepStartersInBlowouts;
    std::optional<std::string> name;
    std::optional<std::string> offense;
    std::optional<std::string> offensiveRebounding;
    std::optional<std::vector<TacticPosition>> positions;
    std::optional<std::string> predictionFocus;
    std::optional<std::string> predictionPace;
    std::optional<std::string> substitutions;
    std::optional<std::string> version;
};

}  // namespace hv
