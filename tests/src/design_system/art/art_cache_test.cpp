// The art raster cache: rasters only where they land on whole device pixels, their sizes and
// placement, and eviction of the least recently used.
#include "src/design_system/art_cache.h"

#include <gtest/gtest.h>

#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

using ui::CanvasOp;

ui::PicturePtr square() {
    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder);
        canvas.drawRect(ui::Rect::fromLTWH(0, 0, 100, 100), ui::Paint{.color = ui::Color(0xFFFF0000)});
    }
    return recorder.endRecording();
}

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override { HvArtCache::debugClear(); }
    void TearDown() override { HvArtCache::debugClear(); }
    ui::PicturePtr picture = square();
};

TEST_F(ArtCacheTest, FractionalRatioOrScaledCanvasDrawsVectors) {
    ui::RecordingCanvas recording;
    HvArtCache::draw(recording.canvas(), "logo", picture, ui::Rect::fromLTWH(0, 0, 50, 50), 1.5);
    EXPECT_EQ(HvArtCache::debugSize(), 0u);
    EXPECT_EQ(recording.callsOf(CanvasOp::drawPicture).size(), 1u);
    recording.canvas().scale(2);
    HvArtCache::draw(recording.canvas(), "logo", picture, ui::Rect::fromLTWH(0, 0, 50, 50), 2);
    EXPECT_EQ(HvArtCache::debugSize(), 0u);
    EXPECT_TRUE(recording.callsOf(CanvasOp::drawImageRect).empty());
}

TEST_F(ArtCacheTest, RasterSizeAndSnappedPlacement) {
    ui::RecordingCanvas recording;
    // 100.2 x 50 at ratio 2: a 201 x 100 image drawn 100.5 x 50 logical pixels; x 10.3 snaps to 10.5.
    HvArtCache::draw(recording.canvas(), "logo", picture, ui::Rect::fromLTWH(10.3, 0, 100.2, 50), 2,
                     {.source = ui::Rect::fromLTWH(0, 0, 100, 100)});
    auto images = recording.callsOf(CanvasOp::drawImageRect);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].imageWidth, 201);
    EXPECT_EQ(images[0].imageHeight, 100);
    EXPECT_DOUBLE_EQ(images[0].rect->left, 10.5);
    EXPECT_DOUBLE_EQ(images[0].rect->width(), 100.5);
    EXPECT_EQ(images[0].paint->filterQuality, ui::FilterQuality::none);
    EXPECT_EQ(HvArtCache::debugSize(), 1u);
    // The same key again is a hit.
    HvArtCache::draw(recording.canvas(), "logo", picture, ui::Rect::fromLTWH(0, 0, 100.2, 50), 2,
                     {.source = ui::Rect::fromLTWH(0, 0, 100, 100)});
    EXPECT_EQ(HvArtCache::debugSize(), 1u);
}

TEST_F(ArtCacheTest, KeepsTheEightMostRecentlyUsed) {
    ui::RecordingCanvas recording;
    const ui::Image* first = nullptr;
    for (int i = 0; i < 9; ++i) {
        const ui::Image& image =
            HvArtCache::rasterize("logo", picture, {double(10 + i), 10}, {0, 0, 100, 100}, 1);
        if (i == 0) {
            first = &image;
            EXPECT_FALSE(first->debugDisposed());
        }
    }
    EXPECT_EQ(HvArtCache::debugSize(), 8u);
    // Using the second again makes the third the oldest.
    HvArtCache::rasterize("logo", picture, {11, 10}, {0, 0, 100, 100}, 1);
    HvArtCache::rasterize("logo", picture, {40, 10}, {0, 0, 100, 100}, 1);
    EXPECT_EQ(HvArtCache::debugSize(), 8u);
    auto before = ui::Image::debugLiveHandleCount();
    HvArtCache::rasterize("logo", picture, {11, 10}, {0, 0, 100, 100}, 1);
    EXPECT_EQ(ui::Image::debugLiveHandleCount(), before);  // a hit creates nothing
}

TEST_F(ArtCacheTest, TransparentPaintDrawsNothingAsVectors) {
    ui::RecordingCanvas recording;
    HvArtCache::draw(recording.canvas(), "logo", picture, ui::Rect::fromLTWH(0, 0, 50, 50), 1.5,
                     {.paint = ui::Paint{.color = ui::Color(0x00FFFFFF)}});
    EXPECT_TRUE(recording.calls().empty());
    HvArtCache::draw(recording.canvas(), "logo", picture, ui::Rect::fromLTWH(0, 0, 50, 50), 1.5,
                     {.paint = ui::Paint{.color = ui::Color(0x80FFFFFF)}});
    EXPECT_EQ(recording.callsOf(CanvasOp::saveLayer).size(), 1u);
}

}  // namespace
}  // namespace hv
