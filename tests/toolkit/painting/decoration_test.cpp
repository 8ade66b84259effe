// Box decorations, borders, shape-border and decoration interpolation, image painting with fit.
#include <gtest/gtest.h>

#include "pixel_helpers.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/decoration_image.h"
#include "toolkit/painting/paint_color_hook.h"
#include "toolkit/painting/shape_border.h"

using namespace ui;
using namespace painting_test;

namespace {

QImage paintDecoration(const DecorationPtr& deco, Size size, Offset at = {}, int w = 40, int h = 40) {
    return paintImage(w, h, [&](Canvas& c) {
        auto painter = deco->createBoxPainter();
        ImageConfiguration config;
        config.size = size;
        painter->paint(c, at, config);
    });
}

}  // namespace

TEST(BoxDecoration, PerSideBorderIsDrawnInside) {
    // A 3-wide top rule and 1-wide sides in one colour, all inside the box.
    BorderSide side{Color(0xFFFF0000), 1};
    BorderSide top{Color(0xFFFF0000), 3};
    auto deco = BoxDecoration::make(
        {.color = Color(0xFF0000FF), .border = Border::only(top, side, BorderSide::none(), side)});
    QImage img = paintDecoration(deco, {20, 20}, {10, 10});
    EXPECT_EQ(argbAt(img, 15, 10), 0xFFFF0000u);  // top rule rows 10..12
    EXPECT_EQ(argbAt(img, 15, 12), 0xFFFF0000u);
    EXPECT_EQ(argbAt(img, 15, 13), 0xFF0000FFu);
    EXPECT_EQ(argbAt(img, 10, 20), 0xFFFF0000u);  // left side column 10
    EXPECT_EQ(argbAt(img, 11, 20), 0xFF0000FFu);
    EXPECT_EQ(argbAt(img, 15, 29), 0xFF0000FFu);  // no bottom border
    EXPECT_EQ(alphaAt(img, 9, 20), 0);            // nothing outside
    EXPECT_EQ(deco->padding().resolve(TextDirection::ltr), (EdgeInsets{1, 3, 1, 0}));
}

TEST(BoxDecoration, DifferentSideColoursMeetAtTheCorners) {
    auto deco =
        BoxDecoration::make({.border = Border::only(BorderSide{Color(0xFFFF0000), 4}, BorderSide::none(),
                                                    BorderSide::none(), BorderSide{Color(0xFF00FF00), 4})});
    QImage img = paintDecoration(deco, {20, 20});
    EXPECT_EQ(argbAt(img, 10, 1), 0xFFFF0000u);
    EXPECT_EQ(argbAt(img, 1, 10), 0xFF00FF00u);
    EXPECT_EQ(alphaAt(img, 10, 10), 0);
}

TEST(BoxDecoration, CircleShapeAndOutsideStroke) {
    auto deco = BoxDecoration::make(
        {.color = Color(0xFF000000),
         .border = Border::all(Color(0xFFFFFFFF), 2, BorderStyle::solid, BorderSide::strokeAlignOutside),
         .shape = BoxShape::circle});
    QImage img = paintDecoration(deco, {30, 20}, {5, 10});
    // Circle of radius 10 centred at (20, 20); the stroke lies between radius 10 and 12.
    EXPECT_EQ(argbAt(img, 20, 20), 0xFF000000u);
    EXPECT_TRUE(near(argbAt(img, 20, 9), 0xFFFFFFFF, 4));
    EXPECT_EQ(alphaAt(img, 6, 11), 0);  // the box corner is outside the circle
    EXPECT_TRUE(deco->hitTest({30, 20}, {15, 10}));
    EXPECT_FALSE(deco->hitTest({30, 20}, {1, 1}));
}

TEST(BoxDecoration, ShadowsPaintBehindTheBoxWithBlur) {
    auto deco = BoxDecoration::make({.color = Color(0xFFFFFFFF),
                                     .borderRadius = BorderRadius::circular(4),
                                     .boxShadow = {BoxShadow{Color(0xFF000000), {0, 6}, 4, 0}}});
    EXPECT_TRUE(deco->isComplex());
    QImage img = paintDecoration(deco, {20, 20}, {10, 5});
    EXPECT_EQ(argbAt(img, 20, 15), 0xFFFFFFFFu);  // the box covers its own shadow
    EXPECT_GT(alphaAt(img, 20, 28), 100);         // the offset shadow shows below it
    EXPECT_LT(alphaAt(img, 20, 38), 60);          // fading out
}

TEST(BoxDecoration, GradientFillsTheShape) {
    auto deco = BoxDecoration::make(
        {.gradient = LinearGradient::make({.colors = {Color(0xFF000000), Color(0xFFFFFFFF)}})});
    QImage img = paintDecoration(deco, {40, 10});
    EXPECT_LT(qRed(img.pixel(1, 5)), 10);
    EXPECT_GT(qRed(img.pixel(38, 5)), 245);
}

TEST(BoxDecoration, LerpAndScale) {
    auto a = BoxDecoration::make({.color = Color(0xFF000000), .borderRadius = BorderRadius::circular(0)});
    auto b = BoxDecoration::make({.color = Color(0xFFFFFFFF), .borderRadius = BorderRadius::circular(10)});
    auto mid = std::dynamic_pointer_cast<const BoxDecoration>(Decoration::lerp(a, b, 0.5));
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->props().color->value(), 0xFF808080u);
    EXPECT_EQ(mid->props().borderRadius->resolve(TextDirection::ltr), BorderRadius::circular(5));
    auto fadingIn = std::dynamic_pointer_cast<const BoxDecoration>(Decoration::lerp(nullptr, b, 0.25));
    ASSERT_TRUE(fadingIn);
    EXPECT_EQ(fadingIn->props().color->alpha(), 0x40);
    EXPECT_TRUE(decorationsEqual(
        a, BoxDecoration::make({.color = Color(0xFF000000), .borderRadius = BorderRadius::circular(0)})));
    EXPECT_FALSE(decorationsEqual(a, b));
}

namespace {
// A shape no other border knows, to check the fallback interpolation.
class Diamond final : public ShapeBorder {
public:
    EdgeInsetsGeometry dimensions() const override { return EdgeInsets::zero(); }
    Path outerPath(const Rect& r, std::optional<TextDirection> = {}) const override {
        Path p;
        p.addPolygon({r.topCenter(), r.centerRight(), r.bottomCenter(), r.centerLeft()}, true);
        return p;
    }
    Path innerPath(const Rect& r, std::optional<TextDirection> d = {}) const override {
        return outerPath(r, d);
    }
    void paint(Canvas&, const Rect&, std::optional<TextDirection> = {}) const override {}
    ShapeBorderPtr scale(double) const override { return std::make_shared<Diamond>(); }
    bool equals(const ShapeBorder& o) const override { return dynamic_cast<const Diamond*>(&o) != nullptr; }
};
}  // namespace

TEST(ShapeBorder, LerpBetweenKnownAndForeignShapes) {
    auto a =
        std::make_shared<RoundedRectangleBorder>(BorderSide{Color(0xFF000000), 2}, BorderRadius::circular(0));
    auto b =
        std::make_shared<RoundedRectangleBorder>(BorderSide{Color(0xFF000000), 4}, BorderRadius::circular(8));
    auto mid = std::dynamic_pointer_cast<const RoundedRectangleBorder>(ShapeBorder::lerp(a, b, 0.5));
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->side().width, 3);
    EXPECT_EQ(mid->borderRadius().resolve(TextDirection::ltr), BorderRadius::circular(4));

    auto diamond = std::make_shared<Diamond>();
    EXPECT_EQ(ShapeBorder::lerp(a, diamond, 0.4), a);  // neither knows the other: switch at 0.5
    EXPECT_EQ(ShapeBorder::lerp(a, diamond, 0.6), diamond);
    EXPECT_EQ(lerpOutlinedBorder(a, nullptr, 0.5)->side().width, 1);  // fading out scales
    auto circle = std::make_shared<CircleBorder>(BorderSide{Color(0xFF000000), 2});
    Path inner = circle->innerPath(Rect::fromLTWH(0, 0, 40, 20));
    EXPECT_EQ(inner.getBounds(), Rect::fromLTRB(12, 2, 28, 18));
    EXPECT_TRUE(circle->dimensions().resolve(TextDirection::ltr) == EdgeInsets::all(2));
}

struct FitCase {
    BoxFit fit;
    Size source, destination;
};

class BoxFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(BoxFitTable, FitsA200x100ImageInto100x100) {
    FittedSizes f = applyBoxFit(GetParam().fit, {200, 100}, {100, 100});
    EXPECT_EQ(f.source, GetParam().source);
    EXPECT_EQ(f.destination, GetParam().destination);
}

INSTANTIATE_TEST_SUITE_P(Fits, BoxFitTable,
                         ::testing::Values(FitCase{BoxFit::fill, {200, 100}, {100, 100}},
                                           FitCase{BoxFit::contain, {200, 100}, {100, 50}},
                                           FitCase{BoxFit::cover, {100, 100}, {100, 100}},
                                           FitCase{BoxFit::fitWidth, {200, 100}, {100, 50}},
                                           FitCase{BoxFit::fitHeight, {100, 100}, {100, 100}},
                                           FitCase{BoxFit::none, {100, 100}, {100, 100}},
                                           FitCase{BoxFit::scaleDown, {200, 100}, {100, 50}}));

TEST(PaintImage, ContainCentresAndAppliesOpacity) {
    QImage src(20, 10, QImage::Format_ARGB32_Premultiplied);
    src.fill(QColor(255, 0, 0));
    Image image(src);
    QImage img = paintImage(40, 40, [&](Canvas& c) {
        PaintImageOptions o;
        o.fit = BoxFit::contain;
        o.opacity = 0.5;
        o.filterQuality = FilterQuality::none;
        paintImage(c, Rect::fromLTWH(0, 0, 40, 40), image, o);
    });
    EXPECT_EQ(alphaAt(img, 20, 5), 0);  // above the letterboxed image
    EXPECT_TRUE(near(argbAt(img, 20, 20), 0x80FF0000)) << std::hex << argbAt(img, 20, 20);
    EXPECT_EQ(alphaAt(img, 20, 35), 0);
}

TEST(PaintColorHook, ScopesNestAndRestoreOnThrow) {
    EXPECT_EQ(PaintColorHook::apply(Color(0xFF123456)).value(), 0xFF123456u);
    try {
        PaintColorHook::Scope outer([](Color c) { return c.withAlpha(0x10); });
        {
            PaintColorHook::Scope inner([](Color) { return Color(0xFFFFFFFF); });
            EXPECT_EQ(PaintColorHook::apply(Color(0xFF000000)).value(), 0xFFFFFFFFu);
        }
        EXPECT_EQ(PaintColorHook::apply(Color(0xFF000000)).value(), 0x10000000u);
        throw std::runtime_error("paint failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(PaintColorHook::active());
}
