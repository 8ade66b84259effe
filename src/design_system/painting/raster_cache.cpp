#include "src/design_system/painting/raster_cache.h"

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {

// A repaint boundary whose layer is always a LiveLayer.
class RenderLive final : public ui::RenderProxyBox {
public:
    bool isRepaintBoundary() const override { return true; }
    std::shared_ptr<ui::OffsetLayer> updateCompositedLayer(
        std::shared_ptr<ui::OffsetLayer> oldLayer) override {
        if (std::dynamic_pointer_cast<LiveLayer>(oldLayer)) return oldLayer;
        return std::make_shared<LiveLayer>();
    }
};

}  // namespace

ui::ViewPtr HvRasterCache::build(ui::BuildContext&) const {
    ui::ViewPtr child = props_.child ? props_.child : ui::make<ui::SizedBox>({});
    if (!props_.enabled) return child;
    return ui::make<ui::RepaintBoundary>({.child = child});
}

std::shared_ptr<ui::RenderObject> HvRasterCacheLive::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderLive>();
}

}  // namespace hv
