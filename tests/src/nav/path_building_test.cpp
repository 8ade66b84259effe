// Writing navigation states as locations, the value texts of the script runtime, the parameter
// codecs, and the round trip of every pattern of the linking table.

#include "src/nav/path_building.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/nav/nav_test_support.h"
#include "src/nav/path_parsing.h"
#include "src/nav/route_codecs.h"
#include "src/nav/route_table.h"

namespace hv {
namespace {

using testing::chain;

const LinkingOptions& linking() {
    return HvRouteTable::instance().linking();
}

HvRoute route(std::string name, RouteParams params = {}, std::vector<HvRoute> nested = {},
              std::optional<int> index = std::nullopt) {
    HvRoute result{.name = std::move(name), .params = std::move(params)};
    if (!nested.empty()) result.state = makeNavState(std::move(nested), index);
    return result;
}

// "AppContent" > "Main" > the given route.
HvNavState inMain(HvRoute page) {
    return HvNavState{.routes = {route("AppContent", {}, {route("Main", {}, {std::move(page)}, 0)}, 0)},
                      .index = 0};
}

TEST(PathFromNavState, WritesTheExamplesOfTheLinkFormat) {
    struct Case {
        const char* name;
        HvNavState state;
        std::string expected;
    };
    const Case cases[] = {
        {"nested hub screens",
         inMain(route("Team", {{"teamId", 5}}, {route("TeamHeadquarters", {}, {route("Roster")})})),
         "/team/5/roster"},
        {"focused by index",
         inMain(route("Player", {{"playerId", 7}}, {route("Overview"), route("Career")}, 1)),
         "/player/7/career"},
        {"three levels",
         inMain(route("Team", {{"teamId", 5}},
                      {route("TeamHeadquarters", {}, {route("Tactics", {}, {route("TacticsHistory")})})})),
         "/team/5/tactics/history"},
        {"slug writer", inMain(route("Economy", {}, {route("EconomyOverview", {{"category", "Match"}})})),
         "/economy/gate-receipts"},
        {"optional parameter absent", inMain(route("Economy", {}, {route("EconomyOverview")})), "/economy"},
        {"flag writer true", inMain(route("Match", {{"matchId", 12}, {"replay", true}})),
         "/match/12?replay=1"},
        {"flag writer false", inMain(route("Match", {{"matchId", 12}, {"replay", false}})),
         "/match/12?replay=0"},
        {"no section", inMain(route("Settings")), "/settings"},
        {"listed section", inMain(route("Settings", {{"section", "notifications"}})),
         "/settings/notifications"},
        {"unlisted section", inMain(route("Settings", {{"section", "zzz"}})), "/settings/preferences"},
        {"section key without value", inMain(route("Settings", {{"section", nullptr}})),
         "/settings/preferences"},
        {"required parameter absent", inMain(route("Match")), "/match/undefined"},
        {"required parameter empty", inMain(route("Match", {{"matchId", ""}})), "/match/undefined"},
        {"required parameter emptied by a nested route",
         inMain(route("Team", {{"teamId", 5}},
                      {route("TeamHeadquarters", {}, {route("Roster", {{"teamId", ""}})})})),
         "/team/undefined/roster"},
        {"optional parameter empty", inMain(route("League", {{"competitionId", ""}}, {route("Games")})),
         "/league/games"},
        {"path value encoded", inMain(route("Match", {{"matchId", "a b/c"}})), "/match/a%20b%2Fc"},
        {"path keeps sub-delimiters", inMain(route("Match", {{"matchId", "a+b:c@d!"}})), "/match/a+b:c@d!"},
        {"query value encoded", inMain(route("Search", {{"q", "a b/c"}})), "/search?q=a%20b%2Fc"},
        {"query quote escaped", inMain(route("Search", {{"q", "it's"}})), "/search?q=it%27s"},
        {"query in param order", inMain(route("Search", {{"q", "x"}, {"page", 2}})), "/search?q=x&page=2"},
        {"undefined texts dropped from the query", inMain(route("Search", {{"q", "undefined"}, {"page", 2}})),
         "/search?page=2"},
        {"route outside the table", inMain(route("Foo Bar", {{"a", 1}})), "/Foo%20Bar?a=1"},
        {"root alone", HvNavState{.routes = {route("AppContent")}}, "/"},
        {"team creation",
         HvNavState{.routes = {route("AppContent"),
                               route("TeamCreate", {}, {route("Setup"), route("BannerEditor")}, 1)},
                    .index = 1},
         "/create-team/banner"},
        {"double encoded", inMain(route("Match", {{"matchId", "%E9"}})), "/match/%25E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathFromNavState(c.state, linking()), c.expected);
    }
}

// A query may empty a value the path carries; the location written for that state still opens the
// same page, and settles.
TEST(PathFromNavState, EmptyRequiredValuesStillOpenTheSamePage) {
    struct Case {
        const char* location;
        std::string written;
        std::string opened;
    };
    const Case cases[] = {
        {"/match/1?matchId=", "/match/undefined", "AppContent > Main > Match {matchId: undefined}"},
        {"/team/5/roster?teamId=", "/team/undefined/roster",
         "AppContent > Main > Team {teamId: undefined} > TeamHeadquarters > [Overview, Roster*]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const auto state = navStateFromPath(c.location, linking());
        ASSERT_TRUE(state);
        const std::string written = pathFromNavState(*state, linking());
        EXPECT_EQ(written, c.written);
        const auto reread = navStateFromPath(written, linking());
        EXPECT_EQ(chain(reread), c.opened);
        ASSERT_TRUE(reread);
        EXPECT_EQ(pathFromNavState(*reread, linking()), written);
    }
}

TEST(JsString, PrintsValuesAsTheScriptRuntimeDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        ui::Json value;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "null"},
        {"x", "x"},
        {true, "true"},
        {12, "12"},
        {3.0, "3"},
        {-0.0, "0"},
        {nan, "NaN"},
        {-infinity, "-Infinity"},
        {1e21, "1e+21"},
        {0.1, "0.1"},
        {1e20, "100000000000000000000"},
        {ui::Json::array({1, nullptr, "a", ui::Json::array({2, 3})}), "1,,a,2,3"},
        {ui::Json::object({{"a", 1}}), "[object Object]"},
    };
    for (const Case& c : cases) EXPECT_EQ(jsString(c.value), c.expected);
}

TEST(RouteCodecs, ReadAndWriteParametersOfTheLinkFormat) {
    EXPECT_EQ(parseSeasonParam("  -3"), ui::Json(-3));
    EXPECT_TRUE(std::isnan(parseSeasonParam("abc").asDouble()));
    const ui::Json big = parseSeasonParam("99999999999999999999");
    EXPECT_TRUE(big.isDouble());
    EXPECT_EQ(big.asDouble(), 1e20);
    EXPECT_EQ(writeSeasonParam(12.0), "12");

    EXPECT_FALSE(parseMatchFlag("yes"));
    EXPECT_TRUE(parseMatchFlag("1"));
    EXPECT_EQ(writeMatchFlag("0"), "1");
    EXPECT_EQ(writeMatchFlag(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(writeMatchFlag(""), "0");

    EXPECT_EQ(parseCountryIdParam(" de-by "), "DE-BY");
    EXPECT_EQ(parseCountryIdParam("France"), "France");
    EXPECT_EQ(parseCountryIdParam("D"), "D");
    EXPECT_EQ(parseCountryIdParam("\u017fe"), "SE");  // long s upper-cases to S
    EXPECT_EQ(parseCountryIdParam(" \u00df-by"), "SS-BY");  // sharp s upper-cases to two letters
    EXPECT_EQ(parseCountryIdParam("g\u00df"), "g\u00df");     // GSS is no code: the text stays

    EXPECT_EQ(settingsSlugToSection("api"), "api");
    EXPECT_EQ(settingsSlugToSection("no-such-section"), "preferences");
    EXPECT_EQ(settingsSectionToSlug(7), "preferences");

    EXPECT_EQ(economySlugToFilter("interest-on-debt"), "Interest");
    EXPECT_EQ(economySlugToFilter(std::nullopt), "AllRecent");
    EXPECT_EQ(economyFilterToSlug("Interest"), "interest-on-debt");
    EXPECT_EQ(economyFilterToSlug(5), "all-recent");

    EXPECT_FALSE(parseMarketStaffFilter("not json"));
    EXPECT_FALSE(parseMarketStaffFilter(R"({"staffType":"Wizard"})"));
    EXPECT_FALSE(parseMarketStaffFilter(R"(["Coach"])"));
    const auto filter = parseMarketStaffFilter(R"({"staffType":"Coach","minLevel":2.0,"ages":[20.0,1.5]})");
    ASSERT_TRUE(filter);
    EXPECT_EQ(stringifyMarketStaffFilter(*filter), R"({"staffType":"Coach","minLevel":2,"ages":[20,1.5]})");
}

TEST(RouteCodecs, StaffFilterTravelsAsJsonInTheQuery) {
    const auto state =
        navStateFromPath(R"(/transfer-market/staff?filter={"staffType":"Doctor"}&x=1)", linking());
    EXPECT_EQ(
        chain(state),
        R"(AppContent > Main > TransferMarket > [TransferList, StaffMarket {filter: {staffType: Doctor}, x: 1}*])");
    EXPECT_EQ(pathFromNavState(*state, linking()),
              "/transfer-market/staff?filter=%7B%22staffType%22%3A%22Doctor%22%7D&x=1");
    EXPECT_EQ(chain(navStateFromPath("/transfer-market/staff?filter=nope", linking())),
              "AppContent > Main > TransferMarket > [TransferList, StaffMarket*]");
}

// A concrete location for a pattern: every parameter filled with a value its restriction accepts.
std::string sampleLocation(const RouteConfig& config) {
    std::string location;
    for (std::size_t i = 0; i < config.segments.size(); ++i) {
        const std::string& segment = config.segments[i];
        std::string text = segment;
        if (!segment.empty() && segment.front() == ':') {
            const std::string name = segment.substr(1, segment.find_first_of("(?") - 1);
            if (segment.find("[0-9a-fA-F]{8}") != std::string::npos) {
                text = "0f8fad5b-d9cb-469f-a165-70867728950e";
            } else if (segment.find('(') != std::string::npos) {
                const auto open = segment.find('(');
                text = segment.substr(open + 1, segment.find_first_of("|)", open) - open - 1);
            } else if (name == "season") {
                text = "2024";
            } else if (name == "countryId") {
                text = "FR";
            } else if (name == "category") {
                text = "transfers";
            } else if (name == "section") {
                text = "api";
            } else {
                text = name + "-v" + std::to_string(i);
            }
        }
        location += "/" + text;
    }
    return location.empty() ? "/" : location;
}

std::optional<HvNavState> withoutPaths(std::optional<HvNavState> state) {
    if (!state) return state;
    for (HvRoute& route : state->routes) {
        route.path.reset();
        if (route.state) route.state = std::make_shared<const HvNavState>(*withoutPaths(*route.state));
    }
    return state;
}

TEST(LinkingTable, EveryPatternRoundTripsFromPathToStateToPath) {
    const auto& configs = linking().resources().configs;
    ASSERT_GT(configs.size(), 150u);
    std::vector<std::string> writtenOtherwise;
    for (const RouteConfig& config : configs) {
        const std::string location = sampleLocation(config);
        SCOPED_TRACE(location + " for " + config.screen);
        const auto state = navStateFromPath(location, linking());
        ASSERT_TRUE(state);

        // The location opens the pattern's screen (with the initial screens below it, if any).
        std::vector<std::string> names;
        for (const HvNavState* level = &*state; level && level->focused();) {
            names.push_back(level->focused()->name);
            level = level->focused()->hasNestedRoutes() ? level->focused()->state.get() : nullptr;
        }
        ASSERT_GE(names.size(), config.routeNames.size());
        EXPECT_TRUE(std::equal(config.routeNames.begin(), config.routeNames.end(), names.begin()));

        // The state is written as a location that reads back to itself.
        const std::string written = pathFromNavState(*state, linking());
        const auto reread = navStateFromPath(written, linking());
        ASSERT_TRUE(reread) << written;
        EXPECT_EQ(pathFromNavState(*reread, linking()), written);
        if (written == location) {
            EXPECT_EQ(withoutPaths(reread), withoutPaths(state)) << written;
        } else {
            writtenOtherwise.push_back(location + " -> " + written);
        }
    }
    // Only the aliases (and the page that opens through its tab's empty alias) are written with another
    // pattern.
    EXPECT_EQ(writtenOtherwise, (std::vector<std::string>{
                                    "/overview/calendar/2024 -> /calendar/2024",
                                    "/training/board/tacticId-v2 -> /tactic/tacticId-v2",
                                    "/tactics/board/tacticId-v2 -> /tactic/tacticId-v2",
                                    "/players/draft-scouting -> /draft-scouting",
                                    "/training/trainings -> /training",
                                    "/tactics/trainings -> /training",
                                    "/training/board -> /tactics",
                                    "/tactics/board -> /tactics",
                                    "/world/national-teams -> /world/teams",
                                    "/team/teamId-v1/draft-scouting -> /draft-scouting?teamId=teamId-v1",
                                    "/transfer-market -> /transfer-market/players",
                                    "/transfer-market -> /transfer-market/players",
                                    "/international-competition -> /international-competitions",
                                }));
}

}  // namespace
}  // namespace hv
