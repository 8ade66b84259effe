#pragma once
// The view of one navigation stack: a page per entry, keyed by the entry key, in an inner navigator.
// Covered pages are built only while something needs them: the top `keepBuiltDepth` opaque levels,
// entries held by a keep-mounted holder (also through their child stacks), and entries with unsaved
// changes (also in their child stacks). A page not built keeps its place and route with an empty box.
//
//   make<HvStackNavigator>({.controller = stack, .routeInfo = [&](auto& s) { return infoOf(s); },
//                           .pageLayout = shellPageLayout});
//
// Each page body provides its entry's route scope (the entry and its navigation handle), plays the
// directional entrance when the entry is focused by a change, and runs tickers only while its entry
// is visible. A screen is built by the view's own builders, else the screen registry's, else it shows
// the placeholder screen. A page whose entry holds unsaved
// changes refuses a pop from the navigator; the refused pop goes to the stack's guarded platform pop.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/nav/nav_route.h"
#include "src/nav/screen_registry.h"
#include "toolkit/views/view.h"

namespace hv {

class HvNavigation;
class NavigationStackController;
class StackEntry;

// The two presentation flags of a screen: drawn over the page below without page layout and without
// counting as a level (transparent), and shown only while a club is the current team (clubOnly).
struct HvStackRouteInfo {
    bool transparent = false;
    bool clubOnly = false;
};

using HvPageLayout = std::function<ui::ViewPtr(ui::BuildContext&, const std::shared_ptr<StackEntry>& entry,
                                               const std::shared_ptr<const HvNavigation>& navigation,
                                               ui::ViewPtr child)>;

struct HvStackNavigatorProps {
    std::shared_ptr<NavigationStackController> controller = nullptr;
    // How many opaque levels from the top are always built (1 when absent).
    std::optional<int> keepBuiltDepth = std::nullopt;
    // The hub navigator's name, for the screen registry's lookup.
    std::optional<std::string> navigatorName = std::nullopt;
    // Taking precedence over the screen registry.
    std::map<std::string, HvScreenBuilder> screenBuilders = {};
    // Absent: every screen is opaque and open to every team.
    std::function<HvStackRouteInfo(const std::string& screen)> routeInfo = nullptr;
    // Wraps an opaque page; absent: the screen as it is.
    HvPageLayout pageLayout = nullptr;
    // Behind the pages; absent: nothing.
    std::function<ui::ViewPtr(ui::BuildContext&)> pageBackground = nullptr;
    ui::Key key = {};
};

class HvStackNavigator final : public ui::StatefulView {
public:
    using Props = HvStackNavigatorProps;
    explicit HvStackNavigator(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The page-body key of an entry's page ("page-body-" and the entry key), for finding pages in tests
// and tools.
std::string pageBodyKeyFor(const std::string& entryKey);

}  // namespace hv
