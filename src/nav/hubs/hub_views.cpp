#include "src/nav/hubs/hub_views.h"

#include "src/api/models/team.g.h"
#include "src/design_system/motion/reveal_scope.h"
#include "src/nav/hub_tab_strip.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "src/state/current_team.h"
#include "src/state/preferences_provider.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"

namespace hv {

CurrentTeamHubTabs currentTeamHubTabs(ui::ViewRef& ref, const std::string& hubKey,
                                      const std::vector<HubTabSpec>& tabList) {
    const CurrentTeamState team = ref.watch(currentTeamScopeProvider);
    const bool scenes = ref.watch(gated3DScenesEnabledProvider);
    const std::string type = team.selectedTeam ? team.selectedTeam->teamType().value_or("") : "";
    const bool national = type == "SeniorNationalTeam" || type == "JuniorNationalTeam";
    return computeHubTabs(hubKey, tabList, national, scenes);
}

ui::ViewPtr hubTabStrip(const std::vector<HubTabSpec>& tabList, const std::string& selected,
                        std::function<void(const std::string&)> onSelect) {
    std::vector<HubTabItem> items;
    for (const HubTabSpec& tab : tabList) items.push_back({tab.screen, hubTabLabel(tab)});
    return ui::make<HubTabStrip>({.tabs = std::move(items), .selected = selected, .onSelect = std::move(onSelect)});
}

ui::ViewPtr hubPageFrame(ui::BuildContext&, const std::shared_ptr<StackEntry>& entry,
                         const std::shared_ptr<const HvNavigation>&, ui::ViewPtr page) {
    return ui::make<PageReveal>(
        {.child = std::move(page), .name = entry->screen(), .key = ui::ValueKey<std::string>(entry->screen())});
}

ui::ViewPtr stripAbovePages(const std::shared_ptr<NavigationStackController>& stack,
                            std::function<ui::ViewPtr(const NavigationStackController&)> strip, ui::ViewPtr pages) {
    std::weak_ptr<NavigationStackController> weak = stack;
    return ui::make<ui::Column>(
        {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
         .children = {ui::make<ui::ListenableBuilder>({.listenable = stack,
                                                       .builder =
                                                           [weak, strip](ui::BuildContext&, const ui::ViewPtr&) {
                                                               const auto s = weak.lock();
                                                               return s ? strip(*s) : ui::ViewPtr(nullptr);
                                                           }}),
                      ui::make<ui::Expanded>({.child = std::move(pages)})}});
}

std::function<void(const std::string&)> pressOn(const std::shared_ptr<NavigationStackController>& stack,
                                                std::function<void(NavigationStackController&, const std::string&)> press) {
    std::weak_ptr<NavigationStackController> weak = stack;
    return [weak, press](const std::string& tab) {
        if (const auto s = weak.lock()) press(*s, tab);
    };
}

}  // namespace hv
