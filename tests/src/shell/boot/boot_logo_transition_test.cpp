#include "src/shell/boot/boot_logo_transition.h"

#include <gtest/gtest.h>

#include "toolkit/core/fake_clock.h"
#include "toolkit/rendering/box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

ui::ViewPtr withHeader(std::shared_ptr<BootLogoTransition> transition, ui::ViewPtr header) {
    return ui::make<BootLogoTransitionScope>({
        .transition = std::move(transition),
        .child = ui::make<ui::Stack>({
            .textDirection = ui::TextDirection::ltr,
            .children = {ui::make<ui::Positioned>({.left = 20, .top = 10, .child = std::move(header)})},
        }),
    });
}

TEST(BootLogoTransition, FinishesOnceAndIsReadyOnce) {
    ui::FakeClock clock;
    BootLogoTransition transition;
    int notified = 0;
    const ui::Remover stop = transition.addListener([&] { ++notified; });
    EXPECT_TRUE(transition.pending());
    transition.finish();
    transition.finish();
    EXPECT_FALSE(transition.pending());
    EXPECT_EQ(notified, 1);
    transition.markReady();
    transition.markReady();
    EXPECT_TRUE(transition.isReady());
    stop();
}

TEST(BootLogoTransition, TheHeaderLogoIsTheTargetOnceLaidOutWithASize) {
    ui::ViewTester tester;
    auto transition = std::make_shared<BootLogoTransition>();
    EXPECT_EQ(transition->targetRect(), std::nullopt);
    tester.pump(withHeader(transition, ui::make<HeaderBrandLogo>({.width = 40, .height = 32})));
    EXPECT_EQ(transition->targetRect(), ui::Rect::fromLTWH(20, 10, 40, 32));

    tester.pump(withHeader(transition, ui::make<HeaderBrandLogo>({.width = 0, .height = 32})));
    EXPECT_TRUE(transition->hasTarget());
    EXPECT_EQ(transition->targetRect(), std::nullopt) << "a box of zero width gives no rectangle";

    tester.pump(withHeader(transition, ui::make<ui::SizedBox>({})));
    EXPECT_FALSE(transition->hasTarget()) << "a header logo that went detaches";
}

TEST(BootLogoTransition, AHeaderRebuiltUnderANewStateKeepsTheNewTarget) {
    ui::ViewTester tester;
    auto transition = std::make_shared<BootLogoTransition>();
    tester.pump(withHeader(transition,
                           ui::make<HeaderBrandLogo>({.width = 40, .height = 32, .key = ui::ValueKey("a")})));
    // A new key: the new state attaches before the old one is disposed.
    tester.pump(withHeader(transition,
                           ui::make<HeaderBrandLogo>({.width = 50, .height = 30, .key = ui::ValueKey("b")})));
    EXPECT_EQ(transition->targetRect(), ui::Rect::fromLTWH(20, 10, 50, 30));
}

TEST(BootLogoTransition, TheHeaderLogoIsHiddenWhilePending) {
    ui::ViewTester tester;
    auto transition = std::make_shared<BootLogoTransition>();
    tester.pump(withHeader(transition, ui::make<HeaderBrandLogo>({.width = 64, .height = 64})));
    const auto logoPixels = [&] {
        const QImage image = tester.renderImage();
        int opaque = 0;
        for (int y = 10; y < 74; ++y) {
            for (int x = 20; x < 84; ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
        }
        return opaque;
    };
    EXPECT_EQ(logoPixels(), 0);
    transition->finish();
    tester.pump();
    EXPECT_GT(logoPixels(), 500);
}

}  // namespace
}  // namespace hv
