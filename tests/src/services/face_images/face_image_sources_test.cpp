// Face image sources: fetch addresses, data URIs, downloads over the real transport against a
// loopback server, SVG rasters (hostile sizes included) and face-part pictures with and without a
// compiler.
#include "src/services/face_images/face_image_sources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "tests/toolkit/platform/loopback_http_server.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::ReceivedRequest;

TEST(ImageFetchUrl, RewritesOnlyWhatItsRulesName) {
    ImageFetchUrlSettings settings;
    settings.siteHosts = {"hoopvale.com", "www.hoopvale.com"};
    settings.bucketHostPattern = R"(^[a-z0-9-]+\.bucket\.example\.net$)";
    const ImageFetchUrlOptions desktop{};
    const ImageFetchUrlOptions web{.isWeb = true, .pageOrigin = "https://hoopvale.com"};
    const ImageFetchUrlOptions devDesktop{.usesDevProxies = true};
    const ImageFetchUrlOptions devWeb{
        .isWeb = true, .pageOrigin = "http://localhost:8080", .usesDevProxies = true};
    struct Case {
        const char* name;
        std::string url;
        ImageFetchUrlOptions options;
        std::string expected;
    };
    const Case cases[] = {
        {"relative", "/x.png", web, "/x.png"},
        {"data URI", "data:image/png;base64,QUJD", web, "data:image/png;base64,QUJD"},
        {"ftp", "ftp://cdn.example.com/a.png", web, "ftp://cdn.example.com/a.png"},
        {"not a URL", "http://exa mple.com/a b", web, "http://exa mple.com/a b"},
        {"desktop never marks", "https://cdn.example.com/a.png?x=1", desktop,
         "https://cdn.example.com/a.png?x=1"},
        {"web, other origin", "https://cdn.example.com/a.png?x=1&x=2&y=3", web,
         "https://cdn.example.com/a.png?x=1&x=2&y=3&hvrive=1"},
        {"web, mark replaced", "https://cdn.example.com/a.png?hvrive=0&x=1", web,
         "https://cdn.example.com/a.png?x=1&hvrive=1"},
        {"web, same origin", "https://HOOPVALE.com:443/a.png", web, "https://HOOPVALE.com:443/a.png"},
        {"web, same host other port", "https://hoopvale.com:8443/a.png", web,
         "https://hoopvale.com:8443/a.png?hvrive=1"},
        {"web without a page origin", "https://hoopvale.com/a.png", ImageFetchUrlOptions{.isWeb = true},
         "https://hoopvale.com/a.png?hvrive=1"},
        {"site image proxied", "https://hoopvale.com/images/a/b.png?v=2", devDesktop,
         "/hv-images/a/b.png?v=2"},
        {"site image without query", "https://www.hoopvale.com/images/c.png", devWeb, "/hv-images/c.png"},
        {"site page not proxied", "https://hoopvale.com/imagesx/c.png", devDesktop,
         "https://hoopvale.com/imagesx/c.png"},
        {"bucket on the web", "https://faces-1.bucket.example.net/p/1.png?s=9", devWeb,
         "/hv-ovh/faces-1.bucket.example.net/p/1.png?s=9"},
        {"bucket on the desktop", "https://faces-1.bucket.example.net/p/1.png", devDesktop,
         "https://faces-1.bucket.example.net/p/1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageFetchUrl(c.url, c.options, settings), c.expected);
    }
}

TEST(DecodeDataUri, AcceptsBase64DataUrisInAnyCase) {
    struct Case {
        const char* text;
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"data:image/png;base64,QUJD", QByteArray("ABC")},  {"DATA:IMAGE/PNG;BASE64,QUJD", QByteArray("ABC")},
        {"data:;base64,QUJDRA==", QByteArray("ABCD")},      {"data:image/png,QUJD", std::nullopt},
        {"data:image/png;base64,", std::nullopt},           {"data:image/png;base64,Q$JD", std::nullopt},
        {"data:image/png;base64,QUJD\nQUJD", std::nullopt}, {"https://example.com/a.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeDataUri(c.text), c.expected);
    }
}

std::optional<int> fetchStatus(const ui::Future<QByteArray>& future, std::string* url = nullptr) {
    try {
        std::rethrow_exception(future.errorPtr());
    } catch (const ImageFetchException& e) {
        if (url) *url = e.url();
        EXPECT_EQ(std::string(e.what()).rfind("image fetch failed: ", 0), 0u);
        return e.statusCode();
    }
}

TEST(FetchImageBytes, FailuresCarryTheStatusAndTheUrl) {
    ui::FakeClock clock;
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.setHandler([](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        if (request.target == "/face.png") {
            exchange->reply(200, "png bytes", {{"Content-Type", "image/png"}});
        } else {
            exchange->reply(404, "missing", {{"Content-Type", "text/plain"}});
        }
    });

    auto good = fetchImageBytes(server.origin() + "/face.png");
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, good));
    ASSERT_TRUE(good.hasValue());
    EXPECT_EQ(good.get(), QByteArray("png bytes"));

    const std::string missingUrl = server.origin() + "/missing.png";
    auto missing = fetchImageBytes(missingUrl);
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, missing));
    std::string url;
    EXPECT_EQ(fetchStatus(missing, &url), 404);
    EXPECT_EQ(url, missingUrl);

    // A port nobody listens on.
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    auto refused = fetchImageBytes("http://127.0.0.1:" + std::to_string(closedPort) + "/face.png");
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, refused));
    EXPECT_EQ(fetchStatus(refused), std::nullopt);

    // Local files are not image addresses.
    auto file = fetchImageBytes("file:///etc/hostname");
    clock.flushMicrotasks();
    ASSERT_TRUE(file.isComplete());
    EXPECT_EQ(fetchStatus(file), std::nullopt);
    EXPECT_EQ(server.requests().size(), 2u);
}

std::optional<QImage> rasterize(const QByteArray& svg) {
    auto future = rasterizeSvgToPng(svg);
    EXPECT_TRUE(future.isComplete());
    if (!future.get()) return std::nullopt;
    QImage image;
    EXPECT_TRUE(image.loadFromData(*future.get(), "PNG"));
    return image;
}

TEST(RasterizeSvgToPng, DrawsAtTheDocumentSizeWithinBounds) {
    const auto small = rasterize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
        <rect width="20" height="10" fill="#ff0000"/></svg>)");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(20, 10));
    EXPECT_EQ(small->pixelColor(10, 5), QColor(255, 0, 0));

    const auto empty = rasterize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), QSize(256, 256));

    // A remote document declaring an enormous size is drawn scaled down, not allocated at that size.
    const auto huge = rasterize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="50000">
        <rect width="100000" height="50000" fill="#00ff00"/></svg>)");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->size(), QSize(kMaxSvgRasterSide, kMaxSvgRasterSide / 2));
    EXPECT_EQ(huge->pixelColor(4000, 2000), QColor(0, 255, 0));

    EXPECT_FALSE(rasterize("not an svg at all"));
    EXPECT_FALSE(rasterize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect wid)"));
}

TEST(RasterizeSvgToPng, RefusesDocumentsThatWouldReadFilesOrDrawForSeconds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("red.png");
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path, "PNG"));
    EXPECT_FALSE(
        rasterize(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
        width="20" height="20"><image width="20" height="20" xlink:href=")" +
                  path.toUtf8() + R"("/></svg>)"));

    // 1,000 translucent shapes over the whole of a 4096-pixel canvas.
    QByteArray heavy = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="4096">)";
    for (int i = 0; i < 1000; ++i)
        heavy += R"(<rect width="4096" height="4096" fill="#ff0000" fill-opacity="0.01"/>)";
    heavy += "</svg>";
    EXPECT_FALSE(rasterize(heavy));
    // The same shapes on a face-sized canvas are drawn.
    heavy.replace("4096", "256");
    const auto face = rasterize(heavy);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->size(), QSize(256, 256));
}

class FaceVectorPartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("faces/eyes");
        write("faces/eyes/1.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="47" height="18">
            <ellipse cx="23" cy="9" rx="20" ry="6" fill="#332a25"/></svg>)");
        write("faces/eyes/broken.svg", "<svg");
        debugResetFaceSvgFallbackLog();
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ui::Future<FaceVectorPart> load(const std::string& key, FaceSvgCompiler compiler = nullptr) {
        auto future = loadFaceVectorPart(key, {.compiler = std::move(compiler), .assets = &assets});
        clock.drainWorkers();
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
        return future;
    }

    ui::FakeClock clock;
    QTemporaryDir dir;
    ui::PackagedAssetBundle assets{dir.path().toStdString()};
};

TEST_F(FaceVectorPartTest, LoadsOnTheUiThreadOrThroughACompiler) {
    for (bool compiled : {false, true}) {
        SCOPED_TRACE(compiled ? "compiled" : "main thread");
        auto part = load("faces/eyes/1.svg", compiled ? workerFaceSvgCompiler() : nullptr);
        ASSERT_TRUE(part.hasValue());
        EXPECT_EQ(part.get().size, (ui::Size{47, 18}));
        const ui::Image raster = part.get().picture->toImageSync(47, 18);
        EXPECT_EQ(raster.qimage().pixelColor(23, 9), QColor(0x33, 0x2a, 0x25));
    }
    // Without a compiler, asset and document errors reach the caller.
    EXPECT_TRUE(load("faces/eyes/none.svg").hasError());
    EXPECT_TRUE(load("faces/eyes/broken.svg").hasError());
}

TEST_F(FaceVectorPartTest, ACompilerFailureFallsBackAndIsLoggedOnce) {
    int calls = 0;
    FaceSvgCompiler failing = [&calls](const std::string&, const QByteArray&) {
        ++calls;
        return ui::Future<QByteArray>::error(std::runtime_error("no worker"));
    };
    ui::DebugLogCapture log;
    for (int i = 0; i < 2; ++i) {
        auto part = load("faces/eyes/1.svg", failing);
        ASSERT_TRUE(part.hasValue());
        EXPECT_EQ(part.get().size, (ui::Size{47, 18}));
    }
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[hv:performance] face-svg-worker fallback=main-thread reason=no worker");
}

}  // namespace
}  // namespace hv
