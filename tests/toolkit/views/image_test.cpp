// Image providers, streams, the image cache and the image view: loading from memory, files and assets,
// sharing through the cache, errors, animated images that pause with the ticker mode.
#include "toolkit/views/image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "scope_test_support.h"
#include "toolkit/core/guard.h"
#include "toolkit/painting/image.h"
#include "toolkit/rendering/image_box.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/text.h"
#include "toolkit/views/ticker_mode.h"

using namespace ui;
using uitest::TreeHarness;

namespace {

QByteArray png(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A 1x1 GIF that alternates red and blue every `delayCs` hundredths of a second, `frames` frames, looping
// forever.
QByteArray animatedGif(int frames, int delayCs = 10) {
    QByteArray b("GIF89a");
    const char screen[] = {1, 0, 1, 0, char(0x80), 0, 0};  // 1x1, 2-colour global table
    b.append(screen, sizeof screen);
    const char palette[] = {char(0xFF), 0, 0, 0, 0, char(0xFF)};  // red, blue
    b.append(palette, sizeof palette);
    b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever
    for (int i = 0; i < frames; ++i) {
        const char gce[] = {0x21, char(0xF9), 4, 0, char(delayCs & 0xFF), char(delayCs >> 8), 0, 0};
        b.append(gce, sizeof gce);
        const char descriptor[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0};
        b.append(descriptor, sizeof descriptor);
        const char data[] = {2, 2, char(i % 2 == 0 ? 0x44 : 0x4C), 1, 0};  // one pixel of index 0 or 1
        b.append(data, sizeof data);
    }
    b.append(char(0x3B));
    return b;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageCache::instance().clear();
        ImageCache::instance().setMaximumSize(1000);
        ImageCache::instance().setMaximumSizeBytes(100u << 20);
        // Load failures are reported; the tests look at them instead of the log.
        previous_ = setExceptionReporter([this](std::string_view context, const std::exception_ptr& e) {
            reported.push_back(std::string(context) + ": " + describeException(e));
        });
    }
    void TearDown() override {
        setExceptionReporter(previous_);
        ImageCache::instance().clear();
    }
    // Lets the workers finish and delivers their results, then runs a frame.
    static void settle(TreeHarness& h) {
        h.clock.drainWorkers();
        h.frame();
    }
    std::vector<std::string> reported;

private:
    ExceptionReporter previous_;
};

TEST_F(ImageTest, MemoryImageAppearsOnceDecoded) {
    TreeHarness h;
    h.pump(make<Center>({.child = ImageView::memory(png(8, 4, Qt::red))}));
    RenderImage& r = h.renderObject<RenderImage>();
    EXPECT_EQ(r.image(), nullptr);  // decoding happens on a worker
    EXPECT_EQ(r.size(), Size{});

    settle(h);
    ASSERT_NE(r.image(), nullptr);
    EXPECT_EQ(r.size(), (Size{8, 4}));
    EXPECT_EQ(h.tree.toImage().pixelColor(200, 150), QColor(Qt::red));

    // Given width: the height follows the ratio; scale 2 halves the natural size.
    h.pump(make<Center>({.child = ImageView::memory(png(8, 4, Qt::red), {.width = 16})}));
    EXPECT_EQ(h.renderObject<RenderImage>().size(), (Size{16, 8}));
    h.pump(make<Center>({.child = ImageView::memory(png(8, 4, Qt::red), {}, 2.0)}));
    settle(h);
    EXPECT_EQ(h.renderObject<RenderImage>().size(), (Size{4, 2}));
}

TEST_F(ImageTest, EqualSourcesShareOneDecode) {
    const QByteArray bytes = png(6, 6, Qt::green);
    TreeHarness h;
    h.pump(make<Column>({.children = {ImageView::memory(bytes), ImageView::memory(QByteArray(bytes))}}));
    EXPECT_EQ(ImageCache::instance().currentSize(), 1u);
    settle(h);
    auto images = h.renderObjectsOfType<RenderImage>();
    ASSERT_EQ(images.size(), 2u);
    ASSERT_TRUE(images[0]->image() && images[1]->image());
    EXPECT_TRUE(images[0]->image()->isCloneOf(*images[1]->image()));
    EXPECT_EQ(ImageCache::instance().currentSizeBytes(), 6u * 6u * 4u);

    // A rebuild with an equal provider keeps the image it shows (no new stream, no gap).
    const std::shared_ptr<const Image> shown = images[0]->image();
    h.pump(make<Column>({.children = {ImageView::memory(bytes), ImageView::memory(bytes)}}));
    EXPECT_EQ(h.renderObjectsOfType<RenderImage>()[0]->image(), shown);
}

TEST_F(ImageTest, AssetsAndFilesLoadAndBadNamesFail) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("assets/images");
    QFile f(dir.filePath("assets/images/crest.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(3, 5, Qt::blue));
    f.close();
    QFile secret(dir.filePath("secret.png"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write(png(1, 1, Qt::black));
    secret.close();
    qputenv("HV_ASSETS_DIR", dir.filePath("assets").toUtf8());

    struct Case {
        const char* name;
        ImageProviderPtr provider;
        std::optional<Size> size;  // nullopt: the error view
    };
    const Case cases[] = {
        {"asset", std::make_shared<const AssetImage>("images/crest.png"), Size{3, 5}},
        {"file", std::make_shared<const FileImage>(dir.filePath("assets/images/crest.png")), Size{3, 5}},
        {"missing asset", std::make_shared<const AssetImage>("images/none.png"), std::nullopt},
        {"escaping asset name", std::make_shared<const AssetImage>("../secret.png"), std::nullopt},
        {"absolute asset name", std::make_shared<const AssetImage>(dir.filePath("secret.png").toStdString()),
         std::nullopt},
        {"not an image", std::make_shared<const MemoryImage>(QByteArray("definitely not a picture")),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHarness h;
        std::string error;
        h.pump(make<Center>({.child = make<ImageView>({
                                 .image = c.provider,
                                 .errorBuilder = [&](BuildContext&, std::exception_ptr e) -> ViewPtr {
                                     error = describeException(e);
                                     return make<SizedBox>({.width = 7, .height = 7});
                                 },
                             })}));
        settle(h);
        if (c.size) {
            EXPECT_EQ(h.renderObject<RenderImage>().size(), *c.size);
            EXPECT_TRUE(error.empty()) << error;
        } else {
            EXPECT_TRUE(h.renderObjectsOfType<RenderImage>().empty());
            EXPECT_FALSE(error.empty());
            // A failed load is not kept: the next resolve tries again.
            EXPECT_FALSE(ImageCache::instance().containsKey(c.provider->cacheKey()));
        }
    }
    EXPECT_TRUE(reported.empty());  // handled by the error builders
    qunsetenv("HV_ASSETS_DIR");

    EXPECT_THROW(resolveAssetPath("../x.png"), ImageLoadError);
    EXPECT_THROW(resolveAssetPath("a/../../x.png"), ImageLoadError);
}

TEST_F(ImageTest, ErrorWithoutErrorBuilderIsReported) {
    TreeHarness h;
    h.pump(make<Center>({.child = ImageView::memory(QByteArray("garbage"))}));
    settle(h);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("image"), std::string::npos) << reported[0];
}

TEST_F(ImageTest, StreamReplaysTheCurrentFrameAndKeepAliveHoldsIt) {
    TreeHarness h;
    auto provider = std::make_shared<const MemoryImage>(png(2, 2, Qt::red));
    auto stream = provider->resolve();
    std::vector<bool> deliveries;
    ImageStreamListener first([&](ImageInfo info, bool sync) {
        deliveries.push_back(sync);
        info.image.dispose();
    });
    stream->addListener(first);
    h.clock.drainWorkers();
    h.clock.flushMicrotasks();
    EXPECT_EQ(deliveries, (std::vector<bool>{false}));

    ImageStreamListener second([&](ImageInfo, bool sync) { deliveries.push_back(sync); });
    provider->resolve()->addListener(second);  // same completer: the frame comes at once
    EXPECT_EQ(deliveries, (std::vector<bool>{false, true}));
    EXPECT_EQ(provider->resolve()->key(), stream->key());

    // Out of the cache, the completer lives while someone listens or holds it.
    auto completer = stream->completer();
    ImageCache::instance().clear();
    stream->removeListener(first);
    ImageStreamCompleterHandle handle = completer->keepAlive();
    completer->removeListener(second);
    EXPECT_FALSE(completer->disposed());
    EXPECT_TRUE(completer->currentImage().has_value());
    handle.dispose();
    EXPECT_TRUE(completer->disposed());
    EXPECT_THROW(completer->addListener(first), std::logic_error);
}

TEST_F(ImageTest, AMemoryImageIsDecodedAtItsDecodeSize) {
    TreeHarness h;
    const QByteArray bytes = png(400, 200, Qt::red);
    auto small = std::make_shared<const MemoryImage>(bytes, 1.0, ImageDecodeSize{.width = 40});
    EXPECT_NE(small->cacheKey(), MemoryImage(bytes).cacheKey());
    std::optional<QSize> decoded;
    ImageStreamListener listener([&](ImageInfo info, bool) {
        decoded = QSize(info.image.width(), info.image.height());
        info.image.dispose();
    });
    auto stream = small->resolve();
    stream->addListener(listener);
    h.clock.drainWorkers();
    h.clock.flushMicrotasks();
    EXPECT_EQ(decoded, QSize(40, 20));
    stream->removeListener(listener);
}

TEST_F(ImageTest, CacheEvictsLeastRecentlyUsed) {
    TreeHarness h;
    ImageCache& cache = ImageCache::instance();
    cache.setMaximumSize(2);
    auto a = std::make_shared<const MemoryImage>(png(1, 1, Qt::red));
    auto b = std::make_shared<const MemoryImage>(png(1, 1, Qt::green));
    auto c = std::make_shared<const MemoryImage>(png(1, 1, Qt::blue));
    a->resolve();
    b->resolve();
    a->resolve();  // a is now the most recent
    c->resolve();
    EXPECT_TRUE(cache.containsKey(a->cacheKey()));
    EXPECT_FALSE(cache.containsKey(b->cacheKey()));
    EXPECT_TRUE(cache.containsKey(c->cacheKey()));
    // Let the small decodes land first: a late one would touch its entry and change the order.
    h.clock.drainWorkers();

    // Byte limit: decoded sizes count once known.
    cache.setMaximumSize(100);
    cache.setMaximumSizeBytes(2 * 10 * 10 * 4);
    std::vector<std::shared_ptr<ImageStream>> streams;
    for (QColor color : {Qt::red, Qt::green, Qt::blue}) {
        streams.push_back(std::make_shared<const MemoryImage>(png(10, 10, color))->resolve());
    }
    h.clock.drainWorkers();
    h.clock.flushMicrotasks();
    EXPECT_EQ(cache.currentSizeBytes(), 2u * 10 * 10 * 4);
    EXPECT_EQ(cache.currentSize(), 2u);
}

TEST_F(ImageTest, AnimatedImageAdvancesAndPausesWithTheTickerMode) {
    const QByteArray gif = animatedGif(2, 10);
    {
        Codec codec(gif);
        ASSERT_EQ(codec.frameCount(), 2);
    }
    TreeHarness h{Size{20, 20}};
    auto show = [&](bool tickers) {
        h.pump(make<TickerMode>(
            {.enabled = tickers,
             .child = ImageView::memory(gif, {.width = 20, .height = 20, .fit = BoxFit::fill})}));
    };
    auto colour = [&] { return h.tree.toImage().pixelColor(10, 10); };
    show(true);
    settle(h);
    EXPECT_EQ(colour(), QColor(Qt::red));
    h.clock.advance(milliseconds(100));
    h.frame();
    EXPECT_EQ(colour(), QColor(Qt::blue));
    h.clock.advance(milliseconds(100));
    h.frame();
    EXPECT_EQ(colour(), QColor(Qt::red));

    // Hidden: the frame stays, no timer keeps running for it.
    show(false);
    h.clock.advance(milliseconds(500));
    h.frame();
    EXPECT_EQ(colour(), QColor(Qt::red));
    EXPECT_EQ(h.clock.pendingTimers(), 0u);

    show(true);
    h.clock.advance(milliseconds(100));
    h.frame();
    EXPECT_EQ(colour(), QColor(Qt::blue));
}

}  // namespace
