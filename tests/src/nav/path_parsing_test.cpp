// Reading locations through the linking table: the examples of the link format, pattern ranking,
// compiled expressions, pattern errors and the lenient decoding of values and queries.

#include "src/nav/path_parsing.h"

#include <gtest/gtest.h>

#include "src/nav/nav_test_support.h"
#include "src/nav/route_table.h"

namespace hv {
namespace {

using testing::chain;

const LinkingOptions& linking() {
    return HvRouteTable::instance().linking();
}

constexpr const char* uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(NavStateFromPath, ReadsTheExamplesOfTheLinkFormat) {
    struct Case {
        std::string location;
        std::string expected;
    };
    const std::string main = "AppContent > Main > ";
    const Case cases[] = {
        {"/", main + "Home"},
        {"", main + "Home"},
        {"/?tab=x", main + "Home {tab: x}"},
        {"//match//12/", main + "Match {matchId: 12}"},
        {"/create-team", "[AppContent, TeamCreate*] > Setup"},
        {"/create-team/logo", "[AppContent, TeamCreate*] > [Setup, LogoEditor*]"},
        {"/player/7/career", main + "Player {playerId: 7} > [Overview, Career*]"},
        {"/player/7", main + "Player {playerId: 7} > Overview"},
        {"/match/12?replay=1&playByPlay=0", main + "Match {matchId: 12, playByPlay: false, replay: true}"},
        {"/search?q=a+b&q=c", main + "Search {q: [a b, c]}"},
        {"/search?flag", main + "Search {flag: null}"},
        {"/country/fr", main + "Country {countryId: FR} > Overview"},
        {"/economy/no-such-slug", main + "Economy > EconomyOverview {category: AllRecent}"},
        {"/economy/interest-on-debt", main + "Economy > EconomyOverview {category: Interest}"},
        {"/team/5", main + "Team {teamId: 5} > TeamHeadquarters"},
        {"/team/5/roster", main + "Team {teamId: 5} > TeamHeadquarters > [Overview, Roster*]"},
        {"/team/5/tactics/history", main + "Team {teamId: 5} > TeamHeadquarters > [Overview, Tactics*] > "
                                           "[TacticsLibrary, TacticsHistory*]"},
        {"/transfer-market", main + "TransferMarket > TransferList"},
        {"/transfer-market/players", main + "TransferMarket > TransferList"},
        {"/world/national-teams",
         main + "International > [InternationalOverview, InternationalNationalTeams*]"},
        {"/world/teams", main + "International > [InternationalOverview, InternationalNationalTeams*]"},
        {"/league/games", main + "League > [Overview, Games*]"},
        {"/league/123/games", main + "League {competitionId: 123} > [Overview, Games*]"},
        {"/profile/calendar", main + "Profile > [Overview, Calendar*]"},
        {"/profile/42", main + "Profile {userId: 42} > Overview"},
        {"/competitions/overview", main + "InternationalCompetitionsLegacy {view: overview}"},
        {std::string("/competitions/") + uuid, main + "Competition {competitionId: " + uuid + "}"},
        {"/settings/api", main + "Settings {section: api}"},
        {"/settings/no-such-section", main + "Settings {section: preferences}"},
        {"/calendar/12abc", main + "Schedule {season: 12}"},
        {"/match/caf%C3%A9", main + "Match {matchId: café}"},
        {"/match/%E9", main + "Match {matchId: %E9}"},
        {"/forum/guides/7", main + "ForumGuide {guideId: 7}"},
        {"/forum/b1/new", main + "ForumNewThread {boardId: b1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(chain(navStateFromPath(c.location, linking())), c.expected);
    }
}

TEST(NavStateFromPath, GivesNothingForPathsOutsideTheTable) {
    for (const char* location : {"/no-such-page", "/Match/1", "/world/country-race", "/team", "/match/1/2/3",
                                 "/competitions/not-a-uuid/editions/1"}) {
        SCOPED_TRACE(location);
        EXPECT_FALSE(navStateFromPath(location, linking()));
    }
}

TEST(NavStateFromPath, TheFocusedRouteKeepsTheLocationItWasReadFrom) {
    const auto state = navStateFromPath("/match/12/?replay=1", linking());
    ASSERT_TRUE(state);
    const HvRoute* match = state->focused()->state->focused()->state->focused();
    EXPECT_EQ(match->path, "/match/12/?replay=1");
    EXPECT_FALSE(state->focused()->path);

    const auto trailing = navStateFromPath("/player/7/", linking());
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->focused()->state->focused()->state->focused()->state->focused()->path, "/player/7");
}

const RouteConfig& configOf(const std::vector<std::string>& chainNames) {
    for (const RouteConfig& config : linking().resources().configs) {
        std::vector<std::string> names(
            config.routeNames.begin() + (config.routeNames.front() == "AppContent" ? 2 : 0),
            config.routeNames.end());
        if (names == chainNames && config.segments.size() > 0) return config;
    }
    throw std::runtime_error("no pattern for the chain");
}

std::size_t rankOf(const std::vector<std::string>& chainNames) {
    const auto& configs = linking().resources().configs;
    const RouteConfig& wanted = configOf(chainNames);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (&configs[i] == &wanted) return i;
    }
    return configs.size();
}

TEST(RoutePatterns, CompileToAnchoredExpressionsWithNumberedParameterGroups) {
    EXPECT_EQ(configOf({"League", "Games"}).regexSource, R"(^(league\/(((?<param_1>[^/]+)\/)?)games\/)$)");
    EXPECT_EQ(configOf({"League", "Games"}).params, (std::vector<ParamSlot>{{1, "competitionId", "League"}}));
    EXPECT_EQ(configOf({"Team", "TeamHeadquarters", "Roster"}).regexSource,
              R"(^(team\/(((?<param_1>[^/]+)\/))roster\/)$)");
    EXPECT_EQ(configOf({"Settings"}).params,
              (std::vector<ParamSlot>{{1, "section", "Settings"}, {2, "manualSection", "Settings"}}));
    EXPECT_EQ(configOf({"Settings"}).regexSource,
              R"(^(settings\/(((?<param_1>[^/]+)\/)?)(((?<param_2>[^/]+)\/)?))$)");
}

TEST(RoutePatterns, AreRankedSoThatTheMoreSpecificPatternIsTriedFirst) {
    EXPECT_LT(rankOf({"League", "Games"}), rankOf({"League"}));
    EXPECT_LT(rankOf({"Economy", "EconomyWeekly"}), rankOf({"Economy", "EconomyOverview"}));
    EXPECT_EQ(rankOf({"Team", "TeamHeadquarters", "Tactics", "TacticsLibrary"}) + 1,
              rankOf({"Team", "TeamHeadquarters", "Tactics"}));
    EXPECT_LT(rankOf({"Competition"}), rankOf({"InternationalCompetitionsLegacy"}));
}

TEST(RoutePatterns, MalformedPatternsAreRefusedWithTheirMessage) {
    struct Case {
        const char* pattern;
        const char* message;
    };
    const Case cases[] = {
        {"a:b", "Encountered ':' in the middle of a segment in path: a:b"},
        {"a(b)", "Encountered '(' without preceding ':' in path: a(b)"},
        {"a)", "Encountered ')' without preceding '(' in path: a)"},
        {"a?", "Encountered '?' without preceding ':' in path: a?"},
        {":a(b", "Could not find closing ')' in path: :a(b"},
        {":a/:a", "Duplicate param name 'a' found in path: :a/:a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        try {
            parsePathPattern(c.pattern);
            ADD_FAILURE() << "accepted";
        } catch (const PathFormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    const auto parts = parsePathPattern("/x/:id([0-9]+(a|b)c)?/*/");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], (PatternPart{":id([0-9]+(a|b)c)?", "id", "[0-9]+(a|b)c", true}));
    EXPECT_EQ(parts[2].segment, "*");
}

TEST(RoutePatterns, TwoPatternsThatLeadToDifferentScreensAreAConflict) {
    LinkingOptions options(
        PathConfigScreens{{"A", PathConfig{.path = "same"}}, {"B", PathConfig{.path = "same"}}}, "A");
    try {
        navStateFromPath("/same", options);
        ADD_FAILURE() << "accepted";
    } catch (const PathConflictError& error) {
        EXPECT_STREQ(
            error.what(),
            "Found conflicting screens with the same pattern. The pattern 'same' resolves to both 'B' and "
            "'A'. Patterns must be unique and cannot resolve to more than one screen.");
    }
}

TEST(DecodeComponentLenient, DecodesWhatItCanAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf%C3%A9", "café"},
        {"%E9", "%E9"},
        {"100%", "100%"},
        {"100%25", "100%"},
        {"a%20b%zz", "a b%zz"},
        {"%C3%A9%E9%41", "é%E9A"},
        {"%F0%9F%98%80%F0%9F", "😀%F0%9F"},
        {"%ED%A0%80", "%ED%A0%80"},  // an encoded surrogate is not a character
        {"%C0%AF", "%C0%AF"},        // nor is an overlong form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeComponentLenient(c.text), c.expected);
    }
}

TEST(DecodeQueryString, SortsKeysGathersRepeatsAndAppliesParsers) {
    EXPECT_EQ(describeParams(decodeQueryString("  ?b=2&a=1&&b=3&c")), "{a: 1, b: [2, 3], c: null}");
    EXPECT_EQ(describeParams(decodeQueryString("#x=%20y+z")), "{x:  y z}");
    EXPECT_TRUE(decodeQueryString("  ").empty());
    const std::map<std::string, ParamParser> parsers = {
        {"n", [](const std::string& text) -> std::optional<ui::Json> { return ui::Json(text.size()); }},
        {"gone", [](const std::string&) -> std::optional<ui::Json> { return std::nullopt; }},
    };
    EXPECT_EQ(describeParams(decodeQueryString("n=abc&gone=1&n2=x", &parsers)), "{n: 3, n2: x}");
    // Lists are not handed to parsers.
    EXPECT_EQ(describeParams(decodeQueryString("n=a&n=b", &parsers)), "{n: [a, b]}");
}

}  // namespace
}  // namespace hv
