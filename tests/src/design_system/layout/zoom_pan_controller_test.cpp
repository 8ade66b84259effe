// The zoom and pan model as tables: geometry bounds, rest and focus poses, zoom steps and readouts, on
// fake time.
#include "src/design_system/layout/zoom_pan_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

struct Host final : ZoomPanViewportHost {
    double step = 2;
    double base = 1;
    double zoomStep() const override { return step; }
    double readoutBaseScale() const override { return base; }
};

ZoomPanGeometry cityGeometry() {
    return {.viewport = {1000, 800}, .content = {2000, 1000}, .minScale = 0.15, .maxScale = 4, .constrained = true, .covering = true};
}

TEST(ZoomPanGeometry, BoundsAndPoses) {
    const ZoomPanGeometry g = cityGeometry();
    EXPECT_DOUBLE_EQ(g.effectiveMinScale(), 0.8);
    EXPECT_DOUBLE_EQ(g.fitScale(), 0.8);
    EXPECT_EQ(g.restPose(), (ZoomPanPose{0.8, -300, 0}));

    struct Case {
        const char* name;
        ZoomPanGeometry g;
        double x, s, expected;
    };
    ZoomPanGeometry loose = g;
    loose.constrained = false;
    const Case cases[] = {
        {"unconstrained keeps any value", loose, 5000, 1, 5000},
        {"narrower content is centred", g, -250, 0.4, (1000 - 800) / 2.0},
        {"wider content stays inside", g, 100, 1, 0},
        {"wider content stays inside at the far end", g, -5000, 1, -1000},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.g.clampX(c.x, c.s), c.expected) << c.name;

    // Zooming about a point keeps that content point under it unless clamping moves it.
    const ZoomPanPose zoomed = loose.zoomAbout({1, 0, 0}, {100, 100}, 2);
    EXPECT_EQ(zoomed, (ZoomPanPose{2, -100, -100}));
    EXPECT_EQ(g.toString(),
              "ZoomPanGeometry(viewport: Size(1000.0, 800.0), content: Size(2000.0, 1000.0), scale 0.150\u20264.000, "
              "constrained, covering)");
    EXPECT_EQ((ZoomPanPose{1, 0, 0}).toString(), "ZoomPanPose(1.0000, 0.00, 0.00)");
    EXPECT_FALSE((ZoomPanPose{NAN, 0, 0}) == (ZoomPanPose{NAN, 0, 0}));
}

struct Fixture {
    ui::ViewTester tester;
    Host host;
    std::shared_ptr<ZoomPanController> zoom = std::make_shared<ZoomPanController>();
    Fixture() {
        tester.pump(ui::make<ui::SizedBox>({}));
        zoom->attachViewport(host);
        zoom->updateGeometry(cityGeometry());
    }
    ~Fixture() { zoom->dispose(); }
    void settle() { tester.pumpAndSettle(ui::milliseconds(16)); }
};

TEST(ZoomPanController, ZoomStepsReadoutsAndLimits) {
    Fixture f;
    EXPECT_EQ(f.zoom->currentPose(), (ZoomPanPose{0.8, -300, 0}));
    EXPECT_EQ(f.zoom->percent()->value(), 80);
    EXPECT_FALSE(f.zoom->canZoomOut()->value());  // at the covering minimum

    f.zoom->zoomIn();
    f.settle();
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 1.6);
    f.zoom->zoomIn();
    f.settle();
    f.zoom->zoomIn();
    f.settle();
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 4);
    EXPECT_FALSE(f.zoom->canZoomIn()->value());
    f.zoom->zoomIn();  // at the maximum: unchanged
    f.settle();
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 4);

    f.host.base = 0.5;
    f.zoom->reset(false);
    f.zoom->moveTo({0.5, 0, 0}, false);  // unclamped request: moveTo takes the pose as given
    f.zoom->refreshReadouts();
    EXPECT_EQ(f.zoom->percent()->value(), 100);
}

TEST(ZoomPanController, RefusesPosesAndFactorsThatAreNotFinite) {
    Fixture f;
    const ZoomPanPose before = f.zoom->currentPose();
    for (double factor : {0.0, -2.0, double(INFINITY), double(NAN)}) {
        f.zoom->zoomBy(factor, false);
        EXPECT_EQ(f.zoom->currentPose(), before) << factor;
    }
    for (const ZoomPanPose& pose : {ZoomPanPose{NAN, 0, 0}, ZoomPanPose{0, 0, 0}, ZoomPanPose{1, INFINITY, 0}}) {
        f.zoom->moveTo(pose, false);
        EXPECT_EQ(f.zoom->currentPose(), before) << pose.toString();
    }
    // A parked pose from storage that is not valid is replaced by the neutral one.
    ZoomPanController stored(ZoomPanPose{0, 12, 12});
    EXPECT_EQ(stored.currentPose(), (ZoomPanPose{1, 0, 0}));
}

TEST(ZoomPanController, FocusAndClearFocusAnimate) {
    Fixture f;
    f.zoom->clearFocus();  // nothing focused: nothing happens
    EXPECT_FALSE(f.zoom->isAnimating());
    f.zoom->focusOn({1000, 500});
    EXPECT_TRUE(f.zoom->isAnimating());
    f.settle();
    // Scale: rest 0.8 x 2.2; the point sits at 40% across and half way down.
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 0.8 * 2.2);
    EXPECT_DOUBLE_EQ(f.zoom->currentX(), 1000 * 0.4 - 1000 * 1.76);
    f.zoom->clearFocus();
    f.settle();
    EXPECT_EQ(f.zoom->currentPose(), (ZoomPanPose{0.8, -300, 0}));
}

TEST(ZoomPanController, LimitsKeepThePoseAndAResizeSnapsToRest) {
    Fixture f;
    f.zoom->zoomBy(2, false);
    ZoomPanGeometry g = cityGeometry();
    g.maxScale = 1.2;  // not part of the key: the pose stays, even beyond the new limit
    f.zoom->updateGeometry(g);
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 1.6);
    g.viewport = {1200, 800};
    f.zoom->updateGeometry(g);
    EXPECT_EQ(f.zoom->currentPose(), *g.restPose());
}

TEST(ZoomPanController, ParksItsPoseWhileDetachedAndBatchesSurviveThrows) {
    Fixture f;
    f.zoom->zoomBy(2, false);
    const ZoomPanPose pose = f.zoom->currentPose();
    f.zoom->detachViewport(f.host);
    EXPECT_EQ(f.zoom->currentPose(), pose);
    f.zoom->zoomBy(2, false);  // detached: nothing
    EXPECT_EQ(f.zoom->currentPose(), pose);
    Host other;
    f.zoom->attachViewport(other);
    EXPECT_EQ(f.zoom->currentPose(), pose);

    int notified = 0;
    auto remove = f.zoom->addListener([&] { ++notified; });
    EXPECT_THROW(f.zoom->batch([] { throw std::runtime_error("boom"); }), std::runtime_error);
    f.zoom->updateGeometry(cityGeometry());  // a batch after the throw still publishes
    EXPECT_GT(notified, 0);
    remove();
}

}  // namespace
}  // namespace hv
