#include "src/design_system/panels/header_actions.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/controls/button.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/tooltip.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/design_system/panels/panel_layouts.h"
#include "src/design_system/text/hv_text.h"
#include "src/design_system/text/text_normalization.h"
#include "src/i18n/language_scope.h"
#include "toolkit/painting/text_painter.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"

namespace hv {

namespace {

struct WidthEntry {
    std::string text;
    ui::TextStyle style;
    ui::TextDirection direction;
    double scaledSize;
    double width;
};

std::list<WidthEntry>& widthCache() {
    static std::list<WidthEntry> cache;
    return cache;
}

ui::TextScaler scalerOf(ui::BuildContext& context) {
    return ui::MediaQuery::maybeTextScalerOf(context).value_or(ui::TextScaler{});
}

}  // namespace

HeaderActionSlots headerActionSlots(bool narrow) {
    return narrow ? HeaderActionSlots{44, 4} : HeaderActionSlots{38, 8};
}

double desktopActionWidthFor(const std::string& text, const ui::TextStyle& style, ui::TextDirection direction,
                             const ui::TextScaler& scaler) {
    const double scaled = scaler.scale(12);
    auto& cache = widthCache();
    for (const WidthEntry& e : cache) {
        if (e.text == text && e.style == style && e.direction == direction && e.scaledSize == scaled) return e.width;
    }
    ui::TextPainter painter({.text = ui::TextSpan::make({.text = text, .style = style}),
                             .textDirection = direction,
                             .textScaler = scaler});
    painter.layout();
    const double width = painter.width();
    if (cache.size() > 127) cache.pop_front();
    cache.push_back({text, style, direction, scaled, width});
    return width;
}

double desktopActionWidth(ui::BuildContext& context, const std::string& label, bool iconOnly) {
    if (iconOnly) return 38;
    const std::string upper = upperCaseForLocale(label, languageCode(languageOf(context)));
    ui::TextStyle style = HvTextTheme::of(context).style(9);
    style.fontSize = 12;
    const double w = desktopActionWidthFor(upper, style, ui::Directionality::of(context), scalerOf(context));
    return std::max(38.0, w + 32 + 22);
}

std::size_t desktopWidthCacheSize() {
    return widthCache().size();
}

void clearDesktopWidthCache() {
    widthCache().clear();
}

bool desktopWidthCached(const std::string& text) {
    return std::any_of(widthCache().begin(), widthCache().end(), [&](const WidthEntry& e) { return e.text == text; });
}

ui::ViewPtr HvPanelHeaderActions::build(ui::BuildContext& context) const {
    const auto& specs = props_.specs;
    if (specs.empty() && !props_.badge) return ui::make<ui::SizedBox>({.width = 0, .height = 0});
    const bool narrow = isNarrowWindow(context);
    const HeaderActionSlots slots = headerActionSlots(narrow);
    const double n = static_cast<double>(specs.size());
    double total = 0;
    for (const auto& s : specs) {
        total += narrow ? slots.slotWidth
                        : desktopActionWidth(context, s.label, s.labelMode == HvPanelHeaderActionLabelMode::iconOnly);
    }
    double maxWidth = 0;
    if (props_.maxWidth && std::isfinite(*props_.maxWidth)) {
        maxWidth = *props_.maxWidth;
    } else if (!props_.badge) {
        maxWidth = total + std::max(0.0, n - 1) * slots.gap;
    } else {
        maxWidth = ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{1024, 768}).width;
    }
    const double screenWidth = ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{1024, 768}).width;
    const Props p = props_;
    auto probe = [p, narrow, slots, n, screenWidth](ui::BuildContext& ctx, const ui::BoxConstraints& c) -> ui::ViewPtr {
        if (p.badge) {
            return ui::make<BadgeControlsLayout>(
                {.minControlsWidth = n * slots.slotWidth + std::max(0.0, n - 1) * slots.gap,
                 .children = {p.badge, ui::make<HvPanelHeaderActions>({.specs = p.specs, .maxWidth = ui::kInfinity})}});
        }
        double desktopTotal = 0;
        for (const auto& s : p.specs)
            desktopTotal += desktopActionWidth(ctx, s.label, s.labelMode == HvPanelHeaderActionLabelMode::iconOnly);
        const bool fits = !narrow && desktopTotal + std::max(0.0, n - 1) * slots.gap <= c.maxWidth;
        std::vector<ui::ViewPtr> actions;
        for (const auto& s : p.specs) {
            const bool iconOnly = s.labelMode == HvPanelHeaderActionLabelMode::iconOnly || !fits;
            ui::ViewPtr action = ui::make<HvPanelHeaderAction>({.label = s.label,
                                                                .iconOnly = iconOnly,
                                                                .loading = s.loading,
                                                                .slotWidth = slots.slotWidth,
                                                                .compact = narrow && iconOnly,
                                                                .onPressed = s.disabled ? nullptr : s.onPressed,
                                                                .link = s.link,
                                                                .icon = s.icon,
                                                                .primary = s.primary,
                                                                .semanticsLabel = s.semanticsLabel.value_or(s.label),
                                                                .testId = s.testId});
            const std::string message = s.tooltip.value_or(s.label);
            ui::ViewPtr tip = ui::make<HvTooltip>(
                {.child = action,
                 .contentBuilder = [message, screenWidth](ui::BuildContext&) -> ui::ViewPtr {
                     return ui::make<ui::ConstrainedBox>(
                         {.constraints = ui::BoxConstraints{0, std::clamp(screenWidth - 64, 1.0, 400.0), 0, ui::kInfinity},
                          .child = ui::make<HvText>({.data = message})});
                 },
                 .message = message,
                 .controller = s.tooltipController});
            if (s.wrap) {
                if (ui::ViewPtr wrapped = s.wrap(tip)) tip = wrapped;
            }
            actions.push_back(tip);
        }
        return ui::make<ui::Row>(
            {.mainAxisSize = ui::MainAxisSize::min, .spacing = slots.gap, .children = std::move(actions)});
    };
    return ui::make<ui::ConstrainedBox>(
        {.constraints = ui::BoxConstraints{0, maxWidth, 0, ui::kInfinity},
         .child = ui::make<ui::LayoutBuilder>({.builder = probe})});
}

ui::ViewPtr HvPanelHeaderAction::build(ui::BuildContext& context) const {
    const Props& p = props_;
    const bool narrow = isNarrowWindow(context);
    const double size = narrow ? 44 : p.slotWidth;
    if (p.compact) {
        const ui::Color color = readableOnSurfaces(context, accentColorOf(context));
        ui::ViewPtr content = p.loading ? ui::ViewPtr(ui::make<HvActivityIndicator>({.size = 22, .color = color}))
                                        : ui::ViewPtr(ui::make<HvIcon>({.icon = p.icon, .size = 22, .color = color}));
        if (size > 0) {
            content = ui::make<ui::ConstrainedBox>(
                {.constraints = ui::BoxConstraints{size, ui::kInfinity, size, ui::kInfinity},
                 .child = ui::make<ui::Center>({.child = content})});
        }
        const bool pressable = p.onPressed != nullptr;
        ui::ViewPtr result = ui::make<HvPressable>(
            {.onTap = p.loading ? nullptr : p.onPressed,
             .link = (pressable && !p.loading) ? p.link : std::nullopt,
             .enabled = true,
             .motion = InteractionMotion::button,
             .pressedOpacity = 0.75,
             .sound = p.primary ? SoundEffect::confirm : SoundEffect::tap,
             .role = p.link ? HvPressRole::link : HvPressRole::button,
             .semanticsLabel = p.semanticsLabel,
             .behavior = ui::HitTestBehavior::opaque,
             .testId = p.testId,
             .child = content,
             .key = p.testId ? ui::Key(ui::ValueKey(*p.testId)) : ui::Key{}});
        if (!p.onPressed && !p.loading) {
            result = ui::make<HvLayerOpacity>(
                {.opacity = 0.4, .insets = ui::EdgeInsets::symmetric(24, 8), .child = result});
        }
        return result;
    }
    const double b = std::max(p.slotWidth, 38.0);
    const double width = std::max(desktopActionWidth(context, p.label, p.iconOnly), b);
    HvButtonStyle style;
    style.minimumSize = ui::Size{width, b};
    if (p.iconOnly) style.maximumSize = ui::Size{b, ui::kInfinity};
    style.iconSize = 18;
    style.labelMaxLines = 1;
    return ui::make<HvButton>(
        {.onPressed = p.onPressed,
         .link = p.link,
         .label = p.iconOnly ? nullptr
                             : ui::ViewPtr(ui::make<HvText>({.data = p.label, .maxLines = 1, .header = false})),
         .icon = ui::make<HvIcon>({.icon = p.icon}),
         .iconPosition = HvIconPosition::leading,
         .axis = ui::Axis::horizontal,
         .variant = p.primary ? HvButtonVariant::primary : HvButtonVariant::outline,
         .size = HvButtonSize::medium,
         .upperCase = true,
         .loading = p.loading,
         .style = style,
         .semanticsLabel = p.semanticsLabel,
         .testId = p.testId});
}

}  // namespace hv
