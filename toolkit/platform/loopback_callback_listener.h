#pragma once
// A one-shot HTTP listener on the loopback interface that waits for a browser to be redirected back
// to the client (the last step of a sign-in in the system browser).
//
// - It binds 127.0.0.1 (or the loopback host given) on the given port only, never another interface.
// - The one valid callback is a GET of "/" (with any query) whose Host header names the listener's
//   own host and port. It is answered with the static landing page, the listener stops accepting
//   connections, and `onCallback` receives the callback's full URL in a later microtask.
// - Anything else is answered and the listener keeps waiting: another path gets 404, another method
//   405, a malformed request or a foreign Host header 400.
// - No answer ever echoes the request, and nothing here logs addresses, queries or codes: the query
//   of a callback carries one-time codes.
//
//   ui::LoopbackCallbackListener listener;
//   if (!listener.listen({.port = 43823, .page = landingHtml})) { /* port taken */ }
//   listener.onCallback([](const std::string& url) { /* "http://127.0.0.1:43823/?code=..." */ });
//
// - A connection that has not brought its request within `idleTimeout` (on the scheduler's clock) is
//   dropped, and at most `maxConnections` are open at once: further ones are closed as they arrive.
//   Something else on the machine cannot hold the listener (or its memory) by opening connections.
//
// Closing (close() or destruction) stops listening and drops open connections. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/core/scheduler.h"

namespace ui {

struct LoopbackCallbackOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port (tests)
    std::string page{};      // the HTML answered to the valid callback
    Duration idleTimeout = seconds(10);
    std::size_t maxConnections = 8;
};

class LoopbackCallbackListener {
public:
    LoopbackCallbackListener();
    ~LoopbackCallbackListener();
    LoopbackCallbackListener(const LoopbackCallbackListener&) = delete;
    LoopbackCallbackListener& operator=(const LoopbackCallbackListener&) = delete;

    // Starts listening; false when the address cannot be bound (the port is taken) or the host is
    // not a loopback address.
    bool listen(const LoopbackCallbackOptions& options);
    bool isListening() const;
    // The bound port (0 before listening).
    std::uint16_t port() const;
    // Connections accepted and not yet closed.
    std::size_t openConnections() const;

    // Called once, after the landing page was sent, with the full URL of the valid callback.
    void onCallback(std::function<void(const std::string& url)> callback);

    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
