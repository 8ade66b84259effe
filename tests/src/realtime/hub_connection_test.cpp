// The hub protocol client on fake sockets and fake time.

#include "src/realtime/hub_connection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/src/realtime/fake_hub_peer.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing_hub::FakeHubPeer;

constexpr char RS = kHubRecordSeparator;

std::string errorText(const std::exception_ptr& error) {
    return hubErrorText(error);
}

class HubConnectionTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    FakeHubPeer peer;
    std::vector<std::string> logs;  // "<level>|<message>"
    std::vector<std::string> events;
    int tokenReads = 0;
    std::shared_ptr<HubConnection> hub = make();

    void TearDown() override {
        hub.reset();
        clock.flushMicrotasks();
    }

    std::shared_ptr<HubConnection> make(HubRetryPolicy retry = {}) {
        auto created = HubConnection::create({
            .url = "https://hub.test/hubs/state",
            .headers =
                [this] {
                    return ui::HttpHeaders{{"Authorization", "Bearer t" + std::to_string(++tokenReads)}};
                },
            .retryDelay = std::move(retry),
            .logger =
                [this](HubLogLevel level, std::string_view message) {
                    logs.push_back(std::to_string(static_cast<int>(level)) + "|" + std::string(message));
                },
            .connector = peer.connector(),
        });
        created->onClose([this](std::exception_ptr e) { events.push_back("close:" + errorText(e)); });
        created->onReconnecting(
            [this](std::exception_ptr e) { events.push_back("reconnecting:" + errorText(e)); });
        created->onReconnected([this] { events.push_back("reconnected"); });
        return created;
    }

    void connect() {
        auto started = hub->start();
        clock.flushMicrotasks();
        ASSERT_TRUE(started.hasValue()) << (started.hasError() ? errorText(started.errorPtr()) : "pending");
        ASSERT_EQ(hub->state(), HubConnectionState::connected);
    }

    std::string failureOf(const ui::Future<void>& started) {
        clock.flushMicrotasks();
        EXPECT_TRUE(started.hasError());
        return started.hasError() ? errorText(started.errorPtr()) : "";
    }

    bool logged(const std::string& text) const {
        for (const auto& line : logs) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(HubConnectionTest, HandshakeFirstThenInvocationsWithCountingIdsAndFreshHeaders) {
    connect();
    ASSERT_EQ(peer.socket()->sent().size(), 1u);
    EXPECT_EQ(peer.socket()->sent()[0], std::string(R"({"protocol":"json","version":1})") + RS);
    EXPECT_EQ(peer.client().lastAttempt()->request().url, "wss://hub.test/hubs/state");
    EXPECT_EQ(peer.lastHeaders(), (ui::HttpHeaders{{"Authorization", "Bearer t1"}}));

    auto first = hub->invoke("SubscribeTeam", {ui::Json("T1")});
    auto second = hub->invoke("Ping");
    EXPECT_EQ(
        peer.socket()->sent()[1],
        std::string(R"({"type":1,"invocationId":"0","target":"SubscribeTeam","arguments":["T1"]})") + RS);
    EXPECT_EQ(peer.socket()->sent()[2],
              std::string(R"({"type":1,"invocationId":"1","target":"Ping","arguments":[]})") + RS);
    clock.flushMicrotasks();
    EXPECT_TRUE(first.hasValue());
    EXPECT_TRUE(second.hasValue());

    // Ids keep counting across a stop and a new start; headers are read again.
    hub->stop().ignore();
    connect();
    EXPECT_EQ(peer.lastHeaders(), (ui::HttpHeaders{{"Authorization", "Bearer t2"}}));
    hub->invoke("Again").ignore();
    EXPECT_EQ(peer.invocations().back().id, "2");
}

TEST_F(HubConnectionTest, CompletionsSettleTheirInvocation) {
    connect();
    peer.completeInvocations = false;
    struct Case {
        const char* name;
        std::string completion;  // %ID% stands for the invocation id
        bool fails;
        std::string outcome;  // the result's JSON text, or the error text
    };
    const std::vector<Case> cases = {
        {"result", R"({"type":3,"invocationId":"%ID%","result":{"n":7}})", false, R"({"n":7})"},
        {"no result", R"({"type":3,"invocationId":"%ID%"})", false, "null"},
        {"null error", R"({"type":3,"invocationId":"%ID%","error":null,"result":1})", false, "1"},
        {"error wins", R"({"type":3,"invocationId":"%ID%","error":"Not allowed","result":1})", true,
         "Not allowed"},
        {"unknown fields", R"({"type":3,"extra":[1],"invocationId":"%ID%","result":"x","headers":{}})", false,
         R"("x")"},
    };
    for (const Case& c : cases) {
        auto result = hub->invoke("Call");
        const std::string id = peer.invocations().back().id;
        std::string record = c.completion;
        record.replace(record.find("%ID%"), 4, id);
        peer.send(R"({"type":3,"invocationId":"999","result":0})");  // unknown id: ignored
        peer.send(record);
        clock.flushMicrotasks();
        ASSERT_TRUE(result.isComplete()) << c.name;
        if (c.fails) {
            ASSERT_TRUE(result.hasError()) << c.name;
            try {
                std::rethrow_exception(result.errorPtr());
            } catch (const HubException& error) {
                EXPECT_EQ(std::string(error.what()), c.outcome) << c.name;
            } catch (...) {
                ADD_FAILURE() << c.name << ": not a HubException";
            }
        } else {
            ASSERT_TRUE(result.hasValue()) << c.name;
            EXPECT_EQ(result.get().dump(), c.outcome) << c.name;
        }
    }
}

TEST_F(HubConnectionTest, ServerCallsReachHandlersByNameInAnyLetterCase) {
    std::vector<std::string> calls;
    hub->on("UpdateTeamRoster", [&](const ui::JsonArray& arguments) {
        calls.push_back("first:" + std::to_string(arguments.size()));
    });
    hub->on("updateteamroster", [&](const ui::JsonArray&) { throw std::runtime_error("handler broke"); });
    hub->on("UPDATETEAMROSTER", [&](const ui::JsonArray& arguments) {
        calls.push_back("third:" + (arguments.empty() ? std::string("-") : arguments[0].dump()));
    });
    connect();

    peer.send(R"({"type":1,"target":"updateteamroster","arguments":[{"teamId":"T"}]})");
    peer.send(R"({"type":1,"target":"UPDATETEAMROSTER","arguments":"not a list","invocationId":"5"})");
    peer.send(R"({"type":1,"target":"UpdateNothing","arguments":[]})");
    clock.flushMicrotasks();

    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "third:{\"teamId\":\"T\"}", "first:0", "third:-"}));
    EXPECT_TRUE(logged("2|A callback for the method 'updateteamroster' threw error 'handler broke'."));
    EXPECT_TRUE(logged("1|No client method with the name 'UpdateNothing' found."));
    EXPECT_EQ(peer.socket()->sent().size(), 1u);  // server calls are never answered

    hub->off("UpdateTeamRoster");
    calls.clear();
    peer.send(R"({"type":1,"target":"UpdateTeamRoster","arguments":[]})");
    clock.flushMicrotasks();
    EXPECT_TRUE(calls.empty());
}

TEST_F(HubConnectionTest, RecordFramingAcrossFrames) {
    std::vector<std::string> seen;
    hub->on("Note", [&](const ui::JsonArray& arguments) { seen.push_back(arguments.at(0).asString()); });
    // The handshake reply and the first messages arrive in one frame.
    peer.handshakeReply =
        std::string("{}") + RS + R"({"type":1,"target":"Note","arguments":["a"]})" + RS + R"({"type":6})";
    connect();
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));

    const std::string record = R"({"type":1,"target":"Note","arguments":["split"]})";
    peer.sendRaw(record.substr(0, 10));
    peer.sendRaw(record.substr(10, 20));
    clock.flushMicrotasks();
    EXPECT_EQ(seen.size(), 1u);
    peer.sendRaw(record.substr(30) + RS + R"({"type":1,"target":"Note","arguments":["b"]})" + RS);
    peer.sendRaw(std::string(3, RS));
    // Binary frames are text too (malformed UTF-8 replaced).
    peer.socket()->sendBinary(std::string(R"({"type":1,"target":"Note","arguments":["c)") + "\xff" +
                              R"("]})" + RS);
    clock.flushMicrotasks();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "split", "b", "c\xEF\xBF\xBD"}));
}

TEST_F(HubConnectionTest, FailedStartsReportTheirCauseAndLeaveTheConnectionReusable) {
    struct Case {
        const char* name;
        std::function<void(FakeHubPeer&)> script;
        std::function<void(ui::FakeClock&, FakeHubPeer&)> then;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"handshake error",
         [](FakeHubPeer& p) { p.handshakeReply = R"({"error":"Unsupported protocol"})"; },
         {},
         "Server returned handshake error: Unsupported protocol"},
        {"reply not an object",
         [](FakeHubPeer& p) { p.handshakeReply = "[1]"; },
         {},
         "Invalid handshake response"},
        {"reply not JSON",
         [](FakeHubPeer& p) { p.handshakeReply = "{oops"; },
         {},
         "Invalid handshake response"},
        {"refused upgrade",
         [](FakeHubPeer& p) { p.accept = false; },
         {},
         "Unhandled http status code: 401 (Unauthorized)."},
        {"silent after the upgrade", [](FakeHubPeer& p) { p.answerHandshake = false; },
         [](ui::FakeClock& c, FakeHubPeer&) { c.advance(ui::seconds(15)); },
         "Server timeout elapsed during the handshake."},
        {"closed before the reply", [](FakeHubPeer& p) { p.answerHandshake = false; },
         [](ui::FakeClock& c, FakeHubPeer& p) {
             c.flushMicrotasks();
             p.socket()->end();
         },
         "WebSocket closed during handshake."},
        // Without the check after the reply the hub would count as connected with no socket under it.
        {"ended right after the reply", [](FakeHubPeer& p) { p.endAfterHandshake = true; }, {}, "WebSocket closed."},
        {"upgrade never answered", [](FakeHubPeer& p) { p.holdConnections = true; },
         [](ui::FakeClock& c, FakeHubPeer&) { c.advance(ui::seconds(15)); }, "WebSocket opening timed out."},
    };
    for (const Case& c : cases) {
        FakeHubPeer fresh;
        auto connection = HubConnection::create(
            {.url = "https://hub.test/hubs/state",
             .logger = [this](HubLogLevel, std::string_view m) { logs.emplace_back(m); },
             .connector = fresh.connector()});
        c.script(fresh);
        auto started = connection->start();
        clock.flushMicrotasks();
        if (c.then) c.then(clock, fresh);
        EXPECT_EQ(failureOf(started), c.error) << c.name;
        EXPECT_EQ(connection->state(), HubConnectionState::disconnected) << c.name;
        EXPECT_TRUE(logged("Failed to start the connection: " + c.error)) << c.name;

        // A late socket is closed at once; the connection can start again.
        if (auto late = fresh.client().lastAttempt(); late->isPending()) {
            auto socket = late->accept();
            clock.flushMicrotasks();
            EXPECT_TRUE(socket->closedByClient()) << c.name;
        }
        fresh.accept = true;
        fresh.endAfterHandshake = false;
        fresh.holdConnections = false;
        fresh.answerHandshake = true;
        fresh.handshakeReply = "{}";
        auto restarted = connection->start();
        clock.flushMicrotasks();
        EXPECT_TRUE(restarted.hasValue()) << c.name;
        connection->stop().ignore();
        clock.flushMicrotasks();
    }
}

TEST_F(HubConnectionTest, WrongStatesFailAtOnce) {
    auto early = hub->invoke("SubscribeTeam");
    EXPECT_EQ(failureOf(early.then([](const ui::Json&) {})),
              "Cannot send data if the connection is not in the 'Connected' State.");
    connect();
    EXPECT_EQ(failureOf(hub->start()),
              "Cannot start a HubConnection that is not in the 'Disconnected' state.");
}

TEST_F(HubConnectionTest, KeepAlivePingsOnlyAfterFifteenQuietSeconds) {
    connect();
    for (int i = 0; i < 6; ++i) {
        clock.advance(ui::seconds(10));
        hub->invoke("Busy").ignore();
        peer.send(R"({"type":6})");  // the server talks too, so it never times out
    }
    EXPECT_EQ(peer.pings(), 0);
    clock.advance(ui::seconds(14));
    EXPECT_EQ(peer.pings(), 0);
    clock.advance(ui::seconds(1));
    EXPECT_EQ(peer.pings(), 1);
    EXPECT_EQ(peer.socket()->sent().back(), std::string(R"({"type":6})") + RS);
}

TEST_F(HubConnectionTest, SilentServerIsDroppedAfterThirtySecondsAndReconnectedAfterOne) {
    connect();
    auto pending = hub->invoke("Slow");
    peer.completeInvocations = false;
    auto unanswered = hub->invoke("NeverAnswered");
    clock.advance(ui::seconds(29));
    EXPECT_EQ(hub->state(), HubConnectionState::connected);
    clock.advance(ui::seconds(1));
    const std::string timeout = "Server timeout elapsed without receiving a message from the server.";
    EXPECT_EQ(hub->state(), HubConnectionState::reconnecting);
    EXPECT_EQ(events, (std::vector<std::string>{"reconnecting:" + timeout}));
    EXPECT_EQ(failureOf(unanswered.then([](const ui::Json&) {})), timeout);
    EXPECT_TRUE(peer.socket()->closedByClient());
    EXPECT_EQ(failureOf(hub->invoke("DuringTheWait").then([](const ui::Json&) {})),
              "Cannot send data if the connection is not in the 'Connected' State.");

    clock.advance(ui::milliseconds(999));
    EXPECT_EQ(peer.connections(), 1);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_EQ(hub->state(), HubConnectionState::connected);
    EXPECT_EQ(events.back(), "reconnected");
    (void)pending;
}

TEST_F(HubConnectionTest, ReconnectBackOffAndItsRestartAtTheNextDrop) {
    connect();
    peer.accept = false;
    std::vector<std::int64_t> waits;
    std::size_t attempts = peer.attempts();
    auto last = clock.elapsed();
    peer.socket()->fail("reset");
    clock.flushMicrotasks();
    last = clock.elapsed();
    while (waits.size() < 7) {
        clock.advance(ui::milliseconds(500));
        if (peer.attempts() != attempts) {
            attempts = peer.attempts();
            waits.push_back(ui::inMilliseconds(clock.elapsed() - last));
            last = clock.elapsed();
        }
    }
    EXPECT_EQ(waits, (std::vector<std::int64_t>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    EXPECT_TRUE(logged("0|Reconnect attempt failed: Unhandled http status code: 401 (Unauthorized)."));

    peer.accept = true;
    clock.advance(ui::seconds(30));
    ASSERT_EQ(hub->state(), HubConnectionState::connected);
    peer.socket()->end();
    clock.flushMicrotasks();
    const std::size_t before = peer.attempts();
    clock.advance(ui::seconds(1));
    EXPECT_EQ(peer.attempts(), before + 1);
    EXPECT_EQ(hub->state(), HubConnectionState::connected);
}

TEST_F(HubConnectionTest, CloseMessagesWithAndWithoutReconnect) {
    connect();
    peer.send(R"({"type":7,"error":"Server restarting","allowReconnect":true})");
    clock.flushMicrotasks();
    EXPECT_EQ(hub->state(), HubConnectionState::reconnecting);
    EXPECT_EQ(
        events,
        (std::vector<std::string>{"reconnecting:Server returned an error on close: Server restarting"}));
    clock.advance(ui::seconds(1));
    ASSERT_EQ(hub->state(), HubConnectionState::connected);

    auto waiting = hub->invoke("Pending");
    peer.completeInvocations = false;
    auto unanswered = hub->invoke("Unanswered");
    peer.send(R"({"type":7,"error":"Go away"})");
    clock.flushMicrotasks();
    EXPECT_EQ(hub->state(), HubConnectionState::disconnected);
    EXPECT_EQ(events.back(), "close:Server returned an error on close: Go away");
    EXPECT_EQ(failureOf(unanswered.then([](const ui::Json&) {})),
              "Server returned an error on close: Go away");
    clock.advance(ui::seconds(300));
    EXPECT_EQ(peer.connections(), 2);  // no reconnect
    (void)waiting;
}

// The server may put its close message in the same frame as the handshake reply: the start fails
// with the server's reason, whether or not it allows reconnecting.
TEST_F(HubConnectionTest, ACloseSentWithTheHandshakeReplyFailsTheStartWithItsReason) {
    for (const char* close : {R"({"type":7,"error":"Overloaded"})",
                              R"({"type":7,"error":"Overloaded","allowReconnect":true})"}) {
        SCOPED_TRACE(close);
        auto fresh = make();
        peer.handshakeReply = std::string("{}") + RS + close;
        EXPECT_EQ(failureOf(fresh->start()), "Server returned an error on close: Overloaded");
        EXPECT_EQ(fresh->state(), HubConnectionState::disconnected);
    }
}

TEST_F(HubConnectionTest, StopDuringTheReconnectWaitEndsAtOnce) {
    connect();
    peer.socket()->fail("reset");
    clock.flushMicrotasks();
    ASSERT_EQ(hub->state(), HubConnectionState::reconnecting);
    auto stopped = hub->stop();
    clock.flushMicrotasks();
    EXPECT_TRUE(stopped.hasValue());
    EXPECT_EQ(hub->state(), HubConnectionState::disconnected);
    EXPECT_EQ(events, (std::vector<std::string>{"reconnecting:reset", "close:"}));
    clock.advance(ui::seconds(300));
    EXPECT_EQ(peer.attempts(), 1u);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(HubConnectionTest, InvalidJsonDropsTheSocketWithAnError) {
    connect();
    peer.completeInvocations = false;
    auto pending = hub->invoke("Waiting");
    peer.sendRaw(std::string(R"({"type":1,"target":)") + RS);
    clock.flushMicrotasks();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("reconnecting:Invalid hub message: ", 0), 0u) << events[0];
    EXPECT_TRUE(logged("2|Invalid hub message: "));
    EXPECT_EQ(failureOf(pending.then([](const ui::Json&) {})).rfind("Invalid hub message: ", 0), 0u);
    clock.advance(ui::seconds(1));
    EXPECT_EQ(hub->state(), HubConnectionState::connected);

    // Valid JSON that is not an object, or has no type, is dropped silently.
    logs.clear();
    peer.send("[1,2]");
    peer.send(R"({"target":"x"})");
    peer.send(R"({"type":2,"invocationId":"0","item":1})");
    clock.flushMicrotasks();
    EXPECT_EQ(hub->state(), HubConnectionState::connected);
    EXPECT_TRUE(logs.empty());
}

TEST_F(HubConnectionTest, ARecordPastTheLimitDropsTheSocket) {
    connect();
    const auto& request = peer.client().lastAttempt()->request();
    EXPECT_EQ(request.maxMessageBytes, static_cast<std::int64_t>(kMaxHubRecordBytes));
    EXPECT_EQ(request.maxFrameBytes, static_cast<std::int64_t>(kMaxHubRecordBytes));
    peer.completeInvocations = false;
    auto pending = hub->invoke("Waiting");
    const std::string piece(1024 * 1024, 'x');
    for (std::size_t sent = 0; sent < kMaxHubRecordBytes; sent += piece.size()) peer.sendRaw(piece);
    clock.flushMicrotasks();
    EXPECT_TRUE(events.empty());  // exactly the limit still waits for its separator
    peer.sendRaw("x");
    clock.flushMicrotasks();
    const std::string error = "Hub record longer than 16777216 bytes.";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "reconnecting:" + error);
    EXPECT_TRUE(logged("2|" + error));
    EXPECT_EQ(failureOf(pending.then([](const ui::Json&) {})), error);

    // The next socket starts clean.
    std::vector<std::string> seen;
    hub->on("Note", [&](const ui::JsonArray& arguments) { seen.push_back(arguments.at(0).asString()); });
    clock.advance(ui::seconds(1));
    ASSERT_EQ(hub->state(), HubConnectionState::connected);
    peer.invokeClient("Note", "fresh");
    clock.flushMicrotasks();
    EXPECT_EQ(seen, std::vector<std::string>{"fresh"});
}

TEST_F(HubConnectionTest, APolicyThatGivesUpEndsDisconnected) {
    hub = make([](int attempt) -> std::optional<ui::Duration> {
        if (attempt == 0) return ui::seconds(2);
        return std::nullopt;
    });
    connect();
    peer.accept = false;
    peer.socket()->end();
    clock.advance(ui::seconds(2));
    EXPECT_EQ(hub->state(), HubConnectionState::disconnected);
    EXPECT_EQ(events, (std::vector<std::string>{"reconnecting:",
                                                "close:Unhandled http status code: 401 (Unauthorized)."}));
}

}  // namespace
}  // namespace hv
