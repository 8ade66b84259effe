#include "src/design_system/foundation/text_selection_scope.h"

#include <utility>

namespace hv {

namespace {

HvTextContextMenuBuilder& appMenu() {
    static HvTextContextMenuBuilder builder;
    return builder;
}

}  // namespace

const HvTextContextMenuBuilder& appTextContextMenuBuilder() {
    return appMenu();
}

HvTextContextMenuBuilder installAppTextContextMenuBuilder(HvTextContextMenuBuilder builder) {
    return std::exchange(appMenu(), std::move(builder));
}

bool HvTextSelectionScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const HvTextSelectionScope&>(oldView);
    return old.handleControls_ != handleControls_ || !(old.magnifier_ == magnifier_);
}

const HvTextSelectionScope* HvTextSelectionScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvTextSelectionScope>();
}

ui::ViewPtr HvTextSelectionScope::wrap(ui::ViewPtr child) const {
    return ui::make<HvTextSelectionScope>(
        {.handleControls = handleControls_, .magnifier = magnifier_, .child = std::move(child)});
}

}  // namespace hv
