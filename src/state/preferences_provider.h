#pragma once
// The site preferences in the state container: the current record, kept in step with the
// preferences store, and the small values screens select from it.
//
//   bool scenes = ref().watch(prefer3DScenesProvider);
//   container.read(preferencesProvider.notifier())->updateUserPreference("ShowActiveBids", ui::Json(false));

#include <string_view>

#include "src/state/site_preferences.h"
#include "src/utils/height_unit.h"
#include "src/utils/site_preference_texts.h"
#include "toolkit/core/json.h"
#include "toolkit/state/notifier.h"
#include "toolkit/state/provider.h"

namespace hv {

class PreferencesNotifier final : public ui::Notifier<SitePreferences> {
public:
    // The store's current record; every record the store publishes becomes the state.
    SitePreferences build() override;
    // Saves one server preference (local at once, server in turn).
    void updateUserPreference(std::string_view serverKey, const ui::Json& value);
};

extern const ui::NotifierProvider<PreferencesNotifier> preferencesProvider;

extern const ui::Provider<bool> prefer3DScenesProvider;
extern const ui::Provider<bool> soundEffectsEnabledProvider;
// The `heightUnit` member resolved for the platform's region (auto becomes metric or imperial).
extern const ui::Provider<HeightUnit> heightUnitProvider;
// Whether the hub tabs behind the 3D-scene gate are offered: never.
extern const ui::Provider<bool> gated3DScenesEnabledProvider;

// The preferences as the list and dashboard helpers read and save them.
class StoredSitePreferenceTexts final : public SitePreferenceTexts {
public:
    std::string preferenceText(std::string_view field) const override;
    void savePreference(std::string_view name, const std::string& value) override;
};

}  // namespace hv
