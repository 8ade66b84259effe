// Scroll physics: boundary conditions, resistance past the edges, ballistic motion after a fling (a
// clamped deceleration that stops at the edge, a bounce that springs back), chains built with applyTo and
// a snapping physics plugged in through createBallisticSimulation.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/views/scroll_physics.h"

namespace {

using ui::ScrollMetrics;

ScrollMetrics metrics(double pixels, double min = 0, double max = 1000, double viewport = 500) {
    return ScrollMetrics(min, max, pixels, viewport, ui::AxisDirection::down);
}

struct BoundaryCase {
    const char* name;
    double pixels;
    double target;
    double overscroll;
};

const BoundaryCase kClampingCases[] = {
    {"inside the range nothing is refused", 400, 600, 0},
    {"a move past the end is cut at the end", 900, 1100, 100},
    {"a move past the start is cut at the start", 50, -30, -30},
    {"at the end every further move is refused", 1000, 1010, 10},
    {"at the start every further move is refused", 0, -5, -5},
    {"moving back from the end is allowed", 1000, 990, 0},
};

class ClampingBoundaries : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(ClampingBoundaries, RefuseWhatLiesPastTheEdges) {
    const BoundaryCase& c = GetParam();
    ui::ClampingScrollPhysics physics;
    EXPECT_DOUBLE_EQ(physics.applyBoundaryConditions(metrics(c.pixels), c.target), c.overscroll);
}

INSTANTIATE_TEST_SUITE_P(Table, ClampingBoundaries, ::testing::ValuesIn(kClampingCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(ScrollPhysics, BouncingAllowsOverscrollWithGrowingResistance) {
    ui::BouncingScrollPhysics physics;
    EXPECT_EQ(physics.applyBoundaryConditions(metrics(1000), 1200), 0.0);
    // Inside the range a drag moves one to one; past the edge less, and less the further it is.
    EXPECT_DOUBLE_EQ(physics.applyPhysicsToUserOffset(metrics(500), 20), 20);
    const double slightly = physics.applyPhysicsToUserOffset(metrics(1010), -20);
    const double far = physics.applyPhysicsToUserOffset(metrics(1200), -20);
    EXPECT_LT(std::abs(slightly), 20);
    EXPECT_LT(std::abs(far), std::abs(slightly));
    // Dragging back towards the content meets less resistance than dragging further out.
    EXPECT_GT(std::abs(physics.applyPhysicsToUserOffset(metrics(1200), 20)), std::abs(far));
}

TEST(ScrollPhysics, ClampingFlingDeceleratesAndStopsAtTheEdge) {
    ui::ClampingScrollPhysics physics;
    EXPECT_EQ(physics.createBallisticSimulation(metrics(500), 0.5), nullptr) << "below the tolerance velocity";
    EXPECT_EQ(physics.createBallisticSimulation(metrics(1000), 800), nullptr) << "at the end, flinging on";

    auto gentle = physics.createBallisticSimulation(metrics(100), 400);
    ASSERT_NE(gentle, nullptr);
    double previous = 100;
    for (double t = 0.1; t < 3; t += 0.1) {
        EXPECT_GE(gentle->x(t), previous) << "keeps moving forwards at " << t;
        previous = gentle->x(t);
    }
    EXPECT_TRUE(gentle->isDone(10));
    EXPECT_GT(gentle->x(10), 250);
    EXPECT_LT(gentle->x(10), 1000);

    auto hard = physics.createBallisticSimulation(metrics(900), 5000);
    ASSERT_NE(hard, nullptr);
    EXPECT_DOUBLE_EQ(hard->x(5), 1000) << "stops at the end instead of passing it";
    EXPECT_TRUE(hard->isDone(5));
}

TEST(ScrollPhysics, OutOfRangeSpringsBackToTheEdge) {
    for (auto physics : {ui::ScrollPhysicsPtr(std::make_shared<ui::ClampingScrollPhysics>()),
                         ui::ScrollPhysicsPtr(std::make_shared<ui::BouncingScrollPhysics>())}) {
        auto sim = physics->createBallisticSimulation(metrics(1100), 0);
        ASSERT_NE(sim, nullptr) << physics->describe();
        EXPECT_NEAR(sim->x(5), 1000, 0.01) << physics->describe();
        auto before = physics->createBallisticSimulation(metrics(-80), 0);
        ASSERT_NE(before, nullptr);
        EXPECT_NEAR(before->x(5), 0, 0.01) << physics->describe();
    }
}

TEST(ScrollPhysics, BouncingFlingPastTheEndComesBack) {
    ui::BouncingScrollPhysics physics;
    auto sim = physics.createBallisticSimulation(metrics(950), 3000);
    ASSERT_NE(sim, nullptr);
    double furthest = 0;
    for (double t = 0; t < 3; t += 0.01) furthest = std::max(furthest, sim->x(t));
    EXPECT_GT(furthest, 1000) << "it overshoots";
    EXPECT_NEAR(sim->x(6), 1000, 0.5) << "and settles at the end";
}

TEST(ScrollPhysics, NeverAndAlwaysScrollableDecideUserOffsets) {
    const ScrollMetrics fits = metrics(0, 0, 0);
    EXPECT_FALSE(ui::ClampingScrollPhysics().shouldAcceptUserOffset(fits)) << "content that fits";
    EXPECT_TRUE(ui::ClampingScrollPhysics().shouldAcceptUserOffset(metrics(0)));
    EXPECT_TRUE(ui::AlwaysScrollableScrollPhysics().shouldAcceptUserOffset(fits));
    EXPECT_FALSE(ui::NeverScrollableScrollPhysics().shouldAcceptUserOffset(metrics(0)));
    // Through a chain: the outermost decision that is made wins.
    auto chain = std::make_shared<ui::AlwaysScrollableScrollPhysics>()->applyTo(
        std::make_shared<ui::ClampingScrollPhysics>());
    EXPECT_TRUE(chain->shouldAcceptUserOffset(fits));
    EXPECT_DOUBLE_EQ(chain->applyBoundaryConditions(metrics(990), 1020), 20) << "clamping from the parent";
}

// A snapping physics as a client would write it: ends every fling on a multiple of 100.
class SnapToHundreds final : public ui::ScrollPhysicsOf<SnapToHundreds> {
public:
    using ScrollPhysicsOf::ScrollPhysicsOf;
    std::shared_ptr<ui::Simulation> createBallisticSimulation(const ScrollMetrics& position,
                                                              double velocity) const override {
        const double target = velocity > 0 ? std::ceil(position.pixels() / 100 + 1e-9) * 100
                                            : std::floor(position.pixels() / 100 - 1e-9) * 100;
        return std::make_shared<ui::ScrollSpringSimulation>(spring(), position.pixels(), target, velocity,
                                                            toleranceFor(position));
    }
};

TEST(ScrollPhysics, ApplyToKeepsTheChainAndTheSnappingHook) {
    auto snap = std::make_shared<SnapToHundreds>();
    auto applied = snap->applyTo(std::make_shared<ui::ClampingScrollPhysics>());
    EXPECT_EQ(applied->describe(), "SnapToHundreds -> ClampingScrollPhysics");
    EXPECT_NE(dynamic_cast<const SnapToHundreds*>(applied.get()), nullptr);
    EXPECT_DOUBLE_EQ(applied->applyBoundaryConditions(metrics(990), 1020), 20) << "the parent still clamps";
    auto sim = applied->createBallisticSimulation(metrics(230), 300);
    ASSERT_NE(sim, nullptr);
    EXPECT_NEAR(sim->x(10), 300, 0.01);
    // Applying again to another ancestor replaces the end of the chain, not the snapping.
    auto again = applied->applyTo(std::make_shared<ui::BouncingScrollPhysics>());
    EXPECT_EQ(again->describe(), "SnapToHundreds -> ClampingScrollPhysics -> BouncingScrollPhysics");
}

TEST(ScrollPhysics, ToleranceFollowsTheDevicePixelRatio) {
    ui::ScrollPhysics physics;
    const ui::Tolerance t1 = physics.toleranceFor(ScrollMetrics(0, 100, 0, 50, ui::AxisDirection::down, 1));
    const ui::Tolerance t2 = physics.toleranceFor(ScrollMetrics(0, 100, 0, 50, ui::AxisDirection::down, 2));
    EXPECT_DOUBLE_EQ(t1.distance, 1.0);
    EXPECT_DOUBLE_EQ(t2.distance, 0.5);
    EXPECT_DOUBLE_EQ(t1.velocity, 20.0);
}

}  // namespace
