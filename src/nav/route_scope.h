#pragma once
// The scope around every page: its stack entry (which notifies when its params change and carries the
// page's focus and visibility flags) and the navigation handle of the page. Shell chrome outside any
// page stack gets a scope whose navigation is the shell's bridge.
//
//   const HvRouteScope* scope = HvRouteScope::maybeOf(context);   // with a dependency
//   bool focused = scope && scope->entry()->isFocused().value();

#include <memory>

#include "src/nav/navigation_handle.h"
#include "src/nav/stack_entry.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct HvRouteScopeProps {
    std::shared_ptr<StackEntry> entry = nullptr;
    std::shared_ptr<const HvNavigation> navigation = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvRouteScope final : public ui::InheritedNotifier {
public:
    using Props = HvRouteScopeProps;
    explicit HvRouteScope(Props props);

    const std::shared_ptr<StackEntry>& entry() const { return entry_; }
    const std::shared_ptr<const HvNavigation>& navigation() const { return navigation_; }
    // The page's focus flag, kept alive together with its entry.
    std::shared_ptr<ui::ValueNotifier<bool>> focusNotifier() const;

    // The nearest scope, registering a dependency; null outside every page.
    static const HvRouteScope* maybeOf(ui::BuildContext& context);
    // The nearest scope; throws std::logic_error outside every page.
    static const HvRouteScope& of(ui::BuildContext& context);

    bool updateShouldNotify(const ui::InheritedView& oldView) const override;

private:
    std::shared_ptr<StackEntry> entry_;
    std::shared_ptr<const HvNavigation> navigation_;
};

}  // namespace hv
