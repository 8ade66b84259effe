#pragma once
// Community proposals and the manager's votes.

#include <string>

#include "src/api/models/community.g.h"
#include "src/api/models/press.g.h"
#include "toolkit/core/future.h"

namespace hv {

class ProposalApi {
public:
    ui::Future<ProposalBoard> getProposals() const;
    ui::Future<ProposalPage> getProposal(std::string proposalId) const;
    // Drops "/proposal/GetProposals" and "/proposal/GetProposal".
    ui::Future<ProposalPage> castProposalVote(std::string proposalId, std::string proposalOptionId) const;
    // Drops "/proposal/GetProposals".
    ui::Future<ProposalBoard> dismissProposal(std::string proposalId) const;
};

}  // namespace hv
