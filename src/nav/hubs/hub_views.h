#pragma once
// The views shared by the stack hubs: the tabs the current team gets (watched, so a hub rebuilds when
// the team or the 3D-scenes preference changes), the tab strip over a hub's tabList, the frame around
// every hub page and the strip-above-pages chrome.
//
//   const CurrentTeamHubTabs tabs = currentTeamHubTabs(ref, "PR", publicRelationsTabSpecs());
//   return stripAbovePages(stack, [=](const std::string& top) { return hubTabStrip(tabs.tabs, top, select); }, pages);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/nav/hubs/hub_tabs.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/view.h"

namespace hv {

class HvNavigation;
class NavigationStackController;
class StackEntry;

CurrentTeamHubTabs currentTeamHubTabs(ui::ViewRef& ref, const std::string& hubKey, const std::vector<HubTabSpec>& tabList);

// The strip with each tab's translated tab label; the key of a tab is "hub-tab-" and its screen.
ui::ViewPtr hubTabStrip(const std::vector<HubTabSpec>& tabList, const std::string& selected,
                        std::function<void(const std::string&)> onSelect);

// The frame of every stack hub's pages: the page takes part in the loading reveal keyed by its screen.
ui::ViewPtr hubPageFrame(ui::BuildContext& context, const std::shared_ptr<StackEntry>& entry,
                         const std::shared_ptr<const HvNavigation>& navigation, ui::ViewPtr page);

// A column stretched across: the strip (rebuilt whenever the stack changes, given the stack) above the
// pages, which take the remaining height.
ui::ViewPtr stripAbovePages(const std::shared_ptr<NavigationStackController>& stack,
                            std::function<ui::ViewPtr(const NavigationStackController&)> strip, ui::ViewPtr pages);

// Calls `press` with the stack while it is alive (tab strips outlive nothing, but stay safe).
std::function<void(const std::string&)> pressOn(const std::shared_ptr<NavigationStackController>& stack,
                                                std::function<void(NavigationStackController&, const std::string&)> press);

}  // namespace hv
