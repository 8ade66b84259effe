// The web image view: idle prewarm of the mip level it will draw, levels shared between views, images
// from assets, files, data URIs and a loopback server, hostile images, animated images following the
// ticker mode, gapless switching and sizing.
#include "src/design_system/images/web_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "src/design_system/images/render_web_image.h"
#include "src/design_system/images/web_image_mips.h"
#include "src/services/face_images/face_image_sources.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "toolkit/core/guard.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/network_image.h"
#include "toolkit/views/ticker_mode.h"
#include "toolkit/views/view_tree.h"

namespace hv {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::ReceivedRequest;
using ui::make;

QByteArray png(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

std::uint32_t crc32(const QByteArray& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header declares width x height pixels (its one row of data does not match).
QByteArray pngDeclaring(std::uint32_t width, std::uint32_t height) {
    QByteArray bytes = png(1, 1, Qt::red);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put32(16, width);  // IHDR data starts after the signature (8), length (4) and type (4)
    put32(20, height);
    put32(29, crc32(bytes.mid(12, 17)));
    return bytes;
}

// A 1x1 GIF alternating red and blue every 100 ms, looping forever.
QByteArray animatedGif(int frames) {
    QByteArray b("GIF89a");
    const char screen[] = {1, 0, 1, 0, char(0x80), 0, 0};
    b.append(screen, sizeof screen);
    const char palette[] = {char(0xFF), 0, 0, 0, 0, char(0xFF)};
    b.append(palette, sizeof palette);
    b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < frames; ++i) {
        const char gce[] = {0x21, char(0xF9), 4, 0, 10, 0, 0, 0};
        b.append(gce, sizeof gce);
        const char descriptor[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0};
        b.append(descriptor, sizeof descriptor);
        const char data[] = {2, 2, char(i % 2 == 0 ? 0x44 : 0x4C), 1, 0};
        b.append(data, sizeof data);
    }
    b.append(char(0x3B));
    return b;
}

ui::ImageProviderPtr memory(const QByteArray& bytes, double scale = 1.0) {
    return std::make_shared<const ui::MemoryImage>(bytes, scale);
}

class WebImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ImageCache::instance().clear();
        WebImageMips::debugClear();
        previous_ = ui::setExceptionReporter([](std::string_view, const std::exception_ptr&) {});
    }
    void TearDown() override {
        ui::setExceptionReporter(previous_);
        ui::ImageCache::instance().clear();
        WebImageMips::debugClear();
    }

    std::vector<RenderWebImage*> renderImages() {
        std::vector<RenderWebImage*> found;
        std::function<void(ui::RenderObject&)> walk = [&](ui::RenderObject& o) {
            if (auto* r = dynamic_cast<RenderWebImage*>(&o)) found.push_back(r);
            o.visitChildren(walk);
        };
        walk(tester.tree().renderView());
        return found;
    }
    RenderWebImage& renderImage() {
        auto all = renderImages();
        if (all.empty()) throw std::runtime_error("no web image");
        return *all.front();
    }
    QColor shownColor() { return renderImage().image()->qimage().pixelColor(0, 0); }
    // Lets decoding finish and delivers its result between frames, then runs a frame.
    void decodeAndPump() {
        tester.clock().drainWorkers();
        tester.pump();
    }

    ui::ViewTester tester{{.size = {200, 200}, .semantics = false}};

private:
    ui::ExceptionReporter previous_;
};

TEST_F(WebImageTest, TheLevelToDrawIsBuiltWhileIdleAndSharedBetweenViews) {
    const auto image = memory(png(400, 400, Qt::darkGreen));
    auto view = [&](int count) {
        std::vector<ui::ViewPtr> children;
        for (int i = 0; i < count; ++i)
            children.push_back(
                make<WebImage>({.image = image, .width = 40, .height = 40, .fit = ui::BoxFit::contain}));
        return make<ui::Column>({.children = children});
    };
    tester.pump(view(1));
    EXPECT_EQ(renderImage().image(), nullptr);

    // The frame arrives between frames: level 3 (50 x 50) is built before anything paints.
    tester.clock().drainWorkers();
    EXPECT_EQ(WebImageMips::debugLiveCount(), 0u);
    ASSERT_EQ(WebImageMips::debugIdleCount(), 1u);
    tester.pump();
    RenderWebImage& first = renderImage();
    ASSERT_TRUE(first.image());
    auto set = WebImageMips::debugFind(*first.image());
    ASSERT_TRUE(set);
    EXPECT_EQ(set->builtLevels(), 3);
    EXPECT_EQ(set->level(3).width(), 50);
    EXPECT_EQ(set->refs(), 1);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 0u);

    // A second view of the same image draws from the same chain.
    tester.pump(view(2));
    EXPECT_EQ(WebImageMips::debugLiveCount(), 1u);
    EXPECT_EQ(set->refs(), 2);

    // When no view shows it any more, the chain is parked with its levels.
    tester.pump(make<ui::SizedBox>({}));
    EXPECT_EQ(WebImageMips::debugLiveCount(), 0u);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 1u);
    EXPECT_EQ(set->builtLevels(), 3);
}

TEST_F(WebImageTest, ImagesComeFromAssetsFilesDataUrisAndTheNetwork) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("assets/images");
    QFile asset(dir.filePath("assets/images/crest.png"));
    ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
    asset.write(png(30, 20, Qt::red));
    asset.close();
    const QByteArray previousAssets = qgetenv("HV_ASSETS_DIR");
    qputenv("HV_ASSETS_DIR", dir.filePath("assets").toUtf8());

    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.setHandler([](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        if (request.target == "/logo.png") {
            exchange->reply(200, png(12, 8, Qt::blue).toStdString(), {{"Content-Type", "image/png"}});
        } else {
            exchange->reply(404, "missing", {{"Content-Type", "text/plain"}});
        }
    });

    const std::string dataUri = "data:image/png;base64," + png(6, 4, Qt::green).toBase64().toStdString();
    struct Case {
        const char* name;
        ui::ImageProviderPtr provider;
        ui::Size size;
        QColor color;
    };
    const Case cases[] = {
        {"asset", std::make_shared<const ui::AssetImage>("images/crest.png"), {30, 20}, Qt::red},
        {"file",
         std::make_shared<const ui::FileImage>(dir.filePath("assets/images/crest.png"), 2.0),
         {15, 10},
         Qt::red},
        {"data URI", memory(*decodeDataUri(dataUri)), {6, 4}, Qt::green},
        {"network",
         std::make_shared<const ui::NetworkImage>(server.origin() + "/logo.png"),
         {12, 8},
         Qt::blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tester.pump(
            make<ui::Center>({.child = make<WebImage>({.image = c.provider, .fit = ui::BoxFit::contain})}));
        ASSERT_TRUE(testing_http::pumpUntil(tester.clock(), [&] {
            tester.clock().drainWorkers();
            tester.pump();
            return renderImage().image() != nullptr;
        }));
        EXPECT_EQ(renderImage().size(), c.size);
        EXPECT_EQ(shownColor(), c.color);
    }
    EXPECT_EQ(server.requests().size(), 1u);
    qputenv("HV_ASSETS_DIR", previousAssets);
}

TEST_F(WebImageTest, HostileImagesShowTheErrorViewOrNothing) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(404, "missing", {{"Content-Type", "text/plain"}});
    });
    const QByteArray whole = png(64, 64, Qt::red);
    struct Case {
        const char* name;
        ui::ImageProviderPtr provider;
    };
    const Case cases[] = {
        {"truncated", memory(whole.left(whole.size() / 2))},
        {"huge dimensions", memory(pngDeclaring(100000, 100000))},
        {"not an image", memory("<html>nope</html>")},
        {"wrong scheme", std::make_shared<const ui::NetworkImage>("file:///etc/passwd")},
        {"missing on the server", std::make_shared<const ui::NetworkImage>(server.origin() + "/gone.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = [&](bool withErrorView) {
            return make<ui::Center>({.child = make<WebImage>({
                                         .image = c.provider,
                                         .width = 40,
                                         .height = 40,
                                         .errorBuilder = withErrorView ? [](ui::BuildContext&, std::exception_ptr) {
                                             return ui::ViewPtr(make<ui::SizedBox>(
                                                 {.width = 10, .height = 10, .key = ui::ValueKey("image-failed")}));
                                         } : std::function<ui::ViewPtr(ui::BuildContext&, std::exception_ptr)>(),
                                     })});
        };
        tester.pump(view(true));
        ASSERT_TRUE(testing_http::pumpUntil(tester.clock(), [&] {
            tester.clock().drainWorkers();
            tester.pump();
            return tester.find(ui::byKey("image-failed")).exists();
        }));
        EXPECT_TRUE(renderImages().empty());

        // Without an error view the box keeps its size and shows nothing.
        tester.pump(view(false));
        EXPECT_EQ(renderImage().size(), (ui::Size{40, 40}));
        EXPECT_EQ(renderImage().image(), nullptr);
        EXPECT_EQ(tester.renderImage().pixelColor(100, 100).alpha(), 0);
    }
}

TEST_F(WebImageTest, AnimatedImagesStopWhileTickersAreOff) {
    const auto gif = memory(animatedGif(4));
    auto view = [&](bool tickers) {
        return make<ui::TickerMode>(
            {.enabled = tickers, .child = make<WebImage>({.image = gif, .width = 20, .height = 20})});
    };
    tester.pump(view(true));
    decodeAndPump();
    ASSERT_TRUE(renderImage().image());
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    tester.pump(ui::milliseconds(100));
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
    EXPECT_TRUE(renderImage().animated());

    tester.pump(view(false));
    tester.pump(ui::milliseconds(350));
    EXPECT_EQ(shownColor(), QColor(Qt::blue));

    tester.pump(view(true));
    tester.pump(ui::milliseconds(100));
    EXPECT_EQ(shownColor(), QColor(Qt::red));
}

TEST_F(WebImageTest, GaplessSwitchingKeepsTheOldFrameUntilTheNewOneArrives) {
    for (bool gapless : {true, false}) {
        SCOPED_TRACE(gapless ? "gapless" : "with a gap");
        ui::ImageCache::instance().clear();
        auto view = [&](QColor color) {
            return make<WebImage>(
                {.image = memory(png(4, 4, color)), .width = 20, .height = 20, .gaplessPlayback = gapless});
        };
        tester.pump(view(Qt::red));
        decodeAndPump();
        ASSERT_TRUE(renderImage().image());
        tester.pump(view(Qt::blue));
        if (gapless) {
            ASSERT_TRUE(renderImage().image());
            EXPECT_EQ(shownColor(), QColor(Qt::red));
        } else {
            EXPECT_EQ(renderImage().image(), nullptr);
        }
        decodeAndPump();
        EXPECT_EQ(shownColor(), QColor(Qt::blue));
        tester.pump(make<ui::SizedBox>({}));
    }
}

TEST_F(WebImageTest, WithoutASizeTheImageTakesItsLogicalSize) {
    struct Case {
        const char* name;
        double scale;
        std::optional<double> width;
        ui::Size expected;
    };
    const Case cases[] = {
        {"natural", 1, std::nullopt, {8, 4}},
        {"scale 2", 2, std::nullopt, {4, 2}},
        {"width given", 1, 16, {16, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tester.pump(make<ui::Center>(
            {.child = make<WebImage>({.image = memory(png(8, 4, Qt::red), c.scale), .width = c.width})}));
        decodeAndPump();
        EXPECT_EQ(renderImage().size(), c.expected);
    }
}

}  // namespace
}  // namespace hv
