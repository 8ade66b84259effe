// The running client's root on fake time and fake services: the gate follows the session from a cold
// start (sign-in screen) through sign-in (team selection, then the shell with its home page) back to
// the sign-in screen after signing out, and the window title follows what is shown. Navigation errors
// reach the error modal's queue.
#include "src/app/hv_app.h"

#include <gtest/gtest.h>

#include "src/app/app_areas.h"
#include "src/nav/nav_integration.h"
#include "src/nav/screen_title.h"
#include "src/nav/window_title.h"
#include "src/state/current_team.h"
#include "src/state/error_modal.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/testing/view_tester.h"

namespace hv::testing {
namespace {

struct AppHarness {
    explicit AppHarness(std::optional<std::string> storedSelection = std::nullopt)
        : tester({.size = {1280, 800}}) {
        if (storedSelection) {
            store.values[kCurrentTeamSelectionKey] = *storedSelection;
            session.tokens.stored = "token";
        }
        forgetSentWindowTitle();
        NavIntegration::setWindowTitleSink([this](const std::string& title) {
            titles.push_back(title);
            return true;
        });
        registerAppModules();
        container = std::make_unique<ui::ProviderContainer>(
            std::vector<ui::ProviderOverride>{authServicesProvider.overrideWithValue(session.services()),
                                              teamSelectionPersistenceProvider.overrideWithValue(
                                                  std::make_shared<TeamSelectionPersistence>(store))});
        tester.pump(ui::make<HvApp>({.showSplash = false, .container = container.get()}));
        tester.pumpAndSettle();
    }
    ~AppHarness() {
        tester.pump(ui::make<ui::SizedBox>({}));
        NavIntegration::setWindowTitleSink(nullptr);
        forgetSentWindowTitle();
    }
    bool shows(const std::string& id) { return tester.find(ui::bySemanticsIdentifier(id)).exists(); }
    void settle() {
        tester.clock().flushMicrotasks();
        tester.pumpAndSettle();
    }

    FakeSession session;
    MemoryKeyValueStore store;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ViewTester tester;
    std::vector<std::string> titles;
};

TEST(HvApp, GateFollowsTheSessionFromColdStartToTheShellAndBack) {
    AppHarness app;
    EXPECT_TRUE(app.shows("placeholder-screen-Auth")) << "no stored session: the sign-in screen";
    EXPECT_FALSE(app.shows("placeholder-screen-Home"));
    ASSERT_FALSE(app.titles.empty());
    EXPECT_EQ(app.titles.back(), "Hoopvale");

    auto signingIn = app.container->read(authProvider.notifier())->login("coach", "secret");
    app.settle();
    ASSERT_EQ(app.session.meReads.size(), 1u);
    app.session.answer(makeUser("u1"), {makeTeam("t1"), makeTeam("t2")});
    app.settle();
    EXPECT_TRUE(signingIn.isComplete());
    EXPECT_TRUE(app.shows("placeholder-screen-TeamSelect")) << "two teams, none confirmed";
    ASSERT_TRUE(app.shows("beta-notice-card")) << "the beta terms are owed";
    for (int i = 0; i < 5; ++i) app.tester.pump(ui::seconds(1));
    app.settle();
    app.tester.tap(ui::bySemanticsIdentifier("beta-notice-accept"));
    app.settle();
    EXPECT_EQ(app.session.acceptedTerms, (std::vector<std::int64_t>{3}));
    EXPECT_FALSE(app.shows("beta-notice-card"));

    app.container->read(currentTeamProvider.notifier())->confirmTeam("t2");
    app.settle();
    EXPECT_TRUE(app.shows("placeholder-screen-Home")) << "a confirmed team opens the shell";
    EXPECT_FALSE(app.shows("placeholder-screen-TeamSelect"));
    EXPECT_EQ(app.titles.back(), windowTitleFor("Home"));

    auto signingOut = app.container->read(authProvider.notifier())->logout();
    app.settle();
    EXPECT_TRUE(app.shows("placeholder-screen-Auth"));
    EXPECT_FALSE(app.shows("placeholder-screen-Home"));
    EXPECT_EQ(app.titles.back(), "Hoopvale");
}

TEST(HvApp, NationalTeamFlagFollowsTheCurrentTeam) {
    AppHarness app(R"({"userId":"u1","teamId":"n1","confirmed":true})");
    ASSERT_FALSE(app.session.meReads.empty());
    app.session.answer(makeUser("u1"), {makeTeam("c1"), makeTeam("n1", "Nation", "SeniorNationalTeam")});
    app.settle();
    ASSERT_TRUE(NavIntegration::isNationalTeamCurrent());
    const auto selected = app.container->read(currentTeamProvider).selectedTeam;
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->id(), "n1");
    EXPECT_TRUE(app.shows("placeholder-screen-Home"));
    EXPECT_TRUE(NavIntegration::isNationalTeamCurrent()->value());
    app.container->read(currentTeamProvider.notifier())->selectTeam("c1");
    app.settle();
    EXPECT_FALSE(NavIntegration::isNationalTeamCurrent()->value());
}

}  // namespace
}  // namespace hv::testing

namespace hv::testing {
namespace {

TEST(HvApp, NavigationErrorsOpenTheErrorModalWhichNamesTheWindow) {
    AppHarness app;
    NavIntegration::reportUserError("That page is for clubs only");
    app.settle();
    EXPECT_TRUE(app.shows("global-error-modal"));
    EXPECT_TRUE(app.tester.find(ui::byText("That page is for clubs only")).exists());
    EXPECT_EQ(app.titles.back(), windowTitleFor("GlobalErrorModal"));

    app.tester.tap(ui::bySemanticsIdentifier("error-dialog-close"));
    app.settle();
    EXPECT_FALSE(app.shows("global-error-modal"));
    EXPECT_EQ(app.titles.back(), "Hoopvale") << "the sign-in screen names the window again";
}

}  // namespace
}  // namespace hv::testing

namespace hv::testing {
namespace {

TEST(HvApp, TheManualIsPublicAndItsLogInButtonLeadsToSignIn) {
    forgetSentWindowTitle();
    registerAppModules();
    FakeSession session;
    MemoryKeyValueStore store;
    ui::ProviderContainer container({authServicesProvider.overrideWithValue(session.services()),
                                     teamSelectionPersistenceProvider.overrideWithValue(
                                         std::make_shared<TeamSelectionPersistence>(store))});
    ui::ViewTester tester({.size = {1280, 800}});
    tester.pump(ui::make<HvApp>(
        {.showSplash = false, .arguments = {"hoopvale", "--location=/manual"}, .container = &container}));
    tester.clock().flushMicrotasks();
    tester.pumpAndSettle();
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("public-manual-gate")).exists());
    EXPECT_FALSE(tester.find(ui::bySemanticsIdentifier("placeholder-screen-Auth")).exists());

    tester.tap(ui::bySemanticsIdentifier("public-manual-log-in"));
    tester.clock().flushMicrotasks();
    tester.pumpAndSettle();
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("placeholder-screen-Auth")).exists());
    EXPECT_FALSE(tester.find(ui::bySemanticsIdentifier("public-manual-gate")).exists());
    tester.pump(ui::make<ui::SizedBox>({}));
}

}  // namespace
}  // namespace hv::testing
