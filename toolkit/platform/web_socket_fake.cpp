#include "toolkit/platform/web_socket_fake.h"

namespace ui {

// The client's view of a fake socket.
class FakeWebSocketClientEnd final : public WebSocketConnection {
public:
    explicit FakeWebSocketClientEnd(std::shared_ptr<FakeWebSocket> server) : server(std::move(server)) {}

    Stream<WebSocketMessage> messages() override { return server->messages_.stream(); }
    void sendText(std::string_view text) override {
        if (!server->open_) return;
        server->sent_.emplace_back(text);
        if (server->onSent_) {
            auto onSent = server->onSent_;  // the callback may replace itself
            onSent(server->sent_.back());
        }
    }
    Future<void> close() override {
        server->finish(nullptr, true);
        return Future<void>::value();
    }

    std::shared_ptr<FakeWebSocket> server;
};

void FakeWebSocket::sendText(std::string text) {
    if (open_) messages_.add({.data = std::move(text), .binary = false});
}

void FakeWebSocket::sendBinary(std::string bytes) {
    if (open_) messages_.add({.data = std::move(bytes), .binary = true});
}

void FakeWebSocket::fail(const std::string& message) {
    finish(std::make_exception_ptr(WebSocketError(message)), false);
}

void FakeWebSocket::end() {
    finish(nullptr, false);
}

void FakeWebSocket::finish(std::exception_ptr error, bool byClient) {
    if (!open_) return;
    open_ = false;
    closedByClient_ = byClient;
    if (error) messages_.addError(error);
    messages_.close().ignore();
}

std::shared_ptr<FakeWebSocket> FakeWebSocketAttempt::accept() {
    if (!isPending()) return socket_;
    socket_ = std::make_shared<FakeWebSocket>();
    completer_.complete(std::make_shared<FakeWebSocketClientEnd>(socket_));
    return socket_;
}

void FakeWebSocketAttempt::refuse(const std::string& message) {
    if (isPending()) completer_.completeError(WebSocketError(message));
}

Future<std::shared_ptr<WebSocketConnection>> FakeWebSocketClient::connect(WebSocketRequest request) {
    auto attempt = std::make_shared<FakeWebSocketAttempt>();
    attempt->request_ = std::move(request);
    attempts_.push_back(attempt);
    if (onConnect_) {
        auto onConnect = onConnect_;
        onConnect(*attempt);
    }
    return attempt->completer_.future();
}

}  // namespace ui
