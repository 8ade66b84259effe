#include "src/design_system/controls/button_style.h"

#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/theme/color_helpers.h"
#include "toolkit/views/media_query.h"

namespace hv {

HvButtonStyle HvButtonStyle::withCompactFixedSize() const {
    HvButtonStyle out = *this;
    if (!out.fixedSize) out.fixedSize = ui::Size{36, 36};
    return out;
}

HvButtonThemeData HvButtonTheme::of(ui::BuildContext& context) {
    const auto* theme = context.dependOnInheritedViewOfExactType<HvButtonTheme>();
    return theme ? theme->data() : HvButtonThemeData{};
}

namespace {

// A dark ink or white on a fill, whichever reads (the fill's alpha ignored).
ui::Color readableInkFor(ui::Color fill) {
    const ui::Color opaque = fill.withAlpha(255);
    constexpr ui::Color dark{0xFF080A0E};
    const double luma = 0.299 * opaque.red() / 255.0 + 0.587 * opaque.green() / 255.0 + 0.114 * opaque.blue() / 255.0;
    const ui::Color first = luma > 0.6 ? dark : ui::Color::white();
    if (contrastRatio(first, opaque) >= 4.5) return first;
    const ui::Color darkChoice = contrastRatio(dark, opaque) < 4.5 ? ui::Color(0xFF000000) : dark;
    return contrastRatio(ui::Color::white(), opaque) > contrastRatio(darkChoice, opaque) ? ui::Color::white() : darkChoice;
}

struct SizeRow {
    ui::EdgeInsets padding;
    double minimumHeight;
    double iconOnlyMinimumHeight;
    std::optional<ui::Size> fixed;
    std::optional<ui::Size> iconOnlyFixed;
    double iconSize;
    double fontSize;
};

SizeRow sizeRowOf(ui::BuildContext& context, HvButtonSize size) {
    constexpr double free = ui::kInfinity;
    switch (size) {
        case HvButtonSize::inline_:
            return {ui::EdgeInsets::symmetric(12, 0), 26, 26, ui::Size{free, 26}, ui::Size{26, 26}, 14, 10};
        case HvButtonSize::small:
            return {ui::EdgeInsets::symmetric(12, 7), 38, 36, std::nullopt, ui::Size{36, free}, 15, 10};
        case HvButtonSize::medium: break;
    }
    // Before the window size is known the wide height applies.
    const bool narrow = ui::MediaQuery::maybeSizeOf(context) && isNarrowWindow(context);
    return {ui::EdgeInsets::symmetric(16, 8), narrow ? 50.0 : 44.0, 36, std::nullopt, ui::Size{36, free}, 17, 12};
}

}  // namespace

HvButtonLook buttonDefaults(ui::BuildContext& context, HvButtonVariant variant, HvButtonSize size, bool iconOnly,
                            bool busy, ui::InteractionStates states) {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const ui::Color accent = accentColorOf(context);
    HvButtonLook look;
    look.disabledLook = states.has(ui::InteractionState::disabled) && !busy;
    if (look.disabledLook) {
        look.background = (variant == HvButtonVariant::primary || variant == HvButtonVariant::neutral)
                              ? scheme.card
                              : ui::Color::transparent();
        look.foreground = scheme.textSecondary;
        look.side = {.color = scheme.border, .width = 1.5};
    } else {
        switch (variant) {
            case HvButtonVariant::primary:
                look.background = accent;
                look.foreground = readableInkFor(accent);
                break;
            case HvButtonVariant::neutral:
                look.background = scheme.input.withOpacity(0.65);
                look.foreground = scheme.textPrimary;
                look.side = {.color = scheme.border, .width = 1};
                break;
            case HvButtonVariant::outline:
                look.background = ui::Color::transparent();
                look.foreground = accent;
                look.side = {.color = accent, .width = 1.5};
                break;
            case HvButtonVariant::ghost:
                look.background = ui::Color::transparent();
                look.foreground = scheme.textSecondary;
                look.side = {.color = scheme.border, .width = 1};
                break;
        }
    }
    look.shape = CutCornerBorder::make({.cut = 12, .cutHeightFraction = 0.2});
    const SizeRow row = sizeRowOf(context, size);
    look.padding = iconOnly ? ui::EdgeInsets::all(0) : row.padding;
    look.minimumSize = {0, iconOnly ? row.iconOnlyMinimumHeight : row.minimumHeight};
    look.fixedSize = iconOnly ? row.iconOnlyFixed : row.fixed;
    look.iconSize = row.iconSize;
    look.textStyle = ui::TextStyle{.fontFamily = "RedHatDisplay",
                                   .fontSize = row.fontSize,
                                   .fontWeight = ui::FontWeight::w700,
                                   .letterSpacing = 0.6};
    return look;
}

HvButtonLook resolveButtonLook(ui::BuildContext& context, const HvButtonStyle& style, HvButtonVariant variant,
                               HvButtonSize size, bool iconOnly, bool busy, ui::InteractionStates states) {
    HvButtonLook look = buttonDefaults(context, variant, size, iconOnly, busy, states);
    const HvButtonThemeData theme = HvButtonTheme::of(context);
    // The lower layer first, so that the button's own style is applied last and wins.
    std::vector<const HvButtonStyle*> layers;
    if (theme.style) layers.push_back(&*theme.style);
    layers.push_back(&style);
    for (const HvButtonStyle* s : layers) {
        if (s->backgroundColor) {
            if (auto c = s->backgroundColor(states)) look.background = c;
        }
        if (s->backgroundGradient) {
            if (auto g = s->backgroundGradient(states)) look.gradient = g;
        }
        if (s->foregroundColor) {
            if (auto c = s->foregroundColor(states)) {
                look.foreground = *c;
                look.styledForeground = *c;
            }
        }
        if (s->side) {
            if (auto side = s->side(states)) look.side = *side;
        }
        if (s->shape) {
            if (auto shape = s->shape(states)) look.shape = shape;
        }
        if (s->padding) look.padding = *s->padding;
        if (s->minimumSize) look.minimumSize = *s->minimumSize;
        if (s->maximumSize) look.maximumSize = s->maximumSize;
        if (s->fixedSize) look.fixedSize = s->fixedSize;
        if (s->textStyle) look.textStyle = look.textStyle.merge(*s->textStyle);
        if (s->iconSize) look.iconSize = *s->iconSize;
        if (s->iconGap) look.iconGap = *s->iconGap;
        if (s->alignment) look.alignment = *s->alignment;
        if (s->labelMaxLines) look.maxLines = *s->labelMaxLines;
        if (s->motion) look.motion = *s->motion;
        if (s->pressedOpacity) look.pressedOpacity = *s->pressedOpacity;
        if (s->disabledOpacity) look.disabledOpacity = *s->disabledOpacity;
        if (s->hoverEffects) look.hoverEffects = *s->hoverEffects;
    }
    return look;
}

}  // namespace hv
