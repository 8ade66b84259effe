#pragma once
// The platform WebSocket client: one connection opened with custom headers on its upgrade request,
// text frames out, text or binary messages in, on the UI thread.
//
// - `connect` completes once the upgrade has succeeded; a refused upgrade, a TLS or network failure
//   fails it with WebSocketError. Header names or values that could split a header (CR, LF, NUL) fail
//   it before anything is sent. Only ws and wss URLs are opened; redirects are never followed.
// - `messages` delivers every received message in order (one microtask each). A connection that
//   breaks delivers one WebSocketError and ends; a connection closed by either side just ends.
// - `sendText` after the connection ended drops the text. `close` never fails.
//
//   auto open = ui::defaultWebSocketClient()->connect({.url = "wss://host/hubs/state", .headers = h});
//   std::shared_ptr<ui::WebSocketConnection> socket = co_await open;
//   socket->messages().listen([](const ui::WebSocketMessage& m) { ... });
//   socket->sendText("hello");

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/core/future.h"
#include "toolkit/core/stream.h"
#include "toolkit/platform/http_client.h"

namespace ui {

// One received message: UTF-8 text, or raw bytes when `binary`.
struct WebSocketMessage {
    std::string data{};
    bool binary = false;
};

struct WebSocketRequest {
    std::string url{};  // ws or wss
    HttpHeaders headers{};
    // Limits on what the peer may send: a larger message (or a larger single frame of one) ends the
    // connection instead of being collected. Without them the platform's own (very large) limits hold.
    std::optional<std::int64_t> maxMessageBytes{};
    std::optional<std::int64_t> maxFrameBytes{};
};

// The upgrade failed, or an open connection broke.
class WebSocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WebSocketConnection {
public:
    virtual ~WebSocketConnection() = default;
    // Single subscription; see the file comment.
    virtual Stream<WebSocketMessage> messages() = 0;
    virtual void sendText(std::string_view text) = 0;
    // Ends the connection with a normal closure; completes once it has ended.
    virtual Future<void> close() = 0;
};

class WebSocketClient {
public:
    virtual ~WebSocketClient() = default;
    virtual Future<std::shared_ptr<WebSocketConnection>> connect(WebSocketRequest request) = 0;
};

// The process-wide client on Qt's WebSocket stack, created on first use (needs a Qt application).
std::shared_ptr<WebSocketClient> defaultWebSocketClient();

}  // namespace ui
