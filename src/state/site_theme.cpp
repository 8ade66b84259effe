#include "src/state/site_theme.h"

#include "src/state/current_team.h"
#include "src/state/preference_sync.h"
#include "src/state/preferences_provider.h"
#include "src/state/preferences_store.h"
#include "src/state/ui_selections.h"

namespace hv {

void selectSiteTheme(std::string_view themeId, const SiteThemeOptions& options) {
    const UiThemeDefinition* theme = UiCustomization::instance().themeById(themeId);
    if (theme == nullptr) return;
    if (options.teamId && !isValidTeamThemeTeamId(*options.teamId)) return;
    // Copied: the definition may be replaced by a catalogue load while the saves run.
    const UiThemeDefinition chosen = *theme;
    const std::string selections = encodeUiSelections(
        currentSitePreferences(), {.teamId = options.teamId, .theme = std::string(themeId)});
    savePreference("UiCustomization", ui::Json(selections), options.server);
    // A club's theme leaves the site's theme as it is.
    if (options.teamId) return;
    savePreference("SiteSkin", ui::Json(plainColorName(chosen.paletteId)), options.server);
    savePreference("InterfaceLayout", ui::Json(chosen.surface == "flat" ? "classic" : "modern"),
                   options.server);
    savePreference("PortraitStyle", ui::Json(chosen.avatar), options.server);
}

void selectUiComplexity(std::string_view levelId, PreferenceServer* server) {
    const UiComplexity level = UiCustomization::instance().complexityOf(levelId);
    if (level.id != levelId) return;
    savePreference(
        "UiCustomization",
        ui::Json(encodeUiSelections(currentSitePreferences(), {.complexity = std::string(levelId)})), server);
    savePreference("InterfaceLevel", ui::Json(std::string(interfaceLevelName(level.baseLevel))), server);
    const bool numbered = level.baseLevel != InterfaceLevel::rookie;
    if (numbered != currentSitePreferences().numberedSkillLevels) {
        savePreference("NumberedLevels", ui::Json(numbered), server);
    }
}

void selectInterfaceChoice(std::string_view layout, std::string_view levelId, PreferenceServer* server) {
    const SitePreferences current = currentSitePreferences();
    if ((layout == "classic") != isFlatSiteTheme(current)) {
        selectSiteTheme(UiCustomization::legacyThemeId(layout, current.portraitStyle, current.skin),
                        {.server = server});
    }
    selectUiComplexity(levelId, server);
}

const ui::Provider<SitePreferences> teamThemePreferencesProvider{
    [](ui::Ref& ref) {
        const SitePreferences preferences = ref.watch(preferencesProvider);
        const auto clubThemes = teamThemesOf(preferences);
        if (clubThemes.empty()) return preferences;
        const std::optional<std::string> teamId = ref.watch(selectedThemeTeamIdProvider);
        if (teamId) {
            for (const auto& [club, theme] : clubThemes) {
                if (club == *teamId && UiCustomization::instance().themeById(theme) != nullptr) {
                    return withSiteTheme(preferences, theme);
                }
            }
        }
        return withSiteTheme(preferences, effectiveThemeId(preferences));
    },
    {.name = "teamThemePreferencesProvider"}};

const ui::Provider<bool> classicLayoutProvider{
    [](ui::Ref& ref) {
        const std::string themeId = ref.watch(teamThemePreferencesProvider.select(
            [](const SitePreferences& p) { return effectiveThemeId(p); }));
        const UiThemeDefinition* theme = UiCustomization::instance().themeById(themeId);
        return theme != nullptr && theme->surface == "flat";
    },
    {.name = "classicLayoutProvider"}};

const ui::Provider<UiComplexity> uiComplexityProvider{
    [](ui::Ref& ref) {
        const std::string level = ref.watch(
            preferencesProvider.select([](const SitePreferences& p) { return effectiveInterfaceLevel(p); }));
        return UiCustomization::instance().complexityOf(level);
    },
    {.name = "uiComplexityProvider"}};

const ui::Provider<InterfaceLevel> interfaceLevelProvider{
    [](ui::Ref& ref) { return ref.watch(uiComplexityProvider).baseLevel; },
    {.name = "interfaceLevelProvider"}};

}  // namespace hv
