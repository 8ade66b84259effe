// Expansion: a block grows to its measured height while fading in, and collapses back out of the tree.
#include "src/design_system/motion/expansion.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(ExpansionAlpha, ThirtyFivePercentAtAQuarterThenLinear) {
    struct Case {
        double progress;
        int alpha;
    };
    for (const Case& c : {Case{0, 0}, Case{0.125, 45}, Case{0.25, 89}, Case{0.625, 172}, Case{1, 255}, Case{1.4, 255},
                          Case{-1, 0}}) {
        EXPECT_EQ(expansionAlpha(c.progress), c.alpha) << c.progress;
    }
}

class ExpansionTest : public ::testing::Test {
protected:
    ui::ViewPtr block(bool expanded, double height = 100) {
        return ui::make<ui::Column>(
            {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
             .children = {ui::make<HvExpansion>(
                 {.expanded = expanded,
                  .onCollapsed = [this] { ++collapsed; },
                  .child = ui::make<ui::SizedBox>({.height = height, .key = ui::ValueKey<std::string>("details")}),
                  .key = ui::ValueKey<std::string>("expansion")})}});
    }
    double height(ui::ViewTester& tester) { return tester.find(ui::byKey("expansion")).size().height; }
    int collapsed = 0;
};

TEST_F(ExpansionTest, CreatedExpandedItShowsAtOnceAndCollapsesOutOfTheTree) {
    ui::ViewTester tester;
    tester.pump(block(true));
    EXPECT_EQ(height(tester), 100) << "no animation at creation";
    tester.pump(block(false));
    tester.pump(ui::milliseconds(100));
    EXPECT_GT(height(tester), 0);
    EXPECT_LT(height(tester), 100);
    EXPECT_TRUE(tester.find(ui::byKey("details")).exists());
    tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_FALSE(tester.find(ui::byKey("details")).exists()) << "dropped when the collapse finished";
    EXPECT_EQ(collapsed, 1);
    EXPECT_EQ(height(tester), 0);
}

TEST_F(ExpansionTest, ExpandingGrowsOverThe350msAndFollowsTheChild) {
    ui::ViewTester tester;
    tester.pump(block(false));
    EXPECT_FALSE(tester.find(ui::byKey("details")).exists());
    tester.pump(block(true));
    EXPECT_TRUE(tester.find(ui::byKey("details")).exists());
    tester.pump(ui::milliseconds(175));
    EXPECT_GT(height(tester), 50) << "ease-out: past half way at half time";
    EXPECT_LT(height(tester), 100);
    tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_EQ(height(tester), 100);

    // The child grows while shown: the box follows over 350 ms.
    tester.pump(block(true, 200));
    tester.pump(ui::milliseconds(20));
    EXPECT_LT(height(tester), 200);
    tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_EQ(height(tester), 200);
}

TEST_F(ExpansionTest, AnInterruptedCollapseNeverReportsAndInputIsIgnoredWhileClosing) {
    ui::ViewTester tester;
    tester.pump(block(true));
    tester.pump(block(false));
    tester.pump(ui::milliseconds(100));
    EXPECT_TRUE(tester.find(ui::byType<ui::IgnorePointer>()).viewAs<ui::IgnorePointer>().props().ignoring);
    tester.pump(block(true));
    tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_EQ(collapsed, 0);
    EXPECT_TRUE(tester.find(ui::byKey("details")).exists());
    EXPECT_FALSE(tester.find(ui::byType<ui::IgnorePointer>()).viewAs<ui::IgnorePointer>().props().ignoring);
}

TEST_F(ExpansionTest, ReducedMotionCollapsesInTheSameFrameAndReportsAfterIt) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    tester.pump(block(true));
    tester.pump(block(false));
    EXPECT_FALSE(tester.find(ui::byKey("details")).exists());
    EXPECT_EQ(collapsed, 1);
}

}  // namespace
}  // namespace hv
