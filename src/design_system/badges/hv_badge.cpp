#include "src/design_system/badges/hv_badge.h"

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/translate.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

template <class T>
std::optional<T> pick(const std::optional<T>& own, const std::optional<T>& theme, const std::optional<T>& fallback) {
    if (own) return own;
    if (theme) return theme;
    return fallback;
}

}  // namespace

ui::ViewPtr HvBadge::build(ui::BuildContext& context) const {
    const HvBadgeThemeData themeData = HvBadgeThemeData::of(context);
    const std::optional<HvBadgeStyle>& themeStyle = props_.filled ? themeData.compact : themeData.standard;
    const HvBadgeStyle own = props_.style.value_or(HvBadgeStyle{});
    const HvBadgeStyle theme = themeStyle.value_or(HvBadgeStyle{});
    const HvBadgeStyle defaults = badgeDefaults(HvColorScheme::of(context), props_.size, props_.filled);
    const double scale = props_.scale;

    const std::optional<ui::Color> fill = pick(own.backgroundColor, theme.backgroundColor, defaults.backgroundColor);
    const ui::Color foreground =
        pick(own.foregroundColor, theme.foregroundColor, defaults.foregroundColor).value_or(ui::Color::black());
    const ui::Color content = readableOnSurfaces(context, foreground, fill);

    const ui::TextStyle badgeSlot = HvTextTheme::of(context).badge();
    ui::TextStyle textStyle = badgeSlot;
    textStyle.fontSize = (props_.size == HvBadgeSize::small ? 10.0 : 12.0) * scale;
    textStyle.letterSpacing = badgeSlot.letterSpacing.value_or(0.3) * scale;
    textStyle.color = content;
    textStyle = textStyle.merge(theme.textStyle).merge(own.textStyle);

    const ui::BorderSide side = pick(own.side, theme.side, defaults.side).value_or(ui::BorderSide::none());
    ui::EdgeInsetsGeometry padding =
        pick(own.padding, theme.padding, defaults.padding).value_or(ui::EdgeInsetsGeometry{}) * scale;
    if (props_.filled && !side.isNone() && side.width > 0) padding = padding + ui::EdgeInsets::all(side.width);

    textStyle.color = readableOnSurfaces(context, textStyle.color.value_or(content), fill);

    ui::ViewPtr label = ui::make<HvTextDefaults>({.style = textStyle, .uppercase = true, .maxLines = 1, .child = props_.label});
    ui::ViewPtr body = label;
    if (props_.icon) {
        const double iconSize = pick(own.iconSize, theme.iconSize, defaults.iconSize).value_or(12) * scale;
        const double gap = pick(own.gap, theme.gap, defaults.gap).value_or(4) * scale;
        ui::ViewPtr icon = ui::make<HvTextDefaults>(
            {.style = ui::TextStyle{.color = content, .fontSize = iconSize}, .uppercase = false, .child = props_.icon});
        body = ui::make<ui::IconTheme>(
            {.data = {.color = content, .size = iconSize, .opacity = 1.0},
             .child = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                         .spacing = gap,
                                         .children = {icon, ui::make<ui::Flexible>({.child = label})}})});
    }

    const double cut = isClassicInterface(context)
                           ? 0.0
                           : pick(own.cut, theme.cut, defaults.cut).value_or(6) * scale;
    auto decoration = HvShapeDecoration::make(
        {.color = fill, .shape = CutCornerBorder::make({.side = side, .cut = cut})});
    const std::optional<double> height = pick(own.height, theme.height, defaults.height);

    ui::ViewPtr box = ui::make<ui::DecoratedBox>(
        {.decoration = decoration,
         .child = ui::make<ui::Padding>(
             {.padding = padding,
              .child = ui::make<ui::Align>({.widthFactor = 1.0,
                                            .heightFactor = height ? std::nullopt : std::optional(1.0),
                                            .child = body})})});
    if (height) box = ui::make<ui::SizedBox>({.height = *height * scale, .child = box});
    ui::ViewPtr result = ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(), .widthFactor = 1.0, .heightFactor = 1.0, .child = box});
    if (props_.semanticLabel) {
        result = ui::make<ui::Semantics>({.container = true,
                                          .label = *props_.semanticLabel,
                                          .child = ui::make<ui::ExcludeSemantics>({.child = result})});
    }
    if (props_.testId) {
        result = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<ui::Semantics>({.identifier = *props_.testId, .child = result}),
             .key = ui::ValueKey(*props_.testId)});
    }
    return result;
}

ui::ViewPtr HvSampleDataBadge::build(ui::BuildContext& context) const {
    if (props_.hidden) return ui::make<ui::SizedBox>({.width = 0, .height = 0});
    const HvColorScheme scheme = HvColorScheme::of(context);
    HvBadgeStyle style;
    style.backgroundColor = scheme.accent;
    style.foregroundColor = scheme.background;
    return ui::make<HvBadge>({.label = ui::make<HvText>({.data = translate("other.sampleData")}),
                              .size = HvBadgeSize::small,
                              .scale = 1,
                              .style = style,
                              .filled = false});
}

}  // namespace hv
