#include "src/design_system/panels/panel_header.h"

#include <algorithm>

#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/motion/panel_body.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/panels/header_actions.h"
#include "src/design_system/panels/panel_layouts.h"
#include "src/design_system/panels/panel_scopes.h"
#include "src/design_system/text/hv_text.h"
#include "src/theme/color_helpers.h"
#include "src/theme/colors.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/wrap.h"

namespace hv {

namespace {

ui::ViewPtr tinted(const std::optional<ui::Color>& tint, ui::ViewPtr view) {
    if (!view || !tint) return view;
    return ui::make<HvAccent>({.color = *tint, .child = std::move(view)});
}

// The row of a header: leading view and title on one side, items on the other.
ui::ViewPtr headerRow(ui::BuildContext& context, ui::ViewPtr leading, ui::ViewPtr title, double gap,
                      std::vector<ui::ViewPtr> items, int fixedCount) {
    const bool narrow = isNarrowWindow(context);
    std::vector<ui::ViewPtr> titleChildren;
    if (leading) titleChildren.push_back(leading);
    titleChildren.push_back(ui::make<ui::Flexible>({.child = title}));
    ui::ViewPtr titleRow =
        ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .spacing = gap, .children = std::move(titleChildren)});
    std::vector<ui::ViewPtr> children = {titleRow};
    const double estimate = headerItemsWidthEstimate(items, narrow);
    if (!items.empty()) {
        const int n = static_cast<int>(items.size());
        std::vector<ui::ViewPtr> rowItems;
        for (int i = 0; i < n; ++i) {
            const bool fixed = i < fixedCount && fixedCount < n;
            rowItems.push_back(fixed ? items[static_cast<std::size_t>(i)]
                                     : ui::make<ui::Flexible>({.child = items[static_cast<std::size_t>(i)]}));
        }
        children.push_back(ui::make<ui::Row>(
            {.mainAxisSize = ui::MainAxisSize::min, .spacing = narrow ? 4.0 : 8.0, .children = std::move(rowItems)}));
    }
    return ui::make<HvPanelHeaderRow>({.narrow = narrow,
                                       .textDirection = ui::Directionality::maybeOf(context),
                                       .minTrailingWidth = estimate,
                                       .children = std::move(children)});
}

std::optional<ui::Color> titleColorOf(ui::BuildContext& context, const HvPanelHeaderProps& p) {
    if (p.titleColor) return p.titleColor;
    if (HvPanelHeaderTheme::isAbove(context)) return readableOnSurfaces(context, p.tint.value_or(accentColorOf(context)));
    return std::nullopt;
}

}  // namespace

double headerItemsWidthEstimate(const std::vector<ui::ViewPtr>& items, bool narrow) {
    const HeaderActionSlots slots = headerActionSlots(narrow);
    double estimate = std::max(0.0, static_cast<double>(items.size()) - 1) * slots.gap;
    for (const ui::ViewPtr& item : items) {
        const ui::View* view = item.get();
        while (const auto* accent = dynamic_cast<const HvAccent*>(view)) view = accent->child().get();
        if (const auto* actions = dynamic_cast<const HvPanelHeaderActions*>(view)) {
            const double n = static_cast<double>(actions->props().specs.size());
            estimate += n * slots.slotWidth + std::max(0.0, n - 1) * slots.gap + (actions->props().badge ? 24 : 0);
        } else {
            estimate += slots.slotWidth;
        }
    }
    return estimate;
}

// ---------------------------------------------------------------------------------------- label

ui::ViewPtr HvPanelLabel::build(ui::BuildContext& context) const {
    const HvPanelScope* scope = HvPanelScope::maybeOf(context);
    const bool value = props_.size == HvPanelLabelSize::value;
    const ui::Color accent = accentColorOf(context);
    const ui::Color ink = inkOnAccent(context);
    if (scope && scope->embedded()) {
        return ui::make<HvBadge>(
            {.label = ui::make<HvText>({.data = props_.text, .header = false}),
             .size = value ? HvBadgeSize::medium : HvBadgeSize::small,
             .style = hvBadgeStyle({.backgroundColor = accent, .foregroundColor = ink, .cut = 6})});
    }
    const HvTextTheme theme = HvTextTheme::of(context);
    ui::TextStyle style = theme.style(value ? 6 : 5);
    style.color = ink;
    return ui::make<HvSurface>(
        {.shape = CutCornerBorder::make({.cut = HvPanelScope::cutOf(context),
                                         .corners = {false, true, false, false},
                                         .cutFollowsHeight = true,
                                         .snapToPixels = true}),
         .color = accent,
         .child = ui::make<ui::ConstrainedBox>(
             {.constraints = ui::BoxConstraints{112, ui::kInfinity, 0, ui::kInfinity},
              .child = ui::make<ui::Padding>(
                  {.padding = ui::EdgeInsets{48, value ? 3.0 : 6.0, 24, value ? 3.0 : 6.0},
                   .child = ui::make<ui::Column>(
                       {.mainAxisSize = ui::MainAxisSize::min,
                        .children = {ui::make<HvText>({.data = props_.text,
                                                       .style = style,
                                                       .uppercase = true,
                                                       .maxLines = 1,
                                                       .header = false})}})})})});
}

// ---------------------------------------------------------------------------------------- header

std::string HvPanelHeader::titleText() const {
    if (props_.titleSpan) return props_.titleSpan->toPlainText(false, true);
    return props_.title.value_or("");
}

ui::ViewPtr HvPanelHeader::leadingView(std::optional<ui::Color> titleColor) const {
    if (props_.leading) return props_.leading;
    if (!props_.icon) return nullptr;
    if (titleColor) return ui::make<HvPanelIconColor>({.color = titleColor, .child = props_.icon});
    return props_.icon;
}

std::vector<ui::ViewPtr> HvPanelHeader::trailingItems(ui::BuildContext& context) const {
    std::vector<ui::ViewPtr> items = props_.trailing;
    std::vector<HvPanelHeaderActionSpec> specs = props_.actions;
    ui::ViewPtr badge;
    if (const auto* controls = HvPanelHeaderControlsScope::maybeOf(context)) {
        specs.insert(specs.end(), controls->controls().begin(), controls->controls().end());
        badge = controls->badge();
    }
    if (!specs.empty() || badge) items.push_back(ui::make<HvPanelHeaderActions>({.specs = specs, .badge = badge}));
    return items;
}

ui::ViewPtr HvPanelHeader::build(ui::BuildContext& context) const {
    ui::ViewPtr result;
    const HvPanelScope* scope = HvPanelScope::maybeOf(context);
    if (isClassicInterface(context)) {
        result = buildClassic(context);
    } else if (scope && scope->embedded()) {
        result = ui::make<ui::Padding>({.padding = props_.padding, .child = buildEmbedded(context)});
    } else {
        result = buildTab(context);
    }
    if (props_.testId) {
        result = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<ui::Semantics>({.identifier = *props_.testId, .child = result}),
             .key = ui::ValueKey(*props_.testId)});
    }
    return result;
}

ui::ViewPtr HvPanelHeader::buildEmbedded(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const std::optional<ui::Color> titleColor = titleColorOf(context, props_);
    const ui::Color rule = props_.tint.value_or(accentColorOf(context));
    const std::vector<ui::ViewPtr> trailing = trailingItems(context);
    const bool narrow = isNarrowWindow(context);
    const bool ellipsis = narrow && (!trailing.empty() || props_.closeButton);

    ui::TextStyle titleStyle = HvTextTheme::of(context).style(3);
    titleStyle.fontStyle = ui::FontStyle::italic;
    titleStyle.fontSize = props_.prominent ? 19 : 17;
    titleStyle.color = titleColor.value_or(scheme.textPrimary);
    ui::ViewPtr title = ui::make<HvText>({.data = props_.titleSpan ? std::nullopt : std::optional(props_.title.value_or("")),
                                          .textSpan = props_.titleSpan,
                                          .style = titleStyle,
                                          .uppercase = true,
                                          .maxLines = ellipsis ? std::optional(2) : std::nullopt,
                                          .overflow = ellipsis ? std::optional(ui::TextOverflow::ellipsis) : std::nullopt,
                                          .header = true});
    std::vector<ui::ViewPtr> items;
    if (props_.label) items.push_back(tinted(props_.tint, ui::make<HvPanelLabel>(*props_.label)));
    if (props_.closeButton) items.push_back(props_.closeButton);
    for (const auto& t : trailing) items.push_back(tinted(props_.tint, t));
    const double gap = props_.gap.value_or(props_.icon ? 4 : 8);
    ui::ViewPtr leading = leadingView(titleColor);

    ui::ViewPtr line;
    if (!items.empty()) {
        const int fixed = (props_.label ? 1 : 0) + (props_.closeButton ? 1 : 0);
        line = headerRow(context, leading, title, gap, std::move(items), fixed);
    } else {
        std::vector<ui::ViewPtr> children;
        if (leading) children.push_back(leading);
        children.push_back(title);
        const ui::WrapAlignment alignment = props_.align == HvPanelHeaderAlign::center ? ui::WrapAlignment::center
                                            : props_.align == HvPanelHeaderAlign::end  ? ui::WrapAlignment::end
                                                                                       : ui::WrapAlignment::start;
        line = ui::make<ui::Wrap>({.alignment = alignment,
                                   .spacing = 8,
                                   .runSpacing = 8,
                                   .crossAxisAlignment = ui::WrapCrossAlignment::center,
                                   .children = std::move(children)});
    }
    std::vector<ui::ViewPtr> column = {line};
    if (props_.bottom) {
        column.push_back(ui::make<ui::Padding>({.padding = ui::EdgeInsets{0, 8, 0, 0}, .child = props_.bottom}));
    }
    column.push_back(ui::make<ui::SizedBox>({.height = 8}));
    const ui::Alignment ruleAlign = props_.align == HvPanelHeaderAlign::center ? ui::Alignment::center()
                                    : props_.align == HvPanelHeaderAlign::end  ? ui::Alignment::centerRight()
                                                                               : ui::Alignment::centerLeft();
    column.push_back(ui::make<ui::Align>(
        {.alignment = ruleAlign, .child = ui::make<ShowcaseRule>({.color = rule, .width = 180, .height = 3})}));
    return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                 .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                 .children = std::move(column)});
}

ui::ViewPtr HvPanelHeader::buildClassic(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const HvPanelScope* scope = HvPanelScope::maybeOf(context);
    const ui::Color fill =
        props_.background.value_or(scope && scope->headerColor() ? *scope->headerColor() : resolvePair(context, kClassicHeaderFill));
    const std::optional<ui::Color> titleColor = titleColorOf(context, props_);
    const HvTextTheme theme = HvTextTheme::of(context);
    const ui::TextStyle titleStyle = theme.base().merge(
        ui::TextStyle{.color = ensureReadableColor(titleColor.value_or(scheme.textPrimary), {fill}),
                      .fontFamily = "RedHatDisplay",
                      .fontSize = 14,
                      .fontWeight = ui::FontWeight::w700});
    const std::vector<ui::ViewPtr> trailing = trailingItems(context);
    const bool ellipsis = isNarrowWindow(context) && (!trailing.empty() || props_.closeButton);
    ui::ViewPtr title = ui::make<HvText>({.data = props_.titleSpan ? std::nullopt : std::optional(props_.title.value_or("")),
                                          .textSpan = props_.titleSpan,
                                          .style = titleStyle,
                                          .maxLines = ellipsis ? std::optional(2) : std::nullopt,
                                          .overflow = ellipsis ? std::optional(ui::TextOverflow::ellipsis) : std::nullopt,
                                          .header = true});
    const ui::Color frameLine = resolvePair(context, kClassicFrameLine);
    ui::Color topLine = HvColors::orange;
    if (props_.tabEdge == HvTabEdge::bottom) {
        topLine = frameLine;
    } else if (HvPanelHeaderTheme::isAbove(context)) {
        topLine = props_.tint.value_or(accentColorOf(context));
    }
    ui::ViewPtr labelText;
    if (props_.label) {
        labelText = ui::make<HvText>(
            {.data = props_.label->text,
             .style = theme.base().merge(ui::TextStyle{.color = paletteOf(context)[HvToken::textOrange],
                                                       .fontFamily = "RedHatDisplay",
                                                       .fontSize = 12,
                                                       .fontWeight = ui::FontWeight::w700}),
             .maxLines = 1});
    }
    ui::ViewPtr leading = leadingView(titleColor);
    ui::ViewPtr line;
    if (!trailing.empty()) {
        std::vector<ui::ViewPtr> items;
        if (labelText) items.push_back(labelText);
        if (props_.closeButton) items.push_back(props_.closeButton);
        for (const auto& t : trailing) items.push_back(tinted(props_.tint, t));
        const int fixed = (labelText ? 1 : 0) + (props_.closeButton ? 1 : 0);
        line = headerRow(context, leading, title, props_.gap.value_or(props_.icon ? 4 : 8), std::move(items), fixed);
    } else {
        std::vector<ui::ViewPtr> children;
        std::vector<std::pair<double, double>> factors;
        if (leading) {
            children.push_back(leading);
            factors.emplace_back(0, 0);
        }
        children.push_back(title);
        factors.emplace_back(1, 1);
        if (labelText) {
            children.push_back(labelText);
            factors.emplace_back(0, 1);
        }
        if (props_.closeButton) {
            children.push_back(props_.closeButton);
            factors.emplace_back(0, 1);
        }
        line = ui::make<ClassicHeaderWrap>({.flexFactors = std::move(factors), .children = std::move(children)});
    }
    std::vector<ui::ViewPtr> column = {line};
    if (props_.bottom) column.push_back(props_.bottom);
    const ui::BorderSide side{.color = frameLine, .width = 1};
    return ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make(
             {.color = fill, .border = ui::Border::only({.color = topLine, .width = 3}, side, side, side)}),
         .child = ui::make<ui::ConstrainedBox>(
             {.constraints = ui::BoxConstraints{0, ui::kInfinity, 20, ui::kInfinity},
              .child = ui::make<ui::Padding>(
                  {.padding = ui::EdgeInsets{13, 11, 13, 9},
                   .child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                                  .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                  .spacing = 8,
                                                  .children = std::move(column)})})})});
}

ui::ViewPtr HvPanelHeader::buildTab(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const HvPanelScope* scope = HvPanelScope::maybeOf(context);
    const double cut = scope ? scope->cut() : 10;
    const std::optional<ui::Color> titleColor = titleColorOf(context, props_);
    ui::TextStyle titleStyle = HvTextTheme::of(context).style(3);
    titleStyle.color = titleColor.value_or(scheme.textPrimary);
    const bool start = props_.align == HvPanelHeaderAlign::start;
    const bool end = props_.align == HvPanelHeaderAlign::end;
    const double leftInset = start ? 12 : 34;
    const double rightInset = end ? 12 : 34;
    std::vector<ui::ViewPtr> titleChildren;
    const double gap = props_.gap.value_or(props_.icon ? 4 : 8);
    if (ui::ViewPtr leading = leadingView(titleColor)) titleChildren.push_back(leading);
    titleChildren.push_back(ui::make<ui::Flexible>(
        {.child = ui::make<HvText>({.data = props_.titleSpan ? std::nullopt : std::optional(props_.title.value_or("")),
                                    .textSpan = props_.titleSpan,
                                    .style = titleStyle,
                                    .uppercase = true,
                                    .maxLines = 1,
                                    .header = true})}));
    ui::ViewPtr titleTab = ui::make<ui::DecoratedBox>(
        {.decoration = HvShapeDecoration::make(
             {.color = scope && scope->headerColor() ? *scope->headerColor() : scheme.card,
              .shape = TabTrapezoidBorder::make({.side = {.color = scheme.border, .width = 1},
                                                 .align = props_.align,
                                                 .edge = props_.tabEdge,
                                                 .cut = 6})}),
         .child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets{leftInset, 8, rightInset, 8},
              .child = ui::make<ui::Row>(
                  {.mainAxisSize = ui::MainAxisSize::min, .spacing = gap, .children = std::move(titleChildren)})})});
    ui::ViewPtr trailing;
    if (!props_.trailing.empty()) {
        trailing = ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets{8, 0, 0, 0},
             .child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min, .children = props_.trailing})});
    }
    std::vector<HvPanelHeaderActionSpec> specs = props_.actions;
    ui::ViewPtr badge;
    if (const auto* controls = HvPanelHeaderControlsScope::maybeOf(context)) {
        specs.insert(specs.end(), controls->controls().begin(), controls->controls().end());
        badge = controls->badge();
    }
    std::vector<ui::ViewPtr> actionChildren;
    if (!specs.empty() || badge) actionChildren.push_back(ui::make<HvPanelHeaderActions>({.specs = specs, .badge = badge}));
    if (props_.closeButton) actionChildren.push_back(props_.closeButton);
    ui::ViewPtr actions = actionChildren.empty()
                              ? nullptr
                              : ui::ViewPtr(ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                                               .spacing = 8,
                                                               .children = std::move(actionChildren)}));
    return ui::make<HvPanelHeaderLayout>(
        {.title = titleTab,
         .label = props_.label ? ui::ViewPtr(tinted(props_.tint, ui::make<HvPanelLabel>(*props_.label))) : nullptr,
         .trailing = trailing,
         .actions = tinted(props_.tint, actions),
         .align = props_.align,
         .titleLeftInset = start ? std::max(cut, 9.0) : 9.0,
         .titleRightInset = end ? std::max(cut, 9.0) : 9.0,
         .labelGap = -(cut + 41),
         .titleShrinks = props_.titleShrinks.value_or(props_.icon != nullptr),
         .alignTop = props_.tabEdge == HvTabEdge::bottom});
}

// ------------------------------------------------------------------------------------- title bar

ui::ViewPtr HvPanelTitleBar::build(ui::BuildContext& context) const {
    const bool narrow = isNarrowWindow(context);
    const bool classic = isClassicInterface(context);
    const HvColorScheme scheme = HvColorScheme::of(context);
    const auto* controls = HvPanelHeaderControlsScope::maybeOf(context);
    double itemsWidth = 0;
    if (controls) {
        const double n = static_cast<double>(controls->controls().size());
        if (n >= 2) itemsWidth = n * (narrow ? 44 : 28) + (n - 1) * (narrow ? 4 : 8);
        if (controls->badge()) itemsWidth += 24;
    }
    ui::TextStyle style = HvTextTheme::of(context).style(4);
    style.color = classic ? ensureReadableColor(scheme.textSecondary, {resolvePair(context, kClassicHeaderFill)})
                          : readableOnSurfaces(context, scheme.textSecondary);
    std::vector<ui::ViewPtr> titleChildren;
    if (props_.icon) titleChildren.push_back(ui::make<HvPanelIcon>({.artwork = *props_.icon}));
    titleChildren.push_back(ui::make<ui::Flexible>(
        {.child = ui::make<HvText>({.data = props_.title, .style = style, .uppercase = true, .header = true})}));
    std::vector<ui::ViewPtr> row = {
        ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .spacing = 4, .children = std::move(titleChildren)})};
    if (controls && (!controls->controls().empty() || controls->badge())) {
        row.push_back(ui::make<HvPanelHeaderActions>(
            {.specs = controls->controls(), .badge = controls->badge(), .maxWidth = ui::kInfinity}));
    }
    ui::ViewPtr bar = ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::symmetric(16, 8),
         .child = ui::make<HvPanelHeaderRow>({.narrow = narrow,
                                              .textDirection = ui::Directionality::maybeOf(context),
                                              .minTrailingWidth = itemsWidth,
                                              .children = std::move(row)})});
    if (classic) {
        bar = ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets{0, 3, 0, 0},
             .child = ui::make<ui::DecoratedBox>(
                 {.decoration = ui::BoxDecoration::make(
                      {.color = resolvePair(context, kClassicHeaderFill),
                       .border = ui::Border::only({.color = HvColors::orange, .width = 3})}),
                  .child = bar})});
    }
    return ui::make<ui::Column>(
        {.mainAxisSize = ui::MainAxisSize::min,
         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
         .children = {bar, ui::make<ui::SizedBox>({.height = 1, .child = ui::make<ui::ColoredBox>({.color = scheme.border})})}});
}

}  // namespace hv
