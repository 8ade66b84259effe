#pragma once
// An identity server for tests on a loopback port, answering the self-service API's native-app
// requests with the shapes of the identity server's published API: flows with "ui" forms (action,
// nodes with attributes and messages, form messages), 400 answers carrying the flow with its
// messages, 410 for expired flows, generic errors {"error": {"id", "code", "message"}}, 422 with
// "redirect_browser_to" for social sign-in, /sessions/whoami, /sessions/token-exchange and the native
// logout. It keeps accounts, sessions, flows and the codes it "mails" in memory, and tests script its
// refusals through the public members.
//
// As the published API does:
// - a flow start refuses with 400 "session_already_available" only when it is sent a valid session
//   token (and is no re-authentication);
// - an expired recovery or verification submission is answered with 303 to a fresh flow of that kind
//   whose form message is 4060005 or 4070005; with `continueWithTransitions`, with 410
//   "self_service_flow_expired" whose details hold "continue_with" [show_recovery_ui or
//   show_verification_ui with the fresh flow];
// - used-up recovery attempts are answered, with `continueWithTransitions`, with a 400 error without
//   an id whose details hold "continue_with" [show_recovery_ui]; without, with 303 to a fresh flow
//   carrying the generic message 4000001;
// - a registration whose identifier is taken carries 4000028 with "credential_identifier_hint";
// - a social registration that the server refuses after the provider (an invite code its hook
//   refuses) answers the token exchange with 422 and the registration flow with its messages.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/toolkit/platform/loopback_http_server.h"
#include "toolkit/core/json.h"

namespace testing_identity {

struct FakeAccount {
    std::string id;
    std::string email;
    std::string username;
    std::string password;
    bool verified = false;
    std::string firstName;
    std::string country;
};

// A code the server "sent" by e-mail.
struct SentMail {
    std::string kind;  // "recovery" or "verification"
    std::string email;
    std::string code;
    std::string lang;
};

class FakeIdentityServer {
public:
    explicit FakeIdentityServer(std::string prefix = "/identity");

    bool listening() const { return http_.listening(); }
    std::string origin() const { return http_.origin(); }
    std::string baseUrl() const { return http_.origin() + prefix_; }
    const std::vector<testing_http::ReceivedRequest>& requests() const { return http_.requests(); }
    // The requests whose target (without the prefix) starts with `start`.
    std::vector<testing_http::ReceivedRequest> requestsTo(const std::string& method,
                                                          const std::string& start) const;

    FakeAccount& addAccount(const std::string& email, const std::string& username,
                            const std::string& password);
    const FakeAccount* account(const std::string& email) const;
    // A session for an account, as a sign-in would make it; returns its token.
    std::string openSession(const std::string& email);
    bool hasSession(const std::string& token) const { return sessions_.count(token) != 0; }
    std::size_t sessionCount() const { return sessions_.size(); }
    // Makes every open flow expire.
    void expireFlows();

    // --- scripted behaviour
    int rateLimitNext = 0;                     // the next N requests are answered 429
    int expireNextSubmissions = 0;             // the next N form submissions find their flow expired
    bool continueWithTransitions = false;      // the server's "use_continue_with_transitions" setting
    bool requireRecentSignInForSettings = false;
    std::optional<int> logoutStatus;   // answer logouts with this status instead
    std::string redirectEverythingTo;  // answer every request with a redirect there
    std::string actionOrigin;          // forms name this origin in their action instead of ours
    std::string tokenPrefix = "ory_st_";
    // The provider nodes offered in login and registration flows: value and whether it is disabled.
    std::vector<std::pair<std::string, bool>> oidcProviders = {
        {"google", false}, {"google", false}, {"apple", false}, {"facebook", true}, {"bad.id", false}};
    // The e-mail address the provider vouches for; when an account has it, the account must be linked.
    std::string providerEmail = "new.player@example.com";
    // Where the provider's page sends the browser: the server's own page on plain HTTP by default.
    std::string providerPageBase;
    int recoveryAttemptsAllowed = 3;
    std::vector<SentMail> outbox;

private:
    struct Flow {
        std::string id;
        std::string kind;  // login, registration, recovery, verification, settings
        bool expired = false;
        bool refresh = false;
        std::string state;
        std::string email;  // recovery and verification
        std::string code;
        int attempts = 0;
        std::string initCode;
        std::string returnTo;
        std::string returnToCode;  // set once the provider sent the browser back
        std::string identifier;
        std::string sessionToken;  // the session of a settings, verification or refresh flow
        std::string linkProvider;  // a login flow that links this provider on success
        std::string inviteCode;    // a social registration's invite code
        std::int64_t messageId = 0;  // the form message of a flow that replaced an unusable one
        std::string messageText;
    };
    struct Request;

    void handle(const testing_http::ReceivedRequest& request,
                const std::shared_ptr<testing_http::Exchange>& exchange);
    void answer(const Request& request, const std::shared_ptr<testing_http::Exchange>& exchange);

    ui::Json flowJson(const Flow& flow, const ui::Json& nodeMessages = ui::Json::object(),
                      const ui::Json& formMessages = ui::Json::array()) const;
    ui::Json nodes(const Flow& flow, const ui::Json& nodeMessages) const;
    ui::Json sessionJson(const std::string& token) const;
    ui::Json identityJson(const FakeAccount& account) const;
    std::string newToken(const std::string& accountId);
    Flow& newFlow(const std::string& kind);
    // Answers a recovery or verification submission that the server cannot go on with: a fresh flow
    // of that kind carrying `messageId`, as the published API answers it (see the file comment).
    void replaceFlow(const Flow& flow, std::int64_t messageId, const std::string& text, bool expired,
                     const std::shared_ptr<testing_http::Exchange>& exchange);
    std::string newId();

    testing_http::LoopbackHttpServer http_;
    std::string prefix_;
    std::vector<FakeAccount> accounts_;
    std::map<std::string, std::string> sessions_;  // token -> account id
    std::map<std::string, Flow> flows_;
    int counter_ = 0;
};

}  // namespace testing_identity
