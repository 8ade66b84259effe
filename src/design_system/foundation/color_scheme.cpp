#include "src/design_system/foundation/color_scheme.h"

#include <functional>

#include "src/theme/colors.h"

namespace hv {

namespace {

HvColorScheme schemeFromTokens(const std::function<ui::Color(HvToken)>& tokenColor) {
    HvColorScheme s;
    s.background = tokenColor(HvToken::bg);
    s.panel = tokenColor(HvToken::bgPanel);
    s.card = tokenColor(HvToken::bgCard);
    s.cardHover = tokenColor(HvToken::bgCardHover);
    s.input = tokenColor(HvToken::bgInput);
    s.expanded = tokenColor(HvToken::bgExpanded);
    s.topBar = tokenColor(HvToken::bgTopBar);
    s.sidebar = tokenColor(HvToken::bgSidebar);
    s.sidebarActive = tokenColor(HvToken::bgSidebarActive);
    s.border = tokenColor(HvToken::border);
    s.borderLight = tokenColor(HvToken::borderLight);
    s.slate = tokenColor(HvToken::slate);
    s.textPrimary = tokenColor(HvToken::textPrimary);
    s.textSecondary = tokenColor(HvToken::textSecondary);
    s.textMuted = tokenColor(HvToken::textMuted);
    s.panelTitle = ui::Color::white();
    s.accent = tokenColor(HvToken::orange);
    s.focusRing = tokenColor(HvToken::orange);
    s.hardActive = tokenColor(HvToken::orange);
    s.overlay = tokenColor(HvToken::overlay);
    s.danger = tokenColor(HvToken::red);
    s.success = tokenColor(HvToken::green);
    s.info = ui::Color(0xFF1C64E1);
    s.hexGlow = tokenColor(HvToken::textSecondary);
    return s;
}

}  // namespace

HvColorScheme::Roles HvColorScheme::roles() const {
    return {background, panel,       card,          cardHover,   input,         expanded,
            topBar,     sidebar,     sidebarActive, border,      borderLight,   slate,
            textPrimary, textSecondary, textMuted,  panelTitle,  accent,        focusRing,
            hardActive, overlay,     danger,        success,     info,          hexGlow};
}

HvColorScheme HvColorScheme::fromRoles(const Roles& r) {
    HvColorScheme s;
    s.background = r[0];
    s.panel = r[1];
    s.card = r[2];
    s.cardHover = r[3];
    s.input = r[4];
    s.expanded = r[5];
    s.topBar = r[6];
    s.sidebar = r[7];
    s.sidebarActive = r[8];
    s.border = r[9];
    s.borderLight = r[10];
    s.slate = r[11];
    s.textPrimary = r[12];
    s.textSecondary = r[13];
    s.textMuted = r[14];
    s.panelTitle = r[15];
    s.accent = r[16];
    s.focusRing = r[17];
    s.hardActive = r[18];
    s.overlay = r[19];
    s.danger = r[20];
    s.success = r[21];
    s.info = r[22];
    s.hexGlow = r[23];
    return s;
}

const HvColorScheme& HvColorScheme::dark() {
    static const HvColorScheme scheme =
        schemeFromTokens([](HvToken t) { return HvThemeTokens::darkPalette()[t]; });
    return scheme;
}

HvColorScheme HvColorScheme::themeAwareDark() {
    return schemeFromTokens([](HvToken t) { return HvThemeTokens::colorAt(t); });
}

HvColorScheme HvColorScheme::of(ui::BuildContext& context) {
    if (const auto* scheme = ui::Theme::extensionOf<HvColorScheme>(context)) return *scheme;
    return themeAwareDark();
}

HvColorScheme HvColorScheme::copyWith(ui::Color primary, ui::Color secondary, ui::Color muted,
                                      const HvColorSchemeOverrides& o) const {
    HvColorScheme s = *this;
    s.textPrimary = primary;
    s.textSecondary = secondary;
    s.textMuted = muted;
    s.accent = o.accent.value_or(accent);
    s.background = o.background.value_or(background);
    s.border = o.border.value_or(border);
    s.borderLight = o.borderLight.value_or(borderLight);
    s.card = o.card.value_or(card);
    s.cardHover = o.cardHover.value_or(cardHover);
    s.danger = o.danger.value_or(danger);
    s.expanded = o.expanded.value_or(expanded);
    s.focusRing = o.focusRing.value_or(focusRing);
    s.hardActive = o.hardActive.value_or(hardActive);
    s.hexGlow = o.hexGlow.value_or(hexGlow);
    s.info = o.info.value_or(info);
    s.input = o.input.value_or(input);
    s.overlay = o.overlay.value_or(overlay);
    s.panel = o.panel.value_or(panel);
    s.panelTitle = o.panelTitle.value_or(panelTitle);
    s.sidebar = o.sidebar.value_or(sidebar);
    s.sidebarActive = o.sidebarActive.value_or(sidebarActive);
    s.slate = o.slate.value_or(slate);
    s.success = o.success.value_or(success);
    s.topBar = o.topBar.value_or(topBar);
    return s;
}

HvColorScheme HvColorScheme::lerp(const HvColorScheme* other, double t) const {
    if (!other || other == this) return *this;
    const Roles a = roles();
    const Roles b = other->roles();
    Roles out{};
    for (std::size_t i = 0; i < kRoleCount; ++i) out[i] = ui::Color::lerp(a[i], b[i], t);
    return fromRoles(out);
}

std::size_t HvColorScheme::hash() const {
    std::size_t h = 0x9e3779b97f4a7c15ULL;
    for (const ui::Color& c : roles()) {
        const std::size_t v = (std::size_t(c.value()) << 2) ^ std::size_t(c.colorSpace());
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

HvColorScheme toColorScheme(const HvPalette& palette) {
    HvColorScheme s = HvColorScheme::dark().copyWith(palette[HvToken::textPrimary],
                                                     palette[HvToken::textSecondary],
                                                     palette[HvToken::textMuted]);
    s.background = palette[HvToken::bg];
    s.panel = palette[HvToken::bgPanel];
    s.card = palette[HvToken::bgCard];
    s.cardHover = palette[HvToken::bgCardHover];
    s.input = palette[HvToken::bgInput];
    s.expanded = palette[HvToken::bgExpanded];
    s.topBar = palette[HvToken::bgTopBar];
    s.sidebar = palette[HvToken::bgSidebar];
    s.sidebarActive = palette[HvToken::bgSidebarActive];
    s.border = palette[HvToken::border];
    s.borderLight = palette[HvToken::borderLight];
    s.slate = palette[HvToken::slate];
    s.panelTitle = palette[HvToken::textPrimary];
    s.accent = palette[HvToken::orange];
    s.focusRing = palette[HvToken::orange];
    s.hardActive = palette[HvToken::orange];
    s.overlay = palette[HvToken::overlay];
    s.danger = palette[HvToken::red];
    s.success = palette[HvToken::green];
    s.info = palette[HvToken::blue];
    s.hexGlow = palette[HvToken::textSecondary];
    return s;
}

}  // namespace hv
