#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/motion/edge_fade_ramp.h"

namespace hv {
namespace {

TEST(EdgeFadeRamp, ExistsForPositiveLengthsAndComparesByLength) {
    for (double length : {0.0, -4.0, std::nan("")}) EXPECT_FALSE(EdgeFadeRamp::create(length)) << length;
    const auto ramp = EdgeFadeRamp::create(24);
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->values(), (std::array<double, 3>{0, 24, 0}));
    EXPECT_EQ(*ramp, *EdgeFadeRamp::create(24));
    EXPECT_FALSE(*ramp == *EdgeFadeRamp::create(24.5));
    EXPECT_EQ(ramp->factorAt(-3), 0);
    EXPECT_EQ(ramp->factorAt(6), 0.25);
    EXPECT_EQ(ramp->factorAt(48), 1);
}

}  // namespace
}  // namespace hv
