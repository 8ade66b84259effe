// Colour filters and shader masks over a child: checked on pixels, including a child that has its own
// layer (a repaint boundary), which a canvas-only effect would miss.
#include "toolkit/rendering/filter_box.h"

#include <gtest/gtest.h>

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"

using namespace ui;

namespace {

// A 100x20 red box at the top-left of the view, optionally inside a repaint boundary.
std::shared_ptr<RenderBox> redBox(bool ownLayer) {
    auto red = uitest::box(100, 20, std::nullopt, Color(0xFFFF0000));
    if (!ownLayer) return red;
    auto boundary = std::make_shared<RenderRepaintBoundary>();
    boundary->setChild(red);
    return boundary;
}

std::shared_ptr<RenderBox> atTopLeft(std::shared_ptr<RenderBox> child) {
    auto align = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
    align->setChild(std::move(child));
    return align;
}

TEST(RenderColorFilter, TintsEverythingTheChildPaints) {
    for (bool ownLayer : {false, true}) {
        SCOPED_TRACE(ownLayer ? "child with its own layer" : "plain child");
        auto filter =
            std::make_shared<RenderColorFilter>(ColorFilter::mode(Color(0xFF0000FF), BlendMode::srcIn));
        filter->setChild(redBox(ownLayer));
        uitest::RenderHarness h(atTopLeft(filter), {200, 40});
        h.pump();
        EXPECT_TRUE(uitest::sameColor(h.pixel(50, 10), Color(0xFF0000FF)));
        EXPECT_EQ(h.pixel(150, 10).alpha(), 0);

        // A new filter repaints without a new layout.
        const auto layouts = filter->layoutCount();
        filter->setColorFilter(ColorFilter::mode(Color(0xFF00FF00), BlendMode::srcIn));
        h.pump();
        EXPECT_TRUE(uitest::sameColor(h.pixel(50, 10), Color(0xFF00FF00)));
        EXPECT_EQ(filter->layoutCount(), layouts);
    }
}

TEST(RenderColorFilter, AppliesAColourMatrix) {
    // Swap red and blue.
    const std::array<double, 20> swap{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    auto filter = std::make_shared<RenderColorFilter>(ColorFilter::matrix(swap));
    filter->setChild(redBox(false));
    uitest::RenderHarness h(atTopLeft(filter), {200, 40});
    h.pump();
    EXPECT_TRUE(uitest::sameColor(h.pixel(50, 10), Color(0xFF0000FF)));
}

TEST(RenderShaderMask, DestinationInFadesTheChildOut) {
    for (bool ownLayer : {false, true}) {
        SCOPED_TRACE(ownLayer ? "child with its own layer" : "plain child");
        auto mask = std::make_shared<RenderShaderMask>(
            [](const Rect& bounds) -> ShaderPtr {
                return GradientShader::linear({0, 0}, {bounds.width(), 0},
                                              {Color(0xFFFFFFFF), Color(0x00FFFFFF)});
            },
            BlendMode::dstIn);
        mask->setChild(redBox(ownLayer));
        uitest::RenderHarness h(atTopLeft(mask), {200, 40});
        h.pump();
        const QColor start = h.pixel(1, 10), middle = h.pixel(50, 10), end = h.pixel(98, 10);
        EXPECT_GT(start.alpha(), 240);
        EXPECT_NEAR(middle.alpha(), 128, 12);
        EXPECT_LT(end.alpha(), 15);
        // Destination-in keeps the child's colour, only its coverage changes.
        EXPECT_GT(middle.red(), 240);
        EXPECT_EQ(middle.blue(), 0);
    }
}

}  // namespace
