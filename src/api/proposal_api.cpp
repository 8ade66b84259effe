#include "src/api/proposal_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

ui::Future<ProposalBoard> ProposalApi::getProposals() const {
    return readPost<ProposalBoard>("/proposal/GetProposals", ui::Json::object(),
                                   {.decode = &ProposalBoard::fromJson});
}

ui::Future<ProposalPage> ProposalApi::getProposal(std::string proposalId) const {
    return readPost<ProposalPage>("/proposal/GetProposal", bodyOf({{"proposalId", std::move(proposalId)}}),
                                  {.decode = &ProposalPage::fromJson});
}

ui::Future<ProposalPage> ProposalApi::castProposalVote(std::string proposalId,
                                                       std::string proposalOptionId) const {
    return dropAfter(
        apiPost<ProposalPage>("/proposal/CastProposalVote",
                              {.body = bodyOf({{"proposalId", std::move(proposalId)},
                                               {"proposalOptionId", std::move(proposalOptionId)}}),
                               .decode = &ProposalPage::fromJson}),
        {"/proposal/GetProposals", "/proposal/GetProposal"});
}

ui::Future<ProposalBoard> ProposalApi::dismissProposal(std::string proposalId) const {
    return dropAfter(apiPost<ProposalBoard>("/proposal/DismissProposal",
                                            {.body = bodyOf({{"proposalId", std::move(proposalId)}}),
                                             .decode = &ProposalBoard::fromJson}),
                     {"/proposal/GetProposals"});
}

}  // namespace hv
