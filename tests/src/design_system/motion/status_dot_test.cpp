// Status dots: plain or ringed circles that can breathe on the ambient clock.
#include "src/design_system/motion/status_dot.h"

#include <gtest/gtest.h>

#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/painting/circle_frame.h"
#include "src/design_system/painting/device_pixels.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(StatusDotRules, RingGradientBreathAndSnappedRings) {
    const ui::Color green(0xFF64FF6B);
    const ui::Color panel(0xFF101518);
    EXPECT_FALSE(statusDotRingGradient({10, 10}, green, panel, 0, 1)) << "no ring";
    EXPECT_FALSE(statusDotRingGradient({10, 10}, green, ui::Color(0x00101518), 2, 1)) << "transparent ring";
    EXPECT_FALSE(statusDotRingGradient({10, 10}, green, panel, 5, 1)) << "a ring as wide as the radius";
    const auto gradient = statusDotRingGradient({10, 10}, green, panel, 2, 1);
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->stops(), (std::vector<double>{0, 0.5, 0.7, 1}));
    EXPECT_EQ(gradient->colors()[0], green);
    EXPECT_EQ(gradient->colors()[3], panel);

    EXPECT_DOUBLE_EQ(statusDotOpacity(0), 1);
    EXPECT_DOUBLE_EQ(statusDotOpacity(1), 0.35);
    EXPECT_DOUBLE_EQ(statusDotOpacity(0.5), 0.675);
    EXPECT_DOUBLE_EQ(snapLengthToDevicePixels(1.5, 1.25), 0.8);
    EXPECT_DOUBLE_EQ(snapLengthToDevicePixels(1.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(snapLengthToDevicePixels(0.2, 2), 0.5);
}

TEST(HvStatusDot, BreathesOnTheAmbientClockUnlessAnimationsAreDisabled) {
    resetAmbientClock();
    auto dot = [](bool breathes) {
        return ui::make<ui::Center>({.child = ui::make<HvStatusDot>({.size = 10,
                                                                     .color = ui::Color(0xFF64FF6B),
                                                                     .ringColor = ui::Color(0xFF101518),
                                                                     .ringWidth = 2,
                                                                     .breathes = breathes})});
    };
    ui::ViewTester tester;
    tester.pump(dot(true));
    tester.pump(ui::milliseconds(10));
    EXPECT_TRUE(tester.find(ui::byType<ui::CustomPaint>()).exists());
    EXPECT_EQ(ambientGridSnapshot(AmbientRate::ambient30).waiting, 1u);
    tester.pump(dot(false));
    EXPECT_TRUE(tester.find(ui::byType<HvCircleFrame>()).exists()) << "a still dot is a circle frame";
    EXPECT_EQ(ambientGridSnapshot(AmbientRate::ambient30).waiting, 0u) << "its ticker is gone";

    ui::ViewTester still({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    still.pump(dot(true));
    EXPECT_TRUE(still.find(ui::byType<HvCircleFrame>()).exists());
    resetAmbientClock();
}

}  // namespace
}  // namespace hv
