// Hit testing through offsets and transforms, and the hit-test behaviours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/rendering/stack.h"

using namespace ui;
using uitest::box;

namespace {

template <class T, class... A>
std::shared_ptr<T> with(std::shared_ptr<RenderBox> child, A&&... args) {
    auto r = std::make_shared<T>(std::forward<A>(args)...);
    r->setChild(std::move(child));
    return r;
}

const HitTestEntry* entryFor(const HitTestResult& result, const RenderObject& target) {
    for (const auto& e : result.path()) {
        if (&e.target() == &target) return &e;
    }
    return nullptr;
}

struct TransformCase {
    std::string name;
    Matrix4 transform;
    std::optional<AlignmentGeometry> alignment;
};

Matrix4 perspective() {
    Matrix4 m;
    m.setEntry(3, 2, -1.0 / (2.6 * 100));
    m.multiply(Matrix4::rotationY(0.6));
    return m;
}

class TransformHitTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformHitTest, MapsThePositionIntoTheChildAndBack) {
    const auto& c = GetParam();
    auto leaf = box(100, 100);
    auto transform = with<RenderTransform>(leaf, c.transform, std::nullopt, c.alignment);
    uitest::RenderHarness h(with<RenderPositionedBox>(transform, Alignment::center()), {400, 400});
    h.pump();

    for (Offset local : {Offset{10, 10}, Offset{50, 50}, Offset{90, 30}}) {
        Offset global = leaf->localToGlobal(local);
        BoxHitTestResult result;
        h.view->hitTest(result, global);
        const HitTestEntry* entry = entryFor(result, *leaf);
        ASSERT_NE(entry, nullptr) << "not hit at local " << local.dx << "," << local.dy;
        ASSERT_TRUE(entry->localPosition().has_value());
        EXPECT_NEAR(entry->localPosition()->dx, local.dx, 1e-6);
        EXPECT_NEAR(entry->localPosition()->dy, local.dy, 1e-6);
        // The entry's transform maps the global position to the same local one.
        Offset viaTransform = entry->transform().transformPoint(global);
        EXPECT_NEAR(viaTransform.dx, local.dx, 1e-6);
        EXPECT_NEAR(viaTransform.dy, local.dy, 1e-6);
        auto back = leaf->globalToLocal(global);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->dx, local.dx, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformHitTest,
    ::testing::Values(TransformCase{"Translation", Matrix4::translationValues(50, 20), std::nullopt},
                      TransformCase{"ScaleAboutCentre", Matrix4::diagonal3Values(2, 0.5, 1),
                                    Alignment::center()},
                      TransformCase{"QuarterTurn", Matrix4::rotationZ(M_PI / 2), Alignment::center()},
                      TransformCase{"Perspective", perspective(), Alignment::center()}),
    [](const auto& info) { return info.param.name; });

TEST(TransformHitTest, APositionOutsideTheTransformedChildMisses) {
    auto leaf = box(100, 100);
    auto transform = with<RenderTransform>(leaf, Matrix4::diagonal3Values(0.5, 0.5, 1), std::nullopt,
                                           AlignmentGeometry(Alignment::topLeft()));
    uitest::RenderHarness h(with<RenderPositionedBox>(transform, Alignment::topLeft()), {400, 400});
    h.pump();
    BoxHitTestResult result;
    h.view->hitTest(result, {75, 75});  // inside the untransformed box, outside the painted one
    EXPECT_EQ(entryFor(result, *leaf), nullptr);
}

TEST(TransformHitTest, ASingularTransformHitsNothing) {
    auto leaf = box(100, 100);
    auto transform = with<RenderTransform>(leaf, Matrix4::diagonal3Values(0, 1, 1));
    uitest::RenderHarness h(with<RenderPositionedBox>(transform, Alignment::topLeft()), {400, 400});
    h.pump();
    BoxHitTestResult result;
    h.view->hitTest(result, {0, 10});
    EXPECT_EQ(entryFor(result, *leaf), nullptr);
}

struct BehaviorCase {
    std::string name;
    HitTestBehavior behavior;
    bool withChild;
    bool expectFrontAdded;
    bool expectBackHit;
};

class HitTestBehaviorTest : public ::testing::TestWithParam<BehaviorCase> {};

TEST_P(HitTestBehaviorTest, DecidesWhatIsHit) {
    const auto& c = GetParam();
    // Back: a full-size leaf. Front: a proxy with the behaviour, with or without a child that is
    // itself not hittable (a box whose hitTestSelf is false).
    class Inert : public uitest::TestBox {
    public:
        using TestBox::TestBox;
        bool hitTestSelf(Offset) override { return false; }
    };
    auto back = box(10, 10);
    auto front = std::make_shared<RenderProxyBoxWithHitTestBehavior>(c.behavior);
    if (c.withChild) front->setChild(std::make_shared<Inert>(Size{10, 10}));
    auto stack =
        std::make_shared<RenderStack>(AlignmentDirectional::topStart(), TextDirection::ltr, StackFit::expand);
    stack->add(back);
    stack->add(front);
    uitest::RenderHarness h(stack, {100, 100});
    h.pump();
    BoxHitTestResult result;
    h.view->hitTest(result, {50, 50});
    EXPECT_EQ(entryFor(result, *front) != nullptr, c.expectFrontAdded);
    EXPECT_EQ(entryFor(result, *back) != nullptr, c.expectBackHit);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviors, HitTestBehaviorTest,
    ::testing::Values(BehaviorCase{"DeferToChild", HitTestBehavior::deferToChild, true, false, true},
                      BehaviorCase{"Opaque", HitTestBehavior::opaque, false, true, false},
                      BehaviorCase{"Translucent", HitTestBehavior::translucent, false, true, true},
                      BehaviorCase{"OpaqueWithChild", HitTestBehavior::opaque, true, true, false}),
    [](const auto& info) { return info.param.name; });

TEST(PointerFilters, IgnorePointerLetsTheBackBeHitAbsorbPointerStopsEverything) {
    auto run = [](std::shared_ptr<RenderBox> filter, const std::shared_ptr<RenderBox>& inner) {
        auto back = box(10, 10);
        auto stack = std::make_shared<RenderStack>(AlignmentDirectional::topStart(), TextDirection::ltr,
                                                   StackFit::expand);
        stack->add(back);
        stack->add(filter);
        uitest::RenderHarness h(stack, {100, 100});
        h.pump();
        BoxHitTestResult result;
        bool hit = h.view->child()->hitTest(result, {50, 50});
        return std::tuple{hit, entryFor(result, *back) != nullptr, entryFor(result, *inner) != nullptr};
    };
    auto inner1 = box(10, 10);
    auto [hit1, back1, inner1Hit] = run(with<RenderIgnorePointer>(inner1, true), inner1);
    EXPECT_TRUE(back1);
    EXPECT_FALSE(inner1Hit);
    auto inner2 = box(10, 10);
    auto [hit2, back2, inner2Hit] = run(with<RenderAbsorbPointer>(inner2, true), inner2);
    EXPECT_TRUE(hit2);
    EXPECT_FALSE(back2);
    EXPECT_FALSE(inner2Hit);
    (void)hit1;
}

TEST(HitTestPath, IsInnermostFirstAndKeepsTargetsAlive) {
    auto leaf = box(20, 20);
    auto padding = with<RenderPadding>(leaf, EdgeInsets::all(10));
    BoxHitTestResult result;
    {
        uitest::RenderHarness h(with<RenderPositionedBox>(padding, Alignment::topLeft()), {100, 100});
        h.pump();
        h.view->hitTest(result, {15, 15});
    }
    std::weak_ptr<RenderBox> weakLeaf = leaf;
    leaf.reset();
    padding.reset();
    ASSERT_GE(result.path().size(), 3u);
    EXPECT_FALSE(weakLeaf.expired());
    EXPECT_EQ(&result.path().front().target(), weakLeaf.lock().get());
    EXPECT_EQ(result.path().front().localPosition(), std::optional<Offset>(Offset{5, 5}));
}

TEST(ClipHitTest, AnOvalClipMissesTheCorners) {
    auto leaf = box(100, 100);
    auto oval = with<RenderClipOval>(leaf);
    uitest::RenderHarness h(with<RenderPositionedBox>(oval, Alignment::topLeft()), {200, 200});
    h.pump();
    BoxHitTestResult corner, centre;
    h.view->hitTest(corner, {5, 5});
    h.view->hitTest(centre, {50, 50});
    EXPECT_EQ(entryFor(corner, *leaf), nullptr);
    EXPECT_NE(entryFor(centre, *leaf), nullptr);
}

}  // namespace
