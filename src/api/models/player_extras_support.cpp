// Hand-written pieces of the smaller player records (player_extras.g.h): the ranked places of a scope.

#include <algorithm>

#include "src/api/models/player_extras.g.h"

namespace hv {

std::vector<PlayerRankPlace> readRankedPlaces(const ui::JsonObject& map) {
    std::vector<PlayerRankPlace> places = jsonList(map["places"], &PlayerRankPlace::fromJson);
    std::erase_if(places, [](const PlayerRankPlace& place) { return place.rank() <= 0; });
    return places;
}

}  // namespace hv
