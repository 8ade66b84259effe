// Mip levels of web images: the paint plan as a table of known cases, level sizes and sharing, the idle
// pool's limits, the software-rendering clamp and what a downscaled draw looks like.
#include "src/design_system/images/web_image_mips.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "src/design_system/hv_effects.h"
#include "toolkit/painting/canvas.h"

namespace hv {
namespace {

using ui::BoxFit;
using ui::FilterQuality;
using ui::Rect;

ui::Image solidImage(int w, int h, QColor color = Qt::gray) {
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return ui::Image(std::move(pixels));
}

class WebImageMipsTest : public ::testing::Test {
protected:
    void SetUp() override { WebImageMips::debugClear(); }
    void TearDown() override {
        WebImageMips::debugClear();
        HvEffects::softwareRendering().setValue(false);
    }
};

ui::Matrix4 translation(double x, double y) {
    ui::Matrix4 m = ui::Matrix4::identity();
    m[12] = x;
    m[13] = y;
    return m;
}

TEST_F(WebImageMipsTest, PlansPickTheSmallestCoveringLevelOnlyWhereItIsRight) {
    ui::Matrix4 rotated = ui::Matrix4::identity();
    rotated[0] = std::cos(0.3);
    rotated[1] = std::sin(0.3);
    rotated[4] = -std::sin(0.3);
    rotated[5] = std::cos(0.3);
    ui::Matrix4 doubled = ui::Matrix4::identity();
    doubled[0] = 2;
    doubled[5] = 2;
    struct Case {
        const char* name;
        std::optional<ui::Matrix4> transform;
        BoxFit fit;
        ui::Size image;
        Rect bounds;
        double ratio;
        WebImageSampling expected;
        std::optional<Rect> destination = std::nullopt;
    };
    const Case cases[] = {
        {"1000 into 100",
         translation(20, 30),
         BoxFit::contain,
         {1000, 1000},
         Rect::fromLTWH(0, 0, 100, 100),
         1,
         {3, FilterQuality::low},
         Rect::fromLTWH(0, 0, 100, 100)},
        {"1000 into 120 at ratio 2",
         std::nullopt,
         BoxFit::contain,
         {1000, 1000},
         Rect::fromLTWH(0, 0, 120, 120),
         2,
         {2, FilterQuality::low}},
        {"scaled canvas counts",
         doubled,
         BoxFit::contain,
         {1000, 1000},
         Rect::fromLTWH(0, 0, 100, 100),
         1,
         {2, FilterQuality::low}},
        {"enlarging",
         std::nullopt,
         BoxFit::contain,
         {50, 50},
         Rect::fromLTWH(0, 0, 100, 100),
         1,
         {0, FilterQuality::high}},
        {"cover crops",
         std::nullopt,
         BoxFit::cover,
         {2000, 1000},
         Rect::fromLTWH(0, 0, 100, 100),
         1,
         {0, FilterQuality::low}},
        {"off the grid snaps",
         std::nullopt,
         BoxFit::contain,
         {1000, 1000},
         Rect::fromLTRB(10.3, 0, 110.3, 100),
         1,
         {3, FilterQuality::low},
         Rect::fromLTRB(10, 0, 110, 100)},
        {"rotated canvas",
         rotated,
         BoxFit::contain,
         {1000, 1000},
         Rect::fromLTRB(10.3, 0, 110.3, 100),
         1,
         {0, FilterQuality::low},
         Rect::fromLTRB(10.3, 0, 110.3, 100)},
        {"letterboxed contain",
         std::nullopt,
         BoxFit::contain,
         {1000, 500},
         Rect::fromLTWH(0, 0, 100, 100),
         1,
         {3, FilterQuality::low},
         Rect::fromLTWH(0, 25, 100, 50)},
        {"1 pixel",
         std::nullopt,
         BoxFit::fill,
         {1, 1},
         Rect::fromLTWH(0, 0, 1, 1),
         1,
         {0, FilterQuality::low}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = planWebImagePaint(c.transform, c.fit, c.image, c.bounds, c.ratio, 1.0);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->sampling, c.expected) << plan->sampling.toString();
        if (c.destination) {
            EXPECT_EQ(plan->destination, *c.destination);
        }
    }
    EXPECT_FALSE(planWebImagePaint(std::nullopt, BoxFit::contain, ui::Size{1000, 1000},
                                   Rect::fromLTWH(0, 0, 0, 50), 1, 1));
    EXPECT_EQ((WebImageSampling{3, FilterQuality::low}).toString(),
              "WebImageSampling(level 3, FilterQuality.low)");
}

TEST_F(WebImageMipsTest, LevelChoiceFollowsTheCeilingSizes) {
    struct Case {
        int w, h, tw, th, level;
    };
    const Case cases[] = {
        {1000, 1000, 100, 100, 3}, {1000, 1000, 240, 240, 2}, {1000, 1000, 1000, 1000, 0},
        {1000, 1000, 63, 63, 4},   {1000, 10, 100, 1, 3},     {2, 2, 1, 1, 1},
        {1, 1, 1, 1, 0},           {1, 1000, 1, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " -> " + std::to_string(c.tw));
        EXPECT_EQ(mipLevelFor(c.w, c.h, c.tw, c.th), c.level);
    }
}

TEST_F(WebImageMipsTest, LevelsHaveCeilingSizesAndAreSharedByClones) {
    ui::Image image = solidImage(1001, 3);
    auto set = WebImageMips::acquire(image);
    const ui::Image& level3 = set->level(3);
    EXPECT_EQ(level3.width(), 126);
    EXPECT_EQ(level3.height(), 1);
    EXPECT_EQ(set->builtLevels(), 3);
    EXPECT_EQ(set->byteSize(), std::size_t(4) * (1001 * 3 + 501 * 2 + 251 * 1 + 126 * 1));

    ui::Image clone = image.clone();
    auto same = WebImageMips::acquire(clone);
    EXPECT_EQ(same, set);
    EXPECT_EQ(set->refs(), 2);

    // The last user parks the chain; coming back finds its levels already built.
    WebImageMips::release(set);
    WebImageMips::release(same);
    EXPECT_EQ(WebImageMips::debugLiveCount(), 0u);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 1u);
    auto back = WebImageMips::acquire(image);
    EXPECT_EQ(back, set);
    EXPECT_EQ(back->builtLevels(), 3);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 0u);

    // Without parking the chain goes.
    WebImageMips::release(back, false);
    EXPECT_TRUE(back->disposed());
    EXPECT_EQ(WebImageMips::debugIdleCount(), 0u);
}

TEST_F(WebImageMipsTest, TheIdlePoolKeepsTheNewestWithinItsLimits) {
    std::vector<ui::Image> images;
    std::vector<std::shared_ptr<WebMipSet>> sets;
    for (int i = 0; i < 25; ++i) {
        images.push_back(solidImage(10, 10));
        sets.push_back(WebImageMips::acquire(images.back()));
    }
    for (auto& set : sets) WebImageMips::release(set);
    EXPECT_EQ(WebImageMips::debugIdleCount(), WebImageMips::kMaxIdleSets);
    EXPECT_TRUE(sets.front()->disposed());
    EXPECT_FALSE(sets[1]->disposed());

    // Bytes: two 1 MiB images fit, the sixth pushes the oldest out.
    WebImageMips::debugClear();
    images.clear();
    sets.clear();
    for (int i = 0; i < 6; ++i) {
        images.push_back(solidImage(512, 512));  // 1 MiB each
        sets.push_back(WebImageMips::acquire(images.back()));
    }
    for (auto& set : sets) WebImageMips::release(set);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 6u);
    EXPECT_EQ(WebImageMips::debugIdleBytes(), std::size_t(6) << 20);
    ui::Image seventh = solidImage(512, 512);
    WebImageMips::release(WebImageMips::acquire(seventh));
    EXPECT_EQ(WebImageMips::debugIdleCount(), 6u);
    EXPECT_TRUE(sets.front()->disposed());
    EXPECT_LE(WebImageMips::debugIdleBytes(), WebImageMips::kMaxIdleBytes);

    // A level built for a parked chain counts too (prepare trims after growing).
    WebImageMips::prepare(seventh, 1);
    EXPECT_TRUE(sets[1]->disposed());
    EXPECT_LE(WebImageMips::debugIdleBytes(), WebImageMips::kMaxIdleBytes);
}

TEST_F(WebImageMipsTest, PrepareParksNewChainsUnlessThePoolIsFull) {
    ui::Image image = solidImage(400, 400);
    WebImageMips::prepare(image, 3);
    auto set = WebImageMips::debugFind(image);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->refs(), 0);
    EXPECT_EQ(set->builtLevels(), 3);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 1u);

    std::vector<ui::Image> images;
    for (std::size_t i = 1; i < WebImageMips::kMaxIdleSets; ++i) {
        images.push_back(solidImage(4, 4));
        WebImageMips::prepare(images.back(), 1);
    }
    ui::Image late = solidImage(8, 8);
    WebImageMips::prepare(late, 1);
    EXPECT_EQ(WebImageMips::debugFind(late), nullptr);
    EXPECT_EQ(WebImageMips::debugIdleCount(), WebImageMips::kMaxIdleSets);
}

TEST_F(WebImageMipsTest, SoftwareRenderingCapsTheFilterQuality) {
    struct Case {
        FilterQuality in, gpu, software;
    };
    const Case cases[] = {{FilterQuality::none, FilterQuality::none, FilterQuality::none},
                          {FilterQuality::low, FilterQuality::low, FilterQuality::low},
                          {FilterQuality::medium, FilterQuality::medium, FilterQuality::low},
                          {FilterQuality::high, FilterQuality::high, FilterQuality::low}};
    for (const auto& c : cases) {
        HvEffects::softwareRendering().setValue(false);
        EXPECT_EQ(clampFilterQualityForSoftware(c.in), c.gpu);
        HvEffects::softwareRendering().setValue(true);
        EXPECT_EQ(clampFilterQualityForSoftware(c.in), c.software);
    }
}

// Alternating black and white columns two pixels wide, drawn ten times smaller: sampled straight, every
// output pixel would land on one colour or the other.
QImage paintStripes(bool animated, WebImagePainter& painter) {
    QImage pixels(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 1000; ++x) {
        const QRgb c = (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < 1000; ++y) pixels.setPixel(x, y, c);
    }
    ui::Image image(std::move(pixels));
    QImage out(120, 120, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter qp(&out);
        ui::Canvas canvas(qp);
        canvas.translate(10, 10);
        painter.paint(canvas, animated, BoxFit::contain, image, Rect::fromLTWH(0, 0, 100, 100), 1, 1);
    }
    return out;
}

TEST_F(WebImageMipsTest, DownscaledDrawsAverageInsteadOfSkippingPixels) {
    WebImagePainter painter;
    const QImage out = paintStripes(false, painter);
    for (int x = 10; x < 110; x += 7) {
        const QColor c = out.pixelColor(x, 60);
        EXPECT_NEAR(c.red(), 128, 12) << "x " << x;
        EXPECT_EQ(c.alpha(), 255);
    }
    EXPECT_EQ(out.pixelColor(5, 60).alpha(), 0);
    EXPECT_EQ(out.pixelColor(110, 60).alpha(), 0);
    ASSERT_TRUE(painter.mipSet());
    EXPECT_EQ(painter.mipSet()->builtLevels(), 3);
    EXPECT_EQ(WebImageMips::debugLiveCount(), 1u);

    // Drawing an animated frame lets go of the chain without parking it.
    auto held = painter.mipSet();
    paintStripes(true, painter);
    EXPECT_EQ(painter.mipSet(), nullptr);
    EXPECT_TRUE(held->disposed());
    EXPECT_EQ(WebImageMips::debugLiveCount(), 0u);
    EXPECT_EQ(WebImageMips::debugIdleCount(), 0u);
}

}  // namespace
}  // namespace hv
