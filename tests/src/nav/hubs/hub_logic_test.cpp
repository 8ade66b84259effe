// The hubs' rules on bare stacks: which tabs a team kind gets, how a hub's child stack starts, follows
// its host and comes back after an unmount, the sub-screens of Training and Tactics, and each hub's
// presses and requests.

#include <gtest/gtest.h>

#include "src/nav/hub_sub_screens.h"
#include "src/nav/hubs/hub_navigator_core.h"
#include "src/nav/hubs/hub_rules.h"
#include "src/nav/hubs/hub_tabs.h"
#include "src/nav/stack_controller.h"
#include "tests/src/nav/nav_test_support.h"

namespace hv {
namespace {

using testing::screensOf;

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::vector<HubTabSpec> specsOf(std::vector<std::string> screens) {
    std::vector<HubTabSpec> tabList;
    for (auto& s : screens) tabList.push_back({.screen = s, .labelKey = "x"});
    return tabList;
}

TEST(HubTabs, AvailabilityFollowsTheTeamKind) {
    struct Case {
        std::string hub;
        std::vector<HubTabSpec> tabList;
        bool national;
        std::string tabs;
        std::string defaultTab;
    };
    const std::vector<Case> cases = {
        {"TransferMarket", transferMarketTabSpecs(), false, "TransferList, StaffMarket, Bids, Bookmarks, TransferHistory",
         "TransferList"},
        {"TransferMarket", transferMarketTabSpecs(), true, "", "TransferList"},
        {"SportCity", sportCityTabSpecs(), true, "Headquarters", "Headquarters"},
        {"PR", publicRelationsTabSpecs(), false, "News, FanSurvey, Headlines", "News"},
        {"PR", publicRelationsTabSpecs(), true, "News, Headlines", "News"},
        {"Scrimmages", friendliesTabSpecs(), true, "", "Scrimmages"},
        {"Players", specsOf({"ScoutingAnnouncement", "Roster", "Staff"}), false, "Roster, Staff", "Roster"},
        {"Players", specsOf({"Staff", "Roster"}), true, "Roster", "Roster"},
        {"Training", specsOf({"Minutes", "Week"}), true, "Week", "Week"},
        {"Identity", identityTabSpecs(), true, "TeamInfo, Jersey", "TeamInfo"},
    };
    for (const Case& c : cases) {
        for (const bool scenes : {false, true}) {
            const CurrentTeamHubTabs tabs = computeHubTabs(c.hub, c.tabList, c.national, scenes);
            EXPECT_EQ(joined(tabs.screens()), c.tabs) << c.hub << " national " << c.national;
            EXPECT_EQ(tabs.defaultTab, c.defaultTab) << c.hub;
        }
    }
    EXPECT_THROW(computeHubTabs("PR", {}, false, false), std::invalid_argument);
}

TEST(HubTabs, PressingATabReplacesTheTopUnlessItIsShown) {
    auto stack = NavigationStackController::create("s", {HvRoute{.name = "News"}}, {"News", "Headlines"});
    selectHubTab(*stack, "News");
    selectHubTab(*stack, "Headlines");
    EXPECT_EQ(screensOf(*stack), "Headlines");
    selectHubTab(*stack, "Headlines");
    EXPECT_EQ(screensOf(*stack), "Headlines");
}

// A parent stack whose top entry hosts the hub.
struct HostFixture {
    std::shared_ptr<NavigationStackController> parent;
    std::shared_ptr<StackEntry> host;

    explicit HostFixture(RouteParams params = {}, std::shared_ptr<const HvNavState> nested = nullptr) {
        parent = NavigationStackController::create(
            "main", {HvRoute{.name = "Home"}, HvRoute{.name = "Hub", .params = params, .state = nested}},
            {"Home", "Hub", "Other"});
        host = parent->topEntry();
    }
};

HubNavigatorConfig hubConfig(std::vector<std::string> screens = {"A", "B", "C"}) {
    return HubNavigatorConfig{.name = "H", .screens = std::move(screens), .initialScreen = "A"};
}

TEST(HubNavigatorCore, FreshStackStartsFromTheHost) {
    struct Case {
        const char* name;
        RouteParams params;
        std::shared_ptr<const HvNavState> nested;
        std::string screens;
    };
    const std::vector<Case> cases = {
        {"nothing named", {}, nullptr, "A"},
        {"screen param", RouteParams{{"screen", "B"}, {"params", ui::Json::object({{"x", "1"}})}}, nullptr,
         "B {x: 1}"},
        {"screen param of another hub", RouteParams{{"screen", "Z"}}, nullptr, "A"},
        {"screen param not a text", RouteParams{{"screen", 3}}, nullptr, "A"},
        {"nested state up to the focused route",
         {},
         makeNavState({HvRoute{.name = "B"}, HvRoute{.name = "Z"}, HvRoute{.name = "C"}, HvRoute{.name = "A"}}, 2),
         "B, C"},
        {"nested state without index", {}, makeNavState({HvRoute{.name = "C"}, HvRoute{.name = "B"}}), "C, B"},
        {"nested state of foreign screens", RouteParams{{"screen", "C"}}, makeNavState({HvRoute{.name = "Z"}}), "C"},
    };
    for (const Case& c : cases) {
        HostFixture f(c.params, c.nested);
        HubNavigatorCore core(hubConfig());
        core.setHost(f.host);
        ASSERT_TRUE(core.controller()) << c.name;
        EXPECT_EQ(screensOf(*core.controller()), c.screens) << c.name;
        EXPECT_EQ(core.controller()->id(), f.host->key() + ">H");
        EXPECT_EQ(f.host->child(), core.controller()) << c.name;
        EXPECT_FALSE(f.host->pendingState()) << c.name;
    }
}

TEST(HubNavigatorCore, InitialRoutesCallbackComesBeforeTheScreenParam) {
    HostFixture f(RouteParams{{"screen", "B"}});
    auto config = hubConfig();
    config.initialRoutes = [](const RouteParams&) { return std::vector<HvRoute>{{.name = "Z"}, {.name = "C"}}; };
    HubNavigatorCore core(config);
    core.setHost(f.host);
    EXPECT_EQ(screensOf(*core.controller()), "C");
}

TEST(HubNavigatorCore, NewHostParamsNavigateTheChildStack) {
    HostFixture f;
    HubNavigatorCore core(hubConfig());
    core.setHost(f.host);
    f.host->replaceParams(RouteParams{{"screen", "C"}});
    EXPECT_EQ(screensOf(*core.controller()), "A, C");
    f.host->replaceParams(RouteParams{{"screen", "Nope"}});
    EXPECT_EQ(screensOf(*core.controller()), "A, C");
    f.parent->setTitle(f.host->key(), "title");  // not a params change
    EXPECT_EQ(screensOf(*core.controller()), "A, C");
}

TEST(HubNavigatorCore, UnmountAndMountBringBackTheTabAndLaterParams) {
    HostFixture f;
    {
        HubNavigatorCore core(hubConfig());
        core.setHost(f.host);
        selectHubTab(*core.controller(), "B");
    }  // unmounted: the snapshot stays on the host
    ASSERT_TRUE(f.host->pendingChildSnapshot());
    {
        HubNavigatorCore core(hubConfig());
        core.setHost(f.host);
        EXPECT_EQ(screensOf(*core.controller()), "B");
        core.detach();
    }
    f.host->replaceParams(RouteParams{{"screen", "C"}});
    HubNavigatorCore core(hubConfig());
    core.setHost(f.host);
    EXPECT_EQ(screensOf(*core.controller()), "B, C");
}

TEST(HubNavigatorCore, SnapshotOfAnotherHubIsNotRestored) {
    HostFixture f;
    {
        HubNavigatorCore core(hubConfig());
        core.setHost(f.host);
        selectHubTab(*core.controller(), "B");
    }
    auto other = hubConfig();
    other.name = "Other";
    HubNavigatorCore core(other);
    core.setHost(f.host);
    EXPECT_EQ(screensOf(*core.controller()), "A");
}

TEST(HubNavigatorCore, NewScreensRebuildTheStackOnlyWhenTheyDiffer) {
    HostFixture f;
    HubNavigatorCore core(hubConfig());
    core.setHost(f.host);
    const auto first = core.controller();
    EXPECT_FALSE(core.reconfigure(hubConfig()));
    EXPECT_EQ(core.controller(), first);
    EXPECT_TRUE(core.reconfigure(hubConfig({"C", "B", "A"})));
    EXPECT_NE(core.controller(), first);
    EXPECT_EQ(f.host->child(), core.controller());
}

TEST(HubNavigatorCore, ReleasedHostGetsNoStack) {
    HostFixture f;
    f.parent->pop();
    HubNavigatorCore core(hubConfig());
    core.setHost(f.host);
    EXPECT_FALSE(core.controller());
}

TEST(HubSubScreens, ParamsResolveToOneRoute) {
    struct Case {
        const char* hub;
        RouteParams params;
        std::string route;
    };
    const std::vector<Case> cases = {
        {"Training", RouteParams{{"sub", "history"}}, "TrainingHistory"},
        {"Tactics", RouteParams{{"screen", "TacticsMatches"}, {"params", ui::Json::object({{"matchId", "m1"}})}},
         "TacticsMatches {matchId: m1}"},
        {"Tactics",
         RouteParams{{"screen", "TacticsMatches"},
                     {"params", ui::Json::object({{"sub", "history"}, {"matchId", "m1"}})}},
         "TacticsHistory {matchId: m1}"},
        {"Training", RouteParams{{"screen", "Lineup"}}, "TrainingWeek"},
        {"Training", RouteParams{{"sub", "month"}}, "TrainingWeek"},
        {"Training", RouteParams{{"screen", "TrainingHistory"}, {"params", 4}, {"day", "2"}},
         "TrainingHistory {day: 2}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testing::routeText(resolveSubScreenRoute(c.hub, c.params)), c.route) << c.hub;
    }
}

}  // namespace
}  // namespace hv
