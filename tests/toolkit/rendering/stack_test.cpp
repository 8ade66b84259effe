#include "toolkit/rendering/stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"

using namespace ui;
using uitest::box;

namespace {

struct StackChild {
    Size natural;
    std::optional<double> left = std::nullopt, top = std::nullopt, right = std::nullopt,
                          bottom = std::nullopt, width = std::nullopt, height = std::nullopt;
};

struct StackCase {
    std::string name;
    BoxConstraints constraints;
    std::vector<StackChild> children;
    StackFit fit = StackFit::loose;
    AlignmentGeometry alignment = AlignmentDirectional::topStart();
    TextDirection textDirection = TextDirection::ltr;
    Size expectedSize;
    std::vector<Rect> expectedRects;
    bool expectedOverflow = false;
};

std::shared_ptr<RenderStack> buildStack(const StackCase& c) {
    auto stack = std::make_shared<RenderStack>(c.alignment, c.textDirection, c.fit);
    for (const auto& config : c.children) {
        auto child = box(config.natural.width, config.natural.height);
        stack->add(child);
        auto& pd = RenderStack::parentDataOf(*child);
        pd.left = config.left;
        pd.top = config.top;
        pd.right = config.right;
        pd.bottom = config.bottom;
        pd.width = config.width;
        pd.height = config.height;
    }
    return stack;
}

class StackLayoutTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackLayoutTest, PositionsChildren) {
    const StackCase& c = GetParam();
    auto stack = buildStack(c);
    stack->layout(c.constraints, true);
    EXPECT_EQ(stack->size(), c.expectedSize);
    EXPECT_EQ(stack->hasVisualOverflow(), c.expectedOverflow);
    int i = 0;
    for (RenderBox* child = stack->firstChild(); child; child = stack->childAfter(*child), ++i) {
        Rect r = Rect::fromOffsetSize(RenderStack::parentDataOf(*child).offset, child->size());
        EXPECT_EQ(r, c.expectedRects[static_cast<std::size_t>(i)]) << "child " << i;
    }
    EXPECT_EQ(buildStack(c)->getDryLayout(c.constraints), c.expectedSize);
}

constexpr BoxConstraints kLoose{0, 200, 0, 100};

INSTANTIATE_TEST_SUITE_P(
    Table, StackLayoutTest,
    ::testing::Values(
        StackCase{.name = "SizedByLargestNonPositionedChild",
                  .constraints = kLoose,
                  .children = {{{50, 20}}, {{30, 60}}},
                  .expectedSize = {50, 60},
                  .expectedRects = {Rect::fromLTWH(0, 0, 50, 20), Rect::fromLTWH(0, 0, 30, 60)}},
        StackCase{.name = "AlignmentPlacesNonPositioned",
                  .constraints = kLoose,
                  .children = {{{50, 20}}, {{30, 60}}},
                  .alignment = Alignment::center(),
                  .expectedSize = {50, 60},
                  .expectedRects = {Rect::fromLTWH(0, 20, 50, 20), Rect::fromLTWH(10, 0, 30, 60)}},
        StackCase{.name = "DirectionalAlignmentFollowsTextDirection",
                  .constraints = kLoose,
                  .children = {{{50, 20}}, {{30, 60}}},
                  .textDirection = TextDirection::rtl,
                  .expectedSize = {50, 60},
                  .expectedRects = {Rect::fromLTWH(0, 0, 50, 20), Rect::fromLTWH(20, 0, 30, 60)}},
        StackCase{.name = "OnlyPositionedChildrenTakeTheBiggestSize",
                  .constraints = kLoose,
                  .children = {{{10, 10}, 5.0, 5.0}},
                  .expectedSize = {200, 100},
                  .expectedRects = {Rect::fromLTWH(5, 5, 10, 10)}},
        StackCase{.name = "LeftAndRightFixTheWidth",
                  .constraints = BoxConstraints::tight({200, 100}),
                  .children = {{{10, 10}, 20.0, std::nullopt, 30.0, 0.0}},
                  .expectedSize = {200, 100},
                  .expectedRects = {Rect::fromLTWH(20, 90, 150, 10)}},
        StackCase{.name = "TopRightCorner",
                  .constraints = BoxConstraints::tight({200, 100}),
                  .children = {{{16, 16}, std::nullopt, 0.0, 0.0}},
                  .expectedSize = {200, 100},
                  .expectedRects = {Rect::fromLTWH(184, 0, 16, 16)}},
        StackCase{.name = "NegativeOffsetsOverflow",
                  .constraints = kLoose,
                  .children = {{{40, 40}}, {{10, 10}, -1.0, -10.0}},
                  .expectedSize = {40, 40},
                  .expectedRects = {Rect::fromLTWH(0, 0, 40, 40), Rect::fromLTWH(-1, -10, 10, 10)},
                  .expectedOverflow = true},
        StackCase{.name = "ExpandFitMakesChildrenFill",
                  .constraints = kLoose,
                  .children = {{{50, 20}}},
                  .fit = StackFit::expand,
                  .expectedSize = {200, 100},
                  .expectedRects = {Rect::fromLTWH(0, 0, 200, 100)}},
        StackCase{.name = "PassthroughKeepsIncomingConstraints",
                  .constraints = BoxConstraints{60, 200, 0, 100},
                  .children = {{{50, 20}}},
                  .fit = StackFit::passthrough,
                  .expectedSize = {60, 20},
                  .expectedRects = {Rect::fromLTWH(0, 0, 60, 20)}},
        StackCase{.name = "PositionedWithoutEdgesUsesAlignment",
                  .constraints = BoxConstraints::tight({100, 100}),
                  .children = {{{10, 10}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 20.0}},
                  .alignment = Alignment::bottomRight(),
                  .expectedSize = {100, 100},
                  .expectedRects = {Rect::fromLTWH(80, 90, 20, 10)}}),
    [](const auto& info) { return info.param.name; });

TEST(IndexedStack, LaysOutEveryChildButPaintsAndHitsOnlyTheIndexedOne) {
    auto stack = std::make_shared<RenderIndexedStack>(1);
    auto first = box(100, 100, std::nullopt, Color(0xFFFF0000));
    auto second = box(50, 50, std::nullopt, Color(0xFF0000FF));
    stack->add(first);
    stack->add(second);
    uitest::RenderHarness h(std::make_shared<RenderPositionedBox>(Alignment::topLeft()), {200, 200});
    static_cast<RenderPositionedBox&>(*h.view->child()).setChild(stack);
    h.pump();
    EXPECT_EQ(stack->size(), (Size{100, 100}));
    EXPECT_TRUE(first->hasSize());
    EXPECT_TRUE(uitest::sameColor(h.pixel(25, 25), Color(0xFF0000FF)));
    EXPECT_EQ(h.pixel(75, 75).alpha(), 0);

    BoxHitTestResult result;
    stack->hitTest(result, {75, 75});
    EXPECT_FALSE(result.contains(*first));
    stack->setIndex(0);
    h.pump();
    EXPECT_TRUE(uitest::sameColor(h.pixel(75, 75), Color(0xFFFF0000)));
}

TEST(Stack, ClipsOverflowOnlyWhenAsked) {
    auto make = [](Clip clip) {
        auto stack = std::make_shared<RenderStack>(AlignmentDirectional::topStart(), TextDirection::ltr,
                                                   StackFit::loose, clip);
        stack->add(box(20, 20, std::nullopt, Color(0xFF00FF00)));
        stack->add(box(10, 10, std::nullopt, Color(0xFFFF0000)));
        auto& pd = RenderStack::parentDataOf(*stack->lastChild());
        pd.left = 15.0;
        pd.top = 15.0;
        auto outer = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
        outer->setChild(stack);
        return outer;
    };
    uitest::RenderHarness clipped(make(Clip::hardEdge), {50, 50});
    clipped.pump();
    EXPECT_EQ(clipped.pixel(22, 22).alpha(), 0);
    uitest::RenderHarness open(make(Clip::none), {50, 50});
    open.pump();
    EXPECT_TRUE(uitest::sameColor(open.pixel(22, 22), Color(0xFFFF0000)));
}

}  // namespace
