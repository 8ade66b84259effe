#pragma once
// HvHubNavigator: a page of its parent stack that shows several tabs, each a screen of its own, in a
// child stack of the page's entry. It wraps the stack's view in the hub's chrome (header, tab strip)
// and in the tab motion scope, and keeps the child stack across unmount and mount through the host
// entry's snapshot.
//
//   make<HvHubNavigator>({.name = "PR", .screens = {"News", "Headlines"}, .initialScreen = "News",
//                         .chrome = [](auto& context, auto stack, ui::ViewPtr pages) { ... }});

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/nav/hubs/hub_navigator_core.h"
#include "src/nav/screen_registry.h"
#include "src/nav/stack_navigator_view.h"
#include "toolkit/views/view.h"

namespace hv {

using HubChrome = std::function<ui::ViewPtr(ui::BuildContext&, const std::shared_ptr<NavigationStackController>&,
                                            ui::ViewPtr pages)>;

struct HvHubNavigatorProps {
    std::string name;
    std::vector<std::string> screens{};
    // Tab order for the motion scope; `screens` when absent.
    std::optional<std::vector<std::string>> tabs = std::nullopt;
    std::function<void(NavigationStackController&, const std::string& tab)> onTabPressed = nullptr;
    std::function<std::optional<std::string>(const NavigationStackController&)> currentTabOf = nullptr;
    std::string initialScreen;
    std::map<std::string, HvScreenBuilder> screenBuilders{};
    HubChrome chrome = nullptr;
    HvPageLayout pageLayout = nullptr;
    std::function<ui::ViewPtr(ui::BuildContext&)> background = nullptr;
    std::function<std::vector<HvRoute>(const RouteParams& hostParams)> initialRoutes = nullptr;
    std::function<void(NavigationStackController&, const RouteParams& hostParams)> onRequest = nullptr;
    ui::Key key = {};
};

class HvHubNavigator final : public ui::StatefulView {
public:
    using Props = HvHubNavigatorProps;
    explicit HvHubNavigator(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;
    HubNavigatorConfig config() const;

private:
    Props props_;
};

// The current tab of a hub: its own rule when it answers, else the top entry's screen.
std::string hubCurrentTab(const HvHubNavigatorProps& props, const NavigationStackController& stack);

}  // namespace hv
