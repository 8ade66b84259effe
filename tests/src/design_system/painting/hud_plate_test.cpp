// The HUD plate: its octagon, brackets, halftone density and when its drawing is recorded again.
#include <gtest/gtest.h>

#include "src/design_system/painting/hud_plate_decoration.h"
#include "src/theme/colors.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

using ui::CanvasOp;

TEST(HudPlate, OctagonCutsAreEqualAtEverySize) {
    auto full = octagonPoints(272, 212, 1, 0);
    EXPECT_EQ(full[0], (ui::Offset{14.3, 0}));
    EXPECT_EQ(full[3], (ui::Offset{272, 197.7}));
    // A 66 x 46 chip: s = 0.217, every cut lifted to 20% of the height.
    const double s = std::min(66 / 272.0, 46 / 212.0);
    auto chip = octagonPoints(66, 46, s, 0);
    EXPECT_EQ(chip[0], (ui::Offset{9.2, 0}));
    EXPECT_EQ(chip[1], (ui::Offset{56.8, 0}));
    // Inset points are rounded to one decimal place.
    auto inset = octagonPoints(272, 212, 1, 0.55);
    EXPECT_EQ(inset[0], (ui::Offset{14.5, 0.6}));
    auto brackets = cornerBrackets(272, 212, 1, 2.2, 43.52, 63.6);
    ASSERT_EQ(brackets.size(), 4u);
    EXPECT_EQ(brackets[0].front(), (ui::Offset{2.2, 63.6}));
}

ui::RecordingCanvas& paint(ui::RecordingCanvas& recording, const ui::BoxPainter& painter, ui::Size size) {
    const_cast<ui::BoxPainter&>(painter).paint(recording.canvas(), {30, 40}, {.size = size});
    return recording;
}

TEST(HudPlate, IsRecordedOncePerSizeAndColourSet) {
    auto decoration = HudPlateDecoration::make(
        {.color = ui::Color(0xFFFF9508), .glow = true, .brackets = true, .halftone = HudHalftone::corner});
    auto painter = decoration->createBoxPainter();
    ui::RecordingCanvas recording;
    const int before = debugHudPlateRecordings();
    paint(recording, *painter, {272, 212});
    paint(recording, *painter, {272, 212});
    EXPECT_EQ(debugHudPlateRecordings(), before + 1);
    // Everything is clipped to 10 px around the box.
    auto clips = recording.callsOf(CanvasOp::clipRect);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(*clips[0].rect, ui::Rect::fromLTWH(0, 0, 292, 232));
    EXPECT_EQ(clips[0].transform[12], 20);
    // A theme change re-records at the same size.
    const HvPalette page = HvThemeTokens::darkPalette().with(HvToken::bgPanel, ui::Color(0xFFFFFFFF));
    HvThemeTokens::install(page, page, true);
    paint(recording, *painter, {272, 212});
    HvThemeTokens::reset();
    EXPECT_EQ(debugHudPlateRecordings(), before + 2);
}

TEST(HudPlate, DenseHalftoneBecomesAFlatFill) {
    // At 272 x 212 the pitch is 5: dots, clipped to the corner region.
    HudPlateDrawing dots({272, 212}, ui::Color(0xFFFF9508), false, false, HudHalftone::corner);
    ui::RecordingCanvas a;
    dots.replay(a.canvas());
    // At 66 x 46 the pitch is about 1.1: one flat fill, faded by the dots' mean coverage.
    HudPlateDrawing flat({66, 46}, ui::Color(0xFFFF9508), false, false, HudHalftone::corner);
    ui::RecordingCanvas b;
    flat.replay(b.canvas());
    EXPECT_EQ(a.callsOf(CanvasOp::clipPath).size(), 2u);  // the plate and the halftone region
    EXPECT_EQ(b.callsOf(CanvasOp::clipPath).size(), 1u);
    EXPECT_EQ(b.callsOf(CanvasOp::drawPath).size(), a.callsOf(CanvasOp::drawPath).size());
    // A very wide plate would need too many dots: flat fill as well.
    HudPlateDrawing wide({100000, 212}, ui::Color(0xFFFF9508), false, false, HudHalftone::corner);
    ui::RecordingCanvas c;
    wide.replay(c.canvas());
    EXPECT_EQ(c.callsOf(CanvasOp::clipPath).size(), 1u);
}

TEST(HudPlate, InterpolationTakesFlagsFromTheNearerEnd) {
    auto a = HudPlateDecoration::make({.color = ui::Color(0xFF000000), .glow = true});
    auto b = HudPlateDecoration::make({.color = ui::Color(0xFFFFFFFF), .brackets = true});
    auto mid = std::dynamic_pointer_cast<const HudPlateDecoration>(HudPlateDecoration::lerp(a, b, 0.5));
    EXPECT_TRUE(mid->props().brackets);
    EXPECT_FALSE(mid->props().glow);
    EXPECT_EQ(mid->props().color, ui::Color::lerp(ui::Color(0xFF000000), ui::Color(0xFFFFFFFF), 0.5));
    auto fading =
        std::dynamic_pointer_cast<const HudPlateDecoration>(HudPlateDecoration::lerp(a, nullptr, 0.25));
    EXPECT_EQ(fading->props().color.alpha(), 191);
}

}  // namespace
}  // namespace hv
