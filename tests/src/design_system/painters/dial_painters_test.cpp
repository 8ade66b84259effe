// Dial painters checked by their drawing commands.
#include "src/design_system/painters/dial_painters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "src/theme/colors.h"
#include "tests/src/design_system/painters/painter_test_support.h"

namespace hv {
namespace {

using testing::record;
using ui::CanvasOp;
using ui::Color;

TEST(DialProgressColor, WhiteToOrangeToGreen) {
    EXPECT_EQ(dialProgressColor(0), Color(0xFFFFFFFF));
    EXPECT_EQ(dialProgressColor(0.5), Color(0xFFFF9508));
    EXPECT_EQ(dialProgressColor(1), Color(0xFF4CAF50));
    EXPECT_EQ(dialProgressColor(7), Color(0xFF4CAF50));
    EXPECT_EQ(dialProgressColor(0.25), Color(0xFFFFCA84));  // each channel halfway, rounded half up
}

TEST(CardDialPainter, ProgressArcFollowsTheValue) {
    // Absent value: disc, rim and track, no arc.
    auto none = record(CardDialPainter({}), {40, 40});
    EXPECT_TRUE(none->callsOf(CanvasOp::drawArc).empty());
    EXPECT_EQ(none->callsOf(CanvasOp::drawCircle).size(), 3u);
    // Over 1: a full ring in the progress colour.
    auto full = record(CardDialPainter({.value = 1.2}), {40, 40});
    auto circles = full->callsOf(CanvasOp::drawCircle);
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles.back().paint->color, Color(0xFF4CAF50));
    EXPECT_DOUBLE_EQ(circles.back().values[0], 15);  // 0.375 w
    EXPECT_DOUBLE_EQ(circles.back().paint->strokeWidth, 3.4);
    // A quarter: twelve to three o'clock.
    auto quarter = record(CardDialPainter({.value = 0.25, .color = Color(0xFF112233)}), {40, 40});
    auto arcs = quarter->callsOf(CanvasOp::drawArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].values[0], -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(arcs[0].values[1], std::numbers::pi / 2);
    EXPECT_EQ(arcs[0].paint->strokeCap, ui::StrokeCap::round);
    EXPECT_EQ(arcs[0].paint->color, Color(0xFF112233));
    // Light variant: no disc, outlined track, outlined arc.
    auto light = record(CardDialPainter({.value = 0.5, .light = true}), {40, 40});
    EXPECT_EQ(light->callsOf(CanvasOp::drawCircle).size(), 2u);
    EXPECT_EQ(light->callsOf(CanvasOp::drawArc).size(), 2u);
    // Nothing without width.
    EXPECT_TRUE(record(CardDialPainter({.value = 0.5}), {0, 40})->calls().empty());
}

TEST(OvrDialPainter, ActiveLabelsTicksAndFit) {
    const HvPalette palette = HvThemeTokens::darkPalette();
    const Color accent(0xFF00AAFF);
    // At 50: the 0 label inactive, 20 and 40 active, major ticks 0..30 in accent.
    auto r = record(OvrDialPainter({.value = 50, .accent = accent, .zeroLabel = "ALL", .palette = palette}),
                    {300, 200});
    auto lines = r->callsOf(CanvasOp::drawLine);
    ASSERT_EQ(lines.size(), 61u);
    for (int i = 0; i <= 60; ++i) {
        const bool major = i % 6 == 0;
        const Color expected = major && i <= 30 ? accent : palette[HvToken::textMuted];
        EXPECT_EQ(lines[std::size_t(i)].paint->color, expected) << "tick " << i;
        EXPECT_DOUBLE_EQ(lines[std::size_t(i)].paint->strokeWidth, major ? 2 : 0.65) << "tick " << i;
    }
    // 300 x 200 is drawn 200 x 200, centred horizontally.
    EXPECT_DOUBLE_EQ(lines[0].transform[12], 50);
    EXPECT_DOUBLE_EQ(lines[0].transform[0], 200.0 / 220);
    // The value arc sweeps 135 degrees.
    auto arcs = r->callsOf(CanvasOp::drawArc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[1].values[1], 135 * std::numbers::pi / 180, 1e-12);
    // At 0: the zero label is active and there is no value arc.
    auto zero = record(OvrDialPainter({.value = 0, .accent = accent, .palette = palette}), {220, 220});
    EXPECT_EQ(zero->callsOf(CanvasOp::drawArc).size(), 1u);
}

TEST(OvrDialPainter, LabelCacheDisposesTheLeastRecentlyUsed) {
    const HvPalette palette = HvThemeTokens::darkPalette();
    const std::size_t before = OvrDialPainter::debugLabelsDisposed();
    for (int i = 0; i < 20; ++i)
        record(OvrDialPainter({.value = 50, .accent = Color(0xFF000000u + i), .palette = palette}),
               {220, 220});
    EXPECT_EQ(OvrDialPainter::debugLabelCacheSize(), OvrDialPainter::kLabelCacheLimit);
    EXPECT_GT(OvrDialPainter::debugLabelsDisposed(), before);
}

TEST(OvrDialFramePainter, MirrorsTheLeftSideAndCutsTheCorners) {
    auto r =
        record(OvrDialFramePainter({.accent = Color(0xFFFF9508), .palette = HvThemeTokens::darkPalette()}),
               {300, 300});
    // Rail, tab and three chevrons on each side, then two notches.
    EXPECT_EQ(r->callsOf(CanvasOp::drawPath).size(), 12u);
    EXPECT_EQ(r->callsOf(CanvasOp::scale).back().values, (std::vector<double>{-1, 1}));
    auto corners = r->callsOf(CanvasOp::drawLine);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[3].points[0], (ui::Offset{280, 299}));
    EXPECT_DOUBLE_EQ(corners[3].paint->strokeWidth, 3);
}

}  // namespace
}  // namespace hv
