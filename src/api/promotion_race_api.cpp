#include "src/api/promotion_race_api.h"

namespace hv {

ui::Future<PromotionRace> PromotionRaceApi::getPromotionRace(std::string competitionEditionId) const {
    return read<PromotionRace>("/promotionrace/GetPromotionRace",
                               jsonBody({{"competitionEditionId", competitionEditionId}}),
                               {.decode = &PromotionRace::fromJson});
}

}  // namespace hv
