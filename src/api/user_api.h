#pragma once
// The signed-in manager's own account: beta terms, user name, profile picture, invite codes, sidebar
// pins, and the public profile of any manager.

#include <cstdint>
#include <string>
#include <vector>

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"

namespace hv {

class UserApi {
public:
    // "/user/AcceptBetaTerms"; then drops "/user/GetMe".
    ui::Future<void> acceptBetaTerms(std::int64_t version) const;
    // "/user/ChangeUsername" and "/user/DeleteProfilePicture"; then drop "/user/GetMe" and
    // "/user/GetProfile".
    ui::Future<void> changeUsername(std::string username) const;
    ui::Future<void> deleteProfilePicture() const;
    // Shared while in flight, never held. A reply without a "codes" list gives none.
    ui::Future<std::vector<InviteCode>> getMyInviteCodes() const;
    // The screen keys of the pins: the "screenKey" of every pin object; other entries, and pins without
    // a screen key, are skipped.
    ui::Future<std::vector<std::string>> getSidebarPins() const;
    // "/user/UpdateSidebarPins"; then drops "/user/GetSidebarPins".
    ui::Future<void> updateSidebarPins(std::vector<std::string> screenKeys) const;
    // Shared while in flight, retried once after a transient failure, never held.
    ui::Future<UserProfile> getProfile(std::string userId) const;
};

}  // namespace hv
