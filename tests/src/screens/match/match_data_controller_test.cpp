#include "src/screens/match/match_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "src/api/errors.h"
#include "src/components/common/date_presets.h"
#include "src/i18n/i18n.h"
#include "src/utils/js_date.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

MatchTeamRef ref(std::string id, std::optional<bool> isHome, std::optional<std::string> teamType = std::nullopt) {
    return MatchTeamRef(MatchTeamRef::Fields{.id = id,
                                             .teamId = "t-" + id,
                                             .teamName = "Team " + id,
                                             .teamInitials = id,
                                             .countryId = "IT",
                                             .teamType = teamType,
                                             .isHome = isHome,
                                             .periodsScore = std::vector<JsNum>{20, 21, 22, 23}});
}

MatchDetail detailOf(std::vector<MatchTeamRef> teams, std::optional<std::string> finishedAt,
                     std::optional<CompetitionBranding> competition = std::nullopt, std::string type = "League") {
    return MatchDetail(MatchDetail::Fields{.type = std::move(type),
                                           .competition = std::move(competition),
                                           .scheduledAt = "2025-03-07T18:00:00Z",
                                           .finishedAt = std::move(finishedAt),
                                           .arenaName = "Rimby Dome",
                                           .matchTeams = std::move(teams)});
}

ApiPlayer player(std::string id, std::string last) {
    return ApiPlayer(ApiPlayer::Fields{.id = id, .firstName = "Al", .lastName = last, .number = 5,
                                       .bestPosition = "Center"});
}

MatchPlayerStats statsLine(std::string id, int assists) {
    return MatchPlayerStats(MatchPlayerStats::Fields{
        .player = MatchPlayerStatsPlayer(MatchPlayerStatsPlayer::Fields{.id = id, .firstName = "Al", .lastName = id}),
        .position = "PointGuard",
        .assists = assists,
        .points = 10});
}

// Reads that answer at once from their tables, except the match, which the test settles by hand.
struct FakeReads {
    std::vector<ui::Completer<MatchDetail>> matches;
    std::vector<std::string> calls;
    std::map<std::string, TeamCardData> cards;
    std::map<std::string, ManagedTeamInfo> managed;
    std::map<std::string, std::vector<ApiPlayer>> rosters;
    std::optional<MatchPlayersStats> stats;  // none: the read fails
    std::optional<MatchBoxScore> boxScore;   // none: the read fails
    ResolvedCompetitionBranding branding;
    MatchMoments moments;

    template <class T>
    static ui::Future<T> fromTable(const std::map<std::string, T>& table, const std::string& key) {
        const auto it = table.find(key);
        if (it == table.end()) return ui::Future<T>::error(std::runtime_error("no " + key));
        return ui::Future<T>::value(it->second);
    }
    template <class T>
    static ui::Future<T> orFail(const std::optional<T>& value) {
        if (!value) return ui::Future<T>::error(std::runtime_error("read failed"));
        return ui::Future<T>::value(*value);
    }

    MatchDataReads reads() {
        return MatchDataReads{
            .getMatch =
                [this](std::string id) {
                    calls.push_back("getMatch " + id);
                    matches.emplace_back();
                    return matches.back().future();
                },
            .getPlayersStats =
                [this](std::string) {
                    calls.push_back("getPlayersStats");
                    return orFail(stats);
                },
            .getBoxScore =
                [this](std::string) {
                    calls.push_back("getBoxScore");
                    return orFail(boxScore);
                },
            .getTeamCard =
                [this](std::string id) {
                    calls.push_back("getTeamCard " + id);
                    return fromTable(cards, id);
                },
            .getManagedTeam =
                [this](std::string id) {
                    calls.push_back("getManagedTeam " + id);
                    return fromTable(managed, id);
                },
            .getAllTeamPlayers =
                [this](std::string id) {
                    calls.push_back("getAllTeamPlayers " + id);
                    return fromTable(rosters, id);
                },
            .resolveBranding =
                [this](std::string type, std::optional<CompetitionBranding>) {
                    calls.push_back("resolveBranding " + type);
                    return ui::Future<ResolvedCompetitionBranding>::value(branding);
                },
            .getMatchMoments =
                [this](std::string) {
                    calls.push_back("getMatchMoments");
                    return ui::Future<MatchMoments>::value(moments);
                },
        };
    }

    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

constexpr std::int64_t kAfterTheMatch = 1'767'225'600'000;  // 2026-01-01, long after the schedule

TEST(MatchDataBuild, FinishedMatchWithoutStatistics) {
    ui::FakeClock clock(kAfterTheMatch);
    FakeReads fake;
    // Neither team says where it plays: the second listed is home. The away side is a national team.
    const MatchDetail detail =
        detailOf({ref("a", std::nullopt, "SeniorNationalTeam"), ref("h", std::nullopt, "ManagedTeam")},
                 "2025-03-07T20:00:00Z");
    fake.cards["t-a"] = TeamCardData(TeamCardData::Fields{.id = "t-a", .countryId = "IT",
                                                          .teamType = "SeniorNationalTeam", .accentColor = "#2040C0"});
    // The home club has no colour anywhere and its managed-team read fails.
    fake.cards["t-h"] = TeamCardData(TeamCardData::Fields{.id = "t-h", .countryId = "IT", .teamType = "ManagedTeam",
                                                          .logo = "h.png", .managerId = "u1"});
    fake.rosters["t-a"] = {player("a1", "Ash")};
    fake.rosters["t-h"] = {player("h1", "Holt"), player("h2", "Hale")};
    fake.moments = MatchMoments(MatchMoments::Fields{.moments = {MatchMoment(MatchMoment::Fields{.kind = "Dunk"})}});

    auto built = buildMatchScreenData(fake.reads(), "m1", clock.nowMs());
    fake.matches[0].complete(detail);
    clock.flushMicrotasks();
    ASSERT_TRUE(built.hasValue());
    const MatchScreenData data = built.get();

    EXPECT_EQ(data.status, MatchDisplayStatus::finalResult);
    EXPECT_EQ(data.away.ref.id(), "a");
    EXPECT_EQ(data.home.ref.id(), "h");
    EXPECT_EQ(&data[MatchSide::home], &data.home);

    EXPECT_TRUE(fake.called("getManagedTeam t-h"));
    EXPECT_FALSE(fake.called("getManagedTeam t-a")) << "a national side reads only its card";
    EXPECT_EQ(data.home.color, "#FF9508");
    EXPECT_EQ(data.home.logo, "h.png");
    EXPECT_TRUE(data.home.managed);
    EXPECT_NE(data.away.color, "#FF9508");

    // Without statistics the roster panel lists the rosters with 0 assists; the failed read shows.
    EXPECT_FALSE(data.hasPlayerStats);
    EXPECT_EQ(data.playersStatsRead.status, PanelReadStatus::failed);
    EXPECT_EQ(data.boxScoreRead.status, PanelReadStatus::failed);
    EXPECT_EQ(data.home.rosterRead.status, PanelReadStatus::ready);
    ASSERT_EQ(data.home.rosterEntries.size(), 2u);
    EXPECT_EQ(data.home.rosterEntries[1].name, "Al Hale");
    EXPECT_EQ(data.home.rosterEntries[1].assists, 0);
    EXPECT_TRUE(data.home.boxEntries.empty());

    EXPECT_EQ(data.moments.size(), 1u);
    EXPECT_EQ(data.scoreboard.clock, "0:00");
    EXPECT_EQ(data.scoreboard.home.score, 86);
    EXPECT_EQ(data.competitionLabel, "League");
    EXPECT_EQ(data.stageLabel, std::nullopt) << "no competition, no stage";
}

TEST(MatchDataBuild, UpcomingMatchWithStatisticsAndCompetition) {
    ui::FakeClock clock(1'700'000'000'000);  // 2023, before the schedule
    FakeReads fake;
    const CompetitionBranding own(CompetitionBranding::Fields{.id = "c1", .type = "League"});
    const MatchDetail detail = detailOf({ref("h", true), ref("a", false)}, std::nullopt, own);
    const CompetitionBranding resolved(CompetitionBranding::Fields{.logo = "league.png", .id = "c1", .type = "League"});
    fake.branding = ResolvedCompetitionBranding{
        .branding = resolved,
        .competition = Competition(Competition::Fields{.id = "c1", .type = "League", .countryId = "IT", .level = 0})};
    fake.stats = MatchPlayersStats(MatchPlayersStats::Fields{.matchTeams = {
        MatchPlayersStatsMatchTeams({.id = "a", .players = {statsLine("a1", 4)}}),
        MatchPlayersStatsMatchTeams({.id = "h", .players = {statsLine("h1", 2), statsLine("h2", 3)}})}});
    fake.boxScore = MatchBoxScore(MatchBoxScore::Fields{.matchTeams = {MatchBoxScoreMatchTeams(
        {.id = "h", .ratings = MatchTeamRatings({.offenseStrategy = "Inside"}), .effort = 2})}});
    fake.rosters["t-h"] = {player("h2", "Hale")};
    // The away roster read fails; the home team card fails.
    auto built = buildMatchScreenData(fake.reads(), "m1", clock.nowMs());
    fake.matches[0].complete(detail);
    clock.flushMicrotasks();
    ASSERT_TRUE(built.hasValue());
    const MatchScreenData data = built.get();

    EXPECT_EQ(data.status, MatchDisplayStatus::upcoming);
    EXPECT_FALSE(fake.called("getMatchMoments")) << "moments only after the final";
    EXPECT_EQ(data.home.ref.id(), "h");
    EXPECT_EQ(data.detail.competition(), resolved);
    EXPECT_EQ(data.competitionLabel, translate("other.nationalPremierLeague"));
    EXPECT_EQ(data.stageLabel, translate("other.regularSeason"));

    EXPECT_TRUE(data.hasPlayerStats);
    EXPECT_TRUE(data.hasRatings);
    EXPECT_EQ(data.home.effort, 2);
    EXPECT_EQ(data.scoreboard.home.offenseStrategy, "Inside");
    EXPECT_EQ(data.scoreboard.clock, "12:00");
    ASSERT_EQ(data.home.rosterEntries.size(), 2u);
    EXPECT_EQ(data.home.rosterEntries[1].assists, 3);
    EXPECT_EQ(data.home.rosterEntries[1].number, 5) << "jersey number from the roster";
    EXPECT_EQ(data.home.rosterEntries[0].number, std::nullopt);
    EXPECT_EQ(data.home.boxEntries.size(), 2u);
    EXPECT_EQ(data.away.rosterRead.status, PanelReadStatus::failed);
    EXPECT_EQ(data.home.color, "#FF9508") << "a failed card gives the empty badge";

    const std::int64_t at = *parseJsDate("2025-03-07T18:00:00Z");
    EXPECT_EQ(data.dateLabel, upperCaseUnicode(formatDateWithPreset(
                                  at, HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric)));
    EXPECT_EQ(data.shortDate, formatDateWithPreset(at, HvDatePreset::dateDefault));
}

TEST(MatchDataBuild, LiveMatchKeepsItsOwnBrandingAndUnreadableDate) {
    ui::FakeClock clock(kAfterTheMatch);
    FakeReads fake;
    const CompetitionBranding own(CompetitionBranding::Fields{.id = "c1", .type = "Cup"});
    MatchDetail::Fields fields = detailOf({ref("a", false), ref("h", true)}, std::nullopt, own).fields();
    fields.isLive = true;
    fields.scheduledAt = "soon";
    auto built = buildMatchScreenData(fake.reads(), "m1", clock.nowMs());
    fake.matches[0].complete(MatchDetail(fields));
    clock.flushMicrotasks();
    ASSERT_TRUE(built.hasValue());
    EXPECT_FALSE(fake.called("resolveBranding Cup"));
    EXPECT_EQ(built.get().detail.competition(), own);
    EXPECT_EQ(built.get().dateLabel, translate("other.dateToBeAnnounced"));
    EXPECT_EQ(built.get().shortDate, "\u2014");
}

struct ControllerHarness {
    ui::FakeClock clock{kAfterTheMatch};
    FakeReads fake;
    MatchDataController controller{fake.reads()};
    int notifications = 0;
    ui::Remover remove = controller.addListener([this] { ++notifications; });
    MatchDetail detail = detailOf({ref("a", false), ref("h", true)}, "2025-03-07T20:00:00Z");

    void settle(std::size_t index) {
        fake.matches.at(index).complete(detail);
        clock.flushMicrotasks();
    }
    void fail(std::size_t index, std::exception_ptr error) {
        fake.matches.at(index).completeError(std::move(error));
        clock.flushMicrotasks();
    }
};

TEST(MatchDataController, RefreshKeepsTheMatchAndANewKeyDropsIt) {
    ControllerHarness h;
    EXPECT_TRUE(h.controller.state().loading);
    h.controller.sync("m1", "en", 0);
    h.settle(0);
    ASSERT_TRUE(h.controller.state().data);
    EXPECT_FALSE(h.controller.state().loading);

    h.controller.sync("m1", "en", 0);
    EXPECT_EQ(h.fake.matches.size(), 1u) << "nothing changed: no load";

    // A hub update raises the revision: the match stays on screen while it reads, and a failed refresh
    // is silent.
    h.controller.sync("m1", "en", 1);
    EXPECT_TRUE(h.controller.state().loading);
    EXPECT_TRUE(h.controller.state().data);
    h.fail(1, std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_FALSE(h.controller.state().loading);
    EXPECT_TRUE(h.controller.state().data);
    EXPECT_EQ(h.controller.state().error, std::nullopt);

    // Another language is a new key: the data goes while it loads, and a failure now shows.
    h.controller.sync("m1", "it", 1);
    EXPECT_TRUE(h.controller.state().loading);
    EXPECT_FALSE(h.controller.state().data);
    h.fail(2, std::make_exception_ptr(std::runtime_error("")));
    EXPECT_FALSE(h.controller.state().data);
    EXPECT_EQ(h.controller.state().error, translate("other.theMatchCouldNotBeLoaded"));
}

TEST(MatchDataController, RecognisedFailureShowsItsOwnMessage) {
    ControllerHarness h;
    h.controller.sync("m1", "en", 0);
    h.fail(0, std::make_exception_ptr(ApiTimeoutError("The request timed out")));
    EXPECT_EQ(h.controller.state().error, "The request timed out");
}

TEST(MatchDataController, SupersededAndDisposedLoadsAreDropped) {
    ControllerHarness h;
    h.controller.sync("m1", "en", 0);
    h.controller.sync("m2", "en", 0);
    h.settle(1);
    h.detail = detailOf({ref("x", false), ref("y", true)}, std::nullopt);
    h.settle(0);  // the first load answers late
    ASSERT_TRUE(h.controller.state().data);
    EXPECT_EQ(h.controller.state().data->matchId, "m2");
    EXPECT_EQ(h.controller.state().data->home.ref.id(), "h");

    h.controller.sync("m3", "en", 0);
    const int before = h.notifications;
    h.controller.dispose();
    h.settle(2);
    EXPECT_EQ(h.notifications, before);
    EXPECT_TRUE(h.controller.state().loading);
}

}  // namespace
}  // namespace hv
