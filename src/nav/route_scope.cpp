#include "src/nav/route_scope.h"

#include <stdexcept>

namespace hv {

HvRouteScope::HvRouteScope(Props props)
    : ui::InheritedNotifier(std::move(props.key), props.entry, std::move(props.child)),
      entry_(std::move(props.entry)),
      navigation_(std::move(props.navigation)) {}

std::shared_ptr<ui::ValueNotifier<bool>> HvRouteScope::focusNotifier() const {
    if (!entry_) return nullptr;
    return std::shared_ptr<ui::ValueNotifier<bool>>(entry_, &entry_->isFocused());
}

const HvRouteScope* HvRouteScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvRouteScope>();
}

const HvRouteScope& HvRouteScope::of(ui::BuildContext& context) {
    const HvRouteScope* scope = maybeOf(context);
    if (!scope) throw std::logic_error("HvRouteScope::of was called outside every page");
    return *scope;
}

bool HvRouteScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const HvRouteScope&>(oldView);
    return old.entry_ != entry_ || old.navigation_ != navigation_;
}

}  // namespace hv
