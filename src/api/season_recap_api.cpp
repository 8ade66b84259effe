#include "src/api/season_recap_api.h"

namespace hv {

ui::Future<SeasonRecap> SeasonRecapApi::getSeasonRecap(std::string teamId,
                                                       std::optional<std::string> seasonId) const {
    return read<SeasonRecap>(
        "/seasonrecap/GetSeasonRecap",
        jsonBody({{"teamId", teamId}, {"seasonId", seasonId ? ui::Json(*seasonId) : ui::Json(nullptr)}}),
        {.decode = &SeasonRecap::fromJson});
}

}  // namespace hv
