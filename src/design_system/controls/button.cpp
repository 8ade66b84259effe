#include "src/design_system/controls/button.h"

#include <cmath>
#include <span>

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/theme/color_helpers.h"
#include "toolkit/views/directionality.h"
#include "src/i18n/translate.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

ui::Color hoverLift(ui::Color c) {
    return ui::Color::lerp(c, ui::Color::white(), 0.1);
}

// A colour made readable on what the button is drawn over: its fill over the theme's surfaces, or
// every colour of its gradient over them.
ui::Color readableOnFill(ui::BuildContext& context, ui::Color color, const HvButtonLook& look) {
    if (!look.gradient) return readableOnSurfaces(context, color, look.background);
    std::vector<ui::Color> backgrounds;
    for (ui::Color surface : themeSurfaceColors(context))
        for (ui::Color stop : look.gradient->colors()) backgrounds.push_back(ui::Color::alphaBlend(stop, surface));
    return ensureReadableColor(color, std::span<const ui::Color>(backgrounds), 4.5);
}

ui::MainAxisAlignment rowAlignmentOf(double x, ui::TextDirection direction) {
    if (x == 0) return ui::MainAxisAlignment::center;
    const bool start = (x < 0) == (direction == ui::TextDirection::ltr);
    return start ? ui::MainAxisAlignment::start : ui::MainAxisAlignment::end;
}

ui::TextAlign textAlignOf(double x) {
    return x < 0 ? ui::TextAlign::left : x > 0 ? ui::TextAlign::right : ui::TextAlign::center;
}

// Min and max sides from the minimum, maximum and fixed sizes (a fixed side that is not finite is free).
ui::BoxConstraints buttonConstraints(const HvButtonLook& look) {
    ui::BoxConstraints c{look.minimumSize.width, ui::kInfinity, look.minimumSize.height, ui::kInfinity};
    if (look.maximumSize) {
        c.maxWidth = std::max(c.minWidth, look.maximumSize->width);
        c.maxHeight = std::max(c.minHeight, look.maximumSize->height);
    }
    if (look.fixedSize) {
        if (std::isfinite(look.fixedSize->width)) c.minWidth = c.maxWidth = look.fixedSize->width;
        if (std::isfinite(look.fixedSize->height)) c.minHeight = c.maxHeight = look.fixedSize->height;
    }
    return c;
}

ui::ViewPtr buttonFace(ui::BuildContext& ctx, const HvButtonProps& p, ui::InteractionStates states, bool hoverEffects) {
    if (!hoverEffects) states = states.with(ui::InteractionState::hovered, false);
    const HvButtonLook look = resolveButtonLook(ctx, p.style, p.variant, p.size, !p.label, p.loading, states);
    const ui::Color foreground = readableOnFill(ctx, look.foreground, look);
    ui::Color iconColor = foreground;
    if (look.styledForeground) {
        iconColor = readableOnFill(ctx, *look.styledForeground, look);
    } else if (!states.has(ui::InteractionState::disabled) && p.variant != HvButtonVariant::primary) {
        iconColor = readableOnFill(ctx, paletteOf(ctx)[HvToken::orange], look);
    }
    const ui::TextStyle labelStyle = ui::TextStyle{.color = foreground}.merge(look.textStyle);

    std::shared_ptr<const ui::OutlinedBorder> shape = look.shape;
    if (isClassicInterface(ctx)) {
        // Square corners in the classic interface, except for shapes cut by a share of their height.
        if (const auto* cut = dynamic_cast<const CutCornerBorder*>(shape.get()); cut && !cut->props().cutHeightFraction)
            shape = cut->copyWith(0.0);
    }
    const bool primaryEnabled = p.variant == HvButtonVariant::primary && !look.disabledLook;
    if (!primaryEnabled && look.side.style != ui::BorderStyle::none) shape = shape->copyWithSide(look.side);

    ui::ViewPtr content;
    if (p.loading) {
        content = ui::make<HvActivityIndicator>({.sizeClass = HvActivitySize::small, .color = foreground});
    } else {
        const bool pressed = states.has(ui::InteractionState::pressed);
        ui::ViewPtr icon = (p.activeIcon && (pressed || p.variant == HvButtonVariant::primary)) ? p.activeIcon : p.icon;
        if (icon)
            icon = ui::make<ui::IconTheme>({.data = {.color = iconColor, .size = look.iconSize, .opacity = 1.0}, .child = icon});
        ui::ViewPtr label = p.label ? ui::make<HvTextDefaults>({.style = labelStyle,
                                                                .uppercase = p.upperCase,
                                                                .maxLines = look.maxLines,
                                                                .textAlign = textAlignOf(look.alignment.x),
                                                                .child = p.label})
                                    : nullptr;
        std::vector<ui::ViewPtr> parts;
        if (icon && (p.iconPosition == HvIconPosition::leading || !label)) parts.push_back(icon);
        if (label) parts.push_back(p.axis == ui::Axis::horizontal ? ui::make<ui::Flexible>({.child = label}) : label);
        if (icon && label && p.iconPosition == HvIconPosition::trailing) parts.push_back(icon);
        content = ui::make<ui::Flex>({.direction = p.axis,
                                      .mainAxisAlignment = rowAlignmentOf(look.alignment.x, ui::Directionality::of(ctx)),
                                      .mainAxisSize = ui::MainAxisSize::min,
                                      .spacing = look.iconGap,
                                      .children = std::move(parts)});
    }
    return ui::make<HvSurface>({.shape = shape,
                                .color = look.background.value_or(ui::Color::transparent()),
                                .gradient = look.gradient,
                                .padding = look.padding,
                                .constraints = buttonConstraints(look),
                                .child = ui::make<ui::Align>({.alignment = look.alignment,
                                                              .widthFactor = 1.0,
                                                              .heightFactor = 1.0,
                                                              .child = content})});
}

}  // namespace

ui::ViewPtr HvButton::build(ui::BuildContext& context) const {
    const Props& p = props_;
    const bool enabled = !p.loading && (p.onPressed || p.link);
    ui::InteractionStates outer;
    if (!enabled) outer = outer.with(ui::InteractionState::disabled);
    const HvButtonLook look = resolveButtonLook(context, p.style, p.variant, p.size, !p.label, p.loading, outer);
    const bool hoverEffects = look.hoverEffects;
    auto builder = [p, hoverEffects](ui::BuildContext& ctx, ui::InteractionStates states) {
        return buttonFace(ctx, p, states, hoverEffects);
    };
    ui::ViewPtr pressable = ui::make<HvPressable>({
        .onTap = enabled ? p.onPressed : nullptr,
        .link = enabled ? p.link : std::nullopt,
        .enabled = enabled,
        .motion = hoverEffects ? look.motion : InteractionMotion::none,
        .pressedOpacity = look.pressedOpacity,
        .enableFade = enabled,
        .sound = p.sound.value_or(p.variant == HvButtonVariant::primary ? SoundEffect::confirm : SoundEffect::tap),
        .silent = p.silent,
        .role = p.link ? HvPressRole::link : HvPressRole::button,
        .semanticsLabel = p.semanticsLabel,
        .autofocus = p.autofocus,
        .testId = p.testId,
        .builder = builder,
        .key = p.testId ? ui::Key(ui::ValueKey(*p.testId)) : ui::Key{},
    });
    return ui::make<HvLayerOpacity>({.opacity = enabled ? 1.0 : look.disabledOpacity,
                                     .insets = ui::EdgeInsets::symmetric(24, 8),
                                     .child = pressable});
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
