#include "src/scenes/jersey/jersey_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace hv {

namespace {

std::optional<std::string> textOf(const ui::JsonObject& map, std::string_view key) {
    const ui::Json* value = map.find(key);
    if (!value || !value->isString() || value->asString().empty()) return std::nullopt;
    return value->asString();
}

std::optional<double> numberOf(const ui::JsonObject& map, std::string_view key) {
    const ui::Json* value = map.find(key);
    if (!value || !value->isNumber()) return std::nullopt;
    return value->asDouble();
}

bool usesAwayLettering(const ui::JsonObject& jersey, JerseySide side) {
    return side == JerseySide::away && textOf(jersey, "awayTextColor").has_value();
}

}  // namespace

const char* jerseySideKey(JerseySide side) {
    return side == JerseySide::home ? "home" : "away";
}

int jerseyDesignFor(const ui::JsonObject& jersey, JerseySide side) {
    std::optional<double> design = numberOf(jersey, "design");
    if (side == JerseySide::away) {
        if (auto away = numberOf(jersey, "awayDesign")) design = away;
    }
    if (!design || !std::isfinite(*design) || *design != std::floor(*design) || *design < 0 || *design > 32) return 0;
    return static_cast<int>(*design);
}

std::string jerseyTextColor(const ui::JsonObject& jersey, JerseySide side) {
    const char* key = usesAwayLettering(jersey, side) ? "awayTextColor" : "textColor";
    return textOf(jersey, key).value_or("#FFFFFF");
}

std::string jerseyTextBorderColor(const ui::JsonObject& jersey, JerseySide side) {
    const char* key = usesAwayLettering(jersey, side) ? "awayTextBorderColor" : "textBorderColor";
    return textOf(jersey, key).value_or("#12151B");
}

double jerseyTextScale(const std::optional<double>& size, std::optional<double> maximum) {
    if (!size || !std::isfinite(*size) || *size <= 0) return 1;
    const double capped = maximum ? std::min(*size, *maximum) : *size;
    return capped / 100.0;
}

std::string jerseyFontFamily(const std::optional<std::string>& textFont) {
    constexpr std::array<std::string_view, 3> fonts{"BigShoulders", "RedHatDisplay", "PlayfairDisplay"};
    if (textFont && std::find(fonts.begin(), fonts.end(), *textFont) != fonts.end()) return *textFont;
    return kDefaultJerseyFontFamily;
}

ResolvedJerseyColors readResolvedJerseyColors(KeyValueStore& store, const std::string& teamId, JerseySide side,
                                      const ui::JsonObject& jersey) {
    const std::string prefix = jerseySideKey(side);
    ResolvedJerseyColors colors{
        textOf(jersey, prefix + "MainColor").value_or("#7A828C"),
        textOf(jersey, prefix + "SecondaryColor").value_or("#12151B"),
        textOf(jersey, prefix + "TertiaryColor").value_or("#FFFFFF"),
    };
    const auto stored = store.readSync(kJerseyColorsKey);
    if (!stored) return colors;
    try {
        const ui::Json all = ui::Json::parse(*stored);
        const ui::Json& entry = all[teamId + ":" + prefix];
        if (!entry.isObject()) return colors;
        if (auto main = textOf(entry.asObject(), "main")) colors.main = *main;
        if (auto secondary = textOf(entry.asObject(), "secondary")) colors.secondary = *secondary;
        if (auto tertiary = textOf(entry.asObject(), "tertiary")) colors.tertiary = *tertiary;
    } catch (const std::exception&) {
        // An unreadable entry keeps the jersey's own colours.
    }
    return colors;
}

}  // namespace hv
