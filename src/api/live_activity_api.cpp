#include "src/api/live_activity_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

ui::Future<LiveActivitySnapshotDto> LiveActivityApi::getSnapshot() const {
    return apiPost<LiveActivitySnapshotDto>("/liveActivity/GetSnapshot",
                                            {.decode = &LiveActivitySnapshotDto::fromJson});
}

ui::Future<LiveCountryMatchesDto> LiveActivityApi::getCountryMatches(std::string countryId) const {
    return readPost<LiveCountryMatchesDto>("/liveActivity/GetCountryMatches",
                                           bodyOf({{"countryId", std::move(countryId)}}),
                                           {.decode = &LiveCountryMatchesDto::fromJson});
}

ui::Future<void> LiveActivityApi::ping() const {
    return apiPost<void>("/liveActivity/Ping");
}

}  // namespace hv
