#pragma once
// The render object of HvPixelSnapped: a proxy box that paints its child at its paint offset snapped
// by the canvas's PixelSnap (device pixels or whole logical units, by origin).

#include "src/design_system/painting/pixel_snapped.h"
#include "toolkit/rendering/proxy_box.h"

namespace hv {

class RenderHvPixelSnapped final : public ui::RenderProxyBox {
public:
    RenderHvPixelSnapped(HvPixelSnapOrigin origin, double devicePixelRatio)
        : origin_(origin), devicePixelRatio_(devicePixelRatio) {}

    HvPixelSnapOrigin origin() const { return origin_; }
    double devicePixelRatio() const { return devicePixelRatio_; }
    // Each repaints only when the value differs (a NaN ratio always differs).
    void setOrigin(HvPixelSnapOrigin origin);
    void setDevicePixelRatio(double ratio);

    void paint(ui::PaintingContext& context, ui::Offset offset) override;

private:
    HvPixelSnapOrigin origin_;
    double devicePixelRatio_;
};

}  // namespace hv
