// Paths: SVG end-point arcs against known points, boolean operations, metrics and extraction.
#include "toolkit/painting/path.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ui;

namespace {
constexpr double kPi = 3.14159265358979323846;

Offset positionAt(const Path& p, double fraction) {
    auto metrics = p.computeMetrics();
    EXPECT_EQ(metrics.size(), 1u);
    auto t = metrics.front().getTangentForOffset(metrics.front().length() * fraction);
    EXPECT_TRUE(t.has_value());
    return t->position;
}

void expectNear(Offset a, Offset b, double tol = 1e-3) {
    EXPECT_NEAR(a.dx, b.dx, tol) << "x";
    EXPECT_NEAR(a.dy, b.dy, tol) << "y";
}
}  // namespace

struct ArcCase {
    const char* name;
    Offset end;
    Radius radius;
    double rotation;
    bool largeArc;
    bool clockwise;
    double expectedLength;
    Offset expectedMidpoint;
};

class SvgArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SvgArc, PassesThroughKnownPoints) {
    const ArcCase& c = GetParam();
    Path p;
    p.moveTo(0, 0);
    p.arcToPoint(c.end, c.radius, c.rotation, c.largeArc, c.clockwise);
    auto metrics = p.computeMetrics();
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_NEAR(metrics[0].length(), c.expectedLength, 1e-3);
    expectNear(positionAt(p, 0.5), c.expectedMidpoint);
    expectNear(*p.currentPoint(), c.end, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgArc,
    ::testing::Values(
        // Clockwise on screen (y down) from left to right goes over the top.
        ArcCase{"clockwiseSemicircle", {100, 0}, Radius::circular(50), 0, false, true, 50 * kPi, {50, -50}},
        ArcCase{
            "anticlockwiseSemicircle", {100, 0}, Radius::circular(50), 0, false, false, 50 * kPi, {50, 50}},
        // Radii too small for the chord are scaled up to exactly fit.
        ArcCase{"tooSmallRadiusScales", {100, 0}, Radius::circular(10), 0, false, true, 50 * kPi, {50, -50}},
        // Quarter circle around (0, 50): the small clockwise arc, and the large anticlockwise one.
        ArcCase{"smallQuarter",
                {50, 50},
                Radius::circular(50),
                0,
                false,
                true,
                25 * kPi,
                {50 * std::cos(kPi / 4), 50 - 50 * std::sin(kPi / 4)}},
        ArcCase{"largeThreeQuarter",
                {50, 50},
                Radius::circular(50),
                0,
                true,
                false,
                75 * kPi,
                {-50 * std::cos(kPi / 4), 50 + 50 * std::sin(kPi / 4)}},
        // A tall half ellipse, expressed once directly and once as a wide ellipse rotated by 90 degrees.
        ArcCase{"halfEllipse", {0, 200}, Radius::elliptical(50, 100), 0, false, true, 242.2112, {50, 100}},
        ArcCase{"rotatedHalfEllipse",
                {0, 200},
                Radius::elliptical(100, 50),
                kPi / 2,
                false,
                true,
                242.2112,
                {50, 100}},
        ArcCase{"zeroRadiusIsALine", {30, 40}, Radius::zero(), 0, false, true, 50, {15, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Path, ArcToOvalStartsAtAngleClockwise) {
    Path p;
    p.arcTo(Rect::fromLTWH(0, 0, 100, 100), 0, kPi / 2, true);
    expectNear(*p.currentPoint(), {50, 100}, 1e-9);  // a quarter turn clockwise from 3 o'clock is 6 o'clock
    auto m = p.computeMetrics();
    EXPECT_NEAR(m[0].length(), 25 * kPi, 1e-3);
}

TEST(Path, PolygonFillRulesAndContains) {
    Path frame;
    frame.addRect(Rect::fromLTWH(0, 0, 100, 100));
    frame.addRect(Rect::fromLTWH(25, 25, 50, 50));
    frame.setFillType(PathFillType::evenOdd);
    EXPECT_FALSE(frame.contains({50, 50}));
    EXPECT_TRUE(frame.contains({10, 10}));
    frame.setFillType(PathFillType::nonZero);
    EXPECT_TRUE(frame.contains({50, 50}));

    Path open;
    open.addPolygon({{0, 0}, {10, 0}, {10, 10}}, false);
    EXPECT_FALSE(open.computeMetrics()[0].isClosed());
    EXPECT_NEAR(open.computeMetrics()[0].length(), 20, 1e-12);
    EXPECT_NEAR(open.computeMetrics(true)[0].length(), 20 + std::sqrt(200.0), 1e-9);
    EXPECT_TRUE(open.computeMetrics(true)[0].isClosed());
}

struct BoolCase {
    const char* name;
    PathOperation op;
    bool inOnlyA, inBoth, inOnlyB;
};

class PathBoolean : public ::testing::TestWithParam<BoolCase> {};

TEST_P(PathBoolean, CombinesFilledAreas) {
    const BoolCase& c = GetParam();
    Path a, b;
    a.addRect(Rect::fromLTWH(0, 0, 20, 10));
    b.addOval(Rect::fromLTWH(10, 0, 20, 10));
    Path r = Path::combine(c.op, a, b);
    EXPECT_EQ(r.contains({5, 5}), c.inOnlyA);
    EXPECT_EQ(r.contains({15, 5}), c.inBoth);
    EXPECT_EQ(r.contains({25, 5}), c.inOnlyB);
    EXPECT_FALSE(r.contains({40, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Ops, PathBoolean,
    ::testing::Values(BoolCase{"union", PathOperation::union_, true, true, true},
                      BoolCase{"difference", PathOperation::difference, true, false, false},
                      BoolCase{"intersect", PathOperation::intersect, false, true, false},
                      BoolCase{"xor", PathOperation::xor_, true, false, true},
                      BoolCase{"reverseDifference", PathOperation::reverseDifference, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Path, CentredStrokeIsOuterIntersectRectMinusInner) {
    // The shape of a centred stroke clipped to its box: (outer ∩ box) − inner.
    Path outer, box, inner;
    outer.addRect(Rect::fromLTWH(-2, -2, 104, 54));
    box.addRect(Rect::fromLTWH(0, 0, 100, 50));
    inner.addRect(Rect::fromLTWH(2, 2, 96, 46));
    Path ring =
        Path::combine(PathOperation::difference, Path::combine(PathOperation::intersect, outer, box), inner);
    EXPECT_EQ(ring.getBounds(), Rect::fromLTWH(0, 0, 100, 50));
    EXPECT_TRUE(ring.contains({1, 25}));
    EXPECT_FALSE(ring.contains({50, 25}));
    EXPECT_FALSE(ring.contains({-1, 25}));
}

TEST(PathMetric, TangentsAndExtractionOnARectangle) {
    Path p;
    p.addRect(Rect::fromLTWH(0, 0, 100, 50));
    auto metrics = p.computeMetrics();
    ASSERT_EQ(metrics.size(), 1u);
    const PathMetric& m = metrics[0];
    EXPECT_DOUBLE_EQ(m.length(), 300);
    EXPECT_TRUE(m.isClosed());
    auto t = m.getTangentForOffset(120);
    ASSERT_TRUE(t);
    expectNear(t->position, {100, 20}, 1e-12);
    expectNear(t->vector, {0, 1}, 1e-12);
    EXPECT_NEAR(t->angle(), -kPi / 2, 1e-12);  // counter-clockwise convention
    EXPECT_FALSE(m.getTangentForOffset(std::nan("")).has_value());
    expectNear(m.getTangentForOffset(1e9)->position, {0, 0}, 1e-12);  // clamped to the end

    Path piece = m.extractPath(90, 110);
    auto pm = piece.computeMetrics();
    ASSERT_EQ(pm.size(), 1u);
    EXPECT_NEAR(pm[0].length(), 20, 1e-12);
    expectNear(pm[0].getTangentForOffset(0)->position, {90, 0});
    expectNear(*piece.currentPoint(), {100, 10});
    EXPECT_TRUE(m.extractPath(50, 50).isEmpty());
    EXPECT_TRUE(m.extractPath(60, 10).isEmpty());
}

TEST(PathMetric, ExtractsCurvesExactly) {
    Path circle;
    circle.addOval(Rect::fromCircle({0, 0}, 100));
    auto m = circle.computeMetrics()[0];
    EXPECT_NEAR(m.length(), 2 * kPi * 100, 0.1);  // cubic approximation of a circle
    Path quarter = m.extractPath(0, m.length() / 4);
    auto qm = quarter.computeMetrics()[0];
    EXPECT_NEAR(qm.length(), m.length() / 4, 1e-3);
    // Starts at 3 o'clock, runs clockwise to 6 o'clock.
    expectNear(*quarter.currentPoint(), {0, 100}, 1e-3);
    // The midpoint of the extracted piece lies on the circle.
    Offset mid = qm.getTangentForOffset(qm.length() / 2)->position;
    EXPECT_NEAR(mid.distance(), 100, 0.03);
}

TEST(PathMetric, DashesAcrossContours) {
    Path p;
    p.moveTo(0, 0);
    p.lineTo(10, 0);
    p.moveTo(0, 10);  // an empty contour is skipped
    p.moveTo(0, 20);
    p.lineTo(0, 40);
    auto metrics = p.computeMetrics();
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_EQ(metrics[1].contourIndex(), 1);
    Path dashes;
    for (const auto& m : metrics)
        for (double d = 0; d < m.length(); d += 8) m.extractInto(dashes, d, d + 4);
    auto dm = dashes.computeMetrics();
    EXPECT_EQ(dm.size(), 2u + 3u);  // 10 long: dashes at 0 and 8 (2 long); 20 long: 0, 8, 16
    EXPECT_NEAR(dm[1].length(), 2, 1e-12);
}

TEST(Path, RoundedRectStartsOnTheLeftEdgeGoingUp) {
    Path p;
    p.addRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 100, 50), Radius::circular(10)));
    auto m = p.computeMetrics()[0];
    auto t = m.getTangentForOffset(0);
    expectNear(t->position, {0, 40});
    expectNear(t->vector, {0, -1});
    EXPECT_NEAR(m.length(), 2 * 80 + 2 * 30 + 2 * kPi * 10, 0.05);
    EXPECT_EQ(p.getBounds(), Rect::fromLTWH(0, 0, 100, 50));
}

TEST(Path, TransformsAndIgnoresNonFinitePoints) {
    Path p;
    p.moveTo(0, 0);
    p.lineTo(std::nan(""), 5);
    p.lineTo(10, 0);
    EXPECT_EQ(p.qt().elementCount(), 2);
    Matrix4 m;
    m.translate(5, 5);
    m.scale(2);
    EXPECT_EQ(p.transform(m).getBounds(), Rect::fromLTRB(5, 5, 25, 5));
    EXPECT_EQ(p.shift({1, 2}).getBounds(), Rect::fromLTRB(1, 2, 11, 2));
}
