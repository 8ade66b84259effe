#pragma once
// The phone layout's five bottom tabs, each with its own navigation stack and a tab history: the fixed
// tab of every screen, the controller of the five stacks, the tab bar's pop to top and the reading of
// the old tab-shaped paths.
//
//   auto tabs = MobileTabsController::create(factory, {HvRoute{.name = "Player", ...}}, tabFor("Player"));
//   tabs->currentStack();     // [Overview, Player] on the team tab
//   tabs->selectTab(MobileTab::home);
//   tabs->goBack();           // back to the team tab

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/nav/navigation_actions.h"
#include "src/nav/stack_controller.h"
#include "toolkit/core/listenable.h"

namespace hv {

enum class MobileTab { home, team, competitions, nations, community };

struct MobileTabInfo {
    MobileTab tab;
    std::string_view legacySegment;  // "HomeTab"
    std::string_view rootScreen;     // "Home"
    std::string_view labelKey;
    std::string_view icon;  // icon font names, outline when not selected
    std::string_view selectedIcon;
};

// The five tabs in their order.
const std::array<MobileTabInfo, 5>& mobileTabs();
const MobileTabInfo& mobileTabInfo(MobileTab tab);

// The tab a screen belongs to; home for screens outside the table.
MobileTab tabFor(std::string_view screen);

class MobileTabsController : public ui::ChangeNotifier,
                             public std::enable_shared_from_this<MobileTabsController> {
public:
    using StackFactory = std::function<std::shared_ptr<NavigationStackController>(
        MobileTab tab, const std::vector<HvRoute>& routes)>;

    // The routes go to the initial tab (below its root screen); the other tabs hold their root screen.
    static std::shared_ptr<MobileTabsController> create(const StackFactory& factory,
                                                        const std::vector<HvRoute>& routes,
                                                        MobileTab initialTab);
    ~MobileTabsController() override;

    MobileTab current() const { return current_; }
    const std::shared_ptr<NavigationStackController>& currentStack() const { return stackFor(current_); }
    const std::shared_ptr<NavigationStackController>& stackFor(MobileTab tab) const;
    // Tabs shown at least once.
    const std::set<MobileTab>& opened() const { return opened_; }
    // Without repeats; the last is the current tab.
    const std::vector<MobileTab>& history() const { return history_; }
    // Most recently selected first.
    const std::vector<MobileTab>& recent() const { return recent_; }
    bool isDisposed() const { return disposed_; }
    // Fires when any tab's stack tree fires and on tab changes.
    ui::ChangeNotifier& tree() { return tree_; }

    void selectTab(MobileTab tab);
    // Back within the current tab, then through the tab history.
    bool goBack();
    void dispose() override;

    // The action of a tap on a tab of the tab bar ("POP_TO_TOP"): back to the tab's root screen, through
    // the route guards, and select the tab.
    std::shared_ptr<CompositeRemovalAction> popToTopAction(MobileTab tab);

private:
    MobileTabsController() = default;
    void applyStackFlags();
    void moveToFrontOfRecent(MobileTab tab);
    bool popToTop(MobileTab tab, CompositeRemovalAction& action);

    std::array<std::shared_ptr<NavigationStackController>, 5> stacks_;
    std::array<ui::Remover, 5> treeRemovers_;
    std::set<MobileTab> opened_;
    MobileTab current_ = MobileTab::home;
    std::vector<MobileTab> history_;
    std::vector<MobileTab> recent_;
    bool disposed_ = false;
    ui::ChangeNotifier tree_;
};

// An old path of the tab shell ("/TeamTab/Players?sub=roster&edit=true") as the state it meant:
// "AppContent" > "Main" > the screen (the tab's root screen without one) with the query's params, the
// texts "true" and "false" read as booleans. Nothing when the path is not one or its query does not
// decode.
std::optional<HvNavState> readLegacyMobilePath(std::string_view location);

}  // namespace hv
