#include "src/state/preferences_provider.h"

#include "src/state/preference_sync.h"
#include "src/state/preferences_store.h"

namespace hv {

SitePreferences PreferencesNotifier::build() {
    ui::Remover remove = listenSitePreferences([weak = weak_from_this(), this](const SitePreferences& next) {
        if (weak.expired() || !mounted()) return;
        setState(next);
    });
    ref().onDispose(std::move(remove));
    return currentSitePreferences();
}

void PreferencesNotifier::updateUserPreference(std::string_view serverKey, const ui::Json& value) {
    savePreference(serverKey, value);
}

const ui::NotifierProvider<PreferencesNotifier> preferencesProvider{{.name = "preferencesProvider"}};

const ui::Provider<bool> prefer3DScenesProvider{
    [](ui::Ref& ref) {
        return ref.watch(
            preferencesProvider.select([](const SitePreferences& p) { return p.prefer3DScenes; }));
    },
    {.name = "prefer3DScenesProvider"}};

const ui::Provider<bool> soundEffectsEnabledProvider{
    [](ui::Ref& ref) {
        return ref.watch(
            preferencesProvider.select([](const SitePreferences& p) { return p.soundEffectsEnabled; }));
    },
    {.name = "soundEffectsEnabledProvider"}};

const ui::Provider<HeightUnit> heightUnitProvider{
    [](ui::Ref& ref) {
        const std::string name =
            ref.watch(preferencesProvider.select([](const SitePreferences& p) { return p.heightUnit; }));
        return resolveHeightUnit(heightUnitNamed(name), platformRegion());
    },
    {.name = "heightUnitProvider"}};

const ui::Provider<bool> gated3DScenesEnabledProvider{[](ui::Ref&) { return false; },
                                                      {.name = "gated3DScenesEnabledProvider"}};

std::string StoredSitePreferenceTexts::preferenceText(std::string_view field) const {
    const ui::Json value = currentSitePreferences().valueOf(field);
    return value.isString() ? value.asString() : std::string();
}

void StoredSitePreferenceTexts::savePreference(std::string_view name, const std::string& value) {
    hv::savePreference(name, ui::Json(value));
}

}  // namespace hv
