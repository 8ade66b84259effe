#pragma once
// MvpVoteApi: the most-valuable-player race of a competition edition and the manager's ballot
// ("/mvpvote/").

#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/season_recap.g.h"

namespace hv {

class MvpVoteApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // Always asks the server, so every call shows the current race.
    ui::Future<MvpRace> getMvpRace(std::string competitionEditionId) const;
    ui::Future<MvpBallotSheet> getMvpBallot(std::string competitionEditionId, std::string teamId) const;
    // The sheet after the vote; drops every cached ballot.
    ui::Future<MvpBallotSheet> castMvpBallot(std::string competitionEditionId, std::string teamId,
                                             MvpBallotChoices choices) const;
};

}  // namespace hv
