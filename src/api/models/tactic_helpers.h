#pragma once
// The request bodies of the tactic saves, built from a tactic.

#include <optional>
#include <string>
#include <vector>

#include "src/api/models/tactic.g.h"

namespace hv {

// The match a new match tactic is created for.
struct NewMatchTactic {
    std::string matchId;
    std::string teamId;
};

// The body of a versioned save: the tactic's 24 keys (never "transferRestriction") with "positions"
// replaced by the given lineup, then "tacticId", "expectedVersion" (null too), for a match tactic
// not created yet "matchId" and "teamId", and "players".
ui::Json versionedTacticSaveBody(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                 const std::vector<std::string>& players,
                                 const std::optional<NewMatchTactic>& newMatch = std::nullopt);

// The body of an unversioned save: "tacticId", "expectedVersion" (only when the tactic has a
// version), "players" (only when given), the settings and the five position defenses, and
// "positions". It carries no name, match type, attitude rule, fixed enthusiasm, rebounding-priority
// flag or source.
ui::Json unversionedTacticSaveBody(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                   const std::optional<std::vector<std::string>>& players);

// The match squad of a save: the called-up players in their order, then every slotted player not yet
// among them in slot order, each once.
std::vector<std::string> tacticSquadPlayerIds(const std::vector<std::string>& calledUp,
                                              const std::vector<TacticPosition>& positions);

}  // namespace hv
