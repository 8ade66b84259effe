#include <gtest/gtest.h>

#include <QThreadPool>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "src/api/change_channels.h"
#include "src/realtime/request_once_id.h"
#include "tests/src/api/api_test_fixture.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/uuid.h"

namespace hv::testing {
namespace {

using ui::Json;

class ApiClientTest : public ApiFixture {};

// --- reply mapping

struct ReplyCase {
    const char* name = "";
    int status = 0;
    std::string body{};
    // expected: a value, or an error kind with its fields
    std::optional<std::string> value{};  // JSON text
    std::string errorKind{};             // "ApiError", "ApiHttpError", "Invalid"
    std::string code{};
    std::string message{};
    std::optional<int> errorStatus{};
    std::optional<std::int64_t> retry{};
};

TEST_F(ApiClientTest, MapsEveryReplyShapeToAValueOrAnError) {
    const std::vector<ReplyCase> cases = {
        {"200 empty", 200, "", "null"},
        {"204", 204, "", "null"},
        {"response value", 200, R"({"response":[1,2],"extra":true})", "[1,2]"},
        {"response null", 200, R"({"response":null})", "null"},
        {"empty object", 200, "{}", "null"},
        {"bare array", 200, "[1,2]", "null"},
        {"error with only a code", 200, R"({"error":{"code":"Nope"}})", std::nullopt, "ApiError", "Nope",
         "Nope"},
        {"error code null", 200, R"({"error":{"code":null}})", std::nullopt, "ApiError", "null", "null"},
        {"error that is a text", 200, R"({"error":"broken","response":5})", "5"},
        {"error text without response", 200, R"({"error":"broken"})", "null"},
        {"not json", 200, "<html>", std::nullopt, "Invalid", "",
         "The game API returned an invalid response."},
        {"400 with description and retry", 400,
         R"({"error":{"code":"TooFast","description":"Slow down","retryInMilliseconds":1500.7}})",
         std::nullopt, "ApiError", "TooFast", "Slow down", 400, 1500},
        {"400 empty code and message", 400, R"({"error":{"code":""},"message":"Plain words"})", std::nullopt,
         "ApiHttpError", "", "Plain words", 400},
        {"400 numeric code without description", 400, R"({"error":{"code":42,"description":null}})",
         std::nullopt, "ApiError", "42", "Request failed: 400", 400},
        {"500 html", 500, "<html><body>down</body></html>", std::nullopt, "ApiHttpError", "",
         "Request failed: 500", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.status, c.body);
        auto result = client->post("/team/GetMyTeams");
        flush();
        ASSERT_TRUE(result.isComplete());
        if (c.value) {
            ASSERT_FALSE(result.hasError()) << describeApiFailure(result.errorPtr());
            EXPECT_EQ(result.get().dump(), *c.value);
            continue;
        }
        const std::exception_ptr error = result.errorPtr();
        ASSERT_TRUE(error);
        if (c.errorKind == "ApiError") {
            const auto* api = errorAs<ApiError>(error);
            ASSERT_NE(api, nullptr) << describeApiFailure(error);
            EXPECT_EQ(api->code(), c.code);
            EXPECT_EQ(api->message(), c.message);
            EXPECT_EQ(api->status(), c.errorStatus);
            EXPECT_EQ(api->retryInMilliseconds(), c.retry);
        } else if (c.errorKind == "ApiHttpError") {
            const auto* httpError = errorAs<ApiHttpError>(error);
            ASSERT_NE(httpError, nullptr) << describeApiFailure(error);
            EXPECT_EQ(httpError->status(), *c.errorStatus);
            EXPECT_EQ(httpError->message(), c.message);
        } else {
            const auto* invalid = errorAs<ApiInvalidResponseError>(error);
            ASSERT_NE(invalid, nullptr) << describeApiFailure(error);
            EXPECT_EQ(invalid->message(), c.message);
        }
        const auto details = apiErrorDetailsOf(error);
        ASSERT_TRUE(details.has_value());
        EXPECT_EQ(details->status, c.status);
        EXPECT_EQ(details->url, "https://api.test/team/GetMyTeams");
    }
}

TEST_F(ApiClientTest, UnauthorisedListenersHearOf401InTheirOwnMicrotaskWithTheSendTimeGeneration) {
    std::vector<std::string> order;
    std::vector<std::int64_t> generations;
    auto remove = client->onUnauthorized([&](const ApiUnauthorizedEvent& event) {
        order.push_back("listener");
        generations.push_back(event.generation);
        throw std::runtime_error("listener broke");  // must not change the request's outcome
    });
    session.setToken("old-token");
    const std::int64_t sendGeneration = session.generation();
    hold();

    ui::DebugLogCapture log;
    for (const std::string& body :
         std::vector<std::string>{R"({"error":{"code":"Unauthorized"}})", "no envelope"}) {
        auto result = client->post("/user/GetMe");
        flush();
        session.setToken("new-token");  // a newer session before the reply arrives
        http->last()->reply(401, body);
        result.onComplete([&](const ui::Future<Json>&) { order.push_back("caller"); });
        flush();
        ASSERT_TRUE(result.hasError());
        if (body == "no envelope") {
            EXPECT_NE(errorAs<ApiHttpError>(result.errorPtr()), nullptr);
        } else {
            EXPECT_EQ(errorAs<ApiError>(result.errorPtr())->status(), 401);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "caller", "listener", "caller"}));
    EXPECT_EQ(generations, (std::vector<std::int64_t>{sendGeneration, sendGeneration + 1}));
    EXPECT_TRUE(log.contains("[api] an unauthorised listener failed: listener broke"));

    answer(200, R"({"error":{"code":"Unauthorized"}})");
    auto ok = client->post("/user/GetMe");
    EXPECT_NE(failureOf(ok), nullptr);
    EXPECT_EQ(generations.size(), 2u);  // a 200 error never tells them
}

TEST_F(ApiClientTest, AccountBannedRaisesTheRestrictionEventAndStillFails) {
    int restricted = 0;
    auto remove = onAccountRestricted([&] { ++restricted; });
    answer(200, R"({"error":{"code":"AccountBanned","description":"Banned"}})");
    auto result = client->post("/team/GetMyTeams");
    const std::exception_ptr apiError = failureOf(result);
    const auto* api = errorAs<ApiError>(apiError);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->code(), "AccountBanned");
    EXPECT_EQ(restricted, 1);
    remove();
}

// --- body, headers and ids

TEST_F(ApiClientTest, IdentifierAliasAddsTheOtherKeyAtTheEndAndLeavesTheCallersBodyAlone) {
    answer(200, "{}");
    struct Case {
        const char* path;
        const char* body;
        const char* sent;
    };
    const std::vector<Case> cases = {
        {"/match/GetMatch", R"({"matchId":"m"})", R"({"matchId":"m","id":"m"})"},
        {"/match/GetMatch", R"({"id":"M"})", R"({"id":"M","matchId":"M"})"},
        {"/team/GetStats", R"({"id":"A","seasonId":1,"teamId":"B"})",
         R"({"id":"A","seasonId":1,"teamId":"B"})"},
        {"/team/GetStats", R"({"seasonId":1})", R"({"seasonId":1})"},
        {"/team/GetStatsExtra", R"({"teamId":"T"})", R"({"teamId":"T"})"},
        {"/team/GetMyTeams", R"({"b":1,"a":2.0,"c":null})", R"({"b":1,"a":2.0,"c":null})"},
    };
    for (const auto& c : cases) {
        const Json body = json(c.body);
        const Json before = body;
        await(client->post(c.path, {.body = body}));
        EXPECT_EQ(lastBody(), c.sent) << c.path << " " << c.body;
        EXPECT_EQ(body.dump(), before.dump());
    }
}

TEST_F(ApiClientTest, SendsHeadersInOrderWithTheTokenAndARememberedRequestOnceId) {
    answer(200, "{}");
    session.setToken("tok-1");
    auto first =
        client->post("/team/GetMyTeams", {.body = json(R"({"a":1})"), .headers = {{"X-Extra", "e"}}});
    await(first);
    const auto& headers = http->last()->request().headers;
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"Authorization", "Bearer tok-1"}));
    EXPECT_EQ(headers[2].first, "X-Request-Once-Id");
    EXPECT_TRUE(ui::isUuid(headers[2].second));
    EXPECT_EQ(headers[3], (std::pair<std::string, std::string>{"X-Extra", "e"}));
    EXPECT_EQ(http->last()->request().url, "https://api.test/team/GetMyTeams");
    EXPECT_EQ(http->last()->request().method, "POST");
    EXPECT_TRUE(takeRequestOnceId(std::string_view(headers[2].second)));

    session.setToken("");
    answer(500, "");
    auto second = client->post("/team/GetMyTeams", {.headers = {{"x-request-once-id", "abc"}}});
    const auto error = failureOf(second);
    EXPECT_EQ(lastHeader("Authorization"), "<absent>");
    EXPECT_EQ(lastHeader("Content-Type"), "application/json");
    EXPECT_EQ(lastHeader("X-Request-Once-Id"), "abc");
    EXPECT_EQ(lastHeader("x-request-once-id"), "<absent>");  // one header: names are case-insensitive
    EXPECT_EQ(apiErrorDetailsOf(error)->requestId, "abc");
    EXPECT_FALSE(apiErrorDetailsOf(error)->requestBody.has_value());  // no body sent
    EXPECT_TRUE(std::holds_alternative<std::monostate>(http->last()->request().body));
    EXPECT_FALSE(takeRequestOnceId(std::string_view("abc")));
}

// Header names are case-insensitive on the wire: the merge must not send two spellings of one header,
// record one request id and send another, or let a caller replace the session's credential.
TEST_F(ApiClientTest, CallerHeadersMergeWithoutRegardToLetterCase) {
    answer(200, "{}");
    session.setToken("session-token");
    await(client->post("/team/GetMyTeams", {.headers = {{"authorization", "Bearer someone-else"},
                                                        {"x-request-once-id", "first"},
                                                        {"X-REQUEST-ONCE-ID", "second"},
                                                        {"content-type", "application/json; charset=utf-8"},
                                                        {"X-Extra", "a"},
                                                        {"x-extra", "b"}}}));
    const ui::HttpHeaders expected = {{"Content-Type", "application/json; charset=utf-8"},
                                      {"Authorization", "Bearer session-token"},
                                      {"X-Request-Once-Id", "first"},
                                      {"X-Extra", "b"}};
    EXPECT_EQ(http->last()->request().headers, expected);

    // The id recorded in the details is the one sent.
    answer(500, "");
    const auto error = failureOf(client->post(
        "/team/GetMyTeams", {.headers = {{"X-Request-Once-Id", "sent"}, {"x-request-once-id", "other"}}}));
    EXPECT_EQ(apiErrorDetailsOf(error)->requestId, "sent");
    EXPECT_EQ(lastHeader("X-Request-Once-Id"), "sent");
    EXPECT_EQ(http->last()->request().headers.size(), 3u);
}

// A body that cannot be written as JSON never leaves: both doors fail through their future, nothing is
// sent and no request-sent listener hears of it.
TEST_F(ApiClientTest, ABodyThatCannotBeWrittenFailsThroughTheFutureAndIsNeverSent) {
    answer(200, "{}");
    int sent = 0;
    auto listen = client->onRequestSent([&](std::int64_t) { ++sent; });
    const Json nan = Json::object({{"value", std::nan("")}});
    ui::Future<Json> written = client->post("/team/SetNote", {.body = nan});
    ui::Future<Json> read;
    ASSERT_NO_THROW(read = reads().read("/team/GetNote", nan));
    EXPECT_NE(errorAs<ui::JsonTypeError>(failureOf(written)), nullptr);
    EXPECT_NE(errorAs<ui::JsonTypeError>(failureOf(read)), nullptr);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(http->requestCount(), 0u);
    EXPECT_FALSE(client->lastRequestAtMs().has_value());
    EXPECT_EQ(activity.pendingCount().value(), 0);
}

TEST_F(ApiClientTest, UploadsGoAsMultipartWithTheFilePartNamedFile) {
    answer(200, R"({"response":"ok"})");
    ApiMultipartBody upload;
    upload.fields = {{"teamId", "T"}, {"kind", "logo"}};
    upload.files = {
        ApiMultipartFile{.field = "image", .bytes = "PNG", .fileName = "a.png", .contentType = "image/png"}};
    EXPECT_EQ(await(client->post<std::string>("/team/UpdateLogo", {.body = upload})), "ok");
    const auto* form = std::get_if<ui::HttpMultipartBody>(&http->last()->request().body);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->fields.size(), 2u);
    EXPECT_EQ(form->fields[0].name, "teamId");
    EXPECT_EQ(form->fields[1].name, "kind");
    ASSERT_TRUE(form->file.has_value());
    EXPECT_EQ(form->file->fieldName, "File");
    EXPECT_EQ(form->file->fileName, "a.png");
    EXPECT_EQ(lastHeader("Content-Type"), "<absent>");
}

TEST_F(ApiClientTest, DetailsPreviewBodiesAndRedactionKeepsThemOut) {
    const std::string longText(3000, 'x');
    answer(500, R"({"message":")" + std::string(2990, 'y') + R"("})");
    auto visible = client->post("/team/SetNote", {.body = Json::object({{"note", longText}})});
    const auto details = apiErrorDetailsOf(failureOf(visible));
    ASSERT_TRUE(details && details->requestBody && details->responseBody);
    EXPECT_EQ(details->requestBody->size(), 2000u + 3u);  // 2000 characters and the one-character ellipsis
    EXPECT_EQ(details->requestBody->substr(2000), "\xE2\x80\xA6");
    EXPECT_EQ(details->requestBody->substr(0, 9), R"({"note":")");
    EXPECT_EQ(details->responseBody->substr(2000), "\xE2\x80\xA6");

    EXPECT_EQ(cutForDetails(std::string(2000, 'a')), std::string(2000, 'a'));
    EXPECT_EQ(cutForDetails(std::string(1999, 'a') + "\xC3\xA9\xC3\xA9"),
              std::string(1999, 'a') + "\xC3\xA9\xE2\x80\xA6");
    // Bytes that are not UTF-8 count one character per malformed byte and come out decoded.
    std::string replacements;
    for (int i = 0; i < 2000; ++i) replacements += "\xEF\xBF\xBD";
    EXPECT_EQ(cutForDetails(std::string(3000, '\x80')), replacements + "\xE2\x80\xA6");
    EXPECT_EQ(cutForDetails(std::string(2000, '\xFF')), replacements);

    auto hidden = client->post("/developer/CreateApp", {.body = Json::object({{"secret", "s3cr3t"}}),
                                                        .privacy = ApiPrivacy{.redactBodies = true}});
    const auto hiddenDetails = apiErrorDetailsOf(failureOf(hidden));
    ASSERT_TRUE(hiddenDetails.has_value());
    EXPECT_FALSE(hiddenDetails->requestBody.has_value());
    EXPECT_FALSE(hiddenDetails->responseBody.has_value());
    EXPECT_EQ(hiddenDetails->status, 500);
}

TEST_F(ApiClientTest, AccessHeadersAreSentButNeverRecorded) {
    ApiClientConfig withAccess = config();
    withAccess.extraHeaders = {{"CF-Access-Client-Secret", "proxy-secret"}};
    ApiClient proxied(withAccess);
    session.setToken("session-token");
    answer(400, R"({"error":{"code":"Bad"}})");
    ui::DebugLogCapture log;
    auto result = proxied.post("/team/GetMyTeams", {.body = Json::object({{"a", 1}})});
    const auto error = failureOf(result);
    EXPECT_EQ(lastHeader("CF-Access-Client-Secret"), "proxy-secret");
    const std::string summary = describeApiFailure(error);
    const auto details = apiErrorDetailsOf(error);
    for (const std::string& text : {summary, details->url, *details->requestBody, *details->responseBody}) {
        EXPECT_EQ(text.find("proxy-secret"), std::string::npos);
        EXPECT_EQ(text.find("session-token"), std::string::npos);
    }
}

TEST_F(ApiClientTest, ARedirectToTheAccessGatewayIsCloudflareAccessRequired) {
    http->setResponder([](const ui::HttpRequest&) {
        return std::optional<ui::HttpResponse>(
            ui::HttpResponse{.status = 302,
                             .finalUrl = "https://team.cloudflareaccess.com/cdn-cgi/access/login",
                             .redirected = true});
    });
    const std::exception_ptr apiError = failureOf(client->post("/team/GetMyTeams"));
    const auto* api = errorAs<ApiError>(apiError);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->code(), "CloudflareAccessRequired");
    EXPECT_EQ(
        api->message(),
        "Cloudflare Access blocked the game API. Configure the local proxy access headers and try again.");
    EXPECT_FALSE(api->status().has_value());
}

// --- time-outs, cancellation, holds

TEST_F(ApiClientTest, TimesOutAfter12SecondsAndAbortsTheTransport) {
    hold();
    auto result = client->post("/team/GetMyTeams");
    flush();
    clock.advance(ui::milliseconds(11'999));
    EXPECT_FALSE(result.isComplete());
    clock.advance(ui::milliseconds(1));
    const std::exception_ptr timeoutError = failureOf(result);
    const auto* timeout = errorAs<ApiTimeoutError>(timeoutError);
    ASSERT_NE(timeout, nullptr);
    EXPECT_EQ(timeout->message(), "The game services are temporarily unavailable. Please try again.");
    EXPECT_TRUE(http->last()->aborted());
    http->last()->reply(200, R"({"response":1})");  // a late reply is ignored
    flush();
    EXPECT_EQ(activity.pendingCount().value(), 0);
}

TEST_F(ApiClientTest, ACallsOwnTimeOutReplacesTheDefault) {
    hold();
    auto result = client->post("/manual/Ask",
                               {.privacy = ApiPrivacy{.redactBodies = true, .timeout = ui::seconds(70)}});
    flush();
    clock.advance(ui::seconds(30));
    EXPECT_FALSE(result.isComplete());
    http->last()->reply(200, R"({"response":"answer"})");
    EXPECT_EQ(await(result).asString(), "answer");
}

TEST_F(ApiClientTest, CancelAbortsAndACancelAfterTheReplyChangesNothing) {
    hold();
    TransportCancel cancel;
    auto cancelled = client->post("/team/GetMyTeams", {.cancel = cancel});
    flush();
    cancel.cancel();
    const std::exception_ptr abortError = failureOf(cancelled);
    const auto* abort = errorAs<ApiAbortError>(abortError);
    ASSERT_NE(abort, nullptr);
    EXPECT_EQ(abort->message(), "Aborted");

    TransportCancel late;
    auto answered = client->post("/team/GetMyTeams", {.cancel = late});
    flush();
    http->last()->reply(200, R"({"response":7})");
    flush();
    late.cancel();
    EXPECT_EQ(await(answered).asInt(), 7);
    EXPECT_FALSE(http->last()->aborted());
}

TEST_F(ApiClientTest, EveryRequestWaitsForThePendingSubscriptionHolds) {
    answer(200, "{}");
    ui::Completer<void> topics;
    connection.holdRequestsUntil(topics.future());
    auto first = client->post("/team/GetMyTeams");
    flush();
    EXPECT_EQ(http->requestCount(), 0u);
    EXPECT_FALSE(client->lastRequestAtMs().has_value());
    topics.complete();
    await(first);
    EXPECT_EQ(http->requestCount(), 1u);

    connection.holdRequestsUntil(ui::Completer<void>().future());  // never settles: released after 5 s
    auto second = client->post("/team/GetMyTeams");
    clock.advance(ui::milliseconds(4999));
    EXPECT_EQ(http->requestCount(), 1u);
    clock.advance(ui::milliseconds(1));
    await(second);
    EXPECT_EQ(http->requestCount(), 2u);
}

// --- bookkeeping and listeners

TEST_F(ApiClientTest, ListenersAreToldButNeverChangeTheOutcome) {
    ui::DebugLogCapture log;
    std::vector<std::int64_t> sent;
    int unavailable = 0;
    auto a = client->onRequestSent([&](std::int64_t at) {
        sent.push_back(at);
        throw std::runtime_error("sent listener broke");
    });
    auto b = client->onGameServerUnavailable([&] {
        ++unavailable;
        throw std::runtime_error("warning broke");
    });
    auto c = client->onGameServerUnavailable([&] { ++unavailable; });

    answer(200, R"({"response":{"jersey":"saved"}})");
    EXPECT_EQ(await(client->post("/team/UpdateJersey")).dump(), R"({"jersey":"saved"})");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], clock.nowMs());
    EXPECT_EQ(client->lastRequestAtMs(), clock.nowMs());

    answer(503, R"({"error":{"code":"GameServerUnavailable"}})");
    const std::exception_ptr apiError = failureOf(client->post("/team/GetMyTeams"));
    const auto* api = errorAs<ApiError>(apiError);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->code(), "GameServerUnavailable");
    EXPECT_EQ(unavailable, 2);
    EXPECT_TRUE(log.contains("[api] a request-sent listener failed: sent listener broke"));
    EXPECT_TRUE(log.contains("[api] a game-server-unavailable listener failed: warning broke"));
}

TEST_F(ApiClientTest, CountsEachCallAsOneActivityAndAttachesDetailsToDecodeFailures) {
    answer(200, R"({"response":{"a":1}})");
    std::vector<std::int64_t> counts;
    auto watch = activity.addListener([&] { counts.push_back(activity.pendingCount().value()); });
    auto decoded = client->post<int>(
        "/team/GetMyTeams", {.decode = [](const Json&) -> int { throw std::runtime_error("bad shape"); }});
    const auto error = failureOf(decoded);
    EXPECT_EQ(describeError(error), "bad shape");
    ASSERT_TRUE(apiErrorDetailsOf(error).has_value());
    EXPECT_EQ(apiErrorDetailsOf(error)->status, 200);
    auto plain = client->post<ui::JsonObject>("/team/GetMyTeams");
    EXPECT_EQ(await(plain).size(), 1u);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 0, 1, 0}));
    auto wrongKind = client->post<std::string>("/team/GetMyTeams");
    const auto wrongKindError = failureOf(wrongKind);
    EXPECT_NE(errorAs<ApiResponseTypeError>(wrongKindError), nullptr);
}

// --- bounded replies

TEST_F(ApiClientTest, AReplyPastTheLimitIsAnInvalidResponse) {
    ApiClientConfig limited = config();
    limited.maxReplyBytes = 1000;
    ApiClient small(limited);
    const std::string fits = R"({"response":")" + std::string(1000 - 15, 'x') + R"("})";
    ASSERT_EQ(fits.size(), 1000u);
    answer(200, fits);
    EXPECT_EQ(await(small.post("/team/GetMyTeams")).asString().size(), 985u);
    EXPECT_EQ(http->last()->request().maxBodyBytes, 1000);

    const auto expectInvalid = [this](const ui::Future<Json>& result) {
        const std::exception_ptr error = failureOf(result);
        const auto* invalid = errorAs<ApiInvalidResponseError>(error);
        ASSERT_NE(invalid, nullptr) << describeApiFailure(error);
        EXPECT_EQ(invalid->message(), "The game API returned an invalid response.");
        ASSERT_TRUE(apiErrorDetailsOf(error).has_value());
    };
    // One byte over: the platform client refuses the body.
    answer(200, fits + " ");
    expectInvalid(small.post("/team/GetMyTeams"));

    // A transport that delivers it anyway meets the same limit.
    struct Unbounded final : HttpTransport {
        std::string body;
        ui::Future<HttpTransportResponse> send(HttpTransportRequest, TransportCancel) override {
            return ui::Future<HttpTransportResponse>::value({.status = 200, .body = body});
        }
    };
    auto transport = std::make_shared<Unbounded>();
    transport->body = fits + " ";
    ApiClientConfig direct = limited;
    direct.transport = transport;
    ApiClient unbounded(direct);
    expectInvalid(unbounded.post("/team/GetMyTeams"));
    EXPECT_EQ(ApiClientConfig{}.maxReplyBytes, 64 * 1024 * 1024);
}

// Holds every worker of the pool, so that work started meanwhile waits for the test.
class HeldWorkers {
public:
    HeldWorkers() {
        previousMax_ = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] {
            started_.set_value();
            release_.get_future().wait();
        });
        started_.get_future().wait();
    }
    void release() {
        if (released_) return;
        released_ = true;
        release_.set_value();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(previousMax_);
    }
    ~HeldWorkers() { release(); }

private:
    int previousMax_ = 0;
    bool released_ = false;
    std::promise<void> started_;
    std::promise<void> release_;
};

TEST_F(ApiClientTest, ALargeReplyIsParsedOnAWorkerWithinTheTimeOut) {
    const std::string large = R"({"response":")" + std::string(200 * 1024, 'x') + R"("})";
    answer(200, large);
    {
        HeldWorkers held;
        auto late = client->post("/team/GetMyTeams");
        flush();
        EXPECT_FALSE(late.isComplete()) << "a large body was parsed on the UI thread";
        clock.advance(ui::seconds(12));
        EXPECT_NE(errorAs<ApiTimeoutError>(failureOf(late)), nullptr);
    }
    auto result = client->post("/team/GetMyTeams");
    flush();
    clock.drainWorkers();
    EXPECT_EQ(await(result).asString().size(), 200u * 1024);
}

TEST_F(ApiClientTest, UrlsForRelativeAndAbsoluteBaseUrls) {
    EXPECT_EQ(client->urlFor("/team/GetMyTeams"), "https://api.test/team/GetMyTeams");
    EXPECT_EQ(client->detailsUrl("/team/GetMyTeams"), "https://api.test/team/GetMyTeams");
    ApiClientConfig relative = config();
    relative.baseUrl = "/api";
    relative.appBaseUrl = "https://play.test/app/";
    ApiClient proxied(relative);
    EXPECT_EQ(proxied.urlFor("/team/GetMyTeams"), "https://play.test/api/team/GetMyTeams");
    EXPECT_EQ(proxied.detailsUrl("/team/GetMyTeams"), "/team/GetMyTeams");
}

}  // namespace
}  // namespace hv::testing
