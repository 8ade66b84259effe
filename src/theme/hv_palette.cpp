#include "src/theme/hv_palette.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, hvTokenCount> tokenKeys = {
    "bg",           "bgCard",        "bgCardHover",   "bgPanel",     "bgSidebar",   "bgSidebarActive",
    "bgInput",      "bgTopBar",      "bgTab",         "bgTabActive", "bgExpanded",  "bgLogoDark",
    "bgBalance",    "orange",        "orangeDark",    "orangeLight", "ink",         "onColor",
    "textPrimary",  "textSecondary", "textMuted",     "textOrange",  "green",       "greenDark",
    "hvgreen",      "red",           "blue",          "hvazure",     "hvpink",      "yellow",
    "gold",         "injuredBg",     "skillBarTrack", "border",      "borderLight", "slate",
    "positionPG",   "positionSG",    "positionSF",    "positionPF",  "positionC",   "overlay",
    "overlayLight",
};

}  // namespace

std::string_view hvTokenKey(HvToken token) {
    return tokenKeys[static_cast<std::size_t>(slotOf(token))];
}

std::optional<HvToken> hvTokenNamed(std::string_view key) {
    for (std::size_t i = 0; i < tokenKeys.size(); ++i) {
        if (tokenKeys[i] == key) return static_cast<HvToken>(i);
    }
    return std::nullopt;
}

HvPalette HvPalette::with(HvToken token, ui::Color color) const {
    Colors colors = colors_;
    colors[static_cast<std::size_t>(slotOf(token))] = color;
    return HvPalette(colors);
}

}  // namespace hv
