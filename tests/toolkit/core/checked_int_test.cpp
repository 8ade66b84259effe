#include "toolkit/core/checked_int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ui {
namespace {

constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();

TEST(CheckedInt, ConversionsAndSumsHaveADefinedResultForEveryInput) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        std::int64_t out;
    };
    for (const Case& c : {Case{std::nan(""), 0}, Case{inf, maxInt}, Case{-inf, minInt}, Case{0x1p63, maxInt},
                          Case{-0x1p63, minInt}, Case{-0x1p63 - 4096, minInt}, Case{1e300, maxInt},
                          Case{1.9, 1}, Case{-1.9, -1}, Case{-0.0, 0}}) {
        EXPECT_EQ(truncateToInt64(c.in), c.out) << c.in;
    }
    std::int64_t exact = 0;
    EXPECT_TRUE(exactInt64(-0x1p63, exact) && exact == minInt);
    EXPECT_FALSE(exactInt64(0x1p63, exact));
    EXPECT_FALSE(exactInt64(2.5, exact));
    EXPECT_FALSE(exactInt64(std::nan(""), exact));

    EXPECT_EQ(saturatingAdd(maxInt, 1), maxInt);
    EXPECT_EQ(saturatingAdd(minInt, -1), minInt);
    EXPECT_EQ(saturatingAdd(maxInt, minInt), -1);
    EXPECT_EQ(saturatingSub(minInt, 1), minInt);
    EXPECT_EQ(saturatingSub(0, minInt), maxInt);
    EXPECT_EQ(saturatingMul(maxInt, -2), minInt);
    EXPECT_EQ(saturatingMul(minInt, -1), maxInt);
    EXPECT_EQ(saturatingMul(-3, 4), -12);
    EXPECT_EQ(clampToInt(maxInt), std::numeric_limits<int>::max());
    EXPECT_EQ(clampToInt(-5), -5);
}

}  // namespace
}  // namespace ui
