// Dry layout against real layout, intrinsic sizes, relayout boundaries and setter invalidation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/rendering/decorated_box.h"
#include "toolkit/rendering/flex.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/rendering/stack.h"
#include "toolkit/rendering/wrap.h"

using namespace ui;
using uitest::box;
using uitest::TestBox;

namespace {

template <class T, class... A>
std::shared_ptr<RenderBox> with(std::shared_ptr<RenderBox> child, A&&... args) {
    auto r = std::make_shared<T>(std::forward<A>(args)...);
    r->setChild(std::move(child));
    return r;
}

std::shared_ptr<RenderBox> row(std::vector<std::shared_ptr<RenderBox>> children, double spacing = 0) {
    auto r = std::make_shared<RenderFlex>(Axis::horizontal);
    r->setMainAxisSize(MainAxisSize::min);
    r->setSpacing(spacing);
    for (auto& c : children) r->add(c);
    return r;
}

struct TreeCase {
    std::string name;
    std::function<std::shared_ptr<RenderBox>()> make;
};

const std::vector<TreeCase>& trees() {
    static const std::vector<TreeCase> list = {
        {"Padding", [] { return with<RenderPadding>(box(50, 30), EdgeInsets::fromLTRB(5, 10, 15, 20)); }},
        {"AlignWithFactor",
         [] { return with<RenderPositionedBox>(box(50, 30), Alignment::center(), 1.5, std::nullopt); }},
        {"Align", [] { return with<RenderPositionedBox>(box(50, 30), Alignment::bottomRight()); }},
        {"AspectRatio", [] { return with<RenderAspectRatio>(box(10, 10), 2.0); }},
        {"ConstrainedBox",
         [] {
             return with<RenderConstrainedBox>(box(10, 300), BoxConstraints{40, 100, 40, 150});
         }},
        {"LimitedBox", [] { return with<RenderLimitedBox>(box(500, 500), 50.0, 60.0); }},
        {"IntrinsicWidthWithSteps", [] { return with<RenderIntrinsicWidth>(box(37, 10), 16.0, 7.0); }},
        {"IntrinsicHeightOfRow",
         [] {
             return with<RenderIntrinsicHeight>(row({box(20, 15), box(30, 45)}));
         }},
        {"Baseline", [] { return with<RenderBaseline>(box(40, 20, 12.0), 30.0, TextBaseline::alphabetic); }},
        {"FractionallySized",
         [] { return with<RenderFractionallySizedOverflowBox>(box(10, 10), 0.5, std::nullopt); }},
        {"FittedBoxContain", [] { return with<RenderFittedBox>(box(100, 50), BoxFit::contain); }},
        {"FittedBoxScaleDown", [] { return with<RenderFittedBox>(box(100, 50), BoxFit::scaleDown); }},
        {"Unconstrained",
         [] {
             return with<RenderConstraintsTransformBox>(
                 box(400, 20), [](const BoxConstraints&) { return BoxConstraints{}; });
         }},
        {"OverflowBoxDeferring",
         [] {
             return with<RenderConstrainedOverflowBox>(
                 box(400, 20),
                 RenderConstrainedOverflowBox::Bounds{0.0, kInfinity, std::nullopt, std::nullopt},
                 OverflowBoxFit::deferToChild);
         }},
        {"OffstageTakesNoSpace", [] { return with<RenderOffstage>(box(40, 40), true); }},
        {"WrapRuns",
         [] {
             WrapConfig config;
             config.spacing = 5;
             config.runSpacing = 7;
             auto w = std::make_shared<RenderWrap>(config);
             for (int i = 0; i < 7; ++i) w->add(box(40 + i * 3, 10 + i));
             return std::static_pointer_cast<RenderBox>(w);
         }},
        {"RowWithFlex",
         [] {
             auto r = std::make_shared<RenderFlex>(Axis::horizontal);
             r->add(box(30, 10));
             auto flexible = box(5, 25);
             r->add(flexible);
             RenderFlex::parentDataOf(*flexible).flex = 1;
             return std::static_pointer_cast<RenderBox>(r);
         }},
    };
    return list;
}

const std::vector<BoxConstraints> kConstraints = {
    BoxConstraints{0, 300, 0, 200},       BoxConstraints::tight({120, 80}),
    BoxConstraints{0, kInfinity, 0, 200}, BoxConstraints{50, 300, 20, 200},
    BoxConstraints{0, 90, 0, kInfinity},
};

class DryLayoutTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(DryLayoutTest, AgreesWithRealLayout) {
    for (const BoxConstraints& c : kConstraints) {
        auto measured = GetParam().make();
        auto laidOut = GetParam().make();
        Size dry = measured->getDryLayout(c);
        if (!dry.isFinite()) {
            // An infinite size is a layout error (the box gets a finite size instead).
            EXPECT_THROW(laidOut->layout(c, true), std::logic_error) << c.toString();
            continue;
        }
        laidOut->layout(c, true);
        EXPECT_EQ(dry, laidOut->size()) << c.toString();
        // Measuring lays nothing out.
        EXPECT_FALSE(measured->hasSize());
        EXPECT_EQ(measured->getDryBaseline(c, TextBaseline::alphabetic),
                  laidOut->getDistanceToActualBaseline(TextBaseline::alphabetic))
            << c.toString();
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DryLayoutTest, ::testing::ValuesIn(trees()),
                         [](const auto& info) { return info.param.name; });

struct IntrinsicCase {
    std::string name;
    std::function<std::shared_ptr<RenderBox>()> make;
    IntrinsicDimension dimension;
    double argument;
    double expected;
};

class IntrinsicTest : public ::testing::TestWithParam<IntrinsicCase> {};

TEST_P(IntrinsicTest, ComputesAndCaches) {
    const auto& c = GetParam();
    auto b = c.make();
    auto get = [&] {
        switch (c.dimension) {
            case IntrinsicDimension::minWidth:
                return b->getMinIntrinsicWidth(c.argument);
            case IntrinsicDimension::maxWidth:
                return b->getMaxIntrinsicWidth(c.argument);
            case IntrinsicDimension::minHeight:
                return b->getMinIntrinsicHeight(c.argument);
            case IntrinsicDimension::maxHeight:
                return b->getMaxIntrinsicHeight(c.argument);
        }
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(get(), c.expected);
    EXPECT_DOUBLE_EQ(get(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntrinsicTest,
    ::testing::Values(
        IntrinsicCase{"PaddingAddsInsets",
                      [] { return with<RenderPadding>(box(50, 30), EdgeInsets::fromLTRB(5, 10, 15, 20)); },
                      IntrinsicDimension::minWidth, kInfinity, 70},
        IntrinsicCase{"AspectRatioFromHeight", [] { return with<RenderAspectRatio>(box(10, 10), 2.0); },
                      IntrinsicDimension::maxWidth, 30, 60},
        IntrinsicCase{"AspectRatioFromWidth", [] { return with<RenderAspectRatio>(box(10, 10), 2.0); },
                      IntrinsicDimension::minHeight, 30, 15},
        IntrinsicCase{"IntrinsicWidthRoundsUpToStep",
                      [] { return with<RenderIntrinsicWidth>(box(37, 10), 16.0); },
                      IntrinsicDimension::minWidth, kInfinity, 48},
        IntrinsicCase{"TightConstrainedWidth",
                      [] { return with<RenderConstrainedBox>(box(10, 10), BoxConstraints::tightFor(80.0)); },
                      IntrinsicDimension::maxWidth, kInfinity, 80},
        IntrinsicCase{
            "AlignWidthFactor",
            [] { return with<RenderPositionedBox>(box(50, 30), Alignment::center(), 2.0, std::nullopt); },
            IntrinsicDimension::maxWidth, kInfinity, 100},
        IntrinsicCase{"RowSumsWithSpacing",
                      [] {
                          return row({box(20, 15), box(30, 45)}, 4);
                      },
                      IntrinsicDimension::maxWidth, kInfinity, 54},
        IntrinsicCase{"RowCrossIsTallestChild",
                      [] {
                          return row({box(20, 15), box(30, 45)}, 4);
                      },
                      IntrinsicDimension::maxHeight, kInfinity, 45}),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------------ relayout boundaries

TEST(RelayoutBoundary, ChangingALeafBehindTightConstraintsLaysOutOnlyThatLeaf) {
    auto a = box(10, 10);
    auto b = box(40, 40);
    auto sized = with<RenderConstrainedBox>(a, BoxConstraints::tight({100, 100}));
    auto flex = std::make_shared<RenderFlex>(Axis::horizontal);
    flex->add(sized);
    flex->add(b);
    uitest::RenderHarness h(flex);
    h.pump();
    auto counts = [&] {
        return std::vector<std::uint64_t>{flex->layoutCount(), sized->layoutCount(), a->layoutCount(),
                                          b->layoutCount()};
    };
    auto before = counts();

    a->setNatural({20, 20});  // tight constraints: a is its own relayout boundary
    EXPECT_EQ(a->relayoutBoundary(), a.get());
    h.pump();
    auto afterA = counts();
    EXPECT_EQ(afterA[0], before[0]);
    EXPECT_EQ(afterA[1], before[1]);
    EXPECT_EQ(afterA[2], before[2] + 1);
    EXPECT_EQ(afterA[3], before[3]);

    b->setNatural({60, 40});  // loose constraints and the row uses its size: the row lays out again
    h.pump();
    auto afterB = counts();
    EXPECT_EQ(afterB[0], afterA[0] + 1);
    EXPECT_EQ(afterB[1], afterA[1]);  // same constraints, clean: skipped
    EXPECT_EQ(afterB[2], afterA[2]);
    EXPECT_EQ(afterB[3], afterA[3] + 1);
    EXPECT_EQ(RenderFlex::parentDataOf(*b).offset, (Offset{100, 130}));  // centred in 300
}

TEST(RelayoutBoundary, AParentThatReadTheChildsIntrinsicsLaysOutAgain) {
    // Both axes are tightened for the child, so the child is its own boundary; the parent still
    // depends on the child's intrinsic width and must follow its change.
    auto leaf = box(37, 10);
    auto intrinsic = with<RenderIntrinsicWidth>(leaf, std::nullopt, 1.0);
    auto aligned = with<RenderPositionedBox>(intrinsic, Alignment::topLeft());
    uitest::RenderHarness h(aligned);
    h.pump();
    EXPECT_EQ(intrinsic->size(), (Size{37, 10}));
    EXPECT_EQ(leaf->relayoutBoundary(), leaf.get());
    leaf->setNatural({64, 10});
    h.pump();
    EXPECT_EQ(intrinsic->size(), (Size{64, 10}));
    EXPECT_EQ(leaf->size(), (Size{64, 10}));
}

TEST(RenderBoxSize, ReadingTheSizeBeforeLayoutFailsWithTheBoxName) {
    auto b = box(1, 1);
    try {
        (void)b->size();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        std::string message = e.what();
        EXPECT_EQ(message.rfind("RenderBox was not laid out: uitest::TestBox#", 0), 0u) << message;
    }
}

TEST(RenderBoxLayout, TheSameChildCanBeLaidOutTwiceInOnePass) {
    // A parent that measures, then lays out again with a correction (a stretch pass).
    class TwoPass : public RenderBoxWithChild {
    protected:
        void performLayout() override {
            child()->layout(BoxConstraints{0, 100, 0, 100}, true);
            double w = child()->size().width;
            child()->layout(BoxConstraints::tight({w, 50}), true);
            setSize(child()->size());
        }
    };
    auto leaf = box(30, 10);
    auto parent = std::make_shared<TwoPass>();
    parent->setChild(leaf);
    parent->layout(BoxConstraints{0, 200, 0, 200}, true);
    EXPECT_EQ(parent->size(), (Size{30, 50}));
}

TEST(RenderBoxLayout, ChangingTheChildListDuringLayoutIsRefused) {
    class Mutating : public RenderBoxContainer<ContainerBoxParentData> {
    protected:
        void performLayout() override {
            add(uitest::box(1, 1));
            setSize(constraints().smallest());
        }
    };
    auto mutating = std::make_shared<Mutating>();
    uitest::RenderHarness h(with<RenderPositionedBox>(mutating));
    DebugLogCapture capture;
    h.pump();
    EXPECT_EQ(mutating->childCount(), 0);
}

TEST(ParentData, ForeignParentDataIsReplacedByAFreshRecord) {
    auto child = box(10, 10);
    auto stack = std::make_shared<RenderStack>();
    stack->add(child);
    RenderStack::parentDataOf(*child).left = 5.0;
    stack->remove(*child);
    auto flex = std::make_shared<RenderFlex>();
    flex->add(child);
    ASSERT_NE(child->parentDataAs<FlexParentData>(), nullptr);
    EXPECT_EQ(child->parentDataAs<StackParentData>(), nullptr);
    EXPECT_EQ(RenderFlex::parentDataOf(*child).flex, 0);
}

}  // namespace
