// CSS box shadows and the circle frame, checked by the commands they draw.
#include <gtest/gtest.h>

#include "src/design_system/painting/circle_frame.h"
#include "src/design_system/painting/css_box_shadow.h"
#include "src/design_system/painting/device_pixels.h"
#include "toolkit/testing/recording_canvas.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"

namespace hv {
namespace {

using ui::CanvasOp;
using ui::Color;

// The shadows' drawing commands (what the painter's raster holds).
std::unique_ptr<ui::RecordingCanvas> paintShadows(const CssBoxShadowDecorationProps& props, ui::Rect box) {
    auto recording = std::make_unique<ui::RecordingCanvas>();
    paintCssShadows(recording->canvas(), props, box);
    return recording;
}

std::unique_ptr<ui::RecordingCanvas> paintDecoration(const ui::DecorationPtr& decoration, ui::Rect box) {
    auto recording = std::make_unique<ui::RecordingCanvas>();
    decoration->createBoxPainter()->paint(recording->canvas(), box.topLeft(), {.size = box.size()});
    return recording;
}

TEST(CssBoxShadow, SpreadAdjustsCornerRadiiTheCssWay) {
    struct Case {
        double r, s, expected;
    };
    const Case cases[] = {{4, 8, 11}, {12, 8, 20}, {0, 8, 0}, {4, 0, 4}, {4, -3, 1}, {4, -8, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(spreadAdjustedRadius(c.r, c.s), c.expected) << c.r << " " << c.s;
}

TEST(CssBoxShadow, NothingForClearColoursOrShapesWithoutArea) {
    auto recording = paintShadows(
        {.shadows = {{.blur = 4, .color = Color(0x00000000)}, {.spread = -20, .color = Color(0xFF000000)}}},
        ui::Rect::fromLTWH(0, 0, 30, 30));
    EXPECT_TRUE(recording->draws().empty()) << recording->describe();
}

TEST(CssBoxShadow, FirstShadowEndsOnTopAndNeverCoversTheBox) {
    auto recording =
        paintShadows({.shadows = {{.offset = {0, 2}, .blur = 6, .color = Color(0xFF111111)},
                                  {.offset = {0, 8}, .blur = 0, .spread = 2, .color = Color(0xFF222222)}},
                      .clipInset = 1},
                     ui::Rect::fromLTWH(10, 10, 100, 40));
    auto rects = recording->callsOf(CanvasOp::drawRect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].paint->color, Color(0xFF222222));
    EXPECT_EQ(*rects[0].rect, ui::Rect::fromLTRB(8, 16, 112, 60));
    EXPECT_EQ(rects[1].paint->color, Color(0xFF111111));
    ASSERT_TRUE(rects[1].paint->maskFilter);
    EXPECT_DOUBLE_EQ(rects[1].paint->maskFilter->sigma, 3);
    EXPECT_FALSE(rects[0].paint->maskFilter);
    // Each shadow clips away the box shrunk by the clip inset.
    auto clips = recording->callsOf(CanvasOp::clipRect);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].clipOp, ui::ClipOp::difference);
    EXPECT_EQ(*clips[0].rect, ui::Rect::fromLTRB(11, 11, 109, 49));
}

TEST(CssBoxShadow, RoundedAndCircularShadowsClipWithAnEvenOddHole) {
    auto rounded = paintShadows({.shadows = {{.blur = 2, .spread = 8, .color = Color(0xFF000000)}},
                                 .borderRadius = ui::BorderRadius::circular(4)},
                                ui::Rect::fromLTWH(0, 0, 50, 50));
    auto rrects = rounded->callsOf(CanvasOp::drawRRect);
    ASSERT_EQ(rrects.size(), 1u);
    EXPECT_DOUBLE_EQ(rrects[0].rrect->tlRadius.x, 11);
    auto clip = rounded->callsOf(CanvasOp::clipPath);
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_EQ(clip[0].path->fillType(), ui::PathFillType::evenOdd);
    EXPECT_FALSE(clip[0].path->contains({25, 25}));
    EXPECT_TRUE(clip[0].path->contains({-5, 25}));

    auto circle = paintShadows({.shadows = {{.offset = {2, 0}, .spread = 3, .color = Color(0xFF000000)}},
                                .shape = ui::BoxShape::circle},
                               ui::Rect::fromLTWH(0, 0, 40, 20));
    auto circles = circle->callsOf(CanvasOp::drawCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].points[0], (ui::Offset{22, 10}));
    EXPECT_DOUBLE_EQ(circles[0].values[0], 13);
}

TEST(CssBoxShadow, ScaleAndInterpolation) {
    auto a = CssBoxShadowDecoration::make({.shadows = {{.blur = 4, .color = Color(0xFF000000)}}});
    auto half = std::dynamic_pointer_cast<const CssBoxShadowDecoration>(a->scale(0.5));
    EXPECT_EQ(half->props().shadows[0].color.alpha(), 128);
    EXPECT_EQ(half->props().shadows[0].blur, 4);
    auto b = CssBoxShadowDecoration::make(
        {.shadows = {{.blur = 8, .color = Color(0xFF000000)}, {.blur = 2, .color = Color(0xFF000000)}},
         .clipInset = 2});
    auto mid =
        std::dynamic_pointer_cast<const CssBoxShadowDecoration>(CssBoxShadowDecoration::lerp(a, b, 0.5));
    ASSERT_EQ(mid->props().shadows.size(), 2u);
    EXPECT_DOUBLE_EQ(mid->props().shadows[0].blur, 6);
    EXPECT_EQ(mid->props().shadows[1].color.alpha(), 128);
    EXPECT_DOUBLE_EQ(mid->props().clipInset, 1);
    auto round = CssBoxShadowDecoration::make({.shape = ui::BoxShape::circle});
    EXPECT_EQ(CssBoxShadowDecoration::lerp(a, round, 0.4), a);
}

TEST(CssBoxShadow, PainterDrawsOneKeptRasterWhileTheCanvasIsOnlyMoved) {
    auto decoration = CssBoxShadowDecoration::make(
        {.shadows = {{.offset = {0, 4}, .blur = 8, .spread = 2, .color = Color(0xCC000000)}}});
    auto painter = decoration->createBoxPainter();
    ui::RecordingCanvas recording;
    painter->paint(recording.canvas(), {10, 20}, {.size = ui::Size{100, 40}, .devicePixelRatio = 2});
    painter->paint(recording.canvas(), {200, 20}, {.size = ui::Size{100, 40}, .devicePixelRatio = 2});
    auto images = recording.callsOf(CanvasOp::drawImageRect);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(recording.callsOf(CanvasOp::drawRect).empty());
    // The shadow reaches 2 + 4 x 3 + 2 = 16 px around the box (4 px lower): 132 x 72 logical pixels.
    EXPECT_EQ(images[0].imageWidth, 264);
    EXPECT_EQ(images[0].imageHeight, 144);
    EXPECT_EQ(*images[0].rect, ui::Rect::fromLTWH(-6, 8, 132, 72));
    EXPECT_EQ(images[1].rect->left, 184);
    // A scaled canvas draws the shadow itself.
    ui::RecordingCanvas scaled;
    scaled.canvas().scale(2);
    painter->paint(scaled.canvas(), {0, 0}, {.size = ui::Size{100, 40}, .devicePixelRatio = 2});
    EXPECT_TRUE(scaled.callsOf(CanvasOp::drawImageRect).empty());
    EXPECT_EQ(scaled.callsOf(CanvasOp::drawRect).size(), 1u);
}

TEST(SnapLengthToDevicePixels, RoundsDownToWholeDevicePixelsButNeverBelowOne) {
    struct Case {
        double length, ratio, expected;
    };
    const Case cases[] = {{1.5, 2, 1.5}, {1.5, 1, 1}, {0.2, 2, 0.5},
                          {0, 2, 0},     {-1, 2, 0},  {0.3333333, 3, 1.0 / 3}};
    for (const Case& c : cases)
        EXPECT_NEAR(snapLengthToDevicePixels(c.length, c.ratio), c.expected, 1e-9)
            << c.length << " @" << c.ratio;
}

TEST(HvCircleFrame, RingWidthSnapsAndOpaqueRingsInsetTheFill) {
    struct Case {
        const char* name;
        double ratio;
        Color border;
        double width;
        double fillInset;
    };
    const Case cases[] = {{"2x screen keeps 1.5", 2, Color(0xFFFF9508), 1.5, 0.75},
                          {"1x screen floors to 1", 1, Color(0xFFFF9508), 1, 0.5},
                          {"half-transparent ring", 1, Color(0x80FF9508), 1, 0}};
    for (const Case& c : cases) {
        ui::ViewTester tester({.devicePixelRatio = c.ratio});
        tester.pump(ui::make<HvCircleFrame>(
            {.size = 40, .borderWidth = 1.5, .borderColor = c.border, .color = Color(0xFF101010)}));
        const auto& box = tester.find(ui::byType<ui::DecoratedBox>()).viewAs<ui::DecoratedBox>();
        const auto& frame = dynamic_cast<const CircleFrameDecoration&>(*box.props().decoration).props();
        EXPECT_DOUBLE_EQ(frame.borderWidth, c.width) << c.name;
        EXPECT_DOUBLE_EQ(frame.fillInset, c.fillInset) << c.name;
    }
    // Nothing visible: no decoration at all.
    ui::ViewTester tester;
    tester.pump(ui::make<HvCircleFrame>({.size = 40, .borderWidth = 2, .borderColor = Color(0x00FFFFFF)}));
    EXPECT_FALSE(tester.find(ui::byType<ui::DecoratedBox>()).exists());
}

TEST(CircleFrameDecoration, RingLiesInsideTheEdge) {
    auto recording = paintDecoration(
        CircleFrameDecoration::make(
            {.color = Color(0xFF101010), .borderColor = Color(0xFFFFFFFF), .borderWidth = 2, .fillInset = 1}),
        ui::Rect::fromLTWH(0, 0, 40, 30));
    auto circles = recording->callsOf(CanvasOp::drawCircle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_DOUBLE_EQ(circles[0].values[0], 14);
    EXPECT_DOUBLE_EQ(circles[1].values[0], 14);
    EXPECT_EQ(circles[1].paint->strokeWidth, 2);
    EXPECT_EQ(circles[1].points[0], (ui::Offset{20, 15}));
}

}  // namespace
}  // namespace hv
