#pragma once
// Push notification settings and the following of single matches. Nothing of it is cached.

#include <string>

#include "src/api/models/user.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

class MobilePushApi {
public:
    // A reply whose "preferences" is not an object fails the call.
    ui::Future<MobilePushSettings> getSettings() const;
    // Sends the whole preference map, keys the client does not know included.
    ui::Future<void> setSettings(const MobilePushSettings& settings) const;
    // The push state of one match; a reply that is not an object fails the call.
    ui::Future<ui::JsonObject> getMatch(std::string matchId) const;
    ui::Future<void> setFollowing(std::string matchId, bool following) const;
};

}  // namespace hv
