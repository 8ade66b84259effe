// Hover lamps: one lit level for a group of hover regions.
#include "src/design_system/motion/hover_lamp.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

class HoverLampTest : public ::testing::Test {
protected:
    // An outer 200 x 200 region with an inner 50 x 50 region at its top left, both on one lamp.
    ui::ViewPtr card() {
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<HvHoverLamp>(
                 {.builder =
                      [this](ui::BuildContext&, HoverLamp& lamp, ui::ViewPtr child) {
                          lamp_ = lamp.shared_from_this();
                          return ui::make<ui::SizedBox>(
                              {.width = 200,
                               .height = 200,
                               .child = ui::make<ui::Align>(
                                   {.alignment = ui::Alignment::topLeft(),
                                    .child = ui::make<HoverLampRegion>({.lamp = lamp_, .child = child})})});
                      },
                  .child = ui::make<ui::SizedBox>({.width = 50, .height = 50})})});
    }
    std::shared_ptr<HoverLamp> lamp_;
};

TEST_F(HoverLampTest, LitWhileAnyRegionOfTheGroupHoldsIt) {
    ui::ViewTester tester;
    tester.pump(card());
    tester.hoverAt({150, 150});
    tester.pump();
    EXPECT_EQ(lamp_->count(), 1);
    tester.pump(ui::milliseconds(140));
    EXPECT_EQ(lamp_->value(), 1);

    tester.hoverAt({20, 20});  // into the inner region too
    tester.pump();
    EXPECT_EQ(lamp_->count(), 2);
    tester.hoverAt({25, 25});  // moves inside change nothing
    EXPECT_EQ(lamp_->count(), 2);
    tester.hoverAt({150, 150});  // out of the inner one: still lit
    tester.pump(ui::milliseconds(100));
    EXPECT_EQ(lamp_->count(), 1);
    EXPECT_EQ(lamp_->value(), 1);

    tester.hoverAt({400, 400});  // out of the group: fades over the off time
    tester.pump();
    tester.pump(ui::milliseconds(100));
    EXPECT_GT(lamp_->value(), 0);
    tester.pump(ui::milliseconds(100));
    EXPECT_EQ(lamp_->value(), 0);
    EXPECT_EQ(lamp_->count(), 0);
}

TEST_F(HoverLampTest, AResetForgetsEarlierHoldsAndReducedMotionJumps) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    tester.pump(card());
    tester.hoverAt({150, 150});
    tester.pump();
    EXPECT_EQ(lamp_->value(), 1) << "at once with reduced motion";
    lamp_->reset();
    EXPECT_EQ(lamp_->value(), 0);
    tester.hoverAt({400, 400});
    EXPECT_EQ(lamp_->count(), 0) << "an exit after the reset does not go below 0";
    tester.hoverAt({150, 150});
    EXPECT_EQ(lamp_->count(), 1) << "the next move takes the lamp again";
    EXPECT_EQ(lamp_->value(), 1);
}

}  // namespace
}  // namespace hv
