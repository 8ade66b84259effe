#include "src/design_system/panels/panel_layouts.h"

#include "src/design_system/panels/render_panel_layouts.h"
#include "toolkit/views/directionality.h"

namespace hv {

namespace {

HvPanelLayoutConfig panelConfig(const HvPanelLayoutProps& p) {
    return {p.headerOverlap, p.footerOverlap, p.pinFooter, p.fillHeight, p.stackSlots, p.badgeTop, p.badgeEndInset,
            p.chipsOffset};
}

HvPanelHeaderLayoutConfig headerConfig(const HvPanelHeaderLayoutProps& p, ui::BuildContext& context) {
    return {p.align,       p.titleLeftInset, p.titleRightInset, p.labelGap, p.titleShrinks,
            p.alignTop,    p.textDirection.value_or(ui::Directionality::maybeOf(context).value_or(ui::TextDirection::ltr))};
}

ui::TextDirection directionOf(std::optional<ui::TextDirection> given, ui::BuildContext& context) {
    return given.value_or(ui::Directionality::maybeOf(context).value_or(ui::TextDirection::ltr));
}

}  // namespace

ui::ViewPtr HvPanelLayout::childForSlot(int slot) const {
    switch (static_cast<HvPanelSlot>(slot)) {
        case HvPanelSlot::header:
            return props_.header;
        case HvPanelSlot::body:
            return props_.body;
        case HvPanelSlot::footer:
            return props_.footer;
        case HvPanelSlot::badge:
            return props_.badge;
        case HvPanelSlot::chips:
            return props_.chips;
    }
    return nullptr;
}

std::shared_ptr<ui::RenderObject> HvPanelLayout::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvPanelLayout>(panelConfig(props_));
}

void HvPanelLayout::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    static_cast<RenderHvPanelLayout&>(renderObject).setConfig(panelConfig(props_));
}

ui::ViewPtr HvPanelHeaderLayout::childForSlot(int slot) const {
    switch (static_cast<HvPanelHeaderSlot>(slot)) {
        case HvPanelHeaderSlot::title:
            return props_.title;
        case HvPanelHeaderSlot::label:
            return props_.label;
        case HvPanelHeaderSlot::trailing:
            return props_.trailing;
        case HvPanelHeaderSlot::actions:
            return props_.actions;
    }
    return nullptr;
}

std::shared_ptr<ui::RenderObject> HvPanelHeaderLayout::createRenderObject(ui::BuildContext& context) const {
    return std::make_shared<RenderHvPanelHeaderLayout>(headerConfig(props_, context));
}

void HvPanelHeaderLayout::updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const {
    static_cast<RenderHvPanelHeaderLayout&>(renderObject).setConfig(headerConfig(props_, context));
}

std::shared_ptr<ui::RenderObject> HvPanelHeaderRow::createRenderObject(ui::BuildContext& context) const {
    return std::make_shared<RenderHvPanelHeaderRow>(props_.narrow, directionOf(props_.textDirection, context),
                                                    props_.minTrailingWidth);
}

void HvPanelHeaderRow::updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const {
    static_cast<RenderHvPanelHeaderRow&>(renderObject)
        .update(props_.narrow, directionOf(props_.textDirection, context), props_.minTrailingWidth);
}

std::shared_ptr<ui::RenderObject> ClassicHeaderWrap::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderClassicHeaderWrap>(props_.flexFactors);
}

void ClassicHeaderWrap::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    static_cast<RenderClassicHeaderWrap&>(renderObject).setFlexFactors(props_.flexFactors);
}

std::shared_ptr<ui::RenderObject> BadgeControlsLayout::createRenderObject(ui::BuildContext& context) const {
    return std::make_shared<RenderBadgeControls>(directionOf(props_.textDirection, context), props_.minControlsWidth);
}

void BadgeControlsLayout::updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderBadgeControls&>(renderObject);
    r.setTextDirection(directionOf(props_.textDirection, context));
    r.setMinControlsWidth(props_.minControlsWidth);
}

std::shared_ptr<ui::RenderObject> HvPanelFooterLayout::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvPanelFooterLayout>(props_.actionOverhang, props_.containOverhang);
}

void HvPanelFooterLayout::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderHvPanelFooterLayout&>(renderObject);
    r.setActionOverhang(props_.actionOverhang);
    r.setContainOverhang(props_.containOverhang);
}

}  // namespace hv
