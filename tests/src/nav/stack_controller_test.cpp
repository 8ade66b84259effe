// The navigation stack: reuse of entries by identity, redirects, pops through nested stacks, focus
// flags and directions, child stacks with snapshots, previews, and the operations guarded by route
// guards (refused, taken over, dispatched again).

#include "src/nav/stack_controller.h"

#include <gtest/gtest.h>

#include "src/nav/navigation_actions.h"

#include "src/nav/nav_test_support.h"
#include "src/nav/page_holds.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_table.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing::screensOf;

std::shared_ptr<NavigationStackController> rootStack(std::vector<std::string> screens = {"Home", "Player",
                                                                                         "Search", "Match",
                                                                                         "Modal", "Hub"}) {
    return NavigationStackController::create(
        "main-t", {HvRoute{.name = "Home"}}, std::move(screens),
        {.getId = mainRouteIdKey,
         .isTransparent = [](const std::string& screen) { return screen == "Modal"; }});
}

RouteParams player(const char* id) {
    return RouteParams{{"playerId", id}};
}

// Records what reaches a guard.
struct GuardProbe {
    std::vector<std::shared_ptr<NavigationAction>> actions;
    std::uint64_t token = RouteGuards::newToken();

    void guard(StackEntry& entry, bool active = true) {
        RouteGuards::registerGuard(entry, token, active, [this](std::shared_ptr<NavigationAction> action) {
            actions.push_back(std::move(action));
        });
    }
};

TEST(NavigationStack, NavigateReusesTheEntryOfTheSameIdentity) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("7")});
    const auto first = stack->topEntry();
    EXPECT_EQ(stack->lastChange(), StackChange::push);
    stack->navigate("Player", {.params = player("8")});
    EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 7}, Player {playerId: 8}");

    stack->navigate("Player", {.params = player("7")});
    EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 8}, Player {playerId: 7}");
    EXPECT_EQ(stack->topEntry(), first);
    EXPECT_EQ(stack->lastChange(), StackChange::lift);
    EXPECT_EQ(first->lastChange(), StackChange::lift);
    EXPECT_EQ(first->direction(), ScreenTransitionDirection::forward);
    EXPECT_EQ(first->focusCount().value(), 2);
}

TEST(NavigationStack, NavigateToTheTopScreenMergesOrReplacesItsParams) {
    auto stack = rootStack();
    stack->navigate("Search", {.params = RouteParams{{"q", "x"}}});
    const auto entry = stack->topEntry();
    stack->navigate("Search",
                    {.params = RouteParams{{"page", 2}, {"q", nullptr}, {"sort", "age"}}, .merge = true});
    EXPECT_EQ(describeParams(entry->params()), "{page: 2, sort: age}");
    EXPECT_EQ(stack->lastChange(), StackChange::update);
    stack->navigate("Search");
    EXPECT_TRUE(entry->params().empty());
    EXPECT_EQ(entry->revision(), 2);
    EXPECT_EQ(stack->entryCount(), 2u);
    EXPECT_EQ(entry->focusCount().value(), 1);
}

TEST(NavigationStack, RedirectsAreFollowedAndDropThePathAndNestedState) {
    auto stack = NavigationStackController::create(
        "s", {}, {"Home", "New", "Old"},
        {.redirect = [](const std::string& screen, const RouteParams&) -> std::optional<HvRedirect> {
            if (screen == "Old") return HvRedirect{"New", {{"from", "old"}}};
            return std::nullopt;
        }});
    stack->navigate("Old", {.params = RouteParams{{"x", 1}},
                            .nestedState = makeNavState({HvRoute{.name = "Tab"}}),
                            .path = "/old"});
    EXPECT_EQ(screensOf(*stack), "Home, New {from: old}");
    EXPECT_FALSE(stack->topEntry()->path());
    EXPECT_FALSE(stack->topEntry()->pendingState());

    // A redirect that never ends is cut after eight steps.
    int step = 0;
    auto endless = NavigationStackController::create(
        "e", {}, {"Home", "S8"},
        {.redirect = [&](const std::string&, const RouteParams&) -> std::optional<HvRedirect> {
            return HvRedirect{"S" + std::to_string(++step), {}};
        }});
    step = 0;
    EXPECT_TRUE(endless->navigate("Start"));
    EXPECT_EQ(endless->topEntry()->screen(), "S8");
    EXPECT_EQ(step, 8);
}

TEST(NavigationStack, PopsTheGivenEntryOrTheHostOfASingleEntryChild) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("1")});
    stack->navigate("Search");
    const auto playerKey = stack->entries()[1]->key();
    EXPECT_TRUE(stack->pop(playerKey));
    EXPECT_EQ(screensOf(*stack), "Home, Search");

    stack->navigate("Hub");
    const auto hub = stack->topEntry();
    auto child = NavigationStackController::create("hub", {}, {"TabA", "TabB"});
    stack->attachChild(hub, child);
    EXPECT_TRUE(child->pop());
    EXPECT_EQ(screensOf(*stack), "Home, Search");
    EXPECT_FALSE(hub->owner());
    EXPECT_FALSE(hub->isVisible().value());

    EXPECT_TRUE(stack->pop());
    EXPECT_FALSE(stack->pop());
    EXPECT_EQ(screensOf(*stack), "Home");
}

TEST(NavigationStack, AScreenTheStackDoesNotKnowGoesToTheHostingStack) {
    auto stack = rootStack();
    stack->navigate("Hub");
    auto child = NavigationStackController::create("hub", {}, {"TabA", "TabB"});
    stack->attachChild(stack->topEntry(), child);
    int parentTree = 0;
    const auto remove = stack->tree().addListener([&] { ++parentTree; });
    EXPECT_TRUE(child->navigate("TabB"));
    EXPECT_EQ(parentTree, 1);
    EXPECT_TRUE(child->navigate("Match", {.params = RouteParams{{"matchId", "m"}}}));
    EXPECT_EQ(screensOf(*stack), "Home, Hub, Match {matchId: m}");
    EXPECT_FALSE(child->navigate("Nowhere"));
    remove();
}

TEST(NavigationStack, ReplacingByAnEarlierTabOfTheScreenOrderGoesBack) {
    auto stack = NavigationStackController::create("hub", {HvRoute{.name = "B"}}, {"A", "B", "C"});
    stack->replace("C");
    EXPECT_EQ(stack->topEntry()->direction(), ScreenTransitionDirection::forward);
    EXPECT_EQ(stack->lastChange(), StackChange::replace);
    stack->replace("A");
    EXPECT_EQ(stack->topEntry()->direction(), ScreenTransitionDirection::back);
    stack->navigate("B");
    stack->pop();
    EXPECT_EQ(stack->topEntry()->direction(), ScreenTransitionDirection::back);
}

TEST(NavigationStack, EntriesUnderATransparentTopStayVisible) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("1")});
    stack->navigate("Modal");
    const auto entries = stack->entries();
    EXPECT_FALSE(entries[0]->isVisible().value());
    EXPECT_TRUE(entries[1]->isVisible().value());
    EXPECT_TRUE(entries[2]->isVisible().value());
    EXPECT_FALSE(entries[1]->isFocused().value());
    EXPECT_TRUE(entries[2]->isFocused().value());

    // Flags of a hosting entry are pushed into its child stack.
    stack->pop();
    stack->navigate("Hub");
    auto child = NavigationStackController::create("hub", {}, {"TabA"});
    stack->attachChild(stack->topEntry(), child);
    EXPECT_TRUE(child->topEntry()->isFocused().value());
    stack->navigate("Search");
    EXPECT_FALSE(child->topEntry()->isVisible().value());
    EXPECT_FALSE(child->topEntry()->isFocused().value());
}

TEST(NavigationStack, GoBackPopsInsideTheChildStackFirst) {
    auto stack = rootStack();
    stack->navigate("Hub");
    auto child = NavigationStackController::create("hub", {HvRoute{.name = "TabA"}, HvRoute{.name = "TabB"}},
                                                   {"TabA", "TabB"});
    stack->attachChild(stack->topEntry(), child);
    EXPECT_TRUE(stack->goBack());
    EXPECT_EQ(screensOf(*child), "TabA");
    EXPECT_EQ(screensOf(*stack), "Home, Hub");
    EXPECT_TRUE(stack->goBack());
    EXPECT_EQ(screensOf(*stack), "Home");
    EXPECT_FALSE(stack->goBack());
}

TEST(GuardedStack, AGuardTakesOverAndItsDispatchGoesThroughWithoutAskingAgain) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("1")});
    GuardProbe probe;
    probe.guard(*stack->topEntry());
    EXPECT_TRUE(RouteGuards::holdsUnsavedChanges(*stack->topEntry()));

    EXPECT_TRUE(stack->goBack());  // handled, although the guard holds it for now
    EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 1}");
    ASSERT_EQ(probe.actions.size(), 1u);
    EXPECT_NE(dynamic_cast<GoBackAction*>(probe.actions[0].get()), nullptr);

    EXPECT_TRUE(probe.actions[0]->dispatch());
    EXPECT_EQ(screensOf(*stack), "Home");
    EXPECT_EQ(probe.actions.size(), 1u);
}

TEST(GuardedStack, ReplaceAndPlatformPopAreGuardedToo) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("1")});
    GuardProbe probe;
    probe.guard(*stack->topEntry());
    EXPECT_FALSE(stack->replace("Search"));
    EXPECT_FALSE(stack->platformPop(stack->topEntry()->key()));
    ASSERT_EQ(probe.actions.size(), 2u);
    EXPECT_NE(dynamic_cast<ReplaceAction*>(probe.actions[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<PlatformPopAction*>(probe.actions[1].get()), nullptr);
    EXPECT_TRUE(probe.actions[0]->dispatch());
    EXPECT_EQ(screensOf(*stack), "Home, Search");

    // An inactive guard lets everything through.
    GuardProbe idle;
    idle.guard(*stack->topEntry(), false);
    EXPECT_TRUE(stack->replace("Match", RouteParams{{"matchId", "m"}}));
    EXPECT_TRUE(idle.actions.empty());
}

TEST(GuardedStack, APopOverSeveralGuardedEntriesAsksTheTopmostFirstThenTheNext) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("1")});
    GuardProbe lower;
    lower.guard(*stack->topEntry());
    stack->navigate("Search");
    stack->navigate("Match", {.params = RouteParams{{"matchId", "m"}}});
    GuardProbe upper;
    upper.guard(*stack->topEntry());

    EXPECT_FALSE(stack->popTo("Home"));
    ASSERT_EQ(upper.actions.size(), 1u);
    EXPECT_TRUE(lower.actions.empty());
    EXPECT_FALSE(upper.actions[0]->dispatch());
    ASSERT_EQ(lower.actions.size(), 1u);
    EXPECT_EQ(lower.actions[0], upper.actions[0]);
    EXPECT_TRUE(lower.actions[0]->dispatch());
    EXPECT_EQ(screensOf(*stack), "Home");
    EXPECT_EQ(upper.actions.size(), 1u);
}

TEST(GuardedStack, NestedEntriesAreAskedBeforeTheirHost) {
    auto stack = rootStack();
    stack->navigate("Hub");
    const auto hub = stack->topEntry();
    auto child = NavigationStackController::create("hub", {}, {"TabA"});
    stack->attachChild(hub, child);
    GuardProbe nested;
    nested.guard(*child->topEntry());
    GuardProbe host;
    host.guard(*hub);

    EXPECT_TRUE(stack->goBack());
    ASSERT_EQ(nested.actions.size(), 1u);
    EXPECT_TRUE(host.actions.empty());
    EXPECT_FALSE(nested.actions[0]->dispatch());
    EXPECT_EQ(host.actions.size(), 1u);
}

TEST(GuardedStack, BothGuardsOfAnEntryHearOfOneBlockedNavigation) {
    auto stack = rootStack();
    stack->navigate("Search");
    GuardProbe a;
    GuardProbe b;
    const std::int64_t before = RouteGuards::anyChange().value();
    a.guard(*stack->topEntry());
    a.guard(*stack->topEntry());
    b.guard(*stack->topEntry());
    EXPECT_EQ(RouteGuards::anyChange().value(), before + 1);
    stack->goBack();
    EXPECT_EQ(a.actions.size(), 1u);
    EXPECT_EQ(b.actions.size(), 1u);
    RouteGuards::removeGuard(*stack->topEntry(), a.token);
    RouteGuards::removeGuard(*stack->topEntry(), b.token);
    EXPECT_EQ(RouteGuards::anyChange().value(), before + 2);
    EXPECT_FALSE(RouteGuards::holdsUnsavedChanges(*stack->topEntry()));
}

TEST(GuardedStack, AGuardAskedDuringABuildHearsOfItAfterTheFrame) {
    ui::FakeClock clock;
    auto stack = rootStack();
    stack->navigate("Search");
    GuardProbe probe;
    probe.guard(*stack->topEntry());
    std::size_t duringBuild = 99;
    clock.scheduler().addPersistentFrameCallback([&](ui::Duration) {
        if (duringBuild != 99) return;
        stack->goBack();
        duringBuild = probe.actions.size();
    });
    clock.scheduler().runFrame(ui::Duration(0));
    EXPECT_EQ(duringBuild, 0u);
    EXPECT_EQ(probe.actions.size(), 1u);
}

TEST(GuardedStack, AGuardRemovedDuringTheFrameIsNotCalledAfterIt) {
    ui::FakeClock clock;
    auto stack = rootStack();
    stack->navigate("Search");
    const auto entry = stack->topEntry();
    auto leaving = std::make_unique<GuardProbe>();  // its page goes away in the same frame
    GuardProbe staying;
    leaving->guard(*entry);
    staying.guard(*entry);
    bool asked = false;
    clock.scheduler().addPersistentFrameCallback([&](ui::Duration) {
        if (asked) return;
        asked = true;
        stack->goBack();
        RouteGuards::removeGuard(*entry, leaving->token);
        leaving.reset();
    });
    clock.scheduler().runFrame(ui::Duration(0));
    EXPECT_EQ(staying.actions.size(), 1u) << "a guard still registered hears of it after the frame";
    RouteGuards::removeGuard(*entry, staying.token);
}

// Each action names the entry it pops: dispatched twice (two guards of the entry that both confirm,
// or two back presses while the question is open), it pops that entry once and never the one below.
TEST(GuardedStack, AnActionDispatchedAgainNeverPopsThePageBelow) {
    for (bool twoGuards : {true, false}) {
        SCOPED_TRACE(twoGuards ? "two guards confirm" : "back pressed twice");
        auto stack = rootStack();
        stack->navigate("Player", {.params = player("1")});
        stack->navigate("Search");
        GuardProbe a;
        GuardProbe b;
        a.guard(*stack->topEntry());
        if (twoGuards) {
            b.guard(*stack->topEntry());
            stack->goBack();
        } else {
            stack->goBack();
            stack->goBack();
        }
        std::vector<std::shared_ptr<NavigationAction>> confirmed = a.actions;
        confirmed.insert(confirmed.end(), b.actions.begin(), b.actions.end());
        ASSERT_EQ(confirmed.size(), 2u);
        EXPECT_TRUE(confirmed[0]->dispatch());
        EXPECT_FALSE(confirmed[1]->dispatch());
        EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 1}");

        auto platform = std::make_shared<PlatformPopAction>(stack, std::string("gone"));
        EXPECT_FALSE(platform->dispatch()) << "an entry that is gone pops nothing";
        EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 1}");
    }
}

TEST(GuardedStack, PopToAScreenWithoutEntryReplacesTheTopAndClearsParams) {
    auto stack = rootStack();
    stack->navigate("Search", {.params = RouteParams{{"q", "x"}}});
    EXPECT_TRUE(stack->popTo("Match", RouteParams{{"matchId", "m"}}));
    EXPECT_EQ(screensOf(*stack), "Home, Match {matchId: m}");
    EXPECT_EQ(stack->lastChange(), StackChange::replace);

    stack->replace("Search", RouteParams{{"q", "y"}});
    stack->navigate("Player", {.params = player("2")});
    EXPECT_TRUE(stack->popTo("Search"));
    EXPECT_EQ(screensOf(*stack), "Home, Search");
    EXPECT_EQ(stack->lastChange(), StackChange::pop);
    EXPECT_FALSE(stack->popTo("Nowhere"));
}

TEST(StackRebuild, ReplaceAllKeepsTheOldEntriesWhenNoRouteIsKnownAndResetToReusesEqualOnes) {
    auto stack = rootStack();
    stack->navigate("Player", {.params = player("1")});
    const auto playerEntry = stack->topEntry();
    stack->replaceAll({HvRoute{.name = "Unknown"}});
    EXPECT_EQ(screensOf(*stack), "Home, Player {playerId: 1}");

    stack->resetTo({HvRoute{.name = "Search"}, HvRoute{.name = "Player", .params = player("1")}});
    EXPECT_EQ(screensOf(*stack), "Search, Player {playerId: 1}");
    EXPECT_EQ(stack->topEntry(), playerEntry);
    EXPECT_EQ(stack->lastChange(), StackChange::restore);
    EXPECT_EQ(playerEntry->direction(), ScreenTransitionDirection::none);  // no transition on a restore

    stack->replaceAll({HvRoute{.name = "Home"}, HvRoute{.name = "Player", .params = player("1")}});
    EXPECT_NE(stack->topEntry(), playerEntry);
    EXPECT_FALSE(playerEntry->owner());
}

TEST(StackSnapshots, DetachLeavesASnapshotThatRestoreBringsBackWithTheSameKeys) {
    auto stack = rootStack();
    stack->navigate("Hub");
    const auto hub = stack->topEntry();
    auto child = NavigationStackController::create("Hub-x>Hub", {}, {"TabA", "TabB"});
    stack->attachChild(hub, child);
    child->navigate("TabB", {.params = RouteParams{{"sort", "age"}}});
    child->setTitle(child->topEntry()->key(), "Sorted");
    const auto keys = std::vector<std::string>{child->entries()[0]->key(), child->entries()[1]->key()};

    stack->detachChild(hub, child);
    ASSERT_TRUE(hub->pendingChildSnapshot());
    EXPECT_EQ(hub->snapshotRevision(), hub->revision());
    EXPECT_EQ(testing::chain(stack->navState()), "[Home, Hub*] > [TabA, TabB {sort: age}*]");

    auto again = NavigationStackController::create("Hub-x>Hub", {}, {"TabA", "TabB"});
    again->restore(*hub->pendingChildSnapshot(), false);
    EXPECT_EQ(again->entries()[0]->key(), keys[0]);
    EXPECT_EQ(again->entries()[1]->key(), keys[1]);
    EXPECT_EQ(again->topEntry()->title(), "Sorted");
    EXPECT_EQ(again->topEntry()->direction(), ScreenTransitionDirection::none);
    stack->attachChild(hub, again);
    EXPECT_FALSE(hub->pendingChildSnapshot());

    // A detached child of a released entry leaves nothing behind.
    stack->pop();
    stack->detachChild(hub, again);
    EXPECT_FALSE(hub->pendingChildSnapshot());
}

TEST(StackPreview, PreparesAnEntryOutsideTheStackThatAReplacementTakes) {
    auto hub = NavigationStackController::create("hub", {HvRoute{.name = "A"}}, {"A", "B"});
    EXPECT_EQ(hub->preview("A"), nullptr);
    const auto previewed = hub->preview("B");
    ASSERT_TRUE(previewed);
    EXPECT_TRUE(previewed->isVisible().value());
    EXPECT_EQ(hub->entryCount(), 1u);
    EXPECT_EQ(hub->preview("B"), previewed);
    hub->replace("B");
    EXPECT_EQ(hub->topEntry(), previewed);
    EXPECT_FALSE(hub->pendingEntry());

    const auto other = hub->preview("A");
    hub->clearPending();
    EXPECT_FALSE(other->owner());
    EXPECT_FALSE(other->isVisible().value());
}

TEST(StackPaths, PathsAndStatesGoThroughTheHostEntries) {
    const HvRouteTable& table = HvRouteTable::instance();
    auto stack = NavigationStackController::create(
        "main-p", {HvRoute{.name = "Home"}}, table.routeNames(),
        {.getId = mainRouteIdKey, .nestedSynthesizer = [&](const auto& path, const auto& params) {
             return table.synthesizeNestedState(path, params);
         }});
    EXPECT_EQ(stack->pathFor("Player", false, player("7")), "/player/7");
    EXPECT_EQ(stack->pathFor("Economy", false, RouteParams{{"sub", "weekly"}}), "/economy/weekly");

    stack->navigate("Team", {.params = RouteParams{{"teamId", "5"}}});
    EXPECT_EQ(testing::chain(stack->navState()), "[Home, Team {teamId: 5}*] > TeamHeadquarters > Overview");
    auto team = NavigationStackController::create("team", {HvRoute{.name = "TeamHeadquarters"}},
                                                  {"TeamList", "TeamHeadquarters"});
    stack->attachChild(stack->topEntry(), team);
    auto headquarters = NavigationStackController::create("hq", {}, {"Overview", "Roster", "Tactics"});
    team->attachChild(team->topEntry(), headquarters);
    EXPECT_EQ(headquarters->pathFor("Roster", false, std::nullopt), "/team/5/roster");
    EXPECT_EQ(headquarters->pathFor("Tactics", false, RouteParams{{"sub", "history"}}),
              "/team/5/tactics/history");
    EXPECT_EQ(headquarters->pathFor("Match", false, RouteParams{{"matchId", "m1"}}), "/match/m1");
    EXPECT_EQ(headquarters->pathFor("Nowhere", false, std::nullopt), std::nullopt);
}

TEST(StackEntries, TitlesAndParamsNotifyOnlyOnChange) {
    auto stack = rootStack();
    stack->navigate("Search", {.params = RouteParams{{"q", "x"}}});
    const auto entry = stack->topEntry();
    int entryNotes = 0;
    int treeNotes = 0;
    const auto removeEntry = entry->addListener([&] { ++entryNotes; });
    const auto removeTree = stack->tree().addListener([&] { ++treeNotes; });
    stack->setTitle(entry->key(), "Results");
    stack->setTitle(entry->key(), "Results");
    stack->setParams(entry->key(), RouteParams{{"q", "x"}});
    stack->setParams(entry->key(), RouteParams{{"page", 2}});
    setScreenParams(*stack, entry->key(), RouteParams{{"page", 2}, {"q", "x"}});
    setScreenParams(*stack, entry->key(), RouteParams{{"page", 3}, {"q", nullptr}});
    EXPECT_EQ(describeParams(entry->params()), "{page: 3}");
    EXPECT_EQ(entryNotes, 3);
    EXPECT_EQ(treeNotes, 3);
    EXPECT_EQ(stack->lastChange(), StackChange::params);
    removeEntry();
    removeTree();
}

TEST(PageHolds, AnEntryStaysHeldWhileAnyHolderHoldsItOrItsChildStack) {
    auto stack = rootStack();
    stack->navigate("Hub");
    const auto hub = stack->topEntry();
    auto child = NavigationStackController::create("hub", {}, {"TabA"});
    stack->attachChild(hub, child);
    const std::int64_t before = pageHoldsChanged().value();
    const auto first = newPageHoldToken();
    const auto second = newPageHoldToken();
    setPageHold(*child->topEntry(), first, true);
    setPageHold(*child->topEntry(), second, true);
    setPageHold(*child->topEntry(), first, true);
    EXPECT_TRUE(pageIsHeld(*hub));
    EXPECT_FALSE(hub->keepMounted().value());
    setPageHold(*child->topEntry(), first, false);
    EXPECT_TRUE(child->topEntry()->keepMounted().value());
    setPageHold(*child->topEntry(), second, false);
    EXPECT_FALSE(pageIsHeld(*hub));
    EXPECT_EQ(pageHoldsChanged().value(), before + 2);
}

TEST(MainRouteIdentity, KeysPagesByTheirSubject) {
    EXPECT_EQ(mainRouteIdKey("Player", player("7")), "7");
    EXPECT_EQ(mainRouteIdKey("Player", RouteParams{{"playerId", 7}}), std::nullopt);
    EXPECT_EQ(mainRouteIdKey("SeasonRecap", RouteParams{{"teamId", "t"}, {"seasonId", "s"}}), "t:s");
    EXPECT_EQ(mainRouteIdKey("SeasonRecap", RouteParams{{"teamId", "t"}}), "t");
    EXPECT_EQ(mainRouteIdKey("SeasonRecap", {}), std::nullopt);
    EXPECT_EQ(mainRouteIdKey("HeadquartersPanelModal", {}), std::nullopt);
    EXPECT_EQ(mainRouteIdKey("Search", RouteParams{{"q", "x"}}), "singleton");
}

TEST(NavigationAction, TextFormNamesTheTypeTheStackAndTheVisitedKeys) {
    auto stack = NavigationStackController::create("hq", {HvRoute{.name = "Overview"}}, {"Overview"});
    auto action = std::make_shared<GoBackAction>(stack, std::nullopt);
    action->passedKeys() = {"b", "a"};
    EXPECT_EQ(action->toString(), "GoBackAction(hq, visited: {a, b})");
    stack.reset();
    EXPECT_EQ(action->toString(), "GoBackAction(none, visited: {a, b})");
}

}  // namespace
}  // namespace hv
