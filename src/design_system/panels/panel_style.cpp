#include "src/design_system/panels/panel_style.h"

#include <cmath>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/theme/colors.h"
#include "toolkit/painting/geometry.h"

namespace hv {

std::string toString(HvPanelHeaderAlign v) {
    const char* names[] = {"start", "center", "end"};
    return std::string("HvPanelHeaderAlign.") + names[static_cast<int>(v)];
}
std::string toString(HvTabEdge v) {
    return std::string("HvTabEdge.") + (v == HvTabEdge::top ? "top" : "bottom");
}
std::string toString(HvPixelSnapOrigin v) {
    return std::string("HvPixelSnapOrigin.") + (v == HvPixelSnapOrigin::devicePixel ? "devicePixel" : "svgOrigin");
}
std::string toString(HvPanelVariant v) {
    const char* names[] = {"section", "frame", "table"};
    return std::string("HvPanelVariant.") + names[static_cast<int>(v)];
}
std::string toString(HvPanelActionVariant v) {
    const char* names[] = {"normal", "primary", "ghost"};
    return std::string("HvPanelActionVariant.") + names[static_cast<int>(v)];
}
std::string toString(HvPanelFooterAlignment v) {
    const char* names[] = {"start", "center", "end", "stretch"};
    return std::string("HvPanelFooterAlignment.") + names[static_cast<int>(v)];
}
std::string toString(HvPanelHeaderActionLabelMode v) {
    return std::string("HvPanelHeaderActionLabelMode.") +
           (v == HvPanelHeaderActionLabelMode::automatic ? "auto" : "iconOnly");
}

// ------------------------------------------------------------------------------------ panel style

HvPanelStyle HvPanelStyle::merge(const std::optional<HvPanelStyle>& other) const {
    if (!other) return *this;
    return {cut ? cut : other->cut, fill ? fill : other->fill, borderColor ? borderColor : other->borderColor,
            flag ? flag : other->flag, footerColor ? footerColor : other->footerColor};
}

std::size_t HvPanelStyle::hash() const {
    std::size_t h = 0;
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(cut ? std::hash<double>()(*cut) : 1);
    for (const auto& c : {fill, borderColor, footerColor}) mix(c ? c->value() : 2);
    mix(flag ? (*flag ? 3 : 4) : 5);
    return h;
}

std::optional<HvPanelStyle> HvPanelStyle::lerp(const std::optional<HvPanelStyle>& a,
                                               const std::optional<HvPanelStyle>& b, double t) {
    if (!a && !b) return std::nullopt;
    const HvPanelStyle x = a.value_or(HvPanelStyle{});
    const HvPanelStyle y = b.value_or(HvPanelStyle{});
    HvPanelStyle out;
    out.cut = ui::lerpDouble(x.cut, y.cut, t);
    out.fill = ui::Color::lerp(x.fill, y.fill, t);
    out.borderColor = ui::Color::lerp(x.borderColor, y.borderColor, t);
    out.footerColor = ui::Color::lerp(x.footerColor, y.footerColor, t);
    const std::optional<HvPanelStyle>& chosen = t >= 0.5 ? b : a;
    out.flag = chosen ? chosen->flag : std::nullopt;
    return out;
}

// ----------------------------------------------------------------------------- panel action style

bool HvPanelActionStyle::operator==(const HvPanelActionStyle& o) const {
    return sameStateProperty(backgroundColor, o.backgroundColor) &&
           sameStateProperty(backgroundGradient, o.backgroundGradient) &&
           sameStateProperty(foregroundColor, o.foregroundColor) && sameStateProperty(side, o.side) &&
           padding == o.padding && minWidth == o.minWidth && disabledOpacity == o.disabledOpacity;
}

std::optional<HvPanelActionStyle> HvPanelActionStyle::lerp(const std::optional<HvPanelActionStyle>& a,
                                                           const std::optional<HvPanelActionStyle>& b, double t) {
    if (!a && !b) return std::nullopt;
    const HvPanelActionStyle x = a.value_or(HvPanelActionStyle{});
    const HvPanelActionStyle y = b.value_or(HvPanelActionStyle{});
    HvPanelActionStyle out;
    if (x.foregroundColor || y.foregroundColor) {
        out.foregroundColor = HvStateProperty<ui::Color>::make(
            [fa = x.foregroundColor, fb = y.foregroundColor, t](ui::InteractionStates s) {
                return ui::Color::lerp(fa ? fa->resolve(s) : std::nullopt, fb ? fb->resolve(s) : std::nullopt, t);
            });
    }
    out.padding = ui::EdgeInsets::lerp(x.padding, y.padding, t);
    out.minWidth = ui::lerpDouble(x.minWidth, y.minWidth, t);
    out.disabledOpacity = ui::lerpDouble(x.disabledOpacity, y.disabledOpacity, t);
    return out;
}

HvPanelActionStyle panelActionDefaults(ui::BuildContext& context, HvPanelActionVariant variant) {
    const ui::Color accent = accentColorOf(context);
    const ui::Color slate = HvColorScheme::of(context).slate;
    const HvPalette palette = paletteOf(context);
    const bool ghost = variant == HvPanelActionVariant::ghost;
    auto active = [](ui::InteractionStates s) {
        return s.has(ui::InteractionState::selected) ||
               (s.has(ui::InteractionState::pressed) && !s.has(ui::InteractionState::disabled));
    };
    HvPanelActionStyle style;
    style.foregroundColor = HvStateProperty<ui::Color>::make([=](ui::InteractionStates s) -> std::optional<ui::Color> {
        if (active(s)) return kAccentInk;
        return ghost ? accent : palette[HvToken::textPrimary];
    });
    style.backgroundColor = HvStateProperty<ui::Color>::make([=](ui::InteractionStates s) -> std::optional<ui::Color> {
        if (active(s) && !ghost) return accent;
        return std::nullopt;
    });
    const auto hoverGradient = SvgRadialGradient::make(
        {.colors = {palette[HvToken::bgInput], palette[HvToken::slate]}, .stops = {0, 0.94}, .radiusFactor = 0.55});
    const auto restGradient = SvgAngleGradient::make(
        {.colors = {palette[HvToken::bgInput], palette[HvToken::bgSidebar], palette[HvToken::bgCard],
                    palette[HvToken::bgCardHover]},
         .stops = {0, 0.15, 0.51, 1},
         .degrees = 225});
    style.backgroundGradient = HvStateProperty<ui::GradientPtr>::make(
        [=](ui::InteractionStates s) -> std::optional<ui::GradientPtr> {
            if (ghost || active(s)) return std::nullopt;
            if (s.has(ui::InteractionState::hovered) || s.has(ui::InteractionState::focused)) return hoverGradient;
            return restGradient;
        });
    style.side = HvStateProperty<ui::BorderSide>::all(ui::BorderSide{.color = ghost ? accent : slate, .width = 1.5});
    return style;
}

// ------------------------------------------------------------------------------------ theme data

const std::optional<HvPanelStyle>& HvPanelThemeData::styleFor(HvPanelVariant variant) const {
    switch (variant) {
        case HvPanelVariant::section:
            return sectionStyle;
        case HvPanelVariant::frame:
            return frameStyle;
        case HvPanelVariant::table:
            break;
    }
    return tableStyle;
}

HvPanelThemeData HvPanelThemeData::copyWith(std::optional<HvPanelActionStyle> newAction,
                                            std::optional<std::optional<bool>> newExpand) const {
    HvPanelThemeData d = *this;
    if (newAction) d.action = std::move(newAction);
    if (newExpand) d.expand = *newExpand;
    return d;
}

HvPanelThemeData HvPanelThemeData::lerp(const HvPanelThemeData* other, double t) const {
    if (!other) return *this;
    HvPanelThemeData d;
    d.sectionStyle = HvPanelStyle::lerp(sectionStyle, other->sectionStyle, t);
    d.frameStyle = HvPanelStyle::lerp(frameStyle, other->frameStyle, t);
    d.tableStyle = HvPanelStyle::lerp(tableStyle, other->tableStyle, t);
    d.expand = t >= 0.5 ? other->expand : expand;
    d.action = HvPanelActionStyle::lerp(action, other->action, t);
    return d;
}

bool HvPanelThemeData::operator==(const HvPanelThemeData& o) const {
    return sectionStyle == o.sectionStyle && frameStyle == o.frameStyle && tableStyle == o.tableStyle &&
           expand == o.expand && action == o.action;
}

bool HvPanelTheme::updateShouldNotify(const ui::InheritedView& oldView) const {
    return !(static_cast<const HvPanelTheme&>(oldView).data_ == data_);
}

HvPanelThemeData HvPanelTheme::of(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HvPanelTheme>();
    if (scope && scope->data_) return *scope->data_;
    if (const auto* data = ui::Theme::extensionOf<HvPanelThemeData>(context)) return *data;
    return {};
}

ui::ViewPtr HvPanelTheme::wrap(ui::ViewPtr child) const {
    return ui::make<HvPanelTheme>({.data = data_, .child = std::move(child)});
}

// ------------------------------------------------------------------------------------------ look

HvPanelLook resolvePanelLook(ui::BuildContext& context, HvPanelVariant variant, const HvPanelStyle& style,
                             bool classic) {
    const HvColorScheme scheme = HvColorScheme::of(context);
    HvPanelLook look;
    look.cut = classic ? 0.0 : style.cut.value_or(14.3);
    look.fill = style.fill;
    if (!look.fill && classic) look.fill = resolvePair(context, kClassicPanelFill);
    if (!classic && !style.fill) look.gradient = panelShellGradient(scheme);
    if (variant != HvPanelVariant::frame && !classic) look.headerColor = style.fill;
    look.borderColor = style.borderColor.value_or(scheme.border);
    look.footerColor = style.footerColor;
    if (!look.footerColor && variant == HvPanelVariant::section) look.footerColor = style.fill;
    return look;
}

std::shared_ptr<const SvgAngleGradient> panelShellGradient(const HvColorScheme& scheme) {
    static const std::shared_ptr<const SvgAngleGradient> dark = SvgAngleGradient::make(
        {.colors = {ui::Color(0xFF1B1E23), ui::Color(0xFF22262B), ui::Color(0xFF292E33)},
         .stops = {0, 0.5, 1},
         .degrees = 270});
    if (scheme == HvColorScheme::dark()) return dark;
    return SvgAngleGradient::make(
        {.colors = {scheme.topBar, scheme.expanded, scheme.cardHover}, .stops = {0, 0.5, 1}, .degrees = 270});
}

}  // namespace hv
