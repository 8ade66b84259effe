// The Qt client against loopback servers started in the test.

#include "toolkit/platform/http_qt_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"

namespace ui {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::pumpUntil;
using testing_http::pumpUntilComplete;
using testing_http::ReceivedRequest;

class QtHttpClientTest : public ::testing::Test {
protected:
    FakeClock clock;
    LoopbackHttpServer server;
    QtHttpClient client;

    void SetUp() override { ASSERT_TRUE(server.listening()); }

    template <class T>
    T await(const Future<T>& future) {
        EXPECT_TRUE(pumpUntilComplete(clock, future)) << "no outcome";
        return future.get();
    }
};

TEST_F(QtHttpClientTest, EveryStatusIsAReplyWithItsBytesAndHeaders) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(500, "<html>\xC3\xA9\xFF</html>", {{"Content-Type", "text/html"}, {"X-Trace", "t1"}});
    });
    const HttpResponse response =
        await(client.send(HttpRequest{.method = "POST", .url = server.origin() + "/x"}));
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.bytes, "<html>\xC3\xA9\xFF</html>");
    EXPECT_EQ(response.text(), "<html>\xC3\xA9\xEF\xBF\xBD</html>");
    EXPECT_EQ(response.finalUrl, server.origin() + "/x");
    EXPECT_FALSE(response.redirected);
    bool sawTrace = false;
    for (const auto& [name, value] : response.headers) sawTrace |= name == "X-Trace" && value == "t1";
    EXPECT_TRUE(sawTrace);
}

TEST_F(QtHttpClientTest, ClientAndServerErrorStatusesAreRepliesWithTheirBodies) {
    // Qt files some of these (400, 418) under protocol failures; they are replies all the same.
    for (const int status : {400, 401, 403, 404, 409, 410, 418, 422, 429, 500, 503}) {
        server.setHandler([status](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
            exchange->reply(status, R"({"error":{"id":"x"}})");
        });
        auto sent = client.send(HttpRequest{.method = "POST", .url = server.origin() + "/s"});
        ASSERT_TRUE(pumpUntilComplete(clock, sent)) << status;
        ASSERT_TRUE(sent.hasValue()) << status;
        EXPECT_EQ(sent.get().status, status);
        EXPECT_EQ(sent.get().bytes, R"({"error":{"id":"x"}})") << status;
    }
}

TEST_F(QtHttpClientTest, SendsMethodHeadersAndTextBody) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(200, "{}");
    });
    const HttpRequest request{
        .method = "POST",
        .url = server.origin() + "/team/GetMyTeams?x=1",
        .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer tok"}},
        .body = std::string(R"({"a":"\u00e9"})")};
    EXPECT_EQ(await(client.send(request)).status, 200);
    ASSERT_EQ(server.requests().size(), 1u);
    const ReceivedRequest& got = server.requests().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/team/GetMyTeams?x=1");
    EXPECT_EQ(got.header("Content-Type"), "application/json");
    EXPECT_EQ(got.header("Authorization"), "Bearer tok");
    EXPECT_FALSE(got.hasHeader("Cookie"));
    EXPECT_EQ(got.body, R"({"a":"\u00e9"})");
}

TEST_F(QtHttpClientTest, MultipartFormHasFieldsInOrderThenTheFilePart) {
    server.setHandler(
        [](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) { exchange->reply(200, ""); });
    HttpMultipartBody form;
    form.fields = {{"teamId", "T1"}, {"kind", "logo"}};
    form.file = HttpFormFile{"File", std::string("\x89PNG\0\x01", 6), "my \"logo\".png", "image/png"};
    await(client.send(HttpRequest{.method = "POST", .url = server.origin() + "/up", .body = form}));
    ASSERT_EQ(server.requests().size(), 1u);
    const ReceivedRequest& got = server.requests().front();
    const std::string contentType = got.header("Content-Type");
    ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    const std::string& body = got.body;
    const auto team = body.find("Content-Disposition: form-data; name=\"teamId\"\r\n\r\nT1\r\n");
    const auto kind = body.find("Content-Disposition: form-data; name=\"kind\"\r\n\r\nlogo\r\n");
    const auto file =
        body.find("Content-Disposition: form-data; name=\"File\"; filename=\"my %22logo%22.png\"");
    ASSERT_NE(team, std::string::npos) << body;
    ASSERT_NE(kind, std::string::npos);
    ASSERT_NE(file, std::string::npos);
    EXPECT_LT(team, kind);
    EXPECT_LT(kind, file);
    EXPECT_NE(body.find("Content-Type: image/png\r\n\r\n" + std::string("\x89PNG\0\x01", 6), file),
              std::string::npos);
}

TEST_F(QtHttpClientTest, FollowsRedirectsWithinTheOrigin) {
    server.setHandler([this](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        if (request.target == "/old") {
            exchange->redirect(307, server.origin() + "/new");
        } else {
            exchange->reply(200, request.body);
        }
    });
    const HttpResponse response = await(client.send(HttpRequest{.method = "POST",
                                                                .url = server.origin() + "/old",
                                                                .headers = {{"Authorization", "Bearer tok"}},
                                                                .body = std::string("payload")}));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.bytes, "payload");
    EXPECT_TRUE(response.redirected);
    EXPECT_EQ(response.finalUrl, server.origin() + "/new");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer tok");
}

TEST_F(QtHttpClientTest, RefusesARedirectToAnotherOriginWithoutContactingIt) {
    LoopbackHttpServer other;  // another port: another origin
    ASSERT_TRUE(other.listening());
    other.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(200, "{}");
    });
    for (int status : {302, 307}) {
        server.setHandler([&](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
            exchange->redirect(status, other.origin() + "/steal?x=1");
        });
        const HttpResponse response =
            await(client.send(HttpRequest{.method = "POST",
                                          .url = server.origin() + "/api",
                                          .headers = {{"Authorization", "Bearer secret"}},
                                          .body = std::string("secret body")}));
        EXPECT_EQ(response.status, status);
        EXPECT_TRUE(response.redirected);
        EXPECT_EQ(response.finalUrl, other.origin() + "/steal?x=1");
    }
    // The refused hop became the reply, so nothing can still be on its way to the other listener.
    EXPECT_EQ(other.connectionCount(), 0);
    EXPECT_TRUE(other.requests().empty());
}

TEST_F(QtHttpClientTest, AbortAndOwnTimeOutEndARequestThatGetsNoReply) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>&) {});  // never answers
    HttpAbortSignal abort;
    auto aborted = client.send(HttpRequest{.method = "POST", .url = server.origin() + "/a"}, abort);
    auto timed =
        client.send(HttpRequest{.method = "POST", .url = server.origin() + "/t", .timeout = seconds(2)});
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.requests().size() == 2; }));
    abort.abort();
    clock.advance(seconds(2));
    ASSERT_TRUE(pumpUntil(clock, [&] { return aborted.isComplete() && timed.isComplete(); }));
    EXPECT_THROW(aborted.get(), HttpAbortedError);
    EXPECT_THROW(timed.get(), HttpTimeoutError);
}

TEST_F(QtHttpClientTest, NoListenerAndBadRequestsFail) {
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    auto refused = client.send(HttpRequest{.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"});
    ASSERT_TRUE(pumpUntilComplete(clock, refused));
    EXPECT_THROW(refused.get(), HttpNetworkError);

    auto split = client.send(
        HttpRequest{.url = server.origin() + "/", .headers = {{"Authorization", "Bearer a\r\nX-Evil: 1"}}});
    EXPECT_THROW(split.get(), HttpRequestError);
    auto relative = client.send(HttpRequest{.url = "/team/GetMyTeams"});
    EXPECT_THROW(relative.get(), HttpRequestError);
    EXPECT_TRUE(server.requests().empty());
}

// Replies as hostile or unusual servers send them: a status Qt reports as an error is still a reply;
// an interim 1xx status, a body that fails to decompress or one cut short is no reply at all. Both the
// whole-reply and the streamed exchange, each also after a same-origin redirect of a bodiless POST.
TEST_F(QtHttpClientTest, OnlyFinalCompleteRepliesCount) {
    const auto head = [](const std::string& status, const std::string& more = {}) {
        return "HTTP/1.1 " + status + "\r\n" + more + "Connection: close\r\n";
    };
    struct Case {
        const char* name;
        std::string bytes;
        int status;  // 0: the exchange fails with HttpNetworkError
        std::string body;
    };
    const std::vector<Case> cases = {
        {"400 with an envelope", head("400 Bad Request", "Content-Length: 11\r\n") + "\r\n{\"error\":1}", 400,
         "{\"error\":1}"},
        {"418", head("418 Teapot", "Content-Length: 2\r\n") + "\r\n{}", 418, "{}"},
        {"407 from a proxy",
         head("407 Proxy Authentication Required", "Proxy-Authenticate: Basic realm=\"p\"\r\nContent-Length: 0\r\n") +
             "\r\n",
         407, ""},
        {"a gzip body that does not inflate",
         head("200 OK", "Content-Encoding: gzip\r\nContent-Length: 9\r\n") + "\r\nnot gzip!", 0, ""},
        {"an interim 103 before the reply",
         "HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n" + head("200 OK", "Content-Length: 2\r\n") + "\r\n{}",
         0, ""},
        {"a body cut short", head("200 OK", "Content-Length: 50\r\n") + "\r\n{\"partial\"", 0, ""},
    };
    for (const bool redirectFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (redirectFirst ? " after a 307" : ""));
            server.setHandler([&](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
                if (redirectFirst && request.target == "/first") {
                    exchange->redirect(307, "/second");
                } else {
                    exchange->raw(c.bytes);
                }
            });
            const HttpRequest request{.method = "POST", .url = server.origin() + "/first"};
            auto whole = client.send(request);
            auto streamed = client.openStream(request);
            ASSERT_TRUE(pumpUntil(clock, [&] { return whole.isComplete() && streamed.isComplete(); }));
            if (c.status == 0) {
                EXPECT_THROW(whole.get(), HttpNetworkError);
                if (!streamed.hasError()) {
                    // The head may come before the failure: the body stream then fails.
                    bool failed = false;
                    streamed.get().chunks.listen({}, [&](std::exception_ptr) { failed = true; });
                    ASSERT_TRUE(pumpUntil(clock, [&] { return failed; }));
                } else {
                    EXPECT_THROW(streamed.get(), HttpNetworkError);
                }
                continue;
            }
            const HttpResponse response = whole.get();
            EXPECT_EQ(response.status, c.status);
            EXPECT_EQ(response.bytes, c.body);
            EXPECT_EQ(response.redirected, redirectFirst);
            EXPECT_EQ(streamed.get().status, c.status);
        }
    }
}

TEST_F(QtHttpClientTest, StreamDeliversChunksAsTheyArrive) {
    std::shared_ptr<Exchange> open;
    server.setHandler([&](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        open = exchange;
        exchange->beginChunks(200);
    });
    auto head =
        client.openStream(HttpRequest{.method = "POST", .url = server.origin() + "/manual/AskStream"});
    ASSERT_TRUE(pumpUntilComplete(clock, head));
    const HttpStreamResponse response = head.get();
    EXPECT_EQ(response.status, 200);

    std::string received;
    bool done = false;
    response.chunks.listen([&](const std::string& chunk) { received += chunk; }, {}, [&] { done = true; });
    open->chunk("data: {\"a\":\"\xC3");  // a character split across chunks
    ASSERT_TRUE(pumpUntil(clock, [&] { return received.size() == 13; }));
    open->chunk("\xA9\"}\n\n");
    open->endChunks();
    ASSERT_TRUE(pumpUntil(clock, [&] { return done; }));
    EXPECT_EQ(received, "data: {\"a\":\"\xC3\xA9\"}\n\n");
}

TEST_F(QtHttpClientTest, ABodyPastTheLimitEndsTheExchange) {
    std::vector<std::shared_ptr<Exchange>> exchanges;
    server.setHandler([&](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        exchanges.push_back(exchange);
        if (request.target == "/declared") {
            // Declares more than the limit and sends nothing more: only the head may be waited for.
            exchange->raw("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n0123", true);
        } else if (request.target == "/streamed") {
            exchange->beginChunks(200, "application/json");
            exchange->chunk(std::string(6, 'a'));
            exchange->chunk(std::string(5, 'b'));  // one byte over; the body never ends
        } else if (request.target == "/redirect") {
            exchange->raw(
                "HTTP/1.1 307 Temporary Redirect\r\nLocation: /exact\r\nContent-Length: 50\r\n\r\n" +
                std::string(50, 'r'));
        } else {
            exchange->reply(200, std::string(10, 'c'));
        }
    });
    const auto tooLarge = [this](const auto& future) {
        if (!pumpUntilComplete(clock, future) || !future.hasError()) return false;
        try {
            std::rethrow_exception(future.errorPtr());
        } catch (const HttpBodyTooLargeError&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    const auto request = [this](const char* path) {
        return HttpRequest{.method = "GET", .url = server.origin() + path, .maxBodyBytes = 10};
    };
    EXPECT_TRUE(tooLarge(client.send(request("/declared"))));
    EXPECT_TRUE(tooLarge(client.send(request("/streamed"))));
    ASSERT_TRUE(pumpUntil(clock, [&] { return !exchanges.back()->connected(); }));  // reading stopped
    // A limit the body meets exactly, also after a redirect whose own body is longer.
    EXPECT_EQ(await(client.send(request("/exact"))).bytes, std::string(10, 'c'));
    EXPECT_EQ(await(client.send(request("/redirect"))).bytes, std::string(10, 'c'));

    // A stream fails its head on a declared length, and its chunks once they pass the limit.
    EXPECT_TRUE(tooLarge(client.openStream(request("/declared"))));
    auto head = client.openStream(request("/streamed"));
    ASSERT_TRUE(pumpUntilComplete(clock, head));
    std::string received;
    std::exception_ptr failure;
    head.get().chunks.listen([&](const std::string& chunk) { received += chunk; },
                             [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(pumpUntil(clock, [&] { return failure != nullptr; }));
    EXPECT_LE(received.size(), 10u);
    EXPECT_THROW(std::rethrow_exception(failure), HttpBodyTooLargeError);
}

}  // namespace
}  // namespace ui
