#pragma once
// The UI selections: the site theme, the interface level, the per-club themes and a few interface
// switches, kept as a small JSON text in the preferences' `uiCustomization` (and on the server as
// "UiCustomization"). Older records and accounts say the same through `skin`, `interfaceLayout`,
// `portraitStyle` and `interfaceLevel`; the readers below take the selections when they name
// something that exists and those members otherwise.
//
//   std::string theme = effectiveThemeId(preferences);          // "modern-red",
//   "legacy-modern-classic-beige" bool sliders = readPreferenceControl(preferences, "sliders"); std::string
//   text = encodeUiSelections(preferences, {.complexity = "rookie"});

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/state/site_preferences.h"
#include "toolkit/core/json.h"

namespace hv {

class UiCustomization;

// The decoded selections: the object the text holds, else an empty object. Decoded once per record
// (copies share the result).
const ui::JsonObject& uiSelectionsOf(const SitePreferences& preferences);

// The boolean under "controls", else the fallback.
bool readPreferenceControl(const SitePreferences& preferences, std::string_view control,
                           bool fallback = true);
// True exactly when the selections hold "showSidebarScrollbar": true.
bool showSidebarScrollbar(const SitePreferences& preferences);

// A UUID text that is not the nil UUID.
bool isValidTeamThemeTeamId(std::string_view teamId);
// The valid entries of "teamThemes" (team id to theme id), in stored order.
std::vector<std::pair<std::string, std::string>> teamThemesOf(const SitePreferences& preferences);

// The theme the selections name when it exists, else the one the older members derive.
std::string effectiveThemeId(const SitePreferences& preferences);
std::string effectiveThemeId(const SitePreferences& preferences, const UiCustomization& catalogue);
// The level the selections name when it exists; else "allstar" for the classic layout; else
// `interfaceLevel`.
std::string effectiveInterfaceLevel(const SitePreferences& preferences);
std::string effectiveInterfaceLevel(const SitePreferences& preferences, const UiCustomization& catalogue);
// Whether the effective theme exists and has a flat surface.
bool isFlatSiteTheme(const SitePreferences& preferences);

// The skin of a palette id ("siteRed" and "red" give "red"; "light"; anything else "dark").
std::string plainColorName(std::string_view paletteId);

struct UiSelectionChanges {
    std::optional<std::string> complexity{};
    std::optional<std::map<std::string, bool>> controls{};
    std::optional<bool> showSidebarScrollbar{};
    std::optional<std::string> teamId{};
    // Absent: no theme given; a null theme with a club removes that club's theme.
    std::optional<std::optional<std::string>> theme{};
};

// The JSON text of new selections for `preferences` with the changes applied.
std::string encodeUiSelections(const SitePreferences& preferences, const UiSelectionChanges& changes = {});

// `preferences` with a site theme applied locally (no server write); the record itself when the theme
// does not exist or is already the effective one.
SitePreferences withSiteTheme(const SitePreferences& preferences, std::string_view themeId);

}  // namespace hv
