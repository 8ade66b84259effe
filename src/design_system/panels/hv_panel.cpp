#include "src/design_system/panels/hv_panel.h"

#include <cmath>

#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/hv_effects.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/raster_cache.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/panels/panel_layouts.h"
#include "src/design_system/panels/panel_scopes.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

ui::ViewPtr bodyColumn(ui::ViewPtr body, bool fills) {
    if (!fills) {
        return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .children = {body}});
    }
    return ui::make<ui::LayoutBuilder>({.builder = [body](ui::BuildContext&, const ui::BoxConstraints& c) -> ui::ViewPtr {
        const bool bounded = std::isfinite(c.maxHeight);
        return ui::make<ui::Column>(
            {.mainAxisSize = bounded ? ui::MainAxisSize::max : ui::MainAxisSize::min,
             .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
             .children = {ui::make<ui::Flexible>({.flex = bounded ? 1 : 0, .fit = ui::FlexFit::tight, .child = body})}});
    }});
}

ui::ViewPtr contentColumn(ui::ViewPtr body, bool fills, ui::ViewPtr footer, ui::ViewPtr header, bool pinFooter) {
    auto build = [=](bool bounded) -> ui::ViewPtr {
        std::vector<ui::ViewPtr> children;
        if (header) {
            children.push_back(header);
            children.push_back(ui::make<ui::SizedBox>({.height = 12}));
        }
        if (fills) {
            children.push_back(ui::make<ui::Flexible>({.flex = bounded ? 1 : 0, .fit = ui::FlexFit::tight, .child = body}));
        } else {
            children.push_back(body);
        }
        if (bounded && pinFooter && !fills && footer) children.push_back(ui::make<ui::Spacer>({}));
        if (footer) {
            children.push_back(ui::make<ui::SizedBox>({.height = 16}));
            children.push_back(footer);
        }
        return ui::make<ui::Column>({.mainAxisSize = bounded ? ui::MainAxisSize::max : ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .children = std::move(children)});
    };
    if (!fills && !pinFooter) return build(false);
    return ui::make<ui::LayoutBuilder>(
        {.builder = [build](ui::BuildContext&, const ui::BoxConstraints& c) { return build(std::isfinite(c.maxHeight)); }});
}

ui::EdgeInsetsGeometry withExtraBottom(ui::EdgeInsetsGeometry padding, double extra) {
    padding.absolute.bottom += extra;
    return padding;
}

}  // namespace

std::shared_ptr<const HvPanel> HvPanel::section(Props p) {
    p.variant = HvPanelVariant::section;
    return ui::make<HvPanel>(std::move(p));
}

std::shared_ptr<const HvPanel> HvPanel::frame(Props p) {
    p.variant = HvPanelVariant::frame;
    return ui::make<HvPanel>(std::move(p));
}

std::shared_ptr<const HvPanel> HvPanel::table(Props p) {
    p.variant = HvPanelVariant::table;
    return ui::make<HvPanel>(std::move(p));
}

ui::ViewPtr HvPanel::build(ui::BuildContext& context) const {
    const Props& p = props_;
    const HvPanelThemeData theme = HvPanelTheme::of(context);
    const HvPanelStyle style = p.style.value_or(HvPanelStyle{}).merge(theme.styleFor(p.variant));
    const bool classic = isClassicInterface(context);
    const HvPanelLook look = resolvePanelLook(context, p.variant, style, classic);
    const bool entrance = shouldAnimatePanelEntrance(context, p.animate) || p.loading.has_value();

    const auto* header = dynamic_cast<const HvPanelHeader*>(p.header.get());
    const auto* titleBar = dynamic_cast<const HvPanelTitleBar*>(p.header.get());
    const bool headerCarriesControls = !p.controls.empty() || (header && !header->props().actions.empty());
    const ui::ViewPtr headerBadge = headerCarriesControls ? ui::ViewPtr(p.sampleBadge) : nullptr;
    const ui::ViewPtr slotBadge =
        (!headerCarriesControls && p.variant == HvPanelVariant::section) ? ui::ViewPtr(p.sampleBadge) : nullptr;

    ui::ViewPtr resolvedHeader = p.header;
    if (!resolvedHeader && !p.controls.empty()) {
        resolvedHeader = p.variant == HvPanelVariant::frame ? ui::ViewPtr(ui::make<HvPanelTitleBar>({.title = ""}))
                                                            : ui::ViewPtr(ui::make<HvPanelHeader>({}));
    }

    auto controlsWrap = [&](ui::ViewPtr view) -> ui::ViewPtr {
        if (dynamic_cast<const HvPanelHeader*>(view.get()) || dynamic_cast<const HvPanelTitleBar*>(view.get())) {
            return ui::make<HvPanelHeaderControlsScope>({.controls = p.controls, .badge = headerBadge, .child = view});
        }
        return view;
    };
    auto place = [&](ui::ViewPtr view, bool embedded) -> ui::ViewPtr {
        if (!view) return nullptr;
        return ui::make<HvRasterCache>(
            {.enabled = false,
             .child = ui::make<HvPanelScope>({.cut = look.cut,
                                              .headerColor = look.headerColor,
                                              .footerColor = look.footerColor,
                                              .embedded = embedded,
                                              .child = controlsWrap(view)})});
    };

    std::optional<std::string> heightKey = p.heightKey;
    if (!heightKey && header) heightKey = header->titleText();
    if (!heightKey && titleBar) heightKey = titleBar->props().title;
    auto panelBody = [&](std::optional<ui::EdgeInsetsGeometry> padding) -> ui::ViewPtr {
        ui::ViewPtr child = entrance ? ui::ViewPtr(ui::make<PanelEntranceBoundary>({.child = p.child})) : p.child;
        return ui::make<PanelBody>({.child = child,
                                    .entrance = entrance,
                                    .enabled = p.animate,
                                    .loading = p.loading.value_or(false),
                                    .placeholderHeight = p.placeholderHeight,
                                    .heightKey = heightKey,
                                    .placeholder = LinesPlaceholder,
                                    .padding = padding});
    };

    const bool footerPresent = p.footer && p.footer->hasActions();
    const bool insideBounds = HvPanelFooterBounds::isAbove(context);
    const double overlap = footerPresent ? panelFooterOverlapFor(*p.footer) : 0;
    auto border = [&](bool topOnly, bool openBottom) {
        return CutCornerBorder::make({.side = {.color = look.borderColor, .width = 1},
                                      .cut = look.cut,
                                      .corners = topOnly ? CutCorners{true, true, false, false} : CutCorners::all(),
                                      .cutFollowsHeight = false,
                                      .openBottom = openBottom,
                                      .snapToPixels = true});
    };
    auto surface = [&](ui::ShapeBorderPtr shape, std::optional<ui::EdgeInsetsGeometry> padding, ui::ViewPtr content) {
        return ui::make<HvSurface>({.shape = std::move(shape),
                                    .color = look.fill,
                                    .gradient = look.gradient,
                                    .layer = p.layer,
                                    .padding = padding,
                                    .child = std::move(content)});
    };
    const bool expand = p.expand.value_or(theme.expand.value_or(false));
    const bool fills = p.fillBody.value_or(p.fill);

    HvPanelLayoutProps layout;
    switch (p.variant) {
        case HvPanelVariant::section: {
            ui::EdgeInsetsGeometry padding =
                p.padding.value_or(classic ? ui::EdgeInsets::all(16) : ui::EdgeInsets::symmetric(16, 12));
            if (classic) {
                if (footerPresent && !insideBounds) padding = withExtraBottom(padding, 10);
                layout.header = place(resolvedHeader, false);
                layout.body = surface(border(footerPresent, footerPresent), padding,
                                      bodyColumn(panelBody(p.bodyPadding), fills));
                if (footerPresent) layout.footer = place(p.footer, false);
                layout.footerOverlap = footerPresent && !insideBounds ? overlap : 0;
            } else {
                layout.body = surface(border(false, false), padding,
                                      contentColumn(panelBody(p.bodyPadding), fills,
                                                    footerPresent ? place(p.footer, true) : nullptr,
                                                    place(resolvedHeader, true), expand));
                layout.footerOverlap = 0;
            }
            layout.badge = slotBadge;
            layout.pinFooter = expand;
            layout.fillHeight = p.fill;
            layout.stackSlots = true;
            break;
        }
        case HvPanelVariant::frame: {
            ui::ViewPtr content =
                entrance ? ui::ViewPtr(ui::make<PanelEntranceBoundary>({.child = p.child})) : p.child;
            if (!resolvedHeader) {
                if (p.bodyPadding) {
                    content = panelBody(p.bodyPadding);
                } else if (p.loading) {
                    content = panelBody(std::nullopt);
                }
            } else {
                content = ui::make<ui::Column>(
                    {.mainAxisSize = ui::MainAxisSize::min,
                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                     .children = {place(resolvedHeader, false),
                                  panelBody(p.bodyPadding.value_or(ui::EdgeInsets::all(16)))}});
            }
            ui::EdgeInsetsGeometry padding = p.padding.value_or(ui::EdgeInsets{});
            if (!classic) {
                if (footerPresent) content = contentColumn(content, false, place(p.footer, true), nullptr, false);
                layout.body = surface(border(false, false), padding, content);
            } else {
                if (footerPresent && !insideBounds) padding = withExtraBottom(padding, 10);
                layout.body = surface(border(footerPresent, footerPresent), padding, content);
                if (footerPresent) layout.footer = place(p.footer, false);
                layout.footerOverlap = footerPresent && !insideBounds ? overlap : 0;
            }
            layout.stackSlots = footerPresent;
            break;
        }
        case HvPanelVariant::table: {
            const bool tableFills = p.fillBody.value_or(false);
            if (!classic) {
                layout.body = surface(border(false, false), ui::EdgeInsets::symmetric(16, 12),
                                      contentColumn(panelBody(p.bodyPadding), tableFills, place(p.totalBand, true),
                                                    place(resolvedHeader, true), false));
            } else {
                layout.header = place(resolvedHeader, false);
                layout.body = surface(border(false, false), ui::EdgeInsets::all(16),
                                      bodyColumn(panelBody(p.bodyPadding), tableFills));
                layout.footer = place(p.totalBand, false);
            }
            layout.stackSlots = true;
            break;
        }
    }
    layout.headerOverlap = 1;
    layout.badgeTop = 3;
    layout.badgeEndInset = 0;

    ui::ViewPtr result = ui::make<PanelHost>({.child = ui::make<HvPanelLayout>(std::move(layout))});
    if (HvEffects::softwareRendering().value()) result = ui::make<HvRasterCache>({.enabled = false, .child = result});
    if (p.testId) {
        result = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<ui::Semantics>({.container = true, .identifier = *p.testId, .child = result}),
             .key = ui::ValueKey(*p.testId)});
    }
    return result;
}

ui::ViewPtr LoadingBlock::build(ui::BuildContext& context) const {
    const bool entrance = shouldAnimatePanelEntrance(context, true) || props_.loading.has_value();
    ui::ViewPtr child = props_.child;
    if (entrance) {
        child = ui::make<PanelEntranceBoundary>(
            {.child = child ? child : ui::ViewPtr(ui::make<ui::SizedBox>({.width = 0, .height = 0}))});
    }
    return ui::make<PanelHost>({.child = ui::make<PanelBody>({.child = child,
                                                              .entrance = entrance,
                                                              .enabled = true,
                                                              .loading = props_.loading.value_or(false),
                                                              .placeholderHeight = props_.placeholderHeight,
                                                              .heightKey = props_.heightKey,
                                                              .placeholder = props_.placeholder})});
}

ui::ViewPtr PanelEntranceBoundary::build(ui::BuildContext& context) const {
    const PanelEntranceScope* scope = PanelEntranceScope::maybeOf(context);
    return ui::make<PanelEntranceScope>({.revealBoundary = scope ? scope->revealBoundary() : nullptr,
                                         .suppressEntrance = true,
                                         .child = props_.child});
}

}  // namespace hv
