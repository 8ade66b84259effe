#pragma once
// HvPixelSnapped: paints its child at a snapped offset, so that the child (usually a repaint
// boundary) starts on the pixel grid. `devicePixel` rounds the offset to device pixels; `svgOrigin`
// rounds it to whole logical units (for vector art authored on whole units). Layout is unchanged.
//
//   ui::make<HvPixelSnapped>({.origin = HvPixelSnapOrigin::devicePixel,
//                             .child = ui::make<ui::RepaintBoundary>({.child = content})});

#include "toolkit/views/render_object_view.h"

namespace hv {

enum class HvPixelSnapOrigin { devicePixel, svgOrigin };

struct HvPixelSnappedProps {
    HvPixelSnapOrigin origin = HvPixelSnapOrigin::devicePixel;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPixelSnapped final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvPixelSnappedProps;
    explicit HvPixelSnapped(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
