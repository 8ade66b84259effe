#include "src/api/achievement_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/realtime/request_once_id.h"

namespace hv {

ui::Future<UnseenUnlocks> AchievementApi::getUnseen() const {
    return apiPost<UnseenUnlocks>("/achievement/GetUnseen", {.decode = &UnseenUnlocks::fromJson});
}

ui::Future<UnlockedAchievements> AchievementApi::getUnlocked(std::string userId) const {
    return apiPost<UnlockedAchievements>(
        "/achievement/GetUnlocked",
        {.body = bodyOf({{"userId", std::move(userId)}}), .decode = &UnlockedAchievements::fromJson});
}

ui::Future<AchievementSuggestion> AchievementApi::getSuggestion() const {
    return apiPost<AchievementSuggestion>("/achievement/GetSuggestion",
                                          {.decode = &AchievementSuggestion::fromJson});
}

ui::Future<void> AchievementApi::markSeen(std::vector<std::string> userAchievementIds) const {
    const std::string onceId = newRequestOnceId();
    return apiPost<void>("/achievement/MarkSeen",
                         {.body = bodyOf({{"userAchievementIds", ui::JsonArray(userAchievementIds.begin(),
                                                                               userAchievementIds.end())},
                                          {"originInstanceId", onceId}}),
                          .headers = {{"X-Request-Once-Id", onceId}}});
}

}  // namespace hv
