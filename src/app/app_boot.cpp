#include "src/app/app_boot.h"

#include "src/api/read_failures.h"
#include "src/app/app_areas.h"
#include "src/config/key_value_store.h"
#include "src/config/ui_customization.h"
#include "src/i18n/i18n.h"
#include "src/i18n/language_selection.h"
#include "src/nav/hubs/hub_navigators.h"
#include "src/platform/desktop_window.h"
#include "src/realtime/updates/realtime_services.h"
#include "src/services/sound/sound_effects.h"
#include "src/state/preferences_store.h"
#include "src/state/site_preferences.h"
#include "src/vantor_updates/vantor_client.h"

namespace hv {

namespace {

AppBootHooks::Task orNothing(const AppBootHooks::Task& task) {
    if (task) return task;
    return [] { return ui::Future<void>::value(); };
}

AppBootHooks::Call orNothing(const AppBootHooks::Call& call) {
    if (call) return call;
    return [] {};
}

// The stored preferences' language (or the start address's), selected and waited for.
ui::Future<void> runLocalization() {
    auto ready = PreferencesStore::instance().ready();
    co_await ready;
    auto selected = runLocalizationStep(PreferencesStore::instance().current().language);
    co_await selected;
}

}  // namespace

AppBootHooks defaultAppBootHooks() {
    AppBootHooks hooks;
    hooks.storage = [] { return HvStorage::warmUp(); };
    hooks.uiCustomization = [] { return UiCustomization::instance().loadAssets(); };
    hooks.window = [] { return DesktopWindow::init(); };
    hooks.vantor = [] { startVantor(); };
    hooks.modules = [] {
        installRealtimeServices();
        // Placeholders first: a hub's own registration replaces the placeholder of its key.
        registerAppModules();
        registerNavHubs();
    };
    hooks.installLanguageFailureHook = [] {
        I18n::instance().onLanguageLoadFailure = [](std::exception_ptr error) {
            reportReadFailure("loadLanguage", error);
        };
    };
    hooks.urlLanguage = [] { captureUrlLanguage(); };
    hooks.localization = runLocalization;
    hooks.sound = [] { return SoundEffects::instance().warmUp(); };
    return hooks;
}

std::vector<BootStep> appBootSteps(const AppBootHooks& hooks) {
    return {
        // A browser build sizes the graphics memory here; the desktop has nothing to do.
        BootStep::awaited("graphics memory", orNothing(hooks.graphicsMemory)),
        BootStep::awaited("storage", orNothing(hooks.storage)),
        BootStep::awaited("UI customization", orNothing(hooks.uiCustomization)),
        BootStep::unguarded("scene store", orNothing(hooks.installSceneStore)),
        // Every orientation is allowed on the desktop.
        BootStep::awaited("orientation", orNothing(hooks.orientation)),
        BootStep::awaited("window veil", orNothing(hooks.windowVeil)),
        BootStep::awaited("window", orNothing(hooks.window)),
        BootStep::sync("page lifecycle", orNothing(hooks.pageLifecycle)),
        BootStep::sync("vantor", orNothing(hooks.vantor)),
        BootStep::unguarded("language failure hook", orNothing(hooks.installLanguageFailureHook)),
        BootStep::leftRunning("panel shader", orNothing(hooks.panelShader)),
        BootStep::sync("url language", orNothing(hooks.urlLanguage)),
        BootStep::bounded("localization", hooks.localizationLimit, orNothing(hooks.localization)),
        BootStep::leftRunning("sound", orNothing(hooks.sound)),
        BootStep::sync("modules", orNothing(hooks.modules)),
        BootStep::sync("licences", orNothing(hooks.licences)),
    };
}

}  // namespace hv
