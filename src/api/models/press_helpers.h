#pragma once
// What the proposal screens derive from the community records.

#include "src/api/models/press.g.h"

namespace hv {

// A proposal the home page offers: open, not voted on by the manager and not dismissed.
bool isHomeProposal(const ProposalBoardEntry& entry);

}  // namespace hv
