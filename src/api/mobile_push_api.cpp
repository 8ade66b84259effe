#include "src/api/mobile_push_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_support.h"
#include "src/api/endpoint_writes.h"

namespace hv {

ui::Future<MobilePushSettings> MobilePushApi::getSettings() const {
    return apiPost<MobilePushSettings>("/mobilepush/GetSettings",
                                       {.body = ui::Json::object(), .decode = &MobilePushSettings::fromJson});
}

ui::Future<void> MobilePushApi::setSettings(const MobilePushSettings& settings) const {
    return apiPost<void>("/mobilepush/SetSettings", {.body = settings.preferences()});
}

ui::Future<ui::JsonObject> MobilePushApi::getMatch(std::string matchId) const {
    return apiPost<ui::JsonObject>(
        "/mobilepush/GetMatch", {.body = bodyOf({{"matchId", std::move(matchId)}}), .decode = &rawObjectOf});
}

ui::Future<void> MobilePushApi::setFollowing(std::string matchId, bool following) const {
    return apiPost<void>("/mobilepush/SetFollowing",
                         {.body = bodyOf({{"matchId", std::move(matchId)}, {"following", following}})});
}

}  // namespace hv
