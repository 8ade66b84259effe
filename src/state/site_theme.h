#pragma once
// Choosing the site theme (for the whole site or for one managed club) and the interface level, and
// the providers through which every screen is themed and sized.
//
//   selectSiteTheme("classic-red");                    // skin, layout and portrait style follow
//   selectSiteTheme("modern-blue", {.teamId = id});    // only that club's theme
//   selectUiComplexity("rookie");
//   const SitePreferences& look = ref().watch(teamThemePreferencesProvider);

#include <optional>
#include <string>
#include <string_view>

#include "src/config/ui_customization.h"
#include "src/state/site_preferences.h"
#include "toolkit/state/provider.h"

namespace hv {

class PreferenceServer;

struct SiteThemeOptions {
    std::optional<std::string> teamId{};
    PreferenceServer* server = nullptr;
};

// Saves the choice (local at once, server in turn); an unknown theme or an invalid team id does
// nothing.
void selectSiteTheme(std::string_view themeId, const SiteThemeOptions& options = {});
// Saves the level; an unknown level does nothing. Skill levels are numbered for every level but
// rookie.
void selectUiComplexity(std::string_view levelId, PreferenceServer* server = nullptr);

// The interface choice of the welcome onboarding: a layout ("classic" or "modern") and a level. The
// theme changes only when the layout's flatness differs from the current theme's.
void selectInterfaceChoice(std::string_view layout, std::string_view levelId,
                           PreferenceServer* server = nullptr);

// The preferences to theme the interface with: the record with the selected club's theme applied when
// the record has club themes.
extern const ui::Provider<SitePreferences> teamThemePreferencesProvider;
// Whether the effective theme exists and has a flat surface.
extern const ui::Provider<bool> classicLayoutProvider;
extern const ui::Provider<UiComplexity> uiComplexityProvider;
extern const ui::Provider<InterfaceLevel> interfaceLevelProvider;

}  // namespace hv
