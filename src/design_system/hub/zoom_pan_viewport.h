#pragma once
// HvZoomPanViewport: the framed box that shows a design-size content through a ZoomPanController.
// Mouse drags, touch pans and pinches, trackpad gestures, the wheel and Ctrl+wheel become poses; the
// pose is applied while painting and hit testing; an overlay layer can hold markers that follow the
// content without scaling (HvZoomPanAnchor); the zoom controls sit in the top-right corner on wide
// windows.
//
//   ui::make<HvZoomPanViewport>({.controller = zoom, .contentSize = {2400, 1350}, .child = city,
//                                .minScale = 0.15, .maxScale = 4, .readoutBaseScale = 1, .zoomStep = 2});

#include <functional>
#include <memory>
#include <optional>

#include "src/design_system/layout/zoom_pan_controller.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

struct HvZoomPanViewportProps {
    std::shared_ptr<ZoomPanController> controller = nullptr;
    ui::Size contentSize{};
    ui::ViewPtr child = nullptr;
    double minScale = 0.15;
    double maxScale = 4;
    std::optional<double> initialScale = std::nullopt;
    double readoutBaseScale = 1;
    double zoomStep = 2;
    bool constrained = true;
    bool covering = true;
    std::optional<ui::Color> background = std::nullopt;
    double borderWidth = 0;
    double radius = 0;
    bool showControls = true;
    ui::ViewPtr trailingControl = nullptr;
    // Plain wheel scrolling and trackpad pans move the content instead of the enclosing page.
    bool captureScroll = false;
    std::function<ui::ViewPtr(ui::BuildContext&, const std::shared_ptr<ZoomPanController>&)> overlayBuilder = nullptr;
    ui::Key key = {};
};

class HvZoomPanViewport final : public ui::StatefulView {
public:
    using Props = HvZoomPanViewportProps;
    explicit HvZoomPanViewport(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The zoom factor of a Ctrl+wheel step of vertical delta `dy` (scrolling down zooms out).
    static double wheelZoomFactor(double dy);
    // The zoom factor of a platform pinch of `scale` (1 when it is not finite or not above 0).
    static double pinchZoomFactor(double scale);

private:
    Props props_;
};

struct HvZoomPanAnchorProps {
    std::shared_ptr<ZoomPanController> controller = nullptr;
    // In content coordinates.
    ui::Offset point{};
    // A viewport-space shift.
    ui::Offset offset{};
    std::optional<ui::Rect> clampRect = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Keeps a marker at a content point, at constant size, while the content zooms and pans.
class HvZoomPanAnchor final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvZoomPanAnchorProps;
    explicit HvZoomPanAnchor(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
