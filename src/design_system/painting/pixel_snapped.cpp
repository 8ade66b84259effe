#include "src/design_system/painting/pixel_snapped.h"

#include "src/design_system/painting/pixel_snap.h"
#include "src/design_system/painting/render_pixel_snapped.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/media_query.h"

namespace hv {

namespace {

double ratioOf(ui::BuildContext& context) {
    return ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
}

}  // namespace

std::shared_ptr<ui::RenderObject> HvPixelSnapped::createRenderObject(ui::BuildContext& context) const {
    return std::make_shared<RenderHvPixelSnapped>(props_.origin, ratioOf(context));
}

void HvPixelSnapped::updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderHvPixelSnapped&>(renderObject);
    r.setOrigin(props_.origin);
    r.setDevicePixelRatio(ratioOf(context));
}

void RenderHvPixelSnapped::setOrigin(HvPixelSnapOrigin origin) {
    if (origin_ == origin) return;
    origin_ = origin;
    markNeedsPaint();
}

void RenderHvPixelSnapped::setDevicePixelRatio(double ratio) {
    // NaN never equals itself, so it always counts as a change.
    if (devicePixelRatio_ == ratio) return;
    devicePixelRatio_ = ratio;
    markNeedsPaint();
}

void RenderHvPixelSnapped::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (!child()) return;
    PixelSnap snap = PixelSnap::forCanvas(context.canvas(), devicePixelRatio_);
    ui::Offset at = origin_ == HvPixelSnapOrigin::svgOrigin
                        ? snap.snap(offset)
                        : ui::Offset{snap.snapX(offset.dx), snap.snapY(offset.dy)};
    context.paintChild(*child(), at);
}

}  // namespace hv
