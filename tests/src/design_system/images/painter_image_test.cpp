// PainterImage against a completer the test drives: same stream, gapless switching, animation frames,
// pausing before and after the first frame, errors, clearing and frames that arrive after dispose.
#include "src/design_system/images/painter_image.h"

#include <gtest/gtest.h>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

class DrivenCompleter final : public ui::ImageStreamCompleter {
public:
    static std::shared_ptr<DrivenCompleter> create() {
        return std::shared_ptr<DrivenCompleter>(new DrivenCompleter());
    }
    void emitFrame(QColor color) {
        QImage pixels(2, 2, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(color);
        setImage(ui::ImageInfo{ui::Image(std::move(pixels)), 1.0});
    }
    void fail() { reportError(std::make_exception_ptr(std::runtime_error("broken image")), "test"); }

private:
    DrivenCompleter() = default;
};

class DrivenImage final : public ui::ImageProvider {
public:
    DrivenImage(std::string key, std::shared_ptr<DrivenCompleter> completer)
        : key_(std::move(key)), completer_(std::move(completer)) {}
    std::string cacheKey() const override { return key_; }
    std::shared_ptr<ui::ImageStreamCompleter> load() const override { return completer_; }

private:
    std::string key_;
    std::shared_ptr<DrivenCompleter> completer_;
};

class PainterImageTest : public ::testing::Test {
protected:
    void SetUp() override { ui::ImageCache::instance().clear(); }
    void TearDown() override { ui::ImageCache::instance().clear(); }

    std::shared_ptr<PainterImage> holder(bool gapless) {
        auto h = std::make_shared<PainterImage>(gapless);
        removers.push_back(h->addListener([this] { ++notifications; }));
        return h;
    }
    static ui::ImageProviderPtr provider(const std::string& key, const std::shared_ptr<DrivenCompleter>& c) {
        return std::make_shared<const DrivenImage>(key, c);
    }
    static QColor colorOf(const PainterImage& h) { return h.image()->qimage().pixelColor(0, 0); }

    ui::FakeClock clock;
    int notifications = 0;
    std::vector<ui::Remover> removers;
    const int liveHandlesBefore = ui::Image::debugLiveHandleCount();
};

TEST_F(PainterImageTest, TheSameStreamTwiceChangesNothing) {
    auto a = DrivenCompleter::create();
    auto h = holder(true);
    h->load(provider("a", a), {});
    a->emitFrame(Qt::red);
    ASSERT_EQ(notifications, 1);
    h->load(provider("a", a), {});
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(h->frameCount(), 1);
    EXPECT_EQ(colorOf(*h), QColor(Qt::red));
    h->dispose();
}

TEST_F(PainterImageTest, GaplessKeepsTheOldFrameUntilTheNewOneArrives) {
    for (bool gapless : {true, false}) {
        SCOPED_TRACE(gapless ? "gapless" : "with a gap");
        ui::ImageCache::instance().clear();
        notifications = 0;
        auto a = DrivenCompleter::create();
        auto b = DrivenCompleter::create();
        auto h = holder(gapless);
        h->load(provider("a", a), {});
        a->emitFrame(Qt::red);
        h->load(provider("b", b), {});
        if (gapless) {
            EXPECT_EQ(notifications, 1);
            ASSERT_TRUE(h->image());
            EXPECT_EQ(colorOf(*h), QColor(Qt::red));
        } else {
            EXPECT_EQ(notifications, 2);
            EXPECT_EQ(h->image(), nullptr);
        }
        EXPECT_FALSE(h->settled());
        EXPECT_EQ(h->frameCount(), 0);
        b->emitFrame(Qt::blue);
        EXPECT_EQ(colorOf(*h), QColor(Qt::blue));
        EXPECT_EQ(h->frameCount(), 1);
        h->dispose();
    }
    EXPECT_EQ(ui::Image::debugLiveHandleCount(), liveHandlesBefore + 2);  // the completers' current frames
}

TEST_F(PainterImageTest, AnimationFramesCountAndPausingKeepsTheCompleterAlive) {
    auto a = DrivenCompleter::create();
    auto h = holder(true);
    h->load(provider("a", a), {});
    a->emitFrame(Qt::red);
    a->emitFrame(Qt::green);
    a->emitFrame(Qt::blue);
    EXPECT_EQ(h->frameCount(), 3);
    EXPECT_TRUE(h->isAnimated());

    ui::ImageCache::instance().clear();  // only the holder keeps the completer now
    h->setPaused(true);
    EXPECT_FALSE(h->listening());
    EXPECT_FALSE(a->hasListeners());
    EXPECT_FALSE(a->disposed());
    a->emitFrame(Qt::yellow);
    EXPECT_EQ(colorOf(*h), QColor(Qt::blue));

    // Resuming replays the completer's current frame synchronously; it is not a new frame.
    const int before = notifications;
    h->setPaused(false);
    EXPECT_TRUE(h->listening());
    EXPECT_EQ(notifications, before + 1);
    EXPECT_EQ(colorOf(*h), QColor(Qt::yellow));
    EXPECT_EQ(h->frameCount(), 3);
    h->dispose();
    EXPECT_TRUE(a->disposed());
}

TEST_F(PainterImageTest, PausingBeforeTheFirstFrameLetsExactlyOneThrough) {
    auto a = DrivenCompleter::create();
    auto h = holder(true);
    h->load(provider("a", a), {});
    h->setPaused(true);
    EXPECT_TRUE(h->listening());
    a->emitFrame(Qt::red);
    EXPECT_FALSE(h->listening());
    a->emitFrame(Qt::green);
    EXPECT_EQ(colorOf(*h), QColor(Qt::red));
    EXPECT_EQ(h->frameCount(), 1);
    h->dispose();
}

TEST_F(PainterImageTest, ErrorsDropTheImageAndAFrameClearsThem) {
    auto a = DrivenCompleter::create();
    auto h = holder(true);
    h->load(provider("a", a), {});
    a->emitFrame(Qt::red);
    a->fail();
    EXPECT_TRUE(h->error());
    EXPECT_EQ(h->image(), nullptr);
    EXPECT_TRUE(h->settled());
    EXPECT_EQ(notifications, 2);
    a->emitFrame(Qt::green);
    EXPECT_FALSE(h->error());
    EXPECT_EQ(colorOf(*h), QColor(Qt::green));
    h->dispose();
}

TEST_F(PainterImageTest, ClearingNotifiesOnlyWhenSomethingWasHeld) {
    auto h = holder(true);
    h->load(nullptr, {});
    EXPECT_EQ(notifications, 0);
    auto a = DrivenCompleter::create();
    h->load(provider("a", a), {});
    a->emitFrame(Qt::red);
    h->load(nullptr, {});
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(h->image(), nullptr);
    EXPECT_EQ(h->stream(), nullptr);
    EXPECT_FALSE(a->hasListeners());
    h->dispose();
}

TEST_F(PainterImageTest, AFrameArrivingAfterDisposeIsDroppedAtOnce) {
    // Two holders on one completer; the first one's listener disposes and drops the second while the
    // completer is delivering, so the second's listener still gets that frame from the completer's
    // copy of its list.
    auto a = DrivenCompleter::create();
    auto first = std::make_shared<PainterImage>(true);
    auto second = std::make_shared<PainterImage>(true);
    first->load(provider("a", a), {});
    second->load(provider("a", a), {});
    auto remove = first->addListener([&] {
        if (!second) return;
        second->dispose();
        second.reset();
    });
    a->emitFrame(Qt::red);
    EXPECT_EQ(second, nullptr);
    a->emitFrame(Qt::green);
    EXPECT_EQ(colorOf(*first), QColor(Qt::green));
    remove();
    first->dispose();
    ui::ImageCache::instance().clear();
    EXPECT_EQ(ui::Image::debugLiveHandleCount(), liveHandlesBefore);
}

}  // namespace
}  // namespace hv
