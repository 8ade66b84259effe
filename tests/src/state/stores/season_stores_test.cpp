// The season cycle's stores on fake time: the offseason with its forced flag, superseded reads,
// failures and the one turnover at its end; the seasons with their order, renewal timer, errors and
// reloads; the season calendar's reloads.

#include "src/state/stores/season_stores.h"

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/i18n/i18n.h"
#include "tests/src/state/stores/store_test_support.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

constexpr std::int64_t kStart = 1'767'225'600'000;  // the fake clock's start, 2026-01-01T00:00:00Z

OffseasonState offseason(bool inProgress, std::optional<std::string> estimatedAt = std::nullopt) {
    return OffseasonState(OffseasonState::Fields{.isInProgress = inProgress, .estimatedAt = std::move(estimatedAt)});
}

SeasonListing listing(const std::vector<std::pair<int, std::optional<std::string>>>& seasons) {
    std::vector<Season> list;
    for (const auto& [number, end] : seasons) {
        list.emplace_back(Season::Fields{.id = "s" + std::to_string(number), .number = number, .endDate = end});
    }
    return SeasonListing(SeasonListing::Fields{.seasons = std::move(list)});
}

class SeasonStoresTest : public ::testing::Test {
protected:
    void start(bool forced = false) {
        h.start({stateConnectionProvider.overrideWithValue(hub.connection),
                 offseasonForcedProvider.overrideWithValue(forced),
                 offseasonStateReaderProvider.overrideWithValue([this](bool force) {
                     forces.push_back(force);
                     return offseasonReads.next();
                 }),
                 seasonsReaderProvider.overrideWithValue([this] { return seasonReads.next(); }),
                 seasonCalendarReaderProvider.overrideWithValue([this] { return calendarReads.next(); })});
        stopCounting = hub.connection->onSeasonTurnover([this] { ++turnovers; });
    }
    void startOffseason(bool forced = false) {
        start(forced);
        h.keep(offseasonProvider);
    }
    void TearDown() override {
        stopCounting();
        h.stop();
        hub.connection.reset();
        h.clock.runAllTimers();
    }
    OffseasonProgress progress() { return h.container->read(offseasonProvider); }

    StoreHarness h;
    HubFixture hub;
    PendingReads<OffseasonState> offseasonReads;
    PendingReads<SeasonListing> seasonReads;
    PendingReads<std::optional<SeasonCalendar>> calendarReads;
    std::vector<bool> forces;
    int turnovers = 0;
    ui::Remover stopCounting = [] {};
};

TEST_F(SeasonStoresTest, TheOffseasonStartsQuietOrForcedAndLoadsOnceInAMicrotask) {
    startOffseason(/*forced*/ true);
    EXPECT_EQ(progress(), (OffseasonProgress{true, std::nullopt, std::nullopt}));
    EXPECT_EQ(offseasonReads.calls, 0);
    h.clock.flushMicrotasks();
    EXPECT_EQ(forces, std::vector<bool>{false});
    offseasonReads.answer(offseason(false, "2026-01-02T00:00:00Z"));
    h.clock.flushMicrotasks();
    EXPECT_EQ(progress(), (OffseasonProgress{true, "2026-01-02T00:00:00Z", std::nullopt}));
}

TEST_F(SeasonStoresTest, TheEndOfTheOffseasonTurnsTheSeasonOverOnce) {
    startOffseason();
    EXPECT_EQ(progress(), OffseasonProgress{});
    h.clock.flushMicrotasks();
    offseasonReads.answer(offseason(false));  // first load: already over, no turnover
    h.clock.flushMicrotasks();
    hub.peer.invokeClient("UpdateOffseasonState", ui::Json::object());
    h.clock.flushMicrotasks();
    offseasonReads.answer(offseason(true, "2026-01-03T00:00:00Z"));
    h.clock.flushMicrotasks();
    EXPECT_TRUE(progress().isInProgress);
    hub.peer.invokeClient("UpdateOffseasonEstimate", ui::Json::object());
    h.clock.flushMicrotasks();
    offseasonReads.answer(offseason(false));
    h.clock.flushMicrotasks();
    EXPECT_EQ(forces, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(turnovers, 0) << "after a random wait";
    h.clock.advance(ui::seconds(1));
    EXPECT_EQ(turnovers, 1);
    // The turnover's resync reads again (forced); a second "not in progress" turns nothing over.
    ASSERT_EQ(offseasonReads.waiting.size(), 1u);
    offseasonReads.answer(offseason(false));
    hub.advanceKeepingAlive(h.clock, ui::seconds(30));
    EXPECT_EQ(turnovers, 1);
}

TEST_F(SeasonStoresTest, OnlyTheLatestOffseasonReadCountsAndAFailureKeepsWhatWasKnown) {
    startOffseason();
    h.clock.flushMicrotasks();
    offseasonReads.answer(offseason(true, "2026-01-03T00:00:00Z"));
    h.clock.flushMicrotasks();
    hub.peer.invokeClient("UpdateOffseasonEstimate", ui::Json::object());
    hub.peer.invokeClient("UpdateOffseasonEstimate", ui::Json::object());
    h.clock.flushMicrotasks();
    ASSERT_EQ(offseasonReads.waiting.size(), 2u);
    offseasonReads.answer(offseason(false));  // superseded: no change, no turnover
    h.clock.flushMicrotasks();
    EXPECT_TRUE(progress().isInProgress);

    ui::DebugLogCapture log;
    offseasonReads.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_TRUE(progress().isInProgress);
    EXPECT_EQ(progress().estimatedAt, "2026-01-03T00:00:00Z");
    EXPECT_TRUE(progress().error.has_value());
    EXPECT_TRUE(log.contains("[read] offseasonState failed")) << ::testing::PrintToString(log.lines());
    hub.advanceKeepingAlive(h.clock, ui::seconds(40));
    EXPECT_EQ(turnovers, 0);
}

TEST_F(SeasonStoresTest, SeasonsAreSortedAndRenewedJustAfterTheLastOneEnds) {
    start();
    h.subscriptions.push_back(h.container->listen(seasonsStateProvider, [](const auto&, const auto&) {}));
    EXPECT_TRUE(h.container->read(seasonsStateProvider).isLoading);
    EXPECT_EQ(h.container->read(seasonsStateProvider).firstSeasonNumber(), 1);
    EXPECT_EQ(h.container->read(seasonsStateProvider).lastSeasonNumber(), 1);
    seasonReads.answer(listing({{3, "2026-01-02"}, {1, "2025-06-30"}, {2, "2025-12-31"}}));
    h.clock.flushMicrotasks();
    const SeasonsState state = h.container->read(seasonsStateProvider);
    EXPECT_FALSE(state.isLoading);
    ASSERT_EQ(state.seasons.size(), 3u);
    EXPECT_EQ(state.seasons[0].id(), "s1");
    EXPECT_EQ(state.firstSeasonNumber(), 1);
    EXPECT_EQ(state.lastSeasonNumber(), 3);

    // The last season ends at 2026-01-02T23:59:59.999Z: the list renews 1 ms later.
    const std::int64_t end = kStart + 2 * 86'400'000 - 1;
    h.clock.advance(ui::milliseconds(end - kStart));
    EXPECT_EQ(seasonReads.calls, 1);
    h.clock.advance(ui::milliseconds(1));
    EXPECT_EQ(seasonReads.calls, 2);
}

TEST_F(SeasonStoresTest, NoRenewalWithoutAnEndOrBeyondTheLongestTimer) {
    start();
    h.subscriptions.push_back(h.container->listen(seasonsStateProvider, [](const auto&, const auto&) {}));
    seasonReads.answer(listing({{1, "2026-01-05"}, {2, std::nullopt}}));
    h.clock.flushMicrotasks();
    h.clock.advance(std::chrono::hours(24 * 10));
    EXPECT_EQ(seasonReads.calls, 1);

    hub.connection->announceSeasonTurnover();
    h.clock.flushMicrotasks();
    EXPECT_EQ(seasonReads.calls, 2) << "a season turnover reads again";
    seasonReads.answer(listing({{1, "2026-03-01"}}));  // more than 2^31 ms (24.8 days) ahead
    h.clock.flushMicrotasks();
    h.clock.advance(std::chrono::hours(24 * 70));
    EXPECT_EQ(seasonReads.calls, 2);
}

TEST_F(SeasonStoresTest, AFailedSeasonReadShowsTheErrorAndReadsAgainOnALanguageChange) {
    start();
    h.subscriptions.push_back(h.container->listen(seasonsStateProvider, [](const auto&, const auto&) {}));
    seasonReads.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    SeasonsState state = h.container->read(seasonsStateProvider);
    EXPECT_FALSE(state.isLoading);
    EXPECT_TRUE(state.error);
    EXPECT_TRUE(state.errorMessage().has_value());

    I18n::instance().selectLanguage("it");
    h.clock.flushMicrotasks();
    EXPECT_EQ(seasonReads.calls, 2);
    seasonReads.answer(listing({{1, std::nullopt}}));
    h.clock.flushMicrotasks();
    I18n::instance().selectLanguage("en");
    h.clock.flushMicrotasks();
    EXPECT_EQ(seasonReads.calls, 2) << "a store with a list is left alone";
    EXPECT_FALSE(h.container->read(seasonsStateProvider).errorMessage());
}

TEST_F(SeasonStoresTest, TheSeasonCalendarReloadsAroundTheOffseasonStart) {
    start();
    h.signIn("U");
    h.keep(seasonCalendarProvider);
    calendarReads.answer(SeasonCalendar(SeasonCalendar::Fields{.offseasonAt = kStart + 10'000}));
    h.clock.flushMicrotasks();
    hub.advanceKeepingAlive(h.clock, ui::milliseconds(10'999));
    EXPECT_EQ(calendarReads.calls, 1);
    hub.advanceKeepingAlive(h.clock, ui::milliseconds(1));
    EXPECT_EQ(calendarReads.calls, 2) << "offseasonAt + 1 s";

    const std::int64_t now = h.clock.nowMs();
    calendarReads.answer(SeasonCalendar(SeasonCalendar::Fields{.offseasonAt = now - 1000}));
    h.clock.flushMicrotasks();
    hub.advanceKeepingAlive(h.clock, ui::milliseconds(59'999));
    EXPECT_EQ(calendarReads.calls, 2);
    hub.advanceKeepingAlive(h.clock, ui::milliseconds(1));
    EXPECT_EQ(calendarReads.calls, 3) << "every minute while the start lies in the past";
    calendarReads.answer(std::nullopt);
    h.clock.flushMicrotasks();

    hub.peer.invokeClient("UpdateOffseasonEstimate", ui::Json::object());
    h.clock.flushMicrotasks();
    EXPECT_EQ(calendarReads.calls, 4);
    calendarReads.answer(std::nullopt);
    h.signOut();
    h.clock.flushMicrotasks();
    EXPECT_EQ(calendarReads.calls, 5) << "the user is watched";
    calendarReads.answer(std::nullopt);
    h.clock.flushMicrotasks();
    hub.peer.invokeClient("UpdateOffseasonEstimate", ui::Json::object());
    h.clock.flushMicrotasks();
    EXPECT_EQ(calendarReads.calls, 5) << "estimate events count only while signed in";
    hub.connection->announceSeasonTurnover();  // a turnover and its resync (the second read supersedes)
    h.clock.flushMicrotasks();
    EXPECT_GE(calendarReads.calls, 6);
}

}  // namespace
}  // namespace hv::testing
