// Public pages of the root gate: which sessions get them, what the gate is asked to do (root route,
// one follow-up after the frame), the links read from addresses, and the public manual gate.

#include <gtest/gtest.h>

#include "src/nav/app_navigation.h"
#include "src/nav/incoming_links.h"
#include "src/nav/public_pages/public_pages.h"
#include "src/nav/route_table.h"
#include "src/nav/router_delegate.h"
#include "src/nav/screen_registry.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

std::shared_ptr<HvAppNavigation> navigationAt(const std::string& address) {
    auto navigation = HvAppNavigation::create(false);
    const auto state = resolveIncomingLink(navigation->routeTable(), address);
    navigation->applyRoute(state ? mainStateOf(*state) : std::nullopt);
    return navigation;
}

TEST(PublicPages, LinksAreReadFromAddresses) {
    const auto& table = HvRouteTable::instance();
    EXPECT_EQ(readWhatsNewLink(table, "/whats-new/2.1")->version, "2.1");
    EXPECT_EQ(readWhatsNewLink(table, "/whats-new")->version, std::nullopt);
    EXPECT_EQ(readAnnouncementLink(table, "/announcements/cup-final")->identifier, "cup-final");
    EXPECT_FALSE(readWhatsNewLink(table, "/announcements/cup-final"));
    EXPECT_FALSE(readAnnouncementLink(table, "/"));
}

TEST(PublicPages, OfferedOnlyToSettledSessionsWithoutATeamToShow) {
    struct Case {
        const char* name;
        GateAuthState auth;
        GateTeamState team;
        RootGateState gate;
        bool offered;
    };
    const GateTeamState resolved{.resolved = true};
    const Case cases[] = {
        {"signed out", {}, resolved, {}, true},
        {"signed in without team", {.signedIn = true}, resolved, {}, true},
        {"signed in with team", {.signedIn = true}, {.hasCurrentTeam = true, .resolved = true}, {}, false},
        {"shell shown before", {.signedIn = true}, resolved, {.shellShownBefore = true}, false},
        {"loading", {.loading = true}, resolved, {}, false},
        {"team unresolved", {}, {}, {}, false},
        {"session error", {.sessionError = true}, resolved, {}, false},
        {"restricted", {.restricted = true}, resolved, {}, false},
        {"chat embed", {}, resolved, {.chatEmbed = true}, false},
    };
    ui::ViewTester tester;
    const auto whatsNew = navigationAt("/whats-new/2.1");
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rootRoutes;
        c.gate.scheduleRootRoute = [&](const std::string& route, const auto&) { rootRoutes.push_back(route); };
        EXPECT_EQ(publicWhatsNewPage(c.gate, c.auth, c.team, *whatsNew) != nullptr, c.offered);
        EXPECT_EQ(rootRoutes, c.offered ? std::vector<std::string>{"WhatsNew"} : std::vector<std::string>{});
        tester.pump();
    }

    RootGateState gate;
    EXPECT_FALSE(publicWhatsNewPage(gate, {}, resolved, *navigationAt("/"))) << "another path";
    EXPECT_TRUE(publicAnnouncementsPage(gate, {}, resolved, *navigationAt("/announcements/cup-final")));
}

TEST(PublicPages, TheGateFollowsUpOnceAfterTheFrame) {
    ui::ViewTester tester;
    int followUps = 0;
    RootGateState gate{.shellShownBefore = false, .teamSelectionAfterShell = true,
                       .followUp = [&] { ++followUps; }};
    const auto navigation = navigationAt("/whats-new");
    ASSERT_TRUE(publicWhatsNewPage(gate, {}, {.resolved = true}, *navigation));
    EXPECT_FALSE(gate.teamSelectionAfterShell);
    scheduleAfterFrame(gate);
    EXPECT_EQ(followUps, 0);
    tester.pump();
    EXPECT_EQ(followUps, 1);
    tester.pump();
    EXPECT_EQ(followUps, 1);
}

TEST(PublicPages, ManualGateShowsTheManualWithASignInButton) {
    ui::ViewTester tester;
    const auto navigation = navigationAt("/");
    int logIns = 0;
    tester.pump(ui::make<PublicManualGate>({.navigation = navigation, .onLogIn = [&] { ++logIns; }}));
    EXPECT_FALSE(tester.find(ui::bySemanticsIdentifier("public-manual-gate")).exists()) << "not on the manual";

    navigation->navigate("Manual");
    tester.pump();
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("public-manual-gate")).exists());
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("placeholder-screen-Manual")).exists());
    tester.tap(ui::byKey("public-manual-log-in"));
    tester.pump();
    EXPECT_EQ(logIns, 1);

    HvScreenRegistry::registerScreen("Manual", [](ui::BuildContext&, const HvScreenContext& screen) {
        return ui::SizedBox::expand(nullptr, ui::ValueKey<std::string>("manual-" + screen.route.name));
    });
    navigation->navigate("Manual", RouteParams{{"manualSection", "tactics"}});
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("manual-Manual")).exists()) << "a registered manual builder is used";
    HvScreenRegistry::clear();
}

}  // namespace
}  // namespace hv
