#pragma once
// The catalogues from which the manager's look and amount of interface are chosen: the interface
// levels ("rookie", "veteran", "allstar" and any the asset file adds) and the site themes (palette,
// artwork palette, surface, portrait style, skill colour ladder, light or dark base).
//
// `UiCustomization::instance()` starts with built-in definitions; `loadAssets` replaces both
// catalogues from "assets/config/ui_complexity.json" and "assets/config/ui_themes.json", or fails
// and leaves them as they were. Lookups never fail.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/config/interface_level.h"
#include "src/theme/site_theme.h"
#include "toolkit/core/future.h"

namespace ui {
class AssetBundle;
}

namespace hv {

struct UiComplexity {
    std::string id{};
    std::string labelKey{};
    std::string hintKey{};
    InterfaceLevel baseLevel = InterfaceLevel::veteran;
    std::vector<std::pair<std::string, bool>> features{};  // in file order
    std::set<std::string> hiddenSidebarItems{};
    std::set<std::string> hiddenScreens{};
    std::set<std::string> hiddenPanels{};

    // The switch's value; false when the level does not name it.
    bool feature(std::string_view name) const;
    friend bool operator==(const UiComplexity&, const UiComplexity&) = default;
};

struct UiThemeDefinition {
    std::string id{};
    std::string labelKey{};
    std::string paletteId{};
    std::string surface{};  // "flat" or "cut"
    std::string avatar{};   // "classic" or "modern"
    bool selectable = true;
    std::vector<ui::Color> skillLadder{};  // 0 or 20 colours, for skill levels 1..20
    HvPalette palette{};
    HvPalette artwork{};
    SiteThemeDefinition site{};
    friend bool operator==(const UiThemeDefinition&, const UiThemeDefinition&) = default;
};

// A format rule of the asset files was broken; what() is the rule's message ("Missing level allstar").
class UiCustomizationFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A member of the asset files has the wrong JSON type.
class UiCustomizationTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiCustomization {
public:
    static constexpr const char* kComplexityAsset = "assets/config/ui_complexity.json";
    static constexpr const char* kThemesAsset = "assets/config/ui_themes.json";

    // The built-in definitions.
    UiCustomization();

    // The process-wide catalogues, created on first use with the built-in definitions.
    static UiCustomization& instance();

    // Reads both asset files and replaces both catalogues; fails on any error and then leaves both
    // unchanged. The bundle defaults to the packaged assets.
    ui::Future<void> loadAssets();
    ui::Future<void> loadAssets(ui::AssetBundle& assets);
    // The same from the two files' texts (throws the load's error).
    void loadFromTexts(std::string_view complexityText, std::string_view themesText);

    const std::vector<UiComplexity>& complexities() const { return levels_; }
    const std::vector<UiThemeDefinition>& themes() const { return themes_; }
    // The level with `id`, else the catalogue's "veteran", else a built-in veteran level.
    const UiComplexity& complexityOf(std::string_view id) const;
    const UiThemeDefinition* themeById(std::string_view id) const;

    // The id of the built-in theme matching preferences that name no theme.
    static std::string legacyThemeId(std::string_view interfaceLayout, std::string_view portraitStyle,
                                     std::string_view skin);

    // The built-in catalogues.
    static std::vector<UiComplexity> builtInLevels();
    static std::vector<UiThemeDefinition> builtInThemes();
    // The classic skill ladder, 20 opaque colours for skill levels 1..20.
    static const std::vector<ui::Color>& classicSkillLadder();

private:
    std::vector<UiComplexity> levels_;
    std::vector<UiThemeDefinition> themes_;
};

// Reads "#AARRGGBB" (exactly eight hex digits of either case); nullopt otherwise.
std::optional<ui::Color> parseUiColor(std::string_view text);

}  // namespace hv
