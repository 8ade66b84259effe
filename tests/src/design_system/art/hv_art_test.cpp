// The icon art table and its painter: every stored drawing parses and stays in its view box, and the
// painter fits, colours and caches as specified.
#include "src/design_system/art/hv_art.h"

#include <gtest/gtest.h>

#include "src/design_system/art/art_icon.h"
#include "src/design_system/art/ball_art.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/painting/paint_color_hook.h"
#include "toolkit/testing/recording_canvas.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

using ui::CanvasOp;
using ui::Color;

std::vector<HvArt> allArts() {
    std::vector<HvArt> out;
    for (int i = 0; i < hvArtCount; ++i) out.push_back(HvArt(i));
    return out;
}

TEST(HvArtTable, EveryStoredDrawingParsesAndFitsItsViewBox) {
    for (HvArt art : allArts()) {
        const HvArtData& data = hvArtData(art);
        SCOPED_TRACE(hvArtName(art));
        ASSERT_EQ(data.layers.size(), data.paths.size());
        const std::vector<ui::Path>& paths = hvArtPaths(art);
        ASSERT_EQ(paths.size(), data.layers.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_FALSE(paths[i].isEmpty()) << "layer " << i;
            const double reach = data.layers[i].stroke ? data.layers[i].stroke->width / 2 : 0;
            const ui::Rect b = paths[i].getBounds();
            const ui::Rect allowed = data.viewBox.inflate(0.01 + reach);
            EXPECT_TRUE(b.left >= allowed.left && b.top >= allowed.top && b.right <= allowed.right &&
                        b.bottom <= allowed.bottom)
                << "layer " << i << " bounds " << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        }
    }
    EXPECT_EQ(HvBallArt::path().getBounds().width(), HvBallArt::kDiameter);
}

TEST(HvArtTable, NamesLayersAndSharedDrawings) {
    EXPECT_EQ(hvArtName(HvArt::staffSalaries), "HvArt.staffSalaries");
    EXPECT_EQ(hvArtCount, 78);
    const HvArtData& area = hvArtData(HvArt::area);
    EXPECT_EQ(area.paths[0].substr(0, 18), "M3.4 12.6L10.3 5.7");
    EXPECT_EQ(area.paths[1], "M9 2.9L13.1 7L14.5 5.6L10.4 1.5Z");
    EXPECT_EQ(area.layers[0].toString(),
              "HvArtLayer(#FFFF9508, role: accent, stroke: HvArtStroke(2, cap: round, "
              "join: miter, miterLimit: 4))");
    EXPECT_EQ(hvArtData(HvArt::coin).layers[1].toString(), "HvArtLayer(#FFFF9507, role: accent)");
    EXPECT_EQ(hvArtData(HvArt::community).paths, hvArtData(HvArt::staff).paths);
    EXPECT_EQ(hvArtData(HvArt::classicNationalBall).paths, hvArtData(HvArt::classicNumberBall).paths);
    EXPECT_EQ(hvArtData(HvArt::transfers).paths, hvArtData(HvArt::transferMarketTight).paths);
    EXPECT_EQ(hvArtData(HvArt::hvLogo).layers.size(), 16u);
    EXPECT_EQ(hvArtData(HvArt::playerAvatar).layers[2].stroke->miterLimit, 10);
}

TEST(HvArtColors, ColourOfALayerInEachMode) {
    const HvArtLayer base{Color(0xFFFFFFFF), HvArtRole::base};
    const HvArtLayer accent{Color(0x80FF9508), HvArtRole::accent};
    const HvArtLayer fixed{Color(0xFF101010), HvArtRole::fixed};
    EXPECT_EQ(HvArtColors::authored().colorOf(accent), Color(0x80FF9508));
    // Tint: the tint's colour with the layer's opacity; the tint's own opacity is the group's.
    auto tint = HvArtColors::tint(Color(0x80123456));
    EXPECT_EQ(tint.colorOf(accent), Color(0x80123456));
    EXPECT_EQ(tint.colorOf(fixed), Color(0xFF123456));
    EXPECT_NEAR(tint.groupOpacity(), 128 / 255.0, 1e-12);
    // Roles: only the given role changes; a translucent role colour multiplies the layer's opacity.
    auto roles = HvArtColors::roles(std::nullopt, Color(0xCC00FF00));
    EXPECT_EQ(roles.colorOf(base), Color(0xFFFFFFFF));
    EXPECT_EQ(roles.colorOf(fixed), Color(0xFF101010));
    EXPECT_EQ(roles.colorOf(accent).alpha(), 102);  // 0.8 x 0.5 = 0.4
    EXPECT_EQ(roles.colorOf(HvArtLayer{Color(0xFFFF9508), HvArtRole::accent}), Color(0xCC00FF00));
    EXPECT_EQ(roles.toString(), "HvArtColors.roles(base: null, accent: #CC00FF00)");
    EXPECT_EQ(tint.toString(), "HvArtColors.tint(#80123456)");
}

TEST(HvArtPainter, EmptyRectangleDrawsNothingAndBuildsNoPaths) {
    HvArtPainter::debugReplacePaths(HvArt::jersey, std::nullopt);
    ui::RecordingCanvas recording;
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(5, 5, 0, 16), HvArt::jersey,
                        HvArtColors::authored());
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(5, 5, 16, 0), HvArt::jersey,
                        HvArtColors::authored());
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_FALSE(HvArtPainter::debugPathsBuilt(HvArt::jersey));
}

TEST(HvArtPainter, ContainsAndCentresTheViewBox) {
    ui::RecordingCanvas recording;
    // 32 x 16 for a 16 x 16 art: drawn 16 x 16 with 8 units of margin on each side.
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 32, 16), HvArt::gym,
                        HvArtColors::authored());
    auto paths = recording.callsOf(CanvasOp::drawPath);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_DOUBLE_EQ(paths[0].transform[12], 8);
    EXPECT_DOUBLE_EQ(paths[0].transform[0], 1);
    EXPECT_TRUE(recording.callsOf(CanvasOp::saveLayer).empty());
    // A view box away from the origin is moved onto the rectangle, at a snapped top-left corner.
    recording.clear();
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(10.4, 0, 22.4, 21), HvArt::check,
                        HvArtColors::authored());
    auto check = recording.callsOf(CanvasOp::drawPath);
    ASSERT_EQ(check.size(), 1u);
    EXPECT_NEAR(check[0].transform[0], 2, 1e-12);  // 22.4 / 11.2 and 21 / 10.5
    EXPECT_NEAR(check[0].transform[12], 10 - 256.1 * 2, 1e-9);
    EXPECT_EQ(check[0].paint->color, Color(0xFF64FF6B));
}

TEST(HvArtPainter, TranslucentTintDrawsInOneGroupLayer) {
    ui::RecordingCanvas recording;
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 20, 20), HvArt::coin,
                        HvArtColors::tint(Color(0x80FFFFFF)));
    auto layers = recording.callsOf(CanvasOp::saveLayer);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].paint->color.alpha(), 128);
    // The art rectangle grown by its shorter side.
    EXPECT_NEAR(layers[0].rect->left, -20, 0.01);
    EXPECT_NEAR(layers[0].rect->bottom, 40, 0.01);
    for (const auto& draw : recording.callsOf(CanvasOp::drawPath))
        EXPECT_EQ(draw.paint->color, Color(0xFFFFFFFF));
    // A layer wholly outside the clip is not opened and nothing is drawn.
    ui::RecordingCanvas clipped;
    clipped.canvas().clipRect(ui::Rect::fromLTWH(500, 500, 10, 10));
    HvArtPainter::paint(clipped.canvas(), ui::Rect::fromLTWH(0, 0, 20, 20), HvArt::coin,
                        HvArtColors::tint(Color(0x80FFFFFF)));
    EXPECT_TRUE(clipped.draws().empty());
    EXPECT_TRUE(clipped.callsOf(CanvasOp::saveLayer).empty());
}

TEST(HvArtPainter, RolesChangeOnlyTheirLayersAndTheLightNeutralHookApplies) {
    ui::RecordingCanvas recording;
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 16, 16), HvArt::area,
                        HvArtColors::roles(std::nullopt, Color(0xFF0000FF)));
    auto draws = recording.callsOf(CanvasOp::drawPath);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].paint->color, Color(0xFF0000FF));
    EXPECT_EQ(draws[0].paint->style, ui::PaintingStyle::stroke);
    EXPECT_EQ(draws[1].paint->color, Color(0xFF0000FF));
    EXPECT_EQ(draws[2].paint->color, Color(0xFFE2E1E1));
    recording.clear();
    {
        ui::PaintColorHook::Scope scope([](Color) { return Color(0xFF777777); });
        HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 16, 16), HvArt::area,
                            HvArtColors::authored());
    }
    for (const auto& draw : recording.callsOf(CanvasOp::drawPath))
        EXPECT_EQ(draw.paint->color, Color(0xFF777777));
}

TEST(HvArtPainter, PaintCacheStartsOverWhenFull) {
    ui::RecordingCanvas recording;
    const ui::Rect r = ui::Rect::fromLTWH(0, 0, 16, 16);
    for (int i = 0; i < 300 && HvArtPainter::debugPaintCacheSize() < HvArtPainter::kPaintCacheLimit; ++i)
        HvArtPainter::paint(recording.canvas(), r, HvArt::listLines,
                            HvArtColors::tint(Color(0xFF000000u + i)));
    ASSERT_EQ(HvArtPainter::debugPaintCacheSize(), HvArtPainter::kPaintCacheLimit);
    recording.clear();
    HvArtPainter::paint(recording.canvas(), r, HvArt::listLines, HvArtColors::tint(Color(0xFF00FF00)));
    EXPECT_EQ(HvArtPainter::debugPaintCacheSize(), 1u);
    EXPECT_EQ(recording.callsOf(CanvasOp::drawPath).size(), 3u);
}

TEST(HvArtPainter, BrokenArtIsLoggedOnceAndSkipped) {
    ui::DebugLogCapture log;
    HvArtPainter::debugReplacePaths(HvArt::jersey, std::vector<std::string>{"M1 2", "M1,2 3"});
    ui::RecordingCanvas recording;
    for (int i = 0; i < 3; ++i)
        HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 16, 16), HvArt::jersey,
                            HvArtColors::authored());
    EXPECT_TRUE(recording.draws().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("HvArt.jersey"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("Invalid double"), std::string::npos);
    HvArtPainter::debugReplacePaths(HvArt::jersey, std::nullopt);
    HvArtPainter::paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 16, 16), HvArt::jersey,
                        HvArtColors::authored());
    EXPECT_EQ(recording.callsOf(CanvasOp::drawPath).size(), 2u);
}

TEST(HvArtIcon, PreferredSizeAndColours) {
    struct Case {
        const char* name;
        HvArtIconProps props;
        ui::Size expected;
    };
    // staffFire has a 36 x 36 view box, weeklyStats 16 x 16; hvLogo is square too; ecoScouting is
    // 21.5 x 12.5.
    const Case cases[] = {
        {"size", {.art = HvArt::ecoScouting, .size = 20}, {20, 20}},
        {"both", {.art = HvArt::ecoScouting, .width = 30, .height = 10}, {30, 10}},
        {"width only", {.art = HvArt::ecoScouting, .width = 43}, {43, 25}},
        {"height only", {.art = HvArt::ecoScouting, .height = 25}, {43, 25}},
        {"neither", {.art = HvArt::ecoScouting}, {18, 18}},
        {"expand", {.art = HvArt::ecoScouting, .size = 5, .expand = true}, {18, 18}},
    };
    for (const Case& c : cases) {
        ui::Size s = HvArtIcon(c.props).preferredSize(18);
        EXPECT_NEAR(s.width, c.expected.width, 1e-9) << c.name;
        EXPECT_NEAR(s.height, c.expected.height, 1e-9) << c.name;
    }
    EXPECT_EQ(
        HvArtIcon({.followIconColor = true, .color = Color(0xFF00FF00)}).resolveColors(Color(0xFF123456)),
        HvArtColors::tint(Color(0xFF123456)));
    EXPECT_EQ(HvArtIcon({.colors = HvArtColors::authored(), .color = Color(0xFF00FF00)}).resolveColors({}),
              HvArtColors::authored());
    EXPECT_EQ(HvArtIcon({.color = Color(0xFF00FF00)}).resolveColors({}),
              HvArtColors::tint(Color(0xFF00FF00)));
    EXPECT_EQ(HvArtIcon({}).resolveColors({}), HvArtColors::authored());
}

TEST(HvArtIcon, LaysOutAtItsPreferredSize) {
    ui::ViewTester tester;
    tester.pump(
        ui::make<ui::Center>({.child = ui::make<HvArtIcon>({.art = HvArt::ecoScouting, .width = 43})}));
    EXPECT_EQ(tester.find(ui::byType<HvArtIcon>()).size(), (ui::Size{43, 25}));
}

}  // namespace
}  // namespace hv
