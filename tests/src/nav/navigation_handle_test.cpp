// Navigation handles of pages, of the shell and of modals; the unsaved-changes guard; links that open
// the tactic editor, competitions and the first steps; the team creation flow and screen titles.

#include "src/nav/navigation_handle.h"

#include <gtest/gtest.h>

#include "src/nav/app_navigation.h"
#include "src/nav/entity_links.h"
#include "src/nav/nav_integration.h"
#include "src/nav/nav_test_support.h"
#include "src/nav/route_table.h"
#include "src/nav/screen_title.h"
#include "src/screens/home/first_steps.h"

namespace hv {
namespace {

using testing::screensOf;

std::shared_ptr<NavigationStackController> appStack() {
    const HvRouteTable& table = HvRouteTable::instance();
    return NavigationStackController::create(
        "main-h", {HvRoute{.name = "Home"}}, table.routeNames(),
        {.getId = mainRouteIdKey, .nestedSynthesizer = [&](const auto& path, const auto& params) {
             return table.synthesizeNestedState(path, params);
         }});
}

// Installs a guard that keeps the navigations it receives until the test lets them go.
struct HeldNavigations {
    std::vector<std::function<void()>> waiting;
    std::function<void()> unregister = registerUnsavedNavigationGuard(
        [this](std::function<void()> navigate) { waiting.push_back(navigate); });
    ~HeldNavigations() { unregister(); }
};

TEST(NavigationHandles, OpenAMatchOnEveryKindOfHandle) {
    auto stack = appStack();
    const HvNavigation page(stack->topEntry(), stack);
    openMatchById(page, "");
    openMatchById(page, std::nullopt);
    EXPECT_EQ(screensOf(*stack), "Home");
    openMatchById(page, "m1");
    EXPECT_EQ(screensOf(*stack), "Home, Match {matchId: m1}");

    std::vector<std::string> order;
    const auto inner = std::make_shared<HvNavigation>(stack->entries()[0], stack);
    stack->pop();
    const ClosingNavigation modal(nullptr, stack, inner,
                                  [&] { order.push_back("closed " + screensOf(*stack)); });
    openMatchById(modal, "m2");
    order.push_back("after " + screensOf(*stack));
    EXPECT_EQ(order, (std::vector<std::string>{"closed Home", "after Home, Match {matchId: m2}"}));
}

TEST(NavigationHandles, TheShellsHandleNavigatesThroughTheUnsavedChangesGuard) {
    const auto app = HvAppNavigation::create(false);
    const ShellBridgeNavigation shell(nullptr, nullptr, app);
    {
        HeldNavigations guard;
        EXPECT_FALSE(shell.navigate("Search"));
        openMatchById(shell, "m");
        EXPECT_EQ(screensOf(*app->rootStack()), "Home");
        ASSERT_EQ(guard.waiting.size(), 2u);
        guard.waiting[1]();
        EXPECT_EQ(screensOf(*app->rootStack()), "Home, Match {matchId: m}");
    }
    EXPECT_TRUE(shell.navigate("Search"));
    EXPECT_EQ(shell.linkTo("Player", RouteParams{{"playerId", "3"}}), "/player/3");
}

TEST(NavigationHandles, AnOlderGuardsUnregisterLeavesALaterGuardInPlace) {
    int first = 0;
    int second = 0;
    const auto unregisterFirst = registerUnsavedNavigationGuard([&](std::function<void()>) { ++first; });
    const auto unregisterSecond = registerUnsavedNavigationGuard([&](std::function<void()>) { ++second; });
    unregisterFirst();
    bool ran = false;
    runGuardedNavigation([&] { ran = true; });
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ran);
    unregisterSecond();
    runGuardedNavigation([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(first, 0);
}

TEST(NavigationHandles, NavigateToRouteGoesThroughTheGuardAndOutlivesTheHandle) {
    auto stack = appStack();
    HeldNavigations guard;
    {
        const HvNavigation page(stack->topEntry(), stack);
        navigateToRoute(page, HvRoute{.name = "Player", .params = {{"playerId", "9"}}});
    }
    ASSERT_EQ(guard.waiting.size(), 1u);
    guard.waiting[0]();
    EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 9}");
}

TEST(NavigationHandles, LinksAndReplacementsFromAPageInsideAHub) {
    auto stack = appStack();
    stack->navigate("Team", {.params = RouteParams{{"teamId", "5"}}});
    auto team = NavigationStackController::create("team", {HvRoute{.name = "TeamHeadquarters"}},
                                                  {"TeamList", "TeamHeadquarters"});
    stack->attachChild(stack->topEntry(), team);
    auto headquarters =
        NavigationStackController::create("hq", {HvRoute{.name = "Overview"}}, {"Overview", "Roster"});
    team->attachChild(team->topEntry(), headquarters);
    const HvNavigation page(headquarters->topEntry(), headquarters);
    EXPECT_EQ(page.linkTo("Roster"), "/team/5/roster");
    EXPECT_TRUE(page.replaceWith("Roster"));
    EXPECT_EQ(screensOf(*headquarters), "Roster");
    EXPECT_TRUE(page.navigate("Search"));
    EXPECT_EQ(screensOf(*stack), "Home, Team {teamId: 5}, Search");
}

TEST(EntityLinks, TheTacticEditorOpensInTheStackThatHostsTheTacticsArea) {
    auto stack = appStack();
    stack->navigate("Hub");
    stack->navigate("Match", {.params = RouteParams{{"matchId", "m"}}});
    auto nested = NavigationStackController::create("match-tabs", {HvRoute{.name = "Lineup"}},
                                                    {"Lineup", "TacticEditor"});
    stack->attachChild(stack->topEntry(), nested);
    const HvNavigation inMatch(nested->topEntry(), nested);
    openTacticEditor(inMatch, RouteParams{{"tacticId", "t"}, {"quickLineup", true}});
    EXPECT_EQ(screensOf(*nested), "Lineup");
    EXPECT_EQ(screensOf(*stack), "Home, Match {matchId: m}, TacticEditor {tacticId: t}");

    // Without any stack that shows both, the handle's own stack opens it.
    auto lone =
        NavigationStackController::create("lone", {HvRoute{.name = "Lineup"}}, {"Lineup", "TacticEditor"});
    openTacticEditor(HvNavigation(lone->topEntry(), lone), RouteParams{{"tacticId", "u"}});
    EXPECT_EQ(screensOf(*lone), "Lineup, TacticEditor {tacticId: u}");

    const auto app = HvAppNavigation::create(true);
    HeldNavigations guard;
    openTacticEditor(ShellBridgeNavigation(nullptr, nullptr, app), RouteParams{{"tacticId", "v"}});
    ASSERT_EQ(guard.waiting.size(), 1u);
    guard.waiting[0]();
    EXPECT_EQ(screensOf(*app->currentStack()), "Home, TacticEditor {tacticId: v}");
}

TEST(EntityLinks, CompetitionRoutesAndFirstSteps) {
    EXPECT_EQ(testing::routeText(*competitionRoute("c1", "chat")),
              "Competition {competitionId: c1, view: chat}");
    EXPECT_EQ(testing::routeText(*competitionRoute("c1", "chat", "")),
              "Competition {competitionId: c1, view: chat}");
    EXPECT_EQ(testing::routeText(*competitionRoute("c1", std::nullopt, "e1", "rankings")),
              "CompetitionEdition {competitionId: c1, subview: rankings, editionId: e1}");
    EXPECT_FALSE(competitionRoute("", "chat"));

    struct Case {
        const char* key;
        std::optional<std::string> league;
        bool national;
        std::string expected;
    };
    const Case cases[] = {
        {"Lineup", "c1", false, "Home, Tactics"},
        {"TrainingSaved", "c1", false, "Home, Training"},
        {"TrainingSaved", "c1", true, "Home, Tactics"},
        {"PlayerReleased", "c1", false, "Home, Players"},
        {"ScoutSigned", "c1", false, "Home, TransferMarket {screen: TransferList}"},
        {"ArenaExpanded", "c1", false, "Home, SportCity {screen: Arena, params: {view: seating}}"},
        {"LeagueChat", "c1", false, "Home, Competition {competitionId: c1, view: chat}"},
        {"LeagueChat", "", false, "Home, League"},
        {"Rival", "c1", false, "Home, Competition {competitionId: c1, view: statistics, subview: rankings}"},
        {"Rival", std::nullopt, false, "Home, League {screen: RankingComparison}"},
        {"Unknown", "c1", false, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto stack = appStack();
        const HvNavigation page(stack->topEntry(), stack);
        chooseFirstStep(c.key,
                        {.navigation = &page, .leagueCompetitionId = c.league, .nationalTeam = c.national});
        EXPECT_EQ(screensOf(*stack), c.expected);
    }
    int practices = 0;
    chooseFirstStep("FirstPractice", {.startFirstPractice = [&] { ++practices; }});
    chooseFirstStep("Lineup", {});
    EXPECT_EQ(practices, 1);
}

TEST(TeamCreationFlow, StartsForANewManagerAndLastsWhileTheSameUserStays) {
    const std::optional<TeamCreationFlow> none;
    const TeamCreationFlow running{"u1"};
    struct Case {
        const char* name;
        std::optional<TeamCreationFlow> current;
        TeamCreationSession session;
        std::optional<TeamCreationFlow> expected;
    };
    const Case cases[] = {
        {"not ready keeps nothing", none, {.ready = false, .userId = "u1"}, none},
        {"not ready keeps a flow of another user", running, {.ready = false, .userId = "u2"}, running},
        {"signed out ends it", running, {.ready = true}, none},
        {"new manager starts one", none, {.ready = true, .userId = "u1", .teamCount = 0}, running},
        {"same user keeps it after the first team",
         running,
         {.ready = true, .userId = "u1", .teamCount = 1},
         running},
        {"manager with teams gets none", none, {.ready = true, .userId = "u1", .teamCount = 2}, none},
        {"another user without teams gets a new one",
         running,
         {.ready = true, .userId = "u2"},
         TeamCreationFlow{"u2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TeamCreationFlow::next(c.current, c.session), c.expected);
    }
    EXPECT_EQ(running.toString(), "TeamCreationFlow(u1)");
}

TEST(ScreenTitles, ComeFromTheOverrideTableThenTheTitleTable) {
    NavIntegration::setTranslate([](std::string_view key) { return "<" + std::string(key) + ">"; });
    EXPECT_EQ(screenTitle("Jersey"), "<common.jerseyUniform>");
    EXPECT_EQ(screenTitle("InternationalOverview"), "<common.territoryWorld>");
    EXPECT_EQ(screenTitle("Roster"), "<shared.roster>");
    EXPECT_EQ(screenTitle("NoSuchScreen"), "NoSuchScreen");
    EXPECT_EQ(screenTitle("Roster", ""), "");
    EXPECT_EQ(windowTitleFor("Roster", ""), "Hoopvale");
    EXPECT_EQ(windowTitleFor("ForumGuideQueue"), "Hoopvale - <common.publicPageForumGuides>");
    NavIntegration::setTranslate(nullptr);
    EXPECT_EQ(screenTitle("Scores"), "Scores");  // back to the catalogues
}

}  // namespace
}  // namespace hv
