#include "src/state/auth_services.h"

#include "src/api/api_client.h"
#include "src/api/errors.h"
#include "src/api/read_cache.h"
#include "src/api/team_api.h"
#include "src/api/user_api.h"
#include "src/auth/auth_session.h"
#include "src/services/mobile_push/mobile_push.h"
#include "src/state/preference_sync.h"
#include "src/vantor_updates/vantor_client.h"

namespace hv {

namespace {

// The identity flows are not connected in this build: sign-ins fail with this error, no probe ever
// confirms a revocation (so a 401 alone never signs out) and logout ends the session locally.
class UnavailableIdentity final : public SessionIdentity {
public:
    ui::Future<void> loginWithPassword(std::string, std::string) override { return unavailable<void>(); }
    ui::Future<void> updatePassword(std::string) override { return unavailable<void>(); }
    ui::Future<bool> isSessionRevoked() override { return ui::Future<bool>::value(false); }
    ui::Future<void> logout() override { return authSession().clear(); }
    ui::Future<AccountEmailVerification> getEmailVerificationState() override {
        return unavailable<AccountEmailVerification>();
    }

private:
    template <class T>
    static ui::Future<T> unavailable() {
        return ui::Future<T>::error(
            HvError("The identity service is not available", "IdentityUnavailableError"));
    }
};

// The application's one session token.
class ApplicationSessionTokens final : public SessionTokens {
public:
    std::int64_t generation() const override { return authSession().generation(); }
    bool hasToken() const override { return authSession().hasToken(); }
    ui::Future<void> restore() override {
        return authSession().restore().then([](const std::optional<std::string>&) {});
    }
    ui::Future<void> clear() override { return authSession().clear(); }
};

// Until the realtime state connection offers stop and re-bindable subscriptions, nothing is bound.
class InertUpdates final : public StateUpdatesBinding {
public:
    void bind(std::vector<std::string>, std::vector<StateTopicRef>, EventCallback,
              std::function<void()>) override {}
    void dispose() override {}
};

class InertStateConnection final : public StateConnectionLink {
public:
    void stop() override {}
    std::unique_ptr<StateUpdatesBinding> makeUpdates() override { return std::make_unique<InertUpdates>(); }
};

}  // namespace

std::shared_ptr<const AuthServices> AuthServices::application() {
    auto services = std::make_shared<AuthServices>();
    services->identity = std::make_shared<UnavailableIdentity>();
    services->session = std::make_shared<ApplicationSessionTokens>();
    services->apiClient = &hv::apiClient();
    services->stateConnection = applicationStateConnection();
    services->getMyTeams = [] { return TeamApi().getMyTeams(); };
    services->getMe = [] {
        return hv::apiClient().reads().read<User>("/user/GetMe", nullptr, {.decode = &User::fromJson});
    };
    services->hydrateUserPreferences = [] { return hydrateSitePreferences(); };
    services->acceptBetaTerms = [](std::int64_t version) { return UserApi().acceptBetaTerms(version); };
    services->startPresenceHeartbeat = [] { return std::function<void()>([] {}); };
    services->resetPreferences = [] { resetSitePreferencesForSession(); };
    services->userChanged = [](const std::optional<std::string>& userId) { identifyVantorUser(userId); };
    services->unregisterPush = [] { return mobilePush().unregisterDevice(); };
    return services;
}

std::shared_ptr<StateConnectionLink> applicationStateConnection() {
    static auto* link = new std::shared_ptr<StateConnectionLink>(std::make_shared<InertStateConnection>());
    return *link;
}

const ui::Provider<std::shared_ptr<StateConnectionLink>> stateConnectionLinkProvider{
    [](ui::Ref&) { return applicationStateConnection(); }, {.name = "stateConnectionLinkProvider"}};

const ui::Provider<std::shared_ptr<const AuthServices>> authServicesProvider{
    [](ui::Ref&) { return AuthServices::application(); }, {.name = "authServicesProvider"}};

}  // namespace hv
