// The request frame of the identity client over a scripted transport: headers, answers that are not
// objects or not JSON, rate limits, the access gateway, and where requests may go.

#include <gtest/gtest.h>

#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client.h"
#include "src/i18n/translate.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"

namespace hv {
namespace {

using ui::Json;

class KratosFrameTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    AuthSession session;
    std::unique_ptr<KratosClient> client = make("https://id.example.com/kratos/");

    std::unique_ptr<KratosClient> make(const std::string& baseUrl, bool developerBuild = false) {
        return std::make_unique<KratosClient>(KratosClientConfig{
            .transport = std::make_shared<DefaultHttpTransport>(http),
            .baseUrl = baseUrl,
            .session = &session,
            .accessGatewayDomain = "gateway.example",
            .developerBuild = developerBuild,
        });
    }
    void answerAll(int status, std::string body) {
        http->setResponder([status, body](const ui::HttpRequest& request) {
            return ui::HttpResponse{.status = status, .bytes = body, .finalUrl = request.url};
        });
    }
    template <class T>
    std::string failureText(const ui::Future<T>& future) {
        clock.flushMicrotasks();
        if (!future.hasError()) {
            ADD_FAILURE() << "no failure";
            return {};
        }
        try {
            std::rethrow_exception(future.errorPtr());
        } catch (const KratosFlowError& error) {
            return error.message();
        } catch (const std::exception& error) {
            return std::string("other: ") + error.what();
        }
        return {};
    }
};

TEST_F(KratosFrameTest, SendsJsonWithAcceptAndLetsTheCallersHeaderWin) {
    answerAll(200, R"({"ok":true})");
    auto first = client->request("/a", "POST", {{"X-Extra", "1"}}, Json::object({{"k", "v"}}));
    auto second = client->request("/b", "GET", {{"accept", "text/plain"}});
    clock.flushMicrotasks();
    EXPECT_EQ(first.get().body, Json::object({{"ok", true}}));
    ASSERT_EQ(http->exchanges().size(), 2u);
    const ui::HttpRequest& post = http->exchanges()[0]->request();
    EXPECT_EQ(post.url, "https://id.example.com/kratos/a");
    EXPECT_EQ(post.headers, (ui::HttpHeaders{{"Accept", "application/json"}, {"X-Extra", "1"}}));
    EXPECT_EQ(std::get<std::string>(post.body), R"({"k":"v"})");
    EXPECT_EQ(http->exchanges()[1]->request().headers, (ui::HttpHeaders{{"accept", "text/plain"}}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(http->exchanges()[1]->request().body));
    second.ignore();
}

TEST_F(KratosFrameTest, AnswersThatAreNotObjectsOrNotJson) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        std::string text;
    };
    const Case cases[] = {
        {"empty 200", 200, "", translate("other.couldNotStartTheKindFlow", {{"kind", "login"}})},
        {"array", 200, "[1,2]", translate("other.couldNotStartTheKindFlow", {{"kind", "login"}})},
        {"HTML page", 200, "<html>Sign in</html>",
         translate("other.theAuthenticationServerReturnedAnInvalidResponse")},
        {"rate limit with a flow", 429, R"({"id":"f","ui":{"messages":[{"id":4000006,"type":"error"}]}})",
         translate("auth.tooManyAttemptsWaitAFewMinutesAndTryAgain")},
    };
    for (const Case& c : cases) {
        answerAll(c.status, c.body);
        EXPECT_EQ(failureText(client->startFlow("login")), c.text) << c.name;
    }
    answerAll(429, "");
    auto limited = client->request("/x");
    clock.flushMicrotasks();
    try {
        std::rethrow_exception(limited.errorPtr());
    } catch (const KratosFlowError& error) {
        EXPECT_EQ(error.errorId(), "rate_limited");
    }
}

TEST_F(KratosFrameTest, ARedirectToTheAccessGatewayAsksForTheProxyHeaders) {
    http->setResponder([](const ui::HttpRequest&) {
        return ui::HttpResponse{
            .status = 302, .finalUrl = "https://team.gateway.example/login", .redirected = true};
    });
    EXPECT_EQ(
        failureText(client->startFlow("registration")),
        translate(
            "other.cloudflareAccessBlockedAuthenticationConfigureTheLocalProxyAccessHeadersAndTryAgain"));
}

TEST_F(KratosFrameTest, BaseUrlsWithoutTlsOnlyOnLoopbackInDeveloperBuilds) {
    answerAll(200, R"({"id":"f1","ui":{}})");
    struct Case {
        const char* baseUrl;
        bool developerBuild;
        bool sends;
    };
    const Case cases[] = {
        {"https://id.example.com", false, true}, {"http://127.0.0.1:4433", true, true},
        {"http://localhost:4433", true, true},   {"http://127.0.0.1:4433", false, false},
        {"http://id.example.com", true, false},  {"http://10.0.2.2:4433", true, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = http->requestCount();
        auto started = make(c.baseUrl, c.developerBuild)->startFlow("login");
        clock.flushMicrotasks();
        EXPECT_EQ(started.hasValue(), c.sends) << c.baseUrl;
        EXPECT_EQ(http->requestCount() - before, c.sends ? 1u : 0u) << c.baseUrl;
        if (!c.sends) {
            EXPECT_EQ(failureText(started), translate("auth.signInServerAddressMustUseHttps")) << c.baseUrl;
        }
    }
}

TEST_F(KratosFrameTest, FormActionsCannotSendRequestsToAnotherHost) {
    session.setToken("tok-secret-1");
    answerAll(200, "{}");
    // An action on another host is requested on our own base URL.
    auto elsewhere = client->submitFlow(
        Json::object(
            {{"ui", Json::object({{"action", "https://evil.example/kratos/self-service/settings?flow=1"}})}}),
        Json::object(), true);
    clock.flushMicrotasks();
    EXPECT_TRUE(elsewhere.hasValue());
    EXPECT_EQ(http->last()->request().url, "https://id.example.com/kratos/self-service/settings?flow=1");

    // Text that would make another host of the base URL is refused.
    auto atRoot = make("https://id.example.com");
    const std::size_t before = http->requestCount();
    for (const char* action : {"@evil.example/self-service/settings", ".evil.example/x", ":8443/x"}) {
        auto refused = atRoot->submitFlow(Json::object({{"ui", Json::object({{"action", action}})}}),
                                          Json::object(), true);
        EXPECT_EQ(failureText(refused), translate("other.theAuthenticationServerReturnedAnInvalidResponse"))
            << action;
    }
    EXPECT_EQ(http->requestCount(), before);
}

TEST_F(KratosFrameTest, AuthenticatedCallsFailBeforeSendingWhileSignedOut) {
    answerAll(200, "{}");
    EXPECT_THROW(client->sessionHeaders(), KratosFlowError);
    EXPECT_EQ(failureText(client->submitFlow(Json::object(), Json::object(), true)),
              translate("other.yourSessionHasExpiredSignInAgainAndRetry"));
    EXPECT_EQ(failureText(client->requestEmailVerificationCode("a@example.com")),
              translate("other.yourSessionHasExpiredSignInAgainAndRetry"));
    EXPECT_EQ(failureText(client->startSettingsFlow()),
              translate("other.yourSessionHasExpiredSignInAgainAndRetry"));
    EXPECT_EQ(http->requestCount(), 0u);
}

TEST_F(KratosFrameTest, WhoAmIAnswersWithoutTheIdentityNameTheirStatus) {
    session.setToken("tok");
    struct Case {
        int status;
        const char* body;
        int shown;
    };
    const Case cases[] = {
        {200, R"({"identity":{}})", 200}, {203, R"({"identity":5})", 203}, {500, "{}", 500}};
    for (const Case& c : cases) {
        answerAll(c.status, c.body);
        EXPECT_EQ(failureText(client->getAccountIdentityProfile()),
                  translate("other.couldNotLoadAccountInformationStatus", {{"status", c.shown}}))
            << c.body;
    }
    answerAll(
        200,
        R"({"identity":{"traits":{"email":" A@B.c "},"verifiable_addresses":[{"value":"a@b.C","verified":true}]}})");
    auto state = client->getEmailVerificationState();
    clock.flushMicrotasks();
    EXPECT_EQ(state.get(), (EmailVerificationState{"A@B.c", true}));
}

TEST_F(KratosFrameTest, TransportFailuresPassThrough) {
    http->setResponder(
        [](const ui::HttpRequest&) -> std::optional<ui::HttpResponse> { return std::nullopt; });
    auto started = client->startFlow("login");
    http->last()->failNetwork();
    clock.flushMicrotasks();
    EXPECT_THROW(started.get(), ApiNetworkError);
}

}  // namespace
}  // namespace hv
