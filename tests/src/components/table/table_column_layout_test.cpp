#include "src/components/table/table_column_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hv {
namespace {

TEST(TableColumnLayout, DensityByWidth) {
    EXPECT_EQ(densityForWidth(559), TableDensity::phone);
    EXPECT_EQ(densityForWidth(560), TableDensity::compact);
    EXPECT_EQ(densityForWidth(1023), TableDensity::compact);
    EXPECT_EQ(densityForWidth(1024), TableDensity::regular);
    EXPECT_EQ(densityForWidth(std::nan("")), TableDensity::regular);
    EXPECT_EQ(rowSidePadding(TableDensity::compact), 6);
    EXPECT_EQ(rowHeightCap(TableDensity::phone), 36);
}

TEST(TableColumnLayout, FittingLeavesOutTheLowestPriorityFirst) {
    const std::vector<double> wide = {200, 200, 200};
    // Priorities 0, 1, 0: the last column goes first.
    EXPECT_EQ(fitColumns(300, TableDensity::compact, {{0}, {1}, {0}}, wide), (std::vector<int>{0, 1}));
    // Priorities 0, 0, 1: the first of the lowest goes.
    EXPECT_EQ(fitColumns(300, TableDensity::compact, {{0}, {0}, {1}}, wide), (std::vector<int>{1, 2}));
    // Two candidates stay even when they do not fit; regular density never leaves one out.
    EXPECT_EQ(fitColumns(10, TableDensity::compact, {{0}, {0}}, {200, 200}), (std::vector<int>{0, 1}));
    EXPECT_EQ(fitColumns(10, TableDensity::regular, {{0}, {0}, {0}}, wide), (std::vector<int>{0, 1, 2}));
    // Enough room: nothing leaves (600 + 2 x 6 of side padding).
    EXPECT_EQ(fitColumns(612, TableDensity::compact, {{0}, {0}, {0}}, wide), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(fitColumns(611, TableDensity::compact, {{0}, {0}, {0}}, wide), (std::vector<int>{0, 1}));
    // Hidden kinds.
    const std::vector<TableColumnFit> hidden = {{.hideOnPhone = true}, {.hideOnCompact = true}, {}};
    EXPECT_EQ(fitColumns(5000, TableDensity::phone, hidden, wide), (std::vector<int>{2}));
    EXPECT_EQ(fitColumns(5000, TableDensity::compact, hidden, wide), (std::vector<int>{0, 2}));
    EXPECT_EQ(fitColumns(5000, TableDensity::regular, hidden, wide), (std::vector<int>{0, 1, 2}));
}

TEST(TableColumnLayout, ExtraWidthIsSharedByFlex) {
    // 100 extra pixels (200 - 2 x 8 - 84): flexes 1 and 3 share them a quarter and three quarters.
    EXPECT_EQ(distributeColumnWidths({40, 44}, {1, 3}, 8, 200), (TableColumnLayout{{65, 119}, 200}));
    // A flex total of 0.5 grows by half the extra; the rest stays empty.
    EXPECT_EQ(distributeColumnWidths({84}, {0.5}, 8, 200), (TableColumnLayout{{134}, 200}));
    // Negative flexes count as 0; no flex at all keeps the minimums.
    EXPECT_EQ(distributeColumnWidths({50, 34}, {-1, 0}, 8, 200), (TableColumnLayout{{50, 34}, 200}));
    // Too narrow: the table keeps its minimum width and scrolls.
    EXPECT_EQ(distributeColumnWidths({100, 100}, {1, 1}, 8, 150), (TableColumnLayout{{100, 100}, 216}));
    // An unbounded width never reaches the widths.
    EXPECT_EQ(distributeColumnWidths({100}, {1}, 8, INFINITY), (TableColumnLayout{{100}, 116}));
}

}  // namespace
}  // namespace hv
