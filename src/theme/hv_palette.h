#pragma once
// The site palette: one colour per theme token, in the fixed token order that every table of theme
// colours follows (slot 0 "bg" to slot 42 "overlayLight"). Site themes carry a page palette and an
// artwork palette; installing them into the token tables (colors.h) makes every theme-aware colour
// follow them.
//
//   HvPalette light = HvThemeTokens::darkPalette().with(HvToken::bg, ui::Color(0xFFF2F3F1));
//   ui::Color accent = light[HvToken::orange];

#include <array>
#include <optional>
#include <string_view>

#include "toolkit/painting/color.h"

namespace hv {

// Token slots in palette order; the names are the palette's field names and their keys in theme
// definitions.
enum class HvToken : int {
    bg,
    bgCard,
    bgCardHover,
    bgPanel,
    bgSidebar,
    bgSidebarActive,
    bgInput,
    bgTopBar,
    bgTab,
    bgTabActive,
    bgExpanded,
    bgLogoDark,
    bgBalance,
    orange,
    orangeDark,
    orangeLight,
    ink,
    onColor,
    textPrimary,
    textSecondary,
    textMuted,
    textOrange,
    green,
    greenDark,
    hvgreen,
    red,
    blue,
    hvazure,
    hvpink,
    yellow,
    gold,
    injuredBg,
    skillBarTrack,
    border,
    borderLight,
    slate,
    positionPG,
    positionSG,
    positionSF,
    positionPF,
    positionC,
    overlay,
    overlayLight,
};

inline constexpr int hvTokenCount = 43;

constexpr int slotOf(HvToken token) {
    return static_cast<int>(token);
}

// The key of each slot ("bg", "bgCard", ... "overlayLight").
std::string_view hvTokenKey(HvToken token);
// The token a theme definition key names, none for other keys.
std::optional<HvToken> hvTokenNamed(std::string_view key);

class HvPalette {
public:
    using Colors = std::array<ui::Color, hvTokenCount>;

    constexpr HvPalette() = default;
    constexpr explicit HvPalette(const Colors& colors) : colors_(colors) {}

    constexpr const ui::Color& operator[](HvToken token) const { return colors_[slotOf(token)]; }
    constexpr const Colors& colors() const { return colors_; }
    // This palette with one slot replaced.
    HvPalette with(HvToken token, ui::Color color) const;

    // Equal when all 43 colours are equal.
    constexpr bool operator==(const HvPalette&) const = default;

private:
    Colors colors_{};
};

}  // namespace hv
