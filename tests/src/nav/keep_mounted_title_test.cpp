// Keep-page-mounted holds from views (combined holders, toggles, leaving the tree), and the window
// title sent once per change and again after a refused send.

#include <gtest/gtest.h>

#include "src/nav/app_navigation.h"
#include "src/nav/keep_page_mounted.h"
#include "src/nav/nav_integration.h"
#include "src/nav/page_holds.h"
#include "src/nav/route_scope.h"
#include "src/nav/screen_title.h"
#include "src/nav/stack_entry.h"
#include "src/nav/window_title.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::ViewPtr holders(const std::shared_ptr<StackEntry>& entry, std::vector<bool> holds) {
    std::vector<ui::ViewPtr> children;
    for (bool hold : holds) children.push_back(ui::make<KeepPageMounted>({.hold = hold}));
    return ui::make<HvRouteScope>({.entry = entry, .child = ui::make<ui::Column>({.children = children})});
}

TEST(KeepPageMounted, HoldersOfOneEntryCombineAndFlipsAreCountedOnce) {
    ui::ViewTester tester;
    auto entry = StackEntry::create("TeamInfo");
    const auto before = pageHoldsChanged().value();
    auto flips = [&] { return pageHoldsChanged().value() - before; };

    tester.pump(holders(entry, {true, true}));
    EXPECT_TRUE(entry->keepMounted().value());
    EXPECT_EQ(flips(), 1);
    tester.pump(holders(entry, {true, false}));
    EXPECT_TRUE(entry->keepMounted().value()) << "one holder is left";
    tester.pump(holders(entry, {true, true}));
    tester.pump(holders(entry, {false, false}));
    EXPECT_FALSE(entry->keepMounted().value());
    EXPECT_EQ(flips(), 2);

    tester.pump(holders(entry, {true}));
    EXPECT_TRUE(entry->keepMounted().value());
    tester.pump(ui::SizedBox::shrink());
    EXPECT_FALSE(entry->keepMounted().value()) << "leaving the tree releases the hold";
}

class WindowTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        forgetSentWindowTitle();
        NavIntegration::setWindowTitleSink([this](const std::string& title) {
            sent.push_back(title);
            return accept;
        });
    }
    void TearDown() override {
        NavIntegration::setWindowTitleSink(nullptr);
        forgetSentWindowTitle();
    }
    std::vector<std::string> sent;
    bool accept = true;
};

TEST_F(WindowTitleTest, SentOncePerChangeAndAgainAfterARefusal) {
    const auto navigation = HvAppNavigation::create(false);
    applyWindowTitle(*navigation);
    applyWindowTitle(*navigation);
    navigation->navigate("Search");
    applyWindowTitle(*navigation);
    EXPECT_EQ(sent, (std::vector<std::string>{windowTitleFor("Home"), "Hoopvale - " + screenTitle("Search")}));

    accept = false;
    navigation->goBack();
    applyWindowTitle(*navigation);
    accept = true;
    applyWindowTitle(*navigation);
    EXPECT_EQ(sent.size(), 4u) << "a refused title is sent again";
    EXPECT_EQ(sent.back(), windowTitleFor("Home"));
    EXPECT_EQ(applyWindowTitle(""), true);
    EXPECT_EQ(sent.back(), "");
}

}  // namespace
}  // namespace hv
