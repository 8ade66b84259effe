#include "src/nav/hubs/hub_tabs.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "src/i18n/i18n.h"
#include "src/nav/stack_controller.h"

namespace hv {

std::vector<std::string> CurrentTeamHubTabs::screens() const {
    std::vector<std::string> out;
    for (const HubTabSpec& tab : tabs) out.push_back(tab.screen);
    return out;
}

bool tabShownForTeamKind(const std::string& hubKey, const std::string& screen, bool national) {
    if (!national) {
        return !(hubKey == "Players" &&
                 (screen == "ScoutingAnnouncement" || screen == "NationalStaff" || screen == "NationalScouting"));
    }
    static const std::set<std::string> hiddenEverywhere = {"TransferMarket", "PrivateLeagues", "Scrimmages",
                                                           "League"};
    if (hiddenEverywhere.count(hubKey)) return false;
    static const std::vector<std::pair<std::string, std::set<std::string>>> hidden = {
        {"Players", {"Staff", "HallOfFame", "DraftScouting", "Club"}},
        {"Training", {"Minutes"}},
        {"PR", {"FanSurvey"}},
        {"SportCity", {"Sportcity", "Arena", "Gym", "TrainingCourt", "Health", "TvRadio", "Store"}},
    };
    for (const auto& [key, screens] : hidden) {
        if (key == hubKey) return screens.count(screen) == 0;
    }
    return true;
}

bool tabNeedsScenes(const std::string&, const std::string&) { return false; }

CurrentTeamHubTabs computeHubTabs(const std::string& hubKey, const std::vector<HubTabSpec>& tabList, bool national,
                                  bool scenesEnabled) {
    if (tabList.empty()) throw std::invalid_argument("a hub needs at least one tab");
    auto available = [hubKey, national, scenesEnabled](const std::string& screen) {
        return tabShownForTeamKind(hubKey, screen, national) && (scenesEnabled || !tabNeedsScenes(hubKey, screen));
    };
    CurrentTeamHubTabs out;
    for (const HubTabSpec& tab : tabList) {
        if (available(tab.screen)) out.tabs.push_back(tab);
    }
    out.defaultTab = out.tabs.empty() ? tabList.front().screen : out.tabs.front().screen;
    out.isAvailable = available;
    return out;
}

void selectHubTab(NavigationStackController& stack, const std::string& tab) { stack.replaceIfDifferent(tab); }

std::string hubTabLabel(const HubTabSpec& tab) { return translate(tab.tabLabelKey.value_or(tab.labelKey)); }

}  // namespace hv
