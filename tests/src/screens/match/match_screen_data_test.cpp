#include "src/screens/match/match_screen_data.h"

#include <gtest/gtest.h>

#include "src/components/match_cards/match_display_status.h"
#include "src/i18n/i18n.h"
#include "src/screens/match/match_side_colors.h"
#include "src/theme/color_helpers.h"

namespace hv {
namespace {

MatchTeamRef ref(std::string id, std::optional<bool> isHome, std::optional<std::vector<JsNum>> periods = std::nullopt) {
    return MatchTeamRef(MatchTeamRef::Fields{.id = id, .teamId = "t-" + id, .teamName = "Team " + id,
                                             .teamInitials = id, .isHome = isHome, .periodsScore = periods});
}

MatchDetail detailOf(std::vector<MatchTeamRef> teams, std::optional<std::string> finishedAt = std::nullopt) {
    return MatchDetail(MatchDetail::Fields{.type = "League",
                                           .scheduledAt = "2025-03-07T18:00:00Z",
                                           .finishedAt = finishedAt,
                                           .arenaName = "Rimby Dome",
                                           .matchTeams = std::move(teams)});
}

TEST(MatchScreenData, SidesOfTheDetail) {
    struct Case {
        const char* name;
        std::vector<MatchTeamRef> teams;
        const char* home;
        const char* away;
    };
    const Case cases[] = {
        {"flags", {ref("a", false), ref("b", true)}, "b", "a"},
        {"no flags: the second listed is home", {ref("a", std::nullopt), ref("b", std::nullopt)}, "b", "a"},
        {"only a home flag", {ref("a", true), ref("b", std::nullopt)}, "a", "b"},
        {"one team", {ref("a", std::nullopt)}, "a", "a"},
    };
    for (const Case& c : cases) {
        const MatchDetailSides sides = matchDetailSides(detailOf(c.teams));
        EXPECT_EQ(sides.home->id(), c.home) << c.name;
        EXPECT_EQ(sides.away->id(), c.away) << c.name;
    }
    EXPECT_FALSE(matchDetailSides(detailOf({})).home);
}

TEST(MatchScreenData, BadgeColours) {
    EXPECT_EQ(teamBadgeColor({std::nullopt, std::string("  "), std::string("#102030")}), ensureMinLightness("#102030"));
    EXPECT_EQ(teamBadgeColor({std::nullopt, std::string("")}), "#FF9508") << "no usable colour";
    const TeamCardData card(TeamCardData::Fields{.id = "t1", .teamType = "ManagedTeam", .managerId = "u1",
                                                 .accentColor = "#00AA00"});
    const TeamBadge badge = teamBadgeOf(card, std::nullopt);
    EXPECT_EQ(badge.colors.size(), 10u);
    EXPECT_EQ(badge.colors[1], "#00AA00");
    EXPECT_TRUE(badge.managed);
}

TEST(MatchScreenData, RosterAndBoxEntries) {
    const ApiPlayer rosterA(ApiPlayer::Fields{.id = "p1", .firstName = "Ada", .lastName = "Vale", .number = 7,
                                              .bestPosition = "Center", .skinColor = 2});
    const ApiPlayer rosterB(ApiPlayer::Fields{.id = "p2", .firstName = "", .lastName = "Hoop", .bestPosition = ""});
    // A finished match without statistics lists the roster with 0 assists.
    const auto fromRoster = matchRosterEntries({}, {rosterA, rosterB});
    ASSERT_EQ(fromRoster.size(), 2u);
    EXPECT_EQ(fromRoster[0].position, "C");
    EXPECT_EQ(fromRoster[0].number, 7);
    EXPECT_EQ(fromRoster[1].name, "Hoop");
    EXPECT_EQ(fromRoster[1].position, std::nullopt);
    EXPECT_EQ(fromRoster[1].assists, 0);

    const MatchPlayerStats line(MatchPlayerStats::Fields{
        .player = MatchPlayerStatsPlayer(MatchPlayerStatsPlayer::Fields{.id = "p1", .firstName = "Ada", .lastName = "Vale"}),
        .position = "PointGuard",
        .fieldGoalsAttempts = 10,
        .fieldGoals = 4,
        .assists = 6,
        .points = 11});
    const auto fromStats = matchRosterEntries({line}, {rosterA});
    ASSERT_EQ(fromStats.size(), 1u);
    EXPECT_EQ(fromStats[0].position, "PG");
    EXPECT_EQ(fromStats[0].assists, 6);
    ASSERT_TRUE(fromStats[0].face) << "the roster player's face when the line has none";
    EXPECT_EQ(fromStats[0].face->skinColor(), 2);
    const auto box = matchBoxEntries({line}, {});
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].fieldGoals, (ShotLine{4, 10}));
    EXPECT_EQ(box[0].points, 11);
    EXPECT_FALSE(box[0].face);
    EXPECT_TRUE(matchBoxEntries({}, {rosterA}).empty());

    // The flag plays no part in roster entry equality.
    MatchRosterEntry flagged = fromStats[0];
    flagged.flagged = true;
    EXPECT_EQ(flagged, fromStats[0]);
}

TEST(MatchScreenData, CompetitionLabels) {
    EXPECT_EQ(matchCompetitionLabel(std::nullopt, "Scrimmage"), translate("shared.hoopvaleFriendly"));
    EXPECT_EQ(matchCompetitionLabel(std::nullopt, "Pickup"), translate("other.hoopvalePickupGame"));
    EXPECT_EQ(matchCompetitionLabel(CompetitionFacts{"League", "IT", 0, std::nullopt}, "League"),
              translate("other.nationalPremierLeague"));
    EXPECT_EQ(matchCompetitionLabel(CompetitionFacts{"League", "IT", 2, std::nullopt}, "League"),
              translate("other.nationalClubLeague"));
    EXPECT_EQ(matchCompetitionLabel(CompetitionFacts{"League", std::nullopt, 0, std::nullopt}, "League"), "League")
        << "a league without a country reads its plain type";
    EXPECT_EQ(matchCompetitionLabel(CompetitionFacts{"Championship", std::nullopt, std::nullopt, "Junior"}, "x"),
              translate("other.juniorNationalTeamCompetition"));
    EXPECT_EQ(matchCompetitionLabel(CompetitionFacts{"Cup", "IT", std::nullopt, std::nullopt}, "Cup"),
              translate("other.nationalClubCompetition"));
}

TEST(MatchScreenData, TheBaseScoreboard) {
    MatchTeamData away{.side = MatchSide::away, .ref = ref("a", false, std::vector<JsNum>{20, 18, 25, 22, 9}),
                       .colors = {std::string("#1C64E1")}};
    MatchTeamData home{.side = MatchSide::home, .ref = ref("b", true, std::vector<JsNum>{21, 19, 20, 24, 7}),
                       .colors = {std::string("#FF301F")}};
    const std::int64_t evening = 1741377600000;  // 2025-03-07T20:00Z
    const ScoreboardData final = scoreboardFromDetail(detailOf({}, "2025-03-07T20:10:00Z"), away, home, evening);
    EXPECT_EQ(final.clock, "0:00");
    EXPECT_EQ(final.quarter, 5);
    EXPECT_EQ(final.away.score, 94);
    EXPECT_EQ(final.home.score, 91);
    EXPECT_EQ(final.arenaName, "Rimby Dome");
    EXPECT_EQ(final.home.color, "#FF301F");
    EXPECT_EQ(final.away.color, "#1C64E1");

    MatchTeamData noPeriods = away;
    noPeriods.ref = ref("a", false);
    const ScoreboardData before = scoreboardFromDetail(detailOf({}), noPeriods, home, 1741300000000);
    EXPECT_EQ(before.clock, "12:00");
    EXPECT_EQ(before.quarter, 1);
    EXPECT_EQ(before.away.score, 0);
    EXPECT_EQ(before.away.periodPoints.size(), 4u);
    EXPECT_FALSE(before.possession);

    // Copies: a clear flag wins over a given value; the arena stays.
    const ScoreboardData copy = final.copyWith({.clock = "1:00", .breakKind = "TimeOut", .clearBreakKind = true});
    EXPECT_EQ(copy.clock, "1:00");
    EXPECT_FALSE(copy.breakKind);
    EXPECT_EQ(copy.arenaName, "Rimby Dome");
    EXPECT_EQ(copy[MatchSide::away].teamId, "t-a");
}

TEST(MatchScreenData, SideColoursAreToldApart) {
    // The first pair far enough apart, by increasing positions.
    const auto clash = matchSideColors({std::string("#FF0000"), std::string("#FFFFFF")},
                                       {std::string("#FE0101"), std::string("#0000FF")});
    EXPECT_EQ(clash.home, "#FF0000");
    EXPECT_EQ(clash.away, "#0000FF");
    // Nothing far enough: the first candidates pushed apart.
    const auto same = matchSideColors({std::string("#808080")}, {std::string("#818181")});
    EXPECT_NE(same.home, same.away);
    const auto empty = matchSideColors({}, {});
    EXPECT_EQ(empty.home.size(), 7u);
    EXPECT_EQ(empty.away.size(), 7u);
}

TEST(MatchDisplayFacts, StatusAt) {
    const std::int64_t start = 1741370400000;  // 2025-03-07T18:00Z
    struct Case {
        const char* name;
        MatchDisplayFacts facts;
        std::int64_t now;
        MatchDisplayStatus expected;
    };
    const Case cases[] = {
        {"finished", {"2025-03-07T18:00:00Z", "2025-03-07T20:00:00Z", false}, start, MatchDisplayStatus::finalResult},
        {"live flag", {"2025-03-07T18:00:00Z", std::nullopt, true}, start - 1000, MatchDisplayStatus::live},
        {"before the start", {"2025-03-07T18:00:00Z", std::nullopt, std::nullopt}, start - 1, MatchDisplayStatus::upcoming},
        {"no start", {"soon", std::nullopt, std::nullopt}, start, MatchDisplayStatus::upcoming},
        {"not live", {"2025-03-07T18:00:00Z", std::nullopt, false}, start + 1, MatchDisplayStatus::pending},
        {"unknown, within 4 h", {"2025-03-07T18:00:00Z", std::nullopt, std::nullopt}, start + 14400000, MatchDisplayStatus::live},
        {"unknown, past 4 h", {"2025-03-07T18:00:00Z", std::nullopt, std::nullopt}, start + 14400001, MatchDisplayStatus::pending},
        {"unreadable finish", {"2025-03-07T18:00:00Z", std::string("never"), true}, start, MatchDisplayStatus::live},
    };
    for (const Case& c : cases) EXPECT_EQ(c.facts.statusAt(c.now), c.expected) << c.name;
}

}  // namespace
}  // namespace hv
