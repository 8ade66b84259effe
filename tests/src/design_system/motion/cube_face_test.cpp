// Cube faces: the turning geometry, the cross-fade without width, and the tile reveal.
#include "src/design_system/motion/cube_face.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(CubeFace, TheTurningCubeFitsItsWidthAndFacesPastTheLimitHide) {
    EXPECT_EQ(cubeFitScale(0, 300), 1) << "at rest the face is its own size";
    EXPECT_NEAR(cubeFitScale(0.5, 300), 0.84, 0.01) << "about 0.84 half way";
    const HvFaceStyle shown = cubeFaceStyle(0, 0, 300);
    ASSERT_TRUE(shown.transform);
    EXPECT_TRUE(shown.visible);
    const HvFaceStyle incoming = cubeFaceStyle(0, 1, 300);
    EXPECT_FALSE(incoming.visible) << "the adjacent face is turned away at rest";
    EXPECT_TRUE(cubeFaceStyle(0.5, 1, 300).visible);
    EXPECT_FALSE(cubeFaceStyle(1, 0, 300).visible) << "the old face is gone at the end";

    struct Fade {
        double t;
        int face;
        double opacity;
    };
    for (const Fade& f : {Fade{0, 0, 1}, Fade{0.55, 0, 1}, Fade{0.775, 0, 0.5}, Fade{1, 0, 0}, Fade{0.3, 1, 0.3},
                          Fade{-0.3, -1, 0.3}}) {
        const HvFaceStyle style = cubeFaceStyle(f.t, f.face, 0);
        EXPECT_FALSE(style.transform);
        EXPECT_NEAR(style.opacity, f.opacity, 1e-9) << f.t << " face " << f.face;
    }
}

TEST(HvTileReveal, TurnsToTheOverlayAndUnmountsItOnlyAfterAFinishedHide) {
    auto tile = [](bool revealed) {
        return ui::make<ui::Center>(
            {.child = ui::make<ui::SizedBox>(
                 {.width = 200,
                  .height = 120,
                  .child = ui::make<HvTileReveal>(
                      {.revealed = revealed,
                       .front = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF112233)}),
                       .overlay = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF445566),
                                                            .key = ui::ValueKey<std::string>("overlay")})})})});
    };
    ui::ViewTester tester;
    tester.pump(tile(false));
    EXPECT_FALSE(tester.find(ui::byKey("overlay")).exists());
    tester.pump(tile(true));
    EXPECT_TRUE(tester.find(ui::byKey("overlay")).exists());
    tester.pump(ui::milliseconds(100));
    tester.pump(tile(false));  // hide before the reveal finished: turns back from here
    tester.pump(ui::milliseconds(100));
    EXPECT_TRUE(tester.find(ui::byKey("overlay")).exists()) << "still turning back";
    tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_FALSE(tester.find(ui::byKey("overlay")).exists());
}

}  // namespace
}  // namespace hv
