// Passwords, codes and session tokens stay out of everything a failure can leave behind: the debug
// log, error texts and details, the refusals the forms show, the user-facing errors and the read
// failures the diagnostics report lists. Every flow runs with recognisable values.

#include <gtest/gtest.h>

#include "src/api/read_failures.h"
#include "src/auth/forms/auth_refusal.h"
#include "src/state/user_facing_error.h"
#include "tests/src/auth/identity/identity_test_fixture.h"
#include "toolkit/core/debug_log.h"

namespace hv {
namespace {

TEST_F(IdentityTest, PasswordsCodesAndTokensNeverReachLogsErrorsOrTheDiagnostics) {
    ui::DebugLogCapture log;
    server.tokenPrefix = "tok-9b2e-";
    const std::string password = "Pw-7731-recognisable";
    server.addAccount("coach@example.com", "Coach", password);
    std::vector<std::exception_ptr> failures;
    auto run = [&](auto future) {
        EXPECT_TRUE(testing_http::pumpUntilComplete(clock, future));
        if (future.hasError()) failures.push_back(future.errorPtr());
    };

    run(client->loginWithPassword("coach@example.com", "Pw-7731-wrong"));
    run(client->loginWithPassword("coach@example.com", password));
    ASSERT_TRUE(session.hasToken());
    run(client->updatePassword("Pw-7731"));
    run(client->changePassword("Pw-7731-new-one", "Pw-7731-not-current"));
    const RecoveryChallenge recovery = await(client->requestRecoveryCode("coach@example.com"));
    const std::string recoveryCode = server.outbox.back().code;
    run(client->submitRecoveryCode(recovery, "773100"));
    run(client->submitRecoveryCode(recovery, recoveryCode));
    const VerificationChallenge verification =
        await(client->requestEmailVerificationCode("coach@example.com"));
    run(client->submitEmailVerificationCode(verification, "773199"));
    const std::string verificationCode = server.outbox.back().code;

    playBrowser([](const std::string& back) { return back.substr(0, back.find('?')) + "?code=7731forged"; });
    const SocialAuthFlow social = await(client->startSocialSignIn(false));
    const std::string initCode = social.flow["session_token_exchange_code"].asString();
    run(client->completeSocialSignIn(social, "google", "INVITE-7731"));

    server.logoutStatus = 500;
    run(client->logoutKratos());
    server.logoutStatus.reset();
    session.setToken("tok-9b2e-offline");
    auto offline = makeClient("http://127.0.0.1:" + std::to_string(freeLoopbackPort()));
    run(offline->logoutKratos());
    ASSERT_GE(failures.size(), 7u);

    std::vector<std::string> texts = log.lines();
    for (const std::exception_ptr& failure : failures) {
        texts.push_back(describeError(failure));
        texts.push_back(describeApiFailure(failure));
        if (const auto details = apiErrorDetailsOf(failure)) {
            texts.push_back(details->url + " " + details->requestBody.value_or("") + " " +
                            details->responseBody.value_or(""));
        }
        const AuthRefusal refusal = toAuthRefusal(failure, "fallback");
        texts.push_back(refusal.message);
        for (const auto& [field, text] : refusal.fieldErrors) texts.push_back(text);
        const UserFacingError shown = toUserFacingError(failure, {.context = "identity"});
        texts.push_back(shown.titleText() + " " + shown.message() + " " + shown.failureSummary.value_or("") + " " + shown.diagnostics.value_or(""));
    }
    for (const RememberedReadFailure& remembered : recentReadFailures()) {
        texts.push_back(remembered.context + " " + remembered.summary);
    }
    EXPECT_FALSE(log.lines().empty()) << "the read failures were logged";
    for (const std::string& text : texts) {
        for (const std::string& secret : {std::string("7731"), std::string("tok-9b2e"), recoveryCode,
                                          verificationCode, initCode, std::string("s3cr3t")}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << "\"" << secret << "\" in: " << text;
        }
    }
}

}  // namespace
}  // namespace hv
