// Chart, mist, sprite, backdrop and logo painters checked by their drawing commands.
#include "src/design_system/painters/scene_painters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "src/design_system/art_cache.h"
#include "src/design_system/hv_effects.h"
#include "tests/src/design_system/painters/painter_test_support.h"

namespace hv {
namespace {

using testing::at;
using testing::record;
using ui::CanvasOp;
using ui::Color;

TEST(MatchFlowPainter, AxisRangeFromTheLargestMargin) {
    EXPECT_EQ(MatchFlowPainter::axisRange({.points = {{0, 2, 2}, {10, 4, 4}}}), 5);
    EXPECT_EQ(MatchFlowPainter::axisRange({.points = {{0, 20, 8}}}), 15);
    EXPECT_EQ(MatchFlowPainter::axisRange({}), 5);
}

TEST(MatchFlowPainter, StepLineAreasAndEvents) {
    MatchFlow flow{
        .segmentLengths = {10, 10}, .points = {{0, 0, 0}, {10, 6, 2}}, .events = {{5, 0}, {15, 1}}};
    auto r = record(MatchFlowPainter({.flow = flow,
                                      .total = 20,
                                      .firstColor = Color(0xFFFF0000),
                                      .secondColor = Color(0xFF0000FF),
                                      .labels = {"Q1", "Q2"}}),
                    {228, 124});
    auto paths = r->callsOf(CanvasOp::drawPath);
    ASSERT_EQ(paths.size(), 5u);  // two areas, the line, two events
    // The plot spans x 28..228; y centre 16 + 50 = 66; a margin of 4 on a range of 5 is 40 px up.
    auto line = ui::pathPoints(*paths[2].path);
    EXPECT_EQ(line.front(), (ui::Offset{28, 66}));
    EXPECT_NE(std::find(line.begin(), line.end(), ui::Offset{128, 66}), line.end());
    EXPECT_NE(std::find(line.begin(), line.end(), ui::Offset{128, 26}), line.end());
    EXPECT_EQ(line.back(), (ui::Offset{228, 26}));
    EXPECT_EQ(paths[0].paint->color.alpha(), 89);
    EXPECT_EQ(paths[3].paint->color, Color(0xFFFF0000));
    EXPECT_EQ(paths[4].paint->color, Color(0xFF0000FF));
    // The segment boundary and five texts: three axis labels and two segment labels.
    EXPECT_EQ(r->callsOf(CanvasOp::drawLine).size(), 4u);
    EXPECT_EQ(r->callsOf(CanvasOp::drawWithPainter).size(), 5u);
    EXPECT_TRUE(record(MatchFlowPainter({.flow = flow, .total = 20}), {28, 100})->calls().empty());
}

TEST(CityMistPainter, BanksShowOnlyWithinTheirPhase) {
    EXPECT_TRUE(
        record(CityMistPainter({.frozenTime = 0}), {400, 300})->callsOf(CanvasOp::drawCircle).empty());
    auto visible = record(CityMistPainter({.frozenTime = (12.5 + 7) / 72}), {400, 300});
    EXPECT_EQ(visible->callsOf(CanvasOp::drawCircle).size(), 5u);
}

TEST(SpritePainter, MaskAndMix) {
    auto image = std::make_shared<ui::Image>(QImage(40, 20, QImage::Format_ARGB32_Premultiplied));
    auto night = std::make_shared<ui::Image>(QImage(40, 20, QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(
        record(SpritePainter({.image = image, .sprite = {.requiresMask = true}}), {80, 40})->calls().empty());
    auto mixed =
        record(SpritePainter({.image = image, .altImage = night, .sprite = {.kind = "nature", .mix = 0.5}}),
               {80, 40});
    auto draws = mixed->callsOf(CanvasOp::drawImageRect);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].paint->color.alpha(), 255);
    EXPECT_EQ(draws[1].paint->color.alpha(), 128);
    ASSERT_TRUE(draws[0].paint->colorFilter);
    EXPECT_DOUBLE_EQ(draws[0].paint->colorFilter->matrixValues()[0], 0.91);
    EXPECT_EQ(*draws[0].rect, ui::Rect::fromLTWH(0, 0, 80, 40));
}

TEST(BackdropPainter, LowTierNeverUsesALayerAndGridsAreCached) {
    BackdropPainter backdrop({.c1 = Color(0xFF101010), .c2 = Color(0xFF202020), .c3 = Color(0xFFFF9508)});
    auto high = record(backdrop, {400, 300});
    EXPECT_EQ(high->callsOf(CanvasOp::saveLayer).size(), 1u);
    HvEffects::tier().setValue(PerformanceTier::low);
    auto low = record(backdrop, {400, 300});
    HvEffects::tier().setValue(PerformanceTier::high);
    EXPECT_TRUE(low->callsOf(CanvasOp::saveLayer).empty());
    EXPECT_EQ(low->callsOf(CanvasOp::drawRect).size(), 1u);
    for (int i = 0; i < 20; ++i) BackdropPainter::hexGrid(i + 1, 1);
    EXPECT_EQ(BackdropPainter::debugGridCacheSize(), 16u);
}

TEST(LogoPainters, HeaderLogoSlidesAndFades) {
    HvArtCache::debugClear();
    auto r = record(HeaderLogoPainter({.devicePixelRatio = 1.5, .progress = at(0.5)}), {40, 40});
    auto layers = r->callsOf(CanvasOp::saveLayer);
    ASSERT_EQ(layers.size(), 1u);  // a fractional ratio draws vectors, faded in a layer
    EXPECT_EQ(layers[0].paint->color.alpha(), 128);
    EXPECT_EQ(*layers[0].rect, ui::Rect::fromLTWH(0, -20, 40, 40));
    EXPECT_TRUE(record(HeaderLogoPainter({.hidden = true}), {40, 40})->calls().empty());
    EXPECT_TRUE(record(HeaderLogoPainter({.progress = at(0)}), {40, 40})->calls().empty());
    ui::RecordingCanvas boot;
    paintStaticBootLogo(boot.canvas(), ui::Rect::fromLTWH(0, 0, 201, 166), 1, 2);
    auto images = boot.callsOf(CanvasOp::drawImageRect);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].imageWidth, 402);
    HvArtCache::debugClear();
}

}  // namespace
}  // namespace hv
