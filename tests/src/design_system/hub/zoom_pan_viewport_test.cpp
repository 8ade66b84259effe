// The zoom and pan viewport under real pointer input, its zoom controls and its anchored markers.
#include "src/design_system/hub/zoom_pan_viewport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/hub/zoom_controls.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(HvZoomPanViewport, WheelAndPinchFactors) {
    EXPECT_NEAR(HvZoomPanViewport::wheelZoomFactor(100), 0.5488, 1e-4);
    EXPECT_NEAR(HvZoomPanViewport::wheelZoomFactor(-100), 1.8221, 1e-4);
    EXPECT_NEAR(HvZoomPanViewport::pinchZoomFactor(2), std::pow(2.0, 1.2), 1e-9);
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) EXPECT_EQ(HvZoomPanViewport::pinchZoomFactor(bad), 1) << bad;
    EXPECT_EQ(HvZoomControls::readoutText(99.6), "100%");
}

struct City {
    ui::ViewTester tester;
    std::shared_ptr<ZoomPanController> zoom = std::make_shared<ZoomPanController>();
    explicit City(ui::Size window = {1280, 800}) : tester({.size = window}) {}
    ~City() { zoom->dispose(); }
    void pump(bool captureScroll = false) {
        tester.pump(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>(
                 {.width = 1000,
                  .height = 800,
                  .child = ui::make<HvZoomPanViewport>(
                      {.controller = zoom,
                       .contentSize = {2000, 1000},
                       .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF335577), .key = ui::ValueKey("city")}),
                       .captureScroll = captureScroll,
                       .overlayBuilder = [](ui::BuildContext&, const std::shared_ptr<ZoomPanController>& c) -> ui::ViewPtr {
                           return ui::make<ui::Stack>({.children = {ui::make<HvZoomPanAnchor>(
                                                           {.controller = c,
                                                            .point = {1000, 500},
                                                            .clampRect = ui::Rect::fromLTWH(0, 0, 900, 700),
                                                            .child = ui::make<ui::SizedBox>({.width = 10, .height = 10, .key = ui::ValueKey("marker")})})}});
                       }})})}));
        tester.pump();
    }
    // The content point under a viewport point.
    ui::Offset contentAt(ui::Offset p) {
        const ZoomPanPose pose = zoom->currentPose();
        return {(p.dx - pose.x) / pose.scale, (p.dy - pose.y) / pose.scale};
    }
};

TEST(HvZoomPanViewport, ControlWheelZoomsAboutThePointer) {
    City f;
    f.pump();
    EXPECT_EQ(f.zoom->currentPose(), (ZoomPanPose{0.8, -300, 0}));
    const ui::Offset pointer{500, 400};
    const ui::Offset before = f.contentAt(pointer);
    f.tester.sendKeyDown(ui::LogicalKey::controlLeft);
    f.tester.scrollAt(pointer, {0, -100});
    f.tester.sendKeyUp(ui::LogicalKey::controlLeft);
    f.tester.pump();
    EXPECT_NEAR(f.zoom->currentScale(), 0.8 * 1.8221, 1e-3);
    EXPECT_NEAR(f.contentAt(pointer).dx, before.dx, 1e-6);
    EXPECT_NEAR(f.contentAt(pointer).dy, before.dy, 1e-6);
    // The marker keeps its size and follows its content point, inside its clamp rectangle.
    const ui::Offset expected = f.zoom->currentPose().toViewport({1000, 500});
    EXPECT_EQ(f.tester.find(ui::byKey("marker")).globalRect().topLeft(),
              (ui::Offset{std::min(expected.dx, 900.0), std::min(expected.dy, 700.0)}));
    EXPECT_EQ(f.tester.find(ui::byKey("marker")).size(), (ui::Size{10, 10}));
}

TEST(HvZoomPanViewport, PlainWheelMovesTheContentOnlyWhenCaptured) {
    City f;
    f.zoom->focusOn({1000, 500});
    f.pump();
    f.tester.pumpAndSettle(ui::milliseconds(16));
    const ZoomPanPose focused = f.zoom->currentPose();
    f.tester.scrollAt({500, 400}, {0, 100});
    f.tester.pump();
    EXPECT_EQ(f.zoom->currentPose(), focused);  // left to the page
    f.pump(true);
    f.tester.scrollAt({500, 400}, {0, 100});
    f.tester.pump();
    EXPECT_EQ(f.zoom->currentY(), std::max(focused.y - 100, 800 - 1000 * focused.scale));
}

TEST(HvZoomPanViewport, ADragPansWithoutFling) {
    City f;
    f.zoom->focusOn({1000, 500});
    f.pump();
    f.tester.pumpAndSettle(ui::milliseconds(16));
    const ZoomPanPose start = f.zoom->currentPose();
    f.tester.dragFrom({500, 400}, {-120, 0}, ui::PointerDeviceKind::touch);
    f.tester.pumpAndSettle(ui::milliseconds(16));
    // The gesture starts after the slop: the content follows the rest of the drag one to one.
    EXPECT_LT(f.zoom->currentX(), start.x - 100);
    EXPECT_GE(f.zoom->currentX(), start.x - 120);
}

TEST(HvZoomControls, ShowOnlyOnWideWindowsAndFollowTheController) {
    {
        City narrow({1023, 800});
        narrow.pump();
        EXPECT_FALSE(narrow.tester.find(ui::bySemanticsIdentifier(zoomControlsIds::zoomIn)).exists());
    }
    City f;
    f.pump();
    ASSERT_TRUE(f.tester.find(ui::bySemanticsIdentifier(zoomControlsIds::zoomIn)).exists());
    f.tester.tap(ui::bySemanticsIdentifier(zoomControlsIds::zoomIn), ui::PointerDeviceKind::mouse);
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 1.6);
    f.zoom->zoomBy(100, false);  // to the maximum
    f.tester.pump();
    f.tester.tap(ui::bySemanticsIdentifier(zoomControlsIds::zoomIn), ui::PointerDeviceKind::mouse);
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_DOUBLE_EQ(f.zoom->currentScale(), 4);
    EXPECT_FALSE(f.zoom->canZoomIn()->value());
}

}  // namespace
}  // namespace hv
