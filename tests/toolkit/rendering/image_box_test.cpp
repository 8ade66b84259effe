// RenderImage: sizing from the image, its scale and the given dimensions (real, dry and intrinsic),
// painting with fit and tint, and which changes relayout.
#include "toolkit/rendering/image_box.h"

#include <gtest/gtest.h>

#include <QImage>

#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace ui;

namespace {

std::shared_ptr<const Image> solid(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return std::make_shared<const Image>(std::move(img));
}

TEST(RenderImage, SizingTable) {
    struct Case {
        const char* name;
        bool hasImage;
        std::optional<double> width, height;
        double scale;
        BoxConstraints constraints;
        Size expected;
    };
    const Case cases[] = {
        {"natural size", true, {}, {}, 1, BoxConstraints{0, 500, 0, 500}, {40, 20}},
        {"scale 2 halves it", true, {}, {}, 2, BoxConstraints{0, 500, 0, 500}, {20, 10}},
        {"width keeps the ratio", true, 80, {}, 1, BoxConstraints{0, 500, 0, 500}, {80, 40}},
        {"height keeps the ratio", true, {}, 10, 1, BoxConstraints{0, 500, 0, 500}, {20, 10}},
        {"both given", true, 30, 30, 1, BoxConstraints{0, 500, 0, 500}, {30, 30}},
        {"narrow box keeps the ratio", true, {}, {}, 1, BoxConstraints{0, 20, 0, 500}, {20, 10}},
        {"tight wins", true, 80, 80, 1, BoxConstraints::tight({50, 60}), {50, 60}},
        {"no image: smallest", false, {}, {}, 1, BoxConstraints{10, 500, 5, 500}, {10, 5}},
        {"no image: given size", false, 30, 12, 1, BoxConstraints{0, 500, 0, 500}, {30, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderImageOptions o;
        if (c.hasImage) o.image = solid(40, 20, Qt::red);
        o.width = c.width;
        o.height = c.height;
        o.scale = c.scale;
        auto r = std::make_shared<RenderImage>(o);
        EXPECT_EQ(r->getDryLayout(c.constraints), c.expected);
        r->layout(c.constraints, true);
        EXPECT_EQ(r->size(), c.expected);
    }
}

TEST(RenderImage, IntrinsicSizes) {
    RenderImageOptions o;
    o.image = solid(40, 20, Qt::red);
    auto r = std::make_shared<RenderImage>(o);
    // Without a given dimension the image can shrink to nothing, but wants its own size.
    EXPECT_EQ(r->getMinIntrinsicWidth(kInfinity), 0);
    EXPECT_EQ(r->getMaxIntrinsicWidth(kInfinity), 40);
    EXPECT_EQ(r->getMaxIntrinsicWidth(10), 20);
    EXPECT_EQ(r->getMaxIntrinsicHeight(80), 40);
    o.width = 60;
    auto sized = std::make_shared<RenderImage>(o);
    EXPECT_EQ(sized->getMinIntrinsicWidth(kInfinity), 60);
    EXPECT_EQ(sized->getMinIntrinsicHeight(kInfinity), 30);
}

TEST(RenderImage, PaintsWithFitAndTint) {
    RenderImageOptions o;
    o.image = solid(10, 10, Qt::red);
    o.width = 100;
    o.height = 50;
    o.fit = BoxFit::contain;
    auto r = std::make_shared<RenderImage>(o);
    auto align = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
    align->setChild(r);
    uitest::RenderHarness h(align, {200, 100});
    h.pump();
    // Contained and centred: a 50x50 square from x = 25 to 75.
    EXPECT_TRUE(uitest::sameColor(h.pixel(50, 25), Color(0xFFFF0000)));
    EXPECT_EQ(h.pixel(10, 25).alpha(), 0);
    EXPECT_EQ(h.pixel(90, 25).alpha(), 0);

    const auto layouts = r->layoutCount();
    r->setColor(Color(0xFF00FF00));
    r->setFit(BoxFit::fill);
    h.pump();
    EXPECT_TRUE(uitest::sameColor(h.pixel(10, 25), Color(0xFF00FF00)));
    EXPECT_EQ(r->layoutCount(), layouts);
}

TEST(RenderImage, CloneOfTheSameImageChangesNothing) {
    auto first = solid(40, 20, Qt::red);
    RenderImageOptions o;
    o.image = first;
    auto r = std::make_shared<RenderImage>(o);
    uitest::RenderHarness h(r, {100, 100});
    h.pump();
    r->setImage(std::make_shared<const Image>(first->clone()));
    EXPECT_FALSE(r->needsPaint());
    EXPECT_EQ(r->image(), first);
    // A different image of another size lays out again.
    r->setImage(solid(10, 10, Qt::blue));
    EXPECT_TRUE(r->needsLayout());
}

}  // namespace
