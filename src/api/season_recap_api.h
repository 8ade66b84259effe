#pragma once
// SeasonRecapApi: the end-of-season recap of a team ("/seasonrecap/GetSeasonRecap").

#include <optional>
#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/season_recap.g.h"

namespace hv {

class SeasonRecapApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // "seasonId" is sent as null without a season (the latest season).
    ui::Future<SeasonRecap> getSeasonRecap(std::string teamId,
                                           std::optional<std::string> seasonId = {}) const;
};

}  // namespace hv
