// What recordings know about their commands (where they draw, whether they draw the same), replay that
// skips what the clip hides, blurred shapes drawn from cached nine-piece images, and pictures drawn from
// cached rasters: each cached path checked against plain drawing on pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "pixel_helpers.h"
#include "toolkit/painting/blurred_shape_cache.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/picture.h"

using namespace ui;
using namespace painting_test;

namespace {

Paint fill(uint32_t argb) {
    Paint p;
    p.color = Color(argb);
    return p;
}

Paint shadow(uint32_t argb, double sigma) {
    Paint p = fill(argb);
    p.maskFilter = MaskFilter::blur(BlurStyle::normal, sigma);
    return p;
}

PicturePtr record(const std::function<void(Canvas&)>& fn) {
    PictureRecorder recorder;
    {
        Canvas canvas(recorder);
        fn(canvas);
    }
    return recorder.endRecording();
}

// The largest difference of any channel of any pixel (premultiplied values).
int maxDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1000;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const uint32_t*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const uint32_t*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            for (int s = 0; s < 32; s += 8)
                worst = std::max(worst, std::abs(int((p[col] >> s) & 0xff) - int((q[col] >> s) & 0xff)));
    }
    return worst;
}

// Paints on a transparent image with caching on or off.
QImage paintWith(bool caching, int w, int h, const std::function<void(Canvas&)>& fn, double dpr = 1.0) {
    return paintImage(
        w, h,
        [&](Canvas& c) {
            c.setCachingEnabled(caching);
            fn(c);
        },
        dpr);
}

}  // namespace

TEST(PictureRecording, NotesWhereEachDrawingReaches) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        std::optional<Rect> expected;  // nullopt: not known
    };
    Paint stroke = fill(0xFF000000);
    stroke.style = PaintingStyle::stroke;
    stroke.strokeWidth = 4;
    stroke.strokeJoin = StrokeJoin::round;
    const Case cases[] = {
        {"a filled rectangle",
         [](Canvas& c) { c.drawRect(Rect::fromLTWH(10, 10, 20, 10), fill(0xFF000000)); },
         Rect::fromLTWH(10, 10, 20, 10)},
        {"a stroke reaches half its width out",
         [&](Canvas& c) { c.drawRect(Rect::fromLTWH(10, 10, 20, 10), stroke); },
         Rect::fromLTWH(8, 8, 24, 14)},
        {"a blur reaches three sigmas out",
         [](Canvas& c) { c.drawRect(Rect::fromLTWH(10, 10, 20, 10), shadow(0xFF000000, 2)); },
         Rect::fromLTWH(4, 4, 32, 22)},
        {"under a transform",
         [](Canvas& c) {
             c.translate(100, 50);
             c.scale(2);
             c.drawRect(Rect::fromLTWH(0, 0, 10, 10), fill(0xFF000000));
         },
         Rect::fromLTWH(100, 50, 20, 20)},
        {"cut by a clip",
         [](Canvas& c) {
             c.clipRect(Rect::fromLTWH(0, 0, 15, 15));
             c.drawRect(Rect::fromLTWH(10, 10, 20, 10), fill(0xFF000000));
         },
         Rect::fromLTWH(10, 10, 5, 5)},
        {"a paint over everything", [](Canvas& c) { c.drawPaint(fill(0xFF000000)); }, std::nullopt},
        {"a paint over a clip",
         [](Canvas& c) {
             c.clipRect(Rect::fromLTWH(0, 0, 40, 30));
             c.drawPaint(fill(0xFF000000));
         },
         Rect::fromLTWH(0, 0, 40, 30)},
        {"a blurring layer spreads what it holds",
         [](Canvas& c) {
             Paint blur;
             blur.imageFilter = ImageFilter::blur(3, 3);
             c.saveLayer(std::nullopt, blur);
             c.drawRect(Rect::fromLTWH(10, 10, 20, 10), fill(0xFF000000));
             c.restore();
         },
         Rect::fromLTWH(1, 1, 38, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePtr picture = record(c.draw);
        ASSERT_EQ(picture->bounds().has_value(), c.expected.has_value());
        if (!c.expected) continue;
        const Rect b = *picture->bounds();
        // Never smaller than the drawing, at most a couple of pixels of margin larger.
        EXPECT_LE(b.left, c.expected->left);
        EXPECT_LE(b.top, c.expected->top);
        EXPECT_GE(b.right, c.expected->right);
        EXPECT_GE(b.bottom, c.expected->bottom);
        EXPECT_GE(b.left, c.expected->left - 2.5);
        EXPECT_GE(b.top, c.expected->top - 2.5);
        EXPECT_LE(b.right, c.expected->right + 2.5);
        EXPECT_LE(b.bottom, c.expected->bottom + 2.5);
    }
}

TEST(PictureRecording, TellsWhetherTwoRecordingsDrawTheSame) {
    auto scene = [](uint32_t color, double x, double alpha, double clip, uint32_t stop) {
        return record([=](Canvas& c) {
            c.drawRect(Rect::fromLTWH(0, 0, 50, 50), fill(0xFFEEEEEE));
            c.save();
            c.clipRect(Rect::fromLTWH(0, 0, clip, 40));
            c.translate(x, 0);
            Paint layer;
            layer.color = Color::fromARGB(int(alpha * 255), 0, 0, 0);
            c.saveLayer(std::nullopt, layer);
            c.drawRect(Rect::fromLTWH(5, 5, 10, 10), fill(color));
            c.restore();
            c.restore();
            Paint gradient;
            gradient.shader = GradientShader::linear({0, 0}, {10, 0}, {Color(0xFF000000), Color(stop)});
            c.drawRect(Rect::fromLTWH(20, 20, 10, 10), gradient);
        });
    };
    const PicturePtr base = scene(0xFFFF0000, 2, 0.5, 40, 0xFFFFFFFF);
    EXPECT_EQ(base->contentHash(), scene(0xFFFF0000, 2, 0.5, 40, 0xFFFFFFFF)->contentHash());
    struct Variant {
        const char* name;
        PicturePtr picture;
    };
    const Variant variants[] = {
        {"colour", scene(0xFF00FF00, 2, 0.5, 40, 0xFFFFFFFF)},
        {"transform before it", scene(0xFFFF0000, 3, 0.5, 40, 0xFFFFFFFF)},
        {"layer around it", scene(0xFFFF0000, 2, 0.6, 40, 0xFFFFFFFF)},
        {"clip before it", scene(0xFFFF0000, 2, 0.5, 30, 0xFFFFFFFF)},
        {"gradient stop", scene(0xFFFF0000, 2, 0.5, 40, 0xFF000000)},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        EXPECT_NE(v.picture->contentHash(), base->contentHash());
        ASSERT_EQ(v.picture->ops().size(), base->ops().size());
        // The background rectangle drawn before any change stays equal command for command.
        EXPECT_EQ(v.picture->ops().front().hash, base->ops().front().hash);
    }
    // Raw drawing is the same only when its caller says so.
    auto raw = [](std::optional<std::uint64_t> key) {
        return record(
            [key](Canvas& c) { c.drawWithPainter([](QPainter&) {}, Rect::fromLTWH(0, 0, 5, 5), key); });
    };
    EXPECT_EQ(raw(7)->contentHash(), raw(7)->contentHash());
    EXPECT_NE(raw(std::nullopt)->contentHash(), raw(std::nullopt)->contentHash());
}

TEST(PictureRecording, NotesDrawingThatBlendsWithWhatLiesBelow) {
    Paint multiply = fill(0xFF808080);
    multiply.blendMode = BlendMode::multiply;
    Paint dstIn;
    dstIn.blendMode = BlendMode::dstIn;
    EXPECT_FALSE(record([](Canvas& c) {
                     c.drawRect(Rect::fromLTWH(0, 0, 5, 5), fill(0xFF000000));
                 })->readsDestination());
    EXPECT_TRUE(
        record([&](Canvas& c) { c.drawRect(Rect::fromLTWH(0, 0, 5, 5), multiply); })->readsDestination());
    EXPECT_TRUE(record([&](Canvas& c) {
                    c.saveLayer(std::nullopt, dstIn);
                    c.restore();
                })->readsDestination());
    const PicturePtr inner = record([&](Canvas& c) { c.drawRect(Rect::fromLTWH(0, 0, 5, 5), multiply); });
    EXPECT_TRUE(record([&](Canvas& c) { c.drawPicture(inner); })->readsDestination());
}

TEST(PictureRecording, ReplaySkipsWhatTheClipHidesAndDrawsTheRestAlike) {
    int ran = 0;
    const PicturePtr picture = record([&](Canvas& c) {
        for (int i = 0; i < 10; ++i) {
            c.drawRect(Rect::fromLTWH(i * 10, 0, 10, 10), fill(0xFF000000 | (0x1F3F7Fu * (i + 1))));
            c.drawWithPainter([&ran](QPainter&) { ++ran; }, Rect::fromLTWH(i * 10, 0, 10, 10), 1);
        }
    });
    const QImage whole = paintImage(100, 10, [&](Canvas& c) { c.drawPicture(picture); });
    EXPECT_EQ(ran, 10);
    ran = 0;
    const QImage part = paintImage(100, 10, [&](Canvas& c) {
        c.clipRect(Rect::fromLTWH(32, 0, 20, 10));
        c.drawPicture(picture);
    });
    EXPECT_EQ(ran, 3);  // the cells at 30, 40 and 50
    EXPECT_EQ(part.copy(32, 0, 20, 10), whole.copy(32, 0, 20, 10));
}

TEST(PictureRecording, ReplayKeepsWhatABlurringLayerSpreadsIntoView) {
    // A rectangle just outside the layer's bounds and the clip is blurred into them.
    const PicturePtr picture = record([](Canvas& c) {
        Paint blur;
        blur.imageFilter = ImageFilter::blur(3, 3, TileMode::decal);
        c.saveLayer(Rect::fromLTWH(20, 0, 30, 30), blur);
        c.drawRect(Rect::fromLTWH(12, 5, 6, 20), fill(0xFF000000));
        c.restore();
    });
    const QImage whole = paintImage(60, 30, [&](Canvas& c) { c.drawPicture(picture); });
    const QImage part = paintImage(60, 30, [&](Canvas& c) {
        c.clipRect(Rect::fromLTWH(20, 0, 30, 30));
        c.drawPicture(picture);
    });
    EXPECT_GT(alphaAt(whole, 21, 15), 0);
    EXPECT_EQ(part.copy(20, 0, 30, 30), whole.copy(20, 0, 30, 30));
}

TEST(BlurredShapes, NinePiecesGiveThePixelsOfABlurredShape) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        double dpr = 1;
    };
    const Paint black = shadow(0x80000000, 4);
    const Case cases[] = {
        {"rectangle", [&](Canvas& c) { c.drawRect(Rect::fromLTWH(20, 20, 100, 50), black); }},
        {"rectangle between pixels",
         [&](Canvas& c) { c.drawRect(Rect::fromLTWH(20.3, 19.6, 100.5, 50.25), black); }},
        {"rounded rectangle",
         [&](Canvas& c) {
             c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(20, 20, 110, 60), Radius::circular(8)),
                         black);
         }},
        {"uneven corners",
         [&](Canvas& c) {
             c.drawRRect(
                 RRect::fromRectAndCorners(Rect::fromLTWH(20.5, 20.25, 110, 60), Radius::circular(12),
                                           Radius::elliptical(4, 9), Radius::zero(), Radius::circular(20)),
                 shadow(0xFF203040, 3));
         }},
        {"too small to cut", [&](Canvas& c) { c.drawRect(Rect::fromLTWH(40, 40, 10, 8), black); }},
        {"oval", [&](Canvas& c) { c.drawOval(Rect::fromLTWH(30, 25, 60, 40), black); }},
        {"circle at twice the pixels",
         [&](Canvas& c) {
             c.drawCircle({70, 50}, 25, shadow(0x60FF0000, 2.5));
         },
         2},
        {"scaled rounded rectangle",
         [&](Canvas& c) {
             c.translate(10.5, 5);
             c.scale(1.5);
             c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(5, 5, 80, 40), Radius::circular(6)), black);
         }},
        {"partly clipped",
         [&](Canvas& c) {
             c.clipRect(Rect::fromLTWH(0, 0, 60, 100));
             c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(20, 20, 110, 60), Radius::circular(8)),
                         black);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlurredShapeCache::instance().clear();
        const QImage plain = paintWith(false, 160, 110, c.draw, c.dpr);
        const QImage pieces = paintWith(true, 160, 110, c.draw, c.dpr);
        EXPECT_EQ(BlurredShapeCache::instance().misses(), 1u);
        EXPECT_GT(partialAlphaPixels(plain), 100);
        EXPECT_LE(maxDifference(plain, pieces), 2);
    }
}

TEST(BlurredShapes, EqualShadowsOfOtherWidthsShareOneImage) {
    BlurredShapeCache& cache = BlurredShapeCache::instance();
    cache.clear();
    const Paint black = shadow(0x40000000, 4);
    auto card = [&](double width) {
        return [=](Canvas& c) {
            c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(10, 10, width, 60), Radius::circular(8)),
                        black);
        };
    };
    const QImage narrow = paintWith(true, 200, 90, card(100));
    const QImage wide = paintWith(true, 200, 90, card(170));
    EXPECT_EQ(cache.entryCount(), 1u);
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_LE(maxDifference(wide, paintWith(false, 200, 90, card(170))), 2);
    // Another blur is another image.
    (void)paintWith(true, 200, 90, [&](Canvas& c) {
        c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(10, 10, 100, 60), Radius::circular(8)),
                    shadow(0x40000000, 5));
    });
    EXPECT_EQ(cache.entryCount(), 2u);
    (void)narrow;
}

TEST(BlurredShapes, ARecordedShadowIsDrawnFromTheCacheWhenReplayed) {
    BlurredShapeCache& cache = BlurredShapeCache::instance();
    cache.clear();
    const PicturePtr picture = record([](Canvas& c) {
        c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(10, 10, 80, 40), Radius::circular(8)),
                    shadow(0x40000000, 4));
    });
    const QImage first = paintWith(true, 120, 70, [&](Canvas& c) { c.drawPicture(picture); });
    const QImage second = paintWith(true, 120, 70, [&](Canvas& c) { c.drawPicture(picture); });
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_LE(maxDifference(first, paintWith(false, 120, 70, [&](Canvas& c) { c.drawPicture(picture); })), 2);
}

TEST(PictureRasters, DrawingFromTheRasterGivesThePixelsOfAReplay) {
    const PicturePtr picture = record([](Canvas& c) {
        c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(4, 4, 60, 30), Radius::circular(6)),
                    shadow(0x50000000, 3));
        c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(4, 4, 60, 30), Radius::circular(6)),
                    fill(0xFFFFFFFF));
        Paint ring = fill(0xFF1E88E5);
        ring.style = PaintingStyle::stroke;
        ring.strokeWidth = 1.5;
        c.drawCircle({20, 19}, 8, ring);
        Paint gradient;
        gradient.shader = GradientShader::linear({34, 0}, {60, 0}, {Color(0xFFE53935), Color(0xFFFDD835)});
        c.drawRect(Rect::fromLTWH(34, 12, 24, 14), gradient);
    });
    struct Case {
        const char* name;
        std::function<void(Canvas&)> setUp;
        double dpr = 1;
        // Under a soft clip every drawing is cut on its own: rasters would mix differently at its edge.
        bool rasters = true;
    };
    const Case cases[] = {
        {"whole pixels", [](Canvas& c) { c.translate(10, 7); }},
        {"between pixels", [](Canvas& c) { c.translate(10.4, 7.75); }},
        {"twice the pixels", [](Canvas& c) { c.translate(3, 2); }, 2},
        {"scaled", [](Canvas& c) { c.scale(1.5, 1.25); }},
        {"in a translucent layer",
         [](Canvas& c) {
             Paint half;
             half.color = Color(0x80000000);
             c.saveLayer(std::nullopt, half);
             c.translate(6, 6);
         }},
        {"clipped", [](Canvas& c) { c.clipRect(Rect::fromLTWH(0, 0, 45, 60)); }},
        {"softly clipped",
         [](Canvas& c) {
             c.clipRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 45, 60), Radius::circular(10)));
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRasterCache cache;
        auto draw = [&](Canvas& canvas) {
            c.setUp(canvas);
            canvas.drawPicture(picture, cache);
        };
        const QImage replayed = paintWith(false, 200, 100, draw, c.dpr);
        EXPECT_FALSE(cache.hasRaster());
        const QImage rastered = paintWith(true, 200, 100, draw, c.dpr);
        EXPECT_EQ(cache.hasRaster(), c.rasters);
        EXPECT_LE(maxDifference(replayed, rastered), 2);
        EXPECT_EQ(paintWith(true, 200, 100, draw, c.dpr), rastered);  // drawn again from the same raster
        EXPECT_EQ(cache.rasterCount(), c.rasters ? 1u : 0u);
    }
}

TEST(PictureRasters, AreRemadeOnlyWhenThePixelGridChanges) {
    const PicturePtr picture = record([](Canvas& c) {
        c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 30, 20), Radius::circular(4)),
                    fill(0xFF43A047));
        c.drawCircle({15, 10}, 5, fill(0xFFFFFFFF));
    });
    PictureRasterCache cache;
    auto drawAt = [&](double x, double y, double scale = 1) {
        (void)paintWith(true, 120, 80, [&](Canvas& c) {
            c.translate(x, y);
            c.scale(scale);
            c.drawPicture(picture, cache);
        });
        return cache.rasterCount();
    };
    EXPECT_EQ(drawAt(10, 10), 1u);
    EXPECT_EQ(drawAt(45, 22), 1u);    // moved by whole pixels: the same raster
    EXPECT_EQ(drawAt(45.5, 22), 2u);  // half a pixel further: the pixels differ
    EXPECT_EQ(drawAt(50.5, 30), 2u);
    EXPECT_EQ(drawAt(50.5, 30, 2), 3u);  // another scale
    EXPECT_EQ(drawAt(12, 30), 3u);       // the first grid again: its raster was kept
    EXPECT_EQ(cache.rasterCountKept(), 3u);
    for (double phase : {0.125, 0.25, 0.375, 0.625}) (void)drawAt(10 + phase, 10);
    EXPECT_EQ(cache.rasterCountKept(), PictureRasterCache::kMaxGrids);
    EXPECT_EQ(cache.rasterCount(), 7u);
    (void)drawAt(50.5, 30, 2);
    // The picture's 30 x 20 at twice the size, with a few pixels of margin.
    EXPECT_GE(cache.rasterSize().width(), 60);
    EXPECT_LE(cache.rasterSize().width(), 70);
    EXPECT_GE(cache.rasterSize().height(), 40);
    EXPECT_LE(cache.rasterSize().height(), 50);

    // Not rastered: a picture that blends with what lies below, and any picture past the budget.
    Paint multiply = fill(0xFF808080);
    multiply.blendMode = BlendMode::multiply;
    const PicturePtr blending = record([&](Canvas& c) {
        c.drawRect(Rect::fromLTWH(0, 0, 20, 20), multiply);
        c.drawCircle({10, 10}, 5, multiply);
    });
    PictureRasterCache other;
    (void)paintWith(true, 50, 50, [&](Canvas& c) { c.drawPicture(blending, other); });
    EXPECT_FALSE(other.hasRaster());
    const std::size_t budget = PictureRasterCache::budget();
    PictureRasterCache::setBudget(0);
    PictureRasterCache starved;
    const QImage drawn = paintWith(true, 50, 50, [&](Canvas& c) { c.drawPicture(picture, starved); });
    PictureRasterCache::setBudget(budget);
    EXPECT_FALSE(starved.hasRaster());
    EXPECT_EQ(drawn, paintWith(false, 50, 50, [&](Canvas& c) { c.drawPicture(picture); }));
}
