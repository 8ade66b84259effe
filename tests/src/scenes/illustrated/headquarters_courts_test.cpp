// The headquarters court outlines by level.

#include "src/scenes/illustrated/headquarters_courts.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(HeadquartersCourts, OutlinesByLevel) {
    const std::pair<int, std::size_t> courts[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 1}, {3, 1},
                                                  {4, 2},  {5, 2}, {6, 2}, {7, 2}, {8, 2}, {99, 2}};
    for (const auto& [level, count] : courts) {
        EXPECT_EQ(headquartersCourtQuads(level).size(), count) << level;
    }
    const auto first = headquartersCourtQuads(1);
    EXPECT_EQ(first[0][0], (ui::Offset{148, 201}));
    EXPECT_EQ(first[0][2], (ui::Offset{273, 284}));
    EXPECT_EQ(first[1][3], (ui::Offset{465, 474}));
    EXPECT_EQ(headquartersCourtQuads(0)[1][0], first[1][0]);
    EXPECT_EQ(headquartersCourtQuads(12)[1][2], (ui::Offset{514, 577}));
    EXPECT_EQ(headquartersCourtQuads(3)[0][1], (ui::Offset{396, 204}));
}

}  // namespace
}  // namespace hv
