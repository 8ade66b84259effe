#include "src/api/club_legacy_api.h"

namespace hv {

ui::Future<ClubTimeline> ClubLegacyApi::getClubTimeline(std::string teamId) const {
    return read<ClubTimeline>("/clublegacy/GetClubTimeline", jsonBody({{"teamId", teamId}}),
                              {.decode = &ClubTimeline::fromJson});
}

ui::Future<RetiredJerseys> ClubLegacyApi::getRetiredJerseys(std::string teamId) const {
    return read<RetiredJerseys>("/clublegacy/GetRetiredJerseys", jsonBody({{"teamId", teamId}}),
                                {.decode = &RetiredJerseys::fromJson});
}

ui::Future<HomegrownPlayers> ClubLegacyApi::getHomegrownPlayers(std::string teamId) const {
    return read<HomegrownPlayers>("/clublegacy/GetHomegrownPlayers", jsonBody({{"teamId", teamId}}),
                                  {.decode = &HomegrownPlayers::fromJson});
}

ui::Future<void> ClubLegacyApi::retireJersey(std::string teamId, std::string playerId,
                                             std::int64_t number) const {
    ui::Future<void> reply =
        post<void>("/clublegacy/RetireJersey",
                   {.body = jsonBody({{"teamId", teamId}, {"playerId", playerId}, {"number", number}})});
    return reply.then([client = &client()] {
        client->invalidate(
            std::vector<std::string>{"/clublegacy/GetRetiredJerseys", "/clublegacy/GetClubTimeline"});
    });
}

}  // namespace hv
