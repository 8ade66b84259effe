#pragma once
// The one navigation state of the signed-in application: a root stack on windows 1024 logical pixels
// wide or more, five mobile tab stacks below that width. It applies the routes the router reads from
// locations, offers navigate and back to code outside any page, switches layouts keeping the open
// pages, and publishes a small record about the current page for the shell and the window title.
//
//   auto navigation = HvAppNavigation::create(/*useMobileTabs*/ false);
//   navigation->applyRoute(resolveIncomingLink(HvRouteTable::instance(), "/player/7"));
//   navigation->currentPath();   // "/player/7"
//   navigation->windowTitle();   // "Hoopvale - " and the translated player title

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/nav/mobile_tabs.h"
#include "src/nav/nav_route.h"
#include "src/nav/responsive_route_handoff.h"
#include "src/nav/stack_controller.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"

namespace hv {

class HvRouteTable;

struct AppNavigationMetadata {
    std::string routeName;
    std::optional<std::string> teamId{};
    std::optional<std::string> competitionId{};
    std::optional<std::string> pinnedScreenKey{};
    ResponsiveRouteHandoff handoff{};
    friend bool operator==(const AppNavigationMetadata&, const AppNavigationMetadata&) = default;
};

// Holds the current metadata. A change announced while a frame is being built reaches the listeners
// once, after that frame; otherwise at once. Without listeners, or once disposed, nothing is sent.
class NavigationMetadataNotifier : public ui::ChangeNotifier {
public:
    explicit NavigationMetadataNotifier(AppNavigationMetadata value) : value_(std::move(value)) {}
    const AppNavigationMetadata& value() const { return value_; }
    // Stores the value and announces it when it differs.
    void setValue(AppNavigationMetadata value);
    void dispose() override;

private:
    void announce();

    AppNavigationMetadata value_;
    bool pending_ = false;
    ui::Liveness liveness_;
};

// What the root of the window shows above or instead of the stacks (a sign-in screen, the error
// modal): its route name and explicit title, which then name the window.
struct RootRouteOverride {
    std::string route;
    std::optional<std::string> title{};
    friend bool operator==(const RootRouteOverride&, const RootRouteOverride&) = default;
};

class HvAppNavigation : public ui::ChangeNotifier, public std::enable_shared_from_this<HvAppNavigation> {
public:
    using PinnedKeyResolver = std::function<std::optional<std::string>(const HvRoute& route)>;

    // One "Home" page, in the tab layout when `useMobileTabs`.
    static std::shared_ptr<HvAppNavigation> create(bool useMobileTabs);
    ~HvAppNavigation() override;

    const HvRouteTable& routeTable() const { return table_; }
    bool useMobileTabs() const { return *useMobileTabs_; }
    // Incremented by every rebuild of the structure (start and layout switches).
    int generation() const { return generation_; }
    // Exactly one of the two is present.
    const std::shared_ptr<NavigationStackController>& rootStack() const { return rootStack_; }
    const std::shared_ptr<MobileTabsController>& tabs() const { return tabs_; }
    // The root stack, or the stack of the selected tab.
    const std::shared_ptr<NavigationStackController>& currentStack() const;

    // The shell's resolver of sidebar pins, kept here for the shell.
    const PinnedKeyResolver& pinnedKeyResolver() const { return pinnedKeyResolver_; }
    void setPinnedKeyResolver(PinnedKeyResolver resolver) { pinnedKeyResolver_ = std::move(resolver); }

    bool navigate(const std::string& screen, std::optional<RouteParams> params = std::nullopt,
                  bool merge = false);
    bool goBack();
    // Applies a state read from a location: a new location (forward) opens its page on the current
    // history; otherwise the stack is rebuilt from the state, through the route guards. False when a
    // guard holds the rebuild for now.
    bool applyRoute(const std::optional<HvNavState>& state, bool forward = false);

    HvNavState navState() const;
    HvRoute currentRoute() const;
    std::string currentPath() const;
    std::string windowTitle() const;
    // The top entry of the current stack, then repeatedly the top entry of its child stack.
    std::shared_ptr<StackEntry> deepestEntry() const;

    // Stores the root override (none clears it) and notifies when it differs or on the first call.
    void setRootOverride(std::optional<RootRouteOverride> value);
    const std::optional<RootRouteOverride>& rootOverride() const { return rootOverride_; }

    // Switches between the desktop and the tab layout, keeping the open pages.
    void setUseMobileTabs(bool value);

    NavigationMetadataNotifier& metadata() { return *metadata_; }
    void dispose() override;

private:
    explicit HvAppNavigation(bool useMobileTabs);
    void reset(const std::vector<HvRoute>& routes, std::shared_ptr<NavigationStackController> retained);
    void detach();
    void onTreeChanged();
    AppNavigationMetadata computeMetadata() const;
    std::shared_ptr<NavigationStackController> mainStack(const std::string& id,
                                                         const std::vector<HvRoute>& routes) const;

    const HvRouteTable& table_;
    std::shared_ptr<bool> useMobileTabs_;
    PinnedKeyResolver pinnedKeyResolver_;
    std::shared_ptr<NavigationStackController> rootStack_;
    std::shared_ptr<MobileTabsController> tabs_;
    ui::Remover treeRemover_;
    std::unique_ptr<NavigationMetadataNotifier> metadata_;
    int generation_ = 0;
    std::optional<RootRouteOverride> rootOverride_;
    bool rootOverrideSet_ = false;
};

}  // namespace hv
