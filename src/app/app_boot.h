#pragma once
// The client's boot steps in their order, with the body of each step injected: the defaults call the
// start-up services that exist; steps whose subsystem arrives later ("panel shader", "modules",
// "licences", the scene store) run an empty body until that subsystem installs its own.
//
//   AppBootHooks hooks = defaultAppBootHooks();
//   hooks.modules = [] { registerAppModules(); };
//   co_await runBootSteps(appBootSteps(hooks));

#include <functional>
#include <vector>

#include "src/shell/boot/boot_sequence.h"
#include "toolkit/core/future.h"

namespace hv {

struct AppBootHooks {
    using Task = std::function<ui::Future<void>()>;
    using Call = std::function<void()>;
    // Absent bodies do nothing.
    Task graphicsMemory = nullptr;
    Task storage = nullptr;
    Task uiCustomization = nullptr;
    Call installSceneStore = nullptr;
    Task orientation = nullptr;
    Task windowVeil = nullptr;
    Task window = nullptr;
    Call pageLifecycle = nullptr;
    Call vantor = nullptr;
    Call installLanguageFailureHook = nullptr;
    Task panelShader = nullptr;
    Call urlLanguage = nullptr;
    Task localization = nullptr;
    Task sound = nullptr;
    Call modules = nullptr;
    Call licences = nullptr;
    ui::Duration localizationLimit = ui::milliseconds(2500);
};

// The hooks wired to the client's services: HvStorage's warm-up, the UI customisation assets, the
// desktop window, the update client, the language-load failure report, the start address's language,
// the localisation step (the stored preferences' language, waited for at most the limit) and the sound
// cues.
AppBootHooks defaultAppBootHooks();

// The steps, in the boot order: "graphics memory", "storage", "UI customization", the scene store,
// "orientation", "window veil", "window", "page lifecycle", "vantor", the language-load failure hook,
// "panel shader" (left running), "url language", "localization" (bounded), "sound" (left running),
// "modules", "licences".
std::vector<BootStep> appBootSteps(const AppBootHooks& hooks);

}  // namespace hv
