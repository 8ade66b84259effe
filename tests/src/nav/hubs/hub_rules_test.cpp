// Each hub's own rules on bare stacks: Sport City's building tabs, Friendlies' requests, Private
// Leagues' requests, which screens the market accepts, the Identity highlight and the own profile.

#include <gtest/gtest.h>

#include "src/nav/hubs/hub_rules.h"
#include "src/nav/stack_controller.h"
#include "tests/src/nav/nav_test_support.h"

namespace hv {
namespace {

using testing::screensOf;

std::shared_ptr<NavigationStackController> sportCity(std::vector<HvRoute> routes) {
    const CurrentTeamHubTabs tabs = computeHubTabs("SportCity", sportCityTabSpecs(), false, false);
    return NavigationStackController::create("sc", routes, sportCityScreens(tabs));
}

TEST(SportCityHub, CurrentTabFollowsTheOverviewFocus) {
    const std::vector<std::pair<HvRoute, std::string>> cases = {
        {HvRoute{.name = "Arena"}, "Arena"},
        {HvRoute{.name = "Sportcity"}, "Sportcity"},
        {HvRoute{.name = "Sportcity", .params = {{"focus", "gym"}}}, "Gym"},
        {HvRoute{.name = "Sportcity", .params = {{"focus", "hq"}}}, "Headquarters"},
        {HvRoute{.name = "Sportcity", .params = {{"focus", "arena"}}}, "Arena"},
        {HvRoute{.name = "Sportcity", .params = {{"focus", "roof"}}}, "Sportcity"},
        {HvRoute{.name = "Sportcity", .params = {{"focus", 3}}}, "Sportcity"},
    };
    for (const auto& [route, tab] : cases) EXPECT_EQ(sportCityCurrentTab(*sportCity({route})), tab) << route.toString();
}

TEST(SportCityHub, TabPressesFocusTheOverviewOrOpenTheTab) {
    struct Case {
        const char* name;
        std::vector<HvRoute> start;
        std::string tab;
        std::string screens;
        std::string current;
    };
    const std::vector<Case> cases = {
        {"building from the arena, overview below",
         {HvRoute{.name = "Sportcity", .params = {{"x", "1"}}}, HvRoute{.name = "Arena"}},
         "Gym",
         "Sportcity {focus: gym}",
         "Gym"},
        {"building from the arena alone", {HvRoute{.name = "Arena"}}, "Gym", "Sportcity {focus: gym}", "Gym"},
        {"overview drops its focus",
         {HvRoute{.name = "Sportcity", .params = {{"focus", "store"}, {"x", "1"}}}},
         "Sportcity",
         "Sportcity {x: 1}",
         "Sportcity"},
        {"another building merges its focus",
         {HvRoute{.name = "Sportcity", .params = {{"focus", "gym"}, {"x", "1"}}}},
         "Health",
         "Sportcity {focus: health, x: 1}",
         "Health"},
        {"headquarters from a focus on it",
         {HvRoute{.name = "Sportcity", .params = {{"focus", "hq"}}}},
         "Headquarters",
         "Headquarters",
         "Headquarters"},
        {"arena on top stays", {HvRoute{.name = "Arena"}}, "Arena", "Arena", "Arena"},
        {"overview from headquarters", {HvRoute{.name = "Headquarters"}}, "Sportcity", "Sportcity", "Sportcity"},
    };
    for (const Case& c : cases) {
        auto stack = sportCity(c.start);
        pressSportCityTab(*stack, c.tab);
        EXPECT_EQ(screensOf(*stack), c.screens) << c.name;
        EXPECT_EQ(sportCityCurrentTab(*stack), c.current) << c.name;
    }
}

TEST(SportCityHub, NationalTeamStackHoldsOnlyTheHeadquarters) {
    const CurrentTeamHubTabs tabs = computeHubTabs("SportCity", sportCityTabSpecs(), true, false);
    const auto screens = sportCityScreens(tabs);
    EXPECT_EQ(screens, std::vector<std::string>{"Headquarters"});
    EXPECT_EQ(initialScreenAmong(tabs.defaultTab, screens), "Headquarters");
    auto stack = NavigationStackController::create("sc", {HvRoute{.name = "Headquarters"}}, screens);
    EXPECT_FALSE(stack->knows("Gym"));
}

TEST(FriendliesHub, OpeningDestinationAndRequests) {
    const auto always = [](const std::string&) { return true; };
    {
        FriendliesRequests requests(RouteParams{{"screen", "ScrimmageOffers"}}, nullptr);
        EXPECT_EQ(testing::routeText(requests.initialRoutes(RouteParams{{"screen", "ScrimmageOffers"}}, always).at(0)),
                  "Scrimmages {sub: invites}");
    }
    const RouteParams pickupFind{{"screen", "PickupGames"}, {"params", ui::Json::object({{"sub", "find"}})}};
    FriendliesRequests requests(pickupFind, nullptr);
    EXPECT_EQ(requests.lastAppliedKey(), "PickupGames:find");
    EXPECT_TRUE(requests.initialRoutes(pickupFind, always).empty());

    auto stack = NavigationStackController::create("f", {HvRoute{.name = "PickupGames", .params = {{"sub", "find"}}}},
                                                   {"Scrimmages", "PickupGames"});
    requests.onRequest(*stack, RouteParams{{"screen", "PickupInvitations"}}, always);
    EXPECT_EQ(screensOf(*stack), "PickupGames {sub: invites}");
    stack->replace("Scrimmages");
    requests.onRequest(*stack, RouteParams{{"screen", "PickupInvitations"}}, always);
    EXPECT_EQ(screensOf(*stack), "Scrimmages") << "the same request again does nothing";
    // Another area's screen falls back to the opening destination, whose key differs from the last one.
    requests.onRequest(*stack, RouteParams{{"screen", "Arena"}}, always);
    EXPECT_EQ(screensOf(*stack), "PickupGames");
    EXPECT_EQ(requests.lastAppliedKey(), "PickupGames:");
}

TEST(FriendliesHub, PendingRouteAndUnavailableTabs) {
    const auto pending = makeNavState({HvRoute{.name = "Scrimmages"}, HvRoute{.name = "PickupFind"}}, 1);
    FriendliesRequests opened({}, pending);
    ASSERT_TRUE(opened.openedOn());
    EXPECT_EQ(opened.openedOn()->key(), "PickupGames:find");
    EXPECT_FALSE(opened.lastAppliedKey());

    FriendliesRequests national(RouteParams{{"screen", "ScrimmageFind"}}, nullptr);
    const auto none = [](const std::string&) { return false; };
    EXPECT_TRUE(national.initialRoutes(RouteParams{{"screen", "ScrimmageFind"}}, none).empty());
    EXPECT_FALSE(friendliesDestinationOf("", "find"));
    EXPECT_EQ(friendliesDestinationOf("ScrimmageFind", "invites")->key(), "Scrimmages:find");
}

TEST(PrivateLeaguesHub, RequestsReplaceTheTopPage) {
    const std::vector<std::pair<RouteParams, std::string>> cases = {
        {RouteParams{{"screen", "PrivateLeaguesHistory"}}, "PrivateLeaguesHistory"},
        {RouteParams{{"screen", ""}}, "PrivateLeaguesOverview"},
        {RouteParams{{"screen", "Arena"}}, "PrivateLeaguesOverview"},
        {RouteParams{{"screen", 4}}, "PrivateLeaguesOverview"},
        {RouteParams{{"screen", "PrivateLeaguesOverview"}}, "PrivateLeaguesOverview"},
    };
    for (const auto& [params, screens] : cases) {
        auto stack = NavigationStackController::create("p", {HvRoute{.name = "PrivateLeaguesOverview"}},
                                                       privateLeaguesScreens());
        const auto before = stack->topEntry();
        applyPrivateLeaguesRequest(*stack, params);
        EXPECT_EQ(screensOf(*stack), screens) << describeParams(params);
        if (screens == "PrivateLeaguesOverview") {
            EXPECT_EQ(stack->topEntry(), before);
        }
    }
}

TEST(InternationalHub, FiveTabsWhileCountryRaceIsUnreleased) {
    std::vector<std::string> screens;
    for (const HubTabSpec& tab : internationalTabSpecs()) screens.push_back(tab.screen);
    EXPECT_EQ(screens, (std::vector<std::string>{"InternationalOverview", "InternationalRankings",
                                                 "InternationalCompetitions", "InternationalNationalTeams",
                                                 "InternationalHistory"}));
}

TEST(MarketIdentityProfileHubs, ScreensHighlightsAndOwnProfile) {
    EXPECT_EQ(transferMarketScreens(computeHubTabs("TransferMarket", transferMarketTabSpecs(), true, false)),
              (std::vector<std::string>{"TransferList", "StaffMarket", "Bookmarks", "TransferHistory"}));
    EXPECT_EQ(transferMarketScreens(computeHubTabs("TransferMarket", transferMarketTabSpecs(), false, false)).size(), 5u);
    for (const auto& [top, tab] : std::vector<std::pair<std::string, std::string>>{
             {"Jersey", "Jersey"}, {"BannerEditor", "TeamInfo"}, {"LogoEditor", "TeamInfo"}, {"TeamInfo", "TeamInfo"}}) {
        EXPECT_EQ(identitySelectedTab(top), tab);
    }
    EXPECT_EQ(profileTabSpecs(true).size(), 4u);
    EXPECT_EQ(profileTabSpecs(false).back().screen, "Chat");

    struct Case {
        RouteParams params;
        std::optional<std::string> me;
        bool byDefault;
        bool byAccount;
    };
    const std::vector<Case> cases = {
        {RouteParams{{"userId", "u1"}}, "u1", true, true},
        {RouteParams{{"userId", "u2"}}, "u1", false, false},
        {{}, "u1", true, true},
        {{}, std::nullopt, false, false},
        {RouteParams{{"userId", ""}}, "", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isOwnProfileByDefault(c.params, c.me), c.byDefault) << describeParams(c.params);
        EXPECT_EQ(isOwnProfileByAccount(c.params, c.me), c.byAccount) << describeParams(c.params);
    }
}

}  // namespace
}  // namespace hv
