// The router on fake time: initial and later locations applied (unmatched paths and team creation
// leave the screens alone), back through real Escape, mouse back button and Alt+Left events, a dialog
// above the shell closed first, the layout switch by window width reported to the provider, and the
// window title following navigation without router rebuilds.

#include <gtest/gtest.h>

#include "src/nav/app_navigation.h"
#include "src/nav/nav_integration.h"
#include "src/nav/router_delegate.h"
#include "src/nav/screen_title.h"
#include "src/nav/stack_controller.h"
#include "src/nav/window_title.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/route_information.h"
#include "toolkit/views/routes.h"

namespace hv {
namespace {

struct RouterFixture {
    explicit RouterFixture(std::string start, ui::Size size = {1200, 800}) : tester({.size = size}) {
        forgetSentWindowTitle();
        NavIntegration::setWindowTitleSink([this](const std::string& title) {
            titles.push_back(title);
            return true;
        });
        navigation = HvAppNavigation::create(false);
        delegate = std::make_shared<HvRouterDelegate>(navigation);
        stopCounting = delegate->addListener([this] { ++routerNotifications; });
        provider = std::make_shared<ui::PlatformRouteInformationProvider>(ui::RouteInformation{.uri = std::move(start)});
        tester.pump(ui::make<HvRouter>({.delegate = delegate, .provider = provider}));
    }
    ~RouterFixture() {
        stopCounting();
        NavIntegration::setWindowTitleSink(nullptr);
        forgetSentWindowTitle();
    }
    std::string top() const { return navigation->currentStack()->topEntry()->screen(); }

    ui::ViewTester tester;
    std::shared_ptr<HvAppNavigation> navigation;
    std::shared_ptr<HvRouterDelegate> delegate;
    std::shared_ptr<ui::PlatformRouteInformationProvider> provider;
    std::vector<std::string> titles;
    int routerNotifications = 0;
    ui::Remover stopCounting;
};

TEST(Router, StartLocationComesFromTheCommandLine) {
    EXPECT_EQ(startLocationFromArguments({"hoopvale"}), "/");
    EXPECT_EQ(startLocationFromArguments({"hoopvale", "--location=/match/12"}), "/match/12");
    EXPECT_EQ(startLocationFromArguments({"hoopvale", "--location", "/player/7"}), "/player/7");
    EXPECT_EQ(startLocationFromArguments({"hoopvale", "--location"}), "/");
}

TEST(Router, AppliesInitialAndLaterLocations) {
    RouterFixture f("/match/12");
    EXPECT_EQ(f.navigation->currentPath(), "/match/12");
    EXPECT_TRUE(f.tester.find(ui::bySemanticsIdentifier("placeholder-screen-Match")).exists());
    EXPECT_EQ(f.titles.back(), windowTitleFor("Match"));

    f.provider->didPushRouteInformation({.uri = "/player/7"});
    f.tester.pump();
    EXPECT_EQ(f.top(), "Player");
    EXPECT_EQ(f.navigation->currentStack()->entries().front()->screen(), "Match") << "a later location is a forward navigation";

    f.provider->didPushRouteInformation({.uri = "/no/such/place/at/all"});
    f.provider->didPushRouteInformation({.uri = "/create-team"});
    f.tester.pump();
    EXPECT_EQ(f.top(), "Player") << "unmatched paths and team creation leave the screens";
    ASSERT_TRUE(f.delegate->teamCreateRoute().value());
    EXPECT_EQ(f.delegate->teamCreateRoute().value()->name, "TeamCreate");
    EXPECT_EQ(f.routerNotifications, 0) << "navigation inside the stacks does not notify the router";
}

TEST(Router, BackKeysAndTheMouseBackButtonGoBack) {
    RouterFixture f("/");
    for (const char* screen : {"Search", "Match", "Player"}) f.navigation->navigate(screen);
    f.tester.pump();
    ASSERT_EQ(f.navigation->currentStack()->entryCount(), 4u);

    f.tester.sendKey(ui::LogicalKey::escape);
    f.tester.pump();
    EXPECT_EQ(f.navigation->currentStack()->entryCount(), 3u);

    f.tester.tapAt({600, 400}, ui::PointerDeviceKind::mouse, ui::kBackMouseButton);
    f.tester.pump();
    EXPECT_EQ(f.navigation->currentStack()->entryCount(), 2u);

    f.tester.sendKeyDown(ui::LogicalKey::altLeft);
    f.tester.sendKey(ui::LogicalKey::arrowLeft);
    f.tester.sendKeyUp(ui::LogicalKey::altLeft);
    f.tester.pump();
    EXPECT_EQ(f.navigation->currentStack()->entryCount(), 1u);
    EXPECT_EQ(f.titles.back(), windowTitleFor("Home"));

    f.tester.sendKey(ui::LogicalKey::arrowLeft);
    f.tester.pump();
    EXPECT_EQ(f.navigation->currentStack()->entryCount(), 1u) << "Left without Alt is no back key";
}

TEST(Router, BackClosesADialogAboveTheShellFirst) {
    RouterFixture f("/");
    f.navigation->navigate("Search");
    f.tester.pump();
    f.tester.pushRoute(std::make_shared<ui::PageRouteBuilder>(ui::PageRouteBuilder::Props{
        .pageBuilder = [](ui::BuildContext&, const auto&, const auto&) {
            return ui::SizedBox::expand(nullptr, ui::ValueKey<std::string>("dialog"));
        },
        .transitionDuration = ui::Duration(0),
        .opaque = false}));
    f.tester.settleRoutes();
    ASSERT_TRUE(f.tester.find(ui::byKey("dialog")).exists());

    f.tester.sendKey(ui::LogicalKey::escape);
    f.tester.settleRoutes();
    EXPECT_FALSE(f.tester.find(ui::byKey("dialog")).exists());
    EXPECT_EQ(f.top(), "Search") << "the dialog took the back action";
}

TEST(Router, SwitchesLayoutsByWidthAfterTheFrameAndReportsTheLocation) {
    RouterFixture f("/match/12");
    f.tester.setSize({1000, 800});
    EXPECT_TRUE(f.navigation->useMobileTabs());
    f.tester.pump();
    EXPECT_EQ(f.routerNotifications, 1);
    EXPECT_EQ(f.provider->value().uri, "/match/12") << "the location is reported after the switch";
    EXPECT_EQ(f.top(), "Match");
    EXPECT_TRUE(f.tester.find(ui::bySemanticsIdentifier("placeholder-screen-Match")).exists());

    f.tester.setSize({1024, 800});
    f.tester.pump();
    EXPECT_FALSE(f.navigation->useMobileTabs()) << "1024 is wide";
    EXPECT_EQ(f.routerNotifications, 2);
    EXPECT_EQ(f.top(), "Match");

    f.tester.setSize({0, 0});
    f.tester.pump();
    EXPECT_FALSE(f.navigation->useMobileTabs()) << "a minimised window keeps its layout";
}

}  // namespace
}  // namespace hv
