#pragma once
// HvViewportVisibility: tells its callback whether its child is on screen, so that costly work (a
// scene, a marquee, an animated face) runs only while it can be seen. After each frame that moved it
// (layout, paint, a scroll of any enclosing scroll view, a resize) the child's rectangle is intersected
// with every enclosing scrolling viewport and with the window, each enlarged by `margin`, so that work
// resumes a little before the view scrolls in. Touching edges count as visible.
//
//   ui::make<HvViewportVisibility>({.margin = 120, .onVisibilityChanged = [&](bool shown) {...},
//                                   .child = scene});

#include <functional>

#include "toolkit/views/render_object_view.h"

namespace hv {

struct HvViewportVisibilityProps {
    double margin = 120;
    std::function<void(bool visible)> onVisibilityChanged = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvViewportVisibility final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvViewportVisibilityProps;
    explicit HvViewportVisibility(Props p)
        : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
