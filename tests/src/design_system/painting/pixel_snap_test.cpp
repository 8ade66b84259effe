// Pixel snapping: the rounding rules and when snapping is off, with the numbers of its own cases; and
// the snapped element painting its child on the grid.
#include "src/design_system/painting/pixel_snap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/painting/pixel_snapped.h"
#include "toolkit/testing/recording_canvas.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(PixelSnap, RoundsToDevicePixelsFromTheCanvasOrigin) {
    struct Case {
        const char* name;
        ui::Offset origin;
        double ratio;
        double x;
        double expected;
    };
    const Case cases[] = {
        {"ratio 1.5 rounds down below the half", {0, 0}, 1.5, 0.3, 0},
        {"ratio 1.5 rounds up from the half", {0, 0}, 1.5, 0.4, 1 / 1.5},
        {"fractional origin lands on a whole device pixel", {10.25, 0}, 2, 0, 0.25},
        {"halves round towards positive infinity", {0, 0}, 1, -2.5, -2},
    };
    for (const Case& c : cases) {
        PixelSnap snap =
            PixelSnap::forTransform(ui::Matrix4::translationValues(c.origin.dx, c.origin.dy), c.ratio);
        EXPECT_NEAR(snap.snapX(c.x), c.expected, 1e-12) << c.name;
    }
    PixelSnap snap = PixelSnap::forTransform(ui::Matrix4::identity(), 3);
    EXPECT_EQ(snap.snap({3.5, -2.5}), (ui::Offset{4, -2}));
}

TEST(PixelSnap, IsInactiveUnlessThePlaneIsOnlyScaledAndMoved) {
    struct Case {
        const char* name;
        int element;
        double value;
    };
    const Case cases[] = {{"rotation or skew", 1, 0.1}, {"skew", 4, 0.2},     {"perspective x", 3, 0.001},
                          {"perspective y", 7, 0.001},  {"w not 1", 15, 0.5}, {"mirrored", 0, -1},
                          {"flattened", 5, 0},          {"NaN scale", 0, NAN}};
    for (const Case& c : cases) {
        ui::Matrix4 m = ui::Matrix4::translationValues(3.3, 4.4);
        m[c.element] = c.value;
        PixelSnap snap = PixelSnap::forTransform(m, 2);
        EXPECT_FALSE(snap.active()) << c.name;
        EXPECT_EQ(snap.snapX(0.3), 0.3) << c.name;
        EXPECT_EQ(snap.snap({0.3, 0.7}), (ui::Offset{0.3, 0.7})) << c.name;
        EXPECT_EQ(snap.toString(), "PixelSnap(inactive, dpr 2)") << c.name;
    }
    // A canvas scaled by 2 still snaps, and to whole logical units at ratio 1 (not half units).
    ui::Matrix4 scaled = ui::Matrix4::diagonal3Values(2, 2);
    PixelSnap snap = PixelSnap::forTransform(scaled, 1);
    EXPECT_TRUE(snap.active());
    EXPECT_EQ(snap.snapX(0.3), 0);
}

TEST(PixelSnap, SnappedRectanglesMayComeOutEmpty) {
    PixelSnap snap = PixelSnap::forTransform(ui::Matrix4::identity(), 1);
    ui::Rect r = snap.snapRect(ui::Rect::fromLTRB(0.6, 0.2, 0.9, 10.4));
    EXPECT_EQ(r, ui::Rect::fromLTRB(1, 0, 1, 10));
    EXPECT_TRUE(r.isEmpty());
}

TEST(PixelSnap, ForCanvasReadsTheCurrentTranslation) {
    ui::RecordingCanvas recording;
    recording.canvas().translate(10.3, 0);
    PixelSnap snap = PixelSnap::forCanvas(recording.canvas(), 2);
    // (10.3 + 0.3) x 2 = 21.2 rounds to 21: 10.5 - 10.3.
    EXPECT_NEAR(snap.snapX(0.3), 0.2, 1e-12);
}

class OffsetProbe final : public ui::CustomPainter {
public:
    explicit OffsetProbe(ui::Matrix4* seen) : seen_(seen) {}
    void paint(ui::Canvas& canvas, ui::Size) const override { *seen_ = canvas.getTransform(); }
    bool shouldRepaint(const ui::CustomPainter&) const override { return true; }

private:
    ui::Matrix4* seen_;
};

TEST(HvPixelSnapped, PaintsItsChildAtTheSnappedOffset) {
    struct Case {
        const char* name;
        HvPixelSnapOrigin origin;
        double ratio;
        double expectedX;
    };
    // The child sits at x = 10.3 in a 2x window.
    const Case cases[] = {{"device pixels", HvPixelSnapOrigin::devicePixel, 2, 10.5},
                          {"whole logical units", HvPixelSnapOrigin::svgOrigin, 2, 10}};
    for (const Case& c : cases) {
        ui::ViewTester tester({.size = {200, 100}, .devicePixelRatio = c.ratio});
        ui::Matrix4 seen;
        tester.pump(ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets::only(10.3, 0, 0, 0),
             .child = ui::make<ui::Align>(
                 {.alignment = ui::Alignment::topLeft(),
                  .child = ui::make<HvPixelSnapped>(
                      {.origin = c.origin,
                       .child = ui::make<ui::CustomPaint>(
                           {.painter = std::make_shared<OffsetProbe>(&seen), .size = {20, 20}})})})}));
        EXPECT_NEAR(seen[12], c.expectedX, 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace hv
