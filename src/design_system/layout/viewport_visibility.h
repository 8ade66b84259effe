#pragma once
// HvViewportVisibility: tells its callback whether its child shows in the window, and again whenever
// that changes — after layout, when any enclosing scroll view scrolls, when the window is resized or
// the threshold changes. The child counts as visible when at least `threshold` of its area (0..1)
// lies inside the window; a threshold of 0 asks for any part of it.
//
//   ui::make<HvViewportVisibility>({.threshold = 0.5, .onVisibilityChanged = [&](bool shown) {...},
//                                   .child = card});

#include <functional>

#include "toolkit/views/render_object_view.h"

namespace hv {

struct HvViewportVisibilityProps {
    double threshold = 0;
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
