#pragma once
// The milestones of a player's history: how often each kind of event happened, with the kind's label,
// for the history views.

#include <vector>

#include "src/api/models/club_honours.g.h"
#include "src/api/models/player_history.g.h"

namespace hv {

// One milestone per kind of event that occurs, in the fixed order of kinds ("Drafted", "AllStar",
// "MVPVote", "TripleDouble", "NTAppearance", "U21Appearance", "ThreePointContest", "Points", "Rebounds",
// "Assists", "Steals", "Blocks", "Transfer"); other kinds give none.
std::vector<Milestone> historyMilestones(const std::vector<PlayerHistoryEntry>& events);

}  // namespace hv
