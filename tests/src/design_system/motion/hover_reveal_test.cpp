// Hover reveal: controls hidden until the region is hovered or focused; always shown without hover.
#include "src/design_system/motion/hover_reveal.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/hover_capability.h"
#include "src/design_system/painting/group_opacity.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::AnimationPtr<double> seen;

ui::ViewPtr region(std::shared_ptr<ui::ValueNotifier<bool>> canHover = nullptr) {
    auto scope = ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<HvHoverRevealScope>(
             {.child = ui::make<ui::SizedBox>(
                  {.width = 200,
                   .height = 100,
                   .child = ui::make<ui::ColoredBox>(
                       {.color = ui::Color(0xFF223344),
                        .child = ui::make<ui::Builder>({.builder = [](ui::BuildContext& c) {
                            seen = HvHoverRevealScope::revealOf(c);
                            return ui::make<HvHoverRevealed>({.child = ui::make<ui::SizedBox>({.width = 20, .height = 20})});
                        }})})})})});
    if (!canHover) return scope;
    return ui::make<HvHoverCapability>({.canHover = canHover, .child = scope});
}

TEST(HvHoverRevealScope, HiddenAtFirstAndFadesInOnHover) {
    ui::ViewTester tester;
    tester.pump(region());
    ASSERT_TRUE(tester.find(ui::byType<HvFadeTransition>()).exists());
    ASSERT_TRUE(seen);
    const auto opacity = [] { return seen->value(); };
    EXPECT_EQ(opacity(), 0) << "hidden without animation at first";
    tester.hoverAt({50, 50});
    tester.pump();
    tester.pump(ui::milliseconds(70));
    EXPECT_GT(opacity(), 0);
    EXPECT_LT(opacity(), 1);
    tester.pump(ui::milliseconds(100));
    EXPECT_EQ(opacity(), 1);
    tester.hoverAt({400, 400});
    tester.pump();
    tester.pump(ui::milliseconds(200));
    EXPECT_EQ(opacity(), 0);
}

TEST(HvHoverRevealScope, ShownWithoutHoverAndPlainOutsideAScope) {
    ui::ViewTester tester;
    auto canHover = std::make_shared<ui::ValueNotifier<bool>>(false);
    tester.pump(region(canHover));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->value(), 1)
        << "a touch-only device shows the controls from the start";

    ui::ViewTester plain;
    plain.pump(ui::make<HvHoverRevealed>({.child = ui::make<ui::SizedBox>({.width = 20, .height = 20})}));
    EXPECT_FALSE(plain.find(ui::byType<HvFadeTransition>()).exists());
}

}  // namespace
}  // namespace hv
