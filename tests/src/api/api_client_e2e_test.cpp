// End to end: ApiClient over the real Qt transport against loopback servers started in the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/api/api_client.h"
#include "src/auth/auth_session.h"
#include "src/realtime/state_connection.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/uuid.h"
#include "toolkit/platform/http_qt_client.h"

namespace hv {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::pumpUntil;
using testing_http::pumpUntilComplete;
using testing_http::ReceivedRequest;

class ApiEndToEndTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    LoopbackHttpServer server;
    LoopbackHttpServer elsewhere;  // another port: another origin
    AuthSession session;
    RequestActivity activity;
    StateConnection connection;
    std::unique_ptr<ApiClient> client;

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(elsewhere.listening());
        elsewhere.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
            exchange->reply(200, R"({"response":"stolen"})");
        });
        ApiClientConfig config;
        config.transport = std::make_shared<DefaultHttpTransport>(std::make_shared<ui::QtHttpClient>());
        config.baseUrl = server.origin();
        config.beforeRequest = [this] { return connection.waitForHolds(); };
        config.session = &session;
        config.activity = &activity;
        config.accessGatewayDomain = "localhost";  // stands in for the gateway's sign-in domain
        client = std::make_unique<ApiClient>(config);
        session.setToken("session-token");
    }

    template <class T>
    std::exception_ptr failureOf(const ui::Future<T>& future) {
        EXPECT_TRUE(pumpUntilComplete(clock, future));
        EXPECT_TRUE(future.hasError());
        return future.errorPtr();
    }
};

TEST_F(ApiEndToEndTest, JsonCallCarriesTokenIdAndAliasedBody) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(200, R"({"response":{"name":"Caf\u00e9"}})");
    });
    auto result = client->post("/match/GetMatch", {.body = ui::Json::object({{"matchId", "m1"}})});
    ASSERT_TRUE(pumpUntilComplete(clock, result));
    EXPECT_EQ(result.get()["name"].asString(), "Caf\xC3\xA9");
    ASSERT_EQ(server.requests().size(), 1u);
    const ReceivedRequest& got = server.requests().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/match/GetMatch");
    EXPECT_EQ(got.header("Authorization"), "Bearer session-token");
    EXPECT_EQ(got.header("Content-Type"), "application/json");
    EXPECT_TRUE(ui::isUuid(got.header("X-Request-Once-Id")));
    EXPECT_EQ(got.body, R"({"matchId":"m1","id":"m1"})");
}

TEST_F(ApiEndToEndTest, UploadIsAMultipartFormWithTheFilePart) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(200, R"({"response":true})");
    });
    ApiMultipartBody upload;
    upload.fields = {{"teamId", "T1"}};
    upload.files = {ApiMultipartFile{
        .bytes = std::string("GIF89a\0", 7), .fileName = "crest.gif", .contentType = "image/gif"}};
    auto result = client->post<bool>("/team/UpdateLogo", {.body = upload});
    ASSERT_TRUE(pumpUntilComplete(clock, result));
    EXPECT_TRUE(result.get());
    const ReceivedRequest& got = server.requests().front();
    EXPECT_EQ(got.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(got.header("Authorization"), "Bearer session-token");
    EXPECT_NE(got.body.find("name=\"teamId\"\r\n\r\nT1\r\n"), std::string::npos);
    EXPECT_NE(got.body.find("name=\"File\"; filename=\"crest.gif\"\r\nContent-Type: image/gif\r\n\r\n" +
                            std::string("GIF89a\0", 7)),
              std::string::npos);
}

TEST_F(ApiEndToEndTest, TimeOutAndCancelAbortTheExchange) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>&) {});  // never answers
    auto slow = client->post("/team/GetMyTeams");
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.requests().size() == 1; }));
    clock.advance(ui::seconds(12));
    EXPECT_NE(errorAs<ApiTimeoutError>(failureOf(slow)), nullptr);
    ASSERT_TRUE(
        pumpUntil(clock, [&] { return !server.exchanges()[0]->connected(); }));  // the transport gave up

    TransportCancel cancel;
    auto cancelled = client->post("/team/GetMyTeams", {.cancel = cancel});
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.requests().size() == 2; }));
    cancel.cancel();
    const auto error = failureOf(cancelled);
    const auto* abort = errorAs<ApiAbortError>(error);
    ASSERT_NE(abort, nullptr);
    EXPECT_EQ(abort->message(), "Aborted");
}

TEST_F(ApiEndToEndTest, RedirectsStayInTheOriginAndNeverCarryTheTokenOrBodyElsewhere) {
    server.setHandler([this](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        if (request.target == "/team/Moved") {
            exchange->redirect(307, server.origin() + "/team/Here");
        } else if (request.target == "/team/Here") {
            exchange->reply(
                200, ui::Json::object({{"response", request.header("Authorization") + "|" + request.body}})
                         .dump());
        } else if (request.target == "/team/Away") {
            exchange->redirect(307, elsewhere.origin() + "/collect");
        } else {
            exchange->redirect(
                302, "http://localhost:" + std::to_string(elsewhere.port()) + "/cdn-cgi/access/login");
        }
    });
    auto moved = client->post("/team/Moved", {.body = ui::Json::object({{"a", 1}})});
    ASSERT_TRUE(pumpUntilComplete(clock, moved));
    EXPECT_EQ(moved.get().asString(), R"(Bearer session-token|{"a":1})");

    auto away = client->post("/team/Away", {.body = ui::Json::object({{"secret", "body"}})});
    const auto awayError = failureOf(away);
    const auto* http = errorAs<ApiHttpError>(awayError);
    ASSERT_NE(http, nullptr) << describeApiFailure(awayError);
    EXPECT_EQ(http->status(), 307);

    auto gateway = client->post("/team/Gate");
    const auto gatewayError = failureOf(gateway);
    const auto* api = errorAs<ApiError>(gatewayError);
    ASSERT_NE(api, nullptr) << describeApiFailure(gatewayError);
    EXPECT_EQ(api->code(), "CloudflareAccessRequired");

    EXPECT_EQ(elsewhere.connectionCount(), 0);
    EXPECT_TRUE(elsewhere.requests().empty());
}

// What a server answers through the real transport becomes the error of the family that its reply
// calls for: a 400 envelope is the server's ApiError (Qt reports the status as an error too), a
// proxy's 407 an HTTP error, and a body Qt fails to decompress a network failure, never "no data".
TEST_F(ApiEndToEndTest, HostileRepliesMapToTheErrorFamily) {
    std::string next;
    server.setHandler(
        [&](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) { exchange->raw(next); });

    next =
        "HTTP/1.1 400 Bad Request\r\nContent-Length: 48\r\nConnection: close\r\n\r\n"
        R"({"error":{"code":"Nope","description":"No way"}})";
    const auto rejected = failureOf(client->post("/team/GetMyTeams"));
    const auto* api = errorAs<ApiError>(rejected);
    ASSERT_NE(api, nullptr) << describeApiFailure(rejected);
    EXPECT_EQ(api->code(), "Nope");
    EXPECT_EQ(api->status(), 400);

    next =
        "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n";
    const auto proxy = failureOf(client->post("/team/GetMyTeams"));
    const auto* http = errorAs<ApiHttpError>(proxy);
    ASSERT_NE(http, nullptr) << describeApiFailure(proxy);
    EXPECT_EQ(http->status(), 407);

    next =
        "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot "
        "gzip!";
    const auto broken = failureOf(client->post("/team/UpdateJersey"));
    EXPECT_NE(errorAs<ApiNetworkError>(broken), nullptr) << describeApiFailure(broken);
}

}  // namespace
}  // namespace hv
