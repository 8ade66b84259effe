// Phone tab swipes and the tab body slide, driven by real touch drags on fake time.
#include "src/design_system/hub/hub_tab_swipe.h"

#include <gtest/gtest.h>

#include "src/design_system/hub/hub_tab_body_transition.h"
#include "tests/src/design_system/hub/hub_fixture.h"

namespace hv {
namespace {

using testing::HubFixture;

TEST(HubTabSwipe, NeighbourAndCommitRules) {
    const std::vector<std::string> tabs{"a", "b", "c"};
    EXPECT_EQ(HubTabSwipe::neighbourFor(tabs, "b", -10, false), "c");  // dragging left shows the next tab
    EXPECT_EQ(HubTabSwipe::neighbourFor(tabs, "b", 10, false), "a");
    EXPECT_EQ(HubTabSwipe::neighbourFor(tabs, "b", 10, true), "c");  // right-to-left: right is next
    EXPECT_EQ(HubTabSwipe::neighbourFor(tabs, "a", 10, false), std::nullopt);
    EXPECT_EQ(HubTabSwipe::neighbourFor(tabs, "x", -10, false), std::nullopt);

    struct Case {
        const char* name;
        double distance, velocity, width;
        bool commits;
    };
    const Case cases[] = {
        {"50 px slowly on a 390 page", -50, -100, 390, true},
        {"47 px slowly on a 390 page (threshold raised to 48)", -47, -100, 390, false},
        {"79 px on a 1000 page (threshold 80)", -79, 0, 1000, false},
        {"30 px released fast in its direction", -30, -600, 390, true},
        {"30 px released at 400", -30, -400, 390, false},
        {"30 px released fast against it", -30, 600, 390, false},
        {"20 px released fast", -20, -900, 390, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HubTabSwipe::commits(c.distance, c.velocity, c.width), c.commits) << c.name;
}

TEST(HubTabSwipe, APhoneSwipeMovesToTheNeighbourOrSpringsBack) {
    HubFixture f({.size = {390, 800}});
    f.start();
    // A slow 47 px drag stays on the tab.
    f.tester.timedDragFrom({300, 400}, {-47, 0}, ui::milliseconds(500));
    f.tester.pumpAndSettle();
    EXPECT_EQ(f.active->value(), "overview");
    EXPECT_EQ(f.left("overview-row-3"), 0);

    // A slow 60 px drag commits: the roster page shows.
    f.tester.timedDragFrom({300, 400}, {-60, 0}, ui::milliseconds(500));
    f.tester.pumpAndSettle();
    EXPECT_EQ(f.selections, std::vector<std::string>{"roster"});
    EXPECT_EQ(f.active->value(), "roster");
    EXPECT_EQ(f.left("roster-row-3"), 0);
    EXPECT_FALSE(f.tester.find(ui::byKey("overview-row-3")).exists());
}

TEST(HubTabSwipe, TheFirstTabOnlyStretchesAndARefusedTabSpringsBack) {
    HubFixture f({.size = {390, 800}});
    f.start();
    auto gesture = f.tester.startGesture({100, 400});
    for (int i = 0; i < 20; ++i) {
        gesture.moveBy({20, 0});
        f.tester.pump(ui::milliseconds(16));
    }
    const double stretched = f.left("overview-row-3");
    EXPECT_GT(stretched, 0);
    EXPECT_LE(stretched, 390 * 0.12);
    gesture.up();
    f.tester.pumpAndSettle();
    EXPECT_EQ(f.left("overview-row-3"), 0);
    EXPECT_TRUE(f.selections.empty());

    f.refuse = true;
    f.tester.timedDragFrom({300, 400}, {-150, 0}, ui::milliseconds(500));
    f.tester.pumpAndSettle();
    EXPECT_EQ(f.selections, std::vector<std::string>{"roster"});
    EXPECT_EQ(f.active->value(), "overview");
    EXPECT_EQ(f.left("overview-row-3"), 0);
}

TEST(HubTabSwipe, WideWindowsDoNotSwipe) {
    HubFixture f({.size = {1280, 800}});
    f.start();
    f.tester.timedDragFrom({900, 400}, {-300, 0}, ui::milliseconds(300));
    f.tester.pumpAndSettle();
    EXPECT_TRUE(f.selections.empty());
}

TEST(HubTabBodyTransition, ThePhonePageSlidesInFromTheSideOfItsTab) {
    HubFixture f({.size = {390, 800}});
    f.active->setValue("history");
    f.start();
    f.active->setValue("overview");  // third tab to first
    f.tester.pump();
    f.tester.pump(ui::milliseconds(16));  // the slide starts on the frame after the change
    f.tester.pump(ui::milliseconds(130));
    // The new page enters from the left, the old one leaves to the right.
    EXPECT_LT(f.left("overview-row-3"), 0);
    EXPECT_GT(f.left("overview-row-3"), -390);
    EXPECT_GT(f.left("history-row-3"), 0);
    f.tester.pumpAndSettle();
    EXPECT_EQ(f.left("overview-row-3"), 0);
    EXPECT_FALSE(f.tester.find(ui::byKey("history-row-3")).exists());
}

TEST(HubTabBodyTransition, NoSlideWithReducedMotionOrOnWideWindows) {
    for (const ui::Size size : {ui::Size{390, 800}, ui::Size{1280, 800}}) {
        const bool narrow = size.width < 1024;
        HubFixture f({.size = size, .media = [narrow](ui::MediaQueryData& m) { m.disableAnimations = narrow; }});
        f.start();
        f.active->setValue("roster");
        f.tester.pump();
        f.tester.pump(ui::milliseconds(16));
        EXPECT_EQ(f.left("roster-row-3"), 0) << size.width;
        EXPECT_FALSE(f.tester.find(ui::byKey("overview-row-3")).exists()) << size.width;
    }
}

TEST(HubTabBodySlide, FractionsOfTheWidth) {
    EXPECT_DOUBLE_EQ(HubTabBodySlide::fractionAt(0, -1, true), -1);  // enters from the left
    EXPECT_DOUBLE_EQ(HubTabBodySlide::fractionAt(1, -1, true), 0);
    EXPECT_DOUBLE_EQ(HubTabBodySlide::fractionAt(1, -1, false), 1);  // leaves to the right
}

}  // namespace
}  // namespace hv
