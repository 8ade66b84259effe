#include "src/nav/hub_tab_motion_scope.h"

namespace hv {

bool HubTabMotionScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const HubTabMotionScope&>(oldView).props_;
    return old.routeMotion != props_.routeMotion || old.onSelectTab != props_.onSelectTab ||
           old.onPreviewEnd != props_.onPreviewEnd || old.tabs != props_.tabs ||
           old.enabled != props_.enabled || old.currentTab != props_.currentTab;
}

const HubTabMotionScope* HubTabMotionScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HubTabMotionScope>();
}

}  // namespace hv
