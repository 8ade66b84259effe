// The account menu: its subtitle names the current team (the dream-team text without one), its buttons
// run the team picker's actions, and the log-out button shows only when the picker offers it.
#include "src/app/account_menu.h"

#include <gtest/gtest.h>

#include "src/i18n/i18n.h"
#include "src/state/current_team.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/provider_scope.h"

namespace hv::testing {
namespace {

const char* const kButtons[] = {"account-menu-profile",  "account-menu-switch-team", "account-menu-bookmarks",
                                "account-menu-settings", "account-menu-whats-new",   "account-menu-logout"};

struct MenuHarness {
    explicit MenuHarness(std::optional<std::string> storedSelection) : tester({.size = {600, 900}}) {
        if (storedSelection) {
            store.values[kCurrentTeamSelectionKey] = *storedSelection;
            session.tokens.stored = "token";
        }
        container = std::make_unique<ui::ProviderContainer>(
            std::vector<ui::ProviderOverride>{authServicesProvider.overrideWithValue(session.services()),
                                              teamSelectionPersistenceProvider.overrideWithValue(
                                                  std::make_shared<TeamSelectionPersistence>(store))});
        listening = container->listen(currentTeamProvider, [](const auto&, const auto&) {});
        tester.clock().flushMicrotasks();
        if (storedSelection) session.answer(makeUser("u1"), {makeTeam("t1", "Harbour Hawks")});
        tester.clock().flushMicrotasks();
    }
    void show(AccountMenuProps props) {
        tester.pump(ui::make<ui::ProviderScope>(
            {.container = container.get(), .child = ui::make<AccountMenu>(std::move(props))}));
    }
    int buttons() {
        int count = 0;
        for (const char* id : kButtons) count += tester.find(ui::bySemanticsIdentifier(id)).exists() ? 1 : 0;
        return count;
    }

    FakeSession session;
    MemoryKeyValueStore store;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ProviderSubscription listening;
    ui::ViewTester tester;
};

TEST(AccountMenu, WithoutATeamOrLogOutShowsTheDreamTeamAndFiveButtons) {
    MenuHarness h(std::nullopt);
    h.show({.name = "Coach"});
    EXPECT_TRUE(h.tester.find(ui::byText(translate("shared.dreamteam"))).exists());
    EXPECT_EQ(h.buttons(), 5);
}

TEST(AccountMenu, NamesTheCurrentTeamAndRunsThePickersActions) {
    MenuHarness h(R"({"userId":"u1","teamId":"t1","confirmed":true})");
    std::vector<std::string> calls;
    h.show({.name = "Coach",
            .close = [&] { calls.push_back("close"); },
            .switchTeam = [&] { calls.push_back("switch"); },
            .logOut = [&] { calls.push_back("logout"); }});
    EXPECT_TRUE(h.tester.find(ui::byText("Harbour Hawks")).exists());
    EXPECT_EQ(h.buttons(), 6);
    h.tester.tap(ui::bySemanticsIdentifier("account-menu-switch-team"));
    h.tester.tap(ui::bySemanticsIdentifier("account-menu-logout"));
    h.tester.tap(ui::bySemanticsIdentifier("team-picker-close"));
    h.tester.pumpAndSettle();
    EXPECT_EQ(calls, (std::vector<std::string>{"switch", "logout", "close"}));
}

}  // namespace
}  // namespace hv::testing
