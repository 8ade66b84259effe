// The state hub connection over a real hub client on fake sockets and fake time.

#include "src/realtime/state_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/realtime/request_once_id.h"
#include "tests/src/realtime/fake_hub_peer.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing_hub::FakeHubPeer;

class StateConnectionTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    FakeHubPeer peer;
    std::vector<std::string> lines;
    std::int64_t turnoverDelay = 12'345;
    std::unique_ptr<StateConnection> connection = std::make_unique<StateConnection>(StateConnectionOptions{
        .hubFactory =
            [this](const std::string& url) {
                return HubConnection::create({.url = url,
                                              .headers = [] { return ui::HttpHeaders{}; },
                                              .logger = [](HubLogLevel, std::string_view) {},
                                              .connector = peer.connector()});
            },
        .hubUrl = "https://manager:hunter2@hub.test/hubs/state",
        .logger = [this](std::string_view line) { lines.emplace_back(line); },
        .turnoverDelayMs = [this] { return turnoverDelay; },
    });

    void TearDown() override {
        connection.reset();
        clock.flushMicrotasks();
    }

    void connect() {
        auto connected = connection->ensureConnected();
        clock.flushMicrotasks();
        ASSERT_TRUE(connected.hasValue());
        ASSERT_EQ(connection->status(), StateConnectionStatus::connected);
    }

    // Drops the socket and lets the hub reconnect after its first wait.
    void dropAndReconnect() {
        peer.socket()->fail("connection reset");
        clock.flushMicrotasks();
        EXPECT_EQ(connection->status(), StateConnectionStatus::reconnecting);
        clock.advance(ui::seconds(1));
        EXPECT_EQ(connection->status(), StateConnectionStatus::connected);
    }

    int count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(StateConnectionTest, TopicsAreJoinedOnceAndLeftWithTheLastRelease) {
    auto first = connection->subscribeTopic({StateTopicKind::team, "T1"});
    auto second = connection->subscribeTopic({StateTopicKind::team, "T1"});
    clock.flushMicrotasks();
    auto world = connection->subscribeTopic({StateTopicKind::world});
    clock.flushMicrotasks();
    EXPECT_TRUE(first.ready.hasValue());
    EXPECT_TRUE(second.ready.hasValue());
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam", "SubscribeWorld"}));
    EXPECT_EQ(peer.invocations()[0].arguments, (ui::JsonArray{ui::Json("T1")}));
    EXPECT_TRUE(peer.invocations()[1].arguments.empty());
    EXPECT_EQ(connection->diagnostics().topics, (std::vector<std::string>{"team:T1", "world"}));
    EXPECT_EQ(count("joined team:T1"), 1);

    first.release();
    first.release();  // a second call of the same release does nothing
    clock.flushMicrotasks();
    EXPECT_EQ(peer.invocations().size(), 2u);
    second.release();
    clock.flushMicrotasks();
    ASSERT_EQ(peer.invocations().size(), 3u);
    EXPECT_EQ(peer.invocations()[2].target, "UnsubscribeTeam");
    EXPECT_EQ(peer.invocations()[2].arguments, (ui::JsonArray{ui::Json("T1")}));
    EXPECT_EQ(connection->diagnostics().topics, (std::vector<std::string>{"world"}));
    world.release();
}

TEST_F(StateConnectionTest, ReleasingDuringTheJoinLeavesRightAfterIt) {
    connect();
    peer.completeInvocations = false;
    auto team = connection->subscribeTopic({StateTopicKind::team, "T1"});
    clock.flushMicrotasks();
    team.release();
    clock.flushMicrotasks();
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam"}));
    peer.completeLater(peer.invocations()[0]);
    clock.flushMicrotasks();
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam", "UnsubscribeTeam"}));
}

TEST_F(StateConnectionTest, ADropRejoinsTheTopicsThenAnnouncesOneResync) {
    int resyncs = 0;
    std::vector<int> lastJoinConnection;
    auto removeResync = connection->onResync([&] {
        ++resyncs;
        lastJoinConnection.push_back(peer.invocations().back().connection);
    });
    auto team = connection->subscribeTopic({StateTopicKind::team, "T1"});
    clock.flushMicrotasks();
    EXPECT_EQ(resyncs, 0);  // never for the first connection of a run

    dropAndReconnect();
    EXPECT_EQ(resyncs, 1);
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam", "SubscribeTeam"}));
    EXPECT_EQ(lastJoinConnection, (std::vector<int>{2}));  // joined again before anyone reads
    EXPECT_EQ(connection->generation(), 2);
    EXPECT_EQ(count("dropped: connection reset"), 1);
    EXPECT_EQ(count("resync announced to 1 listeners"), 1);

    // Released topics stay released after the next drop.
    team.release();
    dropAndReconnect();
    EXPECT_EQ(peer.targets().back(), "UnsubscribeTeam");
    EXPECT_EQ(resyncs, 2);
    removeResync();
}

TEST_F(StateConnectionTest, AStopOrAFailedStartMakesTheNextConnectionResync) {
    int resyncs = 0;
    auto removeResync = connection->onResync([&] { ++resyncs; });
    auto team = connection->subscribeTopic({StateTopicKind::team, "T1"});
    clock.flushMicrotasks();

    connection->stop();
    EXPECT_EQ(connection->status(), StateConnectionStatus::idle);
    EXPECT_EQ(count("stopped with the session"), 1);
    clock.advance(ui::seconds(60));
    EXPECT_EQ(peer.attempts(), 1u);  // stopped for good until asked again
    connect();
    EXPECT_EQ(resyncs, 1);
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam", "SubscribeTeam"}));

    connection->stop();
    peer.accept = false;
    auto refused = connection->ensureConnected();
    clock.flushMicrotasks();
    EXPECT_NE(refused.errorPtr(), nullptr);
    EXPECT_EQ(connection->status(), StateConnectionStatus::disconnected);
    EXPECT_EQ(connection->diagnostics().lastError, "Unhandled http status code: 401 (Unauthorized).");
    peer.accept = true;
    clock.advance(ui::seconds(1));
    EXPECT_EQ(connection->status(), StateConnectionStatus::connected);
    EXPECT_EQ(resyncs, 2);
    EXPECT_EQ(connection->diagnostics().lastError, std::nullopt);
    removeResync();
}

// A stop while the rejoin still waits for the server's answer: the resync belongs to the next
// session, not to the stopped one.
TEST_F(StateConnectionTest, AStopDuringTheRejoinKeepsTheResyncForTheNextSession) {
    int resyncs = 0;
    auto removeResync = connection->onResync([&] { ++resyncs; });
    auto team = connection->subscribeTopic({StateTopicKind::team, "T1"});
    clock.flushMicrotasks();
    connection->stop();
    peer.completeInvocations = false;
    connect();
    ASSERT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam", "SubscribeTeam"}));
    connection->stop();
    clock.flushMicrotasks();
    EXPECT_EQ(resyncs, 0);  // nothing announced by the stopped session

    peer.completeInvocations = true;
    connect();
    EXPECT_EQ(resyncs, 1);
    EXPECT_EQ(count("resync announced to 1 listeners"), 1);
    removeResync();
}

TEST_F(StateConnectionTest, RetriesWaitLongerEachTimeAndStartAgainAfterAConnection) {
    peer.accept = false;
    auto removeHandler = connection->onEvent("UpdateTeamRoster", [](const ui::Json&) {});
    clock.flushMicrotasks();
    std::vector<std::int64_t> waits;
    std::size_t attempts = peer.attempts();
    auto last = clock.elapsed();
    while (waits.size() < 7) {
        clock.advance(ui::milliseconds(500));
        if (peer.attempts() != attempts) {
            attempts = peer.attempts();
            waits.push_back(ui::inMilliseconds(clock.elapsed() - last));
            last = clock.elapsed();
        }
    }
    EXPECT_EQ(waits, (std::vector<std::int64_t>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    EXPECT_EQ(count("retrying in 1000 ms (attempt 1)"), 1);
    EXPECT_EQ(count("retrying in 30000 ms (attempt 7)"), 1);
    EXPECT_EQ(connection->diagnostics().retryAttempt, 8);

    peer.accept = true;
    clock.advance(ui::seconds(30));
    ASSERT_EQ(connection->status(), StateConnectionStatus::connected);
    EXPECT_EQ(connection->diagnostics().retryAttempt, 0);
    // A close that forbids reconnecting: the connection's own schedule starts again at 1 s.
    peer.send(R"({"type":7,"error":"maintenance"})");
    clock.flushMicrotasks();
    EXPECT_EQ(connection->status(), StateConnectionStatus::disconnected);
    EXPECT_EQ(count("closed: Server returned an error on close: maintenance"), 1);
    EXPECT_EQ(count("retrying in 1000 ms (attempt 1)"), 2);
    clock.advance(ui::seconds(1));
    EXPECT_EQ(connection->status(), StateConnectionStatus::connected);
    removeHandler();
}

TEST_F(StateConnectionTest, EventsReachTheirHandlersButOwnEchoesAreDroppedOnce) {
    std::vector<std::string> seen;
    // A handler that throws is reported; the other handlers of the event still run.
    auto broken = connection->onEvent("UpdateTeamRoster", [](const ui::Json&) { throw std::runtime_error("bad"); });
    auto roster = connection->onEvent(
        "UpdateTeamRoster", [&](const ui::Json& payload) { seen.push_back("roster " + payload.dump()); });
    auto live = connection->onEvent(
        "UpdateLiveScore", [&](const ui::Json& payload) { seen.push_back("live " + payload.dump()); });
    auto unknown =
        connection->onEvent("UpdateSomethingElse", [&](const ui::Json&) { seen.push_back("unknown"); });
    clock.flushMicrotasks();

    const std::string own = newRequestOnceId();
    std::string shouted = own;
    std::transform(shouted.begin(), shouted.end(), shouted.begin(), [](char c) { return std::toupper(c); });
    peer.invokeClient("UpdateTeamRoster", ui::Json::object({{"origin", shouted}}));
    peer.invokeClient("UpdateTeamRoster", ui::Json::object({{"origin", own}}));  // forgotten: foreign now
    peer.invokeClient("UpdateTeamRoster", ui::Json("not an object"));
    peer.invokeClient("UpdateLiveScore", ui::Json::object({{"matchId", "M"}}));
    peer.invokeClient("UpdateSomethingElse", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(seen, (std::vector<std::string>{"roster {\"origin\":\"" + own + "\"}", "roster {}",
                                              "live {\"matchId\":\"M\"}"}));

    roster();
    broken();
    peer.invokeClient("UpdateTeamRoster", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(seen.size(), 3u);
    live();
    unknown();
}

TEST_F(StateConnectionTest, AvailabilityNeedsABooleanAndReadsItsDates) {
    std::vector<bool> heard;
    auto removeListener =
        connection->onGameServerAvailability([&](bool available) { heard.push_back(available); });
    connect();
    peer.invokeClient("UpdateGameServerAvailability", ui::Json::object({{"isAvailable", "false"}}));
    clock.flushMicrotasks();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(connection->gameServerAvailable(), std::nullopt);

    peer.invokeClient(
        "UpdateGameServerAvailability",
        ui::Json::object(
            {{"isAvailable", false}, {"catchingUpAt", "2026-01-01T01:00:00+01:00"}, {"aheadAt", "soon"}}));
    clock.flushMicrotasks();
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_EQ(connection->gameServerAvailable(), false);
    EXPECT_EQ(connection->catchingUpAtMs(), 1'767'225'600'000);
    EXPECT_EQ(connection->aheadAtMs(), std::nullopt);
    connection->stop();
    EXPECT_EQ(connection->gameServerAvailable(), std::nullopt);
    removeListener();
}

TEST_F(StateConnectionTest, ASeasonTurnoverWaitsItsRandomDelayThenResyncs) {
    std::vector<std::string> order;
    auto turnover = connection->onSeasonTurnover([&] { order.push_back("turnover"); });
    auto resync = connection->onResync([&] { order.push_back("resync"); });
    connect();
    peer.invokeClient("UpdateSeasonTurnedOver", ui::Json::object());
    clock.advance(ui::milliseconds(12'344));
    EXPECT_TRUE(order.empty());
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(order, (std::vector<std::string>{"turnover", "resync"}));
    EXPECT_EQ(count("season turned over: reading everything again"), 1);

    turnoverDelay = 0;
    connection->scheduleSeasonTurnover();
    clock.flushMicrotasks();
    clock.advance(ui::milliseconds(0));
    EXPECT_EQ(order.size(), 4u);

    // A burst of turnover events is read once.
    order.clear();
    turnoverDelay = 5'000;
    for (int i = 0; i < 1000; ++i) peer.invokeClient("UpdateSeasonTurnedOver", ui::Json::object());
    connection->scheduleSeasonTurnover();
    clock.advance(ui::seconds(30));
    EXPECT_EQ(order, (std::vector<std::string>{"turnover", "resync"}));
    turnover();
    resync();
}

TEST_F(StateConnectionTest, LogKeepsTheLatestHundredAndDiagnosticsHideUserInformation) {
    peer.accept = false;
    auto removeHandler = connection->onEvent("UpdateTeamRoster", [](const ui::Json&) {});
    clock.advance(ui::seconds(3600));
    const StateConnectionDiagnostics diagnostics = connection->diagnostics();
    EXPECT_GT(lines.size(), 100u);
    ASSERT_EQ(diagnostics.log.size(), 100u);
    EXPECT_EQ(diagnostics.log.back().message, lines.back());
    EXPECT_EQ(diagnostics.log.front().message, lines[lines.size() - 100]);
    EXPECT_EQ(diagnostics.hubUrl, "https://hub.test/hubs/state");
    EXPECT_EQ(diagnostics.transport, "WebSockets");
    EXPECT_EQ(diagnostics.status, StateConnectionStatus::disconnected);
    for (const auto& entry : diagnostics.log) EXPECT_EQ(entry.message.find("hunter2"), std::string::npos);
    removeHandler();
}

}  // namespace
}  // namespace hv
