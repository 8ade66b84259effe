#include "src/api/hq_activity_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/scrimmage_helpers.h"

namespace hv {

ui::Future<std::optional<BookedScrimmage>> HqActivityApi::getOverview(std::string teamId) const {
    return apiPost<std::optional<BookedScrimmage>>(
        "/scrimmage/GetOverview",
        {.body = bodyOf({{"teamId", std::move(teamId)}}), .decode = &bookedScrimmageOf});
}

}  // namespace hv
