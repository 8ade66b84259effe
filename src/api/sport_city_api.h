#pragma once
// A club's facility buildings and the look of its city.

#include <cstdint>
#include <string>

#include "src/api/models/city_appearance.h"
#include "src/api/models/sport_city.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

// Raised by 1 after every accepted building or city change; the sport city views read again on it.
ui::ValueNotifier<std::int64_t>& sportCityRevision();

class SportCityApi {
public:
    // Shared while in flight, never held.
    ui::Future<BuildingList> getBuildings(std::string teamId) const;
    // Fails with "Invalid city appearance" on a look the client does not accept.
    ui::Future<CityAppearance> getCityAppearance(std::string teamId) const;
    // Building work costs money: the economy reads go too.
    ui::Future<void> updateBuildingLevel(std::string teamId, std::string building,
                                         std::int64_t targetLevel) const;
    ui::Future<void> updateCityAppearance(std::string teamId, const CityAppearance& appearance) const;
};

}  // namespace hv
