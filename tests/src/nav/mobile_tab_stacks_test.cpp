// The phone layout's tab stacks: tabs mounted once opened, background tabs keeping only held pages,
// and the tab switch settle at chosen instants (none with reduced motion).

#include <gtest/gtest.h>

#include "src/nav/app_navigation.h"
#include "src/nav/mobile_tab_stacks.h"
#include "src/nav/mobile_tabs.h"
#include "src/nav/page_holds.h"
#include "src/nav/stack_controller.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/media_query.h"

namespace hv {
namespace {

ui::Finder bodyOf(const std::shared_ptr<MobileTabsController>& tabs, MobileTab tab) {
    return ui::byKey(pageBodyKeyFor(tabs->stackFor(tab)->topEntry()->key()));
}

TEST(MobileTabStacks, OpenedTabsStayMountedAndBackgroundTabsKeepOnlyHeldPages) {
    ui::ViewTester tester;
    const auto navigation = HvAppNavigation::create(true);
    const auto tabs = navigation->tabs();
    tester.pump(ui::make<MobileTabStacks>({.controller = tabs}));
    EXPECT_TRUE(tester.find(bodyOf(tabs, MobileTab::home)).exists());
    EXPECT_FALSE(tester.find(bodyOf(tabs, MobileTab::team)).exists()) << "a tab not opened is an empty box";

    tabs->selectTab(MobileTab::team);
    tester.pumpAndSettle();
    EXPECT_TRUE(tester.find(bodyOf(tabs, MobileTab::team)).exists());
    EXPECT_FALSE(tester.find(bodyOf(tabs, MobileTab::home)).exists()) << "the home tab keeps nothing unheld";

    const auto token = newPageHoldToken();
    setPageHold(*tabs->stackFor(MobileTab::home)->topEntry(), token, true);
    tester.pump();
    EXPECT_TRUE(tester.find(bodyOf(tabs, MobileTab::home)).exists()) << "a held page of a background tab stays";
    setPageHold(*tabs->stackFor(MobileTab::home)->topEntry(), token, false);

    tabs->selectTab(MobileTab::home);
    tester.pumpAndSettle();
    EXPECT_TRUE(tester.find(bodyOf(tabs, MobileTab::home)).exists());
    EXPECT_TRUE(tester.find(ui::byKey("mobile-tab-TeamTab")).exists());
}

TEST(MobileTabStacks, TabSwitchSettlesFromSixPixelsBelow) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        ui::ViewTester tester({.media = [&](ui::MediaQueryData& d) { d.disableAnimations = reduceMotion; }});
        const auto navigation = HvAppNavigation::create(true);
        const auto tabs = navigation->tabs();
        tester.pump(ui::make<MobileTabStacks>({.controller = tabs}));
        tabs->selectTab(MobileTab::team);
        tester.pump();
        const double start = reduceMotion ? 0 : kTabSwitchDistance;
        EXPECT_DOUBLE_EQ(tester.find(bodyOf(tabs, MobileTab::team)).topLeft().dy, start);
        tester.pump(ui::milliseconds(70));
        if (!reduceMotion) {
            const double dy = tester.find(bodyOf(tabs, MobileTab::team)).topLeft().dy;
            EXPECT_GT(dy, 0);
            EXPECT_LT(dy, kTabSwitchDistance);
        }
        tester.pump(ui::milliseconds(70));
        EXPECT_DOUBLE_EQ(tester.find(bodyOf(tabs, MobileTab::team)).topLeft().dy, 0);
    }
}

}  // namespace
}  // namespace hv
