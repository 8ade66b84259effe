// Incoming locations: legacy rewrites, redirects of retired screens, link-only params, the canonical
// nested form of hub pages, old tab paths, and the conversions of route states.

#include "src/nav/incoming_links.h"

#include <gtest/gtest.h>

#include "src/nav/mobile_tabs.h"
#include "src/nav/nav_state_paths.h"
#include "src/nav/nav_test_support.h"
#include "src/nav/responsive_route_handoff.h"
#include "src/nav/route_conversions.h"
#include "src/nav/route_table.h"

namespace hv {
namespace {

using testing::chain;

const HvRouteTable& table() {
    return HvRouteTable::instance();
}

HvRoute route(std::string name, RouteParams params = {}, std::vector<HvRoute> nested = {},
              std::optional<int> index = std::nullopt) {
    HvRoute result{.name = std::move(name), .params = std::move(params)};
    if (!nested.empty()) result.state = makeNavState(std::move(nested), index);
    return result;
}

TEST(IncomingLinks, RewriteLegacyPathsDropLinkParamsAndNormaliseHubs) {
    struct Case {
        const char* location;
        std::string expected;
    };
    const std::string main = "AppContent > Main > ";
    const Case cases[] = {
        {"/team/77/draft-scouting?sort=age", main + "DraftScouting {sort: age}"},
        {"/team/77/draft-scouting/", main + "DraftScouting"},
        {"/players/draft-scouting", main + "DraftScouting"},
        {"/profile/42/bookmarks?x=1", main + "Bookmarks"},
        {"/profile/bookmarks", main + "Bookmarks"},
        {"/profile/42/calendar", main + "Profile {userId: 42} > [Overview, Calendar*]"},
        {"/match/9?lang=fr&app=1", main + "Match {matchId: 9}"},
        {"/?lang=it", main + "Home"},
        {"/economy", main + "Economy > EconomyOverview"},
        {"/economy?sub=weekly", main + "Economy > EconomyWeekly"},
        {"/training?sub=history", main + "Training > TrainingHistory"},
        {"/tactics/matches?matchId=m1", main + "Tactics > [TacticsLibrary, TacticsMatches {matchId: m1}*]"},
        {"/player/7?sub=seasons&seasonId=s1",
         main + "Player {playerId: 7, seasonId: s1} > Career {seasonId: s1}"},
        {"/player/7/training?sub=history", main + "Player {playerId: 7} > [Overview, Training*]"},
        {"/no-such-page", "(nothing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(chain(resolveIncomingLink(table(), c.location)), c.expected);
    }
}

std::string redirectOf(const char* screen, RouteParams params, bool desktop = true) {
    const HvRouteDef* def = table().find(screen);
    if (!def || !def->redirect) return "none";
    const auto redirect = def->redirect(params, RedirectContext{.desktop = desktop});
    return redirect ? testing::routeText(HvRoute{.name = redirect->screen, .params = redirect->params})
                    : "none";
}

TEST(RouteDefinitions, RedirectRetiredAndLayoutDependentScreens) {
    struct Case {
        const char* screen;
        RouteParams params;
        bool desktop;
        const char* expected;
    };
    const Case cases[] = {
        {"Overview", {}, true, "Players"},
        {"Overview", {}, false, "none"},
        {"CompetitionsOverview", {}, true, "League"},
        {"CommunityOverview", {}, false, "none"},
        {"Headquarters", {}, true, "SportCity {screen: Headquarters}"},
        {"Headquarters", {{"a", 1}}, true, "SportCity {screen: Headquarters, params: {a: 1}}"},
        {"OverviewNews", {}, true, "PR {screen: News}"},
        {"OverviewStatistics", {{"table", "x"}}, true, "TeamStats {table: x}"},
        {"OverviewHistory", {}, true, "TeamStats {sub: overview}"},
        {"OverviewHistory", {{"sub", "legacy"}}, true, "TeamStats {sub: legacy}"},
        {"OverviewJersey", {{"x", 1}}, true, "Players {screen: Jersey, params: {x: 1}}"},
        {"Club", {{"screen", "FanSurvey"}}, true, "PR {screen: FanSurvey, params: {}}"},
        {"Club",
         {{"screen", 3}, {"params", ui::Json::object({{"a", 1}})}},
         true,
         "Players {screen: TeamInfo, params: {a: 1}}"},
        {"Players",
         {{"screen", "Tactics"}, {"params", ui::Json::object({{"tab", 1}})}},
         true,
         "Tactics {tab: 1}"},
        {"Players", {{"screen", "Roster"}}, true, "none"},
        {"Profile", {{"screen", "Bookmarks"}, {"userId", "u"}}, true, "Bookmarks"},
        {"FindScrimmage", {}, true, "Friendlies {screen: Scrimmages}"},
        {"PickupGames",
         {{"screen", "PickupFind"}, {"params", ui::Json::object({{"a", 1}})}},
         true,
         "Friendlies {screen: PickupFind, params: {a: 1}}"},
        {"FriendlyInvitesLegacy",
         {{"family", "pickup-games"}},
         true,
         "Friendlies {screen: PickupGames, params: {sub: invites}}"},
        {"FriendlyInvitesLegacy",
         {{"family", "x"}},
         true,
         "Friendlies {screen: Scrimmages, params: {sub: invites}}"},
        {"WeeklyStats", {}, true, "TeamStats {sub: weekly, table: minutes}"},
        {"CompetitionLegacy",
         {{"competitionId", "c"}, {"sub", "games"}},
         true,
         "Competition {competitionId: c, view: games}"},
        {"InternationalLegacy",
         {{"view", "rankings"}, {"subview", "u21"}},
         true,
         "International {screen: InternationalRankings, params: {subview: u21}}"},
        {"InternationalLegacy",
         {{"view", "world-clubs"}, {"subview", "senior"}},
         true,
         "International {screen: InternationalRankings, params: {subview: clubs}}"},
        {"InternationalLegacy", {{"sub", "history"}}, true, "International {screen: InternationalHistory}"},
        {"InternationalCompetitionsLegacy",
         {{"view", "national-teams"}, {"subview", "all"}},
         true,
         "International {screen: InternationalNationalTeams}"},
        {"InternationalCompetitionsLegacy",
         {{"view", "zzz"}},
         true,
         "International {screen: InternationalOverview}"},
        {"Match", {}, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(redirectOf(c.screen, c.params, c.desktop), c.expected);
    }
    EXPECT_TRUE(table().find("HeadquartersPanelModal")->transparent);
    EXPECT_TRUE(table().find("Economy")->clubOnly);
    EXPECT_TRUE(table().find("Match")->selfRevealing);
    EXPECT_EQ(table().find("International")->screens.size(), 5u);
    EXPECT_EQ(table().routeNames().front(), "Home");
    EXPECT_EQ(table().routeNames().back(), "HeadquartersPanelModal");
}

TEST(RouteInformation, LegacyTabPathsBecomeTheirCanonicalLocation) {
    const HvRouteInformationParser parser(table());
    struct Case {
        const char* uri;
        const char* location;
        std::string state;
    };
    const std::string main = "AppContent > Main > ";
    const Case cases[] = {
        {"/HomeTab/Search?q=abc", "/search?q=abc", main + "Search {q: abc}"},
        {"/TeamTab", "/overview", main + "Overview"},
        {"/HomeTab", "/", main + "Home"},
        {"/TeamTab/Roster", "/Roster", "(nothing)"},
        {"/TeamTab/Players/?sub=roster&edit=true#top", "/players?sub=roster&edit=true",
         main + "Players > Roster {edit: true, sub: roster}"},
        {"/HomeTab?q=%zz", "/HomeTab?q=%zz", "(nothing)"},
        {"", "/", main + "Home"},
        {"hoopvale://app/player/7?x=1#frag", "/player/7?x=1",
         main + "Player {playerId: 7} > Overview {x: 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        const HvNavLocation location = parser.parse({.uri = c.uri});
        EXPECT_EQ(location.location, c.location);
        EXPECT_EQ(chain(location.state), c.state);
    }
    EXPECT_EQ(parser.parse({.uri = "/", .state = ui::Json::object({{"hvNavId", "n1"}})}).navId, "n1");
    EXPECT_EQ(parser.parse({.uri = "/", .state = ui::Json::object({{"hvNavId", 5}})}).navId, std::nullopt);
    const RouteInformation restored = parser.restore({.location = "/search?q=x", .navId = "n2"});
    EXPECT_EQ(restored.uri, "/search?q=x");
    EXPECT_EQ(restored.state, ui::Json::object({{"hvNavId", "n2"}}));
    EXPECT_TRUE(parser.restore({.location = "/"}).state.isNull());
}

TEST(LegacyTabPaths, ReadTheScreenAndTypedQueryOrNothing) {
    const auto state = readLegacyMobilePath("TeamTab/Players?sub=roster&edit=true&n=a+b&edit=false");
    ASSERT_TRUE(state);
    const HvRoute* players = deepestRoute(*state);
    EXPECT_EQ(players->name, "Players");
    EXPECT_EQ(players->params["sub"], ui::Json("roster"));
    EXPECT_EQ(players->params["edit"], ui::Json(false));
    EXPECT_EQ(players->params["n"], ui::Json("a+b"));
    EXPECT_EQ(deepestRoute(*readLegacyMobilePath("/CommunityTab/"))->name, "CommunityOverview");
    for (const char* location : {"/HomeTabX", "/HomeTab/Search1", "/HomeTab//", "/HomeTab#a\nb",
                                 "/HomeTab?%E9=1", "/Home", "HomeTab/Search/x"}) {
        SCOPED_TRACE(location);
        EXPECT_FALSE(readLegacyMobilePath(location));
    }
}

TEST(StateNormalisation, PutsHubPagesIntoTheirCanonicalNestedForm) {
    EXPECT_EQ(chain(normalizePlayersHub(HvNavState{
                  .routes = {route("TeamStats", {}, {route("TeamStatistics", {{"table", "minutes"}})})}})),
              "TeamStats {table: minutes}");
    EXPECT_EQ(
        chain(normalizePlayersHub(HvNavState{.routes = {route("DraftScouting", {}, {route("Roster")})}})),
        "Players > Roster");
    EXPECT_EQ(chain(normalizeEconomyRoutes(HvNavState{.routes = {route("Economy", {{"sub", "weekly"}})}})),
              "Economy {sub: weekly} > EconomyWeekly");
    EXPECT_EQ(chain(normalizePlayerRoutes(
                  HvNavState{.routes = {route("Player", {{"playerId", "7"}, {"seasonId", "s2"}},
                                              {route("Overview", {{"sub", "career"}})})}})),
              "Player {playerId: 7, seasonId: s2} > Career {seasonId: s2}");
    const HvNavState trainingInPlayer{
        .routes = {route("Player", {}, {route("Training", {{"sub", "history"}})})}};
    EXPECT_EQ(normalizeHubSubScreens(trainingInPlayer), trainingInPlayer);
    EXPECT_EQ(
        pathOfState(table(),
                    wrapForPath(HvNavState{
                        .routes = {route("Players", {}, {route("TeamStatistics", {{"table", "a b"}})})}})),
        "/statistics?table=a%20b");
}

TEST(NestedStateSynthesis, BuildsTheChildOfAHubFromAChainOfScreens) {
    struct Case {
        std::vector<std::string> path;
        RouteParams params;
        std::string expected;
    };
    const Case cases[] = {
        {{"Club"}, {{"screen", "Jersey"}}, "Jersey"},
        {{"Club"}, {}, "TeamInfo"},
        {{"Search"}, {}, "(nothing)"},
        {{}, {}, "(nothing)"},
        {{"Player"}, {{"sub", "career"}, {"playerId", "7"}}, "Career"},
        {{"Player", "Training"}, {{"sub", "history"}}, "(nothing)"},
        {{"Team"},
         {{"screen", "TeamHeadquarters"}, {"params", ui::Json::object({{"screen", "Roster"}})}},
         "TeamHeadquarters {screen: Roster} > Roster"},
        {{"Team"}, {}, "TeamHeadquarters > Overview"},
        {{"Team", "TeamHeadquarters", "Tactics"}, {{"sub", "matches"}}, "TacticsMatches"},
        {{"Economy"}, {{"sub", "seasons"}}, "EconomySeasons"},
        {{"Nowhere"}, {{"screen", "Any"}}, "Any"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(chain(table().synthesizeNestedState(c.path, c.params)), c.expected);
    }
}

TEST(RouteConversions, FlattenNestedRoutesForHandOffs) {
    const HvRoute withChild = route("A", {{"a", 1}}, {route("B", {{"b", 2}})});
    EXPECT_EQ(describeParams(*nestedParamsOf(withChild)), "{a: 1, screen: B, params: {b: 2}}");
    EXPECT_FALSE(nestedParamsOf(route("A")));
    EXPECT_EQ(describeParams(*nestedParamsOf(route("A", {{"params", "x"}}, {route("B")}))), "{screen: B}");
    EXPECT_EQ(describeParams(*nestedParamsOf(route("A", {}, {route("B"), route("C")}))), "{screen: B}");
    EXPECT_EQ(nestedParamsOf(route("A", {}, {route("B")}, 5)), std::nullopt);

    const auto handoff = ResponsiveRouteHandoff::from(route("Team", {{"teamId", "x"}}, {route("Roster")}));
    EXPECT_EQ(handoff.toString(), "ResponsiveRouteHandoff(Team, {teamId: x, screen: Roster})");
    EXPECT_EQ(handoff, ResponsiveRouteHandoff::from(route("Team", {{"teamId", "x"}}, {route("Roster")})));
    EXPECT_FALSE(ResponsiveRouteHandoff::from(route("Home")).params);
}

TEST(RouteConversions, FindTheSidebarPinOfTheRouteInFront) {
    struct Case {
        HvRoute route;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {route("DraftScouting"), "Players.DraftScouting"},
        {route("TeamStats", {{"sub", "legacy"}}), "Club.History"},
        {route("TeamStats", {{"table", "minutes"}}), "Training.Minutes"},
        {route("TeamStats"), "Players.TeamStatistics"},
        {route("Schedule"), "Overview.OverviewSchedule"},
        {route("BannerEditor"), "Overview.EditTeamInfo"},
        {route("Forums"), "Community.Forums"},
        {route("Competition", {}, {route("Draft")}), "League.Draft"},
        {route("Competition"), std::nullopt},
        {route("Training"), "Tactics.Trainings"},
        {route("TacticEditor"), "Tactics.Tactics"},
        {route("Friendlies"), "Scrimmages.Scrimmages"},
        {route("Friendlies", {{"screen", "PickupFind"}}), "Scrimmages.PickupFind"},
        {route("Country", {{"countryId", "FR"}}, {route("CountryNews")}), "Country.CountryNews@FR"},
        {route("Country", {{"countryId", "GB-SCT"}}, {route("CountryNews")}), "Country.CountryNews@GB-SCT"},
        {route("Country", {{"countryId", "fr"}}, {route("CountryNews")}), std::nullopt},
        {route("Country", {}, {route("CountryNews")}), "Country.CountryNews"},
        {route("Players", {}, {route("Roster")}), std::nullopt},
        {route("League", {}, {route("Overview"), route("Draft")}), "League.Draft"},
        {route("SportCity", {{"screen", "Arena"}}), "SportCity.Arena"},
        {route("Home"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route.toString());
        EXPECT_EQ(pinKeyOfRoute(c.route), c.expected);
    }
    EXPECT_EQ(teamIdOfRoute(route("Team", {{"teamId", "t"}})), "t");
    EXPECT_EQ(teamIdOfRoute(route("Team", {{"teamId", 5}})), std::nullopt);
    EXPECT_EQ(competitionIdOfRoute(route("CompetitionEdition", {{"competitionId", "c"}})), "c");
    EXPECT_EQ(competitionIdOfRoute(route("League", {{"competitionId", "c"}})), std::nullopt);
}

TEST(NavigationRecords, DescribeThemselvesForLogs) {
    const HvRoute team = route("Team", {{"teamId", 5}}, {route("TeamHeadquarters")}, 0);
    EXPECT_EQ(team.toString(), "HvRoute(Team {teamId: 5} > HvNavState(0: [HvRoute(TeamHeadquarters)]))");
    EXPECT_EQ((HvNavState{.routes = {route("A"), route("B", {{"x", ui::Json::array({1, "y"})}})}}).toString(),
              "HvNavState(-: [HvRoute(A), HvRoute(B {x: [1, y]})])");
    EXPECT_EQ((HvRedirect{"Players", {{"screen", "Jersey"}}}).toString(),
              "HvRedirect(Players, {screen: Jersey})");
    const StackSnapshot snapshot{.stackId = "Hub-3>Hub",
                                 .entries = {EntrySnapshot{.key = "TabA-4", .screen = "TabA"}}};
    EXPECT_EQ(snapshot.toString(), "StackSnapshot(Hub-3>Hub, [EntrySnapshot(TabA-4)])");
    EXPECT_EQ(chain(navStateOfSnapshot(snapshot)), "TabA");
}

}  // namespace
}  // namespace hv
