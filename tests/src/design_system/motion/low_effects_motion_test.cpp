#include <gtest/gtest.h>

#include <vector>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/hv_effects.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/low_effects_motion.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

class LowEffectsMotionTest : public ::testing::Test {
protected:
    LowEffectsMotionTest() { resetAmbientClock(); }
    ~LowEffectsMotionTest() override {
        HvEffects::tier().setValue(PerformanceTier::high);
        HvEffects::softwareRendering().setValue(false);
        resetAmbientClock();
    }
    ui::ViewPtr app(std::vector<bool>& seen) {
        return ui::make<HvLowEffectsMotion>({.child = ui::make<ui::Builder>({.builder = [&seen](ui::BuildContext& c) {
                                                 seen.push_back(animationsDisabledOf(c));
                                                 return ui::SizedBox::shrink();
                                             }})});
    }
};

TEST_F(LowEffectsMotionTest, TheLowTierFloorsAmbientStepsAndDisablesAnimationsBelow) {
    ui::ViewTester tester;
    std::vector<bool> seen;
    tester.pump(app(seen));
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.back());
    EXPECT_EQ(ambientMinIntervalMs(), 0);

    HvEffects::tier().setValue(PerformanceTier::low);
    tester.pump();
    EXPECT_EQ(ambientMinIntervalMs(), 250);
    EXPECT_TRUE(seen.back()) << "views below rebuild as disabled";

    HvEffects::tier().setValue(PerformanceTier::medium);
    tester.pump();
    EXPECT_EQ(ambientMinIntervalMs(), 0);
    EXPECT_FALSE(seen.back());

    HvEffects::softwareRendering().setValue(true);
    EXPECT_TRUE(ambientFramesFrozen());
    HvEffects::softwareRendering().setValue(false);
    EXPECT_FALSE(ambientFramesFrozen());

    // Leaving the tree lifts both.
    HvEffects::tier().setValue(PerformanceTier::low);
    HvEffects::softwareRendering().setValue(true);
    tester.pump(ui::SizedBox::shrink());
    EXPECT_EQ(ambientMinIntervalMs(), 0);
    EXPECT_FALSE(ambientFramesFrozen());
}

TEST_F(LowEffectsMotionTest, AUserRequestForReducedMotionHoldsOnEveryTier) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    std::vector<bool> seen;
    tester.pump(app(seen));
    EXPECT_TRUE(seen.back());
    HvEffects::tier().setValue(PerformanceTier::high);
    tester.pump();
    EXPECT_TRUE(seen.back());
}

}  // namespace
}  // namespace hv
