#include "src/design_system/panels/panel_footer.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/controls/button.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_layouts.h"
#include "src/design_system/panels/panel_scopes.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/translate.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/wrap.h"

namespace hv {

namespace {

class ShapeClip final : public ui::CustomClipper<ui::Path> {
public:
    explicit ShapeClip(ui::ShapeBorderPtr shape) : shape_(std::move(shape)) {}
    ui::Path getClip(ui::Size size) const override { return shape_->outerPath(ui::Rect::fromOffsetSize({}, size)); }
    bool shouldReclip(const ui::CustomClipper<ui::Path>& old) const override {
        auto* o = dynamic_cast<const ShapeClip*>(&old);
        return !o || !ui::shapeBordersEqual(o->shape_, shape_);
    }

private:
    ui::ShapeBorderPtr shape_;
};

std::vector<ui::ViewPtr> expandedAll(const std::vector<ui::ViewPtr>& actions) {
    std::vector<ui::ViewPtr> out;
    for (const auto& a : actions) out.push_back(ui::make<ui::Expanded>({.child = a}));
    return out;
}

}  // namespace

double panelFooterOverlapFor(const HvPanelFooter& footer) {
    if (footer.props().large) return *footer.props().large ? 14 : 10;
    for (const auto& a : footer.props().actions) {
        if (const auto* action = dynamic_cast<const HvPanelAction*>(a.get()); action && action->props().large) return 14;
    }
    return 10;
}

ui::ViewPtr HvPanelFooter::build(ui::BuildContext& context) const {
    if (props_.actions.empty()) return ui::make<ui::SizedBox>({.width = 0, .height = 0});
    const HvPanelScope* scope = HvPanelScope::maybeOf(context);
    const HvColorScheme scheme = HvColorScheme::of(context);
    const double cut = props_.style ? props_.style->cut : (scope ? scope->cut() : 10);
    const ui::Color fill = props_.style ? props_.style->color.value_or(ui::Color::transparent())
                                        : (scope && scope->footerColor() ? *scope->footerColor() : scheme.slate);
    const double actionCut = std::max(cut - 2, 6.0);
    const bool stretch = props_.alignment == HvPanelFooterAlignment::stretch;

    if (scope && scope->embedded()) {
        ui::ViewPtr content;
        if (stretch) {
            content = ui::make<ui::Row>({.spacing = 8, .children = expandedAll(props_.actions)});
        } else {
            const ui::WrapAlignment alignment = props_.alignment == HvPanelFooterAlignment::start ? ui::WrapAlignment::start
                                                : props_.alignment == HvPanelFooterAlignment::end ? ui::WrapAlignment::end
                                                                                                  : ui::WrapAlignment::center;
            const auto actions = props_.actions;
            content = ui::make<ui::LayoutBuilder>({.builder = [actions, alignment](ui::BuildContext&,
                                                                                   const ui::BoxConstraints& c) {
                std::vector<ui::ViewPtr> limited;
                for (const auto& a : actions) {
                    limited.push_back(ui::make<ui::ConstrainedBox>(
                        {.constraints = ui::BoxConstraints{0, c.maxWidth, 0, ui::kInfinity}, .child = a}));
                }
                return ui::make<ui::Wrap>(
                    {.alignment = alignment, .spacing = 8, .runSpacing = 8, .children = std::move(limited)});
            }});
        }
        content = ui::make<HvPanelActionScope>({.cut = actionCut, .stretch = true, .child = content});
        return ui::make<ui::DecoratedBox>(
            {.decoration = ui::BoxDecoration::make({.border = ui::Border::only({.color = scheme.slate, .width = 1})}),
             .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets{0, 12, 0, 0}, .child = content})});
    }

    const bool classic = isClassicInterface(context);
    auto shape = CutCornerBorder::make({.side = {.color = fill, .width = 1},
                                        .cut = classic ? 0.0 : cut,
                                        .corners = {false, false, true, true}});
    ui::ViewPtr bar = ui::make<HvSurface>({.shape = shape, .color = fill});
    ui::ViewPtr content;
    if (stretch) {
        content = ui::make<ui::Row>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .spacing = 8,
                                     .children = expandedAll(props_.actions)});
    } else {
        const ui::Alignment alignment = props_.alignment == HvPanelFooterAlignment::start ? ui::Alignment::centerLeft()
                                        : props_.alignment == HvPanelFooterAlignment::end ? ui::Alignment::centerRight()
                                                                                          : ui::Alignment::center();
        content = ui::make<ui::OverflowBox>(
            {.alignment = alignment,
             .minWidth = 0.0,
             .maxWidth = ui::kInfinity,
             .child = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                         .spacing = 8,
                                         .children = props_.actions})});
    }
    content = ui::make<HvPanelActionScope>(
        {.cut = actionCut,
         .stretch = stretch,
         .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(16, 0), .child = content})});
    return ui::make<HvPanelFooterLayout>({.bar = bar,
                                          .actions = content,
                                          .actionOverhang = panelFooterOverlapFor(*this),
                                          .containOverhang = HvPanelFooterBounds::isAbove(context)});
}

ui::ViewPtr HvPanelSurface::build(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const bool classic = isClassicInterface(context);
    double cut = props_.cut;
    std::optional<ui::Color> fill = props_.color;
    ui::GradientPtr gradient = props_.gradient;
    if (classic) {
        cut = 0;
        if (!fill) fill = resolvePair(context, kClassicPanelFill);
        gradient = nullptr;
    } else if (!gradient && !fill) {
        gradient = panelShellGradient(scheme);
    }
    auto shape = CutCornerBorder::make(
        {.side = {.color = props_.borderColor.value_or(scheme.border), .width = props_.borderWidth}, .cut = cut});
    ui::ViewPtr result = ui::make<HvSurface>({.shape = shape,
                                              .color = fill,
                                              .gradient = gradient,
                                              .layer = props_.background,
                                              .padding = props_.padding,
                                              .constraints = props_.constraints,
                                              .child = props_.child});
    if (props_.clip) result = ui::make<ui::ClipPath>({.clipper = std::make_shared<ShapeClip>(shape), .child = result});
    return result;
}

ui::ViewPtr HvDialogCloseButton::build(ui::BuildContext& context) const {
    const double width = ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{1024, 768}).width;
    return ui::make<HvIconButton>({.icon = ui::icon(ui::Ionicon::closeOutline),
                                   .onPressed = props_.onPressed,
                                   .variant = HvIconButtonVariant::ghost,
                                   .size = width < 1024 ? HvIconButtonSize::medium : HvIconButtonSize::small,
                                   .iconSize = 20,
                                   .color = props_.color.value_or(HvColorScheme::of(context).textPrimary),
                                   .semanticsLabel = props_.label.value_or(translate("shared.closeDialog")),
                                   .sound = SoundEffect::dismiss,
                                   .testId = props_.testId});
}

ui::ViewPtr HvDialogSurface::build(ui::BuildContext& context) const {
    const double width = ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{1024, 768}).width;
    const double pad = (std::isnan(width) || width >= 600) ? 24 : 16;
    std::vector<ui::ViewPtr> row;
    if (props_.leading) row.push_back(props_.leading);
    row.push_back(ui::make<ui::Expanded>(
        {.child = ui::make<HvText>({.data = props_.title,
                                    .style = ui::TextStyle{.color = HvColorScheme::of(context).textPrimary,
                                                           .fontFamily = "RedHatDisplay",
                                                           .fontSize = 18,
                                                           .fontWeight = ui::FontWeight::w800,
                                                           .letterSpacing = 0.5},
                                    .uppercase = true})}));
    if (props_.trailing) row.push_back(props_.trailing);
    row.push_back(ui::make<HvDialogCloseButton>(
        {.onPressed = props_.closable ? props_.onClose : nullptr, .testId = props_.closeTestId}));
    std::vector<ui::ViewPtr> column = {ui::make<ui::Row>({.spacing = 8, .children = std::move(row)})};
    if (props_.child) column.push_back(props_.child);
    ui::ViewPtr result = ui::make<HvPanelSurface>(
        {.child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                        .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                        .spacing = 12,
                                        .children = std::move(column)}),
         .cut = 14.3,
         .borderWidth = 1,
         .padding = ui::EdgeInsets::all(pad)});
    if (props_.testId) {
        result = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<ui::Semantics>({.identifier = *props_.testId, .child = result}),
             .key = ui::ValueKey(*props_.testId)});
    }
    return result;
}

ui::ViewPtr HvOptionPopupSurface::build(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const bool classic = isClassicInterface(context);
    auto shape = CutCornerBorder::make({.side = {.color = scheme.slate, .width = 1}, .cut = classic ? 0.0 : 8.0});
    return ui::make<HvSurface>(
        {.shape = shape,
         .color = classic ? std::optional(resolvePair(context, kClassicPanelFill)) : std::nullopt,
         .gradient = classic ? nullptr : ui::GradientPtr(panelShellGradient(scheme)),
         .child = ui::make<ui::ClipPath>(
             {.clipper = std::make_shared<ShapeClip>(shape),
              .child = ui::make<ui::Padding>({.padding = props_.padding, .child = props_.child})})});
}

ui::ViewPtr HvOptionPopupLinkFace::build(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const bool classic = isClassicInterface(context);
    return ui::make<HvSurface>(
        {.shape = CutCornerBorder::make({.side = {.color = scheme.border, .width = 1.5}, .cut = classic ? 0.0 : 6.0}),
         .color = scheme.input,
         .padding = ui::EdgeInsets::symmetric(8, 5),
         .child = ui::make<ui::ConstrainedBox>(
             {.constraints = ui::BoxConstraints{0, ui::kInfinity, 20, ui::kInfinity},
              .child = ui::make<ui::Center>(
                  {.child = ui::make<HvText>({.data = props_.label,
                                              .style = ui::TextStyle{.color = scheme.textSecondary,
                                                                     .fontFamily = "RedHatDisplay",
                                                                     .fontSize = 10,
                                                                     .fontWeight = ui::FontWeight::w700,
                                                                     .letterSpacing = 0.6},
                                              .uppercase = true,
                                              .maxLines = 2})})})});
}

}  // namespace hv
