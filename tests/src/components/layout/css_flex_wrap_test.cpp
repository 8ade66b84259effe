#include "src/components/layout/css_flex_wrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CssFlexWrapRows, BreaksRowsAndResolvesWidths) {
    const CssFlexWrapChild wide{.base = 680, .grow = 1, .shrink = 1};
    const CssFlexWrapChild narrow{.base = 340, .grow = 1, .shrink = 1};
    // Side by side from 1036 on, the surplus split 1:1.
    EXPECT_EQ(cssFlexBreakRows({wide, narrow}, 16, 1100, true).size(), 1u);
    EXPECT_EQ(cssFlexResolveRowWidths({wide, narrow}, 16, 1100), (std::vector<double>{712, 372}));
    // Still one row within the 0.01 tolerance, shrinking 680:340.
    EXPECT_EQ(cssFlexBreakRows({wide, narrow}, 16, 1035.99, true).size(), 1u);
    const auto shrunk = cssFlexResolveRowWidths({wide, narrow}, 16, 1035.99);
    EXPECT_NEAR(shrunk[0], 680 - 0.01 * 2 / 3, 1e-9);
    EXPECT_NEAR(shrunk[1], 340 - 0.01 / 3, 1e-9);
    // Below that the narrow one starts a row; each fills the width.
    const auto rows = cssFlexBreakRows({wide, narrow}, 16, 1000, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cssFlexResolveRowWidths({wide}, 16, 1000), std::vector<double>{1000});
    EXPECT_EQ(cssFlexResolveRowWidths({narrow}, 16, 1000), std::vector<double>{1000});
    // Without wrapping, or without a bound, one row.
    EXPECT_EQ(cssFlexBreakRows({wide, narrow}, 16, 500, false).size(), 1u);
    EXPECT_EQ(cssFlexBreakRows({wide, narrow}, 16, kInf, true).size(), 1u);
    EXPECT_EQ(cssFlexResolveRowWidths({wide, narrow}, 16, kInf), (std::vector<double>{680, 340}));
    EXPECT_TRUE(cssFlexBreakRows({}, 16, 100, true).empty());
}

TEST(CssFlexWrapRows, FreezingAtTheBounds) {
    struct Case {
        const char* name;
        std::vector<CssFlexWrapChild> row;
        double width;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"too wide, shrinks to the width", {{.base = 500, .shrink = 1}}, 300, {300}},
        {"too wide, but not below its minimum", {{.base = 500, .shrink = 1, .minWidth = 400}}, 300, {400}},
        {"too wide without shrinking overflows", {{.base = 500}}, 300, {500}},
        {"grown past its maximum: the rest to the other",
         {{.base = 100, .grow = 1, .maxWidth = 150}, {.base = 100, .grow = 1}},
         400,
         {150, 250}},
        {"grow factors below 1 still take the whole space", {{.base = 100, .grow = 0.5}}, 200, {200}},
        {"a child above its maximum never grows", {{.base = 300, .grow = 1, .maxWidth = 100}, {.base = 0, .grow = 1}},
         400, {100, 300}},
        {"shrinking weighs by the base", {{.base = 300, .shrink = 1}, {.base = 100, .shrink = 1}}, 360, {270, 90}},
        {"no factor: the hypothetical widths", {{.base = 100}, {.base = 100}}, 400, {100, 100}},
        {"a NaN factor leaves the row unflexed", {{.base = 100, .grow = NAN}, {.base = 100, .grow = 1}}, 400, {100, 100}},
    };
    for (const Case& c : cases) {
        const auto widths = cssFlexResolveRowWidths(c.row, 0, c.width);
        ASSERT_EQ(widths.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.expected[i], 1e-9) << c.name << " " << i;
    }
}

struct Placed {
    double left, top, width, height;
};

class CssFlexWrapView : public ::testing::Test {
protected:
    ui::ViewPtr box(int index, double width, double height, std::optional<CssFlexWrapItemProps> item = std::nullopt) {
        ui::ViewPtr child = ui::make<ui::SizedBox>(
            {.width = width, .height = height, .key = ui::ValueKey("c" + std::to_string(index))});
        if (!item) return child;
        item->child = child;
        return ui::make<CssFlexWrapItem>(*item);
    }
    void pump(double width, CssFlexWrapProps props) {
        const ui::ViewPtr wrap = ui::make<CssFlexWrap>(std::move(props));
        tester.pump(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = std::isfinite(width) ? ui::ViewPtr(ui::make<ui::SizedBox>({.width = width, .child = wrap}))
                                           : ui::ViewPtr(ui::make<ui::UnconstrainedBox>({.child = wrap}))}));
    }
    Placed placed(int index) {
        const ui::Rect r = tester.find(ui::byKey("c" + std::to_string(index))).globalRect();
        return {r.left, r.top, r.width(), r.height()};
    }
    ui::RenderBox& wrapBox() { return tester.find(ui::byType<CssFlexWrap>()).renderBox(); }

    ui::ViewTester tester;
};

TEST_F(CssFlexWrapView, RowsJustifyAlignAndSize) {
    pump(300, {.spacing = 10,
               .runSpacing = 4,
               .alignItems = CssFlexAlign::center,
               .justify = CssFlexWrapJustify::spaceBetween,
               .children = {box(0, 100, 20), box(1, 100, 40), box(2, 150, 10, CssFlexWrapItemProps{.alignSelf = CssFlexAlign::end})}});
    EXPECT_EQ(placed(0).left, 0);
    EXPECT_EQ(placed(0).top, 10);  // centred in a 40 high row
    EXPECT_EQ(placed(1).left, 200);  // the free 90 widens the gap
    EXPECT_EQ(placed(2).left, 0);
    EXPECT_EQ(placed(2).top, 44);
    EXPECT_EQ(wrapBox().size(), (ui::Size{300, 54}));
    EXPECT_EQ(wrapBox().getDryLayout(wrapBox().constraints()), wrapBox().size());
    EXPECT_EQ(wrapBox().getMinIntrinsicHeight(300), 54);
    EXPECT_EQ(wrapBox().getMaxIntrinsicWidth(kInf), 370);
    EXPECT_EQ(wrapBox().getMinIntrinsicWidth(kInf), 150);
}

TEST_F(CssFlexWrapView, OverflowAndStretch) {
    // A fixed child wider than the box: centred overflow goes to both sides, `end` to the left.
    pump(200, {.justify = CssFlexWrapJustify::center, .children = {box(0, 300, 10)}});
    EXPECT_EQ(placed(0).left, -50);
    pump(200, {.justify = CssFlexWrapJustify::end, .children = {box(0, 300, 10)}});
    EXPECT_EQ(placed(0).left, -100);
    // Stretch lifts the shorter child to the row height, never shrinks the taller one.
    pump(400, {.alignItems = CssFlexAlign::stretch, .children = {box(0, 100, 20), box(1, 100, 50)}});
    EXPECT_EQ(placed(0).height, 50);
    EXPECT_EQ(placed(1).height, 50);
    EXPECT_EQ(wrapBox().size().height, 50);
}

TEST_F(CssFlexWrapView, UnboundedWidthAndNoChildren) {
    pump(kInf, {.spacing = 8,
                .children = {box(0, 100, 10, CssFlexWrapItemProps{.grow = 1, .shrink = 1}), box(1, 60, 10)}});
    EXPECT_EQ(placed(1).left, 108);
    EXPECT_EQ(wrapBox().size(), (ui::Size{168, 10}));
    pump(300, {.children = {}});
    EXPECT_EQ(wrapBox().size(), (ui::Size{300, 0}));
}

TEST_F(CssFlexWrapView, ItemChangesRelayout) {
    pump(300, {.children = {box(0, 100, 10, CssFlexWrapItemProps{.basis = 100}), box(1, 50, 10)}});
    EXPECT_EQ(placed(0).width, 100);
    pump(300, {.children = {box(0, 100, 10, CssFlexWrapItemProps{.basis = 100, .grow = 1}), box(1, 50, 10)}});
    EXPECT_EQ(placed(0).width, 250);
    pump(300, {.children = {box(0, 100, 10, CssFlexWrapItemProps{.basisFraction = 0.5}), box(1, 50, 10)}});
    EXPECT_EQ(placed(0).width, 150);
}

}  // namespace
}  // namespace hv
