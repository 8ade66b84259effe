// The cells line of a table row: the pinned part keeps its width, the scrolling part takes the rest
// of a bounded line (or its own width in an unbounded one), both at the top.
#include "src/design_system/table/cells_line.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(CellsLine, PinnedPartKeepsItsWidthAndTheScrollingPartTakesTheRest) {
    struct Case {
        const char* name;
        std::optional<double> width;  // none: unbounded
        int children;                 // 2: pinned + scrolling, 1: scrolling only
        ui::Rect pinned, scrolling;
        ui::Size size;
    };
    const Case cases[] = {
        {"bounded, two parts", 300, 2, {0, 0, 60, 30}, {60, 0, 300, 20}, {300, 30}},
        {"bounded, scrolling part only", 300, 1, {}, {0, 0, 300, 20}, {300, 20}},
        {"unbounded, each its own width", std::nullopt, 2, {0, 0, 60, 30}, {60, 0, 560, 20}, {560, 30}},
        {"pinned wider than the line", 50, 2, {0, 0, 50, 30}, {50, 0, 50, 20}, {50, 30}},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        std::vector<ui::ViewPtr> children;
        if (c.children == 2)
            children.push_back(
                ui::make<ui::SizedBox>({.width = 60, .height = 30, .key = ui::ValueKey("pinned")}));
        children.push_back(ui::make<ui::ConstrainedBox>(
            {.constraints = ui::BoxConstraints{500, ui::kInfinity, 20, 20},
             .child = ui::make<ui::SizedBox>({.key = ui::ValueKey("scrolling")})}));
        const ui::ViewPtr line = ui::make<CellsLine>({.children = children});
        tester.pump(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = c.width ? ui::ViewPtr(ui::make<ui::SizedBox>({.width = *c.width, .child = line}))
                              : ui::ViewPtr(ui::make<ui::UnconstrainedBox>({.child = line}))}));
        auto& render = static_cast<RenderCellsLine&>(tester.find(ui::byType<CellsLine>()).renderObject());
        EXPECT_EQ(render.size(), c.size) << c.name;
        EXPECT_EQ(render.getDryLayout(render.constraints()), c.size) << c.name;
        if (c.children == 2) {
            EXPECT_EQ(tester.find(ui::byKey("pinned")).globalRect(), c.pinned) << c.name;
        }
        EXPECT_EQ(tester.find(ui::byKey("scrolling")).globalRect(), c.scrolling) << c.name;
    }
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Align>({.child = ui::make<CellsLine>({})}));
    EXPECT_EQ(tester.find(ui::byType<CellsLine>()).size(), (ui::Size{0, 0}));
}

}  // namespace
}  // namespace hv
