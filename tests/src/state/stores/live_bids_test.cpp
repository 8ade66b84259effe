// Live bids: the list built from a bid history, loads on fake time with their triggers (state hub
// events, economy changes, the expiry timer), superseded and failed loads, inactive teams, and the
// bid portraits.

#include "src/state/stores/live_bids.h"

#include <gtest/gtest.h>

#include "src/api/economy_changes.h"
#include "src/api/errors.h"
#include "src/state/current_team.h"
#include "src/state/preferences_provider.h"
#include "src/state/preferences_store.h"
#include "src/utils/js_date.h"
#include "tests/src/state/stores/store_test_support.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

// Auction ends relative to the fake clock's start (2026-01-01T00:00:00Z).
std::string at(int seconds) {
    return formatIsoUtc(1'767'225'600'000 + std::int64_t(seconds) * 1000);
}

BidHistoryAuction auction(const std::string& id, const std::string& endsOn, std::optional<std::string> playerId = "p",
                          std::string firstName = "Ann", std::string lastName = "Lee") {
    return BidHistoryAuction(BidHistoryAuction::Fields{.auctionId = id,
                                                       .playerId = std::move(playerId),
                                                       .firstName = std::move(firstName),
                                                       .lastName = std::move(lastName),
                                                       .endsOn = endsOn,
                                                       .amount = JsNum(1000)});
}

BidHistory history(std::vector<BidHistoryAuction> current, std::vector<BidHistoryAuction> previous = {}) {
    return BidHistory(BidHistory::Fields{.currentBids = std::move(current), .previousBids = std::move(previous)});
}

std::vector<std::string> ids(const std::vector<LiveBid>& bids) {
    std::vector<std::string> out;
    for (const auto& bid : bids) out.push_back(bid.auctionId + (bid.leading ? "+" : "-"));
    return out;
}

std::shared_ptr<const ManagedTeam> team(const std::string& id, std::optional<std::string> type = std::nullopt) {
    return std::make_shared<const ManagedTeam>(makeTeam(id, "", std::move(type)));
}

TEST(LiveBidsOf, OutbidFirstThenLeadingEachByEndWithoutEndedOrRepeatedAuctions) {
    const auto bids = liveBidsOf(history({auction("c2", at(200)), auction("c1", at(100)), auction("both", at(50)),
                                          auction("ended", at(-1)), auction("never", "soon"), auction("c1", at(300))},
                                         {auction("p2", at(90)), auction("both", at(50)), auction("p1", at(10))}),
                                 1'767'225'600'000);
    EXPECT_EQ(ids(bids), (std::vector<std::string>{"p1-", "both-", "p2-", "c1+", "c2+"}));
    const auto named = liveBidsOf(history({auction("a", at(5), "p", "  Ann", "")}), 1'767'225'600'000);
    EXPECT_EQ(named.at(0).name, "Ann");
    EXPECT_TRUE(liveBidsOf(history({auction("now", at(0))}), 1'767'225'600'000).empty()) << "ends now: ended";
}

class LiveBidsTest : public ::testing::Test {
protected:
    void start(std::shared_ptr<const ManagedTeam> current = team("T")) {
        h.start({stateConnectionProvider.overrideWithValue(hub.connection),
                 selectedTeamProvider.overrideWithValue(std::move(current)),
                 liveBidsReaderProvider.overrideWithValue([this](const std::string& teamId) {
                     teamsRead.push_back(teamId);
                     return reads.next();
                 }),
                 liveBidsClockProvider.overrideWithValue([this] { return h.clock.nowMs(); })});
        subscriptions.push_back(h.container->listen(liveBidsProvider, [this](const auto&, const auto&) { ++changes; }));
        h.clock.flushMicrotasks();
    }
    void TearDown() override {
        subscriptions.clear();
        h.stop();
        hub.connection.reset();
        h.clock.runAllTimers();
    }
    std::vector<std::string> bids() { return ids(h.container->read(liveBidsProvider)); }
    void switchTo(std::shared_ptr<const ManagedTeam> current) {
        h.container->updateOverrides({stateConnectionProvider.overrideWithValue(hub.connection),
                                      selectedTeamProvider.overrideWithValue(std::move(current)),
                                      liveBidsReaderProvider.overrideWithValue([this](const std::string& teamId) {
                                          teamsRead.push_back(teamId);
                                          return reads.next();
                                      }),
                                      liveBidsClockProvider.overrideWithValue([this] { return h.clock.nowMs(); })});
        h.clock.flushMicrotasks();
    }

    MemoryKeyValueStore preferenceStorage;
    PreferencesStore preferences{PreferencesStore::Options{&preferenceStorage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride usePreferences{preferences};
    StoreHarness h;
    HubFixture hub;
    PendingReads<BidHistory> reads;
    std::vector<std::string> teamsRead;
    int changes = 0;
    std::vector<ui::ProviderSubscription> subscriptions;
};

TEST_F(LiveBidsTest, LoadsAfterBuildFollowsItsAuctionsAndKeepsAnUnchangedListQuiet) {
    start();
    ASSERT_EQ(reads.calls, 1);
    reads.answer(history({auction("a1", at(100))}, {auction("a2", at(200))}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(bids(), (std::vector<std::string>{"a2-", "a1+"}));
    EXPECT_EQ(hub.topicCalls(), (std::vector<std::string>{"SubscribeAuction a2", "SubscribeAuction a1"}));

    const int before = changes;
    hub.peer.invokeClient("UpdateAuction", ui::Json::object({{"auctionId", "other"}, {"teamId", "X"}}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(reads.calls, 1) << "an auction of another team, not listed";
    hub.peer.invokeClient("UpdateAuction", ui::Json::object({{"auctionId", "a1"}}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(reads.calls, 2);
    reads.answer(history({auction("a1", at(100))}, {auction("a2", at(200))}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(changes, before) << "the same eight fields for every bid";

    hub.peer.invokeClient("UpdateTeamBids", ui::Json::object({{"teamId", "T"}}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(reads.calls, 3);
    reads.answer(history({auction("a1", at(100))}));
    h.clock.flushMicrotasks();
    notifyEconomyChanged();
    h.clock.flushMicrotasks();
    EXPECT_EQ(reads.calls, 4);
}

TEST_F(LiveBidsTest, TheExpiryTimerReloadsJustAfterTheEarliestEnd) {
    start();
    reads.answer(history({auction("a1", at(100)), auction("a3", at(300))}));
    h.clock.flushMicrotasks();
    hub.advanceKeepingAlive(h.clock, ui::milliseconds(100'249));
    EXPECT_EQ(reads.calls, 1);
    hub.advanceKeepingAlive(h.clock, ui::milliseconds(1));
    ASSERT_EQ(reads.calls, 2);
    reads.answer(history({auction("a1", at(100)), auction("a3", at(300))}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(bids(), std::vector<std::string>{"a3+"}) << "the ended auction is gone";
}

TEST_F(LiveBidsTest, OnlyTheNewestLoadCountsAndAFailureKeepsTheList) {
    start();
    reads.answer(history({auction("a1", at(100))}));
    h.clock.flushMicrotasks();
    notifyEconomyChanged();
    notifyEconomyChanged();
    h.clock.flushMicrotasks();
    ASSERT_EQ(reads.waiting.size(), 2u);
    reads.answer(history({auction("stale", at(100))}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(bids(), std::vector<std::string>{"a1+"});
    ui::DebugLogCapture log;
    reads.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_EQ(bids(), std::vector<std::string>{"a1+"});
    EXPECT_TRUE(log.contains("[read] team/GetBidHistory (live bids) failed")) << ::testing::PrintToString(log.lines());
}

TEST_F(LiveBidsTest, AnotherTeamEmptiesTheListAndANationalTeamStopsEverything) {
    start();
    reads.answer(history({auction("a1", at(100))}));
    h.clock.flushMicrotasks();
    switchTo(team("T2"));
    EXPECT_TRUE(bids().empty()) << "before the new team's first load";
    EXPECT_EQ(teamsRead, (std::vector<std::string>{"T", "T2"}));
    reads.answer(history({auction("b1", at(100))}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(bids(), std::vector<std::string>{"b1+"});

    switchTo(team("N", "SeniorNationalTeam"));
    EXPECT_TRUE(bids().empty());
    notifyEconomyChanged();
    hub.peer.invokeClient("UpdateTeamBids", ui::Json::object({{"teamId", "N"}}));
    hub.advanceKeepingAlive(h.clock, ui::seconds(200));
    EXPECT_EQ(reads.calls, 2) << "no loads, events or timers for a national team";
}

TEST_F(LiveBidsTest, ThePreferenceSwitchesTheListOff) {
    auto off = preferences.current();
    off.showActiveBids = false;
    preferences.update(off);
    start();
    EXPECT_EQ(reads.calls, 0);
    EXPECT_TRUE(bids().empty());
    auto on = preferences.current();
    on.showActiveBids = true;
    preferences.update(on);
    h.clock.flushMicrotasks();
    EXPECT_EQ(reads.calls, 1);
}

TEST(LiveBidPortrait, ReadsThePlayerOrTheStaffAuctionAndShowsNoFaceOnFailure) {
    StoreHarness h;
    PendingReads<ApiPlayer> players;
    PendingReads<MarketStaff> staff;
    std::vector<std::string> staffAsked;
    h.start({liveBidPortraitReadersProvider.overrideWithValue(LiveBidPortraitReaders{
        .player = [&](const std::string&) { return players.next(); },
        .staffAuction =
            [&](const std::string& auctionId, std::optional<std::string> type) {
                staffAsked.push_back(auctionId + "/" + type.value_or("-"));
                return staff.next();
            },
    })});
    const LiveBidPortraitKey player{"a1", "p1", std::nullopt};
    const LiveBidPortraitKey coach{"a2", std::nullopt, "Coach"};
    h.keep(liveBidPortraitProvider(player));
    h.keep(liveBidPortraitProvider(coach));
    EXPECT_EQ(staffAsked, std::vector<std::string>{"a2/Coach"});
    players.answer(ApiPlayer());
    ui::DebugLogCapture log;
    staff.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_TRUE(h.container->read(liveBidPortraitProvider(player)).value()->player.has_value());
    EXPECT_EQ(h.container->read(liveBidPortraitProvider(coach)).value(), std::nullopt);
    EXPECT_TRUE(log.contains("[read] liveBid.staffPortrait failed"));
}

}  // namespace
}  // namespace hv::testing
