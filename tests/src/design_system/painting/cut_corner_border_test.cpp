// Cut-corner geometry and strokes, checked against the numbers of the border's own cases.
#include "src/design_system/painting/cut_corner_border.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/painting/hv_gradient.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

using ui::Offset;
using ui::Size;

void expectPoints(const std::vector<Offset>& actual, const std::vector<Offset>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].dx, expected[i].dx, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].dy, expected[i].dy, 1e-9) << "point " << i;
    }
}

TEST(CutCornerGeometry, ClampsTheCutBetweenTheFloorAndTheCap) {
    struct Case {
        const char* name;
        Size size;
        double requested;
        double inset;
        double expected;
    };
    const Case cases[] = {
        {"large request lowered to 14.3", {100, 40}, 20, 0, 14.3},
        {"small request raised to 20% of height", {100, 40}, 4, 0, 8},
        {"kept between floor and cap", {100, 40}, 10, 0, 10},
        {"cap shrinks with the inset", {20, 20}, 14.3, 1, 10 - 1.4142135623730951},
        {"floor never above the cap", {20, 100}, 2, 0, 10},
        {"zero request", {100, 40}, 0, 0, 0},
        {"negative request", {100, 40}, -3, 0, 0},
        {"NaN request", {100, 40}, NAN, 0, 0},
        {"empty size", {0, 40}, 10, 0, 0},
        {"infinite size", {INFINITY, 40}, 10, 0, 0},
        {"NaN size", {NAN, 40}, 10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(clampCornerCut(c.size, c.requested, c.inset), c.expected, 1e-12) << c.name;
}

TEST(CutCornerBorder, OutlinePointsFollowTheEffectiveCut) {
    auto border = CutCornerBorder::make({.cut = 20});
    expectPoints(
        border->outlinePoints({100, 40}),
        {{14.3, 0}, {85.7, 0}, {100, 14.3}, {100, 25.7}, {85.7, 40}, {14.3, 40}, {0, 25.7}, {0, 14.3}});
    // Square corners still give eight points, two per corner.
    expectPoints(CutCornerBorder::make({.cut = -5})->outlinePoints({10, 10}),
                 {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 10}, {0, 0}});
    // A side of width 2 insets the cap by sqrt(2).
    auto thick = CutCornerBorder::make({.side = {.color = ui::Color::white(), .width = 2}, .cut = 14.3});
    EXPECT_NEAR(thick->effectiveCut({20, 20}), 8.585786437626905, 1e-12);
}

TEST(CutCornerBorder, CutFollowingTheHeightMakesOneDiagonalEnd) {
    auto label = CutCornerBorder::make({.corners = {false, true, false, false}, .cutFollowsHeight = true});
    auto points = label->outlinePoints({120, 24});
    EXPECT_EQ(points[1], (Offset{96, 0}));
    EXPECT_EQ(points[2], (Offset{120, 24}));
    auto fraction = CutCornerBorder::make({.cut = 1, .cutHeightFraction = 0.25});
    EXPECT_DOUBLE_EQ(fraction->effectiveCut({200, 40}), 10);
}

TEST(CutCornerBorder, SingleCornerFormCutsOneCornerAndLiftsSmallCuts) {
    auto corner = CutCornerBorder::corner(ClipCorner::bottomLeft, 12);
    EXPECT_FALSE(corner->snapToPixels());
    expectPoints(corner->outlinePoints({200, 40}), {{0, 0}, {200, 0}, {200, 40}, {12, 40}, {0, 28}});
    expectPoints(corner->outlinePoints({200, 100}), {{0, 0}, {200, 0}, {200, 100}, {14.3, 100}, {0, 85.7}});
    EXPECT_EQ(
        corner->toString(),
        "CutCornerBorder.corner(ClipCorner.bottomLeft, cut: 12, side: BorderSide(color: #FF000000, width: 0, "
        "style: none, strokeAlign: -1))");
}

TEST(CutCornerBorder, TinyOrNonFiniteSizesGiveNoPathAndNoStroke) {
    auto border = CutCornerBorder::make({.side = {.color = ui::Color::white(), .width = 1}, .cut = 10});
    for (ui::Rect r : {ui::Rect::fromLTWH(0, 0, 0.4, 100), ui::Rect::fromLTWH(0, 0, 100, 0.49),
                       ui::Rect::fromLTWH(0, 0, NAN, 10)}) {
        EXPECT_TRUE(border->outerPath(r).isEmpty());
        EXPECT_FALSE(border->strokeFor(r).has_value());
    }
}

TEST(CutCornerBorder, InsideStrokeLiesInsideTheEdges) {
    auto border = CutCornerBorder::make({.side = {.color = ui::Color(0xFF112233), .width = 1}, .cut = 10});
    auto stroke = border->strokeFor(ui::Rect::fromLTWH(5, 7, 100, 40));
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->paint.style, ui::PaintingStyle::stroke);
    EXPECT_EQ(stroke->paint.strokeWidth, 1);
    EXPECT_EQ(stroke->paint.strokeJoin, ui::StrokeJoin::miter);
    EXPECT_EQ(stroke->paint.strokeMiterLimit, 4);
    EXPECT_EQ(stroke->paint.strokeCap, ui::StrokeCap::butt);
    EXPECT_EQ(stroke->paint.color, ui::Color(0xFF112233));
    auto points = ui::pathPoints(stroke->path);
    EXPECT_NEAR(points[0].dx, 5 + 10 + 0.5 * 0.41421356237309515, 1e-12);
    EXPECT_NEAR(points[0].dy, 7.5, 1e-12);
}

TEST(CutCornerBorder, CentredStrokeKeepsTheInnerHalfOnStraightEdges) {
    auto border = CutCornerBorder::make(
        {.side = {.color = ui::Color::white(), .width = 4, .strokeAlign = 0}, .cut = 10});
    auto stroke = border->strokeFor(ui::Rect::fromLTWH(0, 0, 100, 40));
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->paint.style, ui::PaintingStyle::fill);
    // Straight top edge: only the inner half (0..2) of the band remains.
    EXPECT_TRUE(stroke->path.contains({50, 1}));
    EXPECT_FALSE(stroke->path.contains({50, 2.5}));
    EXPECT_FALSE(stroke->path.contains({50, -1}));
    // On the diagonal the whole band: a point 1.5 outside the diagonal (still inside the rectangle).
    const double s = std::sqrt(0.5);
    Offset onDiagonal{5, 5};  // midpoint of the top-left diagonal from (10, 0) to (0, 10)
    EXPECT_TRUE(stroke->path.contains({onDiagonal.dx - 1.5 * s, onDiagonal.dy - 1.5 * s}));
    EXPECT_TRUE(stroke->path.contains({onDiagonal.dx + 1.5 * s, onDiagonal.dy + 1.5 * s}));
}

TEST(CutCornerBorder, OpenBottomStrokeIsAnOpenPolylineFromBottomLeftToBottomRight) {
    auto border = CutCornerBorder::make(
        {.side = {.color = ui::Color::white(), .width = 2}, .cut = 10, .openBottom = true});
    auto stroke = border->strokeFor(ui::Rect::fromLTWH(0, 0, 100, 40));
    ASSERT_TRUE(stroke);
    auto points = ui::pathPoints(stroke->path);
    ASSERT_EQ(points.size(), 8u);  // open: no closing element
    EXPECT_NEAR(points.front().dy, 39, 1e-12);
    EXPECT_NEAR(points.back().dy, 39, 1e-12);
    EXPECT_LT(points.front().dx, points.back().dx);
}

TEST(CutCornerBorder, GradientSideResolvesOverTheStrokeCentreLine) {
    auto gradient = SvgLinearGradient::make({.colors = {ui::Color(0xFFFF0000), ui::Color(0xFF0000FF)}});
    auto border = CutCornerBorder::make(
        {.side = {.color = ui::Color::white(), .width = 2}, .cut = 10, .sideGradient = gradient});
    auto stroke = border->strokeFor(ui::Rect::fromLTWH(10, 0, 100, 40));
    ASSERT_TRUE(stroke);
    auto shader = std::dynamic_pointer_cast<const ui::GradientShader>(stroke->paint.shader);
    ASSERT_TRUE(shader);
    // Unit coordinates mapped onto (1, 1)-(99, 39), shifted by the rectangle's origin.
    ASSERT_TRUE(shader->transform());
    EXPECT_DOUBLE_EQ((*shader->transform())[12], 11);
    EXPECT_DOUBLE_EQ((*shader->transform())[0], 98);
    // A gradient that gives no fill drops the stroke.
    auto empty = CutCornerBorder::make(
        {.side = {.color = ui::Color::white(), .width = 2}, .sideGradient = SvgLinearGradient::make({})});
    EXPECT_FALSE(empty->strokeFor(ui::Rect::fromLTWH(0, 0, 100, 40)));
}

TEST(DashPath, PatternsAreCleanedRepeatedAndRestartPerContour) {
    ui::Path line;
    line.moveTo(0, 0);
    line.lineTo(36, 0);
    auto dashes = [&](std::vector<double> pattern) {
        std::vector<std::pair<double, double>> out;
        for (const auto& contour : ui::pathContours(dashPath(line, pattern)))
            out.push_back({contour.front().dx, contour.back().dx});
        return out;
    };
    using Spans = std::vector<std::pair<double, double>>;
    EXPECT_EQ(dashes({8, 6}), (Spans{{0, 8}, {14, 22}, {28, 36}}));
    // An odd pattern is used twice over: 8 on, 6 off, 4 on, 8 off, 6 on, 4 off.
    EXPECT_EQ(dashes({8, 6, 4}), (Spans{{0, 8}, {14, 18}, {26, 32}}));
    for (std::vector<double> solid : {std::vector<double>{}, {0, 0}, {-1}, {NAN, -2}})
        EXPECT_EQ(dashes(solid), (Spans{{0, 36}}));
    // Two contours: each starts with a dash.
    ui::Path two = line;
    two.moveTo(0, 10);
    two.lineTo(10, 10);
    EXPECT_EQ(ui::pathContours(dashPath(two, {8, 6})).size(), 4u);
}

TEST(DashPath, NearlyZeroPeriodDrawsSolidOrNothingInsteadOfLooping) {
    ui::Path line;
    line.moveTo(0, 0);
    line.lineTo(1000, 0);
    // A border scaled to almost nothing: a billion dashes would be needed.
    auto solid = dashPath(line, {8e-9, 6e-9});
    ASSERT_EQ(ui::pathContours(solid).size(), 1u);
    EXPECT_NEAR(ui::pathPoints(solid).back().dx, 1000, 1e-9);
    EXPECT_TRUE(dashPath(line, {1e-9, 9e-9}).isEmpty());
    // Just within the cap the pattern is still drawn exactly.
    EXPECT_EQ(ui::pathContours(dashPath(line, {0.2, 0.2})).size(), 2500u);
}

TEST(CutCornerBorder, DashedBorderDashesItsInsideStroke) {
    auto border =
        DashedCutCornerBorder::make({.side = {.color = ui::Color::white(), .width = 1}, .cut = 0}, {8, 6});
    auto stroke = border->strokeFor(ui::Rect::fromLTWH(0, 0, 100, 40));
    ASSERT_TRUE(stroke);
    EXPECT_GT(ui::pathContours(stroke->path).size(), 10u);
}

TEST(CutCornerBorder, InterpolationTakesFlagsFromTheNearerEnd) {
    auto a = CutCornerBorder::make(
        {.side = {.color = ui::Color(0xFF000000), .width = 2}, .cut = 4, .corners = CutCorners::all()});
    auto b = DashedCutCornerBorder::make({.side = {.color = ui::Color(0xFFFFFFFF), .width = 4},
                                          .cut = 12,
                                          .corners = {true, false, true, false}},
                                         {8, 6});
    auto at49 = std::dynamic_pointer_cast<const CutCornerBorder>(ui::ShapeBorder::lerp(a, b, 0.49));
    auto at50 = std::dynamic_pointer_cast<const CutCornerBorder>(ui::ShapeBorder::lerp(a, b, 0.5));
    ASSERT_TRUE(at49 && at50);
    EXPECT_FALSE(dynamic_cast<const DashedCutCornerBorder*>(at49.get()));
    EXPECT_EQ(at49->corners(), CutCorners::all());
    auto dashed = dynamic_cast<const DashedCutCornerBorder*>(at50.get());
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->dashPattern(), (std::vector<double>{8, 6}));
    EXPECT_EQ(at50->corners(), (CutCorners{true, false, true, false}));
    EXPECT_DOUBLE_EQ(at50->cut(), 8);
    EXPECT_DOUBLE_EQ(at50->side().width, 3);
}

TEST(CutCornerBorder, ScaleAndEquality) {
    auto dashed = DashedCutCornerBorder::make(
        {.side = {.color = ui::Color::white(), .width = 2}, .cut = 10, .cutHeightFraction = 0.5}, {8, 6});
    auto half = std::dynamic_pointer_cast<const DashedCutCornerBorder>(dashed->scale(0.5));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->dashPattern(), (std::vector<double>{4, 3}));
    EXPECT_DOUBLE_EQ(half->cut(), 5);
    EXPECT_DOUBLE_EQ(*half->props().cutHeightFraction, 0.25);
    EXPECT_DOUBLE_EQ(half->side().width, 1);
    EXPECT_TRUE(dashed->equals(*DashedCutCornerBorder::make(
        {.side = {.color = ui::Color::white(), .width = 2}, .cut = 10, .cutHeightFraction = 0.5}, {8, 6})));
    EXPECT_FALSE(dashed->equals(*dashed->copyWithPattern({8, 5})));
    EXPECT_FALSE(CutCornerBorder::make({})->equals(*DashedCutCornerBorder::make({}, {})));
}

}  // namespace
}  // namespace hv
