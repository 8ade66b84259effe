#pragma once
// The one client of the identity server, which speaks the self-service API in its native-app form:
// JSON over HTTPS, a session token instead of cookies. It runs every identity flow and hands the
// session tokens they yield to the AuthSession.
//
//   co_await kratos().loginWithPassword(identifier, password);     // the token is in authSession()
//   RecoveryChallenge challenge = co_await kratos().requestRecoveryCode(email);
//   SocialAuthFlow social = co_await kratos().startSocialSignIn(/*registration*/ false);
//   bool signedIn = co_await kratos().completeSocialSignIn(social, "google", "");
//
// Failures: KratosFlowError (with the client's own texts, see kratos_flow_error.h) for every answer
// the server refuses, and the transport's ApiNetworkError or ApiAbortError when no answer came.
// Requests have no time-out of their own and are not retried, but for one restart of a flow start
// refused with "session_already_available".
//
// Safety: the base URL must use https (plain http only for the loopback host names in developer
// builds); every request stays on the base URL's origin, whatever address a form's action names; a
// redirect is followed only within that origin, so the session token never reaches another host.
// Passwords, codes and tokens are never logged and never put into an error.
//
// The client may be destroyed while operations run: they keep what they need alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/api/http_transport.h"
#include "src/auth/identity/identity_records.h"
#include "src/auth/identity/kratos_flow_reading.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

class AuthSession;

// Opens `url` in the system browser and waits for it to return to `returnAddress`: the URL it
// returned with, or none when the user cancelled.
using SocialBrowserOpener = std::function<ui::Future<std::optional<std::string>>(
    const std::string& url, const std::string& returnAddress)>;

struct KratosClientConfig {
    // The client's own transport (never the game API client's).
    std::shared_ptr<HttpTransport> transport{};
    std::string baseUrl{};
    AuthSession* session = nullptr;
    SocialBrowserOpener openBrowser{};
    // A redirect whose final URL contains this domain means the access gateway wants a sign-in.
    std::string accessGatewayDomain{};
    // Developer builds accept plain-HTTP base URLs and provider redirects on the loopback names.
    bool developerBuild = false;
    // The loopback port the browser returns to after a social sign-in.
    std::uint16_t socialReturnPort = 43823;
    // The interface language tag sent along with recovery and verification e-mails.
    std::function<std::string()> languageCode{};

    // The application's: HV_IDENTITY_BASE_URL or the build's default, a new transport, the app's
    // session, the system browser, the build's developer flag and the selected language.
    static KratosClientConfig application();
};

class KratosClient {
public:
    explicit KratosClient(KratosClientConfig config);
    ~KratosClient();
    KratosClient(const KratosClient&) = delete;
    KratosClient& operator=(const KratosClient&) = delete;

    // --- the request frame
    ui::Future<KratosResponse> request(std::string path, std::string method = "GET", ApiHeaders headers = {},
                                       std::optional<ui::Json> body = std::nullopt);
    // The base URL followed by `path`; throws KratosFlowError when the base URL is not accepted or the
    // result leaves the base URL's origin.
    std::string resolveUrl(std::string_view path) const;
    // {"X-Session-Token": token}; throws KratosFlowError while signed out.
    ApiHeaders sessionHeaders() const;
    std::string actionPath(std::string_view action) const;
    // "login", "registration" or "recovery".
    ui::Future<ui::Json> startFlow(std::string kind);
    ui::Future<KratosResponse> submitFlow(ui::Json flow, ui::Json body, bool authenticated = false);

    // --- password sign-in, registration, session
    ui::Future<void> loginWithPassword(std::string identifier, std::string password);
    ui::Future<void> refreshLogin(std::string currentPassword);
    ui::Future<RegistrationChallenge> startRegistration(RegistrationProfile profile);
    ui::Future<void> completeRegistration(RegistrationChallenge challenge, std::string password,
                                          std::string inviteCode);
    ui::Future<AccountIdentityProfile> getAccountIdentityProfile();
    ui::Future<EmailVerificationState> getEmailVerificationState();
    bool hasSessionToken() const;
    // True when the server says the token is no longer valid (or there is none); false when it is
    // valid or the server could not be asked.
    ui::Future<bool> isSessionRevoked();
    // Ends the session at the server and always forgets it locally; a failure of the server's part is
    // passed on after that.
    ui::Future<void> logoutKratos();
    ui::Future<void> storeSessionToken(ui::Json answer);

    // --- account settings
    ui::Future<ui::Json> startSettingsFlow();
    ui::Future<void> updatePassword(std::string newPassword);
    ui::Future<void> changePassword(std::string newPassword, std::string currentPassword);
    ui::Future<void> updateAccountIdentityProfile(AccountIdentityProfile profile);

    // --- password recovery by code
    ui::Future<RecoveryChallenge> requestRecoveryCode(std::string email);
    ui::Future<void> resendRecoveryCode(RecoveryChallenge challenge);
    ui::Future<RecoveryChallenge> resumeRecoveryFlow(std::string flowId);
    ui::Future<void> submitRecoveryCode(RecoveryChallenge challenge, std::string code);

    // --- e-mail verification by code (signed in)
    ui::Future<VerificationChallenge> requestEmailVerificationCode(std::string email);
    ui::Future<void> resendEmailVerificationCode(VerificationChallenge challenge);
    ui::Future<void> submitEmailVerificationCode(VerificationChallenge challenge, std::string code);

    // --- social sign-in through the system browser
    ui::Future<SocialAuthFlow> startSocialSignIn(bool registration);
    // True when a session token was stored, false when the user cancelled in the browser. Throws
    // KratosAccountLinkRequired when the account must be linked by a password sign-in first.
    ui::Future<bool> completeSocialSignIn(SocialAuthFlow flow, std::string provider, std::string inviteCode);
    ui::Future<ui::Json> fetchLoginFlow(std::string flowId, std::string initCode);

    // The login flow kept while a social sign-in waits to be linked to an existing account.
    const std::optional<ui::Json>& pendingLoginFlow() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The application's client, created on first use with KratosClientConfig::application().
KratosClient& kratos();

}  // namespace hv
