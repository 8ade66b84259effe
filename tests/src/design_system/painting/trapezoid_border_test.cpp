// Header tab outlines and polygon offsetting.
#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/painting/trapezoid_borders.h"
#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

using ui::Offset;

void expectPoints(const std::vector<Offset>& actual, const std::vector<Offset>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].dx, expected[i].dx, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].dy, expected[i].dy, 1e-9) << "point " << i;
    }
}

TEST(TabPoints, EachAlignmentAndEdge) {
    struct Case {
        const char* name;
        HvPanelHeaderAlign align;
        HvTabEdge edge;
        std::vector<Offset> expected;
    };
    // 100 x 24 with a requested cut of 10 (kept: between 4.8 and 12).
    const Case cases[] = {
        {"top start",
         HvPanelHeaderAlign::start,
         HvTabEdge::top,
         {{0, 24}, {0, 10}, {10, 0}, {76, 0}, {100, 24}}},
        {"top center", HvPanelHeaderAlign::center, HvTabEdge::top, {{0, 24}, {24, 0}, {76, 0}, {100, 24}}},
        {"top end",
         HvPanelHeaderAlign::end,
         HvTabEdge::top,
         {{0, 24}, {24, 0}, {90, 0}, {100, 10}, {100, 24}}},
        {"bottom start",
         HvPanelHeaderAlign::start,
         HvTabEdge::bottom,
         {{0, 0}, {100, 0}, {76, 24}, {10, 24}, {0, 14}}},
        {"bottom center",
         HvPanelHeaderAlign::center,
         HvTabEdge::bottom,
         {{0, 0}, {100, 0}, {76, 24}, {24, 24}}},
        {"bottom end",
         HvPanelHeaderAlign::end,
         HvTabEdge::bottom,
         {{0, 0}, {100, 0}, {100, 14}, {90, 24}, {24, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoints(tabPoints({100, 24}, c.align, c.edge, 10), c.expected);
    }
}

TEST(OffsetPolygon, MovesEveryEdgeInwardKeepingSharpCorners) {
    // A 100 x 24 tab with a 45-degree right end: corners half a pixel inside each edge; the slanted
    // edge moves along its normal, so its ends shift by 0.5 x (sqrt(2) - 1) along the straight edges.
    const std::vector<Offset> tab = {{0, 24}, {0, 0}, {76, 0}, {100, 24}};
    const double k = 0.5 * (std::sqrt(2.0) - 1);
    expectPoints(offsetPolygon(tab, 0.5), {{0.5, 23.5}, {0.5, 0.5}, {76 - k, 0.5}, {100 - 1 - k, 23.5}});
}

TEST(OffsetPolygon, DuplicatesDirectionAndDegenerateInput) {
    const std::vector<Offset> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto expected = offsetPolygon(square, 1);
    expectPoints(expected, {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    // A repeated vertex or a closing duplicate changes nothing.
    expectPoints(offsetPolygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1), expected);
    // Counter-clockwise input is offset inward too.
    expectPoints(offsetPolygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1), {{1, 9}, {9, 9}, {9, 1}, {1, 1}});
    EXPECT_EQ(offsetPolygon({{0, 0}, {5, 5}}, 1), (std::vector<Offset>{{0, 0}, {5, 5}}));
    EXPECT_EQ(offsetPolygon(square, 0), square);
}

TEST(TabTrapezoidBorder, StrokeLiesInsideAndNeedsAWidth) {
    ui::RecordingCanvas recording;
    auto border = TabTrapezoidBorder::make({.side = {.color = ui::Color(0xFF445566), .width = 2},
                                            .align = HvPanelHeaderAlign::center,
                                            .cut = 10});
    border->paint(recording.canvas(), ui::Rect::fromLTWH(10, 0, 100, 24));
    auto paths = recording.callsOf(ui::CanvasOp::drawPath);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].paint->strokeWidth, 2);
    EXPECT_EQ(paths[0].paint->strokeJoin, ui::StrokeJoin::miter);
    auto points = ui::pathPoints(*paths[0].path);
    EXPECT_NEAR(points[0].dy, 23, 1e-9);  // the bottom edge moved up by half the width
    recording.clear();
    for (double width : {0.0, -1.0}) {
        TabTrapezoidBorder::make({.side = {.color = ui::Color::white(), .width = width}})
            ->paint(recording.canvas(), ui::Rect::fromLTWH(0, 0, 100, 24));
    }
    EXPECT_TRUE(recording.draws().empty());
    EXPECT_TRUE(border->outerPath(ui::Rect::fromLTWH(0, 0, 0, 24)).isEmpty());
}

TEST(Clippers, ReclipRulesAndTextForms) {
    CssPolygonClipper a({{0.5, 0}, {1, 1}, {0, 1}});
    CssPolygonClipper same({{0.5, 0}, {1, 1}, {0, 1}});
    CssPolygonClipper other({{0.5, 0}, {1, 1}, {0, 0.9}});
    EXPECT_FALSE(a.shouldReclip(same));
    EXPECT_TRUE(a.shouldReclip(other));
    EXPECT_EQ(a.toString(), "CssPolygonClipper(CssPoint(50% 0%), CssPoint(100% 100%), CssPoint(0% 100%))");
    EXPECT_TRUE(a.getClip({200, 100}).contains({100, 50}));
    EXPECT_FALSE(a.getClip({200, 100}).contains({10, 10}));

    auto notifier = std::make_shared<ui::ChangeNotifier>();
    double offset = 30;
    LeadingScrollClip clip(
        notifier, [&] { return offset; }, 10);
    EXPECT_EQ(clip.getClip({200, 40}).left, 20);
    offset = 500;
    EXPECT_EQ(clip.getClip({200, 40}).left, 200);
    EXPECT_FALSE(clip.shouldReclip(LeadingScrollClip(notifier, nullptr, 10)));
    EXPECT_TRUE(clip.shouldReclip(LeadingScrollClip(notifier, nullptr, 12)));
    EXPECT_TRUE(clip.shouldReclip(LeadingScrollClip(std::make_shared<ui::ChangeNotifier>(), nullptr, 10)));
}

}  // namespace
}  // namespace hv
