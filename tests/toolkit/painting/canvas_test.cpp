// Canvas painting checked on pixels: fills, blend modes, colour filters, layers, clips, strokes.
#include "toolkit/painting/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pixel_helpers.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/picture.h"

using namespace ui;
using namespace painting_test;

namespace {
constexpr double kPi = 3.14159265358979323846;

Paint fill(uint32_t argb) {
    Paint p;
    p.color = Color(argb);
    return p;
}
}  // namespace

TEST(Canvas, FillsRectWithExactColourAndTransform) {
    QImage img = paintImage(20, 20, [](Canvas& c) {
        c.translate(5, 5);
        c.scale(2);
        c.drawRect(Rect::fromLTWH(0, 0, 3, 3), fill(0xFF336699));
    });
    EXPECT_EQ(argbAt(img, 5, 5), 0xFF336699u);
    EXPECT_EQ(argbAt(img, 10, 10), 0xFF336699u);
    EXPECT_EQ(alphaAt(img, 11, 11), 0);
    EXPECT_EQ(alphaAt(img, 4, 4), 0);
}

TEST(Canvas, ReadsBackTheTransformColumnMajor) {
    paintImage(10, 10, [](Canvas& c) {
        c.translate(3, 4);
        c.scale(2, 5);
        Matrix4 m = c.getTransform();
        EXPECT_EQ(m[0], 2);
        EXPECT_EQ(m[5], 5);
        EXPECT_EQ(m[12], 3);
        EXPECT_EQ(m[13], 4);
        EXPECT_EQ(m[15], 1);
        c.save();
        c.rotate(kPi / 2);
        EXPECT_NEAR(c.getTransform()[1], 5, 1e-12);  // x axis now points down, scaled by 5
        c.restore();
        EXPECT_EQ(c.getTransform(), m);
    });
}

struct BlendCase {
    BlendMode mode;
    uint32_t overlap;  // red destination under a half-transparent blue source
    uint32_t srcOnly;  // blue source over nothing
    uint32_t dstOnly;  // red destination not covered by the source rect area
};

class CanvasBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(CanvasBlend, ComposesLikePorterDuff) {
    const BlendCase& bc = GetParam();
    QImage img = paintImage(30, 10, [&](Canvas& c) {
        c.drawRect(Rect::fromLTWH(0, 0, 20, 10), fill(0xFFFF0000));
        Paint p = fill(0xFF0000FF);
        p.blendMode = bc.mode;
        c.drawRect(Rect::fromLTWH(10, 0, 20, 10), p);
    });
    EXPECT_TRUE(near(argbAt(img, 15, 5), bc.overlap)) << std::hex << argbAt(img, 15, 5);
    EXPECT_TRUE(near(argbAt(img, 25, 5), bc.srcOnly)) << std::hex << argbAt(img, 25, 5);
    EXPECT_TRUE(near(argbAt(img, 5, 5), bc.dstOnly)) << std::hex << argbAt(img, 5, 5);
}

INSTANTIATE_TEST_SUITE_P(Modes, CanvasBlend,
                         ::testing::Values(BlendCase{BlendMode::srcOver, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000},
                                           BlendCase{BlendMode::srcIn, 0xFF0000FF, 0x00000000, 0xFFFF0000},
                                           BlendCase{BlendMode::srcATop, 0xFF0000FF, 0x00000000, 0xFFFF0000},
                                           BlendCase{BlendMode::dstIn, 0xFFFF0000, 0x00000000, 0xFFFF0000},
                                           BlendCase{BlendMode::dstOver, 0xFFFF0000, 0xFF0000FF, 0xFFFF0000},
                                           BlendCase{BlendMode::multiply, 0xFF000000, 0xFF0000FF,
                                                     0xFFFF0000}));

TEST(Canvas, SourceAtopKeepsDestinationAlpha) {
    QImage img = paintImage(10, 10, [&](Canvas& c) {
        c.drawRect(Rect::fromLTWH(0, 0, 10, 10), fill(0x80FF0000));
        Paint p = fill(0xFF000000);
        p.blendMode = BlendMode::srcATop;
        c.drawRect(Rect::fromLTWH(0, 0, 10, 10), p);
    });
    EXPECT_TRUE(near(argbAt(img, 5, 5), 0x80000000)) << std::hex << argbAt(img, 5, 5);
}

TEST(Canvas, PaintAlphaModulatesShader) {
    QImage img = paintImage(10, 10, [](Canvas& c) {
        Paint p;
        p.color = Color(0x80FFFFFF);
        p.shader = GradientShader::linear({0, 0}, {10, 0}, {Color(0xFF00FF00), Color(0xFF00FF00)});
        c.drawRect(Rect::fromLTWH(0, 0, 10, 10), p);
    });
    EXPECT_TRUE(near(argbAt(img, 5, 5), 0x8000FF00)) << std::hex << argbAt(img, 5, 5);
}

TEST(Canvas, ColourFilterSourceInTintsByAlpha) {
    QImage img = paintImage(10, 10, [](Canvas& c) {
        Paint p = fill(0x80123456);
        p.colorFilter = ColorFilter::mode(Color(0xFFFF0000), BlendMode::srcIn);
        c.drawRect(Rect::fromLTWH(0, 0, 5, 10), p);
    });
    EXPECT_TRUE(near(argbAt(img, 2, 5), 0x80FF0000)) << std::hex << argbAt(img, 2, 5);
    EXPECT_EQ(alphaAt(img, 7, 5), 0);
}

TEST(Canvas, ColourMatrixFilterMakesGrey) {
    // Luminance greyscale: each output channel = 0.2126 R + 0.7152 G + 0.0722 B.
    std::array<double, 20> grey{0.2126, 0.7152, 0.0722, 0, 0, 0.2126, 0.7152, 0.0722, 0, 0,
                                0.2126, 0.7152, 0.0722, 0, 0, 0,      0,      0,      1, 0};
    QImage img = paintImage(10, 10, [&](Canvas& c) {
        Paint p = fill(0xFF00FF00);
        p.colorFilter = ColorFilter::matrix(grey);
        c.drawRect(Rect::fromLTWH(0, 0, 10, 10), p);
    });
    int g = int(std::lround(0.7152 * 255));
    EXPECT_TRUE(near(argbAt(img, 5, 5), 0xFF000000u | uint32_t(g) << 16 | uint32_t(g) << 8 | uint32_t(g)))
        << std::hex << argbAt(img, 5, 5);
}

TEST(Canvas, SaveLayerAppliesGroupOpacityOnce) {
    QImage img = paintImage(30, 10, [](Canvas& c) {
        Paint layer;
        layer.color = Color(0x80000000);
        c.saveLayer(std::nullopt, layer);
        c.drawRect(Rect::fromLTWH(0, 0, 20, 10), fill(0xFFFF0000));
        c.drawRect(Rect::fromLTWH(10, 0, 20, 10), fill(0xFFFF0000));
        c.restore();
    });
    // The overlap is no darker than either part alone: the alpha applies to the group.
    EXPECT_TRUE(near(argbAt(img, 15, 5), argbAt(img, 5, 5), 1));
    EXPECT_TRUE(near(argbAt(img, 5, 5), 0x80FF0000)) << std::hex << argbAt(img, 5, 5);
}

TEST(Canvas, SaveLayerWithDestinationInMasksItsBounds) {
    QImage img = paintImage(20, 10, [](Canvas& c) {
        c.drawRect(Rect::fromLTWH(0, 0, 20, 10), fill(0xFF0000FF));
        Paint mask;
        mask.blendMode = BlendMode::dstIn;
        c.saveLayer(Rect::fromLTWH(0, 0, 20, 10), mask);
        c.drawRect(Rect::fromLTWH(0, 0, 10, 10), fill(0xFF000000));
        c.restore();
    });
    EXPECT_EQ(argbAt(img, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(alphaAt(img, 15, 5), 0);
}

TEST(Canvas, SaveLayerBoundsAreClippedToTheDevice) {
    // Huge bounds must not allocate a huge buffer; the result is still drawn.
    QImage img = paintImage(10, 10, [](Canvas& c) {
        c.saveLayer(Rect::fromLTRB(-1e9, -1e9, 1e9, 1e9), Paint{});
        c.drawRect(Rect::fromLTWH(2, 2, 4, 4), fill(0xFF00FF00));
        c.restore();
    });
    EXPECT_EQ(argbAt(img, 3, 3), 0xFF00FF00u);
}

struct ClipCase {
    const char* name;
    bool clipAntiAlias;
    bool paintAntiAlias;
    bool expectSoftEdge;
};

class CanvasClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(CanvasClip, EdgeFollowsTheClipNotThePaint) {
    const ClipCase& cc = GetParam();
    QImage img = paintImage(40, 40, [&](Canvas& c) {
        Path circle;
        circle.addOval(Rect::fromLTWH(2.3, 2.3, 35, 35));
        c.clipPath(circle, cc.clipAntiAlias);
        Paint p = fill(0xFF000000);
        p.isAntiAlias = cc.paintAntiAlias;
        c.drawRect(Rect::fromLTWH(0, 0, 40, 40), p);
    });
    if (cc.expectSoftEdge)
        EXPECT_GT(partialAlphaPixels(img), 20);
    else
        EXPECT_EQ(partialAlphaPixels(img), 0);
    EXPECT_EQ(alphaAt(img, 20, 20), 255);
    EXPECT_EQ(alphaAt(img, 1, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CanvasClip,
                         ::testing::Values(ClipCase{"aaClipAaPaint", true, true, true},
                                           ClipCase{"aaClipHardPaint", true, false, true},
                                           ClipCase{"hardClipAaPaint", false, true, false},
                                           ClipCase{"hardClipHardPaint", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, MixedClipKindsBothApply) {
    QImage img = paintImage(40, 40, [](Canvas& c) {
        Path circle;
        circle.addOval(Rect::fromLTWH(0.5, 0.5, 39, 39));
        c.clipPath(circle, true);
        Path tri;
        tri.addPolygon({{0, 0}, {40, 0}, {0, 40}}, true);
        c.clipPath(tri, false);
        c.drawRect(Rect::fromLTWH(0, 0, 40, 40), fill(0xFF000000));
    });
    EXPECT_EQ(alphaAt(img, 10, 10), 255);   // inside both
    EXPECT_EQ(alphaAt(img, 30, 30), 0);     // outside the triangle
    EXPECT_EQ(alphaAt(img, 1, 1), 0);       // outside the circle
    EXPECT_GT(partialAlphaPixels(img), 5);  // the circle's edge stays soft
}

TEST(Canvas, ClipOutRectangle) {
    QImage img = paintImage(20, 20, [](Canvas& c) {
        c.clipRect(Rect::fromLTWH(5, 5, 10, 10), ClipOp::difference);
        c.drawRect(Rect::fromLTWH(0, 0, 20, 20), fill(0xFF000000));
    });
    EXPECT_EQ(alphaAt(img, 10, 10), 0);
    EXPECT_EQ(alphaAt(img, 2, 2), 255);
    EXPECT_EQ(alphaAt(img, 17, 10), 255);
}

TEST(Canvas, ClipBoundsFollowTheTransform) {
    paintImage(100, 100, [](Canvas& c) {
        c.translate(10, 10);
        c.clipRect(Rect::fromLTWH(0, 0, 30, 20));
        EXPECT_EQ(c.getDestinationClipBounds(), Rect::fromLTWH(10, 10, 30, 20));
        c.scale(2);
        EXPECT_EQ(c.getLocalClipBounds(), Rect::fromLTWH(0, 0, 15, 10));
    });
}

// Miter length ratio of a 60-degree corner is 1 / sin(30 deg) = 2.
TEST(Canvas, MiterLimitIsTheSvgRatio) {
    auto tipTop = [](double limit, bool aa) {
        QImage img = paintImage(200, 200, [&](Canvas& c) {
            Paint p = fill(0xFF000000);
            p.style = PaintingStyle::stroke;
            p.strokeWidth = 20;
            p.strokeMiterLimit = limit;
            p.isAntiAlias = aa;
            Path path;
            path.moveTo(100 - 80 * 0.5, 50 + 80 * std::sqrt(3) / 2);
            path.lineTo(100, 50);
            path.lineTo(100 + 80 * 0.5, 50 + 80 * std::sqrt(3) / 2);
            c.drawPath(path, p);
        });
        for (int y = 0; y < 200; ++y)
            if (alphaAt(img, 100, y) > 128) return y;
        return 200;
    };
    for (bool aa : {true, false}) {
        EXPECT_NEAR(tipTop(2.1, aa), 30, 1.5) << "mitered to the full tip (20 px above the corner)";
        EXPECT_GT(tipTop(1.9, aa), 40) << "bevelled";
    }
}

TEST(Canvas, MaskBlurSpreadsBeyondTheShape) {
    QImage img = paintImage(60, 60, [](Canvas& c) {
        Paint p = fill(0xFF000000);
        p.maskFilter = MaskFilter::blur(BlurStyle::normal, 4);
        c.drawRect(Rect::fromLTWH(20, 20, 20, 20), p);
    });
    EXPECT_GT(alphaAt(img, 30, 30), 240);
    int edge = alphaAt(img, 20, 30);
    EXPECT_GT(edge, 90);
    EXPECT_LT(edge, 165);                // about half at the edge
    EXPECT_GT(alphaAt(img, 16, 30), 0);  // bleeds outside
    EXPECT_EQ(alphaAt(img, 2, 30), 0);   // but not beyond 3 sigma
}

TEST(Canvas, StrokedPointsWithRoundCapsAreDiscs) {
    QImage img = paintImage(30, 30, [](Canvas& c) {
        Paint p = fill(0xFF000000);
        p.strokeWidth = 10;
        p.strokeCap = StrokeCap::round;
        c.drawPoints(PointMode::points, {{15, 15}}, p);
    });
    EXPECT_EQ(alphaAt(img, 15, 15), 255);
    EXPECT_EQ(alphaAt(img, 10, 10), 0);  // a square would cover the corner
    EXPECT_GT(alphaAt(img, 11, 15), 128);
}

TEST(Canvas, ArcWithoutCentreIsTheLowerHalf) {
    QImage img = paintImage(
        40, 40, [](Canvas& c) { c.drawArc(Rect::fromLTWH(0, 0, 40, 40), 0, kPi, false, fill(0xFF000000)); });
    EXPECT_EQ(alphaAt(img, 20, 30), 255);
    EXPECT_EQ(alphaAt(img, 20, 10), 0);
}

TEST(Canvas, SweepGradientRunsClockwiseFromStartAngle) {
    QImage img = paintImage(100, 100, [](Canvas& c) {
        Paint p;
        p.shader = GradientShader::sweep({50, 50}, {Color(0xFF000000), Color(0xFFFFFFFF)});
        c.drawRect(Rect::fromLTWH(0, 0, 100, 100), p);
    });
    // Clockwise on screen: a quarter turn reaches the bottom, half the left, three quarters the top.
    EXPECT_NEAR(qRed(img.pixel(50, 95)), 64, 8);
    EXPECT_NEAR(qRed(img.pixel(5, 50)), 128, 8);
    EXPECT_NEAR(qRed(img.pixel(50, 5)), 191, 8);
}

TEST(Canvas, LinearGradientClampsBeyondItsEnds) {
    QImage img = paintImage(100, 10, [](Canvas& c) {
        Paint p;
        p.shader = GradientShader::linear({25, 0}, {75, 0}, {Color(0xFF000000), Color(0xFFFFFFFF)});
        c.drawRect(Rect::fromLTWH(0, 0, 100, 10), p);
    });
    EXPECT_EQ(qRed(img.pixel(5, 5)), 0);
    EXPECT_EQ(qRed(img.pixel(95, 5)), 255);
    EXPECT_NEAR(qRed(img.pixel(50, 5)), 128, 4);
}

TEST(Picture, ReplaysLikeDirectPaintingAndRasterises) {
    auto paintScene = [](Canvas& c) {
        c.save();
        c.translate(4, 4);
        c.clipRect(Rect::fromLTWH(0, 0, 10, 10));
        c.drawCircle({5, 5}, 8, fill(0xFFFF8800));
        c.restore();
        Paint layer;
        layer.color = Color(0x80000000);
        c.saveLayer(Rect::fromLTWH(0, 0, 30, 30), layer);
        c.drawRect(Rect::fromLTWH(16, 16, 10, 10), fill(0xFF0000FF));
        c.restore();
    };
    QImage direct = paintImage(30, 30, paintScene);

    PictureRecorder recorder;
    {
        Canvas rc(recorder, Rect::fromLTWH(0, 0, 30, 30));
        paintScene(rc);
        EXPECT_EQ(rc.getSaveCount(), 1);
    }
    PicturePtr picture = recorder.endRecording();
    EXPECT_GT(picture->approximateBytesUsed(), 0u);
    QImage replayed = paintImage(30, 30, [&](Canvas& c) { c.drawPicture(picture); });
    EXPECT_EQ(replayed, direct);

    Image raster = picture->toImageSync(30, 30);
    EXPECT_EQ(raster.width(), 30);
    EXPECT_EQ(raster.qimage(), direct);
    EXPECT_THROW(picture->toImageSync(0, 10), std::invalid_argument);
}

TEST(Picture, ReplaysUnderTheReplayingTransform) {
    PictureRecorder recorder;
    {
        Canvas rc(recorder);
        rc.drawRect(Rect::fromLTWH(0, 0, 2, 2), fill(0xFF00FF00));
    }
    PicturePtr picture = recorder.endRecording();
    QImage img = paintImage(20, 20, [&](Canvas& c) {
        c.translate(10, 10);
        c.scale(3);
        c.drawPicture(picture);
    });
    EXPECT_EQ(argbAt(img, 15, 15), 0xFF00FF00u);
    EXPECT_EQ(alphaAt(img, 9, 9), 0);
}

TEST(Canvas, HonoursDevicePixelRatio) {
    QImage img = paintImage(
        10, 10,
        [](Canvas& c) {
            c.drawRect(Rect::fromLTWH(0, 0, 5, 5), fill(0xFF000000));
            Paint blur = fill(0xFF000000);
            blur.maskFilter = MaskFilter::blur(BlurStyle::normal, 0.0001);
            c.drawRect(Rect::fromLTWH(5, 5, 5, 5), blur);  // through an offscreen pass
        },
        2.0);
    EXPECT_EQ(img.width(), 20);
    EXPECT_EQ(alphaAt(img, 9, 9), 255);
    EXPECT_EQ(alphaAt(img, 10, 9), 0);
    EXPECT_EQ(alphaAt(img, 10, 10), 255);
    EXPECT_EQ(alphaAt(img, 19, 19), 255);
}

struct TileCase {
    TileMode mode;
    int redAt85;  // t = 1.2 along a black-to-white gradient from x = 25 to x = 75
    int alphaAt85;
};

class LinearTileModes : public ::testing::TestWithParam<TileCase> {};

TEST_P(LinearTileModes, ExtendBeyondTheEnds) {
    QImage img = paintImage(100, 4, [](Canvas& c) {
        Paint p;
        p.shader = GradientShader::linear({25, 0}, {75, 0}, {Color(0xFF000000), Color(0xFFFFFFFF)}, {},
                                          GetParam().mode);
        c.drawRect(Rect::fromLTWH(0, 0, 100, 4), p);
    });
    EXPECT_NEAR(alphaAt(img, 85, 2), GetParam().alphaAt85, 2);
    if (GetParam().alphaAt85 == 255) {
        EXPECT_NEAR(qRed(img.pixel(85, 2)), GetParam().redAt85, 8);
    }
    EXPECT_NEAR(qRed(img.pixel(50, 2)), 128, 6);
}

INSTANTIATE_TEST_SUITE_P(Modes, LinearTileModes,
                         ::testing::Values(TileCase{TileMode::clamp, 255, 255},
                                           TileCase{TileMode::repeated, 51, 255},
                                           TileCase{TileMode::mirror, 204, 255},
                                           TileCase{TileMode::decal, 0, 0}));

TEST(Canvas, ColourFilterOnALayerAppliesToTheSubtree) {
    std::array<double, 20> invert{-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0};
    QImage img = paintImage(20, 10, [&](Canvas& c) {
        Paint layer;
        layer.colorFilter = ColorFilter::matrix(invert);
        c.saveLayer(std::nullopt, layer);
        c.drawRect(Rect::fromLTWH(0, 0, 10, 10), fill(0xFFFF0000));
        c.drawRect(Rect::fromLTWH(10, 0, 10, 10), fill(0xFF00FF00));
        c.restore();
    });
    EXPECT_EQ(argbAt(img, 5, 5), 0xFF00FFFFu);
    EXPECT_EQ(argbAt(img, 15, 5), 0xFFFF00FFu);
}

TEST(Canvas, ImageTintedThroughSourceInFilter) {
    QImage mask(4, 4, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    mask.setPixelColor(1, 1, QColor(0, 0, 0, 255));
    Image image(mask);
    QImage img = paintImage(4, 4, [&](Canvas& c) {
        Paint p;
        p.colorFilter = ColorFilter::mode(Color(0xFF00FF00), BlendMode::srcIn);
        c.drawImage(image, {0, 0}, p);
    });
    EXPECT_EQ(argbAt(img, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(alphaAt(img, 2, 2), 0);
}

TEST(Canvas, ImageRectWithNearestSamplingKeepsHardPixels) {
    QImage px(2, 1, QImage::Format_ARGB32_Premultiplied);
    px.setPixelColor(0, 0, QColor(255, 0, 0));
    px.setPixelColor(1, 0, QColor(0, 0, 255));
    Image image(px);
    auto draw = [&](FilterQuality q) {
        return paintImage(20, 10, [&](Canvas& c) {
            Paint p;
            p.filterQuality = q;
            c.drawImageRect(image, Rect::fromLTWH(0, 0, 2, 1), Rect::fromLTWH(0, 0, 20, 10), p);
        });
    };
    QImage nearest = draw(FilterQuality::none), smooth = draw(FilterQuality::medium);
    EXPECT_EQ(argbAt(nearest, 9, 5), 0xFFFF0000u);
    EXPECT_EQ(argbAt(nearest, 10, 5), 0xFF0000FFu);
    EXPECT_GT(qBlue(smooth.pixel(9, 5)), 40);  // bilinear blends across the seam
}

TEST(Canvas, RotatedRectClipIsAntiAliasedOnRequest) {
    auto draw = [](bool aa) {
        return paintImage(40, 40, [&](Canvas& c) {
            c.translate(20, 20);
            c.rotate(0.3);
            c.clipRect(Rect::fromLTWH(-10, -10, 20, 20), ClipOp::intersect, aa);
            c.drawPaint(fill(0xFF000000));
        });
    };
    EXPECT_GT(partialAlphaPixels(draw(true)), 20);
    EXPECT_EQ(partialAlphaPixels(draw(false)), 0);
    EXPECT_EQ(alphaAt(draw(false), 20, 20), 255);
}

TEST(Canvas, HardGradientStopsStayHard) {
    QImage img = paintImage(100, 2, [](Canvas& c) {
        Paint p;
        p.shader = GradientShader::linear(
            {0, 0}, {100, 0}, {Color(0xFFFF0000), Color(0xFFFF0000), Color(0xFF0000FF), Color(0xFF0000FF)},
            {0, 0.5, 0.5, 1});
        c.drawRect(Rect::fromLTWH(0, 0, 100, 2), p);
    });
    EXPECT_EQ(argbAt(img, 48, 1), 0xFFFF0000u);
    EXPECT_EQ(argbAt(img, 52, 1), 0xFF0000FFu);
}

// Rectangles on whole device pixels are filled without anti-aliasing (Qt's fast fill): the pixels must be
// those of the anti-aliased shape.
TEST(Canvas, ARectangleOnWholePixelsLooksTheSameFilledTheFastWay) {
    struct Case {
        const char* name;
        Rect rect;
        double dpr;
        std::function<void(Canvas&)> setUp;
    };
    const Case cases[] = {
        {"whole pixels", Rect::fromLTWH(3, 4, 20, 10), 1, [](Canvas&) {}},
        {"translated and scaled", Rect::fromLTWH(1.5, 2, 10, 4.5), 1,
         [](Canvas& c) {
             c.translate(2, 1);
             c.scale(2);
         }},
        {"half pixels at ratio 2", Rect::fromLTWH(3.5, 4.5, 9, 7), 2, [](Canvas&) {}},
        {"under a hard clip", Rect::fromLTWH(3, 4, 20, 10), 1,
         [](Canvas& c) { c.clipRect(Rect::fromLTWH(5.4, 0, 30, 30), ClipOp::intersect, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage fast = paintImage(
            40, 30,
            [&](Canvas& canvas) {
                c.setUp(canvas);
                canvas.drawRect(c.rect, fill(0xFF336699));
            },
            c.dpr);
        const QImage shape = paintImage(
            40, 30,
            [&](Canvas& canvas) {
                c.setUp(canvas);
                Path path;
                path.addRect(c.rect);
                canvas.drawPath(path, fill(0xFF336699));
            },
            c.dpr);
        EXPECT_EQ(fast, shape);
    }
}
