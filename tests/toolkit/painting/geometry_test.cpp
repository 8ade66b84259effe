// Value types: constraint arithmetic, matrix reduction, colour and inset interpolation, rounded rects.
#include "toolkit/painting/geometry.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QTransform>
#include <cmath>
#include <limits>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/box_shadow.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/matrix4.h"

using namespace ui;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// ---- BoxConstraints

struct ConstraintCase {
    const char* name;
    BoxConstraints input;
    BoxConstraints (*op)(const BoxConstraints&);
    BoxConstraints expected;
};

class ConstraintArithmetic : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintArithmetic, Computes) {
    const auto& c = GetParam();
    EXPECT_EQ(c.op(c.input), c.expected) << c.op(c.input).toString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConstraintArithmetic,
    ::testing::Values(
        ConstraintCase{
            "loosen", {10, 20, 30, 40}, [](const BoxConstraints& b) { return b.loosen(); }, {0, 20, 0, 40}},
        ConstraintCase{"deflateKeepsMinNonNegative",
                       {10, 100, 5, 50},
                       [](const BoxConstraints& b) { return b.deflate(EdgeInsets::symmetric(8, 4)); },
                       {0, 84, 0, 42}},
        ConstraintCase{"deflateNeverBelowMin",
                       {50, 60, 0, 10},
                       [](const BoxConstraints& b) { return b.deflate(EdgeInsets::all(40)); },
                       {0, 0, 0, 0}},
        ConstraintCase{"deflateInfiniteStaysInfinite",
                       {0, kInf, 0, kInf},
                       [](const BoxConstraints& b) { return b.deflate(EdgeInsets::all(10)); },
                       {0, kInf, 0, kInf}},
        ConstraintCase{"enforceClampsIntoRange",
                       {0, 500, 20, 30},
                       [](const BoxConstraints& b) {
                           return b.enforce({100, 200, 0, 25});
                       },
                       {100, 200, 20, 25}},
        ConstraintCase{"enforceInfiniteMaxClamped",
                       {0, kInf, 0, kInf},
                       [](const BoxConstraints& b) {
                           return b.enforce(BoxConstraints::tight({50, 60}));
                       },
                       {50, 50, 60, 60}},
        ConstraintCase{"tightenClampsIntoRange",
                       {10, 100, 10, 100},
                       [](const BoxConstraints& b) { return b.tighten(500.0, 5.0); },
                       {100, 100, 10, 10}},
        ConstraintCase{"tightenOnlyWidth",
                       {10, 100, 10, 100},
                       [](const BoxConstraints& b) { return b.tighten(50.0); },
                       {50, 50, 10, 100}},
        ConstraintCase{"tightForOneAxis",
                       {},
                       [](const BoxConstraints&) { return BoxConstraints::tightFor(std::nullopt, 7.0); },
                       {0, kInf, 7, 7}},
        ConstraintCase{"tightForFiniteSkipsInfinity",
                       {},
                       [](const BoxConstraints&) { return BoxConstraints::tightForFinite(kInf, 3); },
                       {0, kInf, 3, 3}},
        ConstraintCase{"expandFillsTheRest",
                       {},
                       [](const BoxConstraints&) { return BoxConstraints::expand(std::nullopt, 5.0); },
                       {kInf, kInf, 5, 5}},
        ConstraintCase{"normalizeRaisesMax",
                       {-5, -10, 30, 20},
                       [](const BoxConstraints& b) { return b.normalize(); },
                       {0, 0, 30, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxConstraints, ConstrainAndSizes) {
    BoxConstraints c{10, 100, 20, 200};
    EXPECT_EQ(c.constrain({5, 500}), (Size{10, 200}));
    EXPECT_EQ(c.biggest(), (Size{100, 200}));
    EXPECT_EQ(c.smallest(), (Size{10, 20}));
    // A NaN request takes the maximum rather than leaking NaN into a layout.
    EXPECT_EQ(c.constrainWidth(kNaN), 100);
    BoxConstraints loose = BoxConstraints::loose({30, 40});
    EXPECT_EQ(loose.biggest(), (Size{30, 40}));
    EXPECT_EQ(loose.smallest(), Size::zero());
    EXPECT_TRUE(loose.isSatisfiedBy({30, 0}));
    EXPECT_FALSE(loose.isSatisfiedBy({31, 0}));
}

TEST(BoxConstraints, FlagsWithInfiniteAndNaNBounds) {
    BoxConstraints unbounded;
    EXPECT_FALSE(unbounded.hasBoundedWidth());
    EXPECT_FALSE(unbounded.isTight());
    EXPECT_TRUE(unbounded.isNormalized());
    EXPECT_TRUE(BoxConstraints::tight({3, 4}).isTight());
    EXPECT_TRUE(BoxConstraints::expand().hasInfiniteWidth());

    BoxConstraints nanMax{0, kNaN, 0, 10};
    EXPECT_FALSE(nanMax.hasBoundedWidth());  // NaN is not a finite bound
    EXPECT_TRUE(nanMax.hasBoundedHeight());
    EXPECT_FALSE(nanMax.isNormalized());
    EXPECT_NE(nanMax, nanMax);                 // a NaN bound always counts as a change
    EXPECT_EQ(nanMax.constrainWidth(50), 50);  // a NaN bound does not constrain
}

TEST(BoxConstraints, AspectRatioPreservingConstrain) {
    BoxConstraints c{0, 100, 0, 100};
    EXPECT_EQ(c.constrainSizeAndAttemptToPreserveAspectRatio({200, 100}), (Size{100, 50}));
    EXPECT_EQ(BoxConstraints::tight({10, 10}).constrainSizeAndAttemptToPreserveAspectRatio({200, 100}),
              (Size{10, 10}));
}

TEST(BoxConstraints, LerpKeepsInfinityAndScalesAbsentEnd) {
    BoxConstraints a{0, kInf, 10, 20}, b{10, kInf, 30, 40};
    EXPECT_EQ(BoxConstraints::lerp(a, b, 0.5), (BoxConstraints{5, kInf, 20, 30}));
    EXPECT_EQ(BoxConstraints::lerp(std::nullopt,
                                   std::optional<BoxConstraints>(BoxConstraints{10, 20, 30, 40}), 0.5),
              (BoxConstraints{5, 10, 15, 20}));
    // Finite against infinite cannot blend: it switches halfway instead of producing NaN.
    EXPECT_EQ(BoxConstraints::lerp({0, 100, 0, 0}, {0, kInf, 0, 0}, 0.25).maxWidth, 100);
    EXPECT_EQ(BoxConstraints::lerp({0, 100, 0, 0}, {0, kInf, 0, 0}, 0.75).maxWidth, kInf);
}

// ---- Matrix4

TEST(Matrix4, ReducesToQTransformOnTheDocumentedElements) {
    Matrix4 m = Matrix4::fromList({1, 2, 0, 3, 4, 5, 0, 6, 0, 0, 1, 0, 7, 8, 0, 9});
    QTransform q = m.toQTransform();
    EXPECT_EQ(q.m11(), 1);
    EXPECT_EQ(q.m12(), 2);
    EXPECT_EQ(q.m13(), 3);
    EXPECT_EQ(q.m21(), 4);
    EXPECT_EQ(q.m22(), 5);
    EXPECT_EQ(q.m23(), 6);
    EXPECT_EQ(q.dx(), 7);
    EXPECT_EQ(q.dy(), 8);
    EXPECT_EQ(q.m33(), 9);
    EXPECT_TRUE(m.toQTransformExact().has_value());
    EXPECT_EQ(Matrix4::fromQTransform(q), m);
}

TEST(Matrix4, ComposesLikeACanvasAndMapsPoints) {
    Matrix4 m;
    m.translate(10, 20);
    m.rotateZ(kPi / 2);
    m.scale(2, 3);
    Offset p = m.transformPoint({1, 1});
    // scale -> (2, 3); rotate a quarter turn clockwise -> (-3, 2); translate -> (7, 22)
    EXPECT_NEAR(p.dx, 7, 1e-12);
    EXPECT_NEAR(p.dy, 22, 1e-12);
    QPointF q = m.toQTransform().map(QPointF(1, 1));
    EXPECT_NEAR(q.x(), 7, 1e-12);
    EXPECT_NEAR(q.y(), 22, 1e-12);
    auto inv = m.inverted();
    ASSERT_TRUE(inv);
    Offset back = inv->transformPoint(p);
    EXPECT_NEAR(back.dx, 1, 1e-12);
    EXPECT_NEAR(back.dy, 1, 1e-12);
    EXPECT_FALSE(Matrix4::diagonal3Values(0, 1, 1).inverted().has_value());
}

TEST(Matrix4, PerspectiveIsExactOnThePlaneButNot2D) {
    Matrix4 m;
    m.setEntry(3, 2, 0.001);  // perspective from z
    m.rotateX(0.3);
    EXPECT_FALSE(m.is2D());
    EXPECT_FALSE(m.toQTransformExact().has_value());
    // The flattened transform still maps plane points exactly as the 4x4 does.
    Offset p = m.transformPoint({50, 80});
    QPointF q = m.toQTransform().map(QPointF(50, 80));
    EXPECT_NEAR(p.dx, q.x(), 1e-9);
    EXPECT_NEAR(p.dy, q.y(), 1e-9);
    auto back = m.inverseTransformPoint(p);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->dx, 50, 1e-9);
    EXPECT_NEAR(back->dy, 80, 1e-9);
}

TEST(Matrix4, TranslationOnlyAndMaxScale) {
    EXPECT_TRUE(Matrix4::translationValues(3, 4).isTranslationOnly());
    EXPECT_FALSE(Matrix4::diagonal3Values(2, 2).isTranslationOnly());
    EXPECT_DOUBLE_EQ(Matrix4::diagonal3Values(2, 5).getMaxScaleOnAxis(), 5);
}

// ---- Color

TEST(Color, ChannelsEqualityAndOpacity) {
    Color c(0x80FF9508);
    EXPECT_EQ(c.alpha(), 0x80);
    EXPECT_EQ(c.red(), 0xFF);
    EXPECT_EQ(c.withOpacity(1.0).value(), 0xFFFF9508u);
    EXPECT_EQ(c.withOpacity(kNaN).alpha(), 0);
    EXPECT_EQ(c.withOpacity(7).alpha(), 255);
    EXPECT_NE(Color(0xFF000000), Color(0xFF000000, ColorSpace::displayP3));
    EXPECT_EQ(Color::fromRGBO(1, 2, 3, 0.5).value(), 0x80010203u);
}

TEST(Color, LerpFadesAnAbsentEnd) {
    EXPECT_EQ(Color::lerp(Color(0xFF000000), Color(0xFFFFFFFF), 0.5).value(), 0xFF808080u);
    auto faded = Color::lerp(std::nullopt, std::optional<Color>(Color(0xFF102030)), 0.25);
    ASSERT_TRUE(faded);
    EXPECT_EQ(faded->value(), 0x40102030u);
    auto out = Color::lerp(std::optional<Color>(Color(0xFF102030)), std::nullopt, 1.0);
    EXPECT_EQ(out->value(), 0x00102030u);
    EXPECT_FALSE(Color::lerp(std::nullopt, std::nullopt, 0.5));
    // Extrapolation clamps instead of wrapping.
    EXPECT_EQ(Color::lerp(Color(0xFF000000), Color(0xFF808080), 3.0).value(), 0xFFFFFFFFu);
}

// ---- Insets, alignment, radii

TEST(EdgeInsets, MixedLerpKeepsBothKindsUntilResolved) {
    EdgeInsetsGeometry a = EdgeInsets{.left = 10};
    EdgeInsetsGeometry b = EdgeInsetsDirectional{.start = 20};
    EdgeInsetsGeometry mid = EdgeInsetsGeometry::lerp(a, b, 0.5);
    EXPECT_EQ(mid.resolve(TextDirection::ltr), (EdgeInsets{15, 0, 0, 0}));
    EXPECT_EQ(mid.resolve(TextDirection::rtl), (EdgeInsets{5, 0, 10, 0}));
    EXPECT_EQ(EdgeInsets::symmetric(4, 2), (EdgeInsets{4, 2, 4, 2}));
    EXPECT_EQ(EdgeInsets::all(3).deflateRect(Rect::fromLTWH(0, 0, 10, 10)), Rect::fromLTRB(3, 3, 7, 7));
}

TEST(Alignment, InscribesAndResolvesDirection) {
    EXPECT_EQ(Alignment::bottomRight().inscribe({10, 10}, Rect::fromLTWH(0, 0, 100, 50)),
              Rect::fromLTWH(90, 40, 10, 10));
    AlignmentGeometry start = AlignmentDirectional::centerStart();
    EXPECT_EQ(start.resolve(TextDirection::rtl), Alignment::centerRight());
    EXPECT_EQ(Alignment::center().withinRect(Rect::fromLTWH(10, 10, 20, 20)), (Offset{20, 20}));
}

TEST(RRect, ScalesOverlappingRadiiAndContains) {
    RRect r = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 100, 40), Radius::circular(30));
    RRect s = r.scaleRadii();
    EXPECT_DOUBLE_EQ(s.tlRadius.y, 20);  // 30 + 30 > 40 -> scaled by 2/3
    EXPECT_DOUBLE_EQ(s.tlRadius.x, 20);
    EXPECT_TRUE(r.contains({50, 20}));
    EXPECT_FALSE(r.contains({1, 1}));  // cut off by the corner
    EXPECT_TRUE(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 10, 10), Radius::circular(5)).isCircle());
    BorderRadiusGeometry dir = BorderRadiusDirectional{.topStart = Radius::circular(4)};
    EXPECT_EQ(dir.resolve(TextDirection::rtl).topRight, Radius::circular(4));
}

// ---- Borders and shadows

TEST(BorderSide, StrokeAlignmentInsetsAndLerp) {
    BorderSide inside{Color(0xFF000000), 4};
    EXPECT_EQ(inside.strokeInset(), 4);
    EXPECT_EQ(inside.strokeOutset(), 0);
    BorderSide centre{Color(0xFF000000), 4, BorderStyle::solid, BorderSide::strokeAlignCenter};
    EXPECT_EQ(centre.strokeInset(), 2);
    EXPECT_EQ(centre.strokeOffset(), 0);
    BorderSide none = BorderSide::none();
    BorderSide mid = BorderSide::lerp(none, BorderSide{Color(0xFFFF0000), 2}, 0.5);
    EXPECT_EQ(mid.width, 1);
    EXPECT_EQ(mid.color.alpha(), 0x80);  // the none side fades in
    EXPECT_EQ(mid.style, BorderStyle::solid);
}

TEST(BoxShadow, ListLerpFadesExtraShadows) {
    BoxShadow a{Color(0xFF000000), {0, 2}, 4, 0};
    std::vector<BoxShadow> out = BoxShadow::lerpList({a}, {a, a}, 0.5);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1].blurRadius, 2);
    EXPECT_NEAR(convertRadiusToSigma(10), 6.2735, 1e-4);
}

// ---- Gradients

TEST(Gradient, LerpMergesStopsAndFallsBackToFading) {
    auto a = LinearGradient::make({.colors = {Color(0xFF000000), Color(0xFFFFFFFF)}});
    auto b = LinearGradient::make(
        {.colors = {Color(0xFF000000), Color(0xFF000000), Color(0xFF000000)}, .stops = {0, 0.25, 1}});
    auto mid = std::dynamic_pointer_cast<const LinearGradient>(Gradient::lerp(a, b, 0.5));
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->stops(), (std::vector<double>{0, 0.25, 1}));
    EXPECT_EQ(mid->colors()[2].value(), 0xFF808080u);

    auto radial = RadialGradient::make({.colors = {Color(0xFFFFFFFF), Color(0xFFFFFFFF)}});
    auto early = Gradient::lerp(a, radial, 0.25);  // foreign kinds: a fades out first
    ASSERT_TRUE(std::dynamic_pointer_cast<const LinearGradient>(early));
    EXPECT_EQ(early->colors()[0].alpha(), 0x80);
    EXPECT_TRUE(gradientsEqual(a, LinearGradient::make({.colors = {Color(0xFF000000), Color(0xFFFFFFFF)}})));
    EXPECT_THROW(GradientShader::linear({0, 0}, {1, 0}, {Color(), Color()}, {0.0}), std::invalid_argument);
}

TEST(Gradient, CreatesShaderOnTheBox) {
    auto g = LinearGradient::make({.begin = Alignment::topCenter(),
                                   .end = Alignment::bottomCenter(),
                                   .colors = {Color(0xFF000000), Color(0xFFFFFFFF)}});
    auto shader =
        std::dynamic_pointer_cast<const GradientShader>(g->createShader(Rect::fromLTWH(10, 20, 100, 50)));
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->from(), (Offset{60, 20}));
    EXPECT_EQ(shader->to(), (Offset{60, 70}));
}
