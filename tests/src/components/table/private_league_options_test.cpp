#include "src/components/table/private_league_options.h"

#include <gtest/gtest.h>

#include <climits>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

TEST(PrivateLeagueOptions, LeadingWholeNumbers) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"07:30", 7}, {" +5x", 5}, {"abc", 0}, {"22:00", 22}, {"-3 teams", -3}, {"", 0}, {"+", 0},
        {"x12", 0},   {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(firstIntegerOf(c.text), c.expected) << c.text;
}

TEST(PrivateLeagueOptions, OptionLists) {
    const auto teams = privateLeagueTeamCountOptions();
    ASSERT_EQ(teams.size(), 13u);
    EXPECT_EQ(teams.front().value, "4");
    EXPECT_EQ(teams.back().label, "16");
    const auto games = privateLeagueGamesOptions();
    ASSERT_EQ(games.size(), 5u);
    EXPECT_EQ(games[0].label, translate("other.number0TournamentOnly"));
    EXPECT_EQ(games[4].value, "4");
    const auto times = privateLeagueGameTimeOptions();
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times[3].value, "21:00");
    EXPECT_EQ(times[3].label, translate("other.number2100Cet"));
    EXPECT_EQ(firstIntegerOf(times[3].value), 21);
}

}  // namespace
}  // namespace hv
