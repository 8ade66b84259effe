#pragma once
// The preferences the server keeps for the user.

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"

namespace hv {

class UserPreferencesApi {
public:
    // Never cached.
    ui::Future<AllPreferences> getAllPreferences() const;
    // Sends "key", "value" and "additionalText", absent values as null.
    ui::Future<void> setPreference(const SetPreferenceRequest& request) const;
};

}  // namespace hv
