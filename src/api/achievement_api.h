#pragma once
// Achievements: the unlocks the user has not seen yet, a user's unlocked achievements, the next
// suggested one, and marking unlocks as seen. Nothing is cached.

#include <string>
#include <vector>

#include "src/api/models/onboarding.g.h"
#include "toolkit/core/future.h"

namespace hv {

class AchievementApi {
public:
    ui::Future<UnseenUnlocks> getUnseen() const;
    ui::Future<UnlockedAchievements> getUnlocked(std::string userId) const;
    ui::Future<AchievementSuggestion> getSuggestion() const;
    // One new request-once id goes both in the body ("originInstanceId") and in the header, so that the
    // realtime echo of this change is recognised as the client's own.
    ui::Future<void> markSeen(std::vector<std::string> userAchievementIds) const;
};

}  // namespace hv
