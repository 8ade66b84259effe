#include "src/api/championship_belt_api.h"

#include <algorithm>

namespace hv {

ui::Future<ChampionshipBelt> ChampionshipBeltApi::getChampionshipBelt(std::int64_t size) const {
    return read<ChampionshipBelt>("/championshipbelt/GetChampionshipBelt",
                                  jsonBody({{"offset", 0}, {"size", std::clamp<std::int64_t>(size, 1, 100)}}),
                                  {.decode = &ChampionshipBelt::fromJson});
}

ui::Future<TeamChampionshipBelt> ChampionshipBeltApi::getTeamChampionshipBelt(std::string teamId) const {
    return read<TeamChampionshipBelt>("/championshipbelt/GetTeamChampionshipBelt",
                                      jsonBody({{"teamId", teamId}}),
                                      {.decode = &TeamChampionshipBelt::fromJson});
}

}  // namespace hv
