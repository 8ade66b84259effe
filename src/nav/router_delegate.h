#pragma once
// The router: connects the one HvAppNavigation to the window. Locations come from the route
// information provider (the start location, later history steps and links), are parsed into states
// and applied; the navigation's location is reported back to the provider after a layout switch; the
// window's back action (Escape, the mouse's back button, Alt+Left) closes a dialog above the shell or
// goes back in the navigation; the window title follows the focused screen and the language.
//
//   auto delegate = std::make_shared<HvRouterDelegate>(navigation, outerBuilder, shellBuilder);
//   auto provider = std::make_shared<ui::PlatformRouteInformationProvider>(
//       ui::RouteInformation{.uri = startLocationFromArguments(arguments)});
//   window.setRootView(make<HvRouter>({.delegate = delegate, .provider = provider}));
//
// The desktop has no browser history: the provider keeps the reported locations (tests read them).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/nav/incoming_links.h"
#include "src/nav/nav_route.h"
#include "src/nav/stack_navigator_view.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/views/view.h"

namespace ui {
class NavigatorState;
class PlatformRouteInformationProvider;
}

namespace hv {

class HvAppNavigation;
class NavigationStackController;

// The window width (logical pixels) from which the desktop layout with one root stack is used.
inline constexpr double kWideLayoutMinWidth = 1024;

// The start location from the command line: "--location=<path>" or "--location <path>"; "/" without.
std::string startLocationFromArguments(const std::vector<std::string>& arguments);

// The state of the application's own screens inside an incoming state (the nested state of the
// "Main" route focused inside the first "AppContent" route), and the focused top-level "TeamCreate"
// route; none when the state has no such route.
std::optional<HvNavState> mainStateOf(const HvNavState& state);
std::optional<HvRoute> teamCreateRouteOf(const HvNavState& state);

class HvRouterDelegate final : public ui::ChangeNotifier, public std::enable_shared_from_this<HvRouterDelegate> {
public:
    using OuterBuilder = std::function<ui::ViewPtr(ui::BuildContext&, ui::ViewPtr)>;
    using ShellBuilder = std::function<ui::ViewPtr(ui::BuildContext&, const std::shared_ptr<HvAppNavigation>&,
                                                   ui::ViewPtr content)>;

    // Absent builders pass their view through.
    HvRouterDelegate(std::shared_ptr<HvAppNavigation> navigation, OuterBuilder outerBuilder = nullptr,
                     ShellBuilder shellBuilder = nullptr, HvPageLayout pageLayout = nullptr);
    ~HvRouterDelegate() override;

    const std::shared_ptr<HvAppNavigation>& navigation() const { return navigation_; }
    // The last team-creation route seen in an incoming location.
    ui::ValueNotifier<std::optional<HvRoute>>& teamCreateRoute() { return teamCreateRoute_; }

    // The navigation's current path, without navigation id or state.
    HvNavLocation currentLocation() const;
    void setInitialRoutePath(const HvNavLocation& location);
    // A later location (a history step, a link): applied as a forward navigation.
    void setNewRoutePath(const HvNavLocation& location);
    void setRestoredRoutePath(const HvNavLocation& location) { setNewRoutePath(location); }
    // The back action: closes a dialog above the shell page, else goes back in the navigation. True
    // when the action was used.
    ui::Future<bool> popRoute();

    // The shell page with the stack views; switches layouts by window width after the frame that saw
    // a new width.
    ui::ViewPtr build(ui::BuildContext& context);
    HvStackRouteInfo routeInfo(const std::string& screen) const;

    void dispose() override;

private:
    void onNavigationChanged();
    void applyTitle();
    void checkLayout(ui::BuildContext& context);

    std::shared_ptr<HvAppNavigation> navigation_;
    OuterBuilder outerBuilder_;
    ShellBuilder shellBuilder_;
    HvPageLayout pageLayout_;
    ui::ValueNotifier<std::optional<HvRoute>> teamCreateRoute_{std::nullopt};
    ui::GlobalKey<ui::NavigatorState> rootNavigatorKey_{"HvRouterDelegate.root"};
    int seenGeneration_ = 0;
    bool seenPhoneLayout_ = false;
    bool layoutSwitchPending_ = false;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ui::Remover stopNavigation_;
    ui::Remover stopLocale_;
};

struct HvRouterProps {
    std::shared_ptr<HvRouterDelegate> delegate = nullptr;
    std::shared_ptr<ui::PlatformRouteInformationProvider> provider = nullptr;
    ui::Key key = {};
};

// Drives the delegate: the provider's start location and later moves, reports after layout switches,
// the window's back action and Alt+Left.
class HvRouter final : public ui::StatefulView {
public:
    using Props = HvRouterProps;
    explicit HvRouter(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
