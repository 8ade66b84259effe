#include "src/design_system/painting/pixel_snap.h"

#include <cmath>
#include <sstream>

namespace hv {

PixelSnap PixelSnap::forCanvas(const ui::Canvas& canvas, double devicePixelRatio) {
    try {
        return forTransform(canvas.getTransform(), devicePixelRatio);
    } catch (...) {
        // A canvas that can no longer answer paints on without rounding.
        return PixelSnap({0, 0}, devicePixelRatio, false);
    }
}

PixelSnap PixelSnap::forTransform(const ui::Matrix4& m, double devicePixelRatio) {
    // Comparisons with NaN are false, so a NaN in any of these makes the snap inactive.
    bool active = m[1] == 0 && m[3] == 0 && m[4] == 0 && m[7] == 0 && m[15] == 1 && m[0] > 0 && m[5] > 0;
    return PixelSnap({m[12], m[13]}, devicePixelRatio, active);
}

double PixelSnap::snapX(double x) const {
    if (!active_) return x;
    const double d = devicePixelRatio_;
    return std::floor((x + origin_.dx) * d + 0.5) / d - origin_.dx;
}

double PixelSnap::snapY(double y) const {
    if (!active_) return y;
    const double d = devicePixelRatio_;
    return std::floor((y + origin_.dy) * d + 0.5) / d - origin_.dy;
}

ui::Offset PixelSnap::snap(ui::Offset offset) const {
    if (!active_) return offset;
    return {std::floor(offset.dx + origin_.dx + 0.5) - origin_.dx,
            std::floor(offset.dy + origin_.dy + 0.5) - origin_.dy};
}

ui::Rect PixelSnap::snapRect(const ui::Rect& r) const {
    if (!active_) return r;
    return ui::Rect::fromLTRB(snapX(r.left), snapY(r.top), snapX(r.right), snapY(r.bottom));
}

std::string PixelSnap::toString() const {
    std::ostringstream out;
    out << "PixelSnap(";
    if (active_)
        out << "at Offset(" << origin_.dx << ", " << origin_.dy << ")";
    else
        out << "inactive";
    out << ", dpr " << devicePixelRatio_ << ")";
    return out.str();
}

}  // namespace hv
