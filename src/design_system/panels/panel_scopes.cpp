#include "src/design_system/panels/panel_scopes.h"

namespace hv {

bool HvPanelScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& o = static_cast<const HvPanelScope&>(oldView);
    return o.cut_ != cut_ || o.headerColor_ != headerColor_ || o.footerColor_ != footerColor_ ||
           o.embedded_ != embedded_;
}

const HvPanelScope* HvPanelScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvPanelScope>();
}

double HvPanelScope::cutOf(ui::BuildContext& context) {
    const HvPanelScope* scope = maybeOf(context);
    return scope ? scope->cut() : 10;
}

const HvPanelHeaderControlsScope* HvPanelHeaderControlsScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvPanelHeaderControlsScope>();
}

bool HvPanelFooterBounds::isAbove(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvPanelFooterBounds>() != nullptr;
}

bool HvPanelActionScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& o = static_cast<const HvPanelActionScope&>(oldView);
    return o.cut_ != cut_ || o.stretch_ != stretch_ || o.axis_ != axis_ || o.footer_ != footer_;
}

const HvPanelActionScope* HvPanelActionScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvPanelActionScope>();
}

}  // namespace hv
