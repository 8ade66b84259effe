#include "src/state/auth_services.h"

#include "src/api/api_client.h"
#include "src/api/read_cache.h"
#include "src/api/team_api.h"
#include "src/api/user_api.h"
#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client.h"
#include "src/auth/identity/kratos_texts.h"
#include "src/realtime/updates/presence_heartbeat.h"
#include "src/services/mobile_push/mobile_push.h"
#include "src/state/boot_session_prefetch.h"
#include "src/state/error_modal.h"
#include "src/state/preference_sync.h"
#include "src/state/session_adapters.h"
#include "src/vantor_updates/vantor_client.h"

namespace hv {

namespace {

// A sign-in whose token could not be kept on this device works for this run only: the user is told
// through the app's error modal (which keeps it until the modal is there).
void showUnsavedSessionNotices() {
    [[maybe_unused]] static const ui::Remover listening =
        authSession().onTokenNotSaved([] { errorModalService().showError(sessionNotSavedText()); });
}

}  // namespace

std::shared_ptr<const AuthServices> AuthServices::application() {
    showUnsavedSessionNotices();
    auto services = std::make_shared<AuthServices>();
    services->identity = std::make_shared<KratosSessionIdentity>(kratos());
    services->session = std::make_shared<AuthSessionTokens>(authSession());
    services->apiClient = &hv::apiClient();
    services->stateConnection = applicationStateConnection();
    // A value a hosting page fetched before start is used once instead of reading it again.
    services->getMyTeams = [] {
        if (auto teams = BootSessionPrefetch::takeTeams()) {
            return ui::Future<std::vector<ManagedTeam>>::value(std::move(*teams));
        }
        return TeamApi().getMyTeams();
    };
    services->getMe = [] {
        if (auto user = BootSessionPrefetch::takeUser()) return ui::Future<User>::value(std::move(*user));
        return hv::apiClient().reads().read<User>("/user/GetMe", nullptr, {.decode = &User::fromJson});
    };
    services->hydrateUserPreferences = [] { return hydrateSitePreferences(); };
    services->acceptBetaTerms = [](std::int64_t version) { return UserApi().acceptBetaTerms(version); };
    services->startPresenceHeartbeat = [] { return hv::startPresenceHeartbeat(); };
    services->resetPreferences = [] { resetSitePreferencesForSession(); };
    services->userChanged = [](const std::optional<std::string>& userId) { identifyVantorUser(userId); };
    services->unregisterPush = [] { return mobilePush().unregisterDevice(); };
    services->startSocialSignIn = [](bool registration) { return kratos().startSocialSignIn(registration); };
    return services;
}

std::shared_ptr<StateConnectionLink> applicationStateConnection() {
    static auto* link = new std::shared_ptr<StateConnectionLink>(std::make_shared<RealtimeStateLink>());
    return *link;
}

const ui::Provider<std::shared_ptr<StateConnectionLink>> stateConnectionLinkProvider{
    [](ui::Ref&) { return applicationStateConnection(); }, {.name = "stateConnectionLinkProvider"}};

const ui::Provider<std::shared_ptr<const AuthServices>> authServicesProvider{
    [](ui::Ref&) { return AuthServices::application(); }, {.name = "authServicesProvider"}};

}  // namespace hv
