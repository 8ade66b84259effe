// Image handles (clone identity, dispose, live count), decoding and encoding, animated frames, SVG pictures.
#include "toolkit/painting/image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "pixel_helpers.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/painting/svg_picture.h"

using namespace ui;
using namespace painting_test;

namespace {

QImage solid(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor::fromRgba(c));
    return img;
}

QByteArray encode(const QImage& img, const char* format) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    if (!w.write(img)) return {};
    return out;
}

// A 2x2, two-frame animated GIF (red, then blue; 50 ms and 70 ms; looping forever). The LZW stream
// sends a clear code before every pixel so that the code width stays at 3 bits.
QByteArray twoFrameGif() {
    QByteArray g("GIF89a", 6);
    auto u16 = [&](int v) {
        g.append(char(v & 0xff));
        g.append(char((v >> 8) & 0xff));
    };
    u16(2);
    u16(2);
    g.append(char(0x91)).append(char(0)).append(char(0));
    const unsigned char palette[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0};
    g.append(reinterpret_cast<const char*>(palette), sizeof palette);
    g.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int frame = 0; frame < 2; ++frame) {
        g.append("\x21\xF9\x04\x00", 4);
        u16(frame == 0 ? 5 : 7);
        g.append(char(0)).append(char(0));
        g.append(char(0x2C));
        u16(0);
        u16(0);
        u16(2);
        u16(2);
        g.append(char(0));
        g.append(char(2));  // minimum code size
        std::vector<int> codes;
        for (int i = 0; i < 4; ++i) {
            codes.push_back(4);
            codes.push_back(frame);
        }
        codes.push_back(5);
        QByteArray data;
        uint32_t acc = 0;
        int bits = 0;
        for (int c : codes) {
            acc |= uint32_t(c) << bits;
            bits += 3;
            while (bits >= 8) {
                data.append(char(acc & 0xff));
                acc >>= 8;
                bits -= 8;
            }
        }
        if (bits > 0) data.append(char(acc & 0xff));
        g.append(char(data.size())).append(data).append(char(0));
    }
    g.append(char(0x3B));
    return g;
}

}  // namespace

TEST(Image, ClonesShareIdentityAndDisposeCounts) {
    int before = Image::debugLiveHandleCount();
    {
        Image a(solid(3, 2, 0xFF00FF00));
        Image b = a.clone();
        Image other(solid(3, 2, 0xFF00FF00));
        EXPECT_TRUE(b.isCloneOf(a));
        EXPECT_TRUE(a.isCloneOf(b));
        EXPECT_FALSE(other.isCloneOf(a));
#ifndef NDEBUG
        EXPECT_EQ(Image::debugLiveHandleCount(), before + 3);
#endif
        a.dispose();
        a.dispose();  // twice is harmless
        EXPECT_TRUE(a.debugDisposed());
        EXPECT_FALSE(a.isCloneOf(b));
        EXPECT_EQ(b.width(), 3);  // the pixels live on while a handle remains
        EXPECT_EQ(a.width(), 0);
        EXPECT_THROW(a.clone(), std::logic_error);
        Image moved = std::move(b);
        EXPECT_TRUE(b.debugDisposed());
        EXPECT_EQ(moved.height(), 2);
#ifndef NDEBUG
        EXPECT_EQ(Image::debugLiveHandleCount(), before + 2);
#endif
    }
    EXPECT_EQ(Image::debugLiveHandleCount(), before);
}

TEST(Image, EncodesPngAndReadsRgba) {
    QImage px(2, 1, QImage::Format_ARGB32);
    px.setPixel(0, 0, qRgba(255, 0, 0, 255));
    px.setPixel(1, 0, qRgba(0, 0, 255, 128));
    Image img(px);
    QByteArray straight = img.toByteData(ImageByteFormat::rawStraightRgba);
    ASSERT_EQ(straight.size(), 8);
    EXPECT_EQ(uint8_t(straight[0]), 255);
    EXPECT_EQ(uint8_t(straight[3]), 255);
    EXPECT_EQ(uint8_t(straight[6]), 255);  // blue channel, straight
    EXPECT_EQ(uint8_t(straight[7]), 128);
    QByteArray premul = img.toByteData(ImageByteFormat::rawRgba);
    EXPECT_EQ(uint8_t(premul[6]), 128);

    QByteArray png = img.encodePng();
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    Image back = decodeImage(png);
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.toByteData(ImageByteFormat::rawStraightRgba), straight);
}

TEST(Image, DecodesFormatsAndScalesToATargetSize) {
    QImage src = solid(40, 20, 0xFF3366CC);
    for (const char* format : {"PNG", "JPEG", "WEBP"}) {
        QByteArray bytes = encode(src, format);
        if (bytes.isEmpty()) {
            ADD_FAILURE() << "cannot encode " << format << " (image-format plugin missing?)";
            continue;
        }
        Image img = decodeImage(bytes, 20);
        EXPECT_EQ(img.width(), 20) << format;
        EXPECT_EQ(img.height(), 10) << format;
        EXPECT_TRUE(near(argbAt(img.qimage(), 5, 5), 0xFF3366CC, 6)) << format;
    }
    EXPECT_THROW(decodeImage(QByteArray("not an image")), ImageDecodeError);
    EXPECT_THROW(Codec(QByteArray("\x89PNG broken")), ImageDecodeError);
}

TEST(Codec, DeliversAnimatedFramesWithDurations) {
    Codec codec(twoFrameGif());
    EXPECT_EQ(codec.frameCount(), 2);
    EXPECT_TRUE(codec.isAnimated());
    EXPECT_EQ(codec.repetitionCount(), -1);
    FrameInfo first = codec.getNextFrame();
    EXPECT_EQ(first.duration.count(), 50);
    EXPECT_EQ(argbAt(first.image.qimage(), 1, 1), 0xFFFF0000u);
    FrameInfo second = codec.getNextFrame();
    EXPECT_EQ(second.duration.count(), 70);
    EXPECT_EQ(argbAt(second.image.qimage(), 0, 0), 0xFF0000FFu);
    FrameInfo again = codec.getNextFrame();  // wraps around
    EXPECT_EQ(argbAt(again.image.qimage(), 0, 0), 0xFFFF0000u);

    Codec still(encode(solid(2, 2, 0xFF000000), "PNG"));
    EXPECT_EQ(still.frameCount(), 1);
    EXPECT_FALSE(still.isAnimated());
}

namespace {
const QByteArray kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
    "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/></svg>";
}

TEST(SvgPicture, RecordsAtIntrinsicSizeAndRasterises) {
    SvgPictureInfo info = loadSvgPicture(kSvg);
    EXPECT_EQ(info.size, (Size{40, 20}));
    Image img = info.picture->toImageSync(40, 20);
    EXPECT_EQ(argbAt(img.qimage(), 5, 5), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(img.qimage(), 30, 5), 0);
    EXPECT_THROW(loadSvgPicture("<svg"), SvgLoadError);
}

TEST(SvgPicture, NothingOutsideTheDocumentIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("red.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encode(solid(20, 20, 0xFFFF0000), "PNG"));
    }
    const auto document = [](const QByteArray& body) {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
               "width='20' height='20'>" +
               body + "</svg>";
    };
    const QByteArray inlinePng =
        "data:image/png;base64," + encode(solid(20, 20, 0xFF0000FF), "PNG").toBase64();
    // An inline image is drawn; a local file is not, however it is named.
    const SvgPictureInfo drawn =
        loadSvgPicture(document("<image width='20' height='20' xlink:href='" + inlinePng + "'/>"));
    EXPECT_EQ(argbAt(drawn.picture->toImageSync(20, 20).qimage(), 10, 10), 0xFF0000FFu);
    const QByteArray local = path.toUtf8();
    EXPECT_THROW(loadSvgPicture(document("<image width='20' height='20' xlink:href='" + local + "'/>")),
                 SvgLoadError);

    struct Case {
        const char* name;
        QByteArray svg;
        bool refused;
    };
    QByteArray crowded;
    for (int i = 0; i < 10'000; ++i) crowded += "<g/>";
    const Case cases[] = {
        {"a fragment", document("<defs><rect id='r' width='5' height='5'/></defs><use xlink:href='#r'/>"),
         false},
        {"an inline raster image", document("<image xlink:href='" + inlinePng + "'/>"), false},
        {"a gradient in a fill", document("<rect fill=\"url('#g')\" width='5' height='5'/>"), false},
        {"an absolute path", document("<image xlink:href='" + local + "'/>"), true},
        {"a file URL", document("<image href='file://" + local + "'/>"), true},
        {"a relative path", document("<image href='red.png'/>"), true},
        {"an undeclared prefix",
         "<svg xmlns='http://www.w3.org/2000/svg'><image xlink:href='" + local + "'/></svg>", true},
        {"an SVG inside a data URI",
         document("<image xlink:href='data:image/png;base64," +
                  document("<image href='" + local + "'/>").toBase64() + "'/>"),
         true},
        {"a file in a fill", document("<rect fill='url(" + local + "#g)' width='5' height='5'/>"), true},
        {"a style sheet import", document("<style>@import url(x.css);</style>"), true},
        {"an external entity",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM '" + local +
             "'>]><svg xmlns='http://www.w3.org/2000/svg'>&e;</svg>",
         true},
        {"not XML", "<svg", true},
        {"the element budget", document(crowded.left(crowded.size() - 4)), false},
        {"one element over", document(crowded), true},
        {"past the byte budget", document("<!--" + QByteArray(2 * 1024 * 1024, 'x') + "-->"), true},
    };
    for (const Case& c : cases) {
        const SvgCheck check = checkSvgDocument(c.svg);
        EXPECT_EQ(check.problem.has_value(), c.refused) << c.name << ": " << check.problem.value_or("");
    }
}

TEST(Image, TheGenericCodecDecodesOnlyRasterFormats) {
    EXPECT_THROW(decodeImage(kSvg), ImageDecodeError);
    EXPECT_THROW(Codec{kSvg}, ImageDecodeError);
    EXPECT_FALSE(readImageSize(kSvg).has_value());
    EXPECT_FALSE(clientImageFormat(kSvg).has_value());
    EXPECT_EQ(clientImageFormat(encode(solid(2, 2, 0xFF000000), "PNG")), QByteArray("png"));
    EXPECT_EQ(clientImageFormat(twoFrameGif()), QByteArray("gif"));
    // Formats Qt has plugins for but the client never uses are refused too.
    const QByteArray tiff = encode(solid(2, 2, 0xFF000000), "TIFF");
    ASSERT_FALSE(tiff.isEmpty());
    EXPECT_THROW(decodeImage(tiff), ImageDecodeError);
}

TEST(SvgPicture, CompiledBytesRoundTrip) {
    QByteArray compiled = compileSvg(kSvg);
    SvgPictureInfo info = loadCompiledSvg(compiled);
    EXPECT_EQ(info.size, (Size{40, 20}));
    EXPECT_EQ(argbAt(info.picture->toImageSync(40, 20).qimage(), 5, 5), 0xFFFF0000u);
    EXPECT_THROW(loadCompiledSvg(QByteArray("garbage")), SvgLoadError);
}

TEST(SvgPicture, LoadsOnAWorker) {
    FakeClock clock;
    auto future = loadSvgPictureAsync(kSvg);
    clock.drainWorkers();
    clock.flushMicrotasks();
    ASSERT_TRUE(future.isComplete());
    EXPECT_EQ(future.get().size, (Size{40, 20}));
}
