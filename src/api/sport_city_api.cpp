#include "src/api/sport_city_api.h"

#include "src/api/api_client.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {
void raiseSportCityRevision() {
    sportCityRevision().setValue(sportCityRevision().value() + 1);
}
}  // namespace

ui::ValueNotifier<std::int64_t>& sportCityRevision() {
    static auto* revision = new ui::ValueNotifier<std::int64_t>(0);  // lives for the whole run
    return *revision;
}

ui::Future<BuildingList> SportCityApi::getBuildings(std::string teamId) const {
    return readPost<BuildingList>("/sportcity/GetBuildings", bodyOf({{"teamId", std::move(teamId)}}),
                                  {.decode = &BuildingList::fromJson});
}

ui::Future<CityAppearance> SportCityApi::getCityAppearance(std::string teamId) const {
    return readPost<CityAppearance>("/sportcity/GetCityAppearance", bodyOf({{"teamId", std::move(teamId)}}),
                                    {.decode = &CityAppearance::fromJson});
}

ui::Future<void> SportCityApi::updateBuildingLevel(std::string teamId, std::string building,
                                                   std::int64_t targetLevel) const {
    return afterWrite(
        apiPost<void>("/sportcity/UpdateBuildingLevel", {.body = bodyOf({{"teamId", std::move(teamId)},
                                                                         {"building", std::move(building)},
                                                                         {"targetLevel", targetLevel}})}),
        [] {
            invalidateReads("/sportcity/GetBuildings");
            raiseSportCityRevision();
            notifyEconomyChanged();
        });
}

ui::Future<void> SportCityApi::updateCityAppearance(std::string teamId,
                                                    const CityAppearance& appearance) const {
    return afterWrite(
        apiPost<void>("/sportcity/UpdateCityAppearance",
                      {.body = bodyOf({{"teamId", std::move(teamId)}, {"appearance", appearance.toJson()}})}),
        [] {
            invalidateReads("/sportcity/GetCityAppearance");
            raiseSportCityRevision();
        });
}

}  // namespace hv
