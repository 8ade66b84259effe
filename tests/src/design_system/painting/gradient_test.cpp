// Fill builders, the design-system gradients and the shape decoration, with the numbers of their cases.
#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/theme/colors.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

using ui::Color;
using ui::Offset;

const Color kRed(0xFFFF0000);
const Color kBlue(0xFF0000FF);

std::shared_ptr<const ui::GradientShader> shaderOf(const std::optional<ResolvedFill>& fill) {
    if (!fill) return nullptr;
    return std::dynamic_pointer_cast<const ui::GradientShader>(fill->shader);
}

void expectNear(Offset actual, Offset expected, const char* what) {
    EXPECT_NEAR(actual.dx, expected.dx, 1e-9) << what;
    EXPECT_NEAR(actual.dy, expected.dy, 1e-9) << what;
}

TEST(GradientFills, EmptySingleAndDegenerateStops) {
    const ui::Rect box = ui::Rect::fromLTWH(0, 0, 10, 10);
    EXPECT_FALSE(resolveFill(box, {0, 0, 1, 0}, {}));
    auto single = resolveFill(ui::Rect::zero(), {0, 0, 1, 0}, {{0.5, kRed}});
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->hasShader());
    EXPECT_EQ(single->color, kRed);
    EXPECT_FALSE(resolveFill(ui::Rect::zero(), {0, 0, 1, 0}, {{0, kRed}, {1, kBlue}}));
    auto samePoints = resolveFill(box, {0.5, 0.5, 0.5, 0.5}, {{0, kRed}, {1, kBlue}});
    ASSERT_TRUE(samePoints);
    EXPECT_EQ(samePoints->color, kBlue);
    EXPECT_EQ(resolveGradientFill({1, 1}, {1, 1}, {{0, kRed}, {1, kBlue}})->color, kBlue);
    EXPECT_EQ(radialFill({5, 5}, {{0, kRed}, {1, kBlue}}, 0)->color, kBlue);
    EXPECT_FALSE(radialFill({5, 5}, {}, 3));
}

TEST(GradientFills, StopsAreClampedAndNonDecreasing) {
    auto stops = normalizeGradientStops({{-0.5, kRed}, {0.7, kRed}, {0.4, kBlue}, {1.5, kBlue}});
    std::vector<double> offsets;
    for (const auto& s : stops) offsets.push_back(s.offset);
    EXPECT_EQ(offsets, (std::vector<double>{0, 0.7, 0.7, 1}));
}

TEST(GradientFills, UnitSquareIsMappedOntoTheRectangleAndShiftedByTheOrigin) {
    auto shader = shaderOf(
        resolveFill(ui::Rect::fromLTWH(10, 20, 100, 50), {0, 0, 1, 1}, {{0, kRed}, {1, kBlue}}, {3, 4}));
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->from(), (Offset{0, 0}));
    EXPECT_EQ(shader->to(), (Offset{1, 1}));
    const ui::Matrix4& m = *shader->transform();
    EXPECT_DOUBLE_EQ(m[0], 100);
    EXPECT_DOUBLE_EQ(m[5], 50);
    EXPECT_DOUBLE_EQ(m[12], 13);
    EXPECT_DOUBLE_EQ(m[13], 24);
    EXPECT_EQ(shader->tileMode(), ui::TileMode::clamp);
    // The zero origin gives no transform at all.
    EXPECT_FALSE(shaderOf(resolveGradientFill({0, 0}, {5, 0}, {{0, kRed}, {1, kBlue}}))->transform());
}

TEST(HvGradient, ResolvedStopsFillMissingOffsetsEvenly) {
    auto g = SvgLinearGradient::make({.colors = {kRed, kBlue, kRed}, .stops = {0, 0.3}});
    std::vector<double> offsets;
    for (const auto& s : g->resolveStops()) offsets.push_back(s.offset);
    EXPECT_EQ(offsets, (std::vector<double>{0, 0.3, 1}));
    EXPECT_EQ(SvgLinearGradient::make({.colors = {kRed}})->resolveStops().front().offset, 0);
}

TEST(HvGradient, AngleEndpointsReachTheBoxCorners) {
    auto [from0, to0] = angleEndpoints({200, 100}, 0);
    expectNear(from0, {0, 50}, "0 degrees from");
    expectNear(to0, {200, 50}, "0 degrees to");
    auto [from90, to90] = angleEndpoints({200, 100}, 90);
    expectNear(from90, {100, 100}, "90 degrees from");
    expectNear(to90, {100, 0}, "90 degrees to");
}

TEST(HvGradient, CssDirectionAndStopPositions) {
    EXPECT_DOUBLE_EQ(cssAngle(std::nullopt, std::nullopt), 180);
    EXPECT_DOUBLE_EQ(cssAngle(Offset{0, 0.5}, Offset{1, 0.5}), 90);
    EXPECT_DOUBLE_EQ(cssAngle(Offset{0.5, 1}, Offset{0.5, 0}), 0);
    struct Case {
        const char* name;
        std::size_t n;
        std::optional<std::vector<std::optional<double>>> locations;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"gaps filled evenly",
         5,
         {{std::nullopt, 0.2, std::nullopt, std::nullopt, 1}},
         {0, 0.2, 0.4667, 0.7333, 1}},
        {"later positions never go back", 2, {{0.5, 0.3}}, {0.5, 0.5}},
        {"no locations", 3, std::nullopt, {0, 0.5, 1}},
        {"short list", 3, {{0.2}}, {0.2, 0.6, 1}},
        {"none", 0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        auto positions = cssStopPositions(c.n, c.locations);
        ASSERT_EQ(positions.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i], c.expected[i], 1e-4) << c.name;
    }
}

TEST(HvGradient, CssTransitionsBehaveAsPremultiplied) {
    // Red to transparent fades red to red at alpha 0, never through the transparent colour's black.
    auto fade = premultipliedStops({{0, kRed}, {1, Color(0x00000000)}});
    ASSERT_EQ(fade.size(), 2u);
    EXPECT_EQ(fade[1].color, Color(0x00FF0000));
    // Between two transparent neighbours both colours are kept at the same offset.
    auto between = premultipliedStops({{0, kRed}, {0.5, Color(0x00000000)}, {1, kBlue}});
    ASSERT_EQ(between.size(), 4u);
    EXPECT_EQ(between[1].color, Color(0x00FF0000));
    EXPECT_EQ(between[2].color, Color(0x000000FF));
    EXPECT_EQ(between[2].offset, 0.5);
    // Half-transparent red to opaque blue gets seven stops in between, premultiplied.
    auto mixed = premultipliedStops({{0, Color(0x80FF0000)}, {1, kBlue}});
    ASSERT_EQ(mixed.size(), 9u);
    EXPECT_DOUBLE_EQ(mixed[4].offset, 0.5);
    EXPECT_NEAR(mixed[4].color.a(), (128 / 255.0 + 1) / 2, 1 / 255.0);
    EXPECT_LT(mixed[4].color.red(), 128);  // the opaque blue weighs more than the translucent red
    // Same colour at another alpha: nothing inserted.
    EXPECT_EQ(premultipliedStops({{0, Color(0x80FF0000)}, {1, kRed}}).size(), 2u);
}

TEST(HvGradient, FillForEachClass) {
    const ui::Rect box = ui::Rect::fromLTWH(5, 6, 99.6, 40.4);
    auto linear =
        shaderOf(SvgLinearGradient::make({.colors = {kRed, kBlue}, .coords = {0, 0, 1, 0}})->fillFor(box));
    ASSERT_TRUE(linear);
    // Snapped to whole pixels: 100 x 40, shifted to the box.
    EXPECT_DOUBLE_EQ((*linear->transform())[0], 100);
    EXPECT_DOUBLE_EQ((*linear->transform())[5], 40);
    EXPECT_DOUBLE_EQ((*linear->transform())[12], 5);
    auto unsnapped =
        shaderOf(SvgLinearGradient::make({.colors = {kRed, kBlue}, .snapToPixels = false})->fillFor(box));
    EXPECT_DOUBLE_EQ((*unsnapped->transform())[0], 99.6);

    auto radial = SvgRadialGradient::make({.colors = {kRed, kBlue}, .radiusFactor = 0})->fillFor(box);
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->color, kBlue);
    auto wide =
        shaderOf(SvgRadialGradient::make({.colors = {kRed, kBlue}, .radiusFactor = 0.5})->fillFor(box));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->center(), (Offset{50, 20}));
    EXPECT_DOUBLE_EQ(wide->radius(), 50);

    auto angle = shaderOf(SvgAngleGradient::make({.colors = {kRed, kBlue}, .degrees = 0})->fillFor(box));
    ASSERT_TRUE(angle);
    expectNear(angle->from(), {0, 20}, "angle from");
    expectNear(angle->to(), {100, 20}, "angle to");

    auto css = shaderOf(CssLinearGradient::make({.colors = {kRed, kBlue}})->fillFor(box));
    ASSERT_TRUE(css);
    expectNear(css->from(), {49.8, 0}, "css from");
    expectNear(css->to(), {49.8, 40.4}, "css to");
    EXPECT_FALSE(
        CssLinearGradient::make({.colors = {kRed, kBlue}})->fillFor(ui::Rect::fromLTWH(0, 0, 0, 10)));
}

TEST(HvGradient, InterpolationPairsOrUnitesStops) {
    auto two = SvgLinearGradient::make({.colors = {kRed, kBlue}, .stops = {0, 1}});
    auto three = SvgLinearGradient::make({.colors = {kRed, kRed, kBlue}, .stops = {0, 0.25, 1}});
    auto mid = std::dynamic_pointer_cast<const SvgLinearGradient>(ui::Gradient::lerp(two, three, 0.5));
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->stops(), (std::vector<double>{0, 0.25, 1}));
    // At 0.25 the first samples a quarter of the way from red to blue, the second pure red.
    EXPECT_EQ(mid->colors()[1], Color::lerp(Color::lerp(kRed, kBlue, 0.25), kRed, 0.5));

    auto a = SvgAngleGradient::make({.colors = {kRed, kBlue}, .degrees = 0, .snapToPixels = true});
    auto b = SvgAngleGradient::make({.colors = {kBlue, kRed}, .degrees = 90, .snapToPixels = false});
    auto quarter = std::dynamic_pointer_cast<const SvgAngleGradient>(ui::Gradient::lerp(a, b, 0.25));
    EXPECT_DOUBLE_EQ(quarter->degrees(), 22.5);
    EXPECT_TRUE(quarter->snapToPixels());
    // Another class: the nearer one, unchanged.
    auto css = CssLinearGradient::make({.colors = {kRed, kBlue}});
    EXPECT_EQ(ui::Gradient::lerp(a, css, 0.4), a);
    EXPECT_EQ(ui::Gradient::lerp(a, css, 0.6), css);
    // Nothing: scaled.
    auto faded = ui::Gradient::lerp(a, nullptr, 0.75);
    EXPECT_EQ(faded->colors()[0].alpha(), 64);
    // CSS gradients interpolate only with the same colour count and locations.
    auto other = CssLinearGradient::make({.colors = {kRed, kBlue, kRed}});
    EXPECT_EQ(ui::Gradient::lerp(css, other, 0.3), css);
}

TEST(HvGradient, WithoutSnapTurnsSnappingOff) {
    auto g = SvgRadialGradient::make({.colors = {kRed}, .radiusFactor = 0.3});
    auto plain = std::dynamic_pointer_cast<const SvgRadialGradient>(withoutSnap(g));
    EXPECT_FALSE(plain->snapToPixels());
    EXPECT_DOUBLE_EQ(plain->radiusFactor(), 0.3);
    auto css = CssLinearGradient::make({.colors = {kRed}});
    EXPECT_EQ(withoutSnap(css), css);
    EXPECT_EQ(SvgAngleGradient::make({.colors = {kRed}, .degrees = 45})->toString(),
              "SvgAngleGradient(colors: [#FFFF0000], stops: null, degrees: 45, snapToPixels: true)");
}

TEST(HvGradient, SvgGradientsCompareByTypeAndExactValue) {
    const std::vector<Color> colors{kRed, kBlue};
    const double nan = std::nan("");
    auto linear = [&](GradientCoords coords, std::vector<double> stops = {0, 1}, bool snap = true) {
        return SvgLinearGradient::make(
            {.colors = colors, .stops = std::move(stops), .coords = coords, .snapToPixels = snap});
    };
    struct Case {
        const char* name;
        ui::GradientPtr a;
        ui::GradientPtr b;
        bool equal;
    };
    const auto withNan = linear({0, 0, nan, 0});
    const Case cases[] = {
        {"the same values", linear({0, 0, 1, 0}), linear({0, 0, 1, 0}), true},
        {"a coordinate a millionth apart", linear({0, 0, 1, 0}), linear({0, 0, 1, 0.000001}), false},
        {"angle against radial", SvgAngleGradient::make({.colors = colors, .stops = {0, 1}, .degrees = 0.55}),
         SvgRadialGradient::make({.colors = colors, .stops = {0, 1}, .radiusFactor = 0.55}), false},
        {"only the snap flag differs", linear({0, 0, 1, 0}, {0, 1}, true),
         linear({0, 0, 1, 0}, {0, 1}, false), false},
        {"no stops against evenly spaced stops", linear({0, 0, 1, 0}, {}), linear({0, 0, 1, 0}, {0, 1}),
         false},
        {"the very same gradient with a NaN", withNan, withNan, true},
        {"a copy with a NaN", withNan, linear({0, 0, nan, 0}), false},
        {"radial radii", SvgRadialGradient::make({.colors = colors, .radiusFactor = 0.55}),
         SvgRadialGradient::make({.colors = colors, .radiusFactor = 0.55}), true},
        {"angles", SvgAngleGradient::make({.colors = colors, .degrees = 225}),
         SvgAngleGradient::make({.colors = colors, .degrees = 224.999}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->equals(*c.b), c.equal) << c.name;
        EXPECT_EQ(c.b->equals(*c.a), c.equal) << c.name;
    }
    // A copy made for a cut-corner outline differs only by its cleared snap flag.
    const auto snapped = linear({0, 0, 1, 0});
    EXPECT_FALSE(withoutSnap(snapped)->equals(*snapped));
    EXPECT_TRUE(withoutSnap(snapped)->equals(*linear({0, 0, 1, 0}, {0, 1}, false)));
}

TEST(HvShapeDecoration, TransparentColourPaintsOnlyTheStroke) {
    auto decoration = HvShapeDecoration::make(
        {.color = Color(0x00FFFFFF),
         .shape = CutCornerBorder::make({.side = {.color = kRed, .width = 1}, .cut = 8})});
    auto painter = decoration->createBoxPainter();
    ui::RecordingCanvas recording;
    painter->paint(recording.canvas(), {10.4, 20}, {.size = ui::Size{100, 40}});
    auto draws = recording.callsOf(ui::CanvasOp::drawPath);
    ASSERT_EQ(draws.size(), 1u) << recording.describe();
    EXPECT_EQ(draws[0].paint->style, ui::PaintingStyle::stroke);
    // The pixel-snapped shape is drawn at a whole-unit offset.
    EXPECT_EQ(draws[0].transform[12], 10);
}

TEST(HvShapeDecoration, PainterRebuildsOnlyWhenSizeDirectionOrPaletteChange) {
    auto decoration = HvShapeDecoration::make({.color = kRed, .shape = CutCornerBorder::make({})});
    auto painter = decoration->createBoxPainter();
    auto& shapePainter = static_cast<HvShapeDecorationPainter&>(*painter);
    ui::RecordingCanvas recording;
    painter->paint(recording.canvas(), {}, {.size = ui::Size{100, 40}});
    painter->paint(recording.canvas(), {}, {.size = ui::Size{100, 40}});
    EXPECT_EQ(shapePainter.debugPreparations(), 1);
    painter->paint(recording.canvas(), {}, {.size = ui::Size{100, 41}});
    EXPECT_EQ(shapePainter.debugPreparations(), 2);
    const HvPalette page = HvThemeTokens::darkPalette().with(HvToken::bg, Color(0xFFF2F3F1));
    HvThemeTokens::install(page, page, true);
    painter->paint(recording.canvas(), {}, {.size = ui::Size{100, 41}});
    EXPECT_EQ(shapePainter.debugPreparations(), 3);
    HvThemeTokens::reset();
}

TEST(HvShapeDecoration, GradientOnACutCornerShapeIsNotSnapped) {
    auto decoration = HvShapeDecoration::make(
        {.gradient = SvgLinearGradient::make({.colors = {kRed, kBlue}}), .shape = CutCornerBorder::make({})});
    auto shader = shaderOf(decorationFill(*decoration, ui::Rect::fromLTWH(0, 0, 99.6, 40)));
    ASSERT_TRUE(shader);
    EXPECT_DOUBLE_EQ((*shader->transform())[0], 99.6);
    // Gradient wins over the colour.
    auto both = HvShapeDecoration::make(
        {.color = kRed, .gradient = SvgLinearGradient::make({.colors = {kBlue, kBlue, kBlue}})});
    EXPECT_TRUE(decorationFill(*both, ui::Rect::fromLTWH(0, 0, 10, 10))->hasShader());
}

}  // namespace
}  // namespace hv
