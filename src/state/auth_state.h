#pragma once
// Who is signed in, which teams that user manages, and whether the account can be used right now.
// `authProvider` owns it: it restores the stored session at start-up, reads the user and the managed
// teams, keeps them current through the state hub, reacts to unauthorised answers (only once the
// identity server confirms the session is gone), account restrictions and the manager-name
// requirement, runs sign-in, logout and local sign-out, and starts and stops what depends on a
// signed-in user (presence, the user id of the update client, the realtime subscription).
//
//   const AuthState& auth = ref().watch(authProvider);
//   if (auth.isAccountRestricted) ...; else if (auth.hasSessionError) ...; else if (auth.isLoading) ...;
//   co_await container.read(authProvider.notifier())->login(identifier, password);
//
// Overlapping operations are ordered by counters, not locks: only the newest restore changes the
// state, a reload applies only when no newer reload applied and no invalidation happened since it
// started, and an unauthorised answer counts only under the token generation it was sent with.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/team.g.h"
#include "src/api/models/user.g.h"
#include "src/state/auth_services.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/state/notifier.h"

namespace hv {

struct ApiUnauthorizedEvent;

struct AuthState {
    using Teams = std::vector<ManagedTeam>;

    // Records are shared: unchanged data keeps its object, so views selecting it do not rebuild.
    std::shared_ptr<const User> user{};
    std::shared_ptr<const Teams> teams = emptyTeams();
    bool isLoading = true;
    bool hasSessionError = false;
    bool isAccountRestricted = false;

    static AuthState initial() { return AuthState{}; }
    static const std::shared_ptr<const Teams>& emptyTeams();

    struct Changes {
        bool clearUser = false;
        std::optional<bool> hasSessionError{};
        std::optional<bool> isAccountRestricted{};
        std::optional<bool> isLoading{};
        std::optional<std::shared_ptr<const Teams>> teams{};
        std::optional<std::shared_ptr<const User>> user{};
    };
    // Unset values stay; `clearUser` removes the user whatever `user` says.
    AuthState copyWith(const Changes& changes) const;

    std::optional<std::string> userId() const {
        return user ? std::optional<std::string>(user->id()) : std::nullopt;
    }

    // Records compare by identity.
    friend bool operator==(const AuthState&, const AuthState&) = default;
};

class AuthNotifier : public ui::Notifier<AuthState> {
public:
    AuthState build() override;

    // Restores the stored session: signed out without a token or on 401, the session error on any
    // other load failure (the token stays). Never fails for a load problem.
    ui::Future<void> retrySession();
    // Reads the user, the managed teams and the server preferences and publishes them; fails with the
    // read's failure.
    ui::Future<void> refresh();
    // Signs out everywhere: the local sign-out always happens; a failure of the identity server is
    // passed on afterwards.
    ui::Future<void> logout();
    // Forgets the session without asking the identity server.
    void signOutLocally();
    void upsertManagedTeam(const ManagedTeam& team);
    ui::Future<void> acceptBetaTerms();
    // Every running refresh drops its result.
    void invalidateRefreshes();

    // Sign-in: the identity step, then every cached read dropped and the session reloaded. Failures of
    // the identity step reach the caller.
    ui::Future<void> login(std::string identifier, std::string password);
    // Completes a registration started with startRegistration (the name "register" is a keyword).
    ui::Future<void> registerAccount(RegistrationChallenge challenge, std::string password,
                                     std::string inviteCode);
    ui::Future<void> setRecoveredPassword(std::string newPassword);
    // The browser step of a social sign-in; true when it signed in. A cancelled browser step changes
    // nothing and gives false.
    ui::Future<bool> completeSocialSignIn(SocialAuthFlow flow, std::string provider, std::string inviteCode);
    // Only asks the identity server for a registration flow: no state changes, nothing is reloaded.
    ui::Future<RegistrationChallenge> startRegistration(RegistrationProfile profile);
    // The same around any identity step that stores a token.
    ui::Future<void> signInWith(std::function<ui::Future<void>(SessionIdentity&)> identityStep);
    // The same around a step that may end without a token (false), which then changes nothing.
    ui::Future<bool> signInIfCompleted(std::function<ui::Future<bool>(SessionIdentity&)> identityStep);
    // The common end of every sign-in: passes a 401 on after signing out locally; any other failure
    // shows as the session error.
    ui::Future<void> reloadAfterSignIn();

    const AuthServices& services() const { return *services_; }

private:
    void publish(AuthState next);
    void followUp(const AuthState& next);
    void onUnauthorized(const ApiUnauthorizedEvent& event);
    void onAccountRestricted();
    void onManagerNameRequired();
    bool restoreIsCurrent(std::int64_t generation) const {
        return mounted() && restoreGeneration_ == generation;
    }
    void endSessionLocally();

    std::shared_ptr<const AuthServices> services_;
    std::int64_t restoreGeneration_ = 0;
    std::int64_t refreshRequested_ = 0;
    std::int64_t refreshApplied_ = 0;
    std::function<void()> stopPresence_;
    std::optional<std::string> presenceUserId_;
    std::unique_ptr<StateUpdatesBinding> updates_;
    std::optional<ui::Future<bool>> revocationCheck_;
    std::int64_t revocationSerial_ = 0;
};

extern const ui::NotifierProvider<AuthNotifier> authProvider;

// An answer with HTTP status 401 (an ApiError or an ApiHttpError).
bool isUnauthorizedFailure(const std::exception_ptr& error);

}  // namespace hv
