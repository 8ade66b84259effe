// News spoilers: which headlines are judged and how, the hidden decision with and without a match id,
// the calendar window and its yearly pieces, and the reloads by schedule events.

#include "src/state/stores/news_spoilers.h"

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/api/scores/hide_game_scores.h"
#include "tests/src/state/stores/store_test_support.h"

namespace hv::testing {
namespace {

TeamCalendarMatch matchOf(const std::string& id, const std::vector<std::string>& teams, const std::string& scheduledAt,
                          std::optional<std::string> finishedAt) {
    std::vector<ScheduleMatchTeam> sides;
    for (const auto& team : teams) sides.emplace_back(ScheduleMatchTeam::Fields{.teamId = team});
    return TeamCalendarMatch(TeamCalendarMatch::Fields{
        .id = id, .scheduledAt = scheduledAt, .finishedAt = std::move(finishedAt), .matchTeams = std::move(sides)});
}

std::vector<TeamCalendarDay> daysWith(std::vector<TeamCalendarMatch> matches) {
    std::vector<TeamCalendarEvent> events;
    for (auto& match : matches) events.emplace_back(TeamCalendarEvent::Fields{.type = "ClubMatch", .match = match});
    return {TeamCalendarDay(TeamCalendarDay::Fields{.date = "2026-01-10", .events = std::move(events)})};
}

HeadlineItem headline(std::string type, std::string publishedAt, std::optional<std::string> teamId = std::nullopt) {
    HeadlineItem item;
    item.id = "h1";
    item.type = std::move(type);
    item.publishedAt = std::move(publishedAt);
    item.teamId = std::move(teamId);
    return item;
}

struct CalendarCall {
    std::string teamId;
    std::string startDate;
    std::string endDate;
};

class NewsSpoilersTest : public ::testing::Test {
protected:
    void TearDown() override {
        h.stop();
        hub.connection.reset();
        h.clock.runAllTimers();
    }
    void start(bool holdReads = false) {
        hold = holdReads;
        h.start({stateConnectionProvider.overrideWithValue(hub.connection),
                 revealStateApiProvider.overrideWithValue(
                     [](std::vector<std::string>, std::optional<std::int64_t>) {
                         return ui::Future<AccountReveals>::value(AccountReveals{});
                     }),
                 newsCalendarReaderProvider.overrideWithValue(
                     [this](const std::string& teamId, const TeamCalendarQuery& query) {
                         calls.push_back({teamId, query.startDate().value_or(""), query.endDate().value_or("")});
                         if (hold) return pending.next();
                         auto found = calendars.find(teamId);
                         return ui::Future<std::vector<TeamCalendarDay>>::value(
                             found == calendars.end() ? std::vector<TeamCalendarDay>{} : found->second);
                     })});
        h.keep(matchResultsProvider);
    }
    bool hidden(const ResultNewsQuestion& question) {
        h.keep(resultNewsHiddenProvider(question));
        h.clock.flushMicrotasks();
        return h.container->read(resultNewsHiddenProvider(question));
    }

    StoreHarness h;
    HubFixture hub;
    std::map<std::string, std::vector<TeamCalendarDay>> calendars;
    std::vector<CalendarCall> calls;
    PendingReads<std::vector<TeamCalendarDay>> pending;
    bool hold = false;
};

TEST(SpoilerQuestion, WhichHeadlinesAreJudgedAndWithWhat) {
    const std::set<std::string> managed{"T1", "T2"};
    EXPECT_FALSE(spoilerQuestionOf(headline("Transfer", "2026-01-05T10:00:00Z"), managed));
    EXPECT_FALSE(spoilerQuestionOf(headline("AchievementUnlocked", "x"), managed) == std::nullopt)
        << "an achievement without parameters is a candidate";
    auto unlock = headline("AchievementUnlocked", "2026-01-05T10:00:00Z");
    unlock.parameters = {"Scorer"};
    EXPECT_FALSE(spoilerQuestionOf(unlock, managed)) << "not a spoiler code";
    unlock.parameters = {"BlowoutWin", "3", "m7"};
    EXPECT_EQ(spoilerQuestionOf(unlock, managed),
              (ResultNewsQuestion{"m7", "2026-01-05T10:00:00Z", true, std::nullopt}));

    auto recap = headline("RoundRecap", "2026-01-05T10:00:00Z", "T1");
    recap.target = HeadlineTarget{"Match", {{"matchId", "m1"}}};
    EXPECT_EQ(spoilerQuestionOf(recap, managed), (ResultNewsQuestion{std::nullopt, recap.publishedAt, false, std::nullopt}));

    auto upset = headline("UpsetWin", "2026-01-05T10:00:00Z", "X");
    upset.target = HeadlineTarget{"Match", {{"matchId", "m1"}}};
    upset.story = std::make_shared<HeadlineStory>(HeadlineStory{{{"Y"}, {"T2"}, {"T1"}}});
    EXPECT_EQ(spoilerQuestionOf(upset, managed), (ResultNewsQuestion{"m1", upset.publishedAt, false, "T2"}));
    upset.story.reset();
    upset.target = HeadlineTarget{"Team", {}};
    EXPECT_EQ(spoilerQuestionOf(upset, managed), (ResultNewsQuestion{std::nullopt, upset.publishedAt, false, "X"}));
}

TEST_F(NewsSpoilersTest, NoNewsIsHiddenWithoutManagedTeamsOrProtection) {
    start();
    h.signIn("U", {});
    EXPECT_FALSE(hidden({.matchId = "m1", .publishedAt = "2026-01-05T10:00:00Z"}));
    EXPECT_TRUE(calls.empty());
    h.subscriptions.clear();
    h.signIn("U", {"T1"});
    EXPECT_EQ(h.container->read(matchResultTeamIdsProvider).size(), 1u);
    EXPECT_TRUE(h.container->read(hideGameScoresProvider));
    EXPECT_TRUE(hidden({.publishedAt = "not a date"}));
    h.store->values[hideGameScoresKey("U")] = "false";
    h.container->invalidate(hideGameScoresProvider);
    EXPECT_FALSE(hidden({.publishedAt = "not a date"}));
}

TEST_F(NewsSpoilersTest, NewsBeforeTheBoundaryIsShownWithoutLoadingUnlessItIsAMatchTime) {
    h.store->values[revealBoundaryKey("U")] = "1767571200000";  // 2026-01-05T00:00:00Z
    start();
    h.signIn("U", {"T1"});
    EXPECT_FALSE(hidden({.publishedAt = "2026-01-04T23:00:00Z"}));
    EXPECT_TRUE(calls.empty());
    calendars["T1"] = daysWith({matchOf("m1", {"T1", "X"}, "2026-01-04T20:00:00Z", "2026-01-04T22:00:00Z")});
    EXPECT_FALSE(hidden({.publishedAt = "2026-01-04T23:00:00Z", .scheduledStamp = true}))
        << "the match finished before the boundary";
    EXPECT_FALSE(calls.empty());
}

TEST_F(NewsSpoilersTest, AnItemNamingItsMatch) {
    calendars["T1"] = daysWith({matchOf("m1", {"T1", "X"}, "2026-01-05T18:00:00Z", "2026-01-05T20:00:00Z"),
                                matchOf("m2", {"Y", "Z"}, "2026-01-05T18:00:00Z", "2026-01-05T20:00:00Z")});
    start();
    h.signIn("U", {"T1"});
    const std::string at = "2026-01-05T21:00:00Z";
    EXPECT_TRUE(hidden({.matchId = "m1", .publishedAt = at}));
    EXPECT_FALSE(hidden({.matchId = "m2", .publishedAt = at})) << "no managed team plays";
    EXPECT_TRUE(hidden({.matchId = "gone", .publishedAt = at})) << "unknown match, no team";
    EXPECT_TRUE(hidden({.matchId = "gone", .publishedAt = at, .teamId = "T1"}));
    EXPECT_FALSE(hidden({.matchId = "gone", .publishedAt = at, .teamId = "X"}));
    h.container->read(matchResultsProvider.notifier())->reveal("m1");
    EXPECT_FALSE(hidden({.matchId = "m1", .publishedAt = at})) << "revealed";
}

TEST_F(NewsSpoilersTest, AnItemWithoutAMatchIsHiddenWhileAnEarlierManagedMatchIs) {
    calendars["T1"] = daysWith({matchOf("late", {"T1", "X"}, "2026-01-05T22:00:00Z", "2026-01-05T23:30:00Z")});
    calendars["T2"] = daysWith({matchOf("early", {"T2", "X"}, "2026-01-05T10:00:00Z", "2026-01-05T12:00:00Z")});
    start();
    h.signIn("U", {"T1", "T2"});
    const std::string at = "2026-01-05T21:00:00Z";
    EXPECT_TRUE(hidden({.publishedAt = at}));
    EXPECT_FALSE(hidden({.publishedAt = at, .teamId = "T1"})) << "T1's only match came after the news";
    EXPECT_TRUE(hidden({.publishedAt = at, .teamId = "T2"}));
    EXPECT_TRUE(hidden({.publishedAt = at, .teamId = "X"})) << "a team not managed narrows nothing";
    h.container->read(matchResultsProvider.notifier())->reveal("early");
    EXPECT_FALSE(hidden({.publishedAt = at}));
}

TEST_F(NewsSpoilersTest, WithheldWhileLoadingAndWhenTheCalendarFails) {
    start(/*holdReads*/ true);
    h.signIn("U", {"T1"});
    const ResultNewsQuestion question{.publishedAt = "2026-01-05T21:00:00Z"};
    EXPECT_TRUE(hidden(question));
    pending.answer({});
    h.clock.flushMicrotasks();
    EXPECT_FALSE(h.container->read(resultNewsHiddenProvider(question)));
    h.container->invalidate(newsMatchesProvider("2026-01-05"));
    h.clock.flushMicrotasks();
    EXPECT_TRUE(h.container->read(resultNewsHiddenProvider(question))) << "while reloading";
    pending.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_TRUE(h.container->read(resultNewsHiddenProvider(question)));
}

TEST_F(NewsSpoilersTest, TheWindowReachesBackToTheDayBeforeAnOldBoundaryInYearlyPieces) {
    h.store->values[revealBoundaryKey("U")] = "1704110400000";  // 2024-01-01T12:00:00Z
    start();
    h.signIn("U", {"T1"});
    hidden({.publishedAt = "2026-01-05T21:00:00Z", .scheduledStamp = true});
    std::vector<std::string> pieces;
    for (const auto& call : calls) pieces.push_back(call.startDate + ".." + call.endDate);
    EXPECT_EQ(pieces, (std::vector<std::string>{"2023-12-31..2024-12-30", "2024-12-30..2025-12-30",
                                                "2025-12-30..2026-01-06"}));

    calls.clear();
    h.store->values.erase(revealBoundaryKey("U"));
    h.signIn("V", {"T1"});
    hidden({.publishedAt = "2026-01-05T21:00:00Z", .scheduledStamp = true});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].startDate + ".." + calls[0].endDate, "2025-12-28..2026-01-06");
}

TEST_F(NewsSpoilersTest, ScheduleEventsOfManagedTeamsAndResyncsReload) {
    start();
    h.signIn("U", {"T1"});
    hidden({.publishedAt = "2026-01-05T21:00:00Z"});
    h.clock.flushMicrotasks();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(hub.topicCalls(), std::vector<std::string>{"SubscribeTeam T1"});

    hub.peer.invokeClient("UpdateTeamSchedule", ui::Json::object({{"teamId", "OTHER"}}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(calls.size(), 1u);
    hub.peer.invokeClient("UpdateTeamSchedule", ui::Json::object({{"teamId", "T1"}}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(calls.size(), 2u);
    hub.connection->announceSeasonTurnover();  // ends in a resync
    h.clock.flushMicrotasks();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(hub.topicCalls(), std::vector<std::string>{"SubscribeTeam T1"}) << "one subscription across reloads";
}

}  // namespace
}  // namespace hv::testing
