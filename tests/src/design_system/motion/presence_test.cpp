// Presence and layout transitions: exiting children stay in place while the layout closes the gap;
// moved children glide from their old rectangle.
#include "src/design_system/motion/presence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::ViewPtr box(const char* key, double height) {
    return ui::make<ui::SizedBox>(
        {.width = 100, .height = height, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF336699), .key = ui::ValueKey<std::string>(key)})});
}

// A presence of height 50 above a sibling.
ui::ViewPtr column(bool present, bool animateLayout = false) {
    return ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                 .children = {ui::make<HvPresence>({.present = present, .animateLayout = animateLayout, .child = box("info", 50)}),
                                              box("sibling", 30)}});
}

bool hit(ui::ViewTester& tester, const char* key, ui::Offset at) {
    const ui::RenderObject* target = &tester.find(ui::byKey(key)).renderObject();
    const auto path = tester.hitTestAt(at);
    return std::find(path.begin(), path.end(), target) != path.end();
}

TEST(HvPresence, AnExitingChildKeepsItsPlaceOnScreenWhileTheGapCloses) {
    ui::ViewTester tester;
    tester.pump(column(true));
    tester.pump(ui::milliseconds(200));
    EXPECT_EQ(tester.find(ui::byKey("sibling")).topLeft(), ui::Offset(0, 50));
    EXPECT_TRUE(hit(tester, "info", {10, 10}));

    tester.pump(column(false));
    tester.pump(ui::milliseconds(70));
    EXPECT_TRUE(tester.find(ui::byKey("info")).exists()) << "still fading out";
    EXPECT_EQ(tester.find(ui::byKey("sibling")).topLeft(), ui::Offset(0, 0)) << "the slot takes no space";
    EXPECT_EQ(tester.find(ui::byKey("info")).topLeft(), ui::Offset(0, 0));
    EXPECT_FALSE(hit(tester, "info", {10, 60})) << "an exiting child takes no taps";
    tester.pump(ui::milliseconds(100));
    EXPECT_FALSE(tester.find(ui::byKey("info")).exists()) << "gone once faded out";
}

TEST(HvPresence, ASlotThatMovesKeepsItsExitingChildWhereItWas) {
    ui::ViewTester tester;
    auto layout = [](bool header, bool present) {
        std::vector<ui::ViewPtr> children;
        if (header) children.push_back(box("header", 30));
        children.push_back(ui::make<HvPresence>({.present = present, .child = box("info", 50)}));
        return ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start, .children = std::move(children)});
    };
    tester.pump(layout(true, true));
    tester.pump(ui::milliseconds(200));
    EXPECT_EQ(tester.find(ui::byKey("info")).topLeft(), ui::Offset(0, 30));
    tester.pump(layout(false, false));  // the header goes as the presence starts to exit
    tester.pump(ui::milliseconds(50));
    EXPECT_EQ(tester.find(ui::byKey("info")).topLeft(), ui::Offset(0, 30)) << "painted where it was";
}

TEST(HvPresence, ReturningWhileExitingKeepsTheChildAndReducedMotionRemovesAtOnce) {
    ui::ViewTester tester;
    tester.pump(column(true));
    tester.pump(ui::milliseconds(200));
    tester.pump(column(false));
    tester.pump(ui::milliseconds(50));
    tester.pump(column(true));
    tester.pump(ui::milliseconds(200));
    EXPECT_TRUE(tester.find(ui::byKey("info")).exists());
    EXPECT_EQ(tester.find(ui::byKey("sibling")).topLeft(), ui::Offset(0, 50));

    ui::ViewTester still({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    still.pump(column(true));
    still.pump(column(false));
    EXPECT_FALSE(still.find(ui::byKey("info")).exists());
}

TEST(HvLayoutTransition, AMovedChildGlidesFromItsOldRectangle) {
    ui::ViewTester tester;
    auto layout = [](double gap) {
        return ui::make<ui::Column>(
            {.crossAxisAlignment = ui::CrossAxisAlignment::start,
             .children = {ui::make<ui::SizedBox>({.height = gap}),
                          ui::make<HvLayoutTransition>({.child = box("moving", 40)})}});
    };
    tester.pump(layout(0));
    tester.pump(layout(100));
    EXPECT_EQ(tester.find(ui::byKey("moving")).topLeft().dy, 0) << "painted where it was at first";
    tester.pump(ui::milliseconds(175));
    EXPECT_NEAR(tester.find(ui::byKey("moving")).topLeft().dy, 50, 6) << "half way at half time (linear)";
    tester.pump(ui::milliseconds(200));
    EXPECT_EQ(tester.find(ui::byKey("moving")).topLeft().dy, 100);

    // A change below 1/64 px does not animate.
    tester.pump(layout(100.01));
    EXPECT_NEAR(tester.find(ui::byKey("moving")).topLeft().dy, 100.01, 1e-9);
}

}  // namespace
}  // namespace hv
