#pragma once
// HvColorScheme: the 24 colour roles that design-system views read instead of literal colours
// (backgrounds, surfaces, borders, text, accent and status colours). It rides in the toolkit theme as an
// extension; SiteThemeScope installs the scheme of the site palette in force.
//
//   const HvColorScheme scheme = HvColorScheme::of(context);
//   ui::make<ui::ColoredBox>({.color = scheme.panel, .child = body});
//
// Roles interpolate colour by colour and compare in their declared order.

#include <array>
#include <cstddef>
#include <optional>

#include "src/theme/hv_palette.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/theme.h"

namespace hv {

struct HvColorSchemeOverrides {
    std::optional<ui::Color> accent = std::nullopt;
    std::optional<ui::Color> background = std::nullopt;
    std::optional<ui::Color> border = std::nullopt;
    std::optional<ui::Color> borderLight = std::nullopt;
    std::optional<ui::Color> card = std::nullopt;
    std::optional<ui::Color> cardHover = std::nullopt;
    std::optional<ui::Color> danger = std::nullopt;
    std::optional<ui::Color> expanded = std::nullopt;
    std::optional<ui::Color> focusRing = std::nullopt;
    std::optional<ui::Color> hardActive = std::nullopt;
    std::optional<ui::Color> hexGlow = std::nullopt;
    std::optional<ui::Color> info = std::nullopt;
    std::optional<ui::Color> input = std::nullopt;
    std::optional<ui::Color> overlay = std::nullopt;
    std::optional<ui::Color> panel = std::nullopt;
    std::optional<ui::Color> panelTitle = std::nullopt;
    std::optional<ui::Color> sidebar = std::nullopt;
    std::optional<ui::Color> sidebarActive = std::nullopt;
    std::optional<ui::Color> slate = std::nullopt;
    std::optional<ui::Color> success = std::nullopt;
    std::optional<ui::Color> topBar = std::nullopt;
};

class HvColorScheme final : public ui::ThemeExtensionOf<HvColorScheme> {
public:
    static constexpr std::size_t kRoleCount = 24;
    using Roles = std::array<ui::Color, kRoleCount>;

    ui::Color background{};
    ui::Color panel{};
    ui::Color card{};
    ui::Color cardHover{};
    ui::Color input{};
    ui::Color expanded{};
    ui::Color topBar{};
    ui::Color sidebar{};
    ui::Color sidebarActive{};
    ui::Color border{};
    ui::Color borderLight{};
    ui::Color slate{};
    ui::Color textPrimary{};
    ui::Color textSecondary{};
    ui::Color textMuted{};
    ui::Color panelTitle{};
    ui::Color accent{};
    ui::Color focusRing{};
    ui::Color hardActive{};
    ui::Color overlay{};
    ui::Color danger{};
    ui::Color success{};
    ui::Color info{};
    ui::Color hexGlow{};

    // The roles in declared order, and back.
    Roles roles() const;
    static HvColorScheme fromRoles(const Roles& roles);

    // The built-in dark scheme with the built-in dark palette's values (plain white panel title,
    // plain #1C64E1 info).
    static const HvColorScheme& dark();
    // The dark scheme as the theme in force answers it now: its token roles are read from the active
    // theme token table (the artwork table inside an artwork scope).
    static HvColorScheme themeAwareDark();
    // The scheme of the context's theme; without one, themeAwareDark(). Never fails.
    static HvColorScheme of(ui::BuildContext& context);

    // The three text colours always replace the current ones; each override replaces its role.
    HvColorScheme copyWith(ui::Color textPrimary, ui::Color textSecondary, ui::Color textMuted,
                           const HvColorSchemeOverrides& overrides = {}) const;

    // Role by role colour interpolation; no other scheme (or this one) gives this scheme.
    HvColorScheme lerp(const HvColorScheme* other, double t) const;
    bool operator==(const HvColorScheme& other) const { return roles() == other.roles(); }
    std::size_t hash() const;
};

// The constant dark scheme copied with a palette's tokens, role by role.
HvColorScheme toColorScheme(const HvPalette& palette);

}  // namespace hv
