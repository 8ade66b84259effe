#include "src/api/user_preferences_api.h"

#include "src/api/api_client.h"

namespace hv {

ui::Future<AllPreferences> UserPreferencesApi::getAllPreferences() const {
    return apiPost<AllPreferences>("/userpreferences/GetAllPreferences",
                                   {.decode = &AllPreferences::fromJson});
}

ui::Future<void> UserPreferencesApi::setPreference(const SetPreferenceRequest& request) const {
    return apiPost<void>("/userpreferences/SetPreference", {.body = request.toJson()});
}

}  // namespace hv
