#pragma once
// The client of the server's realtime hubs: the JSON hub protocol (hub_protocol.h) in text frames over
// a WebSocket. A connection opens its socket with fresh headers, performs the handshake, sends
// invocations and matches their completions, dispatches the server's calls to handlers by method name
// (in any letter case), pings after 15 s without sending, drops a server silent for 30 s, and after an
// unplanned drop reconnects on its retry policy. A record that is not JSON drops the socket like a
// broken one (so the owner reconnects and reads again rather than miss an event). It knows nothing of
// what the methods mean.
//
//   auto hub = HubConnection::create({.url = baseUrl + "/hubs/state"});
//   hub->on("UpdateTeamRoster", [](const ui::JsonArray& arguments) { ... });
//   co_await hub->start();
//   auto joined = hub->invoke("SubscribeTeam", {teamId});
//
// Everything runs on the UI thread; timers run on the scheduler's clock. Handler and listener
// exceptions never escape (they are logged or ignored). Log lines go to the logger: signalrLogger
// prints warnings and worse as "[signalr] <Level>: <message>".

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "src/realtime/hub_protocol.h"
#include "src/realtime/hub_socket.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/core/stream.h"

namespace hv {

enum class HubConnectionState { disconnected, connecting, connected, disconnecting, reconnecting };
enum class HubLogLevel { information, warning, error, critical };

// "Disconnected", "Connecting", ...
std::string_view hubConnectionStateName(HubConnectionState state);

// An invocation the server completed with an error; what() is the server's text.
class HubException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The connection is in the wrong state, the server refused the handshake or closed with an error.
class HubStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The socket did not open, or the server stayed silent, for too long.
class HubTimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using HubHandler = std::function<void(const ui::JsonArray& arguments)>;
// Close and reconnecting listeners get the error, or null when there is none.
using HubErrorListener = std::function<void(std::exception_ptr error)>;
// The wait before reconnect attempt `attempt` (from 0), or nothing to stop reconnecting.
using HubRetryPolicy = std::function<std::optional<ui::Duration>(int attempt)>;
using HubHeadersProvider = std::function<ui::HttpHeaders()>;
using HubLogger = std::function<void(HubLogLevel level, std::string_view message)>;

// 1, 2, 4, 8, 16 s, then 30 s for every later attempt; never gives up.
std::optional<ui::Duration> exponentialRetryDelay(int attempt);
// "Authorization": "Bearer " and the session token when there is one; nothing otherwise. Read anew for
// every connection attempt.
ui::HttpHeaders hubRequestHeaders();
// Prints warnings, errors and critical lines through the debug log; information is dropped.
void signalrLogger(HubLogLevel level, std::string_view message);
// The text of an error for logs and messages: what() of a standard exception.
std::string hubErrorText(const std::exception_ptr& error);

// What other code holds of a hub.
class HubConnectionBase {
public:
    virtual ~HubConnectionBase() = default;
    virtual HubConnectionState state() const = 0;
    // Completes once the socket is open and the handshake succeeded. Only from `disconnected`.
    virtual ui::Future<void> start() = 0;
    // Completes once the connection is `disconnected`; never fails.
    virtual ui::Future<void> stop() = 0;
    // The server's result (null when it sent none). Fails at once unless `connected`.
    virtual ui::Future<ui::Json> invoke(std::string method, ui::JsonArray arguments = {}) = 0;
    // Handlers of one name (compared without regard to letter case) run in registration order.
    virtual void on(std::string_view method, HubHandler handler) = 0;
    // Removes every handler of that name.
    virtual void off(std::string_view method) = 0;
    virtual void onClose(HubErrorListener listener) = 0;
    virtual void onReconnecting(HubErrorListener listener) = 0;
    virtual void onReconnected(std::function<void()> listener) = 0;
};

struct HubConnectionOptions {
    std::string url{};               // the hub's http or https address
    HubHeadersProvider headers{};    // default: hubRequestHeaders
    HubRetryPolicy retryDelay{};     // default: exponentialRetryDelay
    HubLogger logger{};              // default: signalrLogger
    HubSocketConnector connector{};  // default: connectHubSocket
    // Unencrypted connections to loopback hosts (default: only in developer builds).
    bool allowPlainLoopback = developerBuild();
};

class HubConnection final : public HubConnectionBase, public std::enable_shared_from_this<HubConnection> {
public:
    static constexpr ui::Duration handshakeTimeout = ui::seconds(15);
    static constexpr ui::Duration serverTimeout = ui::seconds(30);
    static constexpr ui::Duration keepAliveInterval = ui::seconds(15);

    static std::shared_ptr<HubConnection> create(HubConnectionOptions options);
    ~HubConnection() override;
    HubConnection(const HubConnection&) = delete;
    HubConnection& operator=(const HubConnection&) = delete;

    HubConnectionState state() const override { return state_; }
    ui::Future<void> start() override;
    ui::Future<void> stop() override;
    ui::Future<ui::Json> invoke(std::string method, ui::JsonArray arguments = {}) override;
    void on(std::string_view method, HubHandler handler) override;
    void off(std::string_view method) override;
    void onClose(HubErrorListener listener) override;
    void onReconnecting(HubErrorListener listener) override;
    void onReconnected(std::function<void()> listener) override;

    const std::string& url() const { return options_.url; }
    // Handles one received frame as if the current socket had delivered it (benchmarks and fuzzing
    // drive the parser and the dispatch through this).
    void receiveFrame(const ui::WebSocketMessage& frame);

private:
    explicit HubConnection(HubConnectionOptions options);

    static ui::Future<void> connectOnce(std::weak_ptr<HubConnection> weak);
    static ui::Future<void> reconnect(std::weak_ptr<HubConnection> weak, std::exception_ptr error);
    void listenTo(const std::shared_ptr<HubSocket>& socket);
    bool handleRecord(std::string_view record);
    void handleMessage(std::string_view record);
    void dispatchInvocation(const ui::Json& message);
    void completeInvocation(const ui::Json& message);
    void handleCloseMessage(const ui::Json& message);
    void sendRecord(const std::string& text);
    void armKeepAlive();
    void armServerTimeout();
    void cleanUpSocket();
    void handleClose(std::exception_ptr error);
    void completeClose(std::exception_ptr error);
    void failPendingInvocations(std::exception_ptr error);
    void failNegotiationWaiters();
    void stopWith(std::exception_ptr error);
    void log(HubLogLevel level, std::string_view message) const;

    HubConnectionOptions options_;
    HubConnectionState state_ = HubConnectionState::disconnected;
    bool stopRequested_ = false;
    bool handshakeReceived_ = false;
    // The error of a close that came after the handshake reply but before the attempt finished (the
    // server may send its close message in the reply's frame): the attempt fails with it.
    std::exception_ptr attemptCloseError_;
    std::int64_t nextInvocationId_ = 0;
    std::map<std::string, ui::Completer<ui::Json>, std::less<>> pendingInvocations_;
    std::map<std::string, std::vector<std::shared_ptr<const HubHandler>>, std::less<>> handlers_;
    std::vector<HubErrorListener> closeListeners_;
    std::vector<HubErrorListener> reconnectingListeners_;
    std::vector<std::function<void()>> reconnectedListeners_;

    std::shared_ptr<HubSocket> socket_;
    std::uint64_t socketSerial_ = 0;  // tells the current socket's events from an older one's
    ui::Duration lastSentAt_{0};
    ui::Duration lastReceivedAt_{0};
    ui::StreamSubscription<ui::WebSocketMessage> subscription_;
    std::optional<ui::Completer<std::shared_ptr<HubSocket>>> socketWaiter_;
    std::optional<ui::Completer<void>> handshakeWaiter_;
    ui::Timer keepAliveTimer_;
    ui::Timer serverTimeoutTimer_;
    ui::Timer reconnectTimer_;
    std::optional<ui::Completer<void>> reconnectWait_;
    std::optional<ui::Future<void>> startFuture_;
    HubRecordBuffer buffer_;
};

}  // namespace hv
