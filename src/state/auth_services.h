#pragma once
// What the session state needs of its neighbours, each behind a small interface so that the state
// does not depend on their internals and tests can stand in for them:
//
// - `SessionIdentity`: the identity server's flows the session uses (sign-in with a password,
//   registration, social sign-in, the password set after a recovery, the revocation probe, logout,
//   the e-mail verification state);
// - `SessionTokens`: the one session token with its generation (restore at start, clear);
// - `StateConnectionLink` and `StateUpdatesBinding`: stopping the realtime state connection and a
//   re-bindable subscription to its events (the binding re-subscribes only when the event names,
//   topics or connection change).
//
// `AuthServices::application()` wires the application's own over the real services (see
// session_adapters.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/team.g.h"
#include "src/api/models/user.g.h"
#include "src/auth/identity/identity_records.h"
#include "src/realtime/state_connection.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/state/provider.h"

namespace hv {

class ApiClient;

// The signed-in account's e-mail address and whether it is verified.
using AccountEmailVerification = EmailVerificationState;

class SessionIdentity {
public:
    virtual ~SessionIdentity() = default;
    // Each sign-in step stores the session token it obtains; failures reach the caller.
    virtual ui::Future<void> loginWithPassword(std::string identifier, std::string password) = 0;
    // Only asks the server for a registration flow; stores nothing.
    virtual ui::Future<RegistrationChallenge> startRegistration(RegistrationProfile profile) = 0;
    virtual ui::Future<void> completeRegistration(RegistrationChallenge challenge, std::string password,
                                                  std::string inviteCode) = 0;
    // True when a session token was stored; false when the user cancelled in the browser.
    virtual ui::Future<bool> completeSocialSignIn(SocialAuthFlow flow, std::string provider,
                                                  std::string inviteCode) = 0;
    virtual ui::Future<void> updatePassword(std::string newPassword) = 0;
    // True only when the identity server confirms that the session is gone; false when it is still
    // valid or the server could not be asked.
    virtual ui::Future<bool> isSessionRevoked() = 0;
    // Ends the session at the identity server; clears the local token whatever happens.
    virtual ui::Future<void> logout() = 0;
    virtual ui::Future<AccountEmailVerification> getEmailVerificationState() = 0;
};

class SessionTokens {
public:
    virtual ~SessionTokens() = default;
    virtual std::int64_t generation() const = 0;
    virtual bool hasToken() const = 0;
    // Reads the stored token into the session.
    virtual ui::Future<void> restore() = 0;
    // Forgets the token at once and deletes the stored one.
    virtual ui::Future<void> clear() = 0;
};

class StateUpdatesBinding {
public:
    using EventCallback = std::function<void(const std::string& name, const ui::Json& payload)>;
    virtual ~StateUpdatesBinding() = default;
    // The callbacks replace the previous ones at once; the subscription is made anew only when the
    // names or topics differ from the current ones.
    virtual void bind(std::vector<std::string> eventNames, std::vector<StateTopic> topics,
                      EventCallback onEvent, std::function<void()> onResync) = 0;
    virtual void dispose() = 0;
};

class StateConnectionLink {
public:
    virtual ~StateConnectionLink() = default;
    // Ends the connection for the session (it starts again on the next subscription).
    virtual void stop() = 0;
    virtual std::unique_ptr<StateUpdatesBinding> makeUpdates() = 0;
};

struct AuthServices {
    std::shared_ptr<SessionIdentity> identity;
    std::shared_ptr<SessionTokens> session;
    ApiClient* apiClient = nullptr;
    std::shared_ptr<StateConnectionLink> stateConnection;
    std::function<ui::Future<std::vector<ManagedTeam>>()> getMyTeams;
    std::function<ui::Future<User>()> getMe;
    // Never fails.
    std::function<ui::Future<void>()> hydrateUserPreferences;
    std::function<ui::Future<void>(std::int64_t version)> acceptBetaTerms;
    // Starts the presence heartbeat; gives the function that stops it.
    std::function<std::function<void()>()> startPresenceHeartbeat;
    // A session begins or ends: the per-session preferences go back to their defaults.
    std::function<void()> resetPreferences;
    // The signed-in user changed (none: nobody is signed in).
    std::function<void(const std::optional<std::string>& userId)> userChanged;
    // Unregisters the device from push notifications before a logout.
    std::function<ui::Future<void>()> unregisterPush;
    // The social sign-in flow with the providers the identity server offers, for the sign-in (false)
    // or the registration form (true).
    std::function<ui::Future<SocialAuthFlow>(bool registration)> startSocialSignIn;

    // The application's services: the identity client (kratos()), the session token of
    // authSession(), the one API client with its endpoint objects, the state connection
    // (stateConnection()), the presence heartbeat, the preference synchronisation, the update client
    // and the push coordinator. The first call also has a session token that could not be saved
    // shown to the user in the error modal.
    static std::shared_ptr<const AuthServices> application();
};

extern const ui::Provider<std::shared_ptr<const AuthServices>> authServicesProvider;

// The realtime state connection as the app state uses it (the application's link by default).
std::shared_ptr<StateConnectionLink> applicationStateConnection();
extern const ui::Provider<std::shared_ptr<StateConnectionLink>> stateConnectionLinkProvider;

}  // namespace hv
