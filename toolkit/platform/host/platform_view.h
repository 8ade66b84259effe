#pragma once
// PlatformView: shows a native Qt widget (the web view of a scene, a video surface) at the rectangle
// the layout gives it, inside a HostWindow, with toolkit content able to paint above it.
//
//   auto scene = std::make_shared<ui::PlatformViewController>(std::move(webView));  // owns the widget
//   make<Stack>({.children = {make<PlatformView>({.controller = scene}), courtControls}});
//
// Composition: the native widget is a real child of the window, placed after every frame where the
// layer tree puts the view (PlatformViewLayer), inside a clipping holder widget the size of its
// visible part, so a view half scrolled out of a list or clipped by a panel shows only that part.
// Toolkit content painted after the view (later siblings, overlays, routes above it) is painted a
// second time by a transparent overlay widget stacked above the native widgets; the overlay covers
// only where such content meets a view (its mask), and it hands the input it gets to the window, so
// the native widget receives the pointer everywhere else inside its rectangle.
//
// Following the layer tree means the view follows layout, scrolling, route transitions (slides and
// fades), clips and transforms that only translate and scale, with no extra work by the caller.
//
// Limits, for the scene work that builds on it:
// - A transform that rotates, skews or adds perspective cannot be given to a native widget: the
//   widget takes the transformed rectangle's bounding box. Scaling resizes the widget; its content is
//   laid out at the new size rather than magnified.
// - Rounded and path clips clip to their bounding rectangle; opacity is all or nothing (the widget
//   hides only at zero). A fading route therefore pops the native view in or out at the fade's ends.
// - Content above a view is drawn from the layer tree's pictures; an effect layer (colour filter,
//   shader mask) that wraps both a view and content above it loses its effect on that content where
//   it lies over the view.
// - The native widget is drawn by Qt, not by the toolkit: window grabs show it, but a view tester's
//   offscreen frame (which has no window) shows only what the toolkit painted there (nothing).
// - QtWebEngine's view renders through a texture, which Qt composes under the window's raster widgets
//   (the overlay and its transparency included). A test shows a loopback page in a QWebEngineView
//   under the offscreen platform (the page loads, runs its script and gets the view's size, and the
//   widget follows layout); what the composited window looks like with content above a web view is
//   yet to be checked on a real display by the scene host. QtWebEngine needs
//   Qt::AA_ShareOpenGLContexts set before the application exists, and, run as root, its sandbox off
//   (QTWEBENGINE_DISABLE_SANDBOX); its library fails AddressSanitizer's new/delete type check.
// - Keyboard focus inside the native widget is Qt's: Tab does not move between it and the views.

#include <cstdint>
#include <memory>
#include <optional>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/render_object_view.h"

class QWidget;

namespace ui {

// Where the last frame put a platform view, in the window's logical coordinates.
struct PlatformViewPlacement {
    Rect rect;         // the whole view after its transforms
    Rect visibleRect;  // the part inside every clip (empty when none shows)
    bool visible = false;
    bool axisAligned = true;  // the transforms only translated and scaled
};

class PlatformViewController {
public:
    // Takes the widget over; it is deleted with the controller (or earlier by Qt, which is noticed).
    explicit PlatformViewController(std::unique_ptr<QWidget> widget);
    ~PlatformViewController();
    PlatformViewController(const PlatformViewController&) = delete;
    PlatformViewController& operator=(const PlatformViewController&) = delete;

    // Null once Qt deleted the widget.
    QWidget* widget() const;
    // A number no other controller of this process has.
    std::uint64_t id() const { return id_; }
    // None until a window placed the view (and again once it left the window's tree).
    const std::optional<PlatformViewPlacement>& placement() const { return placement_; }

    struct Guard;

private:
    friend class PlatformViewCompositor;
    std::unique_ptr<QWidget> widget_;
    std::unique_ptr<Guard> guard_;
    std::uint64_t id_;
    std::optional<PlatformViewPlacement> placement_;
};

struct PlatformViewProps {
    std::shared_ptr<PlatformViewController> controller = nullptr;
    Key key = {};
};

// Fills the space its parent allows (the largest size of the constraints, or 100 x 100 where they are
// unbounded).
class PlatformView final : public LeafRenderObjectView {
public:
    using Props = PlatformViewProps;
    explicit PlatformView(Props props) : LeafRenderObjectView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace ui
