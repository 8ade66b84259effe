#include "src/design_system/controls/button.h"

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/surface.h"
#include "src/i18n/translate.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

struct Face {
    std::optional<ui::Color> fill;
    ui::GradientPtr gradient;
    ui::Color foreground;
    ui::BorderSide side = ui::BorderSide::none();
};

ui::Color hoverLift(ui::Color c) {
    return ui::Color::lerp(c, ui::Color::white(), 0.1);
}

Face variantFace(ui::BuildContext& context, HvButtonVariant variant, ui::InteractionStates states) {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const ui::Color accent = accentColorOf(context);
    const bool hovered = states.has(ui::InteractionState::hovered);
    switch (variant) {
        case HvButtonVariant::primary:
            return {hovered ? hoverLift(accent) : accent, nullptr, readableInkOn(accent)};
        case HvButtonVariant::outline:
            return {hovered ? std::optional(accent.withOpacity(0.12)) : std::nullopt, nullptr,
                    readableOnSurfaces(context, accent), ui::BorderSide{.color = accent, .width = 1.5}};
        case HvButtonVariant::neutral:
            break;
    }
    return {hovered ? scheme.cardHover : scheme.input, nullptr, scheme.textPrimary,
            ui::BorderSide{.color = scheme.slate, .width = 1}};
}

}  // namespace

ui::ViewPtr HvButton::build(ui::BuildContext& context) const {
    const Props p = props_;
    const bool medium = p.size == HvButtonSize::medium;
    const bool classic = isClassicInterface(context);
    auto builder = [p, medium, classic](ui::BuildContext& ctx, ui::InteractionStates states) -> ui::ViewPtr {
        const HvButtonStyle& s = p.style;
        Face face = variantFace(ctx, p.variant, states);
        if (s.backgroundColor) {
            if (auto c = s.backgroundColor(states)) face.fill = c;
        }
        if (s.backgroundGradient) {
            if (auto g = s.backgroundGradient(states)) face.gradient = g;
        }
        if (s.foregroundColor) {
            if (auto c = s.foregroundColor(states)) face.foreground = *c;
        }
        if (s.side) {
            if (auto side = s.side(states)) face.side = *side;
        }
        const double iconSize = s.iconSize.value_or(medium ? 16 : 14);
        ui::TextStyle labelStyle{.color = face.foreground,
                                 .fontFamily = "RedHatDisplay",
                                 .fontSize = 12,
                                 .fontWeight = ui::FontWeight::w700,
                                 .letterSpacing = 0.6};
        if (s.textStyle) labelStyle = labelStyle.merge(*s.textStyle);
        const bool pressed = states.has(ui::InteractionState::pressed);
        ui::ViewPtr icon = (p.activeIcon && (pressed || p.variant == HvButtonVariant::primary)) ? p.activeIcon : p.icon;
        if (p.loading) {
            icon = ui::make<HvActivityIndicator>({.size = iconSize, .color = face.foreground});
        }
        if (icon) {
            icon = ui::make<ui::IconTheme>(
                {.data = {.color = face.foreground, .size = iconSize, .opacity = 1.0}, .child = icon});
        }
        ui::ViewPtr label = p.label ? ui::make<HvTextDefaults>({.style = labelStyle,
                                                                .uppercase = p.upperCase,
                                                                .maxLines = s.labelMaxLines.value_or(1),
                                                                .child = p.label})
                                    : nullptr;
        std::vector<ui::ViewPtr> parts;
        if (icon && p.iconPosition == HvIconPosition::leading) parts.push_back(icon);
        if (label) parts.push_back(p.axis == ui::Axis::horizontal ? ui::make<ui::Flexible>({.child = label}) : label);
        if (icon && p.iconPosition == HvIconPosition::trailing) parts.push_back(icon);
        ui::ViewPtr content = ui::make<ui::Flex>({.direction = p.axis,
                                                  .mainAxisAlignment = ui::MainAxisAlignment::center,
                                                  .mainAxisSize = ui::MainAxisSize::min,
                                                  .spacing = 4,
                                                  .children = std::move(parts)});
        const ui::Size minimum = s.minimumSize.value_or(ui::Size{0, medium ? 38.0 : 32.0});
        const ui::Size maximum = s.maximumSize.value_or(ui::Size{ui::kInfinity, ui::kInfinity});
        ui::ViewPtr surface = ui::make<HvSurface>(
            {.shape = CutCornerBorder::make({.side = face.side, .cut = classic ? 0.0 : 6.0}),
             .color = face.fill.value_or(ui::Color::transparent()),
             .gradient = face.gradient,
             // An icon alone is centred in the button's minimum size without side padding.
             .padding = s.padding.value_or(!label && icon ? ui::EdgeInsets::symmetric(0, medium ? 8 : 6)
                                           : medium      ? ui::EdgeInsets::symmetric(16, 8)
                                                         : ui::EdgeInsets::symmetric(12, 6)),
             .constraints = ui::BoxConstraints{minimum.width, maximum.width, minimum.height, maximum.height},
             .child = ui::make<ui::Center>({.widthFactor = 1.0, .heightFactor = 1.0, .child = content})});
        if (states.has(ui::InteractionState::disabled)) {
            surface = ui::make<ui::Opacity>({.opacity = s.disabledOpacity.value_or(0.5), .child = surface});
        }
        return surface;
    };
    const bool enabled = !p.loading && (p.onPressed || p.link);
    return ui::make<HvPressable>({.onTap = p.loading ? nullptr : p.onPressed,
                                  .link = p.loading ? std::nullopt : p.link,
                                  .enabled = enabled,
                                  .sound = p.sound.value_or(p.variant == HvButtonVariant::primary ? SoundEffect::confirm
                                                                                                 : SoundEffect::tap),
                                  .role = p.link ? HvPressRole::link : HvPressRole::button,
                                  .semanticsLabel = p.semanticsLabel,
                                  .testId = p.testId,
                                  .builder = builder,
                                  .key = p.testId ? ui::Key(ui::ValueKey(*p.testId)) : ui::Key{}});
}

ui::ViewPtr HvIconButton::build(ui::BuildContext& context) const {
    const Props p = props_;
    const bool medium = p.size == HvButtonSize::medium;
    const bool classic = isClassicInterface(context);
    const std::string label = p.semanticsLabel.value_or(translate("shared.action"));
    auto builder = [p, medium, classic](ui::BuildContext& ctx, ui::InteractionStates states) -> ui::ViewPtr {
        const HvColorScheme scheme = HvColorScheme::of(ctx);
        const ui::Color accent = accentColorOf(ctx);
        const bool hovered = states.has(ui::InteractionState::hovered);
        std::optional<ui::Color> fill;
        ui::BorderSide side = ui::BorderSide::none();
        ui::Color foreground = scheme.textPrimary;
        switch (p.variant) {
            case HvIconButtonVariant::primary:
                fill = hovered ? hoverLift(accent) : accent;
                foreground = readableInkOn(accent);
                break;
            case HvIconButtonVariant::neutral:
                fill = hovered ? scheme.cardHover : scheme.input;
                side = {.color = scheme.slate, .width = 1};
                break;
            case HvIconButtonVariant::ghost:
                if (hovered) fill = scheme.textPrimary.withOpacity(0.08);
                break;
            case HvIconButtonVariant::active:
                fill = scheme.cardHover;
                side = {.color = accent, .width = 1};
                foreground = accent;
                break;
        }
        const double box = medium ? 40 : 32;
        ui::ViewPtr face = ui::make<HvSurface>(
            {.shape = CutCornerBorder::make({.side = side, .cut = classic ? 0.0 : 6.0}),
             .color = fill.value_or(ui::Color::transparent()),
             .alignment = ui::Alignment::center(),
             .width = box,
             .height = box,
             .child = ui::make<HvIcon>(
                 {.icon = p.icon, .size = p.iconSize.value_or(medium ? 20.0 : 18.0), .color = p.color.value_or(foreground)})});
        if (states.has(ui::InteractionState::disabled)) face = ui::make<ui::Opacity>({.opacity = 0.5, .child = face});
        return face;
    };
    return ui::make<HvPressable>({.onTap = p.onPressed,
                                  .sound = p.sound,
                                  .semanticsLabel = label,
                                  .testId = p.testId,
                                  .builder = builder,
                                  .key = p.testId ? ui::Key(ui::ValueKey(*p.testId)) : ui::Key{}});
}

}  // namespace hv
