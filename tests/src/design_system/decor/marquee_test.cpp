// Marquee: rows wider than their strip scroll and wrap; rows that fit rest.
#include "src/design_system/decor/marquee.h"

#include <gtest/gtest.h>

#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/edge_fade.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"

namespace hv {
namespace {

TEST(MarqueeMotion, OffsetWrapsSpeedChangesKeepThePlaceAndCyclesRestart) {
    MarqueeMotion motion;
    motion.setSpeed(20);
    motion.setCycle(100);
    motion.tick(ui::seconds(2));
    EXPECT_DOUBLE_EQ(motion.offset(), -40);
    motion.tick(ui::seconds(5));
    EXPECT_DOUBLE_EQ(motion.offset(), 0) << "a whole cycle";
    motion.tick(ui::seconds(5.5));
    EXPECT_DOUBLE_EQ(motion.offset(), -10);
    motion.setSpeed(40);
    EXPECT_DOUBLE_EQ(motion.offset(), -10) << "a new speed does not jump";
    motion.tick(ui::seconds(6));
    EXPECT_DOUBLE_EQ(motion.offset(), -30);
    motion.setCycle(200);
    EXPECT_DOUBLE_EQ(motion.offset(), -30) << "inside the new cycle: kept";
    motion.setCycle(20);
    EXPECT_DOUBLE_EQ(motion.offset(), 0) << "beyond it: from the start";
    motion.freeze();
    motion.restartClock();
    EXPECT_DOUBLE_EQ(motion.offset(), 0);

    EXPECT_TRUE(marqueeRestsClearOfFades(false, 300, 100, HvMarqueeRest::center, 16));
    EXPECT_FALSE(marqueeRestsClearOfFades(false, 300, 100, HvMarqueeRest::start, 16)) << "touches the left fade";
    EXPECT_FALSE(marqueeRestsClearOfFades(false, 300, 280, HvMarqueeRest::center, 16));
    EXPECT_FALSE(marqueeRestsClearOfFades(true, 300, 100, HvMarqueeRest::center, 16));
}

class MarqueeTest : public ::testing::Test {
protected:
    MarqueeTest() { resetAmbientClock(); }
    ~MarqueeTest() override { resetAmbientClock(); }
    static ui::ViewPtr strip(double rowWidth, bool pauseOnHover = false) {
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>(
                 {.width = 300,
                  .child = ui::make<HvMarquee>(
                      {.children = {ui::make<ui::SizedBox>(
                           {.width = rowWidth, .height = 20, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF884422)})})},
                       .speed = 30,
                       .height = 24,
                       .spacing = 8,
                       .fadeExtent = 16,
                       .rest = HvMarqueeRest::center,
                       .pauseOnHover = pauseOnHover})})});
    }
    static EdgeFadeEdges fades(ui::ViewTester& tester) {
        return tester.find(ui::byType<HvEdgeFade>()).viewAs<HvEdgeFade>().props().edges;
    }
    static std::size_t copies(ui::ViewTester& tester) { return tester.find(ui::byType<ui::RepaintBoundary>()).count(); }
};

TEST_F(MarqueeTest, AFittingRowRestsCentredWithoutACopy) {
    ui::ViewTester tester;
    tester.pump(strip(100));
    tester.pump();
    EXPECT_EQ(copies(tester), 1u);
    EXPECT_EQ(fades(tester), EdgeFadeEdges::none) << "clear of both fades";
    EXPECT_FALSE(tester.hasScheduledFrame());
}

TEST_F(MarqueeTest, AWideRowScrollsAndPausesOnHover) {
    ui::ViewTester tester;
    tester.pump(strip(500, true));
    tester.pump();
    EXPECT_EQ(copies(tester), 2u) << "a second copy follows the first";
    EXPECT_TRUE(tester.find(ui::byType<ui::ExcludeSemantics>()).exists()) << "read once by assistive technology";
    EXPECT_EQ(fades(tester), EdgeFadeEdges::both);
    tester.pump(ui::milliseconds(100));
    EXPECT_TRUE(tester.hasScheduledFrame() || ambientClockArmedAt().has_value()) << "ticking";
    tester.hoverAt({100, 10});
    tester.pump();
    EXPECT_FALSE(ambientClockArmedAt().has_value());
    EXPECT_FALSE(tester.hasScheduledFrame()) << "paused on hover";
}

TEST_F(MarqueeTest, ReducedMotionRestsWithBothFades) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    tester.pump(strip(500));
    tester.pump();
    EXPECT_EQ(copies(tester), 1u);
    EXPECT_EQ(fades(tester), EdgeFadeEdges::both);
    EXPECT_FALSE(tester.hasScheduledFrame());
}

}  // namespace
}  // namespace hv
