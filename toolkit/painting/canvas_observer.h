#pragma once
// CanvasObserver: told of every call made on a Canvas it observes, with the call's arguments and the
// transform in force, before the call is carried out. Calls a canvas makes on itself while carrying
// out another (a circle drawn as an oval, a rounded clip as a path) are not reported again; the calls
// of a picture replayed with drawPicture are reported after the drawPicture call itself.
//
// Tests use it (toolkit/testing/recording_canvas.h) to check the commands a painter issues where the
// numbers matter: this path with these points, this gradient with these stops, this clip.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/path.h"

namespace ui {

enum class CanvasOp {
    save,
    saveLayer,
    restore,
    translate,
    scale,
    rotate,
    skew,
    transform,
    clipRect,
    clipRRect,
    clipPath,
    drawPaint,
    drawLine,
    drawRect,
    drawRRect,
    drawDRRect,
    drawOval,
    drawCircle,
    drawArc,
    drawPath,
    drawPoints,
    drawImageRect,
    drawPicture,
    drawWithPainter,
};

// "drawPath", "clipRect" ...
std::string canvasOpName(CanvasOp op);

struct CanvasCall {
    CanvasOp op = CanvasOp::save;
    // The transform in force for the call (for transform calls: after it).
    Matrix4 transform{};
    // Drawing calls and saveLayer.
    std::optional<Paint> paint{};
    // drawRect, drawOval, clipRect, the arc's oval, saveLayer bounds, drawImageRect destination,
    // drawWithPainter bounds (absent when the call has none).
    std::optional<Rect> rect{};
    // drawImageRect source (pixels).
    std::optional<Rect> source{};
    // drawRRect, clipRRect, drawDRRect's outer; inner is drawDRRect's inner.
    std::optional<RRect> rrect{};
    std::optional<RRect> inner{};
    // drawPath, clipPath.
    std::optional<Path> path{};
    // drawLine's two ends, drawCircle's centre, drawPoints' points.
    std::vector<Offset> points{};
    // translate (dx, dy), scale (sx, sy), rotate (radians), skew (sx, sy), drawCircle (radius),
    // drawArc (start, sweep, useCenter as 0 or 1).
    std::vector<double> values{};
    ClipOp clipOp = ClipOp::intersect;
    bool antiAlias = true;
    PointMode pointMode = PointMode::points;
    // drawImageRect: the image's pixel size.
    int imageWidth = 0;
    int imageHeight = 0;

    // One line: "drawPath(... points)" etc. (for failure messages).
    std::string describe() const;
};

class CanvasObserver {
public:
    virtual ~CanvasObserver() = default;
    virtual void onCanvasCall(const CanvasCall& call) = 0;
};

}  // namespace ui
