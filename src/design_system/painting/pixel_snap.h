#pragma once
// Pixel snapping at paint time. PixelSnap rounds coordinates to the device pixel grid of a canvas (or
// to whole logical units), from the canvas's current translation and the device pixel ratio; it is
// active only while the canvas transform is a plain positive scale plus translation (no rotation, skew
// or perspective), and otherwise returns every input unchanged.
//
//   PixelSnap snap = PixelSnap::forCanvas(canvas, devicePixelRatio);   // after your own translations
//   ui::Rect r = snap.snapRect({0.3, 0.3, 10.6, 1.2});
//   canvas.drawRect(r, paint);
//
// Build one per paint; never keep it (the transform changes between paints).

#include <string>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/geometry.h"

namespace hv {

class PixelSnap {
public:
    PixelSnap(ui::Offset origin, double devicePixelRatio, bool active)
        : origin_(origin), devicePixelRatio_(devicePixelRatio), active_(active) {}

    // The snap for the canvas in its current state; inactive (origin zero) when the transform cannot
    // be read.
    static PixelSnap forCanvas(const ui::Canvas& canvas, double devicePixelRatio);
    // The same rules for a transform given as a 4x4 column-major matrix.
    static PixelSnap forTransform(const ui::Matrix4& transform, double devicePixelRatio);

    ui::Offset origin() const { return origin_; }
    double devicePixelRatio() const { return devicePixelRatio_; }
    bool active() const { return active_; }

    // One coordinate rounded to the device pixel grid (halves towards positive infinity).
    double snapX(double x) const;
    double snapY(double y) const;
    // An offset rounded to whole logical units of the canvas (the ratio is not used).
    ui::Offset snap(ui::Offset offset) const;
    // All four edges rounded to the device pixel grid; the result may be empty.
    ui::Rect snapRect(const ui::Rect& rect) const;

    // "PixelSnap(inactive, dpr 2)" or "PixelSnap(at Offset(10.25, 0), dpr 2)".
    std::string toString() const;

private:
    ui::Offset origin_;
    double devicePixelRatio_;
    bool active_;
};

}  // namespace hv
