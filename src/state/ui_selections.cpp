#include "src/state/ui_selections.h"

#include <algorithm>

#include "src/config/ui_customization.h"

namespace hv {

namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "^[a-z0-9][a-z0-9-]{0,63}$"
bool isManifestId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    auto lowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (!lowerOrDigit(id.front())) return false;
    return std::all_of(id.begin(), id.end(), [&](char c) { return lowerOrDigit(c) || c == '-'; });
}

const UiSelectionsMemo::Entry& decode(const SitePreferences& preferences) {
    auto& memo = preferences.uiSelectionsMemo.entry;
    if (memo && memo->text == preferences.uiCustomization) return *memo;
    auto entry = std::make_shared<UiSelectionsMemo::Entry>();
    entry->text = preferences.uiCustomization;
    try {
        const ui::Json decoded = ui::Json::parse(preferences.uiCustomization);
        if (decoded.isObject()) entry->selections = decoded.asObject();
    } catch (const std::exception&) {
        // Malformed selections read as none.
    }
    memo = std::move(entry);
    return *memo;
}

}  // namespace

const ui::JsonObject& uiSelectionsOf(const SitePreferences& preferences) {
    return decode(preferences).selections;
}

bool readPreferenceControl(const SitePreferences& preferences, std::string_view control, bool fallback) {
    const ui::Json& controls = uiSelectionsOf(preferences)["controls"];
    if (!controls.isObject()) return fallback;
    const ui::Json& value = controls[control];
    return value.isBool() ? value.asBool() : fallback;
}

bool showSidebarScrollbar(const SitePreferences& preferences) {
    const ui::Json& value = uiSelectionsOf(preferences)["showSidebarScrollbar"];
    return value.isBool() && value.asBool();
}

// "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$", not the nil UUID.
bool isValidTeamThemeTeamId(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !isHex(id[i])) return false;
    }
    return id != "00000000-0000-0000-0000-000000000000";
}

std::vector<std::pair<std::string, std::string>> teamThemesOf(const SitePreferences& preferences) {
    std::vector<std::pair<std::string, std::string>> out;
    const ui::Json& themes = uiSelectionsOf(preferences)["teamThemes"];
    if (!themes.isObject()) return out;
    for (const auto& [teamId, theme] : themes.asObject()) {
        if (!isValidTeamThemeTeamId(teamId) || !theme.isString() || !isManifestId(theme.asString())) continue;
        out.emplace_back(teamId, theme.asString());
    }
    return out;
}

std::string effectiveThemeId(const SitePreferences& preferences, const UiCustomization& catalogue) {
    const ui::Json& theme = uiSelectionsOf(preferences)["theme"];
    if (theme.isString() && catalogue.themeById(theme.asString()) != nullptr) return theme.asString();
    return UiCustomization::legacyThemeId(preferences.interfaceLayout, preferences.portraitStyle,
                                          preferences.skin);
}

std::string effectiveThemeId(const SitePreferences& preferences) {
    return effectiveThemeId(preferences, UiCustomization::instance());
}

std::string effectiveInterfaceLevel(const SitePreferences& preferences, const UiCustomization& catalogue) {
    const ui::Json& level = uiSelectionsOf(preferences)["complexity"];
    if (level.isString()) {
        const auto& levels = catalogue.complexities();
        const bool exists = std::any_of(levels.begin(), levels.end(),
                                        [&](const UiComplexity& c) { return c.id == level.asString(); });
        if (exists) return level.asString();
    }
    if (preferences.interfaceLayout == "classic") return "allstar";
    return preferences.interfaceLevel;
}

std::string effectiveInterfaceLevel(const SitePreferences& preferences) {
    return effectiveInterfaceLevel(preferences, UiCustomization::instance());
}

bool isFlatSiteTheme(const SitePreferences& preferences) {
    const UiThemeDefinition* theme = UiCustomization::instance().themeById(effectiveThemeId(preferences));
    return theme != nullptr && theme->surface == "flat";
}

std::string plainColorName(std::string_view paletteId) {
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"siteRed", "red"},     {"red", "red"},     {"siteBlue", "blue"},   {"blue", "blue"},
        {"siteGreen", "green"}, {"green", "green"}, {"siteBlack", "black"}, {"black", "black"},
        {"siteGray", "gray"},   {"gray", "gray"},   {"siteBeige", "beige"}, {"beige", "beige"},
        {"light", "light"}};
    for (const auto& [palette, skin] : names) {
        if (palette == paletteId) return std::string(skin);
    }
    return "dark";
}

std::string encodeUiSelections(const SitePreferences& preferences, const UiSelectionChanges& changes) {
    const ui::JsonObject& stored = uiSelectionsOf(preferences);
    ui::JsonObject teamThemes;
    for (const auto& [teamId, theme] : teamThemesOf(preferences)) teamThemes.set(teamId, ui::Json(theme));
    const bool validTeam = changes.teamId && isValidTeamThemeTeamId(*changes.teamId);
    if (validTeam) {
        const std::optional<std::string> theme = changes.theme ? *changes.theme : std::nullopt;
        // A null theme is written as null, which the next reading drops: the club's theme is removed.
        teamThemes.set(*changes.teamId, theme ? ui::Json(*theme) : ui::Json());
    }

    ui::JsonObject out;
    if (validTeam || !changes.theme) {
        out.set("theme", ui::Json(effectiveThemeId(preferences)));
    } else {
        out.set("theme", *changes.theme ? ui::Json(**changes.theme) : ui::Json());
    }
    out.set("complexity",
            ui::Json(changes.complexity ? *changes.complexity : effectiveInterfaceLevel(preferences)));
    if (!teamThemes.empty()) out.set("teamThemes", ui::Json(std::move(teamThemes)));

    const ui::Json& storedControls = stored["controls"];
    if (storedControls.isObject() || changes.controls) {
        ui::JsonObject controls = storedControls.isObject() ? storedControls.asObject() : ui::JsonObject();
        if (changes.controls) {
            for (const auto& [name, value] : *changes.controls) controls.set(name, ui::Json(value));
        }
        out.set("controls", ui::Json(std::move(controls)));
    }
    if (changes.showSidebarScrollbar) {
        out.set("showSidebarScrollbar", ui::Json(*changes.showSidebarScrollbar));
    } else if (stored.contains("showSidebarScrollbar")) {
        const ui::Json& value = stored["showSidebarScrollbar"];
        out.set("showSidebarScrollbar", ui::Json(value.isBool() && value.asBool()));
    }
    return ui::Json(std::move(out)).dump();
}

SitePreferences withSiteTheme(const SitePreferences& preferences, std::string_view themeId) {
    const UiThemeDefinition* theme = UiCustomization::instance().themeById(themeId);
    if (theme == nullptr || effectiveThemeId(preferences) == themeId) return preferences;
    SitePreferences next = preferences;
    next.uiCustomization = encodeUiSelections(preferences, {.theme = std::string(themeId)});
    next.skin = plainColorName(theme->paletteId);
    next.interfaceLayout = theme->surface == "flat" ? "classic" : "modern";
    next.portraitStyle = theme->avatar;
    return next;
}

}  // namespace hv
