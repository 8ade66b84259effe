#include "toolkit/rendering/flex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/rendering/render_test_support.h"

using namespace ui;
using uitest::box;
using uitest::TestBox;

namespace {

struct ChildConfig {
    Size natural;
    int flex = 0;
    FlexFit fit = FlexFit::tight;
    std::optional<double> baseline = std::nullopt;
};

struct FlexCase {
    std::string name;
    BoxConstraints constraints;
    std::vector<ChildConfig> children;
    Axis direction = Axis::horizontal;
    MainAxisSize mainAxisSize = MainAxisSize::max;
    MainAxisAlignment main = MainAxisAlignment::start;
    CrossAxisAlignment cross = CrossAxisAlignment::center;
    double spacing = 0;
    std::optional<TextDirection> textDirection = std::nullopt;
    VerticalDirection verticalDirection = VerticalDirection::down;
    Size expectedSize;
    std::vector<Rect> expectedRects;
    double expectedOverflow = 0;
};

std::shared_ptr<RenderFlex> buildFlex(const FlexCase& c) {
    auto flex = std::make_shared<RenderFlex>(c.direction);
    flex->setMainAxisSize(c.mainAxisSize);
    flex->setMainAxisAlignment(c.main);
    flex->setCrossAxisAlignment(c.cross);
    flex->setSpacing(c.spacing);
    flex->setTextDirection(c.textDirection);
    flex->setVerticalDirection(c.verticalDirection);
    if (c.cross == CrossAxisAlignment::baseline) flex->setTextBaseline(TextBaseline::alphabetic);
    for (const auto& config : c.children) {
        auto child = std::make_shared<TestBox>(config.natural, config.baseline);
        flex->add(child);
        auto& pd = RenderFlex::parentDataOf(*child);
        pd.flex = config.flex;
        pd.fit = config.fit;
    }
    return flex;
}

constexpr BoxConstraints kLoose300x100{0, 300, 0, 100};

class FlexLayoutTest : public ::testing::TestWithParam<FlexCase> {};

TEST_P(FlexLayoutTest, DistributesSpaceAndPlacesChildren) {
    const FlexCase& c = GetParam();
    auto flex = buildFlex(c);
    flex->layout(c.constraints, true);
    EXPECT_EQ(flex->size(), c.expectedSize);
    EXPECT_NEAR(flex->overflow(), c.expectedOverflow, 1e-9);
    ASSERT_EQ(static_cast<std::size_t>(flex->childCount()), c.expectedRects.size());
    int i = 0;
    for (RenderBox* child = flex->firstChild(); child; child = flex->childAfter(*child), ++i) {
        Rect r = Rect::fromOffsetSize(RenderFlex::parentDataOf(*child).offset, child->size());
        const Rect& e = c.expectedRects[static_cast<std::size_t>(i)];
        EXPECT_NEAR(r.left, e.left, 1e-6) << "child " << i;
        EXPECT_NEAR(r.top, e.top, 1e-6) << "child " << i;
        EXPECT_NEAR(r.width(), e.width(), 1e-6) << "child " << i;
        EXPECT_NEAR(r.height(), e.height(), 1e-6) << "child " << i;
    }
    // The dry layout shares the routine and must agree.
    auto fresh = buildFlex(c);
    EXPECT_EQ(fresh->getDryLayout(c.constraints), c.expectedSize);
}

const double third = 250.0 / 3;

INSTANTIATE_TEST_SUITE_P(
    Table, FlexLayoutTest,
    ::testing::Values(
        FlexCase{.name = "FixedThenTwoTightShares",
                 .constraints = kLoose300x100,
                 .children = {{{50, 20}}, {{10, 10}, 1}, {{10, 10}, 2}},
                 .expectedSize = {300, 20},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 20), Rect::fromLTWH(50, 5, third, 10),
                                   Rect::fromLTWH(50 + third, 5, 2 * third, 10)}},
        FlexCase{.name = "LooseFitKeepsNaturalSize",
                 .constraints = kLoose300x100,
                 .children = {{{50, 20}}, {{30, 10}, 1, FlexFit::loose}},
                 .expectedSize = {300, 20},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 20), Rect::fromLTWH(50, 5, 30, 10)}},
        FlexCase{.name = "MinMainSizeShrinkWraps",
                 .constraints = kLoose300x100,
                 .children = {{{50, 20}}, {{70, 10}}},
                 .mainAxisSize = MainAxisSize::min,
                 .expectedSize = {120, 20},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 20), Rect::fromLTWH(50, 5, 70, 10)}},
        FlexCase{.name = "SpacingBetweenChildren",
                 .constraints = kLoose300x100,
                 .children = {{{50, 10}}, {{50, 10}}, {{50, 10}}},
                 .mainAxisSize = MainAxisSize::min,
                 .spacing = 10,
                 .expectedSize = {170, 10},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 10), Rect::fromLTWH(60, 0, 50, 10),
                                   Rect::fromLTWH(120, 0, 50, 10)}},
        FlexCase{.name = "SpacingReducesFlexShare",
                 .constraints = kLoose300x100,
                 .children = {{{10, 10}, 1}, {{10, 10}, 1}},
                 .spacing = 12,
                 .expectedSize = {300, 10},
                 .expectedRects = {Rect::fromLTWH(0, 0, 144, 10), Rect::fromLTWH(156, 0, 144, 10)}},
        FlexCase{.name = "SpaceBetween",
                 .constraints = kLoose300x100,
                 .children = {{{50, 10}}, {{50, 10}}, {{50, 10}}},
                 .main = MainAxisAlignment::spaceBetween,
                 .expectedSize = {300, 10},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 10), Rect::fromLTWH(125, 0, 50, 10),
                                   Rect::fromLTWH(250, 0, 50, 10)}},
        FlexCase{.name = "SpaceEvenly",
                 .constraints = kLoose300x100,
                 .children = {{{50, 10}}, {{50, 10}}, {{50, 10}}},
                 .main = MainAxisAlignment::spaceEvenly,
                 .expectedSize = {300, 10},
                 .expectedRects = {Rect::fromLTWH(37.5, 0, 50, 10), Rect::fromLTWH(125, 0, 50, 10),
                                   Rect::fromLTWH(212.5, 0, 50, 10)}},
        FlexCase{.name = "CenterWithSpacing",
                 .constraints = kLoose300x100,
                 .children = {{{50, 10}}, {{50, 10}}},
                 .main = MainAxisAlignment::center,
                 .spacing = 20,
                 .expectedSize = {300, 10},
                 .expectedRects = {Rect::fromLTWH(90, 0, 50, 10), Rect::fromLTWH(160, 0, 50, 10)}},
        FlexCase{.name = "EndAlignmentAndCrossEnd",
                 .constraints = kLoose300x100,
                 .children = {{{50, 10}}, {{50, 30}}},
                 .main = MainAxisAlignment::end,
                 .cross = CrossAxisAlignment::end,
                 .expectedSize = {300, 30},
                 .expectedRects = {Rect::fromLTWH(200, 20, 50, 10), Rect::fromLTWH(250, 0, 50, 30)}},
        FlexCase{.name = "StretchFillsCrossAxis",
                 .constraints = kLoose300x100,
                 .children = {{{50, 20}}, {{10, 10}, 1}},
                 .cross = CrossAxisAlignment::stretch,
                 .expectedSize = {300, 100},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 100), Rect::fromLTWH(50, 0, 250, 100)}},
        FlexCase{.name = "OverflowIsReported",
                 .constraints = kLoose300x100,
                 .children = {{{200, 10}}, {{150, 10}}},
                 .expectedSize = {300, 10},
                 .expectedRects = {Rect::fromLTWH(0, 0, 200, 10), Rect::fromLTWH(200, 0, 150, 10)},
                 .expectedOverflow = 50},
        FlexCase{.name = "UnboundedMainAxisGivesFlexChildrenTheirNaturalSize",
                 .constraints = BoxConstraints{0, kInfinity, 0, 100},
                 .children = {{{40, 10}, 1}, {{50, 10}}},
                 .expectedSize = {90, 10},
                 .expectedRects = {Rect::fromLTWH(0, 0, 40, 10), Rect::fromLTWH(40, 0, 50, 10)}},
        FlexCase{.name = "RightToLeftStartsAtTheRight",
                 .constraints = kLoose300x100,
                 .children = {{{50, 10}}, {{70, 10}}},
                 .textDirection = TextDirection::rtl,
                 .expectedSize = {300, 10},
                 .expectedRects = {Rect::fromLTWH(250, 0, 50, 10), Rect::fromLTWH(180, 0, 70, 10)}},
        FlexCase{.name = "ColumnUpwards",
                 .constraints = BoxConstraints{0, 100, 0, 300},
                 .children = {{{10, 50}}, {{20, 70}}},
                 .direction = Axis::vertical,
                 .cross = CrossAxisAlignment::start,
                 .verticalDirection = VerticalDirection::up,
                 .expectedSize = {20, 300},
                 .expectedRects = {Rect::fromLTWH(0, 250, 10, 50), Rect::fromLTWH(0, 180, 20, 70)}},
        FlexCase{.name = "BaselineAlignment",
                 .constraints = kLoose300x100,
                 .children = {{{50, 30}, 0, FlexFit::tight, 20}, {{50, 40}, 0, FlexFit::tight, 5}},
                 .mainAxisSize = MainAxisSize::min,
                 .cross = CrossAxisAlignment::baseline,
                 // ascent 20, descent max(10, 35) = 35
                 .expectedSize = {100, 55},
                 .expectedRects = {Rect::fromLTWH(0, 0, 50, 30), Rect::fromLTWH(50, 15, 50, 40)}},
        FlexCase{.name = "TightConstraintsWinOverMinSize",
                 .constraints = BoxConstraints::tight({200, 50}),
                 .children = {{{50, 10}}},
                 .mainAxisSize = MainAxisSize::min,
                 .expectedSize = {200, 50},
                 .expectedRects = {Rect::fromLTWH(0, 20, 50, 10)}}),
    [](const auto& info) { return info.param.name; });

TEST(FlexLayout, BaselineOfARowIsItsHighestChildBaseline) {
    auto row = std::make_shared<RenderFlex>(Axis::horizontal);
    row->setCrossAxisAlignment(CrossAxisAlignment::end);
    row->add(box(10, 30, 25.0));
    row->add(box(10, 10, 8.0));
    row->layout(kLoose300x100, true);
    // Second child sits at y = 20, its baseline at 28; the first's at 25.
    EXPECT_EQ(row->getDistanceToActualBaseline(TextBaseline::alphabetic), std::optional<double>(25.0));
    EXPECT_EQ(row->getDryBaseline(kLoose300x100, TextBaseline::alphabetic), std::optional<double>(25.0));
}

TEST(FlexLayout, BaselineOfAColumnIsItsFirstChildBaseline) {
    auto column = std::make_shared<RenderFlex>(Axis::vertical);
    column->setMainAxisAlignment(MainAxisAlignment::center);
    column->add(box(10, 30));
    column->add(box(10, 10, 8.0));
    BoxConstraints c{0, 100, 0, 100};
    column->layout(c, true);
    // Free space 60, leading 30; the second child starts at 60.
    EXPECT_EQ(column->getDistanceToActualBaseline(TextBaseline::alphabetic), std::optional<double>(68.0));
    EXPECT_EQ(column->getDryBaseline(c, TextBaseline::alphabetic), std::optional<double>(68.0));
}

TEST(FlexLayout, BaselineAlignmentWithoutATextBaselineIsAnError) {
    auto row = std::make_shared<RenderFlex>(Axis::horizontal);
    row->setCrossAxisAlignment(CrossAxisAlignment::baseline);
    row->add(box(10, 10, 5.0));
    EXPECT_THROW(row->getDryLayout(kLoose300x100), std::logic_error);
}

TEST(FlexLayout, IntrinsicSizesFollowFlexFactors) {
    auto row = std::make_shared<RenderFlex>(Axis::horizontal);
    row->setSpacing(4);
    row->add(box(30, 10));
    auto a = box(20, 40);
    auto b = box(50, 20);
    row->add(a);
    row->add(b);
    RenderFlex::parentDataOf(*a).flex = 1;
    RenderFlex::parentDataOf(*b).flex = 2;
    // Inflexible 30 + spacing 8; flex fractions 20/1 and 50/2 -> 25 per flex, 3 flexes.
    EXPECT_DOUBLE_EQ(row->getMaxIntrinsicWidth(kInfinity), 30 + 8 + 75);
    EXPECT_DOUBLE_EQ(row->getMinIntrinsicHeight(kInfinity), 40);
}

TEST(FlexLayout, ChangingASetterToTheSameValueDoesNotRelayout) {
    uitest::RenderHarness h(std::make_shared<RenderFlex>());
    auto& flex = static_cast<RenderFlex&>(*h.view->child());
    flex.add(box(10, 10));
    h.pump();
    EXPECT_FALSE(flex.needsLayout());
    flex.setSpacing(0);
    flex.setMainAxisAlignment(MainAxisAlignment::start);
    EXPECT_FALSE(flex.needsLayout());
    flex.setSpacing(3);
    EXPECT_TRUE(flex.needsLayout());
}

}  // namespace
