// The continue-with buttons: one per offered provider in the server's order, the placeholder while the
// offer loads and a retry after a failed load, and every button waiting while one sign-in runs.
#include "src/screens/auth/social_sign_in_buttons.h"

#include <gtest/gtest.h>

#include "src/i18n/i18n.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/provider_scope.h"

namespace hv::testing {
namespace {

// An identity server whose browser step waits until the test answers it.
class WaitingSocialIdentity final : public SessionIdentity {
public:
    ui::Future<void> loginWithPassword(std::string, std::string) override {
        return ui::Future<void>::value();
    }
    ui::Future<RegistrationChallenge> startRegistration(RegistrationProfile profile) override {
        return ui::Future<RegistrationChallenge>::value({.flowId = "r", .profile = std::move(profile)});
    }
    ui::Future<void> completeRegistration(RegistrationChallenge, std::string, std::string) override {
        return ui::Future<void>::value();
    }
    ui::Future<bool> completeSocialSignIn(SocialAuthFlow, std::string provider, std::string) override {
        started.push_back(provider);
        return browser.future();
    }
    ui::Future<void> updatePassword(std::string) override { return ui::Future<void>::value(); }
    ui::Future<bool> isSessionRevoked() override { return ui::Future<bool>::value(false); }
    ui::Future<void> logout() override { return ui::Future<void>::value(); }
    ui::Future<AccountEmailVerification> getEmailVerificationState() override {
        return ui::Future<AccountEmailVerification>::value({});
    }
    ui::Completer<bool> browser;
    std::vector<std::string> started;
};

struct ButtonsHarness {
    ButtonsHarness() : tester({.size = {480, 600}}) {
        auto services = std::make_shared<AuthServices>(*session.services());
        services->identity = identity;
        services->startSocialSignIn = [this](bool registration) {
            registrations.push_back(registration);
            offers.emplace_back();
            return offers.back().future();
        };
        container = std::make_unique<ui::ProviderContainer>(
            std::vector<ui::ProviderOverride>{authServicesProvider.overrideWithValue(services)});
        tester.pump(ui::make<ui::ProviderScope>(
            {.container = container.get(), .child = ui::make<SocialSignInButtons>({.registration = false})}));
    }
    void offer(std::vector<std::string> providers) {
        offers.back().complete(SocialAuthFlow{.providers = std::move(providers)});
        settle();
    }
    // A few frames (a running sign-in's activity indicator never settles).
    void settle() {
        tester.clock().flushMicrotasks();
        tester.pump();
        tester.pump(ui::milliseconds(200));
    }
    bool shows(const std::string& id) { return tester.find(ui::bySemanticsIdentifier(id)).exists(); }

    FakeSession session;
    std::shared_ptr<WaitingSocialIdentity> identity = std::make_shared<WaitingSocialIdentity>();
    std::vector<bool> registrations;
    std::vector<ui::Completer<SocialAuthFlow>> offers;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ViewTester tester;
};

TEST(SocialSignInButtons, OneButtonPerOfferedProviderInOrder) {
    ButtonsHarness h;
    EXPECT_TRUE(h.shows("auth-social-loading"));
    EXPECT_EQ(h.registrations, (std::vector<bool>{false}));
    h.offer({"google", "apple", "github"});
    EXPECT_FALSE(h.shows("auth-social-loading"));
    const auto google = h.tester.find(ui::bySemanticsIdentifier("auth-social-google")).globalRect();
    const auto apple = h.tester.find(ui::bySemanticsIdentifier("auth-social-apple")).globalRect();
    EXPECT_LT(google.top, apple.top) << "the server's order";
    EXPECT_EQ(socialProviderName("github"), "github");
    EXPECT_EQ(socialProviderName("apple"), "Apple");
    EXPECT_TRUE(h.shows("auth-social-github"));
}

TEST(SocialSignInButtons, EveryButtonWaitsWhileOneSignInRuns) {
    ButtonsHarness h;
    h.offer({"google", "apple"});
    h.tester.tap(ui::bySemanticsIdentifier("auth-social-apple"));
    h.settle();
    EXPECT_EQ(h.identity->started, (std::vector<std::string>{"apple"}));
    h.tester.tap(ui::bySemanticsIdentifier("auth-social-google"));
    h.settle();
    EXPECT_EQ(h.identity->started.size(), 1u) << "a press while a sign-in runs is ignored";

    h.identity->browser.complete(false);  // cancelled in the browser
    h.settle();
    h.tester.tap(ui::bySemanticsIdentifier("auth-social-google"));
    h.settle();
    EXPECT_EQ(h.identity->started, (std::vector<std::string>{"apple", "google"})) << "usable again";
}

TEST(SocialSignInButtons, AFailedLoadOffersARetryAndAnEmptyOfferShowsNothing) {
    ButtonsHarness h;
    h.offers.back().completeError(std::make_exception_ptr(std::runtime_error("offline")));
    h.settle();
    ASSERT_TRUE(h.shows("auth-social-retry"));
    h.tester.tap(ui::bySemanticsIdentifier("auth-social-retry"));
    h.settle();
    EXPECT_TRUE(h.shows("auth-social-loading")) << "the placeholder until the new load ends";
    h.offer({});
    EXPECT_FALSE(h.shows("auth-social-loading"));
    EXPECT_FALSE(h.shows("auth-social-retry"));
}

}  // namespace
}  // namespace hv::testing
