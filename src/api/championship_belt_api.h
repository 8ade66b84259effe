#pragma once
// ChampionshipBeltApi: the championship belt that passes from team to team ("/championshipbelt/").

#include <cstdint>
#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/club_honours.g.h"

namespace hv {

class ChampionshipBeltApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // The first page of the belt's holders; the size is kept within 1 to 100.
    ui::Future<ChampionshipBelt> getChampionshipBelt(std::int64_t size) const;
    ui::Future<TeamChampionshipBelt> getTeamChampionshipBelt(std::string teamId) const;
};

}  // namespace hv
