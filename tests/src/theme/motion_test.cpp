// The client's easing curves.

#include "src/theme/motion.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(MotionCurves, InOutCurvesAreSymmetricAroundTheMiddle) {
    for (const auto& curve : {hvInOutQuad, hvInOutCubic, hvInOutEase, hvLinear}) {
        EXPECT_DOUBLE_EQ(curve->transform(0), 0);
        EXPECT_DOUBLE_EQ(curve->transform(1), 1);
        EXPECT_NEAR(curve->transform(0.5), 0.5, 1e-12);
        for (double t : {0.1, 0.25, 0.4}) {
            EXPECT_NEAR(curve->transform(t) + curve->transform(1 - t), 1.0, 1e-9) << t;
        }
    }
    EXPECT_DOUBLE_EQ(hvInOutQuad->transform(0.25), 0.125);
    EXPECT_DOUBLE_EQ(hvInOutCubic->transform(0.25), 0.0625);
    EXPECT_DOUBLE_EQ(hvLinear->transform(0.3), 0.3);
    EXPECT_DOUBLE_EQ(hvOutCubic->transform(0.5), 0.875);
    EXPECT_DOUBLE_EQ(hvOutCubic->transform(1), 1);
}

TEST(MotionCurves, EaseTimingMatchesTheStandardEaseIn) {
    const auto& ease = detail::easeInTiming();
    EXPECT_EQ(ease(0), 0);
    EXPECT_EQ(ease(1), 1);
    for (double x = 0.05; x < 1; x += 0.05) {
        // The toolkit's ease-in solves the same curve by bisection to within 0.001 of t.
        EXPECT_NEAR(ease(x), ui::Curves::easeIn->transform(x), 0.002) << x;
    }
    // Mirrored into an in-out curve.
    for (double t : {0.1, 0.3, 0.45}) EXPECT_DOUBLE_EQ(hvInOutEase->transform(t), ease(2 * t) / 2);
    // Near the start the slope is tiny: the bisection path still lands on the curve.
    EXPECT_NEAR(ease(0.001), ui::Curves::easeIn->transform(0.001), 0.001);
}

}  // namespace
}  // namespace hv
