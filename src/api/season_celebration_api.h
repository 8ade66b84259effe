#pragma once
// SeasonCelebrationApi: the end-of-season celebration a team sees once ("/seasoncelebration/").

#include <optional>
#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/season_extras.g.h"

namespace hv {

class SeasonCelebrationApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // None when there is no celebration to show (also for a reply of another shape).
    ui::Future<std::optional<SeasonCelebration>> getSeasonCelebration(std::string teamId) const;
    // Marks the celebration as seen; the next read asks the server again.
    ui::Future<void> acknowledgeSeasonCelebration(std::string celebrationId) const;
};

}  // namespace hv
