// The CSS-style flex row: how free space is shared or taken back, frozen children, spacing, and the
// defaults of a child without flex settings.
#include "src/components/player/cards/css_flex_row.h"

#include <gtest/gtest.h>

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

struct Child {
    double width;  // natural width
    CssFlexItemProps item{};
    bool plain = false;  // no CssFlexItem at all
};

struct Case {
    const char* name;
    std::optional<double> rowWidth;  // none: unbounded
    std::vector<Child> children;
    double gap;
    CssFlexJustify justify;
    std::vector<double> lefts, widths;
    double size;
};

TEST(CssFlexRow, SharesFreeSpaceLikeABrowserFlexLine) {
    const CssFlexItemProps shrink1{.shrink = 1};
    const Case cases[] = {
        {"equal shrink takes back equally",
         240,
         {{100, shrink1}, {100, shrink1}, {100, shrink1}},
         0,
         CssFlexJustify::start,
         {0, 80, 160},
         {80, 80, 80},
         240},
        {"a child driven below zero freezes at zero",
         100,
         {{10, {.shrink = 30}}, {300, {.shrink = 1}}},
         0,
         CssFlexJustify::start,
         {0, 0},
         {0, 100},
         100},
        {"grow shares free space by factor",
         300,
         {{50, {.grow = 1}}, {50, {.grow = 3}}},
         0,
         CssFlexJustify::start,
         {0, 100},
         {100, 200},
         300},
        {"basis replaces the natural width, margin leads",
         300,
         {{80, {.grow = 1, .basis = 0, .margin = 10}}, {50, {.basis = 40}}},
         10,
         CssFlexJustify::start,
         {10, 260},
         {240, 40},
         300},
        {"space between without growth spreads the rest",
         300,
         {{50}, {50}, {50}},
         0,
         CssFlexJustify::spaceBetween,
         {0, 125, 250},
         {50, 50, 50},
         300},
        {"space between with a growing child adds nothing",
         300,
         {{50, {.grow = 1}}, {50}},
         0,
         CssFlexJustify::spaceBetween,
         {0, 250},
         {250, 50},
         300},
        {"a single child stays left under space between",
         300,
         {{50}},
         0,
         CssFlexJustify::spaceBetween,
         {0},
         {50},
         300},
        {"grow exactly zero does not grow",
         300,
         {{50, {.grow = 0}}, {50, {.grow = 1}}},
         0,
         CssFlexJustify::start,
         {0, 50},
         {50, 250},
         300},
        {"unbounded: exactly the content",
         std::nullopt,
         {{50, {.grow = 1}}, {70}},
         5,
         CssFlexJustify::start,
         {0, 55},
         {50, 70},
         125},
        {"plain children keep their width and overflow",
         100,
         {{80, {}, true}, {80, {}, true}},
         0,
         CssFlexJustify::start,
         {0, 80},
         {80, 80},
         100},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        std::vector<ui::ViewPtr> children;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            const Child& child = c.children[i];
            ui::ViewPtr box = ui::make<ui::SizedBox>(
                {.width = child.width, .height = 10, .key = ui::ValueKey("c" + std::to_string(i))});
            if (!child.plain) {
                CssFlexItemProps item = child.item;
                item.child = box;
                box = ui::make<CssFlexItem>(item);
            }
            children.push_back(box);
        }
        const ui::ViewPtr row =
            ui::make<CssFlexRow>({.gap = c.gap, .justify = c.justify, .children = children});
        tester.pump(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = c.rowWidth ? ui::ViewPtr(ui::make<ui::SizedBox>({.width = *c.rowWidth, .child = row}))
                                 : ui::ViewPtr(ui::make<ui::UnconstrainedBox>({.child = row}))}));
        auto& render = static_cast<RenderCssFlexRow&>(tester.find(ui::byType<CssFlexRow>()).renderObject());
        EXPECT_EQ(render.size().width, c.size) << c.name;
        EXPECT_EQ(render.getDryLayout(render.constraints()), render.size()) << c.name;
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            const ui::Rect r = tester.find(ui::byKey("c" + std::to_string(i))).globalRect();
            EXPECT_EQ(r.left, c.lefts[i]) << c.name << " child " << i;
            EXPECT_EQ(r.width(), c.widths[i]) << c.name << " child " << i;
        }
    }
}

TEST(CssFlexParentData, AChildAttachedWithoutSettingsNeitherGrowsNorShrinks) {
    RenderCssFlexRow row(0, CssFlexCross::center, CssFlexJustify::start);
    auto box = std::make_shared<ui::RenderConstrainedBox>(ui::BoxConstraints::tightFor(20, 20));
    row.add(box);
    const auto* data = box->parentDataAs<CssFlexParentData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->grow, 0);
    EXPECT_EQ(data->shrink, 0);
    EXPECT_EQ(data->basis, std::nullopt);
    EXPECT_EQ(data->margin, 0);
    EXPECT_EQ(data->offset, (ui::Offset{0, 0}));
    EXPECT_FALSE(RenderCssFlexRow::grows(*box));
}

}  // namespace
}  // namespace hv
