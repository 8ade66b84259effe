// Hover tilt: poses from the pointer, their matrix, and the CSS transition planner.
#include "src/design_system/motion/hover_tilt.h"

#include <gtest/gtest.h>

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(HoverTilt, PosesFromThePointer) {
    EXPECT_EQ(*tiltPoseFor({100, 50}, {200, 100}, 1, 4), (TiltPose{0, 0, -4, 1})) << "the centre";
    const TiltPose corner = *tiltPoseFor({200, 0}, {200, 100}, 1.3, 2);
    EXPECT_DOUBLE_EQ(corner.rotateX, 2.5 * 1.3) << "top-right corner";
    EXPECT_DOUBLE_EQ(corner.rotateY, 3 * 1.3);
    EXPECT_EQ(tiltPoseFor({900, -900}, {200, 100}, 1, 4)->rotateY, 3) << "clamped outside the box";
    EXPECT_EQ(tiltMatrix({}), ui::Matrix4::identity());
    EXPECT_FALSE(tiltMatrix({1, 0, 0, 1}) == ui::Matrix4::identity());
}

TEST(HoverTilt, CssTransitionPlanner) {
    const TiltPose rest{};
    const TiltPose tilted{2, 3, -4, 1};
    const TiltPose other{1, 1, -4, 1};
    const auto d = ui::milliseconds(240);
    using A = CssTransitionAction;
    struct Case {
        const char* name;
        std::optional<CssRunningTransition> running;
        bool instant;
        TiltPose target;
        TiltPose current;
        CssTransitionStep expected;
    };
    const Case cases[] = {
        {"at the target already", std::nullopt, false, tilted, tilted, {}},
        {"a fresh run", std::nullopt, false, tilted, rest, {A::run, d, rest, 1}},
        {"instant lands", std::nullopt, true, tilted, rest, {.action = A::land}},
        {"same end keeps running", CssRunningTransition{rest, tilted, 1, 0.5}, false, tilted, other, {}},
        {"reversing at a quarter", CssRunningTransition{rest, tilted, 1, 0.25}, false, rest, other,
         {A::run, ui::milliseconds(60), tilted, 0.25}},
        {"elsewhere: a full run", CssRunningTransition{rest, tilted, 1, 0.5}, false, other, rest, {A::run, d, rest, 1}},
        {"reversing at the very start lands", CssRunningTransition{rest, tilted, 1, 0}, false, rest, other,
         {.action = A::land}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planCssTransition(c.running, c.instant, c.target, d, c.current), c.expected) << c.name;
    }
}

TEST(HvHoverTilt, TiltsTowardsThePointerAndReducedMotionStaysAtRest) {
    auto card = [] {
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<HvHoverTilt>(
                 {.tracksInstantly = true,
                  .child = ui::make<ui::SizedBox>(
                      {.width = 200, .height = 100, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF445566)})})})});
    };
    auto transform = [](ui::ViewTester& t) -> ui::Matrix4 {
        auto& region = dynamic_cast<ui::RenderProxyBox&>(t.find(ui::byType<HvHoverTilt>()).renderObject());
        return dynamic_cast<ui::RenderTransform&>(*region.child()).transform();
    };
    ui::ViewTester tester;
    tester.pump(card());
    EXPECT_EQ(transform(tester), ui::Matrix4::identity());
    tester.hoverAt({190, 10});
    tester.pump();
    EXPECT_EQ(transform(tester), tiltMatrix(*tiltPoseFor({190, 10}, {200, 100}, 1, 4))) << "follows at once";
    tester.hoverAt({400, 400});
    tester.pump();
    tester.pump(ui::milliseconds(300));
    EXPECT_EQ(transform(tester), ui::Matrix4::identity()) << "settled back after the exit";

    ui::ViewTester still({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    still.pump(card());
    still.hoverAt({190, 10});
    still.pump();
    EXPECT_EQ(transform(still), ui::Matrix4::identity()) << "reduced motion: no tilt";
}

}  // namespace
}  // namespace hv
