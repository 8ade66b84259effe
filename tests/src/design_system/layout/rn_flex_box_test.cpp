// The flexbox row as a table of layouts: item rectangles and box sizes for given constraints, each
// checked against the dry layout of the same box.
#include "src/design_system/layout/rn_flex_box.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

struct ItemSpec {
    RnFlexItemProps item{};  // child ignored
    double width = 40, height = 20;  // the child's own size (its intrinsic width)
    bool bare = false;
};

struct Layout {
    ui::Size box;
    ui::Size dry;
    std::vector<ui::Rect> items;
};

Layout layOut(ui::ViewTester& tester, std::vector<ItemSpec> specs, RnFlexBoxProps props, ui::BoxConstraints c) {
    for (std::size_t i = 0; i < specs.size(); ++i) {
        ui::ViewPtr child = ui::make<ui::SizedBox>(
            {.width = specs[i].width, .height = specs[i].height, .key = ui::ValueKey("item-" + std::to_string(i))});
        if (!specs[i].bare) {
            RnFlexItemProps p = specs[i].item;
            p.child = child;
            child = ui::make<RnFlexItem>(std::move(p));
        }
        props.children.push_back(child);
    }
    props.key = ui::ValueKey("box");
    ui::ViewPtr view = ui::make<ui::ConstrainedBox>({.constraints = c, .child = ui::make<RnFlexBox>(std::move(props))});
    // An unbounded width reaches the box through an unconstrained parent.
    if (!std::isfinite(c.maxWidth))
        view = ui::make<ui::UnconstrainedBox>({.alignment = ui::Alignment::topLeft(), .child = view});
    tester.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = view}));
    Layout out;
    auto& box = tester.find(ui::byKey("box")).renderBox();
    out.box = box.size();
    out.dry = box.getDryLayout(c);
    for (std::size_t i = 0; i < specs.size(); ++i)
        out.items.push_back(tester.find(ui::byKey("item-" + std::to_string(i))).globalRect());
    return out;
}

TEST(RnFlexBox, LaysOutTheTableOfCases) {
    const ui::BoxConstraints w300{0, 300, 0, ui::kInfinity};
    struct Case {
        const char* name;
        std::vector<ItemSpec> items;
        RnFlexBoxProps props;
        ui::BoxConstraints constraints;
        ui::Size box;
        std::vector<ui::Rect> rects;
    };
    const Case cases[] = {
        {"two growing items share the width minus the gap",
         {{.item = {.grow = 1, .basis = 0}}, {.item = {.grow = 1, .basis = 0}}},
         {.gap = 16}, w300, {300, 20},
         {ui::Rect::fromLTWH(0, 0, 142, 20), ui::Rect::fromLTWH(158, 0, 142, 20)}},
        {"grow factors summing to 0.5 take half of the free space",
         {{.item = {.grow = 0.25, .basis = 0}}, {.item = {.grow = 0.25, .basis = 0}}},
         {}, w300, {300, 20},
         {ui::Rect::fromLTWH(0, 0, 75, 20), ui::Rect::fromLTWH(75, 0, 75, 20)}},
        {"a whole-width basis takes a line of its own",
         {{.item = {.basisFraction = 1.0}}, {.item = {.basis = 100}}},
         {.wrap = true, .gap = 10, .rowGap = 4}, w300, {300, 44},
         {ui::Rect::fromLTWH(0, 0, 300, 20), ui::Rect::fromLTWH(0, 24, 100, 20)}},
        {"a bare child is sized by its content",
         {{.bare = true}, {.item = {.grow = 1}}},
         {.gap = 10}, w300, {300, 20},
         {ui::Rect::fromLTWH(0, 0, 40, 20), ui::Rect::fromLTWH(50, 0, 250, 20)}},
        {"an automatic start margin pushes to the end whatever the justification",
         {{.item = {.basis = 50}}, {.item = {.basis = 50, .autoMarginStart = true}}},
         {.justifyContent = RnFlexJustify::center}, w300, {300, 20},
         {ui::Rect::fromLTWH(0, 0, 50, 20), ui::Rect::fromLTWH(250, 0, 50, 20)}},
        {"two automatic margins share the free space",
         {{.item = {.basis = 50, .autoMarginStart = true}}, {.item = {.basis = 50, .autoMarginStart = true}}},
         {}, w300, {300, 20},
         {ui::Rect::fromLTWH(100, 0, 50, 20), ui::Rect::fromLTWH(250, 0, 50, 20)}},
        {"space-between with one item starts it at 0",
         {{.item = {.basis = 50}}},
         {.justifyContent = RnFlexJustify::spaceBetween}, w300, {300, 20},
         {ui::Rect::fromLTWH(0, 0, 50, 20)}},
        {"space-between spreads the free space",
         {{.item = {.basis = 50}}, {.item = {.basis = 50}}, {.item = {.basis = 50}}},
         {.gap = 10, .justifyContent = RnFlexJustify::spaceBetween}, w300, {300, 20},
         {ui::Rect::fromLTWH(0, 0, 50, 20), ui::Rect::fromLTWH(125, 0, 50, 20), ui::Rect::fromLTWH(250, 0, 50, 20)}},
        {"lines at the end of a tight height",
         {{.item = {.basis = 200}, .height = 60}, {.item = {.basis = 200}, .height = 60}},
         {.wrap = true, .alignContent = RnFlexAlign::end}, ui::BoxConstraints{300, 300, 200, 200}, {300, 200},
         {ui::Rect::fromLTWH(0, 80, 200, 60), ui::Rect::fromLTWH(0, 140, 200, 60)}},
        {"lines at the start of a height range",
         {{.item = {.basis = 200}, .height = 60}, {.item = {.basis = 200}, .height = 60}},
         {.wrap = true, .alignContent = RnFlexAlign::end}, ui::BoxConstraints{300, 300, 0, 200}, {300, 120},
         {ui::Rect::fromLTWH(0, 0, 200, 60), ui::Rect::fromLTWH(0, 60, 200, 60)}},
        {"a tight height stretches a single line, up to an item's maximum height",
         {{.item = {.basis = 50, .maxHeight = 50}}, {.item = {.basis = 50}}},
         {.alignItems = RnFlexAlign::stretch}, ui::BoxConstraints{300, 300, 80, 80}, {300, 80},
         {ui::Rect::fromLTWH(0, 0, 50, 50), ui::Rect::fromLTWH(50, 0, 50, 80)}},
        {"centred and end-aligned items in a line",
         {{.item = {.basis = 50}, .height = 40}, {.item = {.basis = 50, .alignSelf = RnFlexAlign::end}},
          {.item = {.basis = 50}}},
         {.alignItems = RnFlexAlign::center}, w300, {300, 40},
         {ui::Rect::fromLTWH(0, 0, 50, 40), ui::Rect::fromLTWH(50, 20, 50, 20), ui::Rect::fromLTWH(100, 10, 50, 20)}},
        {"a maximum width below the basis wins over free space",
         {{.item = {.grow = 1, .basis = 200, .maxWidth = 100}}},
         {}, w300, {300, 20}, {ui::Rect::fromLTWH(0, 0, 100, 20)}},
        {"a maximum width fraction below the minimum width gives the minimum",
         {{.item = {.basis = 200, .minWidth = 120, .maxWidthFraction = 0.1}}},
         {}, w300, {300, 20}, {ui::Rect::fromLTWH(0, 0, 120, 20)}},
        {"shrinking items give up space in proportion to their basis",
         {{.item = {.shrink = 1, .basis = 300}}, {.item = {.shrink = 1, .basis = 100}}},
         {}, ui::BoxConstraints{0, 200, 0, ui::kInfinity}, {200, 20},
         {ui::Rect::fromLTWH(0, 0, 150, 20), ui::Rect::fromLTWH(150, 0, 50, 20)}},
        {"a too-wide item sits alone on its line and overflows when it may not shrink",
         {{.item = {.basis = 50}}, {.item = {.basis = 400}}},
         {.wrap = true}, w300, {300, 40},
         {ui::Rect::fromLTWH(0, 0, 50, 20), ui::Rect::fromLTWH(0, 20, 400, 20)}},
        {"no children", {}, {}, w300, {300, 0}, {}},
        {"unbounded width: the basis fraction falls back to the content width",
         {{.item = {.basisFraction = 1.0}, .width = 70}},
         {.wrap = true}, ui::BoxConstraints{}, {70, 20}, {ui::Rect::fromLTWH(0, 0, 70, 20)}},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester({.size = {1000, 800}});
        const Layout l = layOut(tester, c.items, c.props, c.constraints);
        EXPECT_EQ(l.box, c.box) << c.name;
        EXPECT_EQ(l.dry, l.box) << c.name;
        ASSERT_EQ(l.items.size(), c.rects.size()) << c.name;
        for (std::size_t i = 0; i < c.rects.size(); ++i) EXPECT_EQ(l.items[i], c.rects[i]) << c.name << " item " << i;
    }
}

TEST(RnFlexBox, IntrinsicWidthsAndHeights) {
    ui::ViewTester tester({.size = {1000, 800}});
    layOut(tester, {{.item = {.basis = 100}}, {.item = {.shrink = 1, .basis = 100, .minWidth = 30}}, {.width = 60, .bare = true}},
           {.gap = 10}, ui::BoxConstraints{0, 300, 0, ui::kInfinity});
    auto& box = tester.find(ui::byKey("box")).renderBox();
    EXPECT_EQ(box.getMinIntrinsicWidth(ui::kInfinity), 100 + 30 + 60 + 20);
    EXPECT_EQ(box.getMaxIntrinsicWidth(ui::kInfinity), 100 + 100 + 60 + 20);
    EXPECT_EQ(box.getMinIntrinsicHeight(ui::kInfinity), 0);
    EXPECT_EQ(box.getMaxIntrinsicHeight(300), 20);
    EXPECT_EQ(toString(RnFlexJustify::spaceBetween), "RnFlexJustify.spaceBetween");
}

}  // namespace
}  // namespace hv
