#include "src/design_system/controls/button.h"

#include <cmath>
#include <span>

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/controls/anchored_popup_placement.h"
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
#include "toolkit/views/text.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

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

ui::ViewPtr buttonFace(ui::BuildContext& ctx, const HvButtonProps& p, ui::InteractionStates states, bool hoverEffects,
                       bool inPopup) {
    if (!hoverEffects) states = states.with(ui::InteractionState::hovered, false);
    // Inside an option popup every button is a neutral one in the default colours.
    const HvButtonVariant variant = inPopup ? HvButtonVariant::neutral : p.variant;
    HvButtonLook look = resolveButtonLook(ctx, p.style, variant, p.size, !p.label, p.loading, states);
    if (inPopup) {
        const HvButtonLook defaults = buttonDefaults(ctx, variant, p.size, !p.label, p.loading, states);
        look.gradient = nullptr;
        look.background = defaults.background;
        look.foreground = defaults.foreground;
        look.styledForeground = defaults.foreground;
        look.side = defaults.side;
    }
    const ui::Color foreground = readableOnFill(ctx, look.foreground, look);
    ui::Color iconColor = foreground;
    if (look.styledForeground) {
        iconColor = readableOnFill(ctx, *look.styledForeground, look);
    } else if (!states.has(ui::InteractionState::disabled) && p.variant != HvButtonVariant::primary) {
        iconColor = readableOnFill(ctx, paletteOf(ctx)[HvToken::orange], look);
    }
    ui::TextStyle labelStyle = ui::TextStyle{.color = foreground}.merge(look.textStyle);
    if (inPopup) labelStyle = labelStyle.merge(ui::TextStyle{.color = foreground});

    std::shared_ptr<const ui::OutlinedBorder> shape = look.shape;
    if (isClassicInterface(ctx)) {
        // Square corners in the classic interface, except for shapes cut by a share of their height.
        if (const auto* cut = dynamic_cast<const CutCornerBorder*>(shape.get()); cut && !cut->props().cutHeightFraction)
            shape = cut->copyWith(0.0);
    }
    const bool primaryEnabled = !inPopup && p.variant == HvButtonVariant::primary && !look.disabledLook;
    if (!primaryEnabled && look.side.style != ui::BorderStyle::none) shape = shape->copyWithSide(look.side);

    ui::ViewPtr content;
    if (p.loading) {
        content = ui::make<HvActivityIndicator>({.sizeClass = HvActivitySize::small, .color = foreground});
    } else {
        const bool pressed = states.has(ui::InteractionState::pressed);
        ui::ViewPtr icon = (p.activeIcon && (pressed || p.variant == HvButtonVariant::primary)) ? p.activeIcon : p.icon;
        if (icon)
            icon = ui::make<ui::IconTheme>({.data = {.color = iconColor, .size = look.iconSize, .opacity = 1.0}, .child = icon});
        // Design-system texts read the text defaults; plain texts the default text style.
        ui::ViewPtr label = p.label ? ui::make<HvTextDefaults>({.style = labelStyle,
                                                                .uppercase = p.upperCase,
                                                                .maxLines = look.maxLines,
                                                                .textAlign = textAlignOf(look.alignment.x),
                                                                .child = ui::make<ui::DefaultTextStyle>({
                                                                    .style = labelStyle,
                                                                    .textAlign = textAlignOf(look.alignment.x),
                                                                    .maxLines = look.maxLines,
                                                                    .child = p.label,
                                                                })})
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
    const bool inPopup = isInsideOptionPopup(context);
    const HvButtonVariant variant = inPopup ? HvButtonVariant::neutral : p.variant;
    ui::InteractionStates outer;
    if (!enabled) outer = outer.with(ui::InteractionState::disabled);
    const HvButtonLook look = resolveButtonLook(context, p.style, variant, p.size, !p.label, p.loading, outer);
    const bool hoverEffects = look.hoverEffects;
    auto builder = [p, hoverEffects, inPopup](ui::BuildContext& ctx, ui::InteractionStates states) {
        return buttonFace(ctx, p, states, hoverEffects, inPopup);
    };
    ui::ViewPtr pressable = ui::make<HvPressable>({
        .onTap = enabled ? p.onPressed : nullptr,
        .link = enabled ? p.link : std::nullopt,
        .enabled = enabled,
        .motion = hoverEffects ? look.motion : InteractionMotion::none,
        .pressedOpacity = look.pressedOpacity,
        .enableFade = enabled,
        .sound = p.sound.value_or(variant == HvButtonVariant::primary ? SoundEffect::confirm : SoundEffect::tap),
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

namespace {

struct IconButtonLook {
    std::shared_ptr<const ui::OutlinedBorder> shape;
    ui::Color background;
    ui::Color foreground;
    ui::Size size;
    double iconSize;
    InteractionMotion motion = InteractionMotion::icon;
    double pressedOpacity = 0.7;
};

std::shared_ptr<const ui::OutlinedBorder> defaultIconButtonShape() {
    static const auto shape = std::make_shared<const ui::RoundedRectangleBorder>(ui::BorderSide::none(),
                                                                                 ui::BorderRadius::circular(8));
    return shape;
}

IconButtonLook resolveIconButtonLook(ui::BuildContext& ctx, const HvIconButtonProps& p, ui::InteractionStates states) {
    const HvColorScheme scheme = HvColorScheme::of(ctx);
    const bool medium = p.size == HvIconButtonSize::medium;
    IconButtonLook look{.shape = defaultIconButtonShape(),
                        .background = ui::Color::transparent(),
                        .foreground = scheme.textSecondary,
                        .size = medium ? ui::Size{44, 44} : ui::Size{36, 36},
                        .iconSize = medium ? 20.0 : 28.0};
    switch (p.variant) {
        case HvIconButtonVariant::active:
            look.background = scheme.hardActive;
            look.foreground = scheme.background;
            break;
        case HvIconButtonVariant::neutral: look.background = scheme.card; break;
        case HvIconButtonVariant::primary:
            if (p.busy || !states.has(ui::InteractionState::disabled)) look.foreground = accentColorOf(ctx);
            break;
        case HvIconButtonVariant::ghost: break;
    }
    const auto* theme = ctx.dependOnInheritedViewOfExactType<HvIconButtonTheme>();
    std::vector<const HvIconButtonStyle*> layers;
    if (theme && theme->style()) layers.push_back(&*theme->style());
    if (p.style) layers.push_back(&*p.style);
    for (const HvIconButtonStyle* s : layers) {
        if (s->backgroundColor) {
            if (auto c = s->backgroundColor(states)) look.background = *c;
        }
        if (s->foregroundColor) {
            if (auto c = s->foregroundColor(states)) look.foreground = *c;
        }
        if (s->shape) {
            if (auto shape = s->shape(states)) look.shape = shape;
        }
        if (s->size) look.size = *s->size;
        if (s->iconSize) look.iconSize = *s->iconSize;
        if (s->motion) look.motion = *s->motion;
        if (s->pressedOpacity) look.pressedOpacity = *s->pressedOpacity;
    }
    return look;
}

}  // namespace

const char* iconSemanticKeyOf(const ui::IconData& icon) {
    static const std::pair<char32_t, const char*> keys[] = {
        {0xEA3A, "team.redo"},         {0xEA3E, "team.redo"},       {0xEA40, "team.undo"},
        {0xEA44, "team.undo"},         {0xEAAA, "shared.bookmark"}, {0xEB33, "team.moveDown"},
        {0xEB42, "team.moveUp"},       {0xEB4B, "shared.close"},    {0xEB91, "shared.copy"},
        {0xEB94, "team.edit"},         {0xEBB5, "shared.openDocument"}, {0xEBE7, "shared.hide"},
        {0xEBE8, "shared.show"},       {0xEC33, "shared.openFilters"},  {0xECC0, "shared.openMenu"},
        {0xECC3, "shared.recenter"},   {0xECC8, "shared.unlock"},   {0xECCC, "shared.lock"},
        {0xEDAD, "shared.openPlayer"}, {0xEEF7, "shared.delete"},
    };
    if (icon.fontFamily == "Ionicons") {
        for (const auto& [codePoint, key] : keys)
            if (codePoint == icon.codePoint) return key;
    }
    return "shared.action";
}

double focusRingRadiusOf(const ui::ShapeBorder* shape, ui::Size box, ui::TextDirection direction) {
    if (dynamic_cast<const ui::CircleBorder*>(shape)) return std::min(box.width, box.height) / 2;
    if (const auto* rounded = dynamic_cast<const ui::RoundedRectangleBorder*>(shape))
        return rounded->borderRadius().resolve(direction).topLeft.x;
    return 0;
}

ui::ViewPtr HvIconButton::build(ui::BuildContext& context) const {
    const Props& p = props_;
    const std::string label = p.semanticsLabel.value_or(translate(iconSemanticKeyOf(p.icon)));
    const bool enabled = !p.busy && p.onPressed;
    const IconButtonLook look = resolveIconButtonLook(context, p, {});
    const double ringRadius = focusRingRadiusOf(look.shape.get(), look.size, ui::Directionality::of(context));
    auto builder = [p](ui::BuildContext& ctx, ui::InteractionStates states) -> ui::ViewPtr {
        const IconButtonLook look = resolveIconButtonLook(ctx, p, states);
        const ui::Color iconColor = readableOnSurfaces(ctx, p.color.value_or(look.foreground), look.background);
        const double iconSize = p.iconSize.value_or(look.iconSize);
        ui::ViewPtr content;
        if (p.busy) {
            content = ui::make<HvActivityIndicator>({.sizeClass = HvActivitySize::small, .size = iconSize, .color = iconColor});
        } else {
            content = ui::make<HvIcon>({.icon = p.icon, .size = iconSize, .color = iconColor});
        }
        return ui::make<HvSurface>({.shape = look.shape,
                                    .color = look.background,
                                    .alignment = ui::Alignment::center(),
                                    .width = look.size.width,
                                    .height = look.size.height,
                                    .child = content});
    };
    return ui::make<HvPressable>({.onTap = p.busy ? nullptr : p.onPressed,
                                  .link = enabled ? p.link : std::nullopt,
                                  .enabled = !p.busy,
                                  .motion = look.motion,
                                  .pressedOpacity = look.pressedOpacity,
                                  .sound = p.sound,
                                  .role = p.link ? HvPressRole::link : HvPressRole::button,
                                  .selected = p.selected,
                                  .semanticsLabel = label,
                                  .focusNode = p.focusNode,
                                  .focusRingRadius = ringRadius,
                                  .testId = p.testId,
                                  .builder = builder,
                                  .key = p.testId ? ui::Key(ui::ValueKey(*p.testId)) : ui::Key{}});
}

}  // namespace hv
