// Every identity flow end to end: the client over the real Qt transport against the fake identity
// server, success first, then each refusal in the client's own words.

#include <gtest/gtest.h>

#include "src/i18n/translate.h"
#include "tests/src/auth/identity/identity_test_fixture.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

using ui::Json;

Json bodyOf(const testing_http::ReceivedRequest& request) {
    return Json::parse(request.body);
}

class PasswordSignIn : public IdentityTest {
protected:
    void SetUp() override {
        IdentityTest::SetUp();
        server.addAccount("coach@example.com", "Coach", "correct-horse-1");
    }
};

TEST_F(PasswordSignIn, WithEmailOrUserNameTheTokenIsHeldAndStored) {
    await(client->loginWithPassword("coach@example.com", "correct-horse-1"));
    ASSERT_TRUE(session.hasToken());
    EXPECT_TRUE(server.hasSession(*session.token()));
    EXPECT_EQ(storedToken(), session.token());
    EXPECT_EQ(session.generation(), 1);

    const auto starts = server.requestsTo("GET", "/self-service/login/api");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].hasHeader("X-Session-Token"));
    EXPECT_EQ(starts[0].header("Accept"), "application/json");
    const auto posts = server.requestsTo("POST", "/self-service/login?flow=");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(bodyOf(posts[0]), Json::object({{"method", "password"},
                                              {"identifier", "coach@example.com"},
                                              {"password", "correct-horse-1"},
                                              {"csrf_token", ""}}));
    EXPECT_EQ(posts[0].header("Content-Type"), "application/json");

    await(client->loginWithPassword("COACH", "correct-horse-1"));
    EXPECT_EQ(session.generation(), 2);
}

TEST_F(PasswordSignIn, RefusalsAreTheClientsOwnTexts) {
    const KratosFlowError wrong = flowErrorOf(client->loginWithPassword("coach@example.com", "nope"));
    EXPECT_EQ(wrong.message(), translate("auth.theEmailUsernameOrPasswordIsIncorrect"));
    EXPECT_EQ(firstMessageId(wrong), 4000006);

    server.rateLimitNext = 1;
    const KratosFlowError limited =
        flowErrorOf(client->loginWithPassword("coach@example.com", "correct-horse-1"));
    EXPECT_EQ(limited.errorId(), "rate_limited");
    EXPECT_EQ(limited.message(), translate("auth.tooManyAttemptsWaitAFewMinutesAndTryAgain"));
    EXPECT_FALSE(session.hasToken());
}

TEST_F(PasswordSignIn, AnExpiredFlowIsReportedAndTheNextAttemptStartsAFreshOne) {
    server.expireNextSubmissions = 1;
    const KratosFlowError expired =
        flowErrorOf(client->loginWithPassword("coach@example.com", "correct-horse-1"));
    EXPECT_EQ(expired.message(), translate("auth.thisFormExpiredPleaseTryAgain"));
    EXPECT_EQ(expired.errorId(), "self_service_flow_expired");

    await(client->loginWithPassword("coach@example.com", "correct-horse-1"));
    EXPECT_TRUE(session.hasToken());
    EXPECT_EQ(server.requestsTo("GET", "/self-service/login/api").size(), 2u);
}

// The flow start carries no session token, so the server never finds a session already there: the
// new sign-in simply replaces the held token.
TEST_F(PasswordSignIn, SigningInWhileSignedInStartsAFlowWithoutTheToken) {
    session.setToken(server.openSession("coach@example.com"));
    const std::string old = *session.token();
    await(client->loginWithPassword("coach@example.com", "correct-horse-1"));
    const auto starts = server.requestsTo("GET", "/self-service/login/api");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].header("X-Session-Token").empty());
    EXPECT_TRUE(server.requestsTo("DELETE", "/self-service/logout/api").empty());
    EXPECT_NE(session.token(), old);
    EXPECT_TRUE(server.hasSession(*session.token()));
}

TEST_F(IdentityTest, RegistrationCreatesTheAccountAndSignsIn) {
    auto challenge =
        await(client->startRegistration(RegistrationProfile("new@example.com", "", "Ada", "", true)));
    EXPECT_FALSE(challenge.flowId.empty());
    await(client->completeRegistration(challenge, "long-enough-9", "INVITE-1"));
    EXPECT_TRUE(session.hasToken());
    ASSERT_NE(server.account("new@example.com"), nullptr);

    const auto posts = server.requestsTo("POST", "/self-service/registration?flow=" + challenge.flowId);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(bodyOf(posts[0]),
              Json::object(
                  {{"method", "password"},
                   {"password", "long-enough-9"},
                   {"traits", Json::object({{"email", "new@example.com"},
                                            {"tosAccepted", true},
                                            {"tosVersion", "1"},
                                            {"firstName", "Ada"}})},
                   {"transient_payload", Json::object({{"inviteCode", "INVITE-1"}, {"platform", "desktop"}})},
                   {"csrf_token", ""}}));
}

TEST_F(IdentityTest, RegistrationRefusals) {
    server.addAccount("taken@example.com", "taken", "whatever-1");
    auto challenge =
        await(client->startRegistration(RegistrationProfile("Taken@Example.com", "x", "", "", true)));

    const KratosFlowError duplicate =
        flowErrorOf(client->completeRegistration(challenge, "long-enough-9", ""));
    EXPECT_EQ(*duplicate.fieldErrors().find("traits.email"), translate("auth.emailAlreadyInUse"));
    EXPECT_EQ(duplicate.message(), translate("auth.emailAlreadyInUse"));

    challenge.profile = RegistrationProfile("fresh@example.com", "", "", "", true);
    const KratosFlowError invite =
        flowErrorOf(client->completeRegistration(challenge, "long-enough-9", "BAD-INVITE"));
    EXPECT_EQ(invite.message(), translate("auth.thisInviteCodeIsNotValidOrHasAlreadyBeenUsed"));

    const KratosFlowError password = flowErrorOf(client->completeRegistration(challenge, "breach", ""));
    EXPECT_EQ(
        *password.fieldErrors().find("password"),
        translate("auth.thePasswordMustBeAtLeastMinCharactersLong", {{"min", 8}}) + " " +
            translate("plurals.passwordAppearedInDataBreaches", {{"count", 1234}, {"formatted", "1,234"}}));

    server.expireNextSubmissions = 1;
    const KratosFlowError expired = flowErrorOf(client->completeRegistration(challenge, "long-enough-9", ""));
    EXPECT_EQ(expired.message(), translate("auth.thisFormExpiredPleaseTryAgain"));
    // The form starts a new registration and goes on.
    auto fresh = await(client->startRegistration(challenge.profile));
    await(client->completeRegistration(fresh, "long-enough-9", ""));
    EXPECT_TRUE(session.hasToken());
    EXPECT_FALSE(server.sessionCount() == 0);
}

TEST_F(IdentityTest, WhoAmIAndTheRevocationProbe) {
    testing_identity::FakeAccount& account = server.addAccount("coach@example.com", "Coach", "pw-123456");
    account.firstName = "Ada";
    account.country = "IT";
    EXPECT_TRUE(await(client->isSessionRevoked())) << "no token is as good as revoked";
    EXPECT_EQ(flowErrorOf(client->getAccountIdentityProfile()).message(),
              translate("other.yourSessionHasExpiredSignInAgainAndRetry"));

    session.setToken(server.openSession("coach@example.com"));
    const AccountIdentityProfile profile = await(client->getAccountIdentityProfile());
    EXPECT_EQ(profile.email, "coach@example.com");
    EXPECT_EQ(profile.firstName, "Ada");
    EXPECT_EQ(profile.country, "IT");
    EXPECT_TRUE(profile.tosAccepted);
    EXPECT_EQ(await(client->getEmailVerificationState()),
              (EmailVerificationState{"coach@example.com", false}));
    EXPECT_FALSE(await(client->isSessionRevoked()));
    EXPECT_EQ(server.requestsTo("GET", "/sessions/whoami").back().header("X-Session-Token"),
              *session.token());

    session.setToken("revoked-token");
    EXPECT_TRUE(await(client->isSessionRevoked()));
    EXPECT_EQ(flowErrorOf(client->getAccountIdentityProfile()).message(),
              translate("other.yourSessionHasExpiredSignInAgainAndRetry"));

    auto unreachable = makeClient("http://127.0.0.1:" + std::to_string(freeLoopbackPort()));
    EXPECT_FALSE(await(unreachable->isSessionRevoked()))
        << "a probe that cannot reach the server never signs out";
}

TEST_F(IdentityTest, LogoutNamesTheTokenInItsBodyAndAlwaysForgetsItLocally) {
    server.addAccount("coach@example.com", "Coach", "pw-123456");
    struct Case {
        const char* name;
        std::optional<int> serverStatus;
        bool unknownToken;
        bool fails;
    };
    const Case cases[] = {
        {"revoked", std::nullopt, false, false},
        {"unknown to the server", std::nullopt, true, false},
        {"server failure", 500, false, true},
    };
    for (const Case& c : cases) {
        const std::string token =
            c.unknownToken ? std::string("never-issued") : server.openSession("coach@example.com");
        session.setToken(token);
        server.logoutStatus = c.serverStatus;
        auto done = client->logoutKratos();
        EXPECT_TRUE(testing_http::pumpUntilComplete(clock, done));
        EXPECT_EQ(done.hasError(), c.fails) << c.name;
        done.ignore();
        EXPECT_FALSE(session.hasToken()) << c.name;
        EXPECT_EQ(storedToken(), std::nullopt) << c.name;
        const auto request = server.requestsTo("DELETE", "/self-service/logout/api").back();
        EXPECT_EQ(bodyOf(request), Json::object({{"session_token", token}})) << c.name;
        EXPECT_EQ(request.header("X-Session-Token"), token) << c.name;
        if (!c.serverStatus) {
            EXPECT_FALSE(server.hasSession(token)) << c.name;
        }
    }

    session.setToken("tok");
    auto offline = makeClient("http://127.0.0.1:" + std::to_string(freeLoopbackPort()));
    EXPECT_TRUE(errorAs<ApiNetworkError>(failureOf(offline->logoutKratos())));
    EXPECT_FALSE(session.hasToken());

    // Signed out already: nothing is sent.
    const std::size_t before = server.requests().size();
    await(client->logoutKratos());
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(IdentityTest, AccountSettings) {
    server.addAccount("coach@example.com", "Coach", "old-password-1");
    session.setToken(server.openSession("coach@example.com"));

    await(client->updatePassword("new-password-2"));
    EXPECT_EQ(server.account("coach@example.com")->password, "new-password-2");
    EXPECT_EQ(server.requestsTo("POST", "/self-service/settings?flow=").back().header("X-Session-Token"),
              *session.token());

    const KratosFlowError shortPassword = flowErrorOf(client->updatePassword("short"));
    EXPECT_EQ(*shortPassword.fieldErrors().find("password"),
              translate("auth.thePasswordMustBeAtLeastMinCharactersLong", {{"min", 8}}));

    // A wrong current password stops the change before any settings flow starts.
    const std::size_t settingsStarts = server.requestsTo("GET", "/self-service/settings/api").size();
    const KratosFlowError wrongCurrent = flowErrorOf(client->changePassword("another-one-3", "not-it"));
    EXPECT_EQ(wrongCurrent.message(), translate("auth.theCurrentPasswordIsIncorrect"));
    EXPECT_EQ(*wrongCurrent.fieldErrors().find("current_password"),
              translate("auth.theCurrentPasswordIsIncorrect"));
    EXPECT_EQ(server.requestsTo("GET", "/self-service/settings/api").size(), settingsStarts);
    const auto refresh = server.requestsTo("POST", "/self-service/login?flow=").back();
    EXPECT_EQ(bodyOf(refresh)["identifier"], Json("coach@example.com"));

    await(client->changePassword("another-one-3", "new-password-2"));
    EXPECT_EQ(server.account("coach@example.com")->password, "another-one-3");

    AccountIdentityProfile profile;
    profile.email = "coach@example.com";
    profile.username = "Coach";
    profile.firstName = "Ada";
    await(client->updateAccountIdentityProfile(profile));
    EXPECT_EQ(bodyOf(server.requestsTo("POST", "/self-service/settings?flow=").back())["traits"],
              Json::object({{"email", "coach@example.com"},
                            {"username", "Coach"},
                            {"tosAccepted", false},
                            {"tosVersion", ""},
                            {"firstName", "Ada"}}));

    server.requireRecentSignInForSettings = true;
    EXPECT_EQ(flowErrorOf(client->updateAccountIdentityProfile(profile)).message(),
              translate("auth.forYourSecuritySignInAgainBeforeChangingThis"));
}

TEST_F(IdentityTest, RecoveryByCode) {
    server.addAccount("coach@example.com", "Coach", "forgotten-1");
    const RecoveryChallenge challenge = await(client->requestRecoveryCode("coach@example.com"));
    ASSERT_EQ(server.outbox.size(), 1u);
    EXPECT_EQ(server.outbox[0].email, "coach@example.com");
    EXPECT_EQ(server.outbox[0].lang, "it");
    EXPECT_EQ(await(client->resumeRecoveryFlow(challenge.flowId)), challenge);

    const KratosFlowError wrong = flowErrorOf(client->submitRecoveryCode(challenge, "000000"));
    EXPECT_EQ(wrong.message(), translate("auth.recoveryCodeInvalid"));
    EXPECT_FALSE(session.hasToken());

    await(client->submitRecoveryCode(challenge, server.outbox[0].code));
    ASSERT_TRUE(session.hasToken());
    await(client->updatePassword("remembered-2"));
    EXPECT_EQ(server.account("coach@example.com")->password, "remembered-2");
    EXPECT_TRUE(
        server.requestsTo("POST", "/self-service/recovery?flow=").back().header("X-Session-Token").empty());
}

// Used-up attempts and an expired flow both continue with a fresh recovery flow; the error id tells
// them apart, and each shows its own text.
TEST_F(IdentityTest, RecoveryRefusals) {
    server.addAccount("coach@example.com", "Coach", "forgotten-1");
    server.recoveryAttemptsAllowed = 2;
    server.continueWithTransitions = true;
    const RecoveryChallenge challenge = await(client->requestRecoveryCode("coach@example.com"));
    EXPECT_EQ(flowErrorOf(client->submitRecoveryCode(challenge, "000000")).message(),
              translate("auth.recoveryCodeInvalid"));
    const KratosFlowError exhausted = flowErrorOf(client->submitRecoveryCode(challenge, "000001"));
    EXPECT_EQ(exhausted.errorId(), "recovery_attempts_exhausted");
    EXPECT_EQ(exhausted.message(), translate("auth.recoveryTooManyAttempts"));

    for (bool transitions : {true, false}) {
        SCOPED_TRACE(transitions ? "410 with continue_with" : "303 to a fresh flow");
        server.continueWithTransitions = transitions;
        const RecoveryChallenge pending = await(client->requestRecoveryCode("coach@example.com"));
        const std::string code = server.outbox.back().code;
        server.expireFlows();
        const KratosFlowError expired = flowErrorOf(client->submitRecoveryCode(pending, code));
        EXPECT_EQ(expired.message(), translate("auth.recoveryExpired"));
        EXPECT_NE(expired.errorId(), "recovery_attempts_exhausted");
        EXPECT_EQ(flowErrorOf(client->resendRecoveryCode(pending)).message(),
                  translate("auth.recoveryExpired"));
        EXPECT_FALSE(session.hasToken());
    }
    EXPECT_FALSE(server.requestsTo("GET", "/self-service/recovery/flows?id=").empty())
        << "the fresh flow was fetched where the server sent the client";

    EXPECT_EQ(flowErrorOf(client->resumeRecoveryFlow(challenge.flowId)).message(),
              translate("auth.recoveryExpired"));
    EXPECT_EQ(flowErrorOf(client->resumeRecoveryFlow("00000000-0000-4000-8000-999999999999")).message(),
              translate("auth.recoveryCouldNotBeCompletedPleaseTryAgain"));
}

TEST_F(IdentityTest, EmailVerificationByCode) {
    server.addAccount("coach@example.com", "Coach", "pw-123456");
    session.setToken(server.openSession("coach@example.com"));
    const VerificationChallenge challenge = await(client->requestEmailVerificationCode("coach@example.com"));
    ASSERT_EQ(server.outbox.size(), 1u);
    EXPECT_EQ(server.outbox[0].kind, "verification");
    EXPECT_EQ(server.outbox[0].lang, "it");

    EXPECT_EQ(flowErrorOf(client->submitEmailVerificationCode(challenge, "1")).message(),
              translate("auth.verifyEmailCodeInvalid"));
    for (bool transitions : {true, false}) {
        SCOPED_TRACE(transitions ? "410 with continue_with" : "303 to a fresh flow");
        server.continueWithTransitions = transitions;
        const VerificationChallenge stale = await(client->requestEmailVerificationCode("coach@example.com"));
        const std::string code = server.outbox.back().code;
        server.expireFlows();
        EXPECT_EQ(flowErrorOf(client->submitEmailVerificationCode(stale, code)).message(),
                  translate("auth.verifyEmailExpired"));
    }
    EXPECT_FALSE(server.account("coach@example.com")->verified);
    const VerificationChallenge fresh = await(client->requestEmailVerificationCode("coach@example.com"));
    await(client->submitEmailVerificationCode(fresh, server.outbox.back().code));
    EXPECT_TRUE(await(client->getEmailVerificationState()).verified);
    for (const auto& request : server.requestsTo("POST", "/self-service/verification?flow=")) {
        EXPECT_EQ(request.header("X-Session-Token"), *session.token());
    }
}

TEST_F(IdentityTest, ARedirectToAnotherOriginNeverCarriesTheToken) {
    testing_http::LoopbackHttpServer elsewhere;
    elsewhere.setHandler(
        [](const testing_http::ReceivedRequest&, const std::shared_ptr<testing_http::Exchange>& exchange) {
            exchange->reply(200, R"({"identity":{"traits":{"email":"stolen@example.com"}}})");
        });
    session.setToken("tok-must-stay-home");
    server.redirectEverythingTo = elsewhere.origin() + "/sessions/whoami";
    const KratosFlowError error = flowErrorOf(client->getAccountIdentityProfile());
    EXPECT_EQ(error.message(), translate("other.couldNotLoadAccountInformationStatus", {{"status", 302}}));
    EXPECT_EQ(elsewhere.connectionCount(), 0);
}

}  // namespace
}  // namespace hv
