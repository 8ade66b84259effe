// The design-system modal route: a fade over the route's animation shaped by the modal's style.
#include "src/design_system/controls/modal_route.h"

#include "src/design_system/controls/modal_frame.h"

#include <gtest/gtest.h>

#include "src/design_system/painting/group_opacity.h"
#include "toolkit/animation/curves.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"

namespace hv {
namespace {

ui::ViewPtr box(const char* key, double w = 100, double h = 100) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .key = ui::ValueKey<std::string>(key)});
}

std::shared_ptr<ui::Route> home() {
    return std::make_shared<HvModalRoute>(HvModalRouteProps{.builder = [](ui::BuildContext&) { return box("home"); },
                                                            .style = {.barrierColor = std::nullopt}});
}

TEST(HvModalRoute, FadesInAndOutOverTheStylesDurationsAndCurves) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Navigator>({.initialRoutes = {home()}}));
    auto route = std::make_shared<HvModalRoute>(HvModalRouteProps{
        .builder = [](ui::BuildContext&) { return box("modal"); },
        .style = {.animation = {.curve = ui::Curves::easeIn,
                                .duration = ui::milliseconds(200),
                                .reverseDuration = ui::milliseconds(100)}}});
    ui::Future<std::any> result = tester.pushRoute(route);
    const ui::AnimationPtr<double> curved = route->curvedAnimation();
    ASSERT_NE(curved, nullptr);
    EXPECT_EQ(tester.find(ui::byType<HvFadeTransition>().ancestorOf(ui::byKey("modal"))).count(), 1u)
        << "the design system's fade";

    tester.pump(ui::milliseconds(100));
    EXPECT_NEAR(route->animation()->value(), 0.5, 1e-6);
    EXPECT_NEAR(curved->value(), ui::Curves::easeIn->transform(0.5), 1e-6) << "shaped by the style's curve";
    tester.settleRoutes();
    EXPECT_EQ(route->animation()->status(), ui::AnimationStatus::completed);
    EXPECT_EQ(route->curvedAnimation(), curved) << "made once for the route's life";

    tester.popRoute(std::any(std::string("done")));
    tester.pump(ui::milliseconds(50));
    EXPECT_NEAR(route->animation()->value(), 0.5, 1e-6) << "the way out takes the reverse duration";
    tester.settleRoutes();
    EXPECT_FALSE(tester.find(ui::byKey("modal")).exists());
    ASSERT_TRUE(result.hasValue());
    EXPECT_EQ(std::any_cast<std::string>(result.get()), "done");
}

TEST(HvModalRoute, ShowHvModalOpensOnTheRootNavigatorWithinTheMaximumWidth) {
    ui::ViewTester tester;
    ui::BuildContext* inner = nullptr;
    // A nested navigator inside the root one: the modal still opens on the root.
    auto nested = std::make_shared<HvModalRoute>(HvModalRouteProps{
        .builder = [&](ui::BuildContext&) {
            return ui::make<ui::SizedBox>({.width = 300, .height = 300, .child = ui::make<ui::Navigator>({.initialRoutes = {std::make_shared<HvModalRoute>(HvModalRouteProps{
                .builder = [&](ui::BuildContext& c) {
                    inner = &c;
                    return box("inner", 10, 10);
                }})}})});
        },
        .style = {.barrierColor = std::nullopt}});
    tester.pump(ui::make<ui::Navigator>({.initialRoutes = {nested}}));
    ASSERT_NE(inner, nullptr);
    ui::Future<std::any> result =
        showHvModal(*inner, [](ui::BuildContext&) { return box("coach", 600, 50); }, {.maxWidth = 400});
    tester.settleRoutes();
    EXPECT_EQ(tester.find(ui::byKey("coach")).size().width, 400) << "held to the style's maximum width";
    EXPECT_EQ(tester.currentRoute() != nested.get(), true);
    EXPECT_EQ(&ui::Navigator::of(*inner, true), &tester.navigator()) << "pushed on the outermost navigator";
    EXPECT_FALSE(result.isComplete());
}

// One modal over a home page; `frame` sets what the route's style and content say.
struct ModalCase {
    const char* name;
    bool dismissible;
    bool guard;
    bool scrimCloses;
    bool escapeCloses;
};

TEST(HvModalFrame, ScrimEscapeAndGuardsDecideDismissal) {
    const ModalCase cases[] = {
        {"dismissible: scrim and Escape close", true, false, true, true},
        // Escape dismisses even a frame whose scrim does not; only a guard stops it.
        {"not dismissible: only Escape closes", false, false, false, true},
        {"a blocking guard: nothing closes", true, true, false, false},
    };
    for (const ModalCase& c : cases) {
        for (bool byEscape : {false, true}) {
            ui::ViewTester tester;
            ui::BuildContext* page = nullptr;
            tester.pump(ui::make<ui::Navigator>({.initialRoutes = {std::make_shared<HvModalRoute>(HvModalRouteProps{
                                                     .builder = [&](ui::BuildContext& ctx) {
                                                         page = &ctx;
                                                         return box("home");
                                                     },
                                                     .style = {.barrierColor = std::nullopt}})}}));
            ASSERT_NE(page, nullptr);
            auto result = showHvModal(
                *page,
                [guard = c.guard](ui::BuildContext&) {
                    return ui::make<HvModalDismissGuard>({.blocking = guard, .child = box("content", 200, 100)});
                },
                {.barrierDismissible = c.dismissible, .testId = "dialog"});
            tester.settleRoutes();
            ASSERT_TRUE(tester.find(ui::byKey("content")).exists()) << c.name;
            const auto* scrim = tester.find(ui::bySemanticsIdentifier("dialog")).semanticsNode();
            ASSERT_NE(scrim, nullptr) << c.name;
            if (byEscape) {
                tester.sendKey(ui::LogicalKey::escape);
            } else {
                tester.tapAt({5, 5});
            }
            tester.settleRoutes();
            const bool closed = !tester.find(ui::byKey("content")).exists();
            EXPECT_EQ(closed, byEscape ? c.escapeCloses : c.scrimCloses) << c.name << (byEscape ? " (Escape)" : " (scrim)");
            EXPECT_EQ(result.isComplete(), closed) << c.name;
        }
    }
}

TEST(HvModalFrame, TheLastLabelNamesTheModal) {
    ui::ViewTester tester;
    auto frame = [](std::vector<std::pair<std::string, std::optional<std::string>>> labels) {
        ui::ViewPtr child = box("content", 50, 50);
        for (auto& [key, text] : labels)
            child = ui::make<HvModalLabel>({.label = text, .child = child, .key = ui::ValueKey(key)});
        return ui::make<HvModalFrame>({.child = child, .label = "Frame", .testId = "frame"});
    };
    auto labelOf = [&] { return tester.find(ui::bySemanticsIdentifier("frame")).semanticsNode()->data().label; };
    tester.pump(frame({}));
    EXPECT_EQ(labelOf(), "Frame");
    // The inner label registers last (its dependencies resolve after its parent's).
    tester.pump(frame({{"inner", std::string("Inner")}, {"outer", std::string("Outer")}}));
    tester.pump();
    EXPECT_EQ(labelOf(), "Inner");
    tester.pump(frame({{"inner", std::nullopt}, {"outer", std::string("Outer")}}));
    tester.pump();
    EXPECT_EQ(labelOf(), "Outer");
}

}  // namespace
}  // namespace hv
