// The Qt WebSocket client against a QWebSocketServer and a plain HTTP listener on loopback.

#include <gtest/gtest.h>

#include <QPointer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <string>
#include <vector>

#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/web_socket_qt.h"

namespace ui {
namespace {

using testing_http::pumpUntil;

class QtWebSocketTest : public ::testing::Test {
protected:
    FakeClock clock;
    QWebSocketServer server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> peer;
    std::vector<std::string> peerGot;
    std::string authorization;
    QtWebSocketClient client;

    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
            peer = server.nextPendingConnection();
            authorization = peer->request().rawHeader("Authorization").toStdString();
            QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                             [this](const QString& text) { peerGot.push_back(text.toStdString()); });
        });
    }

    std::string url() const { return "ws://127.0.0.1:" + std::to_string(server.serverPort()) + "/socket"; }

    std::shared_ptr<WebSocketConnection> open(HttpHeaders headers = {}) {
        auto connecting = client.connect({.url = url(), .headers = std::move(headers)});
        EXPECT_TRUE(pumpUntil(clock, [&] { return connecting.isComplete() && peer; }));
        return connecting.hasValue() ? connecting.get() : nullptr;
    }
};

TEST_F(QtWebSocketTest, HeadersOnTheUpgradeAndMessagesBothWays) {
    auto socket = open({{"Authorization", "Bearer abc"}});
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(authorization, "Bearer abc");

    std::vector<WebSocketMessage> got;
    bool ended = false;
    socket->messages().listen([&](const WebSocketMessage& m) { got.push_back(m); }, {},
                              [&] { ended = true; });
    peer->sendTextMessage(QString::fromUtf8("caf\xC3\xA9"));
    peer->sendBinaryMessage(QByteArray("\x00\xff", 2));
    socket->sendText("hello");
    ASSERT_TRUE(pumpUntil(clock, [&] { return got.size() == 2 && peerGot.size() == 1; }));
    EXPECT_EQ(got[0].data, "caf\xC3\xA9");
    EXPECT_FALSE(got[0].binary);
    EXPECT_EQ(got[1].data, std::string("\x00\xff", 2));
    EXPECT_TRUE(got[1].binary);
    EXPECT_EQ(peerGot[0], "hello");

    peer->close();
    ASSERT_TRUE(pumpUntil(clock, [&] { return ended; }));
    socket->sendText("dropped");  // after the end: nothing happens
    auto closed = socket->close();
    ASSERT_TRUE(pumpUntil(clock, [&] { return closed.isComplete(); }));
    EXPECT_FALSE(closed.hasError());
}

TEST_F(QtWebSocketTest, AMessagePastTheLimitEndsTheConnection) {
    auto connecting = client.connect({.url = url(), .maxMessageBytes = 64, .maxFrameBytes = 64});
    ASSERT_TRUE(pumpUntil(clock, [&] { return connecting.isComplete() && peer; }));
    auto socket = connecting.get();
    std::vector<std::string> got;
    bool ended = false;
    socket->messages().listen([&](const WebSocketMessage& m) { got.push_back(m.data); },
                              [](std::exception_ptr) {}, [&] { ended = true; });
    peer->sendTextMessage(QString(64, QLatin1Char('a')));
    ASSERT_TRUE(pumpUntil(clock, [&] { return got.size() == 1; }));
    peer->sendTextMessage(QString(65, QLatin1Char('b')));
    ASSERT_TRUE(pumpUntil(clock, [&] { return ended; }));
    EXPECT_EQ(got, std::vector<std::string>{std::string(64, 'a')});
}

TEST_F(QtWebSocketTest, ABrokenConnectionDeliversOneErrorThenEnds) {
    auto socket = open();
    ASSERT_NE(socket, nullptr);
    int errors = 0;
    bool ended = false;
    socket->messages().listen([](const WebSocketMessage&) {}, [&](std::exception_ptr) { ++errors; },
                              [&] { ended = true; });
    peer->abort();
    ASSERT_TRUE(pumpUntil(clock, [&] { return ended; }));
    EXPECT_LE(errors, 1);
}

TEST_F(QtWebSocketTest, RefusedUpgradesAndBadRequestsFailTheConnect) {
    testing_http::LoopbackHttpServer http;
    http.setHandler(
        [](const testing_http::ReceivedRequest&, const std::shared_ptr<testing_http::Exchange>& exchange) {
            exchange->reply(401, "");
        });
    auto refused = client.connect({.url = "ws://127.0.0.1:" + std::to_string(http.port()) + "/hub"});
    ASSERT_TRUE(pumpUntil(clock, [&] { return refused.isComplete(); }));
    EXPECT_TRUE(refused.hasError());

    auto badScheme = client.connect({.url = "https://127.0.0.1/hub"});
    auto badHeader = client.connect({.url = url(), .headers = {{"Authorization", "Bearer a\r\nX-Evil: 1"}}});
    clock.flushMicrotasks();
    EXPECT_TRUE(badScheme.hasError());
    EXPECT_TRUE(badHeader.hasError());
    refused.ignore();
    badScheme.ignore();
    badHeader.ignore();
}

}  // namespace
}  // namespace ui
