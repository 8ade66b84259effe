#include "src/config/ui_customization.h"

#include <algorithm>
#include <array>

#include "src/config/packaged_assets.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {

namespace {

using ui::Json;

constexpr std::array<InterfaceLevel, 3> kLevels = {InterfaceLevel::rookie, InterfaceLevel::veteran,
                                                   InterfaceLevel::allstar};

[[noreturn]] void formatError(const std::string& message) {
    throw UiCustomizationFormatError(message);
}
[[noreturn]] void typeError(const std::string& message) {
    throw UiCustomizationTypeError(message);
}

const std::string& requireString(const Json& object, std::string_view key, std::string_view what) {
    const Json& value = object[key];
    if (!value.isString()) typeError(std::string(what) + " \"" + std::string(key) + "\" must be a string");
    return value.asString();
}

std::optional<std::string> optionalString(const Json& object, std::string_view key, std::string_view what) {
    const Json& value = object[key];
    if (value.isNull()) return std::nullopt;
    if (!value.isString()) typeError(std::string(what) + " \"" + std::string(key) + "\" must be a string");
    return value.asString();
}

std::set<std::string> stringSet(const Json& object, std::string_view key) {
    std::set<std::string> out;
    const Json& value = object[key];
    if (value.isNull()) return out;
    if (!value.isArray()) typeError("Level \"" + std::string(key) + "\" must be a list");
    for (const auto& element : value.asArray()) {
        if (!element.isString()) typeError("Level \"" + std::string(key) + "\" must hold strings");
        out.insert(element.asString());
    }
    return out;
}

UiComplexity readLevel(const Json& object) {
    if (!object.isObject()) typeError("A level must be an object");
    UiComplexity level;
    level.id = requireString(object, "id", "Level");
    level.labelKey = requireString(object, "labelKey", "Level");
    level.hintKey = requireString(object, "hintKey", "Level");
    const std::string& base = requireString(object, "baseLevel", "Level");
    const auto baseLevel = interfaceLevelNamed(std::string_view(base));
    if (!baseLevel) formatError("Unknown base level " + base);
    level.baseLevel = *baseLevel;
    const Json& features = object["features"];
    if (!features.isNull()) {
        if (!features.isObject()) typeError("Level \"features\" must be an object");
        for (const auto& [name, value] : features.asObject()) {
            if (!value.isBool()) typeError("Level feature \"" + name + "\" must be a boolean");
            level.features.emplace_back(name, value.asBool());
        }
    }
    level.hiddenSidebarItems = stringSet(object, "hiddenSidebarItems");
    level.hiddenScreens = stringSet(object, "hiddenScreens");
    level.hiddenPanels = stringSet(object, "hiddenPanels");
    return level;
}

HvPalette readPalette(const Json& object) {
    if (!object.isObject()) typeError("A palette must be an object");
    HvPalette::Colors colors{};
    for (int slot = 0; slot < hvTokenCount; ++slot) {
        const std::string_view name = hvTokenKey(static_cast<HvToken>(slot));
        const Json& value = object[name];
        const auto color = value.isString() ? parseUiColor(value.asString()) : std::nullopt;
        if (!color) formatError("Invalid palette color " + std::string(name));
        colors[slot] = *color;
    }
    return HvPalette(colors);
}

UiThemeDefinition readTheme(const Json& object, const std::map<std::string, HvPalette>& palettes,
                            const std::map<std::string, std::vector<ui::Color>>& skillPalettes) {
    if (!object.isObject()) typeError("A theme must be an object");
    UiThemeDefinition theme;
    const std::string& paletteName = requireString(object, "palette", "Theme");
    const auto palette = palettes.find(paletteName);
    if (palette == palettes.end()) formatError("Unknown palette " + paletteName);
    const std::string artworkName = optionalString(object, "artwork", "Theme").value_or(paletteName);
    const auto artwork = palettes.find(artworkName);
    if (artwork == palettes.end()) formatError("Unknown artwork " + artworkName);
    const Json& surface = object["surface"];
    const Json& avatar = object["avatar"];
    const bool surfaceOk =
        surface.isString() && (surface.asString() == "flat" || surface.asString() == "cut");
    const bool avatarOk =
        avatar.isString() && (avatar.asString() == "classic" || avatar.asString() == "modern");
    if (!surfaceOk || !avatarOk) formatError("Invalid theme component");
    const auto skillPaletteName = optionalString(object, "skillPalette", "Theme");
    std::vector<ui::Color> ladder;
    if (skillPaletteName) {
        const auto found = skillPalettes.find(*skillPaletteName);
        if (found == skillPalettes.end()) formatError("Unknown skill palette " + *skillPaletteName);
        ladder = found->second;
    }
    const Json& skillColors = object["skillColors"];
    if (!skillColors.isNull()) {
        if (!skillColors.isArray()) typeError("Theme \"skillColors\" must be a list");
        if (skillColors.size() > 0) {
            ladder.clear();
            for (const auto& entry : skillColors.asArray()) {
                if (!entry.isString()) typeError("Theme \"skillColors\" must hold strings");
                const auto color = parseUiColor(entry.asString());
                if (!color) formatError("Invalid skill color");
                ladder.push_back(*color);
            }
        }
    }
    if (!ladder.empty() && ladder.size() != 20) formatError("Skill ladder must have 20 colors");
    const std::string base = optionalString(object, "base", "Theme").value_or("dark");
    if (base != "dark" && base != "light") formatError("Invalid theme base");
    const Json& wash = object["washRgb"];
    bool washOk = wash.isArray() && wash.size() == 3;
    if (washOk) {
        for (const auto& channel : wash.asArray()) {
            washOk = washOk && channel.isInt() && channel.asInt() >= 0 && channel.asInt() <= 255;
        }
    }
    if (!washOk) formatError("Invalid theme wash color");
    const Json& hue = object["accentHueRotate"];
    if (!hue.isNull() && !hue.isNumber()) typeError("Theme \"accentHueRotate\" must be a number");
    theme.id = requireString(object, "id", "Theme");
    theme.labelKey = optionalString(object, "labelKey", "Theme").value_or(theme.id);
    const Json& selectable = object["selectable"];
    if (!selectable.isNull() && !selectable.isBool()) typeError("Theme \"selectable\" must be a boolean");
    theme.selectable = selectable.isBool() ? selectable.asBool() : true;
    theme.paletteId = paletteName;
    theme.surface = surface.asString();
    theme.avatar = avatar.asString();
    theme.skillLadder = std::move(ladder);
    theme.palette = palette->second;
    theme.artwork = artwork->second;
    theme.site = SiteThemeDefinition{
        base == "light" ? SiteBase::light : SiteBase::dark,
        theme.palette,
        theme.artwork,
        hue.isNumber() ? hue.asDouble() : 0.0,
        WashRgb{int(wash.at(0).asInt()), int(wash.at(1).asInt()), int(wash.at(2).asInt())},
    };
    return theme;
}

UiComplexity builtInVeteran() {
    return UiComplexity{"veteran", "team.veteran", "other.interfaceLevelVeteranHint",
                        InterfaceLevel::veteran};
}

}  // namespace

bool UiComplexity::feature(std::string_view name) const {
    for (const auto& [key, value] : features) {
        if (key == name) return value;
    }
    return false;
}

std::optional<ui::Color> parseUiColor(std::string_view text) {
    if (text.size() != 9 || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = std::uint32_t(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = std::uint32_t(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = std::uint32_t(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = (value << 4) | digit;
    }
    return ui::Color(value);
}

const std::vector<ui::Color>& UiCustomization::classicSkillLadder() {
    static const std::vector<ui::Color> ladder = [] {
        const std::array<std::uint32_t, 20> rgb = {0x000000, 0x121263, 0x221385, 0x30139F, 0x700BA2,
                                                   0x910B9D, 0xAD0B88, 0xB70B5A, 0x9C0B32, 0xA70B00,
                                                   0xBD2600, 0xCB3100, 0xD93C00, 0xDB6E04, 0xE5A64B,
                                                   0xAC860A, 0x8E9800, 0x498E00, 0x0EAE28, 0x0EB366};
        std::vector<ui::Color> colors;
        for (const auto value : rgb) colors.emplace_back(0xFF000000u | value);
        return colors;
    }();
    return ladder;
}

std::vector<UiComplexity> UiCustomization::builtInLevels() {
    std::vector<UiComplexity> levels;
    levels.push_back(
        UiComplexity{"rookie",
                     "team.rookie",
                     "other.interfaceLevelRookieHint",
                     InterfaceLevel::rookie,
                     {{"matchCourtToggle", true}, {"marketAuctionFirst", false}, {"eagerPlayerCards", false}},
                     {"statistics"},
                     {},
                     {"Home.clubVuriz"}});
    levels.push_back(
        UiComplexity{"veteran",
                     "team.veteran",
                     "other.interfaceLevelVeteranHint",
                     InterfaceLevel::veteran,
                     {{"matchCourtToggle", true}, {"marketAuctionFirst", true}, {"eagerPlayerCards", false}},
                     {},
                     {"Club.Statistics", "Overview.OverviewStatistics"},
                     {}});
    levels.push_back(
        UiComplexity{"allstar",
                     "team.allStar",
                     "other.interfaceLevelAllStarHint",
                     InterfaceLevel::allstar,
                     {{"matchCourtToggle", true}, {"marketAuctionFirst", true}, {"eagerPlayerCards", true}},
                     {},
                     {"Club.Statistics", "Overview.OverviewStatistics"},
                     {}});
    return levels;
}

std::vector<UiThemeDefinition> UiCustomization::builtInThemes() {
    std::vector<UiThemeDefinition> themes;
    for (const SiteTheme siteTheme : kSiteThemes) {
        const SiteThemeDefinition& site = builtInSiteTheme(siteTheme);
        const std::string name(siteThemeName(siteTheme));
        for (const std::string layout : {"modern", "classic"}) {
            const std::string other = layout == "modern" ? "classic" : "modern";
            UiThemeDefinition theme;
            theme.id = layout + "-" + name;
            theme.labelKey = theme.id;
            theme.paletteId = name;
            theme.surface = layout == "classic" ? "flat" : "cut";
            theme.avatar = layout;
            theme.selectable = true;
            theme.skillLadder = layout == "classic" ? classicSkillLadder() : std::vector<ui::Color>{};
            theme.palette = site.palette;
            theme.artwork = site.artwork;
            theme.site = site;
            UiThemeDefinition twin = theme;
            twin.id = "legacy-" + layout + "-" + other + "-" + name;
            twin.avatar = other;
            twin.selectable = false;
            themes.push_back(std::move(theme));
            themes.push_back(std::move(twin));
        }
    }
    return themes;
}

UiCustomization::UiCustomization() : levels_(builtInLevels()), themes_(builtInThemes()) {}

UiCustomization& UiCustomization::instance() {
    static auto* catalogues = new UiCustomization();
    return *catalogues;
}

void UiCustomization::loadFromTexts(std::string_view complexityText, std::string_view themesText) {
    const Json first = Json::parse(complexityText);
    if (!first.isObject()) typeError("The level file must hold an object");
    const Json& levelList = first["levels"];
    if (!levelList.isArray()) typeError("\"levels\" must be a list");

    const Json second = Json::parse(themesText);
    if (!second.isObject()) typeError("The theme file must hold an object");
    const Json& paletteObject = second["palettes"];
    if (!paletteObject.isObject()) typeError("\"palettes\" must be an object");
    const Json& skillObject = second["skillPalettes"];
    if (!skillObject.isNull() && !skillObject.isObject()) typeError("\"skillPalettes\" must be an object");

    std::map<std::string, std::vector<ui::Color>> skillPalettes;
    if (skillObject.isObject()) {
        for (const auto& [name, value] : skillObject.asObject()) {
            std::vector<ui::Color> colors;
            if (value.isArray() && value.size() == 20) {
                for (const auto& entry : value.asArray()) {
                    if (auto color = entry.isString() ? parseUiColor(entry.asString()) : std::nullopt) {
                        colors.push_back(*color);
                    }
                }
            }
            if (colors.size() != 20) formatError("Invalid skill palette " + name);
            skillPalettes[name] = std::move(colors);
        }
    }
    std::map<std::string, HvPalette> palettes;
    for (const auto& [id, value] : paletteObject.asObject()) palettes[id] = readPalette(value);

    std::vector<UiComplexity> levels;
    for (const auto& element : levelList.asArray()) {
        UiComplexity level = readLevel(element);
        const bool duplicate = std::any_of(levels.begin(), levels.end(),
                                           [&](const UiComplexity& l) { return l.id == level.id; });
        if (duplicate) formatError("Duplicate level " + level.id);
        levels.push_back(std::move(level));
    }
    for (const auto required : kLevels) {
        const std::string_view id = interfaceLevelName(required);
        const bool present =
            std::any_of(levels.begin(), levels.end(), [&](const UiComplexity& l) { return l.id == id; });
        if (!present) formatError("Missing level " + std::string(id));
    }

    const Json& themeList = second["themes"];
    if (!themeList.isArray()) typeError("\"themes\" must be a list");
    std::vector<UiThemeDefinition> themes;
    for (const auto& element : themeList.asArray()) {
        UiThemeDefinition theme = readTheme(element, palettes, skillPalettes);
        const bool duplicate = std::any_of(themes.begin(), themes.end(),
                                           [&](const UiThemeDefinition& t) { return t.id == theme.id; });
        if (duplicate) formatError("Duplicate theme " + theme.id);
        themes.push_back(std::move(theme));
    }
    levels_ = std::move(levels);
    themes_ = std::move(themes);
}

ui::Future<void> UiCustomization::loadAssets() {
    return loadAssets(packagedAssets());
}

ui::Future<void> UiCustomization::loadAssets(ui::AssetBundle& assets) {
    auto complexity = assets.loadString(kComplexityAsset);
    auto themes = assets.loadString(kThemesAsset);
    return ui::waitAll(std::vector<ui::Future<std::string>>{complexity, themes})
        .then([this](const std::vector<std::string>& texts) { loadFromTexts(texts[0], texts[1]); });
}

const UiComplexity& UiCustomization::complexityOf(std::string_view id) const {
    for (const auto& level : levels_) {
        if (level.id == id) return level;
    }
    for (const auto& level : levels_) {
        if (level.id == "veteran") return level;
    }
    static const UiComplexity fallback = builtInVeteran();
    return fallback;
}

const UiThemeDefinition* UiCustomization::themeById(std::string_view id) const {
    for (const auto& theme : themes_) {
        if (theme.id == id) return &theme;
    }
    return nullptr;
}

std::string UiCustomization::legacyThemeId(std::string_view interfaceLayout, std::string_view portraitStyle,
                                           std::string_view skin) {
    const std::string layout = interfaceLayout == "classic" ? "classic" : "modern";
    const std::string avatar = portraitStyle == "modern" ? "modern" : "classic";
    if (layout == avatar) return layout + "-" + std::string(skin);
    return "legacy-" + layout + "-" + avatar + "-" + std::string(skin);
}

}  // namespace hv
