#include "src/components/route_guard/prevent_remove.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "src/components/route_guard/unsaved_changes_close.h"
#include "src/design_system/controls/modal_route.h"
#include "toolkit/views/navigator.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_scope.h"
#include "src/nav/route_table.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

class PreventRemoveTest : public ::testing::Test {
protected:
    PreventRemoveTest() {
        stack = NavigationStackController::create("main-t", {HvRoute{.name = "Home"}}, {"Home", "Editor"},
                                                  {.getId = mainRouteIdKey});
        stack->navigate("Editor");
        editor = stack->topEntry();
    }

    ui::ViewPtr page(bool prevent, bool inScope = true) {
        auto guard = ui::make<PreventRemove>({
            .prevent = prevent,
            .onPrevented = [this](std::shared_ptr<NavigationAction> action) { actions.push_back(std::move(action)); },
            .child = ui::SizedBox::shrink(),
        });
        if (!inScope) return guard;
        return ui::make<HvRouteScope>({.entry = editor, .child = guard});
    }

    ui::ViewTester tester;
    std::shared_ptr<NavigationStackController> stack;
    std::shared_ptr<StackEntry> editor;
    std::vector<std::shared_ptr<NavigationAction>> actions;
};

TEST_F(PreventRemoveTest, HoldsTheBackNavigationUntilTheActionIsDispatched) {
    tester.pump(page(true));
    EXPECT_TRUE(RouteGuards::holdsUnsavedChanges(*editor));
    EXPECT_TRUE(anyPageHoldsUnsavedChanges());
    stack->goBack();
    tester.pump();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(stack->entries().size(), 2u) << "the page must stay while the guard asks";
    EXPECT_TRUE(actions[0]->dispatch());
    EXPECT_EQ(stack->entries().size(), 1u);
    EXPECT_EQ(actions.size(), 1u) << "a dispatched action is not asked about again";
}

TEST_F(PreventRemoveTest, FollowsItsFlagAndLeavesWithTheView) {
    const auto changesBefore = RouteGuards::anyChange().value();
    tester.pump(page(false));
    EXPECT_FALSE(RouteGuards::holdsUnsavedChanges(*editor));
    tester.pump(page(true));
    tester.pump(page(true));
    EXPECT_EQ(RouteGuards::anyChange().value(), changesBefore + 1);
    tester.pump(ui::SizedBox::shrink());
    EXPECT_FALSE(RouteGuards::holdsUnsavedChanges(*editor)) << "an unmounted guard must not block";
    EXPECT_FALSE(anyPageHoldsUnsavedChanges());
    stack->goBack();
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(stack->entries().size(), 1u);
}

TEST_F(PreventRemoveTest, OutsideEveryPageNothingIsGuarded) {
    tester.pump(page(true, /*inScope*/ false));
    EXPECT_FALSE(RouteGuards::holdsUnsavedChanges(*editor));
    EXPECT_FALSE(anyPageHoldsUnsavedChanges());
}

TEST_F(PreventRemoveTest, ClosingTheWindowAsksOnlyWithUnsavedChanges) {
    int asked = 0;
    std::optional<ui::Completer<bool>> answer;
    AskToDiscard ask = [&] {
        ++asked;
        answer.emplace();
        return answer->future();
    };
    std::optional<bool> closed;
    tester.pump(page(false));
    confirmCloseWithUnsavedChanges(ask).then([&](bool value) { closed = value; });
    tester.pump();
    EXPECT_EQ(closed, true);
    EXPECT_EQ(asked, 0);

    tester.pump(page(true));
    closed.reset();
    confirmCloseWithUnsavedChanges(ask).then([&](bool value) { closed = value; });
    tester.pump();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(closed.has_value());
    answer->complete(false);
    tester.pump();
    EXPECT_EQ(closed, false);

    closed.reset();
    confirmCloseWithUnsavedChanges(ask).then([&](bool value) { closed = value; });
    answer->complete(true);
    tester.pump();
    EXPECT_EQ(closed, true);

    closed.reset();
    confirmCloseWithUnsavedChanges([]() -> ui::Future<bool> { throw std::runtime_error("no navigator"); })
        .then([&](bool value) { closed = value; });
    tester.pump();
    EXPECT_EQ(closed, false) << "a question that cannot be asked keeps the window open";
}

}  // namespace
}  // namespace hv

namespace hv {
namespace {

TEST_F(PreventRemoveTest, TheNoticeCardAsksBeforeTheWindowCloses) {
    ui::BuildContext* navigatorContext = nullptr;
    tester.pump(ui::make<ui::Navigator>({.initialRoutes = {std::make_shared<HvModalRoute>(HvModalRouteProps{
                                             .builder = [&](ui::BuildContext& c) {
                                                 navigatorContext = &c;
                                                 return ui::make<HvRouteScope>({.entry = editor, .child = page(true)});
                                             }})}}));
    std::optional<bool> closed;
    confirmCloseWithUnsavedChanges(askThroughNoticeConfirm([&] { return navigatorContext; }))
        .then([&](bool value) { closed = value; });
    tester.settleRoutes();
    ASSERT_TRUE(tester.find(ui::byKey("discard-changes")).exists());
    tester.tap(ui::byKey("discard-changes-confirm"));
    tester.settleRoutes();
    EXPECT_EQ(closed, true);

    closed.reset();
    confirmCloseWithUnsavedChanges(askThroughNoticeConfirm([] { return nullptr; }))
        .then([&](bool value) { closed = value; });
    tester.pump();
    EXPECT_EQ(closed, false);
}

}  // namespace
}  // namespace hv
