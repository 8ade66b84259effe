// The phone layout's tab stacks: where screens live, the tab history, and the tab bar's pop to top
// through the route guards.

#include "src/nav/mobile_tabs.h"

#include <gtest/gtest.h>

#include "src/nav/nav_test_support.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_table.h"

namespace hv {
namespace {

using testing::screensOf;

std::shared_ptr<MobileTabsController> tabsStartingOn(std::vector<HvRoute> routes) {
    const MobileTab initial = routes.empty() ? MobileTab::home : tabFor(routes.back().name);
    return MobileTabsController::create(
        [](MobileTab tab, const std::vector<HvRoute>& list) {
            return NavigationStackController::create(std::string(mobileTabInfo(tab).legacySegment), list,
                                                     HvRouteTable::instance().routeNames(),
                                                     {.getId = mainRouteIdKey});
        },
        routes, initial);
}

TEST(MobileTabs, ADeepLinkOpensOnItsTabAboveTheTabsRootScreen) {
    const auto tabs = tabsStartingOn({HvRoute{.name = "Player", .params = {{"playerId", "7"}}}});
    EXPECT_EQ(tabs->current(), MobileTab::team);
    EXPECT_EQ(screensOf(*tabs->currentStack()), "Overview, Player {playerId: 7}");
    EXPECT_EQ(screensOf(*tabs->stackFor(MobileTab::home)), "Home");
    EXPECT_EQ(screensOf(*tabs->stackFor(MobileTab::community)), "CommunityOverview");
    EXPECT_TRUE(tabs->currentStack()->topEntry()->isVisible().value());
    EXPECT_FALSE(tabs->stackFor(MobileTab::home)->topEntry()->isVisible().value());
    EXPECT_EQ(tabs->opened(), (std::set<MobileTab>{MobileTab::team}));
}

TEST(MobileTabs, BackFromADeepLinkedTacticEditorLandsOnTheTactics) {
    const auto national = tabsStartingOn({HvRoute{
        .name = "TacticEditor", .params = {{"tacticId", "t"}, {"national", true}, {"teamId", "n1"}}}});
    EXPECT_EQ(screensOf(*national->currentStack()),
              "Overview, Team {teamId: n1, screen: TeamHeadquarters, params: {screen: Tactics}}, "
              "TacticEditor {tacticId: t, national: true, teamId: n1}");
    const auto club = tabsStartingOn({HvRoute{.name = "TacticEditor", .params = {{"tacticId", "t"}}}});
    EXPECT_EQ(screensOf(*club->currentStack()), "Overview, Tactics, TacticEditor {tacticId: t}");
}

TEST(MobileTabs, BackWalksTheTabHistoryAfterTheStacks) {
    const auto tabs = tabsStartingOn({});
    tabs->selectTab(MobileTab::team);
    tabs->currentStack()->navigate("Player", {.params = RouteParams{{"playerId", "1"}}});
    tabs->selectTab(MobileTab::community);
    EXPECT_EQ(tabs->recent(),
              (std::vector<MobileTab>{MobileTab::community, MobileTab::team, MobileTab::home}));

    EXPECT_TRUE(tabs->goBack());
    EXPECT_EQ(tabs->current(), MobileTab::team);
    EXPECT_EQ(screensOf(*tabs->currentStack()), "Overview, Player {playerId: 1}");
    EXPECT_TRUE(tabs->goBack());  // within the team tab first
    EXPECT_EQ(tabs->current(), MobileTab::team);
    EXPECT_TRUE(tabs->goBack());
    EXPECT_EQ(tabs->current(), MobileTab::home);
    EXPECT_FALSE(tabs->goBack());
    EXPECT_EQ(screensOf(*tabs->stackFor(MobileTab::community)), "CommunityOverview");
}

TEST(MobileTabs, SelectingATabAlreadyInTheHistoryMovesItToTheEnd) {
    const auto tabs = tabsStartingOn({});
    int notes = 0;
    const auto remove = tabs->addListener([&] { ++notes; });
    tabs->selectTab(MobileTab::team);
    tabs->selectTab(MobileTab::home);
    tabs->selectTab(MobileTab::home);
    EXPECT_EQ(tabs->history(), (std::vector<MobileTab>{MobileTab::team, MobileTab::home}));
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(tabFor("NoSuchScreen"), MobileTab::home);
    EXPECT_EQ(tabFor("Match"), MobileTab::competitions);
    remove();
}

TEST(MobileTabs, TappingATabPopsItsStackToTheRootThroughTheGuards) {
    const auto tabs = tabsStartingOn({HvRoute{.name = "Player", .params = {{"playerId", "1"}}},
                                      HvRoute{.name = "Match", .params = {{"matchId", "m"}}}});
    // Match belongs to the competitions tab, so the deep link opened there.
    ASSERT_EQ(tabs->current(), MobileTab::competitions);
    const auto team = tabs->stackFor(MobileTab::team);
    team->navigate("Player", {.params = RouteParams{{"playerId", "1"}}});
    team->navigate("Match", {.params = RouteParams{{"matchId", "m"}}});
    std::vector<std::shared_ptr<NavigationAction>> held;
    RouteGuards::registerGuard(*team->entries()[1], RouteGuards::newToken(), true,
                               [&](std::shared_ptr<NavigationAction> action) { held.push_back(action); });

    const auto tap = tabs->popToTopAction(MobileTab::team);
    EXPECT_EQ(tap->name(), "POP_TO_TOP");
    EXPECT_FALSE(tap->dispatch());
    EXPECT_EQ(tabs->current(), MobileTab::competitions);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held[0]->dispatch());
    EXPECT_EQ(screensOf(*team), "Overview");
    EXPECT_EQ(tabs->current(), MobileTab::team);

    // A stack whose bottom is no longer the root screen is rebuilt from it.
    team->replace("Players", std::nullopt, team->topEntry()->key());
    EXPECT_EQ(screensOf(*team), "Players");
    EXPECT_TRUE(tabs->popToTopAction(MobileTab::team)->dispatch());
    EXPECT_EQ(screensOf(*team), "Overview");

    tabs->dispose();
    EXPECT_FALSE(tabs->popToTopAction(MobileTab::home)->dispatch());
}

}  // namespace
}  // namespace hv
