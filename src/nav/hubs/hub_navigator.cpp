#include "src/nav/hubs/hub_navigator.h"

#include "src/nav/hub_tab_motion_scope.h"
#include "src/nav/hubs/hub_tabs.h"
#include "src/nav/route_scope.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "toolkit/views/element.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"

namespace hv {

HubNavigatorConfig HvHubNavigator::config() const {
    return HubNavigatorConfig{.name = props_.name,
                              .screens = props_.screens,
                              .initialScreen = props_.initialScreen,
                              .initialRoutes = props_.initialRoutes,
                              .onRequest = props_.onRequest};
}

std::string hubCurrentTab(const HvHubNavigatorProps& props, const NavigationStackController& stack) {
    if (props.currentTabOf) {
        if (auto tab = props.currentTabOf(stack)) return *tab;
    }
    return stack.topEntry()->screen();
}

namespace {

class HvHubNavigatorState final : public ui::State<HvHubNavigator> {
public:
    void initState() override { core_ = std::make_unique<HubNavigatorCore>(view().config()); }

    void didChangeDependencies() override {
        const HvRouteScope& scope = HvRouteScope::of(context());
        core_->setHost(scope.entry());
    }

    void didUpdateView(const HvHubNavigator&) override { core_->reconfigure(view().config()); }

    void dispose() override { core_->detach(); }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& controller = core_->controller();
        if (!controller) return ui::SizedBox::shrink();
        const HvHubNavigatorProps& p = view().props();
        ui::ViewPtr pages = ui::make<ui::Semantics>(
            {.explicitChildNodes = true,
             .child = ui::make<HvStackNavigator>({.controller = controller,
                                                  .navigatorName = p.name,
                                                  .screenBuilders = p.screenBuilders,
                                                  .pageLayout = p.pageLayout,
                                                  .pageBackground = p.background})});
        if (p.chrome) pages = p.chrome(context, controller, pages);
        // The callbacks read the props and the stack at call time, through a weak handle.
        std::weak_ptr<NavigationStackController> weak = controller;
        auto onTabPressed = p.onTabPressed;
        auto currentTabOf = p.currentTabOf;
        const HvHubNavigatorProps callbacks{.onTabPressed = onTabPressed, .currentTabOf = currentTabOf};
        return ui::make<HubTabMotionScope>(
            {.tabs = p.tabs.value_or(p.screens),
             .onSelectTab = std::make_shared<const std::function<void(const std::string&)>>(
                 [weak, onTabPressed](const std::string& tab) {
                     const auto stack = weak.lock();
                     if (!stack) return;
                     if (onTabPressed) {
                         onTabPressed(*stack, tab);
                     } else {
                         selectHubTab(*stack, tab);
                     }
                 }),
             .enabled = true,
             .currentTab = std::make_shared<const std::function<std::string()>>([weak, callbacks] {
                 const auto stack = weak.lock();
                 return stack ? hubCurrentTab(callbacks, *stack) : std::string();
             }),
             .child = pages});
    }

private:
    std::unique_ptr<HubNavigatorCore> core_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvHubNavigator::createState() const { return std::make_unique<HvHubNavigatorState>(); }

}  // namespace hv
