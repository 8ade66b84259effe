// The stack navigator view on fake time: which covered pages stay built (depth, transparent pages,
// keep-mounted holds, unsaved changes), the placeholder for screens without builder, the directional
// entrance's offset and opacity at chosen instants, and a refused pop handed to the entry's guard.

#include <gtest/gtest.h>

#include "src/nav/directional_entrance.h"
#include "src/nav/nav_integration.h"
#include "src/nav/page_holds.h"
#include "src/nav/route_guards.h"
#include "src/nav/screen_title.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_navigator_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/page_storage.h"
#include "toolkit/views/scroll_view.h"

namespace hv {
namespace {

std::shared_ptr<NavigationStackController> makeStack(std::vector<std::string> screens) {
    std::vector<HvRoute> routes;
    for (const auto& s : screens) routes.push_back(HvRoute{.name = s});
    auto stack = NavigationStackController::create("test-stack", routes, {"A", "B", "C", "D", "S", "Home"});
    stack->setFlags(true, true);
    return stack;
}

// Screens A..D are boxes keyed "screen-" and the screen name; any other screen has no builder.
std::map<std::string, HvScreenBuilder> boxes() {
    std::map<std::string, HvScreenBuilder> builders;
    for (const std::string s : {"A", "B", "C"}) {
        builders[s] = [s](ui::BuildContext&, const HvScreenContext&) {
            return ui::SizedBox::expand(nullptr, ui::ValueKey<std::string>("screen-" + s));
        };
    }
    // A long scrolling page.
    builders["S"] = [](ui::BuildContext&, const HvScreenContext&) {
        return ui::make<ui::SingleChildScrollView>(
            {.child = ui::make<ui::SizedBox>({.height = 3000, .key = ui::ValueKey<std::string>("screen-S")}),
             .key = ui::PageStorageKey<std::string>("s-scroll")});
    };
    return builders;
}

ui::ViewPtr navigatorFor(const std::shared_ptr<NavigationStackController>& stack,
                         std::set<std::string> transparent = {}, std::set<std::string> clubOnly = {}) {
    return ui::make<HvStackNavigator>({.controller = stack,
                                       .screenBuilders = boxes(),
                                       .routeInfo = [transparent, clubOnly](const std::string& screen) {
                                           return HvStackRouteInfo{.transparent = transparent.count(screen) > 0,
                                                                   .clubOnly = clubOnly.count(screen) > 0};
                                       }});
}

std::vector<std::string> builtScreens(ui::ViewTester& tester, const NavigationStackController& stack) {
    std::vector<std::string> built;
    for (const auto& e : stack.entries()) {
        if (tester.find(ui::byKey(pageBodyKeyFor(e->key()))).exists()) built.push_back(e->screen());
    }
    return built;
}

TEST(StackNavigatorView, BuildsTheTopLevelsAndWhatCoveredPagesNeed) {
    ui::ViewTester tester;
    auto stack = makeStack({"A", "B", "C"});
    tester.pump(navigatorFor(stack));
    EXPECT_EQ(builtScreens(tester, *stack), std::vector<std::string>{"C"});

    tester.pump(navigatorFor(stack, {"C"}));
    tester.pump();
    EXPECT_EQ(builtScreens(tester, *stack), (std::vector<std::string>{"B", "C"}))
        << "a transparent page does not count as a level";

    tester.pump(navigatorFor(stack));
    auto a = stack->entries()[0];
    const auto token = newPageHoldToken();
    setPageHold(*a, token, true);
    tester.pump();
    EXPECT_EQ(builtScreens(tester, *stack), (std::vector<std::string>{"A", "C"})) << "a held page stays built";
    setPageHold(*a, token, false);
    tester.pump();
    EXPECT_EQ(builtScreens(tester, *stack), std::vector<std::string>{"C"});

    const auto guard = RouteGuards::newToken();
    RouteGuards::registerGuard(*a, guard, true, [](auto) {});
    tester.pump();
    EXPECT_EQ(builtScreens(tester, *stack), (std::vector<std::string>{"A", "C"}))
        << "unsaved changes two levels down keep the page";
    RouteGuards::removeGuard(*a, guard);
    tester.pump();
    EXPECT_EQ(builtScreens(tester, *stack), std::vector<std::string>{"C"});

    stack->pop();
    tester.pump();
    EXPECT_EQ(builtScreens(tester, *stack), std::vector<std::string>{"B"});
    EXPECT_TRUE(tester.find(ui::byKey("screen-B")).exists());
}

TEST(StackNavigatorView, ScreenWithoutBuilderShowsThePlaceholder) {
    ui::ViewTester tester;
    auto stack = makeStack({"A"});
    stack->navigate("D");
    tester.pump(navigatorFor(stack));
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("placeholder-screen-D")).exists());
    EXPECT_TRUE(tester.find(ui::byText(screenTitle("D"))).exists());
}

struct EntranceCase {
    const char* name;
    bool back;
    bool reduceMotion;
    double startOffset;
    double startOpacity;
};

TEST(StackNavigatorView, FocusedPageDriftsInFromItsDirection) {
    const EntranceCase cases[] = {
        {"forward", false, false, kEntranceDistance, 0.4},
        {"back", true, false, -kEntranceDistance, 0.4},
        {"reduced motion", false, true, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester({.media = [&](ui::MediaQueryData& d) { d.disableAnimations = c.reduceMotion; }});
        auto stack = makeStack({"A", "B"});
        tester.pump(navigatorFor(stack));
        const std::string screen = c.back ? "A" : "C";
        if (c.back) {
            stack->goBack();
        } else {
            stack->navigate("C");
        }
        tester.pump();
        const auto box = ui::byKey("screen-" + screen);
        auto opacity = [&] { return tester.find(ui::byType<ui::Opacity>()).viewAs<ui::Opacity>().props().opacity; };
        ASSERT_EQ(tester.find(ui::byType<ui::Opacity>()).count(), 1u);
        EXPECT_DOUBLE_EQ(tester.find(box).topLeft().dx, c.startOffset);
        EXPECT_DOUBLE_EQ(opacity(), c.startOpacity);

        tester.pump();  // the entrance starts one frame after the focus change
        EXPECT_DOUBLE_EQ(tester.find(box).topLeft().dx, c.startOffset);
        tester.pump(ui::milliseconds(80));
        if (!c.reduceMotion) {
            const double dx = tester.find(box).topLeft().dx;
            EXPECT_GT(std::abs(dx), 0.0);
            EXPECT_LT(std::abs(dx), kEntranceDistance);
            EXPECT_GT(opacity(), 0.4);
            EXPECT_LT(opacity(), 1.0);
        }
        tester.pump(ui::milliseconds(80));
        EXPECT_DOUBLE_EQ(tester.find(box).topLeft().dx, 0);
        EXPECT_DOUBLE_EQ(opacity(), 1.0);
        EXPECT_LE(tester.pumpAndSettle(), 1) << "nothing keeps running at rest";
    }
}

TEST(StackNavigatorView, EntranceCurveMeetsItsEnds) {
    EXPECT_DOUBLE_EQ(DirectionalEntrance::opacityAt(0), 0.4);
    EXPECT_DOUBLE_EQ(DirectionalEntrance::opacityAt(1), 1.0);
    EXPECT_DOUBLE_EQ(DirectionalEntrance::offsetAt(0, -12), -12);
    EXPECT_DOUBLE_EQ(DirectionalEntrance::offsetAt(1, -12), 0);
}

TEST(StackNavigatorView, PopRefusedByUnsavedChangesGoesToTheGuard) {
    ui::ViewTester tester;
    auto stack = makeStack({"A", "B"});
    tester.pump(navigatorFor(stack));
    std::shared_ptr<NavigationAction> received;
    const auto guard = RouteGuards::newToken();
    RouteGuards::registerGuard(*stack->topEntry(), guard, true, [&](auto action) { received = action; });
    tester.pump();
    EXPECT_TRUE(tester.maybePopRoute());
    EXPECT_TRUE(received) << "the guard gets the pop";
    EXPECT_EQ(stack->entryCount(), 2u);

    RouteGuards::removeGuard(*stack->topEntry(), guard);
    tester.pump();
    EXPECT_TRUE(tester.maybePopRoute());
    tester.pump();
    EXPECT_EQ(stack->entryCount(), 1u) << "without unsaved changes the navigator's pop removes the entry";
    EXPECT_TRUE(tester.find(ui::byKey("screen-A")).exists());
}

TEST(StackNavigatorView, APageBuiltAgainFindsItsScrollOffset) {
    ui::ViewTester tester;
    auto stack = makeStack({"S"});
    tester.pump(navigatorFor(stack));
    tester.dragFrom({400, 400}, {0, -200});
    tester.pumpAndSettle();
    const double scrolled = tester.find(ui::byKey("screen-S")).topLeft().dy;
    ASSERT_LT(scrolled, 0);

    stack->navigate("A");
    tester.pumpAndSettle();
    ASSERT_FALSE(tester.find(ui::byKey("screen-S")).exists()) << "the covered page is not built";
    stack->goBack();
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(tester.find(ui::byKey("screen-S")).topLeft().dy, scrolled);
}

TEST(StackNavigatorView, ClubOnlyPageStepsAsideForTheNationalTeam) {
    ui::ViewTester tester;
    const auto national = std::make_shared<ui::ValueNotifier<bool>>(false);
    NavIntegration::setIsNationalTeamCurrent(national);
    std::vector<std::string> errors;
    NavIntegration::setReportUserError([&](const std::string& message) { errors.push_back(message); });

    auto stack = makeStack({"A", "B"});
    tester.pump(navigatorFor(stack, {}, {"B"}));
    EXPECT_TRUE(tester.find(ui::byKey("screen-B")).exists()) << "a club is current";

    national->setValue(true);
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byKey("screen-B")).exists());
    tester.pump();
    tester.pump();
    EXPECT_EQ(errors, std::vector<std::string>{NavIntegration::translate("team.clubOnlyFeatureUnavailable")})
        << "reported once";
    EXPECT_EQ(stack->topEntry()->screen(), "Home");
    EXPECT_EQ(stack->entryCount(), 2u) << "the club-only page was replaced";

    NavIntegration::setIsNationalTeamCurrent(nullptr);
    NavIntegration::setReportUserError(nullptr);
}

}  // namespace
}  // namespace hv
