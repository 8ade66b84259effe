#pragma once
// PromotionRaceApi: the promotion race of a league edition ("/promotionrace/GetPromotionRace").

#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/promotion_race.g.h"

namespace hv {

class PromotionRaceApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    ui::Future<PromotionRace> getPromotionRace(std::string competitionEditionId) const;
};

}  // namespace hv
