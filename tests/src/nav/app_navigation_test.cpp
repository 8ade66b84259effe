// The app navigation: start-up, locations applied as history steps or replacements (through the
// guards), the switch between the desktop and the tab layout at a width of 1024 keeping the open
// pages, the window title and the metadata for the shell.

#include "src/nav/app_navigation.h"

#include <gtest/gtest.h>

#include "src/nav/incoming_links.h"
#include "src/nav/nav_integration.h"
#include "src/nav/nav_test_support.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_table.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing::screensOf;

// The state of the application's own screens in a location, as the router hands it over.
std::optional<HvNavState> mainState(const char* location) {
    const auto state = resolveIncomingLink(HvRouteTable::instance(), location);
    if (!state) return std::nullopt;
    return *state->focused()->state->focused()->state;
}

class AppNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavIntegration::setTranslate([](std::string_view key) { return "<" + std::string(key) + ">"; });
    }
    void TearDown() override { NavIntegration::setTranslate(nullptr); }
};

TEST_F(AppNavigationTest, StartsWithOneHomePage) {
    const auto desktop = HvAppNavigation::create(false);
    EXPECT_EQ(desktop->rootStack()->id(), "main-1");
    EXPECT_EQ(screensOf(*desktop->rootStack()), "Home");
    EXPECT_FALSE(desktop->tabs());
    EXPECT_EQ(desktop->metadata().value().routeName, "Home");
    EXPECT_EQ(desktop->currentPath(), "/");
    EXPECT_EQ(desktop->windowTitle(), "Hoopvale - <common.navigationHome>");

    const auto phone = HvAppNavigation::create(true);
    ASSERT_TRUE(phone->tabs());
    EXPECT_EQ(phone->tabs()->current(), MobileTab::home);
    EXPECT_EQ(phone->currentStack()->id(), "tab-HomeTab-1");
    EXPECT_EQ(phone->tabs()->stackFor(MobileTab::team)->id(), "tab-TeamTab-1");
}

TEST_F(AppNavigationTest, ANewLocationOpensItsPageAndAReplacementRebuildsTheStack) {
    const auto navigation = HvAppNavigation::create(false);
    EXPECT_TRUE(navigation->applyRoute(mainState("/player/7/career"), true));
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Home, Player {playerId: 7, screen: Career}");
    EXPECT_EQ(navigation->currentPath(), "/player/7/career");

    EXPECT_TRUE(navigation->applyRoute(mainState("/overview"), false));  // redirected on the desktop
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Players");
    EXPECT_EQ(navigation->currentPath(), "/players");

    EXPECT_TRUE(navigation->applyRoute(std::nullopt));
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Home");
}

TEST_F(AppNavigationTest, AReplacementInTheTabLayoutGoesToTheTabOfThePage) {
    const auto navigation = HvAppNavigation::create(true);
    EXPECT_TRUE(navigation->applyRoute(mainState("/players")));
    EXPECT_EQ(navigation->tabs()->current(), MobileTab::team);
    EXPECT_EQ(screensOf(*navigation->currentStack()), "Overview, Players");
    EXPECT_EQ(screensOf(*navigation->tabs()->stackFor(MobileTab::home)), "Home");

    EXPECT_TRUE(navigation->applyRoute(mainState("/match/9"), true));
    EXPECT_EQ(navigation->tabs()->current(), MobileTab::competitions);
    EXPECT_EQ(screensOf(*navigation->currentStack()), "CompetitionsOverview, Match {matchId: 9}");
    EXPECT_TRUE(navigation->goBack());
    EXPECT_TRUE(navigation->goBack());
    EXPECT_EQ(navigation->tabs()->current(), MobileTab::team);
}

TEST_F(AppNavigationTest, AResetHeldByAGuardIsAppliedOnConfirmationUnlessTheLayoutChanged) {
    const auto navigation = HvAppNavigation::create(false);
    navigation->navigate("Search", RouteParams{{"q", "x"}});
    std::vector<std::shared_ptr<NavigationAction>> held;
    RouteGuards::registerGuard(*navigation->rootStack()->topEntry(), RouteGuards::newToken(), true,
                               [&](std::shared_ptr<NavigationAction> action) { held.push_back(action); });

    EXPECT_FALSE(navigation->applyRoute(mainState("/match/1")));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(static_cast<CompositeRemovalAction&>(*held[0]).name(), "RESET");
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Home, Search {q: x}");
    EXPECT_TRUE(held[0]->dispatch());
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Match {matchId: 1}");

    navigation->navigate("Search");
    RouteGuards::registerGuard(*navigation->rootStack()->topEntry(), RouteGuards::newToken(), true,
                               [&](std::shared_ptr<NavigationAction> action) { held.push_back(action); });
    EXPECT_FALSE(navigation->applyRoute(mainState("/settings")));
    ASSERT_EQ(held.size(), 2u);
    navigation->setUseMobileTabs(true);
    EXPECT_FALSE(held[1]->dispatch());
    EXPECT_EQ(screensOf(*navigation->currentStack()), "Home, Match {matchId: 1}, Search");
}

TEST_F(AppNavigationTest, TheLayoutSwitchKeepsTheOpenPages) {
    const auto navigation = HvAppNavigation::create(false);
    navigation->navigate("Player", RouteParams{{"playerId", "7"}});
    navigation->navigate("Match", RouteParams{{"matchId", "m"}});
    const auto pages = navigation->rootStack()->entries();
    int notes = 0;
    const auto remove = navigation->addListener([&] { ++notes; });

    navigation->setUseMobileTabs(true);
    EXPECT_EQ(navigation->generation(), 2);
    EXPECT_EQ(navigation->tabs()->current(), MobileTab::competitions);
    const auto stack = navigation->currentStack();
    EXPECT_EQ(screensOf(*stack), "CompetitionsOverview, Home, Player {playerId: 7}, Match {matchId: m}");
    EXPECT_EQ(stack->entries()[1], pages[0]);
    EXPECT_EQ(stack->entries()[3], pages[2]);
    EXPECT_GE(notes, 1);

    navigation->setUseMobileTabs(true);  // unchanged: nothing happens
    EXPECT_EQ(navigation->generation(), 2);

    navigation->setUseMobileTabs(false);
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Home, Player {playerId: 7}, Match {matchId: m}");
    EXPECT_EQ(navigation->rootStack()->topEntry(), pages[2]);
    EXPECT_EQ(navigation->rootStack(), stack);
    remove();
}

TEST_F(AppNavigationTest, TheTabsRootScreensBecomeTheirDesktopPages) {
    const auto competitions = HvAppNavigation::create(true);
    competitions->applyRoute(mainState("/league"));
    EXPECT_EQ(screensOf(*competitions->currentStack()), "CompetitionsOverview, League");
    competitions->setUseMobileTabs(false);
    EXPECT_EQ(screensOf(*competitions->rootStack()), "League");

    const auto home = HvAppNavigation::create(true);
    home->navigate("Search");
    home->setUseMobileTabs(false);
    EXPECT_EQ(screensOf(*home->rootStack()), "Home, Search");

    const auto nations = HvAppNavigation::create(true);
    nations->tabs()->selectTab(MobileTab::nations);
    nations->setUseMobileTabs(false);
    EXPECT_EQ(screensOf(*nations->rootStack()), "Country");
}

TEST_F(AppNavigationTest, TheAddressKeepsATypedPathWhileItDenotesTheSamePage) {
    const auto navigation = HvAppNavigation::create(false);
    navigation->applyRoute(mainState("/overview/calendar/2024abc"), true);
    EXPECT_EQ(screensOf(*navigation->rootStack()), "Home, Schedule {season: 2024}");
    EXPECT_EQ(navigation->currentPath(), "/overview/calendar/2024abc");
    navigation->rootStack()->setParams(navigation->rootStack()->topEntry()->key(),
                                       RouteParams{{"season", 2025}});
    EXPECT_EQ(navigation->currentPath(), "/calendar/2025");
}

TEST_F(AppNavigationTest, TheWindowTitleFollowsTheDeepestPage) {
    const auto navigation = HvAppNavigation::create(false);
    navigation->navigate("Team", RouteParams{{"teamId", "t"}});
    EXPECT_EQ(navigation->windowTitle(), "Hoopvale - <shared.team>");
    auto child = NavigationStackController::create("hq", {HvRoute{.name = "Roster"}}, {"Roster"});
    navigation->rootStack()->attachChild(navigation->rootStack()->topEntry(), child);
    EXPECT_EQ(navigation->deepestEntry(), child->topEntry());
    EXPECT_EQ(navigation->windowTitle(), "Hoopvale - <shared.roster>");
    child->setTitle(child->topEntry()->key(), "");
    EXPECT_EQ(navigation->windowTitle(), "Hoopvale");
    navigation->rootStack()->detachChild(navigation->rootStack()->topEntry(), child);
}

TEST_F(AppNavigationTest, MetadataReachesListenersOnceAfterTheFrameThatChangedIt) {
    ui::FakeClock clock;
    const auto navigation = HvAppNavigation::create(false);
    std::vector<std::string> seen;
    const auto remove = navigation->metadata().addListener([&] {
        seen.push_back(navigation->metadata().value().routeName + "|" +
                       navigation->metadata().value().teamId.value_or("-") + "|" +
                       navigation->metadata().value().pinnedScreenKey.value_or("-"));
    });
    navigation->navigate("DraftScouting");
    EXPECT_EQ(seen, (std::vector<std::string>{"DraftScouting|-|Players.DraftScouting"}));

    std::size_t duringBuild = 99;
    clock.scheduler().addPersistentFrameCallback([&](ui::Duration) {
        if (duringBuild != 99) return;
        navigation->navigate("Team", RouteParams{{"teamId", "t1"}});
        navigation->navigate("Team", RouteParams{{"teamId", "t2"}});
        duringBuild = seen.size();
    });
    clock.scheduler().runFrame(ui::Duration(0));
    EXPECT_EQ(duringBuild, 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"DraftScouting|-|Players.DraftScouting", "Team|t2|-"}));

    navigation->rootStack()->setTitle(navigation->rootStack()->topEntry()->key(), "x");  // same metadata
    EXPECT_EQ(seen.size(), 2u);
    remove();
    navigation->dispose();
}

}  // namespace
}  // namespace hv
