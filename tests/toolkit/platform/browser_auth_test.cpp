// The pieces of a sign-in in the system browser: the URL launcher's scheme check, the loopback
// callback listener against requests a browser (or something else on the machine) may send, and the
// session that ties them together on fake time.

#include <gtest/gtest.h>

#include <QTcpServer>

#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "tests/toolkit/platform/raw_http_request.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/browser_auth_session.h"
#include "toolkit/platform/loopback_callback_listener.h"
#include "toolkit/platform/url_launcher.h"

namespace ui {
namespace {

using testing_http::pumpUntil;
using testing_http::pumpUntilClosed;
using testing_http::rawGet;
using testing_http::sendRaw;

constexpr const char* kPage = "<html><title>Signed in</title></html>";

TEST(UrlLauncher, OnlyHttpAndHttpsReachThePlatform) {
    RecordingUrlLauncher launcher;
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://id.example.com/oauth?x=1", true},
        {"http://127.0.0.1:4433/", true},
        {"HTTPS://ID.EXAMPLE.COM/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"/relative/path", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(launcher.openInBrowser(c.url), c.opens) << c.url;
    EXPECT_EQ(launcher.opened,
              (std::vector<std::string>{"https://id.example.com/oauth?x=1", "http://127.0.0.1:4433/",
                                        "HTTPS://ID.EXAMPLE.COM/"}));
    launcher.refuse = true;
    EXPECT_FALSE(launcher.openInBrowser("https://id.example.com/"));
}

class LoopbackCallbackListenerTest : public ::testing::Test {
protected:
    FakeClock clock;
    LoopbackCallbackListener listener;
    std::vector<std::string> callbacks;
    std::string host;

    void SetUp() override {
        ASSERT_TRUE(listener.listen({.port = 0, .page = kPage}));
        host = "127.0.0.1:" + std::to_string(listener.port());
        listener.onCallback([this](const std::string& url) { callbacks.push_back(url); });
    }

    std::shared_ptr<testing_http::RawExchange> send(const std::string& bytes) {
        auto exchange = sendRaw(listener.port(), bytes);
        EXPECT_TRUE(pumpUntilClosed(clock, exchange));
        return exchange;
    }
};

TEST_F(LoopbackCallbackListenerTest, RefusedRequestsAreAnsweredAndTheListenerKeepsWaiting) {
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"another path", rawGet("/favicon.ico?code=secret-code-1", host), 404},
        {"a path below the root", rawGet("/callback/?code=secret-code-1", host), 404},
        {"a POST", rawGet("/?code=secret-code-1", host, "POST"), 405},
        {"a HEAD", rawGet("/?code=secret-code-1", host, "HEAD"), 405},
        {"a foreign Host header", rawGet("/?code=secret-code-1", "evil.example:80"), 400},
        {"the other loopback name",
         rawGet("/?code=secret-code-1", "localhost:" + std::to_string(listener.port())), 400},
        {"no Host header", "GET /?code=secret-code-1 HTTP/1.1\r\n\r\n", 400},
        {"not HTTP", "HELLO\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        auto exchange = send(c.request);
        EXPECT_EQ(exchange->status(), c.status) << c.name;
        EXPECT_EQ(exchange->received.indexOf("secret-code-1"), -1)
            << c.name << ": the answer echoes the query";
        EXPECT_TRUE(listener.isListening()) << c.name;
    }
    clock.flushMicrotasks();
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(LoopbackCallbackListenerTest, TheFirstValidCallbackGetsThePageAndEndsTheWait) {
    DebugLogCapture log;
    auto first = send(rawGet("/?code=secret-code-2&state=s", host));
    EXPECT_EQ(first->status(), 200);
    EXPECT_EQ(first->body(), kPage);
    EXPECT_NE(first->received.indexOf("Referrer-Policy: no-referrer"), -1);
    EXPECT_EQ(first->received.indexOf("secret-code-2"), -1);
    ASSERT_TRUE(pumpUntil(clock, [&] { return !callbacks.empty(); }));
    EXPECT_EQ(callbacks, std::vector<std::string>{"http://" + host + "/?code=secret-code-2&state=s"});
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(log.contains("secret-code-2"));
    EXPECT_FALSE(log.contains(std::to_string(listener.port())));

    // Nothing more is accepted: the port is closed.
    auto second = sendRaw(listener.port(), rawGet("/?code=again", host));
    EXPECT_TRUE(pumpUntilClosed(clock, second));
    EXPECT_EQ(second->status(), 0);
    clock.flushMicrotasks();
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(LoopbackCallbackListenerTest, IdleAndSurplusConnectionsAreDropped) {
    std::vector<std::shared_ptr<testing_http::RawExchange>> idle;
    for (std::size_t i = 0; i < 8; ++i) {
        idle.push_back(sendRaw(listener.port(), "GET /?code=slow HTTP/1.1\r\n"));  // a head that never ends
        ASSERT_TRUE(pumpUntil(clock, [&] { return listener.openConnections() == i + 1; }));
    }
    auto surplus = sendRaw(listener.port(), rawGet("/?code=surplus", host));
    EXPECT_TRUE(pumpUntilClosed(clock, surplus));
    EXPECT_EQ(surplus->status(), 0);

    clock.advance(seconds(10));
    for (const auto& exchange : idle) EXPECT_TRUE(pumpUntilClosed(clock, exchange));
    EXPECT_TRUE(pumpUntil(clock, [&] { return listener.openConnections() == 0; }));

    // The wait goes on: the browser's callback is still taken.
    EXPECT_EQ(send(rawGet("/?code=late", host))->status(), 200);
    ASSERT_TRUE(pumpUntil(clock, [&] { return !callbacks.empty(); }));
    EXPECT_EQ(callbacks, std::vector<std::string>{"http://" + host + "/?code=late"});
}

TEST(LoopbackCallbackListener, ATakenPortOrANonLoopbackHostCannotBeBound) {
    FakeClock clock;
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    LoopbackCallbackListener listener;
    EXPECT_FALSE(listener.listen({.port = taken.serverPort(), .page = kPage}));
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(listener.listen({.host = "0.0.0.0", .port = 0, .page = kPage}));
    EXPECT_TRUE(listener.listen({.port = 0, .page = kPage}));
}

class BrowserAuthSessionTest : public ::testing::Test {
protected:
    FakeClock clock;
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    BrowserAuthSession session{launcher};

    static std::uint16_t freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
};

TEST_F(BrowserAuthSessionTest, OpensTheBrowserAndReturnsTheCallbackItReceives) {
    const std::uint16_t port = freePort();
    std::shared_ptr<testing_http::RawExchange> browser;
    launcher->onOpen = [&](const std::string&) {
        browser = sendRaw(port, rawGet("/?code=abc", "127.0.0.1:" + std::to_string(port)));
    };
    auto result = session.authenticate(
        {.url = "https://id.example.com/start", .callbackPort = port, .landingPage = kPage});
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"https://id.example.com/start"});
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, result));
    EXPECT_EQ(result.get(), "http://127.0.0.1:" + std::to_string(port) + "/?code=abc");
    EXPECT_EQ(browser->body(), kPage);
    EXPECT_FALSE(session.isWaiting());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(BrowserAuthSessionTest, GivesUpAfterTheTimeLimitAndClosesThePort) {
    const std::uint16_t port = freePort();
    auto result = session.authenticate(
        {.url = "https://id.example.com/", .callbackPort = port, .timeout = seconds(300)});
    clock.advance(seconds(299));
    EXPECT_FALSE(result.isComplete());
    clock.advance(seconds(1));
    ASSERT_TRUE(result.hasError());
    try {
        std::rethrow_exception(result.errorPtr());
    } catch (const BrowserAuthError& error) {
        EXPECT_EQ(error.kind(), BrowserAuthError::Kind::timedOut);
    }
    LoopbackCallbackListener again;
    EXPECT_TRUE(again.listen({.port = port}));  // the port was released
}

TEST_F(BrowserAuthSessionTest, CancelNewerWaitAndDestructionEndTheWaitWithNone) {
    auto first = session.authenticate({.url = "https://id.example.com/1", .callbackPort = freePort()});
    auto second = session.authenticate({.url = "https://id.example.com/2", .callbackPort = freePort()});
    clock.flushMicrotasks();
    EXPECT_EQ(first.get(), std::nullopt);
    EXPECT_TRUE(session.isWaiting());
    session.cancel();
    clock.flushMicrotasks();
    EXPECT_EQ(second.get(), std::nullopt);

    Future<std::optional<std::string>> third;
    {
        BrowserAuthSession scoped{launcher};
        third = scoped.authenticate({.url = "https://id.example.com/3", .callbackPort = freePort()});
    }
    clock.flushMicrotasks();
    EXPECT_EQ(third.get(), std::nullopt);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(BrowserAuthSessionTest, ATakenPortOrARefusedBrowserFails) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    auto busy = session.authenticate({.url = "https://id.example.com/", .callbackPort = taken.serverPort()});
    clock.flushMicrotasks();
    EXPECT_THROW(busy.get(), BrowserAuthError);
    EXPECT_TRUE(launcher->opened.empty());

    launcher->refuse = true;
    const std::uint16_t port = freePort();
    auto refused = session.authenticate({.url = "https://id.example.com/", .callbackPort = port});
    clock.flushMicrotasks();
    ASSERT_TRUE(refused.hasError());
    try {
        std::rethrow_exception(refused.errorPtr());
    } catch (const BrowserAuthError& error) {
        EXPECT_EQ(error.kind(), BrowserAuthError::Kind::browserUnavailable);
    }
    LoopbackCallbackListener again;
    EXPECT_TRUE(again.listen({.port = port}));
}

}  // namespace
}  // namespace ui
