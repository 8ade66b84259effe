#include "src/components/common/hub_header_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace hv {
namespace {

TEST(HubHeaderLayout, ThresholdsOfWindowAndHeaderWidths) {
    EXPECT_TRUE(hubHeaderUsesMobileLayout(1023));
    EXPECT_FALSE(hubHeaderUsesMobileLayout(1024));
    EXPECT_TRUE(hubHeaderStacksFacts(759));
    EXPECT_FALSE(hubHeaderStacksFacts(760));
}

TEST(HubHeaderLayout, FactColumns) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double width, scale;
        int facts, columns;
        double factWidth;
    };
    const Case cases[] = {
        {"three columns in 500", 500, 1, 4, 3, (500 - 24) / 3.0},
        {"no more columns than facts", 500, 1, 2, 2, (500 - 12) / 2.0},
        {"a single fact takes the whole width", 900, 1, 1, 1, 900},
        {"narrower than one column", 100, 1, 3, 1, 100},
        {"larger text, fewer columns", 500, 2, 4, 1, 500},
    };
    for (const Case& c : cases) {
        const auto result = hubHeaderFactColumns(c.width, c.scale, c.facts);
        EXPECT_EQ(result.columns, c.columns) << c.name;
        EXPECT_DOUBLE_EQ(result.factWidth, c.factWidth) << c.name;
    }
    // Widths and scales that would overflow an integer stay within 1 … facts.
    EXPECT_EQ(hubHeaderFactColumns(inf, 1, 5).columns, 5);
    EXPECT_EQ(hubHeaderFactColumns(nan, 1, 5).columns, 1);
    EXPECT_EQ(hubHeaderFactColumns(1e300, 1, 5).columns, 5);
    EXPECT_EQ(hubHeaderFactColumns(500, 0, 5).columns, 5);
    EXPECT_EQ(hubHeaderFactColumns(-500, 1, 5).columns, 1);
    EXPECT_EQ(hubHeaderFactColumns(500, 1, 0).columns, 0);
}

TEST(HubHeaderLayout, PrimaryBlockHeight) {
    // Everything reserved, regular size: 24.2 + 14 + 15 + 28 + 6 spacing.
    EXPECT_DOUBLE_EQ(hubHeaderPrimaryMinHeight({.hasEyebrow = true, .reserveSubtitle = true, .reserveBadges = true}),
                     22 * 1.1 + 14 + 15 + 28 + 6);
    // The floor of the regular and the small block.
    EXPECT_DOUBLE_EQ(hubHeaderPrimaryMinHeight({}), 76);
    EXPECT_DOUBLE_EQ(hubHeaderPrimaryMinHeight({.small = true}), 44);
    // Compact counts the title line only.
    EXPECT_DOUBLE_EQ(hubHeaderPrimaryMinHeight({.small = true, .compact = true, .hasEyebrow = true,
                                                .reserveSubtitle = true, .reserveBadges = true}),
                     44);
    // Two subtitle lines at text scale 2, with a title minimum.
    EXPECT_DOUBLE_EQ(hubHeaderPrimaryMinHeight({.titleMinHeight = 60, .hasSubtitle = true, .subtitleMaxLines = 2,
                                                .textScale = 2}),
                     60 + 12 * 2 * 1.25 * 2 + 2);
}

TEST(HubHeaderLayout, ActionWidths) {
    auto widths = hubHeaderActionWidths(400, 2, true, 1);
    EXPECT_EQ(widths.labelWidth, 400 - 2 * 48.0);
    EXPECT_EQ(widths.trailingMaxWidth, 400 - 3 * 48.0 - 3 * 4.0);
    widths = hubHeaderActionWidths(100, 3, false, 2);
    EXPECT_EQ(widths.labelWidth, 44);  // never narrower than 44
    widths = hubHeaderActionWidths(100, 3, true, 0);
    EXPECT_FALSE(widths.labelWidth.has_value());
    EXPECT_EQ(widths.trailingMaxWidth, 1);
}

}  // namespace
}  // namespace hv
