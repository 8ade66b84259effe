// Social sign-in end to end: the flow with its exchange code, the provider's page in the "browser"
// the test plays, the return to the client's loopback listener, the code exchange, and the
// account-link case; then every way the browser step can fail.

#include <gtest/gtest.h>

#include "src/i18n/translate.h"
#include "tests/src/auth/identity/identity_test_fixture.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

using ui::Json;

std::string notCompleted() {
    return translate("other.authenticationCouldNotBeCompleted");
}

TEST_F(IdentityTest, SocialSignInThroughTheBrowser) {
    playBrowser();
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    EXPECT_EQ(flow.providers,
              (std::vector<std::string>{"google", "apple"}));  // once each, enabled, valid ids
    EXPECT_EQ(flow.returnAddress, "http://127.0.0.1:" + std::to_string(returnPort) + "/");
    const auto start = server.requestsTo("GET", "/self-service/login/api").back();
    EXPECT_NE(start.target.find("return_session_token_exchange_code=true"), std::string::npos);
    EXPECT_NE(start.target.find("return_to=http%3A%2F%2F127.0.0.1%3A" + std::to_string(returnPort) + "%2F"),
              std::string::npos);

    EXPECT_TRUE(await(client->completeSocialSignIn(flow, "google", "")));
    ASSERT_TRUE(session.hasToken());
    EXPECT_TRUE(server.hasSession(*session.token()));
    EXPECT_EQ(storedToken(), session.token());
    ASSERT_EQ(launcher->opened.size(), 1u);
    EXPECT_EQ(launcher->opened[0].rfind(server.baseUrl() + "/provider/google?flow=", 0), 0u);

    const ui::HttpResponse landing = await(browserLanding);
    EXPECT_EQ(landing.status, 200);
    EXPECT_EQ(landing.bytes, socialAuthLandingPage());
    EXPECT_NE(landing.bytes.find("<title>Access Granted</title>"), std::string::npos);
    EXPECT_EQ(landing.bytes.find("rtc-"), std::string::npos) << "the page never echoes the code";

    const auto submit =
        server.requestsTo("POST", "/self-service/login?flow=" + jsonText(flow.flow["id"])).back();
    EXPECT_EQ(Json::parse(submit.body),
              Json::object({{"method", "oidc"}, {"provider", "google"}, {"csrf_token", ""}}));
    const auto exchange = server.requestsTo("GET", "/sessions/token-exchange?").back();
    EXPECT_NE(exchange.target.find("init_code=" + flow.flow["session_token_exchange_code"].asString()),
              std::string::npos);
}

TEST_F(IdentityTest, SocialRegistrationSendsTheTermsAndTheTrimmedInvite) {
    playBrowser();
    const SocialAuthFlow flow = await(client->startSocialSignIn(true));
    EXPECT_TRUE(flow.registration);
    EXPECT_TRUE(await(client->completeSocialSignIn(flow, "apple", "  INVITE-7 ")));
    const auto submit = server.requestsTo("POST", "/self-service/registration?flow=").back();
    EXPECT_EQ(Json::parse(submit.body),
              Json::object({{"method", "oidc"},
                            {"provider", "apple"},
                            {"csrf_token", ""},
                            {"traits", Json::object({{"tosAccepted", true}, {"tosVersion", "1"}})},
                            {"transient_payload", Json::object({{"inviteCode", "INVITE-7"},
                                                                {"platform", "desktop"},
                                                                {"tosAccepted", true},
                                                                {"tosVersion", "1"}})}}));
}

// The server refuses the registration after the provider (its hook rejects the invite): the token
// exchange answers 422 with the registration flow, whose message the user sees; nothing is stored.
TEST_F(IdentityTest, ASocialRegistrationRefusedAfterTheProviderShowsWhyAndStoresNothing) {
    playBrowser();
    const SocialAuthFlow flow = await(client->startSocialSignIn(true));
    const KratosFlowError refused = flowErrorOf(client->completeSocialSignIn(flow, "apple", "BAD-INVITE"));
    EXPECT_EQ(refused.message(), translate("auth.thisInviteCodeIsNotValidOrHasAlreadyBeenUsed"));
    EXPECT_EQ(server.requestsTo("GET", "/sessions/token-exchange").size(), 1u);
    EXPECT_FALSE(session.hasToken());
    EXPECT_EQ(storedToken(), std::nullopt);
    EXPECT_EQ(server.sessionCount(), 0u);
}

TEST_F(IdentityTest, AnExistingAccountIsLinkedThroughAPasswordSignInInTheKeptFlow) {
    playBrowser();
    server.addAccount("new.player@example.com", "Player", "linked-pw-1");
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    const std::string initCode = flow.flow["session_token_exchange_code"].asString();

    const std::exception_ptr failure = failureOf(client->completeSocialSignIn(flow, "google", ""));
    const auto* link = errorAs<KratosAccountLinkRequired>(failure);
    ASSERT_NE(link, nullptr) << describeError(failure);
    EXPECT_EQ(link->identifier(), "new.player@example.com");
    EXPECT_EQ(link->message(), translate("auth.anAccountWithThisEmailOrUsernameAlreadyExistsTrySigningIn"));
    EXPECT_EQ(errorTypeName(failure), "KratosFlowError");
    ASSERT_TRUE(client->pendingLoginFlow());
    EXPECT_EQ((*client->pendingLoginFlow())["session_token_exchange_code"], Json(initCode));
    const std::string linkFlowId = jsonText((*client->pendingLoginFlow())["id"]);
    EXPECT_FALSE(session.hasToken());

    // A social login now starts from the kept flow, without asking the server.
    const std::size_t starts = server.requestsTo("GET", "/self-service/login/api").size();
    const SocialAuthFlow kept = await(client->startSocialSignIn(false));
    EXPECT_EQ(jsonText(kept.flow["id"]), linkFlowId);
    EXPECT_EQ(server.requestsTo("GET", "/self-service/login/api").size(), starts);

    // A wrong password keeps the flow (with its exchange code); the next attempt submits to it again.
    flowErrorOf(client->loginWithPassword("new.player@example.com", "wrong"));
    ASSERT_TRUE(client->pendingLoginFlow());
    EXPECT_EQ(jsonText((*client->pendingLoginFlow())["id"]), linkFlowId);
    EXPECT_EQ((*client->pendingLoginFlow())["session_token_exchange_code"], Json(initCode));
    await(client->loginWithPassword("new.player@example.com", "linked-pw-1"));
    EXPECT_TRUE(session.hasToken());
    EXPECT_FALSE(client->pendingLoginFlow());
    EXPECT_EQ(server.requestsTo("POST", "/self-service/login?flow=" + linkFlowId).size(), 2u);
    EXPECT_EQ(server.requestsTo("GET", "/self-service/login/api").size(), starts);
}

TEST_F(IdentityTest, AKeptLoginFlowThatExpiredIsDropped) {
    playBrowser();
    server.addAccount("new.player@example.com", "Player", "linked-pw-1");
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    failureOf(client->completeSocialSignIn(flow, "google", ""));
    ASSERT_TRUE(client->pendingLoginFlow());
    server.expireFlows();
    EXPECT_EQ(flowErrorOf(client->loginWithPassword("new.player@example.com", "linked-pw-1")).message(),
              translate("auth.thisFormExpiredPleaseTryAgain"));
    EXPECT_FALSE(client->pendingLoginFlow());
    await(client->loginWithPassword("new.player@example.com", "linked-pw-1"));
    EXPECT_TRUE(session.hasToken());
}

TEST_F(IdentityTest, TheBrowserReturningWithCodeAndFlowUsesTheCode) {
    playBrowser([](const std::string& back) { return back + "&flow=00000000-0000-4000-8000-000000000999"; });
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    EXPECT_TRUE(await(client->completeSocialSignIn(flow, "google", "")));
    EXPECT_TRUE(server.requestsTo("GET", "/self-service/login/flows").empty());
}

TEST_F(IdentityTest, RefusedBrowserStepsFailWithTheGenericText) {
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));

    // A provider the flow does not offer, or a flow without its exchange code: nothing is sent.
    const std::size_t before = server.requests().size();
    EXPECT_EQ(flowErrorOf(client->completeSocialSignIn(flow, "facebook", "")).message(), notCompleted());
    SocialAuthFlow noCode = flow;
    noCode.flow.mutableObject().erase("session_token_exchange_code");
    EXPECT_EQ(flowErrorOf(client->completeSocialSignIn(noCode, "google", "")).message(), notCompleted());
    EXPECT_EQ(server.requests().size(), before);

    // A provider page on plain HTTP off the loopback names is never opened.
    server.providerPageBase = "http://id.example.net/provider/";
    EXPECT_EQ(flowErrorOf(client->completeSocialSignIn(flow, "google", "")).message(), notCompleted());
    EXPECT_TRUE(launcher->opened.empty());
    server.providerPageBase.clear();

    // The browser comes back to another port or path (played by an opener that answers at once).
    const std::string port = std::to_string(returnPort);
    const std::vector<std::string> returns = {
        "http://127.0.0.1:1/?code=abc", "http://127.0.0.1:" + port + "/other?code=abc",
        "https://127.0.0.1:" + port + "/?code=abc", "http://127.0.0.1:" + port + "/?state=no-code"};
    for (const std::string& back : returns) {
        auto fixed = makeClient(server.baseUrl(), [back](const std::string&, const std::string&) {
            return ui::Future<std::optional<std::string>>::value(back);
        });
        const SocialAuthFlow own = await(fixed->startSocialSignIn(false));
        EXPECT_EQ(flowErrorOf(fixed->completeSocialSignIn(own, "google", "")).message(), notCompleted())
            << back;
    }
    EXPECT_FALSE(session.hasToken());
}

TEST_F(IdentityTest, ACancelledBrowserChangesNothing) {
    auto cancelled = makeClient(server.baseUrl(), [](const std::string&, const std::string&) {
        return ui::Future<std::optional<std::string>>::value(std::nullopt);
    });
    const SocialAuthFlow flow = await(cancelled->startSocialSignIn(false));
    EXPECT_FALSE(await(cancelled->completeSocialSignIn(flow, "google", "")));
    EXPECT_FALSE(session.hasToken());
    EXPECT_TRUE(server.requestsTo("GET", "/sessions/token-exchange").empty());
}

TEST_F(IdentityTest, ABrowserThatNeverReturnsGivesUpAfterFiveMinutes) {
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    auto completion = client->completeSocialSignIn(flow, "google", "");
    ASSERT_TRUE(testing_http::pumpUntil(clock, [&] { return !launcher->opened.empty(); }));
    clock.advance(ui::seconds(299));
    EXPECT_FALSE(completion.isComplete());
    clock.advance(ui::seconds(1));
    EXPECT_EQ(flowErrorOf(completion).message(), notCompleted());
    // The listener is gone with the wait.
    ui::LoopbackCallbackListener again;
    EXPECT_TRUE(again.listen({.port = returnPort}));
}

TEST_F(IdentityTest, ATakenCallbackPortFailsWithTheGenericText) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, returnPort));
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    EXPECT_EQ(flowErrorOf(client->completeSocialSignIn(flow, "google", "")).message(), notCompleted());
    EXPECT_TRUE(launcher->opened.empty());
}

TEST_F(IdentityTest, AFailedExchangeStoresNothing) {
    playBrowser([](const std::string& back) { return back.substr(0, back.find('?')) + "?code=forged"; });
    const SocialAuthFlow flow = await(client->startSocialSignIn(false));
    EXPECT_EQ(flowErrorOf(client->completeSocialSignIn(flow, "google", "")).message(), notCompleted());
    EXPECT_FALSE(session.hasToken());
    EXPECT_EQ(storedToken(), std::nullopt);
}

}  // namespace
}  // namespace hv
