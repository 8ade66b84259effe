#pragma once
// ClubLegacyApi: the club-legacy page ("/clublegacy/"): the club timeline, the retired jerseys and the
// homegrown players, and retiring a jersey.

#include <cstdint>
#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/club_history.g.h"
#include "src/api/models/club_honours.g.h"
#include "src/api/models/player_extras.g.h"

namespace hv {

class ClubLegacyApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    ui::Future<ClubTimeline> getClubTimeline(std::string teamId) const;
    ui::Future<RetiredJerseys> getRetiredJerseys(std::string teamId) const;
    ui::Future<HomegrownPlayers> getHomegrownPlayers(std::string teamId) const;
    // Drops the retired jerseys and the club timeline.
    ui::Future<void> retireJersey(std::string teamId, std::string playerId, std::int64_t number) const;
};

}  // namespace hv
