// The hub layout: the chrome's geometry from its measured heights, how it collapses as the page
// scrolls, its reset when the tab changes, and a journey through a page with three tabs.
#include "src/design_system/hub/hub_layout.h"

#include <gtest/gtest.h>

#include "tests/src/design_system/hub/hub_fixture.h"
#include <algorithm>

#include "src/design_system/hub/keyboard_scroll.h"

namespace hv {
namespace {

using testing::HubFixture;

TEST(HubChromeGeometry, CollapseCoverAndCompactFadeFollowTheOffset) {
    using B = HubMobileHeaderBehavior;
    struct Case {
        const char* name;
        HubChromeGeometry g;
        double offset;
        double collapse;
        bool covered;
        double opacity;
        double stickyOffset;
    };
    const HubChromeGeometry wide{.headerHeight = 200, .hasHeader = true, .hasCompactHeader = true};
    const HubChromeGeometry phone{.headerHeight = 200, .safeTop = 20, .narrow = true, .hasHeader = true,
                                  .hasCompactHeader = true};
    HubChromeGeometry compact = phone;
    compact.behavior = B::alwaysCompact;
    const Case cases[] = {
        // A wide window never shows the compact overlay: the whole header scrolls away.
        {"wide, half way", wide, 100, -100, false, 1, 200},
        {"wide, past the header", wide, 500, -200, false, 1, 200},
        {"wide, overscrolled", wide, -30, 0, false, 0, 200},
        // On phones the compact bar (T + 64 = 84) stays: K = 116, the header fades out over 24 px.
        {"phone, fade starts", phone, 116 - 24, -92, false, 0, 116},
        {"phone, half faded", phone, 104, -104, false, 0.5, 116},
        {"phone, covered at K", phone, 116, -116, true, 1, 116},
        // Always compact: the chrome never moves and sticky tabs target 0.
        {"always compact", compact, 300, 0, false, 0, 0},
        {"no header", HubChromeGeometry{}, 300, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.g.collapseAt(c.offset), c.collapse) << c.name;
        EXPECT_EQ(c.g.headerCoveredAt(c.offset), c.covered) << c.name;
        if (c.g.compactOverlayShown()) {
            EXPECT_DOUBLE_EQ(c.g.compactOpacityAt(c.offset), c.opacity) << c.name;
        }
        EXPECT_DOUBLE_EQ(c.g.stickyTabsOffset(), c.stickyOffset) << c.name;
    }
    EXPECT_FALSE(wide.compactOverlayShown());
    EXPECT_EQ(compact.headerExtent(), 84);  // not measured yet: T + 64
    compact.compactHeaderHeight = 70;
    EXPECT_EQ(compact.headerExtent(), 70);
}

TEST(HubLayout, ChromeCollapsesWithTheScrollAndTabsStick) {
    HubFixture f;
    f.start();
    // The content starts below the header (120) and the tab bar (48).
    EXPECT_EQ(f.top("overview-row-0"), 168);
    EXPECT_EQ(f.top("tab-bar"), 120);

    f.tester.scrollAt({640, 500}, {0, 60});
    f.tester.pump();
    EXPECT_EQ(f.top("header"), -60);
    EXPECT_EQ(f.top("tab-bar"), 60);

    f.tester.scrollAt({640, 500}, {0, 400});
    f.tester.pump();
    EXPECT_EQ(f.top("tab-bar"), 0);  // sticky
    // The body never shows above the chrome's lower edge.
    EXPECT_TRUE(f.tester.hitTestAt({640, 20}).size() > 0);
}

TEST(HubLayout, ATabChangeScrollsToTheTopAndSlidesTheChromeBackIn280Ms) {
    HubFixture f;
    f.start();
    f.tester.scrollAt({640, 500}, {0, 300});
    f.tester.pump();
    ASSERT_EQ(f.top("header"), -120);

    f.tester.tap(ui::byKey(HubTabStrip::tabKey("roster")));
    f.tester.pump();
    EXPECT_EQ(f.active->value(), "roster");
    f.tester.pump(ui::milliseconds(140));
    const double midway = f.top("header");
    EXPECT_GT(midway, -120);
    EXPECT_LT(midway, 0);
    f.tester.pump(ui::milliseconds(160));
    EXPECT_EQ(f.top("header"), 0);
    EXPECT_EQ(f.top("roster-row-0"), 168);
}

TEST(HubLayout, WithReducedMotionATabChangeResetsTheChromeAtOnce) {
    HubFixture f({.size = {1280, 800}, .media = [](ui::MediaQueryData& m) { m.disableAnimations = true; }});
    f.start();
    f.tester.scrollAt({640, 500}, {0, 300});
    f.tester.pump();
    f.active->setValue("history");
    f.tester.pump();
    f.tester.pump();
    EXPECT_EQ(f.top("header"), 0);
}

TEST(HubLayout, StickyTabsScrollEveryRegisteredViewToTheTabBar) {
    HubFixture f;
    f.start();
    const HubScrollData* data = &f.tester.find(ui::byType<HubScroll>()).viewAs<HubScroll>().data();
    (*data->scrollToStickyTabs)(false);
    f.tester.pump();
    EXPECT_EQ(f.top("tab-bar"), 0);
    EXPECT_EQ(f.top("header"), -120);
}

TEST(HubLayout, OnPhonesTheCompactHeaderFadesInOverTheCoveredHeader) {
    HubFixture f({.size = {390, 800}});
    f.withCompactHeader = true;
    f.start();
    // P = 64, K = 120 - 64 = 56: the compact header is transparent until 32, opaque from 56.
    EXPECT_EQ(f.tester.find(ui::byKey("tab-bar")).globalRect().top, 120);
    f.tester.scrollAt({200, 500}, {0, 56});
    f.tester.pump();
    EXPECT_EQ(f.top("tab-bar"), 64);  // right below the compact bar
    EXPECT_EQ(f.top("compact-header"), 0);
    // The covered header no longer takes taps: the compact header does.
    const auto path = f.tester.hitTestAt({200, 30});
    const auto& header = f.tester.find(ui::byKey("header")).renderObject();
    EXPECT_EQ(std::find(path.begin(), path.end(), &header), path.end());
}

// A journey through a hub page with three tabs, with keyboard scrolling around it: keys scroll the
// page and collapse the chrome, tabs change by tap, each change starts at the top with the chrome
// sliding back, and the wheel collapses it again.
TEST(HubLayoutJourney, ThroughThreeTabs) {
    HubFixture f;
    f.tester.pump(ui::make<HvKeyboardScroll>({.child = f.view()}));
    f.tester.pump();
    f.tester.pump();
    EXPECT_EQ(f.top("overview-row-0"), 168);

    f.tester.sendKey(ui::LogicalKey::pageDown);
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_EQ(f.top("header"), -120);
    EXPECT_EQ(f.top("tab-bar"), 0);

    f.tester.tap(ui::byKey(HubTabStrip::tabKey("roster")));
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_EQ(f.active->value(), "roster");
    EXPECT_EQ(f.top("header"), 0);
    EXPECT_EQ(f.top("roster-row-0"), 168);

    f.tester.scrollAt({640, 500}, {0, 60});
    f.tester.pump();
    EXPECT_EQ(f.top("tab-bar"), 60);

    f.tester.tap(ui::byKey(HubTabStrip::tabKey("history")));
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_EQ(f.active->value(), "history");
    EXPECT_EQ(f.top("tab-bar"), 120);
    f.tester.sendKey(ui::LogicalKey::end);
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_EQ(f.top("tab-bar"), 0);
    EXPECT_TRUE(f.tester.find(ui::byKey("history-row-29")).exists());
}

}  // namespace
}  // namespace hv
