// The jersey preview's dashed edge line: the dash table, and the strokes it paints.

#include "src/screens/team/overview/jersey_dashed_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace hv {
namespace {

using Segments = std::vector<std::pair<double, double>>;

TEST(JerseyDashedLine, DashesSpreadOverTheLength) {
    EXPECT_EQ(dashedLineSegments(2.9), Segments{});
    EXPECT_EQ(dashedLineSegments(3), (Segments{{0, 3}}));
    EXPECT_EQ(dashedLineSegments(8.9), (Segments{{0, 3}}));
    EXPECT_EQ(dashedLineSegments(9), (Segments{{0, 3}, {6, 9}}));
    EXPECT_EQ(dashedLineSegments(10), (Segments{{0, 3}, {7, 10}}));
    const Segments hundred = dashedLineSegments(100);
    ASSERT_EQ(hundred.size(), 17u);
    EXPECT_DOUBLE_EQ(hundred[1].first, 6.0625);  // a gap of 3.0625
    EXPECT_DOUBLE_EQ(hundred.back().first, 97);
    EXPECT_DOUBLE_EQ(hundred.back().second, 100);
    EXPECT_EQ(dashedLineSegments(-4), Segments{});
}

TEST(JerseyDashedLine, PaintsOnlyTheDashes) {
    QImage image(4, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        ui::Canvas canvas(painter);
        drawDashedLine(canvas, ui::Color(0xFF00FF00), 1.5, 10);
    }
    auto painted = [&image](int y) { return qAlpha(image.pixel(1, y)) > 0; };
    EXPECT_TRUE(painted(1));   // first dash 0..3
    EXPECT_FALSE(painted(5));  // the gap 3..7
    EXPECT_TRUE(painted(8));   // last dash 7..10
    EXPECT_EQ(qAlpha(image.pixel(3, 1)), 0);  // one unit wide
}

}  // namespace
}  // namespace hv
