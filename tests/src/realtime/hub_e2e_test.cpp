// End to end: the hub client over the real Qt WebSocket against the test hub server on loopback,
// with timers on fake time.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "src/auth/auth_session.h"
#include "src/realtime/hub_connection.h"
#include "src/realtime/state_connection.h"
#include "tests/src/realtime/hub_test_server.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing_http::pumpUntil;
using testing_hub::HubTestServer;

constexpr char RS = kHubRecordSeparator;

class HubEndToEndTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    HubTestServer server;
    std::string token = "token-A";
    std::vector<std::string> handled;
    std::vector<std::string> events;
    std::vector<std::string> logs;
    std::shared_ptr<HubConnection> hub;

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        hub = make();
    }
    void TearDown() override {
        if (hub) hub->stop().ignore();
        hub.reset();
        pump(20);
    }

    std::shared_ptr<HubConnection> make() {
        auto created = HubConnection::create({
            .url = server.url(),
            .headers =
                [this] {
                    return ui::HttpHeaders{{"Authorization", "Bearer " + token}};
                },
            .logger = [this](HubLogLevel, std::string_view message) { logs.emplace_back(message); },
            .allowPlainLoopback = true,
        });
        created->on("Note", [this](const ui::JsonArray& arguments) {
            handled.push_back(arguments.empty() ? "" : arguments[0].asString());
        });
        created->onReconnecting(
            [this](std::exception_ptr e) { events.push_back("reconnecting:" + hubErrorText(e)); });
        created->onReconnected([this] { events.push_back("reconnected"); });
        created->onClose([this](std::exception_ptr e) { events.push_back("close:" + hubErrorText(e)); });
        return created;
    }

    void connect() {
        auto started = hub->start();
        ASSERT_TRUE(pumpUntil(clock, [&] { return started.isComplete(); }));
        ASSERT_TRUE(started.hasValue()) << hubErrorText(started.errorPtr());
    }

    // Lets real network events through for a while (to show that nothing else happens).
    void pump(int ms) {
        QElapsedTimer elapsed;
        elapsed.start();
        pumpUntil(clock, [&] { return elapsed.elapsed() >= ms; });
    }

    bool waitFor(HubConnectionState state) {
        return pumpUntil(clock, [&] { return hub->state() == state; });
    }

    // A record the server sends after the frames under test; once it arrives, they were handled.
    bool sentinelArrives() {
        server.invokeClient("Note", R"(["end"])");
        return pumpUntil(clock, [&] { return !handled.empty() && handled.back() == "end"; });
    }
};

TEST_F(HubEndToEndTest, HandshakeInvocationsAndCompletionsOnTheWire) {
    connect();
    ASSERT_EQ(server.upgrades().size(), 1u);
    EXPECT_EQ(server.upgrades()[0].target, "/hubs/state");
    EXPECT_EQ(server.upgrades()[0].header("Authorization"), "Bearer token-A");
    ASSERT_FALSE(server.frames(0).empty());
    EXPECT_EQ(server.frames(0)[0], std::string(R"({"protocol":"json","version":1})") + RS);

    auto echoed = hub->invoke("Echo", {ui::Json(1), ui::Json("x")});
    ASSERT_TRUE(pumpUntil(clock, [&] { return echoed.isComplete(); }));
    EXPECT_EQ(echoed.get().dump(), R"([1,"x"])");
    EXPECT_EQ(server.frames(0)[1],
              std::string(R"({"type":1,"invocationId":"0","target":"Echo","arguments":[1,"x"]})") + RS);

    server.completion = [](const std::string& record) -> std::optional<std::string> {
        const ui::Json message = ui::Json::parse(record);
        return R"({"type":3,"invocationId":)" + message["invocationId"].dump() +
               R"(,"error":"Not your team"})";
    };
    auto refused = hub->invoke("SubscribeTeam", {ui::Json("T9")});
    ASSERT_TRUE(pumpUntil(clock, [&] { return refused.isComplete(); }));
    ASSERT_TRUE(refused.hasError());
    EXPECT_EQ(hubErrorText(refused.errorPtr()), "Not your team");
}

TEST_F(HubEndToEndTest, EveryServerMessageKindOnTheWire) {
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        std::vector<std::string> handled;  // the "Note" arguments that reach the handler
    };
    const std::string note = R"({"type":1,"target":"Note","arguments":["split"]})";
    const std::vector<Case> cases = {
        {"invocation", {std::string(R"({"type":1,"target":"Note","arguments":["a"]})") + RS}, {"a"}},
        {"target in another letter case",
         {std::string(R"({"type":1,"target":"NOTE","arguments":["c"]})") + RS},
         {"c"}},
        {"several records in one frame",
         {std::string(R"({"type":1,"target":"Note","arguments":["a"]})") + RS + R"({"type":6})" + RS +
          R"({"type":1,"target":"Note","arguments":["b"]})" + RS},
         {"a", "b"}},
        {"a record split across frames",
         {note.substr(0, 7), note.substr(7, 20), note.substr(27) + RS},
         {"split"}},
        {"unknown fields ignored",
         {std::string(
              R"({"headers":{"h":"v"},"type":1,"streamIds":[],"target":"Note","invocationId":"4","arguments":["u"],"x":null})") +
          RS},
         {"u"}},
        {"ping", {std::string(R"({"type":6})") + RS}, {}},
        {"stream item", {std::string(R"({"type":2,"invocationId":"0","item":5})") + RS}, {}},
        {"completion of an unknown invocation",
         {std::string(R"({"type":3,"invocationId":"42","result":1})") + RS},
         {}},
        {"separators only", {std::string(3, RS)}, {}},
    };
    connect();
    for (const Case& c : cases) {
        handled.clear();
        for (const auto& frame : c.frames) server.sendRaw(frame);
        ASSERT_TRUE(sentinelArrives()) << c.name;
        handled.pop_back();
        EXPECT_EQ(handled, c.handled) << c.name;
        EXPECT_EQ(hub->state(), HubConnectionState::connected) << c.name;
    }
    EXPECT_EQ(server.peerCount(), 1);

    // Invalid JSON: the client drops the socket with an error and reconnects.
    server.sendRaw(std::string(R"({"type":1,"target":)") + RS);
    ASSERT_TRUE(waitFor(HubConnectionState::reconnecting));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("reconnecting:Invalid hub message: ", 0), 0u) << events[0];
    EXPECT_TRUE(pumpUntil(clock, [&] { return !server.peerOpen(0); }));
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(waitFor(HubConnectionState::connected));
    EXPECT_EQ(server.peerCount(), 2);
}

TEST_F(HubEndToEndTest, CloseMessagesWithAndWithoutAllowReconnect) {
    connect();
    server.closeWith("Server restarting", true);
    ASSERT_TRUE(waitFor(HubConnectionState::reconnecting));
    EXPECT_EQ(
        events,
        (std::vector<std::string>{"reconnecting:Server returned an error on close: Server restarting"}));
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(waitFor(HubConnectionState::connected));
    EXPECT_EQ(events.back(), "reconnected");

    server.closeWith("Signed out elsewhere", false);
    ASSERT_TRUE(waitFor(HubConnectionState::disconnected));
    EXPECT_EQ(events.back(), "close:Server returned an error on close: Signed out elsewhere");
    clock.advance(ui::seconds(60));
    pump(50);
    EXPECT_EQ(server.peerCount(), 2);

    // A close message without an error, and without allowReconnect, still ends the connection.
    connect();
    server.closeWith(std::nullopt, false);
    ASSERT_TRUE(waitFor(HubConnectionState::disconnected));
    EXPECT_EQ(events.back(), "close:");
}

TEST_F(HubEndToEndTest, ASilentServerIsDroppedAfterThirtySeconds) {
    connect();
    clock.advance(ui::seconds(15));
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.records().size() == 2; }));
    EXPECT_EQ(server.records()[1].text, R"({"type":6})");  // the client's keep-alive
    clock.advance(ui::seconds(15));
    ASSERT_TRUE(waitFor(HubConnectionState::reconnecting));
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "reconnecting:Server timeout elapsed without receiving a message from the server."}));
    EXPECT_TRUE(pumpUntil(clock, [&] { return !server.peerOpen(0); }));  // the client closed its socket
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(waitFor(HubConnectionState::connected));
    EXPECT_EQ(server.peerCount(), 2);
}

TEST_F(HubEndToEndTest, ARefusedUpgradeFailsTheStart) {
    server.refuseUpgrade = [](const testing_hub::UpgradeRequest&) { return std::optional<int>(401); };
    auto started = hub->start();
    ASSERT_TRUE(pumpUntil(clock, [&] { return started.isComplete(); }));
    ASSERT_TRUE(started.hasError());
    EXPECT_NE(hubErrorText(started.errorPtr()).find("401"), std::string::npos)
        << hubErrorText(started.errorPtr());
    EXPECT_EQ(hub->state(), HubConnectionState::disconnected);
    EXPECT_EQ(server.refusedUpgrades(), 1);
    EXPECT_EQ(server.peerCount(), 0);
}

TEST_F(HubEndToEndTest, BackOffBetweenRefusedAttemptsAndItsResetAfterAConnection) {
    connect();
    bool refuse = true;
    server.refuseUpgrade = [&](const testing_hub::UpgradeRequest&) {
        return refuse ? std::optional<int>(503) : std::nullopt;
    };
    server.drop();
    ASSERT_TRUE(waitFor(HubConnectionState::reconnecting));
    auto failures = [&] {
        return std::count_if(logs.begin(), logs.end(), [](const std::string& line) {
            return line.rfind("Reconnect attempt failed: ", 0) == 0;
        });
    };
    for (int delay : {1000, 2000, 4000, 8000}) {
        const int refused = server.refusedUpgrades();
        const auto failed = failures();
        clock.advance(ui::milliseconds(delay - 1));
        pump(30);
        EXPECT_EQ(server.refusedUpgrades(), refused) << delay;
        clock.advance(ui::milliseconds(1));
        // Once the client has seen the refusal, its next wait is armed.
        ASSERT_TRUE(pumpUntil(clock, [&] { return failures() == failed + 1; })) << delay;
        EXPECT_EQ(server.refusedUpgrades(), refused + 1) << delay;
    }
    refuse = false;
    clock.advance(ui::seconds(16));
    ASSERT_TRUE(waitFor(HubConnectionState::connected));

    server.drop();
    ASSERT_TRUE(waitFor(HubConnectionState::reconnecting));
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(waitFor(HubConnectionState::connected));
    EXPECT_EQ(server.peerCount(), 3);
}

TEST_F(HubEndToEndTest, ATokenChangeWhileConnectedIsUsedFromTheNextConnection) {
    connect();
    token = "token-B";
    pump(50);
    EXPECT_EQ(server.upgrades().size(), 1u);  // the open connection is not touched
    EXPECT_EQ(hub->state(), HubConnectionState::connected);
    server.drop();
    ASSERT_TRUE(waitFor(HubConnectionState::reconnecting));
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(waitFor(HubConnectionState::connected));
    ASSERT_EQ(server.upgrades().size(), 2u);
    EXPECT_EQ(server.upgrades()[1].header("Authorization"), "Bearer token-B");
}

TEST_F(HubEndToEndTest, TheSessionTokenNeverReachesLogsOrDiagnostics) {
    if (!developerBuild()) GTEST_SKIP() << "plain loopback hubs are refused outside developer builds";
    const std::string secret = "tok-RECOGNISABLE-7f3a9c";
    ui::DebugLogCapture capture;
    authSession().setToken(secret);
    hub.reset();

    int refusals = 1;
    server.refuseUpgrade = [&](const testing_hub::UpgradeRequest&) {
        return refusals-- > 0 ? std::optional<int>(401) : std::nullopt;
    };
    auto state = std::make_unique<StateConnection>(StateConnectionOptions{.hubUrl = server.url()});
    auto team = state->subscribeTopic({StateTopicKind::team, "T1"});
    ASSERT_TRUE(pumpUntil(clock, [&] { return state->status() == StateConnectionStatus::disconnected; }));
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(pumpUntil(clock, [&] { return state->status() == StateConnectionStatus::connected; }));
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.records().size() >= 2; }));  // handshake, SubscribeTeam
    EXPECT_EQ(server.upgrades().back().header("Authorization"), "Bearer " + secret);

    server.closeWith("bye " + std::string("now"), true);
    ASSERT_TRUE(pumpUntil(clock, [&] { return state->status() == StateConnectionStatus::reconnecting; }));
    clock.advance(ui::seconds(1));
    ASSERT_TRUE(pumpUntil(clock, [&] { return state->status() == StateConnectionStatus::connected; }));
    server.sendRaw(std::string("{broken") + RS);
    ASSERT_TRUE(pumpUntil(clock, [&] { return state->status() == StateConnectionStatus::reconnecting; }));

    const StateConnectionDiagnostics diagnostics = state->diagnostics();
    std::vector<std::string> texts = capture.lines();
    for (const auto& entry : diagnostics.log) texts.push_back(entry.message);
    texts.push_back(diagnostics.lastError.value_or(""));
    texts.push_back(diagnostics.hubUrl);
    EXPECT_TRUE(capture.contains("[state] start failed: "));
    EXPECT_TRUE(capture.contains("[signalr] Error: Failed to start the connection: "));
    EXPECT_TRUE(capture.contains("[signalr] Error: Invalid hub message: "));
    for (const auto& text : texts) EXPECT_EQ(text.find(secret), std::string::npos) << text;

    team.release();
    state.reset();
    authSession().clear();
    pump(20);
}

}  // namespace
}  // namespace hv
