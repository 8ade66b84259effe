#include "src/state/auth_state.h"

#include <algorithm>

#include "src/api/api_client.h"
#include "src/api/change_channels.h"
#include "src/api/errors.h"
#include "src/api/read_failures.h"
#include "toolkit/core/guard.h"

namespace hv {

namespace {

// Completes once every task has settled, with the first failure in the order they failed (null when
// none failed).
ui::Future<std::exception_ptr> settleAll(std::vector<ui::Future<void>> tasks) {
    struct Shared {
        ui::Completer<std::exception_ptr> done;
        std::exception_ptr first;
        std::size_t remaining = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->remaining = tasks.size();
    if (tasks.empty()) return ui::Future<std::exception_ptr>::value(nullptr);
    for (auto& task : tasks) {
        task.onComplete([shared](const ui::Future<void>& settled) {
            if (settled.hasError() && !shared->first) shared->first = settled.errorPtr();
            settled.ignore();
            if (--shared->remaining == 0) shared->done.complete(shared->first);
        });
    }
    return shared->done.future();
}

// The JSON of the team list as compared by a reload: one object per team with eight members.
std::string teamsText(const AuthState::Teams& teams) {
    ui::JsonArray list;
    for (const auto& team : teams) {
        auto text = [](const std::optional<std::string>& value) {
            return value ? ui::Json(*value) : ui::Json();
        };
        ui::JsonObject object;
        object.set("id", ui::Json(team.id()));
        object.set("name", ui::Json(team.name()));
        object.set("initials", ui::Json(team.initials()));
        object.set("logo", text(team.logo()));
        object.set("banner", text(team.banner()));
        object.set("isOnBoarding", ui::Json(team.isOnBoarding()));
        object.set("teamType", text(team.teamType()));
        object.set("countryId", text(team.countryId()));
        list.emplace_back(std::move(object));
    }
    return ui::Json(std::move(list)).dump();
}

// The old object when the new one has the same JSON form, else the new one.
template <class T, class Text>
std::shared_ptr<const T> keepIdentical(const std::shared_ptr<const T>& old, std::shared_ptr<const T> next,
                                       Text text) {
    if (!old) return next;
    if (old == next) return old;
    try {
        return text(*old) == text(*next) ? old : next;
    } catch (...) {
        return next;
    }
}

}  // namespace

bool isUnauthorizedFailure(const std::exception_ptr& error) {
    if (const auto* api = errorAs<ApiError>(error)) return api->status() == 401;
    if (const auto* http = errorAs<ApiHttpError>(error)) return http->status() == 401;
    return false;
}

const std::shared_ptr<const AuthState::Teams>& AuthState::emptyTeams() {
    static const auto* empty = new std::shared_ptr<const Teams>(std::make_shared<const Teams>());
    return *empty;
}

AuthState AuthState::copyWith(const Changes& changes) const {
    AuthState next = *this;
    if (changes.hasSessionError) next.hasSessionError = *changes.hasSessionError;
    if (changes.isAccountRestricted) next.isAccountRestricted = *changes.isAccountRestricted;
    if (changes.isLoading) next.isLoading = *changes.isLoading;
    if (changes.teams) next.teams = *changes.teams ? *changes.teams : emptyTeams();
    if (changes.user) next.user = *changes.user;
    if (changes.clearUser) next.user.reset();
    return next;
}

AuthState AuthNotifier::build() {
    services_ = ref().watch(authServicesProvider);
    if (updates_) updates_->dispose();
    updates_ = services_->stateConnection ? services_->stateConnection->makeUpdates() : nullptr;

    auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
    std::vector<ui::Remover> removers;
    if (services_->apiClient != nullptr) {
        removers.push_back(
            services_->apiClient->onUnauthorized([weak, this](const ApiUnauthorizedEvent& event) {
                if (!weak.expired()) onUnauthorized(event);
            }));
    }
    removers.push_back(hv::onAccountRestricted([weak, this] {
        if (!weak.expired()) onAccountRestricted();
    }));
    removers.push_back(hv::onManagerNameRequired([weak, this] {
        if (!weak.expired()) onManagerNameRequired();
    }));
    ref().onDispose([weak, this, removers = std::move(removers)] {
        for (const auto& remove : removers) remove();
        if (weak.expired()) return;
        ++restoreGeneration_;
        if (updates_) updates_->dispose();
        if (stopPresence_) std::exchange(stopPresence_, nullptr)();
        presenceUserId_.reset();
    });

    ui::scheduleMicrotask([weak, this] {
        auto self = weak.lock();
        if (!self || !mounted()) return;
        retrySession().catchError(
            [](std::exception_ptr error) { ui::reportException("while restoring the session", error); });
    });
    return AuthState::initial();
}

void AuthNotifier::publish(AuthState next) {
    if (!mounted()) return;
    setState(next);
    followUp(next);
}

void AuthNotifier::followUp(const AuthState& next) {
    const std::optional<std::string> userId = next.userId();
    if (userId != presenceUserId_) {
        if (stopPresence_) std::exchange(stopPresence_, nullptr)();
        presenceUserId_ = userId;
        if (userId && services_->startPresenceHeartbeat) stopPresence_ = services_->startPresenceHeartbeat();
        if (services_->userChanged) services_->userChanged(userId);
    }
    if (!updates_) return;
    std::vector<std::string> events;
    if (next.user) events = {"UpdateMyTeams", "UpdateUserSettings", "UpdateTeamIdentity"};
    std::vector<StateTopic> topics;
    for (const auto& team : *next.teams) topics.push_back({StateTopicKind::team, team.id()});
    auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
    auto reload = [weak, this] {
        if (weak.expired() || !mounted()) return;
        refresh().catchError([](std::exception_ptr error) { reportReadFailure("fetchProfile", error); });
    };
    updates_->bind(
        std::move(events), std::move(topics),
        [weak, this, reload](const std::string& name, const ui::Json& payload) {
            if (weak.expired() || !mounted()) return;
            if (name == "UpdateTeamIdentity") {
                const ui::Json& teamId = payload["teamId"];
                const auto& teams = *state().teams;
                const bool ours =
                    teamId.isString() && std::any_of(teams.begin(), teams.end(), [&](const ManagedTeam& t) {
                        return t.id() == teamId.asString();
                    });
                if (!ours) return;
            }
            reload();
        },
        [weak, this, reload] {
            if (weak.expired() || !mounted() || !state().user) return;
            reload();
        });
}

ui::Future<void> AuthNotifier::retrySession() {
    const auto keep = shared_from_this();
    const std::int64_t generation = ++restoreGeneration_;
    const std::shared_ptr<const AuthServices> services = services_;
    publish(state().copyWith({.isLoading = true}));

    std::exception_ptr failure;
    try {
        auto restored = services->session->restore();
        co_await restored;
        if (!services->session->hasToken()) {
            if (restoreIsCurrent(generation)) signOutLocally();
            if (restoreIsCurrent(generation)) publish(state().copyWith({.isLoading = false}));
            co_return;
        }
        auto reloaded = refresh();
        co_await reloaded;
        if (restoreIsCurrent(generation)) publish(state().copyWith({.hasSessionError = false}));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!restoreIsCurrent(generation)) co_return;
        try {
            if (isUnauthorizedFailure(failure)) {
                signOutLocally();
                if (restoreIsCurrent(generation)) publish(state().copyWith({.isLoading = false}));
                co_return;
            }
            // An outage of the game services must not look like a sign-out: the token stays.
            reportReadFailure("restoreSession", failure);
            publish(state().copyWith({.hasSessionError = true}));
        } catch (...) {
            if (restoreIsCurrent(generation)) publish(state().copyWith({.isLoading = false}));
            throw;
        }
    }
    if (restoreIsCurrent(generation)) publish(state().copyWith({.isLoading = false}));
}

ui::Future<void> AuthNotifier::refresh() {
    const auto keep = shared_from_this();
    const std::int64_t request = ++refreshRequested_;
    const std::shared_ptr<const AuthServices> services = services_;

    auto teams = services->getMyTeams();
    auto me = services->getMe();
    std::vector<ui::Future<void>> tasks{teams.then([](const std::vector<ManagedTeam>&) {}),
                                        me.then([](const User&) {}), services->hydrateUserPreferences()};
    auto settled = settleAll(std::move(tasks));
    const std::exception_ptr failure = co_await settled;
    if (failure) std::rethrow_exception(failure);

    if (request < refreshApplied_ || !mounted()) co_return;
    refreshApplied_ = request;
    const AuthState& now = state();
    auto readTeams = std::make_shared<const AuthState::Teams>(teams.get());
    auto readUser = std::make_shared<const User>(me.get());
    auto nextTeams = keepIdentical<AuthState::Teams>(now.teams, readTeams, teamsText);
    auto nextUser = keepIdentical<User>(now.user, readUser, [](const User& u) { return u.toJson().dump(); });
    publish(now.copyWith({.isAccountRestricted = false, .teams = nextTeams, .user = nextUser}));
}

void AuthNotifier::invalidateRefreshes() {
    ++refreshRequested_;
    refreshApplied_ = refreshRequested_;
}

void AuthNotifier::endSessionLocally() {
    if (services_->apiClient != nullptr) services_->apiClient->invalidate();
    if (services_->stateConnection) services_->stateConnection->stop();
    invalidateRefreshes();
    publish(state().copyWith({.clearUser = true,
                              .hasSessionError = false,
                              .isAccountRestricted = false,
                              .teams = AuthState::emptyTeams()}));
}

void AuthNotifier::signOutLocally() {
    if (services_->resetPreferences) services_->resetPreferences();
    // The token is forgotten at once; deleting the stored copy finishes on its own.
    services_->session->clear().catchError([](std::exception_ptr) {});
    endSessionLocally();
}

ui::Future<void> AuthNotifier::logout() {
    const auto keep = shared_from_this();
    const std::shared_ptr<const AuthServices> services = services_;
    if (services->unregisterPush) {
        try {
            auto unregistered = services->unregisterPush();
            co_await unregistered;
        } catch (...) {
            // Signing out goes on without push notifications unregistered.
        }
    }
    if (services->resetPreferences) services->resetPreferences();
    std::exception_ptr failure;
    try {
        auto ended = services->identity->logout();
        co_await ended;
    } catch (...) {
        failure = std::current_exception();
    }
    // The token never outlives a logout, whatever the identity server answered.
    if (services->session->hasToken()) services->session->clear().catchError([](std::exception_ptr) {});
    if (mounted()) endSessionLocally();
    if (failure) std::rethrow_exception(failure);
}

void AuthNotifier::onUnauthorized(const ApiUnauthorizedEvent& event) {
    if (!mounted() || !state().user) return;
    const std::int64_t generation = services_->session->generation();
    // A request sent under an older token says nothing about the current session.
    if (event.generation != generation) return;
    if (!revocationCheck_) {
        // Concurrent unauthorised answers share one probe.
        revocationCheck_ = services_->identity->isSessionRevoked();
        const std::int64_t serial = ++revocationSerial_;
        auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
        revocationCheck_->onComplete([weak, this, serial](const ui::Future<bool>& settled) {
            settled.ignore();
            if (!weak.expired() && revocationSerial_ == serial) revocationCheck_.reset();
        });
    }
    auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
    revocationCheck_->onComplete([weak, this, generation](const ui::Future<bool>& answered) {
        const bool revoked = answered.hasValue() && answered.get();
        answered.ignore();
        if (!revoked || weak.expired() || !mounted() || !state().user) return;
        if (services_->session->generation() != generation) return;
        signOutLocally();
    });
}

void AuthNotifier::onAccountRestricted() {
    if (!mounted()) return;
    if (services_->resetPreferences) services_->resetPreferences();
    invalidateRefreshes();
    // The token is kept and no cached read is dropped: the account review screen still needs them.
    publish(
        state().copyWith({.clearUser = true, .isAccountRestricted = true, .teams = AuthState::emptyTeams()}));
    if (services_->stateConnection) services_->stateConnection->stop();
}

void AuthNotifier::onManagerNameRequired() {
    if (!mounted()) return;
    const auto& user = state().user;
    if (!user || user->managerNamePending()) return;
    auto marked =
        std::make_shared<const User>(user->copyWith([](User::Fields& f) { f.managerNamePending = true; }));
    publish(state().copyWith({.user = marked}));
}

void AuthNotifier::upsertManagedTeam(const ManagedTeam& team) {
    invalidateRefreshes();
    auto teams = std::make_shared<AuthState::Teams>(*state().teams);
    bool replaced = false;
    for (auto& existing : *teams) {
        if (existing.id() == team.id()) {
            existing = team;
            replaced = true;
        }
    }
    if (!replaced) teams->push_back(team);
    publish(state().copyWith({.teams = std::shared_ptr<const AuthState::Teams>(std::move(teams))}));
}

ui::Future<void> AuthNotifier::acceptBetaTerms() {
    constexpr std::int64_t kVersion = 3;
    const auto keep = shared_from_this();
    const auto user = state().user;
    if (!user || user->id().empty()) co_return;
    auto accepted = services_->acceptBetaTerms(kVersion);
    co_await accepted;
    if (!mounted()) co_return;
    const auto& now = state().user;
    if (!now || now->id() != user->id()) co_return;
    const std::int64_t version =
        now->acceptedBetaTermsVersion() ? now->acceptedBetaTermsVersion()->toInt() : 0;
    if (version >= kVersion) co_return;
    auto updated = std::make_shared<const User>(
        now->copyWith([](User::Fields& f) { f.acceptedBetaTermsVersion = JsNum(kVersion); }));
    publish(state().copyWith({.user = updated}));
}

ui::Future<bool> AuthNotifier::signInIfCompleted(
    std::function<ui::Future<bool>(SessionIdentity&)> identityStep) {
    const auto keep = shared_from_this();
    const std::shared_ptr<const AuthServices> services = services_;
    auto step = identityStep(*services->identity);
    const bool signedIn = co_await step;
    if (!signedIn) co_return false;
    if (services->apiClient != nullptr) services->apiClient->invalidate();
    auto reloaded = reloadAfterSignIn();
    co_await reloaded;
    co_return true;
}

ui::Future<void> AuthNotifier::signInWith(std::function<ui::Future<void>(SessionIdentity&)> identityStep) {
    return signInIfCompleted([identityStep = std::move(identityStep)](SessionIdentity& identity) {
               return identityStep(identity).then([] { return true; });
           })
        .then([](bool) {});
}

ui::Future<void> AuthNotifier::login(std::string identifier, std::string password) {
    return signInWith(
        [identifier = std::move(identifier), password = std::move(password)](SessionIdentity& identity) {
            return identity.loginWithPassword(identifier, password);
        });
}

ui::Future<void> AuthNotifier::registerAccount(RegistrationChallenge challenge, std::string password,
                                               std::string inviteCode) {
    return signInWith([challenge = std::move(challenge), password = std::move(password),
                       inviteCode = std::move(inviteCode)](SessionIdentity& identity) {
        return identity.completeRegistration(challenge, password, inviteCode);
    });
}

ui::Future<void> AuthNotifier::setRecoveredPassword(std::string newPassword) {
    return signInWith([newPassword = std::move(newPassword)](SessionIdentity& identity) {
        return identity.updatePassword(newPassword);
    });
}

ui::Future<bool> AuthNotifier::completeSocialSignIn(SocialAuthFlow flow, std::string provider,
                                                    std::string inviteCode) {
    return signInIfCompleted([flow = std::move(flow), provider = std::move(provider),
                              inviteCode = std::move(inviteCode)](SessionIdentity& identity) {
        return identity.completeSocialSignIn(flow, provider, inviteCode);
    });
}

ui::Future<RegistrationChallenge> AuthNotifier::startRegistration(RegistrationProfile profile) {
    return services_->identity->startRegistration(std::move(profile));
}

ui::Future<void> AuthNotifier::reloadAfterSignIn() {
    const auto keep = shared_from_this();
    if (services_->resetPreferences) services_->resetPreferences();
    std::exception_ptr failure;
    try {
        auto reloaded = refresh();
        co_await reloaded;
        publish(state().copyWith({.hasSessionError = false}));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    if (isUnauthorizedFailure(failure)) {
        if (mounted()) signOutLocally();
        std::rethrow_exception(failure);
    }
    reportReadFailure("reloadAfterSignIn", failure);
    publish(state().copyWith({.hasSessionError = true}));
}

const ui::NotifierProvider<AuthNotifier> authProvider{{.name = "authProvider"}};

}  // namespace hv
