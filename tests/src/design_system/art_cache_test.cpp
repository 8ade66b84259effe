// The art raster cache: one raster per art, size, scale and source, exact pixel sizes, and
// least-recently-used eviction that releases the evicted image.

#include "src/design_system/art_cache.h"

#include <gtest/gtest.h>

#include "src/theme/site_theme.h"
#include "toolkit/core/future.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/paint.h"

namespace hv {
namespace {

ui::PicturePtr squareArt() {
    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder);
        ui::Paint paint;
        paint.color = ui::Color(0xFFFF0000);
        canvas.drawRect(ui::Rect::fromLTWH(0, 0, 512, 512), paint);
    }
    return recorder.endRecording();
}

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override { HvArtCache::debugClear(); }
    void TearDown() override { HvArtCache::debugClear(); }
};

TEST_F(ArtCacheTest, SameRequestRendersOnceAndScalesGiveTheirOwnPixelSizes) {
    const auto art = squareArt();
    const ui::Rect source = ui::Rect::fromLTWH(0, 0, 512, 512);
    const ui::Image& first = HvArtCache::rasterize("crest", art, {24, 24}, source, 2);
    const ui::Image& again = HvArtCache::rasterize("crest", art, {24, 24}, source, 2);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(HvArtCache::debugSize(), 1u);
    EXPECT_EQ(first.width(), 48);
    const ui::Image& triple = HvArtCache::rasterize("crest", art, {24, 24}, source, 3);
    EXPECT_EQ(triple.width(), 72);
    EXPECT_EQ(triple.height(), 72);
    EXPECT_EQ(HvArtCache::rasterize("wide", art, {10.3, 4}, source, 2).width(), 21);  // ceil(20.6)
    EXPECT_EQ(HvArtCache::debugSize(), 3u);
    // The picture fills the raster: the source rectangle maps onto the whole image.
    EXPECT_EQ(triple.qimage().pixelColor(71, 71), QColor(255, 0, 0));
    // A scale that gives no drawable size (NaN, zero) is refused and leaves the cache alone.
    EXPECT_THROW(HvArtCache::rasterize("crest", art, {24, 24}, source, std::nan("")), std::invalid_argument);
    EXPECT_THROW(HvArtCache::rasterize("crest", art, {24, 24}, source, 0), std::invalid_argument);
    EXPECT_EQ(HvArtCache::debugSize(), 3u);
}

TEST_F(ArtCacheTest, TheLeastRecentlyUsedRasterIsEvictedAndReleased) {
    const auto art = squareArt();
    const ui::Rect source = ui::Rect::fromLTWH(0, 0, 512, 512);
    const int before = ui::Image::debugLiveHandleCount();
    for (int i = 0; i < 8; ++i) HvArtCache::rasterize("art" + std::to_string(i), art, {8, 8}, source, 1);
    EXPECT_EQ(ui::Image::debugLiveHandleCount(), before + 8);
    HvArtCache::rasterize("art0", art, {8, 8}, source, 1);  // used again: protected
    HvArtCache::rasterize("art8", art, {8, 8}, source, 1);  // the ninth evicts art1
    EXPECT_EQ(HvArtCache::debugSize(), 8u);
    EXPECT_EQ(ui::Image::debugLiveHandleCount(), before + 8);
    const ui::Image& art0 = HvArtCache::rasterize("art0", art, {8, 8}, source, 1);
    HvArtCache::rasterize("art1", art, {8, 8}, source, 1);  // rendered anew, evicting art2
    EXPECT_EQ(HvArtCache::debugSize(), 8u);
    EXPECT_FALSE(art0.debugDisposed());
}

TEST_F(ArtCacheTest, ADisposedPictureLeavesTheCacheUnchanged) {
    auto art = squareArt();
    art->dispose();
    EXPECT_THROW(HvArtCache::rasterize("gone", art, {8, 8}, ui::Rect::fromLTWH(0, 0, 8, 8), 1), std::logic_error);
    EXPECT_EQ(HvArtCache::debugSize(), 0u);
}

TEST(SitePalette, BuiltInThemes) {
    const HvPalette& dark = builtInSiteTheme(SiteTheme::dark).palette;
    EXPECT_EQ(dark[HvToken::bg], ui::Color(0xFF080A0E));
    EXPECT_EQ(dark[HvToken::textSecondary], ui::Color(0xFFA0A0B0));
    EXPECT_EQ(dark[HvToken::red], ui::Color(0xFFFF301F));
    EXPECT_EQ(dark[HvToken::overlay], ui::Color::fromRGBO(0, 0, 0, 0.5));
    EXPECT_EQ(builtInSiteTheme(SiteTheme::light).artwork, dark);
    EXPECT_EQ(builtInSiteTheme(SiteTheme::gray).artwork[HvToken::orange], ui::Color(0xFF7FA3CC));
    EXPECT_EQ(builtInSiteTheme(SiteTheme::gray).artwork[HvToken::bg], dark[HvToken::bg]);
    EXPECT_EQ(builtInSiteTheme(SiteTheme::beige).accentHueRotate, -14);
    EXPECT_EQ(builtInSiteTheme(SiteTheme::red).washRgb, (WashRgb{238, 58, 67}));
    EXPECT_EQ(hvTokenNamed("overlayLight"), HvToken::overlayLight);
    EXPECT_EQ(hvTokenNamed("nope"), std::nullopt);
}

}  // namespace
}  // namespace hv
