// The session state on fake time: restore outcomes and retry, reloads racing each other and an
// upsert, unauthorised answers with the same and an older token generation, account restriction,
// the manager-name event, beta terms, sign-in, logout, realtime events and disposal.

#include "src/state/auth_state.h"

#include <gtest/gtest.h>

#include "src/api/change_channels.h"
#include "src/api/errors.h"
#include "src/api/read_failures.h"
#include "src/api/team_api.h"
#include "src/state/user_facing_error.h"
#include "tests/src/api/api_test_fixture.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"

namespace hv::testing {
namespace {

class AuthStateTest : public ::testing::Test {
protected:
    AuthStateTest() {
        container = std::make_unique<ui::ProviderContainer>(
            std::vector<ui::ProviderOverride>{authServicesProvider.overrideWithValue(fake.services())});
    }

    // Creates the notifier and lets its restore start.
    void start() {
        subscription = container->listen(authProvider, [](const auto&, const auto&) {});
        clock.flushMicrotasks();
    }
    const AuthState& state() { return stateCopy = container->read(authProvider); }
    std::shared_ptr<AuthNotifier> notifier() { return container->read(authProvider.notifier()); }
    void signedInAs(const std::string& id, std::vector<ManagedTeam> teams = {makeTeam("t1")}) {
        fake.tokens.stored = "stored-token";
        start();
        fake.answer(makeUser(id), std::move(teams));
        clock.flushMicrotasks();
        ASSERT_TRUE(state().user);
    }

    ui::FakeClock clock;
    ui::DebugLogCapture log;
    FakeSession fake;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ProviderSubscription subscription;
    AuthState stateCopy;
};

TEST_F(AuthStateTest, TheInitialStateIsRestoringWithoutAUser) {
    const AuthState initial = container->read(authProvider);
    EXPECT_TRUE(initial.isLoading);
    EXPECT_FALSE(initial.user);
    EXPECT_TRUE(initial.teams->empty());
    EXPECT_FALSE(initial.hasSessionError);
    EXPECT_FALSE(initial.isAccountRestricted);
}

TEST_F(AuthStateTest, RestoreOutcomes) {
    struct Case {
        const char* name;
        std::optional<std::string> storedToken;
        std::exception_ptr meFailure;  // null: the reads succeed
        bool signedIn;
        bool sessionError;
        bool tokenCleared;
    };
    const Case cases[] = {
        {"no stored token", std::nullopt, nullptr, false, false, true},
        {"reads succeed", "t", nullptr, true, false, false},
        {"reads time out", "t", std::make_exception_ptr(ApiTimeoutError("slow")), false, true, false},
        {"server answers 401", "t", std::make_exception_ptr(ApiError("Unauthorized", "no", 401)), false,
         false, true},
        {"server answers HTTP 401", "t", std::make_exception_ptr(ApiHttpError(401, "no")), false, false,
         true},
        {"server fails otherwise", "t", std::make_exception_ptr(ApiHttpError(503, "down")), false, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSession session;
        session.tokens.stored = c.storedToken;
        ui::ProviderContainer scoped({authServicesProvider.overrideWithValue(session.services())});
        auto listening = scoped.listen(authProvider, [](const auto&, const auto&) {});
        clock.flushMicrotasks();
        if (c.storedToken) {
            ASSERT_EQ(session.meReads.size(), 1u);
            if (c.meFailure) {
                session.fail(c.meFailure);
            } else {
                session.answer(makeUser("u1"), {makeTeam("t1"), makeTeam("t2")});
            }
            clock.flushMicrotasks();
        } else {
            EXPECT_TRUE(session.meReads.empty());  // "/user/GetMe" is never read
        }
        const AuthState s = scoped.read(authProvider);
        EXPECT_FALSE(s.isLoading);
        EXPECT_EQ(s.user != nullptr, c.signedIn);
        EXPECT_EQ(s.hasSessionError, c.sessionError);
        EXPECT_EQ(session.tokens.clears > 0, c.tokenCleared);
        if (c.tokenCleared) {
            EXPECT_GE(session.invalidations, 1);
            EXPECT_GE(session.link->stops, 1);
        }
        if (c.signedIn) {
            EXPECT_EQ(s.teams->size(), 2u);
            EXPECT_EQ(session.presenceStarts, 1);
            EXPECT_EQ(session.usersSeen, (std::vector<std::optional<std::string>>{"u1"}));
            ASSERT_NE(session.link->latest, nullptr);
            EXPECT_EQ(
                session.link->latest->eventNames,
                (std::vector<std::string>{"UpdateMyTeams", "UpdateUserSettings", "UpdateTeamIdentity"}));
            EXPECT_EQ(session.link->latest->topics,
                      (std::vector<StateTopic>{{StateTopicKind::team, "t1"}, {StateTopicKind::team, "t2"}}));
        }
    }
}

TEST_F(AuthStateTest, ASessionErrorClearsOnASuccessfulRetry) {
    fake.tokens.stored = "t";
    start();
    fake.fail(std::make_exception_ptr(ApiTimeoutError("slow")));
    clock.flushMicrotasks();
    ASSERT_TRUE(state().hasSessionError);
    EXPECT_TRUE(log.contains("[read] restoreSession failed"));
    auto retried = notifier()->retrySession();
    clock.flushMicrotasks();
    EXPECT_TRUE(state().isLoading);
    fake.answer(makeUser("u1"), {});
    clock.flushMicrotasks();
    EXPECT_TRUE(retried.hasValue());
    EXPECT_FALSE(state().hasSessionError);
    EXPECT_FALSE(state().isLoading);
    EXPECT_TRUE(state().user);
}

TEST_F(AuthStateTest, ANewerReloadWinsAndUnchangedDataKeepsItsObjects) {
    signedInAs("u1");
    const auto user = state().user;
    const auto teams = state().teams;
    const int subscriptions = fake.link->latest->subscriptions;
    auto first = notifier()->refresh();
    auto second = notifier()->refresh();
    clock.flushMicrotasks();
    ASSERT_EQ(fake.meReads.size(), 2u);
    // The second reload answers first; the first one's older data must not replace it.
    auto firstMe = fake.meReads.front();
    auto firstTeams = fake.teamReads.front();
    fake.meReads.pop_front();
    fake.teamReads.pop_front();
    fake.answer(makeUser("u1"), {makeTeam("t1", "Second")});
    clock.flushMicrotasks();
    firstMe.complete(makeUser("u1"));
    firstTeams.complete({makeTeam("t1", "First")});
    clock.flushMicrotasks();
    EXPECT_EQ(state().teams->front().name(), "Second");
    EXPECT_EQ(state().user, user);  // same data: the same object
    EXPECT_NE(state().teams, teams);

    const auto reloadedTeams = state().teams;
    auto again = notifier()->refresh();
    clock.flushMicrotasks();
    fake.answer(makeUser("u1"), {makeTeam("t1", "Second")});
    clock.flushMicrotasks();
    EXPECT_EQ(state().teams, reloadedTeams);
    EXPECT_EQ(fake.link->latest->subscriptions, subscriptions);  // the realtime subscription is kept
}

TEST_F(AuthStateTest, AnUpsertedTeamIsNotOverwrittenByAReloadInFlight) {
    signedInAs("u1", {makeTeam("t1", "Old")});
    auto reload = notifier()->refresh();
    clock.flushMicrotasks();
    notifier()->upsertManagedTeam(makeTeam("t1", "Renamed"));
    notifier()->upsertManagedTeam(makeTeam("t9", "Added"));
    EXPECT_EQ(state().teams->size(), 2u);
    fake.answer(makeUser("u1"), {makeTeam("t1", "Old")});
    clock.flushMicrotasks();
    EXPECT_EQ(state().teams->front().name(), "Renamed");
    EXPECT_EQ(state().teams->back().name(), "Added");
}

TEST_F(AuthStateTest, AnUnauthorisedAnswerSignsOutOnlyWhenTheIdentityServerConfirms) {
    signedInAs("u1");
    const std::int64_t generation = fake.tokens.generation();
    fake.client.notifyUnauthorized(generation);
    fake.client.notifyUnauthorized(generation);
    clock.flushMicrotasks();
    EXPECT_EQ(fake.identity->probes, 1);  // concurrent answers share one probe
    fake.identity->probe.complete(false);
    clock.flushMicrotasks();
    EXPECT_TRUE(state().user);  // still valid (or unreachable): nothing changes

    fake.client.notifyUnauthorized(generation - 1);  // sent under an older token
    clock.flushMicrotasks();
    EXPECT_EQ(fake.identity->probes, 1);

    fake.client.notifyUnauthorized(generation);
    clock.flushMicrotasks();
    EXPECT_EQ(fake.identity->probes, 2);
    fake.identity->probe.complete(true);
    clock.flushMicrotasks();
    EXPECT_FALSE(state().user);
    EXPECT_EQ(fake.tokens.clears, 1);
    EXPECT_EQ(fake.presenceStops, 1);
    EXPECT_EQ(fake.usersSeen.back(), std::nullopt);
}

TEST_F(AuthStateTest, AConfirmationArrivingAfterANewSignInIsIgnored) {
    signedInAs("u1");
    fake.client.notifyUnauthorized(fake.tokens.generation());
    clock.flushMicrotasks();
    fake.tokens.signIn("newer");  // a new sign-in raised the generation meanwhile
    fake.identity->probe.complete(true);
    clock.flushMicrotasks();
    EXPECT_TRUE(state().user);
    EXPECT_EQ(fake.tokens.clears, 0);
}

TEST_F(AuthStateTest, AccountRestrictionClearsTheUserButKeepsTheToken) {
    signedInAs("u1");
    const int invalidations = fake.invalidations;
    const int resets = fake.preferenceResets;
    ApiError("AccountBanned", "banned", 403);  // raises the restriction event
    EXPECT_TRUE(state().isAccountRestricted);
    EXPECT_FALSE(state().user);
    EXPECT_TRUE(state().teams->empty());
    EXPECT_EQ(fake.link->stops, 1);
    EXPECT_EQ(fake.tokens.clears, 0);
    EXPECT_TRUE(fake.tokens.hasToken());
    EXPECT_EQ(fake.invalidations, invalidations);
    EXPECT_EQ(fake.preferenceResets, resets + 1);

    // Only a successful reload (or a sign-out) lifts it.
    auto reload = notifier()->refresh();
    clock.flushMicrotasks();
    fake.answer(makeUser("u1"), {});
    clock.flushMicrotasks();
    EXPECT_FALSE(state().isAccountRestricted);
}

TEST_F(AuthStateTest, TheManagerNameEventAndTheBetaTerms) {
    signedInAs("u1");
    ApiError("ManagerNameRequired", "name", 400);
    EXPECT_TRUE(state().user->managerNamePending());
    const auto marked = state().user;
    ApiError("ManagerNameRequired", "name", 400);
    EXPECT_EQ(state().user, marked);

    auto accepted = notifier()->acceptBetaTerms();
    clock.flushMicrotasks();
    EXPECT_EQ(fake.acceptedTerms, std::vector<std::int64_t>{3});
    ASSERT_TRUE(state().user->acceptedBetaTermsVersion());
    EXPECT_EQ(state().user->acceptedBetaTermsVersion()->toInt(), 3);
    const auto afterTerms = state().user;
    auto again = notifier()->acceptBetaTerms();
    clock.flushMicrotasks();
    EXPECT_EQ(state().user, afterTerms);  // already accepted: untouched
}

TEST_F(AuthStateTest, SignInReloadsAndItsFailuresEndDifferently) {
    start();  // no stored token: signed out
    const int resets = fake.preferenceResets;
    auto login = notifier()->login("ann", "secret");
    clock.flushMicrotasks();
    EXPECT_EQ(fake.preferenceResets, resets + 1);  // the new session's preferences first
    EXPECT_GE(fake.invalidations, 2);
    fake.answer(makeUser("ann"), {makeTeam("t1")});
    clock.flushMicrotasks();
    EXPECT_TRUE(login.hasValue());
    EXPECT_EQ(state().user->id(), "ann");
    EXPECT_EQ(fake.preferenceMerges, 1);

    // A reload refused with 401 signs out and reaches the screen.
    auto refused = notifier()->login("bob", "pw");
    clock.flushMicrotasks();
    fake.fail(std::make_exception_ptr(ApiError("Unauthorized", "no", 401)));
    clock.flushMicrotasks();
    EXPECT_TRUE(refused.hasError());
    EXPECT_FALSE(state().user);

    // Any other failure shows the session-unavailable state and does not reach the screen.
    auto unavailable = notifier()->setRecoveredPassword("new-pw");
    clock.flushMicrotasks();
    fake.fail(std::make_exception_ptr(ApiHttpError(503, "down")));
    clock.flushMicrotasks();
    EXPECT_TRUE(unavailable.hasValue());
    EXPECT_TRUE(state().hasSessionError);

    fake.identity->refuseSignIn = true;
    auto wrong = notifier()->login("ann", "bad");
    clock.flushMicrotasks();
    EXPECT_TRUE(wrong.hasError());
    EXPECT_TRUE(fake.meReads.empty());
}

TEST_F(AuthStateTest, EverySignInEntryPointDropsTheReadsAndReloads) {
    struct Case {
        const char* name;
        std::function<ui::Future<void>(AuthNotifier&)> signIn;
    };
    const Case cases[] = {
        {"password", [](AuthNotifier& n) { return n.login("ann", "pw"); }},
        {"registration",
         [](AuthNotifier& n) {
             return n.registerAccount({.flowId = "r1", .csrfToken = "c"}, "pw", "INVITE");
         }},
        {"recovered password", [](AuthNotifier& n) { return n.setRecoveredPassword("new-pw"); }},
        {"social sign-in",
         [](AuthNotifier& n) {
             return n.completeSocialSignIn({}, "google", "").then([](bool signedIn) {
                 EXPECT_TRUE(signedIn);
             });
         }},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier()->signOutLocally();
        const int invalidations = fake.invalidations;
        auto signedIn = c.signIn(*notifier());
        clock.flushMicrotasks();
        EXPECT_GT(fake.invalidations, invalidations);
        ASSERT_EQ(fake.meReads.size(), 1u);
        fake.answer(makeUser("ann"), {});
        clock.flushMicrotasks();
        EXPECT_TRUE(signedIn.hasValue());
        EXPECT_EQ(state().user->id(), "ann");
    }
    EXPECT_EQ(fake.identity->registrations, (std::vector<std::string>{"r1 pw INVITE"}));
}

TEST_F(AuthStateTest, ACancelledSocialSignInAndAStartedRegistrationChangeNothing) {
    start();
    const AuthState before = state();
    const int invalidations = fake.invalidations;
    fake.identity->socialCompletes = false;
    auto cancelled = notifier()->completeSocialSignIn({}, "google", "");
    auto started = notifier()->startRegistration(RegistrationProfile("ann@example.org", "ann", "", "", true));
    clock.flushMicrotasks();
    ASSERT_TRUE(cancelled.hasValue());
    EXPECT_FALSE(cancelled.get());
    EXPECT_EQ(started.get().profile.email(), "ann@example.org");
    EXPECT_EQ(fake.invalidations, invalidations);
    EXPECT_TRUE(fake.meReads.empty());
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(fake.tokens.hasToken());
}

TEST_F(AuthStateTest, LogoutEndsLocallyEvenWhenTheIdentityServerFails) {
    signedInAs("u1");
    fake.identity->logoutFails = true;
    auto out = notifier()->logout();
    clock.flushMicrotasks();
    EXPECT_TRUE(out.hasError());  // passed on after the local sign-out
    EXPECT_FALSE(state().user);
    EXPECT_FALSE(state().hasSessionError);
    EXPECT_FALSE(fake.tokens.hasToken());
    EXPECT_EQ(fake.pushUnregistrations, 1);
    EXPECT_EQ(fake.identity->logouts, 1);
    EXPECT_GE(fake.link->stops, 1);
    EXPECT_EQ(fake.presenceStops, 1);
    EXPECT_TRUE(fake.link->latest->eventNames.empty());  // no realtime events without a user
}

TEST_F(AuthStateTest, RealtimeEventsReloadOnlyForTheUsersTeams) {
    signedInAs("u1", {makeTeam("t1")});
    FakeBinding& binding = *fake.link->latest;
    binding.onEvent("UpdateTeamIdentity", ui::Json::object({{"teamId", "other"}}));
    EXPECT_TRUE(fake.meReads.empty());
    binding.onEvent("UpdateTeamIdentity", ui::Json::object({{"teamId", "t1"}}));
    binding.onEvent("UpdateUserSettings", ui::Json::object({}));
    binding.onResync();
    clock.flushMicrotasks();
    EXPECT_EQ(fake.meReads.size(), 3u);
    for (int i = 0; i < 3; ++i) fake.fail(std::make_exception_ptr(ApiHttpError(500, "down")));
    clock.flushMicrotasks();
    EXPECT_TRUE(log.contains("[read] fetchProfile failed"));
    EXPECT_TRUE(state().user);  // a failed realtime reload leaves the state as it was
    EXPECT_FALSE(state().hasSessionError);
}

TEST_F(AuthStateTest, DisposalNeutralisesARunningRestoreAndStopsPresence) {
    fake.tokens.stored = "t";
    start();
    ASSERT_EQ(fake.meReads.size(), 1u);
    subscription.close();
    container->dispose();
    fake.answer(makeUser("u1"), {});
    clock.flushMicrotasks();
    EXPECT_EQ(fake.presenceStarts, 0);
    ApiError("AccountBanned", "banned", 403);  // the listener is gone
    fake.client.notifyUnauthorized(fake.tokens.generation());
    clock.flushMicrotasks();
    EXPECT_EQ(fake.identity->probes, 0);
}

// The session over the real API client with a recognisable token: failed restores, a 401 and the
// failure shown to the manager leave the token in the request header only.
class SessionTokenPrivacyTest : public ApiFixture {
protected:
    class Tokens final : public SessionTokens {
    public:
        explicit Tokens(AuthSession& session) : session_(session) {}
        std::int64_t generation() const override { return session_.generation(); }
        bool hasToken() const override { return session_.token().has_value(); }
        ui::Future<void> restore() override { return ui::Future<void>::value(); }
        ui::Future<void> clear() override { return session_.clear(); }

    private:
        AuthSession& session_;
    };
};

TEST_F(SessionTokenPrivacyTest, TheTokenNeverReachesLogsRequestDetailsOrDiagnostics) {
    const std::string token = "tok-SECRET-7781-do-not-log";
    session.setToken(token);
    ui::DebugLogCapture log;
    FakeSession neighbours;
    auto services = std::make_shared<AuthServices>(*neighbours.services());
    services->session = std::make_shared<Tokens>(session);
    services->apiClient = client.get();
    services->getMe = [this] {
        return client->reads().read<User>("/user/GetMe", nullptr, {.decode = &User::fromJson});
    };
    services->getMyTeams = [this] { return TeamApi(*client).getMyTeams(); };
    ui::ProviderContainer container({authServicesProvider.overrideWithValue(services)});

    answer(500, R"({"error":{"code":"InternalServerError","description":"boom"}})");
    auto listening = container.listen(authProvider, [](const auto&, const auto&) {});
    flush();
    clock.runAllTimers();
    flush();
    ASSERT_TRUE(container.read(authProvider).hasSessionError);
    EXPECT_EQ(lastHeader("Authorization"), "Bearer " + token);  // it did travel where it belongs

    answer(401, R"({"error":{"code":"Unauthorized","description":"expired"}})");
    auto retried = container.read(authProvider.notifier())->retrySession();
    flush();
    clock.runAllTimers();
    flush();
    EXPECT_FALSE(container.read(authProvider).user);
    EXPECT_FALSE(session.token().has_value());

    session.setToken(token);
    auto failing = TeamApi(*client).getMyTeams();
    const std::exception_ptr failure = failureOf(failing);
    const UserFacingError shown = toUserFacingError(failure, {.renderingContext = "Shell"});
    std::vector<std::string> texts = log.lines();
    for (const auto& remembered : recentReadFailures()) texts.push_back(remembered.summary);
    texts.push_back(shown.titleText());
    texts.push_back(shown.message());
    texts.push_back(shown.failureSummary.value_or(""));
    texts.push_back(shown.diagnostics.value_or(""));
    ASSERT_TRUE(shown.request.has_value());
    texts.push_back(shown.request->url);
    texts.push_back(shown.request->requestBody.value_or(""));
    texts.push_back(shown.request->responseBody.value_or(""));
    texts.push_back(shown.request->requestId);
    ASSERT_GT(texts.size(), 8u);
    for (const auto& text : texts) EXPECT_EQ(text.find("SECRET-7781"), std::string::npos) << text;
}

}  // namespace
}  // namespace hv::testing
