// Every hub tab as a link: the state of a hub page showing the tab is written as a path, and that
// path opens the same hub and tab again (and writes itself back unchanged).

#include <gtest/gtest.h>

#include "src/nav/hubs/hub_rules.h"
#include "src/nav/path_building.h"
#include "src/nav/path_parsing.h"
#include "src/nav/route_table.h"
#include "tests/src/nav/nav_test_support.h"

namespace hv {
namespace {

HvNavState inMain(HvRoute page) {
    HvRoute main{.name = "Main", .state = makeNavState({std::move(page)}, 0)};
    return HvNavState{.routes = {HvRoute{.name = "AppContent", .state = makeNavState({std::move(main)}, 0)}}, .index = 0};
}

std::vector<std::string> focusedNames(const HvNavState& state) {
    std::vector<std::string> names;
    for (const HvNavState* level = &state; level && level->focused();) {
        names.push_back(level->focused()->name);
        level = level->focused()->hasNestedRoutes() ? level->focused()->state.get() : nullptr;
    }
    return names;
}

TEST(HubLinks, EveryHubTabRoundTripsThroughTheLinkingTable) {
    const LinkingOptions& linking = HvRouteTable::instance().linking();
    std::vector<std::pair<std::string, std::vector<std::string>>> hubs = {
        {"SportCity", {"Sportcity", "Headquarters", "Arena"}},
        {"PR", {"News", "FanSurvey", "Headlines"}},
        {"Friendlies", {"Scrimmages", "PickupGames"}},
        {"TransferMarket", {}},
        {"Identity", identityScreens()},
        {"PrivateLeagues", privateLeaguesScreens()},
    };
    for (const HubTabSpec& tab : transferMarketTabSpecs()) hubs[3].second.push_back(tab.screen);
    for (const auto& [hub, screens] : hubs) {
        for (const std::string& screen : screens) {
            SCOPED_TRACE(hub + " / " + screen);
            const std::string path = pathFromNavState(inMain(HvRoute{
                                                          .name = hub, .state = makeNavState({HvRoute{.name = screen}}, 0)}),
                                                      linking);
            const auto state = navStateFromPath(path, linking);
            ASSERT_TRUE(state) << path;
            const auto names = focusedNames(*state);
            ASSERT_GE(names.size(), 2u) << path;
            EXPECT_EQ(names[names.size() - 2], hub) << path;
            EXPECT_EQ(names.back(), screen) << path;
            EXPECT_EQ(pathFromNavState(*state, linking), path);
        }
    }
}

}  // namespace
}  // namespace hv
