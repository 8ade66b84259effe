#pragma once
// A sign-in in the system browser that ends with a redirect back to a loopback address: listen on
// the callback port, open the sign-in page in the browser, and wait for the browser to arrive.
//
//   ui::BrowserAuthSession session;
//   auto url = co_await session.authenticate({.url = providerUrl, .callbackPort = 43823, .landingPage =
//   html}); if (!url) { /* cancelled */ }
//
// The result is the full callback URL ("http://127.0.0.1:43823/?code=..."), or none when the wait was
// cancelled: by cancel(), by a newer authenticate() on the same session, or by destroying the
// session. It fails with BrowserAuthError when the callback port cannot be bound, the browser cannot
// be opened, or no callback came within the time limit (measured on the scheduler's clock). The
// listener is closed in every case. Errors never carry the callback address or its query.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"

namespace ui {

class UrlLauncher;

class BrowserAuthError : public std::runtime_error {
public:
    enum class Kind { portUnavailable, browserUnavailable, timedOut };
    explicit BrowserAuthError(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

struct BrowserAuthRequest {
    std::string url{};  // the page opened in the browser (http or https)
    std::string callbackHost = "127.0.0.1";
    std::uint16_t callbackPort = 0;
    std::string landingPage{};  // HTML answered to the browser's callback
    Duration timeout = seconds(300);
};

class BrowserAuthSession {
public:
    // Without a launcher, the process-wide UrlLauncher in force when authenticate() runs.
    explicit BrowserAuthSession(std::shared_ptr<UrlLauncher> launcher = nullptr);
    ~BrowserAuthSession();
    BrowserAuthSession(const BrowserAuthSession&) = delete;
    BrowserAuthSession& operator=(const BrowserAuthSession&) = delete;

    Future<std::optional<std::string>> authenticate(BrowserAuthRequest request);
    // Ends a wait in progress with none; does nothing when none waits.
    void cancel();
    bool isWaiting() const;

private:
    struct Wait;
    std::shared_ptr<UrlLauncher> launcher_;
    std::shared_ptr<Wait> wait_;
};

}  // namespace ui
