// Repainting only what changed, through the view tester (which composites as the window does): the
// region each change damages, the rasters repaint boundaries keep or remake, and the picture that results
// from repainting only that region.
#include <gtest/gtest.h>

#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/render_object.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace {

// How far the cards' shadow reaches past the card (blur 8: sigma 5.1, three sigmas, 2 px down, plus the
// recorder's margins).
constexpr double kShadowReach = 24;

ui::ViewPtr card(std::uint32_t color, const std::string& key) {
    return ui::make<ui::RepaintBoundary>(
        {.child = ui::make<ui::DecoratedBox>(
             {.decoration = ui::BoxDecoration::make(
                  {.color = ui::Color(color),
                   .borderRadius = ui::BorderRadius::circular(6),
                   .boxShadow = {ui::BoxShadow{
                       .color = ui::Color(0x40000000), .offset = {0, 2}, .blurRadius = 8}}}),
              .child = ui::make<ui::SizedBox>({.width = 60, .height = 40})}),
         .key = ui::ValueKey(key)});
}

ui::ViewPtr background(ui::ViewPtr child) {
    return ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = ui::Color(0xFFF4F1EA)}), .child = child});
}

// Three cards in a row on a background.
ui::ViewPtr row(std::uint32_t middle) {
    return background(ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::all(30),
         .child = ui::make<ui::Row>(
             {.crossAxisAlignment = ui::CrossAxisAlignment::start,
              .spacing = 30,
              .children = {card(0xFFE53935, "left"), card(middle, "middle"), card(0xFF1E88E5, "right")}})}));
}

// One card placed in a stack on a background, optionally under an opacity and a scale.
struct Placement {
    double left = 20;
    double top = 30;
    double opacity = 1;
    double scale = 1;
};
ui::ViewPtr placed(const Placement& p) {
    ui::ViewPtr content = ui::make<ui::Opacity>(
        {.opacity = p.opacity, .child = ui::Transform::scale(p.scale, card(0xFF43A047, "card"))});
    return background(ui::make<ui::Stack>(
        {.children = {ui::make<ui::Positioned>({.left = p.left, .top = p.top, .child = content})}}));
}

// The card's picture layer inside its repaint boundary.
const ui::PictureLayer& pictureOf(ui::ViewTester& tester, const std::string& key) {
    const auto& layer = tester.find(ui::byKey(key)).renderObject().layer();
    for (const auto& child : layer->children())
        if (auto* picture = dynamic_cast<const ui::PictureLayer*>(child.get())) return *picture;
    throw std::runtime_error("no picture in " + key);
}

std::string describe(const QRegion& region) {
    std::string out;
    for (const QRect& r : region)
        out += "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
               "x" + std::to_string(r.height()) + ") ";
    return out;
}

QRect devicePixels(const ui::Rect& r, double dpr) {
    return QRect(QPoint(int(std::floor(r.left * dpr)), int(std::floor(r.top * dpr))),
                 QPoint(int(std::ceil(r.right * dpr)) - 1, int(std::ceil(r.bottom * dpr)) - 1));
}

// The card's own pixels with everything its shadow can reach.
QRegion reachOf(const ui::Rect& card, double dpr) {
    return devicePixels(card.inflate(kShadowReach), dpr);
}

// The incremental picture equals a fresh render of the same tree, and a render without any cache.
void expectSameAsFreshRender(ui::ViewTester& tester, const ui::ViewPtr& view, double dpr) {
    const QImage incremental = tester.renderImage();
    ui::ViewTester fresh({.size = tester.windowSize(), .devicePixelRatio = dpr, .semantics = false});
    fresh.pump(view);
    EXPECT_EQ(incremental, fresh.renderImage()) << "the repainted region left stale pixels";
    const ui::ImageDifference d = ui::compareImages(incremental, tester.renderReferenceImage(), 2);
    EXPECT_EQ(d.differingPixels, 0) << "cached drawing differs from plain drawing by "
                                    << d.maxChannelDifference;
}

TEST(Damage, AChangedLeafRepaintsItsBoundaryOnly) {
    ui::ViewTester tester({.size = {300, 120}, .semantics = false});
    tester.pump(row(0xFFFDD835));
    EXPECT_EQ(tester.renderImage().size(), QSize(300, 120));
    EXPECT_EQ(tester.lastDamage(), QRegion(0, 0, 300, 120));  // the first picture is painted whole

    const ui::PictureLayer* left = &pictureOf(tester, "left");
    const ui::PictureLayer* right = &pictureOf(tester, "right");
    const auto leftPaints = tester.find(ui::byKey("left")).renderObject().paintCount();
    ASSERT_EQ(left->rasterCache().rasterCount(), 1u);

    tester.pump(row(0xFF8E24AA));
    tester.renderImage();
    const QRegion damage = tester.lastDamage();
    const ui::Rect middle = tester.find(ui::byKey("middle")).globalRect();
    EXPECT_TRUE(damage.contains(devicePixels(middle, 1))) << "the changed card is repainted";
    EXPECT_TRUE(reachOf(middle, 1).contains(damage.boundingRect())) << "nothing else is";
    // The neighbours were neither painted nor rastered again.
    EXPECT_EQ(tester.find(ui::byKey("left")).renderObject().paintCount(), leftPaints);
    EXPECT_EQ(&pictureOf(tester, "left"), left);
    EXPECT_EQ(&pictureOf(tester, "right"), right);
    EXPECT_EQ(left->rasterCache().rasterCount(), 1u);
    EXPECT_EQ(pictureOf(tester, "middle").rasterCache().rasterCount(), 1u);  // its new picture, rastered once
    expectSameAsFreshRender(tester, row(0xFF8E24AA), 1);

    tester.pump(row(0xFF8E24AA));  // the same again
    tester.renderImage();
    EXPECT_TRUE(tester.lastDamage().isEmpty());
}

TEST(Damage, AMovedBoundaryRepaintsItsOldAndNewAreasFromItsRaster) {
    for (double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        ui::ViewTester tester({.size = {300, 160}, .devicePixelRatio = dpr, .semantics = false});
        tester.pump(placed({.left = 20}));
        tester.renderImage();
        const ui::Rect before = tester.find(ui::byKey("card")).globalRect();
        const ui::PictureLayer* picture = &pictureOf(tester, "card");
        const auto paints = tester.find(ui::byKey("card")).renderObject().paintCount();
        // The raster has the device's pixels.
        EXPECT_GE(picture->rasterCache().rasterSize().width(), int(60 * dpr));

        tester.pump(placed({.left = 150}));
        tester.renderImage();
        const ui::Rect after = tester.find(ui::byKey("card")).globalRect();
        ASSERT_EQ(after.left, before.left + 130);
        const QRegion damage = tester.lastDamage();
        EXPECT_TRUE(damage.contains(devicePixels(before, dpr)));
        EXPECT_TRUE(damage.contains(devicePixels(after, dpr)));
        // The stack's parent painted its background again, but drew the same: only the two places.
        EXPECT_TRUE((damage - reachOf(before, dpr) - reachOf(after, dpr)).isEmpty())
            << "damage elsewhere: " << describe(damage);
        EXPECT_FALSE(damage.intersects(devicePixels(ui::Rect::fromLTWH(110, 0, 10, 160), dpr)));
        // Composited as the same image: not painted, not rastered again.
        EXPECT_EQ(tester.find(ui::byKey("card")).renderObject().paintCount(), paints);
        EXPECT_EQ(&pictureOf(tester, "card"), picture);
        EXPECT_EQ(picture->rasterCache().rasterCount(), 1u);
        expectSameAsFreshRender(tester, placed({.left = 150}), dpr);
    }
}

TEST(Damage, BoundariesThatSwapPlacesRepaintWhereTheyOverlap) {
    auto stack = [](bool redOnTop) {
        auto red = ui::make<ui::Positioned>(
            {.left = 20, .top = 20, .child = card(0xFFE53935, "red"), .key = ui::ValueKey("red")});
        auto blue = ui::make<ui::Positioned>(
            {.left = 50, .top = 40, .child = card(0xFF1E88E5, "blue"), .key = ui::ValueKey("blue")});
        return background(ui::make<ui::Stack>({.children = redOnTop ? std::vector<ui::ViewPtr>{blue, red}
                                                                    : std::vector<ui::ViewPtr>{red, blue}}));
    };
    ui::ViewTester tester({.size = {200, 140}, .semantics = false});
    tester.pump(stack(false));
    tester.renderImage();
    const auto redPaints = tester.find(ui::byKey("red")).renderObject().paintCount();
    tester.pump(stack(true));
    tester.renderImage();
    // Neither card changed or moved, yet the overlap shows the other one now.
    EXPECT_EQ(tester.find(ui::byKey("red")).renderObject().paintCount(), redPaints);
    EXPECT_TRUE(tester.lastDamage().contains(QRect(50, 40, 30, 20)));
    expectSameAsFreshRender(tester, stack(true), 1);
}

TEST(Damage, RastersAreKeptOrRemadeAsThePixelsRequire) {
    struct Case {
        const char* name;
        Placement next;
        bool repainted;      // the card painted its content again
        bool remade;         // its raster was made again
        bool damagesWindow;  // the whole window repainted
    };
    const Case cases[] = {
        {"nothing changed", {}, false, false, false},
        {"moved by whole pixels", {.left = 60, .top = 50}, false, false, false},
        {"moved by half a pixel", {.left = 20.5}, false, true, false},
        {"faded", {.opacity = 0.5}, false, false, false},
        {"scaled", {.scale = 1.5}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester({.size = {300, 160}, .semantics = false});
        tester.pump(placed({}));
        tester.renderImage();
        const auto paints = tester.find(ui::byKey("card")).renderObject().paintCount();
        const auto rasters = pictureOf(tester, "card").rasterCache().rasterCount();
        const ui::Rect before = tester.find(ui::byKey("card")).globalRect();

        tester.pump(placed(c.next));
        tester.renderImage();
        EXPECT_EQ(tester.find(ui::byKey("card")).renderObject().paintCount() != paints, c.repainted);
        EXPECT_EQ(pictureOf(tester, "card").rasterCache().rasterCount() != rasters, c.remade);
        const QRegion damage = tester.lastDamage();
        EXPECT_EQ(damage == QRegion(0, 0, 300, 160), c.damagesWindow);
        if (std::string(c.name) == "nothing changed") {
            EXPECT_TRUE(damage.isEmpty());
        } else {
            EXPECT_TRUE(damage.contains(devicePixels(before.deflate(12), 1)));
        }
        expectSameAsFreshRender(tester, placed(c.next), 1);
    }
}

TEST(Damage, ANewDevicePixelRatioRepaintsEverythingFromNewRasters) {
    ui::ViewTester tester({.size = {200, 120}, .semantics = false});
    tester.pump(placed({}));
    tester.renderImage();
    const QSize small = pictureOf(tester, "card").rasterCache().rasterSize();
    tester.setSize({200, 120}, 2.0);
    const QImage image = tester.renderImage();
    EXPECT_EQ(image.size(), QSize(400, 240));
    EXPECT_EQ(tester.lastDamage(), QRegion(0, 0, 400, 240));
    const QSize large = pictureOf(tester, "card").rasterCache().rasterSize();
    EXPECT_NEAR(large.width(), small.width() * 2, 3);
    EXPECT_NEAR(large.height(), small.height() * 2, 3);
    expectSameAsFreshRender(tester, placed({}), 2);
}

}  // namespace
