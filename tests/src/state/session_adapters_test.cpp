// The session over the real services: the application's wiring, the identity client against the
// fake identity server on loopback (sign-in, the revocation probe, the e-mail verification state,
// logout) and the realtime state connection against a scripted hub.

#include "src/state/session_adapters.h"

#include <gtest/gtest.h>

#include "src/api/api_client.h"
#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client.h"
#include "src/auth/session_token_store.h"
#include "src/i18n/i18n.h"
#include "src/i18n/translate.h"
#include "src/realtime/updates/presence_heartbeat.h"
#include "src/state/auth_state.h"
#include "src/state/error_modal.h"
#include "tests/src/auth/identity/fake_identity_server.h"
#include "tests/src/realtime/fake_hub_peer.h"
#include "tests/src/state/auth_test_support.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"
#include "toolkit/platform/http_qt_client.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/state/providers.h"

namespace hv::testing {
namespace {

TEST(ApplicationAuthServices, AreTheRealIdentityClientSessionConnectionAndApiClient) {
    ui::FakeClock clock;
    auto http = std::make_shared<ui::FakeHttpClient>();
    http->setResponder([](const ui::HttpRequest&) {
        return std::optional<ui::HttpResponse>(
            ui::HttpResponse{.status = 200, .bytes = R"({"response":{}})"});
    });
    AuthSession session;
    ApiClientConfig config;
    config.transport = std::make_shared<DefaultHttpTransport>(http);
    config.baseUrl = "https://api.test";
    config.session = &session;
    ApiClient client(config);
    ScopedApiClientOverride useClient(client);

    const auto services = AuthServices::application();
    const auto* identity = dynamic_cast<const KratosSessionIdentity*>(services->identity.get());
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(&identity->client(), &kratos());
    const auto* tokens = dynamic_cast<const AuthSessionTokens*>(services->session.get());
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(&tokens->session(), &authSession());
    const auto* link = dynamic_cast<const RealtimeStateLink*>(services->stateConnection.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(&link->connection(), &stateConnection());
    EXPECT_EQ(services->apiClient, &client);

    // The reads and the presence heartbeat go through the API client.
    services->getMe().ignore();
    clock.flushMicrotasks();
    EXPECT_EQ(http->last()->request().url, "https://api.test/user/GetMe");
    const std::function<void()> stopPresence = services->startPresenceHeartbeat();
    clock.advance(ui::milliseconds(kPresencePingIntervalMs));
    EXPECT_EQ(http->last()->request().url, "https://api.test/liveActivity/Ping");
    stopPresence();
    clock.runAllTimers();
}

// A sign-in whose token the secure store refuses reaches the user through the error modal, in the
// user's language.
TEST(ApplicationAuthServices, ASessionThatCouldNotBeSavedIsShownToTheUser) {
    ui::FakeClock clock;
    auto* memory = dynamic_cast<ui::MemorySecureStore*>(ui::defaultSecureStore().get());
    ASSERT_NE(memory, nullptr);
    std::vector<std::string> shown;
    AuthServices::application();
    ui::Remover stop =
        errorModalService().listen([&](const UserFacingError& error) { shown.push_back(error.message()); });
    shown.clear();  // anything an earlier test left waiting

    memory->failWrites = ui::SecureStoreError(ui::SecureStoreError::Kind::noBackend, "no backend");
    authSession().setToken("tok-not-kept");
    clock.flushMicrotasks();
    memory->failWrites.reset();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("could not be saved on this device"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("tok-"), std::string::npos);
    const std::string italian = I18n::instance().withLanguage(
        AppLanguage::it, [] { return translate("auth.sessionNotSavedOnThisDevice"); });
    EXPECT_NE(italian.find("non è stato possibile salvare la sessione"), std::string::npos) << italian;

    AuthServices::application();  // wired once, however many times the services are made
    authSession().clear();
    clock.flushMicrotasks();
    clock.advance(ui::seconds(2));  // past the modal's repeat window
    memory->failWrites = ui::SecureStoreError(ui::SecureStoreError::Kind::noBackend, "no backend");
    authSession().setToken("tok-not-kept-again");
    clock.flushMicrotasks();
    memory->failWrites.reset();
    EXPECT_EQ(shown.size(), 2u);
    authSession().clear();
    clock.flushMicrotasks();
    stop();
}

// The notifier over the fake reads of FakeSession, with the identity and token of a real identity
// client that talks to the fake identity server.
class SessionOverIdentityServerTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    testing_identity::FakeIdentityServer server;
    AuthSession session{std::make_shared<SecureTokenStore>(std::make_shared<ui::MemorySecureStore>())};
    std::unique_ptr<KratosClient> client = makeClient(session);
    std::shared_ptr<KratosSessionIdentity> identity = std::make_shared<KratosSessionIdentity>(*client);
    FakeSession fake;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ProviderSubscription subscription;

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        auto services = std::make_shared<AuthServices>(*fake.services());
        services->identity = identity;
        services->session = std::make_shared<AuthSessionTokens>(session);
        container = std::make_unique<ui::ProviderContainer>(std::vector<ui::ProviderOverride>{
            authServicesProvider.overrideWithValue(std::shared_ptr<const AuthServices>(services))});
        subscription = container->listen(authProvider, [](const auto&, const auto&) {});
        clock.flushMicrotasks();
    }

    std::unique_ptr<KratosClient> makeClient(AuthSession& tokens) {
        return std::make_unique<KratosClient>(KratosClientConfig{
            .transport = std::make_shared<DefaultHttpTransport>(std::make_shared<ui::QtHttpClient>()),
            .baseUrl = server.baseUrl(),
            .session = &tokens,
            .developerBuild = true,
            .languageCode = [] { return std::string("en"); },
        });
    }
    std::shared_ptr<AuthNotifier> notifier() { return container->read(authProvider.notifier()); }
    AuthState state() { return container->read(authProvider); }
    template <class T>
    T await(const ui::Future<T>& future) {
        EXPECT_TRUE(testing_http::pumpUntilComplete(clock, future)) << "no outcome";
        if constexpr (std::is_void_v<T>) {
            future.get();
        } else {
            return future.get();
        }
    }
};

TEST_F(SessionOverIdentityServerTest, SignInProbeAndLogoutGoThroughTheIdentityServer) {
    server.addAccount("ann@example.org", "ann", "correct-horse-1");
    EXPECT_FALSE(state().user);  // nothing stored: signed out

    auto login = notifier()->login("ann@example.org", "correct-horse-1");
    ASSERT_TRUE(testing_http::pumpUntil(clock, [&] { return !fake.meReads.empty() || login.isComplete(); }));
    fake.answer(makeUser("ann"), {});
    await(login);
    ASSERT_TRUE(session.token());
    EXPECT_TRUE(server.hasSession(*session.token()));
    EXPECT_EQ(state().user->id(), "ann");
    EXPECT_EQ(await(identity->getEmailVerificationState()),
              (AccountEmailVerification{"ann@example.org", false}));

    EXPECT_FALSE(await(identity->isSessionRevoked()));

    // The session ends elsewhere: an unauthorised game answer is confirmed and signs out here.
    AuthSession elsewhere;
    elsewhere.setToken(*session.token());
    await(makeClient(elsewhere)->logoutKratos());
    fake.client.notifyUnauthorized(session.generation());
    ASSERT_TRUE(testing_http::pumpUntil(clock, [&] { return !state().user; }));
    EXPECT_FALSE(session.hasToken());

    // Logout ends the server's session and always forgets the token.
    auto again = notifier()->login("ann@example.org", "correct-horse-1");
    ASSERT_TRUE(testing_http::pumpUntil(clock, [&] { return !fake.meReads.empty() || again.isComplete(); }));
    fake.answer(makeUser("ann"), {});
    await(again);
    const std::size_t sessions = server.sessionCount();
    await(notifier()->logout());
    EXPECT_EQ(server.sessionCount(), sessions - 1);
    EXPECT_FALSE(session.hasToken());
    EXPECT_FALSE(state().user);
}

TEST(SessionOverStateConnection, TheUsersTeamsAreFollowedOnTheHubUntilSignOut) {
    ui::FakeClock clock;
    FakeSession fake;
    ScopedApiClientOverride useClient(fake.client);
    testing_hub::FakeHubPeer peer;
    auto connection = std::make_shared<StateConnection>(StateConnectionOptions{
        .hubFactory =
            [&](const std::string& url) {
                return HubConnection::create({.url = url,
                                              .headers = [] { return ui::HttpHeaders{}; },
                                              .logger = [](HubLogLevel, std::string_view) {},
                                              .connector = peer.connector()});
            },
        .hubUrl = "https://hub.test/hubs/state",
        .logger = [](std::string_view) {},
    });
    auto services = std::make_shared<AuthServices>(*fake.services());
    services->stateConnection = std::make_shared<RealtimeStateLink>(connection);
    {
        ui::ProviderContainer container(std::vector<ui::ProviderOverride>{
            authServicesProvider.overrideWithValue(std::shared_ptr<const AuthServices>(services))});
        auto subscription = container.listen(authProvider, [](const auto&, const auto&) {});
        fake.tokens.stored = "t";
        clock.flushMicrotasks();
        fake.answer(makeUser("u1"), {makeTeam("t1")});
        clock.flushMicrotasks();
        ASSERT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam"}));
        EXPECT_EQ(peer.invocations()[0].arguments, (ui::JsonArray{ui::Json("t1")}));

        // A hub event reloads; the same data again keeps the subscription.
        peer.invokeClient("UpdateMyTeams", ui::Json::object({}));
        clock.flushMicrotasks();
        ASSERT_EQ(fake.meReads.size(), 1u);
        fake.answer(makeUser("u1"), {makeTeam("t1")});
        clock.flushMicrotasks();
        EXPECT_EQ(peer.targets().size(), 1u);

        container.read(authProvider.notifier())->signOutLocally();
        clock.flushMicrotasks();
        EXPECT_NE(connection->status(), StateConnectionStatus::connected);
        subscription.close();
    }
    connection.reset();
    clock.runAllTimers();
}

}  // namespace
}  // namespace hv::testing
