#pragma once
// The socket under a hub connection: a stream of received frames (text, or bytes), sending one text
// frame, and a close that never fails. ChannelHubSocket carries it over the platform's WebSocket
// client; tests hand the connection their own sockets through its connector.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/core/future.h"
#include "toolkit/core/stream.h"
#include "toolkit/platform/http_client.h"
#include "toolkit/platform/web_socket.h"

namespace hv {

class HubSocket {
public:
    virtual ~HubSocket() = default;
    // Single subscription: frames in order, then one error or the end.
    virtual ui::Stream<ui::WebSocketMessage> frames() = 0;
    virtual void send(std::string_view text) = 0;
    virtual ui::Future<void> close() = 0;
};

// A HubSocket over one platform WebSocket connection.
class ChannelHubSocket final : public HubSocket {
public:
    explicit ChannelHubSocket(std::shared_ptr<ui::WebSocketConnection> channel)
        : channel_(std::move(channel)) {}
    ui::Stream<ui::WebSocketMessage> frames() override { return channel_->messages(); }
    void send(std::string_view text) override { channel_->sendText(text); }
    ui::Future<void> close() override;

private:
    std::shared_ptr<ui::WebSocketConnection> channel_;
};

// Opens the socket of a hub: the ws or wss URL and the headers of the upgrade request.
using HubSocketConnector = std::function<ui::Future<std::shared_ptr<HubSocket>>(
    const std::string& uri, const ui::HttpHeaders& headers)>;

// A connector over `client` (the platform's default when null).
HubSocketConnector hubSocketConnector(std::shared_ptr<ui::WebSocketClient> client = nullptr);
// Opens `uri` through the platform's WebSocket client.
ui::Future<std::shared_ptr<HubSocket>> connectHubSocket(const std::string& uri,
                                                        const ui::HttpHeaders& headers);

// Whether this build accepts unencrypted hub connections to loopback hosts (developer builds only).
bool developerBuild();

// The socket URL of a hub URL: "https" becomes "wss", "http" becomes "ws", other schemes are kept;
// path, query and port stay. Throws HubUrlError for a URL that cannot be read, has no scheme (the
// desktop client has no base address to resolve it against), or would carry the session token
// unencrypted: "ws" is accepted only for loopback hosts and only when `allowPlainLoopback`.
std::string hubSocketUrl(std::string_view url, bool allowPlainLoopback = developerBuild());

class HubUrlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace hv
