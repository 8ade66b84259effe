#pragma once
// A scripted WebSocketClient for tests. Every `connect` becomes an attempt that the test accepts
// (getting the socket's server end) or refuses; an `onConnect` callback can answer attempts as they
// arrive. The server end delivers messages, breaks or ends the connection and records what the client
// sent; an `onSent` callback lets a scripted peer answer at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/web_socket.h"

namespace ui {

// The server's end of one accepted fake connection.
class FakeWebSocket {
public:
    // Server to client.
    void sendText(std::string text);
    void sendBinary(std::string bytes);
    // The connection breaks: the client's stream gets one WebSocketError and ends.
    void fail(const std::string& message = "Connection reset by peer");
    // The server closes: the client's stream ends.
    void end();

    // Client to server.
    const std::vector<std::string>& sent() const { return sent_; }
    void setOnSent(std::function<void(const std::string&)> onSent) { onSent_ = std::move(onSent); }
    bool isOpen() const { return open_; }
    bool closedByClient() const { return closedByClient_; }

private:
    friend class FakeWebSocketClient;
    friend class FakeWebSocketAttempt;
    friend class FakeWebSocketClientEnd;
    void finish(std::exception_ptr error, bool byClient);

    StreamController<WebSocketMessage> messages_;
    std::vector<std::string> sent_;
    std::function<void(const std::string&)> onSent_;
    bool open_ = true;
    bool closedByClient_ = false;
};

class FakeWebSocketAttempt {
public:
    const WebSocketRequest& request() const { return request_; }
    bool isPending() const { return !completer_.isCompleted(); }
    // The upgrade succeeds; the returned end belongs to the test.
    std::shared_ptr<FakeWebSocket> accept();
    void refuse(const std::string& message = "Unhandled http status code: 401 (Unauthorized).");
    const std::shared_ptr<FakeWebSocket>& socket() const { return socket_; }

private:
    friend class FakeWebSocketClient;
    WebSocketRequest request_;
    Completer<std::shared_ptr<WebSocketConnection>> completer_;
    std::shared_ptr<FakeWebSocket> socket_;
};

class FakeWebSocketClient final : public WebSocketClient {
public:
    Future<std::shared_ptr<WebSocketConnection>> connect(WebSocketRequest request) override;

    // Runs for every new attempt, before `connect` returns; it may accept or refuse it.
    void setOnConnect(std::function<void(FakeWebSocketAttempt&)> onConnect) {
        onConnect_ = std::move(onConnect);
    }
    const std::vector<std::shared_ptr<FakeWebSocketAttempt>>& attempts() const { return attempts_; }
    std::shared_ptr<FakeWebSocketAttempt> lastAttempt() const {
        return attempts_.empty() ? nullptr : attempts_.back();
    }

private:
    std::function<void(FakeWebSocketAttempt&)> onConnect_;
    std::vector<std::shared_ptr<FakeWebSocketAttempt>> attempts_;
};

}  // namespace ui
