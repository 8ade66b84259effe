// Card, emblem and chrome painters, placeholders and menu marks, checked by their drawing commands.
#include "src/design_system/painters/chrome_painters.h"

#include <gtest/gtest.h>

#include "src/design_system/art_cache.h"
#include "src/design_system/images/painter_image.h"
#include "src/design_system/painters/placeholder_painters.h"
#include "src/theme/colors.h"
#include "tests/src/design_system/painters/painter_test_support.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/views/image_provider.h"

namespace hv {
namespace {

using testing::at;
using testing::record;
using ui::CanvasOp;
using ui::Color;

TEST(SkillTicksPainter, SegmentsFillUpToTheLevel) {
    auto r = record(SkillTicksPainter({.count = 10,
                                       .level = 0,
                                       .value = 6.5,
                                       .fillColor = Color(0xFFFF9508),
                                       .trackColor = Color(0xFF1E1F2C)}),
                    {118, 6});
    auto rects = r->callsOf(CanvasOp::drawRect);
    // Ten tracks, six full fills and one half fill.
    ASSERT_EQ(rects.size(), 17u);
    EXPECT_EQ(*rects[0].rect, ui::Rect::fromLTRB(0, 0, 10, 6));
    EXPECT_EQ(*rects[2].rect, ui::Rect::fromLTRB(12, 0, 22, 6));
    const ui::CanvasCall& half = rects[13];  // after six track and fill pairs and the seventh track
    EXPECT_EQ(half.paint->color, Color(0xFFFF9508));
    EXPECT_EQ(*half.rect, ui::Rect::fromLTRB(72, 0, 77, 6));
    EXPECT_TRUE(record(SkillTicksPainter({.count = 0}), {118, 6})->calls().empty());
}

class FakeImage final : public PainterImageSource {
public:
    ui::Remover addListener(std::function<void()>) override {
        return [] {};
    }
    const ui::Image* image() const override { return nullptr; }
    double imageScale() const override { return 1; }
    int frameCount() const override { return 0; }
};

TEST(EmblemPainter, WithoutAnImageFillsAndStrokesOnly) {
    auto r =
        record(TeamCardEmblemPainter({.color = Color(0xFFFF9508), .image = std::make_shared<FakeImage>()}),
               {139, 150});
    EXPECT_TRUE(r->callsOf(CanvasOp::clipPath).empty());
    EXPECT_TRUE(r->callsOf(CanvasOp::drawImageRect).empty());
    auto paths = r->callsOf(CanvasOp::drawPath);
    ASSERT_EQ(paths.size(), 7u);  // fill, four strokes, two handles
    EXPECT_EQ(paths[0].paint->color, ui::Color(HvColors::bgInput));
    EXPECT_DOUBLE_EQ(paths[1].paint->strokeWidth, 1.5);
    EXPECT_DOUBLE_EQ(paths[2].paint->strokeWidth, 3);
    EXPECT_EQ(paths[1].paint->strokeMiterLimit, 6);
    EXPECT_DOUBLE_EQ(paths[0].transform[12], -455);
}

// One decoded frame at a given scale, delivered through the image cache.
class ReadyImage final : public ui::ImageProvider {
public:
    ReadyImage(std::string key, double scale) : key_(std::move(key)), scale_(scale) {}
    std::string cacheKey() const override { return key_; }
    std::shared_ptr<ui::ImageStreamCompleter> load() const override {
        QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::red);
        return ui::OneFrameImageStreamCompleter::create(ui::Future<std::shared_ptr<ui::ImageInfo>>::value(
            std::make_shared<ui::ImageInfo>(ui::ImageInfo{ui::Image(std::move(pixels)), scale_})));
    }

private:
    std::string key_;
    double scale_;
};

TEST(EmblemPainter, DrawsTheFrameOfTheImagePipelinesPainterImage) {
    ui::FakeClock clock;
    ui::ImageCache::instance().clear();
    auto crest = std::make_shared<PainterImage>();
    int repaints = 0;
    const PainterImagePtr source = crest;
    ui::Remover stop = source->addListener([&] { ++repaints; });
    crest->load(std::make_shared<const ReadyImage>("crest", 2.0), {});
    clock.flushMicrotasks();
    ASSERT_NE(source->image(), nullptr);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(source->imageScale(), 2.0);
    EXPECT_FALSE(source->isAnimated());

    auto r = record(TeamCardEmblemPainter({.color = Color(0xFFFF9508), .image = source}), {139, 150});
    EXPECT_EQ(r->callsOf(CanvasOp::drawImageRect).size(), 1u);
    stop();
    crest->dispose();
    ui::ImageCache::instance().clear();
}

TEST(TeamBannerPainter, AFailedImagePaintsWashAndOverlayOnly) {
    auto r = record(TeamBannerPainter({.image = std::make_shared<FakeImage>(), .tint = Color(0xFFFF0000)}),
                    {300, 60});
    auto rects = r->callsOf(CanvasOp::drawRect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].paint->color.alpha(), 20);  // 8% of the tint's alpha
    EXPECT_TRUE(rects[1].paint->shader);
}

TEST(DashLayout, SpreadsDashesSoBothEndsAreDashes) {
    auto dashes = dashLayout(100, 1);
    ASSERT_EQ(dashes.size(), 20u);
    EXPECT_NEAR(dashes[1].start, 3 + 40.0 / 19, 1e-9);
    EXPECT_NEAR(dashes.back().start + dashes.back().length, 100, 1e-9);
    EXPECT_EQ(dashLayout(2, 1), (std::vector<Dash>{{0, 2}}));
    EXPECT_TRUE(dashLayout(INFINITY, 1).empty());
    EXPECT_LE(dashLayout(1e9, 1).size(), 100001u);
}

TEST(SnappedBoxPainter, AnEmptySnappedBoxDrawsNothing) {
    EXPECT_TRUE(record(SnappedBoxPainter(Color(0xFFFFFFFF), 1), {0.4, 10})->calls().empty());
    auto oval = record(SnappedBoxPainter(Color(0xFFFFFFFF), 2, true), {10.3, 10});
    auto ovals = oval->callsOf(CanvasOp::drawOval);
    ASSERT_EQ(ovals.size(), 1u);
    EXPECT_DOUBLE_EQ(ovals[0].rect->right, 10.5);
}

TEST(SidebarFadeAndCornerWash, ClipAndFill) {
    auto fade = record(SidebarFadePainter(40), {200, 103});
    auto clip = fade->callsOf(CanvasOp::clipPath);
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_NEAR(clip[0].path->getBounds().top, 63, 1e-9);
    auto wash = record(CornerWashPainter(Color(0xFF00FF00), Color(0xFFFF0000)), {200, 100});
    EXPECT_EQ(wash->callsOf(CanvasOp::drawRect).size(), 2u);
    EXPECT_TRUE(record(CornerWashPainter(Color(0xFF00FF00), Color(0xFFFF0000)), {0, 100})->calls().empty());
}

TEST(MatchChipBackdropPainter, DrawsTheBallThroughTheArtCache) {
    HvArtCache::debugClear();
    auto r =
        record(MatchChipBackdropPainter(
                   {.highlight = true, .color = Color(0xFFFF9508), .devicePixelRatio = 2, .slantWidth = 12}),
               {160, 40});
    EXPECT_EQ(r->callsOf(CanvasOp::drawImageRect).size(), 1u);
    EXPECT_EQ(HvArtCache::debugSize(), 1u);
    EXPECT_EQ(r->callsOf(CanvasOp::drawPath).size(), 3u);
    HvArtCache::debugClear();
}

TEST(VignetteStops, EachVariant) {
    const Color base(0xFF000000);
    EXPECT_EQ(vignetteHorizontalStops(base, true, false)[0].color.alpha(), 230);
    EXPECT_EQ(vignetteHorizontalStops(base, false, true)[2].color.alpha(), 20);
    EXPECT_EQ(vignetteVerticalStops(base, true, false)[2].color.alpha(), 143);
    EXPECT_EQ(vignetteVerticalStops(base, false, false)[2].color.alpha(), 107);
    EXPECT_EQ(ui::pathPoints(conferenceBarOutline({200, 40}))[0], (ui::Offset{186.91, 0.5}));
}

TEST(PlaceholderPainters, MarksOutlineRailAndScrim) {
    auto marks = record(MarksPainter({.breath = at(1), .lines = 3}), {200, 56});
    auto bars = marks->callsOf(CanvasOp::drawRRect);
    ASSERT_EQ(bars.size(), 3u);
    const double widths[] = {116, 164, 88};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bars[std::size_t(i)].rrect->width(), widths[i], 1e-9);
        EXPECT_EQ(bars[std::size_t(i)].rrect->top, 24.0 * i);
        EXPECT_EQ(bars[std::size_t(i)].rrect->height(), 8);
    }
    EXPECT_EQ(bars[0].paint->color.alpha(), 230);
    auto halfBreath = record(MarksPainter({.breath = at(0.5), .lines = 1}), {200, 8});
    EXPECT_EQ(halfBreath->callsOf(CanvasOp::drawRRect)[0].paint->color.alpha(), 115);
    EXPECT_EQ(MarksPainter::heightFor(3), 56);

    auto rail = record(RailLinePainter(Color(0xFFFFFFFF)), {8, 28});
    EXPECT_EQ(rail->callsOf(CanvasOp::drawCircle).size(), 2u);
    EXPECT_TRUE(rail->callsOf(CanvasOp::drawRect).empty());

    ScrimPainter scrim({.progress = at(0)});
    EXPECT_TRUE(record(scrim, {100, 100})->calls().empty());
    EXPECT_FALSE(scrim.debugHasShader());
    ScrimPainter shown({.progress = at(0.5), .stop = 0.4});
    auto s = record(shown, {100, 100});
    EXPECT_EQ(s->callsOf(CanvasOp::drawRect)[0].paint->color.alpha(), 128);
    EXPECT_TRUE(shown.debugHasShader());

    auto outline = record(OutlinePainter({.breath = at(1)}), {100, 40});
    EXPECT_EQ(outline->callsOf(CanvasOp::drawPath).size(), 2u);
    EXPECT_EQ(colorWithOpacity(Color(0x80FFFFFF), 0.5).alpha(), 64);
    EXPECT_EQ(colorWithOpacity(Color(0x80FFFFFF), 2), Color(0x80FFFFFF));
}

}  // namespace
}  // namespace hv
