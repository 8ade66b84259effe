#pragma once
// HubTabMotionScope: what a hub navigator tells the pages it hosts about tab changes: the hub's tab
// keys in display order, whether the navigator animates tab changes itself (route motion; the pages
// then leave the change alone), and two callbacks of the navigator (select a tab, drop a swipe
// preview).
//
//   if (const auto* scope = HubTabMotionScope::maybeOf(context); scope && scope->routeMotion()) return child;

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/views/inherited.h"

namespace hv {

struct HubTabMotionScopeProps {
    std::vector<std::string> tabs{};
    bool routeMotion = false;
    // Shared so that dependants can tell a new callback from the same one.
    std::shared_ptr<const std::function<void(const std::string&)>> onSelectTab = nullptr;
    std::shared_ptr<const std::function<void()>> onPreviewEnd = nullptr;
    bool enabled = true;
    // The hub's current tab (a building tab of an overview page, not only the top screen).
    std::shared_ptr<const std::function<std::string()>> currentTab = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HubTabMotionScope final : public ui::InheritedView {
public:
    using Props = HubTabMotionScopeProps;
    explicit HubTabMotionScope(Props p) : InheritedView(p.key, p.child), props_(std::move(p)) {}
    const std::vector<std::string>& tabs() const { return props_.tabs; }
    bool routeMotion() const { return props_.routeMotion; }
    const Props& props() const { return props_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest scope (with a dependency), or none.
    static const HubTabMotionScope* maybeOf(ui::BuildContext& context);

private:
    Props props_;
};

}  // namespace hv
