// The face bust painter on pixels: fitting into the box, the oval clip, the bounce, blinking, age lines,
// vector layers; the closed-eyes path reader; and a gallery golden of a few busts.
#include "src/components/player/face/face_bust_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "toolkit/core/base64.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/testing/golden.h"

namespace hv {
namespace {

const QColor kSkin(0xE0, 0xB0, 0x8A);
const QColor kIris(0x20, 0x50, 0xC0);

ui::Image solid(int w, int h, QColor color) {
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return ui::Image(std::move(pixels));
}

// Draws `paint` into a picture of size w x h.
ui::PicturePtr picture(double w, double h, const std::function<void(ui::Canvas&)>& paint) {
    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder, ui::Rect::fromLTWH(0, 0, w, h));
        paint(canvas);
    }
    return recorder.endRecording();
}

ui::Paint fill(QColor color) {
    ui::Paint p;
    p.color = ui::Color::fromQt(color);
    return p;
}

// A face that fills the whole face box, with blue eyes over the eyes rectangle.
std::shared_ptr<FaceLayers> plainFace() {
    auto layers = std::make_shared<FaceLayers>();
    layers->draws.push_back({.layer = FaceLayer::face,
                             .image = solid(88, 112, kSkin),
                             .source = ui::Rect::fromLTWH(0, 0, 88, 112),
                             .destination = ui::Rect::fromLTWH(0, 0, 88, 112)});
    layers->draws.push_back({.layer = FaceLayer::eyes,
                             .image = solid(47, 18, kIris),
                             .source = ui::Rect::fromLTWH(0, 0, 47, 18),
                             .destination = kFaceEyesRect});
    return layers;
}

QImage paintBust(const FaceBustPainterProps& props, ui::Size size) {
    QImage out(int(std::ceil(size.width)), int(std::ceil(size.height)), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter qp(&out);
    {
        ui::Canvas canvas(qp);
        FaceBustPainter(props).paint(canvas, size);
    }
    qp.end();
    return out;
}

bool near(QColor a, QColor b, int tolerance = 10) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

TEST(FaceBustPainter, FitsTheFaceBoxCentredAndClipsToTheOval) {
    const auto layers = plainFace();
    struct Probe {
        int x, y;
        bool skin;
    };
    struct Case {
        const char* name;
        ui::Size size;
        FaceBustClip clip;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"wide box: scale 1, 44 to the right",
         {176, 112},
         FaceBustClip::none,
         {{43, 20, false}, {44, 20, true}, {131, 20, true}, {132, 20, false}}},
        {"tall box: 56 down",
         {88, 224},
         FaceBustClip::none,
         {{10, 55, false}, {10, 56, true}, {10, 167, true}, {10, 168, false}}},
        {"oval clip",
         {88, 112},
         FaceBustClip::oval,
         {{1, 1, false}, {86, 110, false}, {44, 2, true}, {2, 56, true}}},
        {"no clip", {88, 112}, FaceBustClip::none, {{1, 1, true}, {86, 110, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = paintBust({.layers = layers, .clip = c.clip}, c.size);
        for (const auto& p : c.probes) {
            EXPECT_EQ(near(out.pixelColor(p.x, p.y), kSkin), p.skin) << p.x << "," << p.y;
        }
    }
    // Nothing to draw, nowhere to draw it.
    for (ui::Size size : {ui::Size{0, 0}, ui::Size{0, 100}, ui::Size{NAN, 100}}) {
        QImage out(10, 10, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter qp(&out);
        ui::Canvas canvas(qp);
        FaceBustPainter({.layers = layers}).paint(canvas, size);
    }
    EXPECT_EQ(paintBust({.layers = nullptr}, {88, 112}).pixelColor(44, 56).alpha(), 0);
}

TEST(FaceBustPainter, BounceLiftsAndStretchesTheBust) {
    // At scale 4 the eyes start at 184.3; a bounce of 1 lifts them by 1.8 and stretches about the
    // middle (224), so their top reaches 182.3.
    const auto layers = plainFace();
    const QImage still = paintBust({.layers = layers}, {352, 448});
    const QImage bounced = paintBust({.motion = {.bounce = 1}, .layers = layers}, {352, 448});
    EXPECT_FALSE(near(still.pixelColor(176, 183), kIris));
    EXPECT_TRUE(near(bounced.pixelColor(176, 183), kIris));
    EXPECT_TRUE(near(still.pixelColor(176, 186), kIris));
}

TEST(FaceBustPainter, BlinkingReplacesTheEyesWithClosedEyeStrokes) {
    const auto layers = plainFace();
    const QImage open = paintBust({.layers = layers}, {352, 448});
    const QImage closed = paintBust({.motion = {.blink = true}, .layers = layers}, {352, 448});
    // The middle of the first stroke: (10.25, 11) in the 47 x 18 eyes box.
    const int x = int((kFaceEyesRect.left + 10.25) * 4);
    const int y = int((kFaceEyesRect.top + 11) * 4);
    EXPECT_TRUE(near(open.pixelColor(x, y), kIris));
    EXPECT_TRUE(near(closed.pixelColor(x, y), QColor(0x33, 0x2A, 0x25), 24));
    int irisPixels = 0;
    for (int py = int(kFaceEyesRect.top * 4); py < int(kFaceEyesRect.bottom * 4); ++py)
        for (int px = int(kFaceEyesRect.left * 4); px < int(kFaceEyesRect.right * 4); ++px)
            irisPixels += near(closed.pixelColor(px, py), kIris, 30);
    EXPECT_EQ(irisPixels, 0);
    // Away from the strokes the face shows through where the eyes were.
    EXPECT_TRUE(
        near(closed.pixelColor(int((kFaceEyesRect.left + 23) * 4), int((kFaceEyesRect.top + 2) * 4)), kSkin));
}

TEST(FaceBustPainter, AgeLinesGrowFromTwentySixToFortyTwo) {
    struct Case {
        std::optional<double> age;
        double intensity;
    };
    const Case cases[] = {{std::nullopt, 0}, {20, 0}, {26, 0},       {34, 0.5},
                          {42, 1},           {50, 1}, {INFINITY, 0}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(faceAgeLineIntensity(c.age), c.intensity);

    // The middle of the upper forehead line at scale 4.
    const auto layers = plainFace();
    const int x = 44 * 4;
    const int y = int(27.75 * 4);
    const QColor young = paintBust({.age = 20, .layers = layers}, {352, 448}).pixelColor(x, y);
    const QColor middle = paintBust({.age = 34, .layers = layers}, {352, 448}).pixelColor(x, y);
    const QColor old = paintBust({.age = 60, .layers = layers}, {352, 448}).pixelColor(x, y);
    EXPECT_TRUE(near(young, kSkin, 0));
    EXPECT_LT(middle.red(), young.red());
    EXPECT_LT(old.red(), middle.red());
}

TEST(FaceBustPainter, VectorLayersAreScaledIntoTheirDestinationAndClipped) {
    auto layers = std::make_shared<FaceLayers>();
    // The picture is 100 x 100 red; its top-left 50 x 50 goes into (10, 10)-(30, 30).
    layers->draws.push_back(
        {.layer = FaceLayer::hair,
         .picture = picture(
             100, 100, [](ui::Canvas& c) { c.drawRect(ui::Rect::fromLTWH(0, 0, 100, 100), fill(Qt::red)); }),
         .source = ui::Rect::fromLTWH(0, 0, 50, 50),
         .destination = ui::Rect::fromLTWH(10, 10, 20, 20)});
    const QImage out = paintBust({.layers = layers}, {88, 112});
    EXPECT_TRUE(near(out.pixelColor(11, 11), Qt::red));
    EXPECT_TRUE(near(out.pixelColor(28, 28), Qt::red));
    EXPECT_EQ(out.pixelColor(31, 20).alpha(), 0);
    EXPECT_EQ(out.pixelColor(20, 31).alpha(), 0);
}

TEST(FaceBustPainter, RepaintsWhenWhatItDrawsChanges) {
    const auto layers = plainFace();
    const FaceBustPainter base({.age = 30, .layers = layers});
    struct Case {
        const char* name;
        FaceBustPainterProps props;
        bool repaint;
    };
    const Case cases[] = {
        {"same", {.age = 30, .layers = layers}, false},
        {"other layers object", {.age = 30, .layers = plainFace()}, true},
        {"age", {.age = 31, .layers = layers}, true},
        {"blink", {.age = 30, .motion = {.blink = true}, .layers = layers}, true},
        {"ratio", {.age = 30, .layers = layers, .pixelRatio = 2}, true},
        {"clip", {.age = 30, .layers = layers, .clip = FaceBustClip::oval}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaceBustPainter(c.props).shouldRepaint(base), c.repaint);
    }
}

TEST(ClosedEyesPath, ReadsTheLenientPathText) {
    const QPainterPath eyes = parseClosedEyesPath("M3 9 Q10 13 18 9 M29 9 Q36 13 44 9").qt();
    // Two open sub-paths, each a move and one curve (Qt keeps a quadratic as a cubic: three elements).
    ASSERT_EQ(eyes.elementCount(), 8);
    EXPECT_TRUE(eyes.elementAt(0).isMoveTo());
    EXPECT_EQ(QPointF(eyes.elementAt(0)), QPointF(3, 9));
    EXPECT_TRUE(eyes.elementAt(1).isCurveTo());
    EXPECT_EQ(QPointF(eyes.elementAt(3)), QPointF(18, 9));
    EXPECT_TRUE(eyes.elementAt(4).isMoveTo());
    EXPECT_EQ(QPointF(eyes.elementAt(7)), QPointF(44, 9));

    struct Case {
        const char* text;
        int elements;
    };
    const Case cases[] = {
        {"M0,0 10,0 10,10", 3},    // further pairs after M are lines
        {"M0 0 L5 5 6", 2},        // an incomplete pair is dropped
        {"M0 0 Q1 1 2", 1},        // so is an incomplete curve
        {"M0 0 C1 1 2 2 3 3", 4},  // a cubic
        {"M0 0 L4 0 L4 4 Z", 4},   // closing goes back to the start
        {"M-1.5-2 x L.5 y 3", 2},  // signs, bare fractions and stray letters
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseClosedEyesPath(c.text).qt().elementCount(), c.elements);
    }
    EXPECT_THROW(parseClosedEyesPath("M" + std::string(400, '9') + " 0"), ui::FormatError);
}

// Simple authored face parts for the gallery.
std::shared_ptr<FaceLayers> galleryFace(QColor skin, QColor hair) {
    auto layers = std::make_shared<FaceLayers>();
    layers->draws.push_back({.layer = FaceLayer::face,
                             .picture = picture(77, 112,
                                                [skin](ui::Canvas& c) {
                                                    c.drawOval(ui::Rect::fromLTWH(8, 14, 61, 86), fill(skin));
                                                    c.drawOval(ui::Rect::fromLTWH(2, 48, 12, 20), fill(skin));
                                                    c.drawOval(ui::Rect::fromLTWH(63, 48, 12, 20),
                                                               fill(skin));
                                                }),
                             .source = ui::Rect::fromLTWH(0, 0, 77, 112),
                             .destination = ui::Rect::fromLTRB(5.766, 0.9077, 82.766, 112)});
    QImage mouth(42, 12, QImage::Format_ARGB32_Premultiplied);
    mouth.fill(Qt::transparent);
    {
        QPainter p(&mouth);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x8A, 0x3B, 0x32), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(9, -6, 24, 14), -20 * 16, -140 * 16);
    }
    layers->draws.push_back({.layer = FaceLayer::mouth,
                             .image = ui::Image(std::move(mouth)),
                             .source = ui::Rect::fromLTWH(0, 0, 42, 12),
                             .destination = ui::Rect::fromLTRB(23.4332, 81, 65.4332, 93)});
    QImage eyes(47, 18, QImage::Format_ARGB32_Premultiplied);
    eyes.fill(Qt::transparent);
    {
        QPainter p(&eyes);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 5, 13, 8));
        p.drawEllipse(QRectF(30, 5, 13, 8));
        p.setBrush(QColor(0x3A, 0x2A, 0x1E));
        p.drawEllipse(QRectF(8, 5.5, 6, 7));
        p.drawEllipse(QRectF(33, 5.5, 6, 7));
    }
    layers->draws.push_back({.layer = FaceLayer::eyes,
                             .image = ui::Image(std::move(eyes)),
                             .source = ui::Rect::fromLTWH(0, 0, 47, 18),
                             .destination = kFaceEyesRect});
    layers->draws.push_back({.layer = FaceLayer::hair,
                             .picture = picture(76, 40,
                                                [hair](ui::Canvas& c) {
                                                    ui::Path cap;
                                                    cap.moveTo(6, 36);
                                                    cap.cubicTo(4, 8, 24, 2, 38, 2);
                                                    cap.cubicTo(52, 2, 72, 8, 70, 36);
                                                    cap.cubicTo(60, 20, 16, 20, 6, 36);
                                                    cap.close();
                                                    c.drawPath(cap, fill(hair));
                                                }),
                             .source = ui::Rect::fromLTWH(0, 0, 76, 40),
                             .destination = ui::Rect::fromLTWH(6, 3, 76, 40)});
    return layers;
}

TEST(FaceBustPainter, Gallery) {
    const auto light = galleryFace(QColor(0xF1, 0xC2, 0x9B), QColor(0x4A, 0x30, 0x1C));
    const auto dark = galleryFace(QColor(0x8D, 0x5A, 0x3B), QColor(0x1C, 0x14, 0x10));
    const FaceBustPainterProps busts[] = {
        {.layers = light},
        {.age = 50, .layers = dark, .clip = FaceBustClip::oval},
        {.motion = {.blink = true}, .layers = light},
        {.age = 34, .motion = {.bounce = 1}, .layers = dark},
        {.layers = light, .pixelRatio = 0.5},
    };
    const double ratio = 2;
    QImage sheet(int(5 * 100 * ratio), int(120 * ratio), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x20, 0x24, 0x2C));
    {
        QPainter qp(&sheet);
        ui::Canvas canvas(qp);
        canvas.scale(ratio, ratio);
        for (const auto& bust : busts) {
            canvas.drawRect(ui::Rect::fromLTWH(4, 4, 92, 112), fill(QColor(0x2E, 0x34, 0x40)));
            canvas.save();
            canvas.translate(6, 4);
            FaceBustPainter(bust).paint(canvas, {88, 112});
            canvas.restore();
            canvas.translate(100, 0);
        }
    }
    const auto result = ui::compareWithGolden(sheet, "face_busts.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
