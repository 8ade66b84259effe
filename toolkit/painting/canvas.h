#pragma once
// Canvas: the drawing surface render objects and painters use. It either paints straight onto a
// QPainter (the window, an image) or records into a PictureRecorder for later replay.
//
// Transforms: getTransform() returns the full 4x4 transform (column-major) including whatever the painter
// had when the canvas was made, but not the device pixel ratio. Perspective transforms are applied as the
// projective mapping of the z = 0 plane.
//
// Clips: clipRect/clipRRect/clipPath intersect (clipRect can also cut a rectangle out). Anti-aliased clips
// have soft edges, hard clips pixel edges; a clip that mixes with the other kind, and any drawing whose own
// anti-aliasing differs from the clip's, goes through an offscreen layer so both are honoured.
//
// Offscreen work (saveLayer, mask blur, colour and image filters, mixed anti-aliasing) uses premultiplied
// ARGB32 images no larger than the device and clip allow (and never above kMaxOffscreenSide per side).
//
// A Canvas over a QPainter must be finished (finish() or destruction) before the painter is used again;
// finishing restores any unbalanced save and composites pending layers.

#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/path.h"

namespace ui {

// The QPainter composition mode of a blend mode (the nearest one where QPainter has none).
QPainter::CompositionMode toCompositionMode(BlendMode mode);

class Picture;
class PictureRecorder;
class CanvasObserver;
using PicturePtr = std::shared_ptr<Picture>;

enum class PointMode { points, lines, polygon };

class Canvas {
public:
    explicit Canvas(QPainter& painter);
    // Records into the recorder; cullRect bounds what the picture is expected to draw.
    explicit Canvas(PictureRecorder& recorder, const Rect& cullRect = Rect::largest());
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void finish();
    bool isRecording() const;

    // Tells `observer` of every call from now on (null stops it); see canvas_observer.h. The observer
    // must outlive the canvas or be removed first.
    void setObserver(CanvasObserver* observer);
    CanvasObserver* observer() const;

    // ---- state
    void save();
    // Draws everything until the matching restore into an offscreen layer, then composites it with the
    // paint's colour alpha, colour filter, image filter and blend mode. Without bounds the layer covers
    // the current clip.
    void saveLayer(std::optional<Rect> bounds, const Paint& paint);
    void restore();
    void restoreToCount(int count);
    // 1 when nothing is saved.
    int getSaveCount() const;

    // ---- transforms (each post-multiplies the current transform; non-finite arguments are ignored)
    void translate(double dx, double dy);
    void scale(double sx, std::optional<double> sy = {});
    // Radians, clockwise on screen.
    void rotate(double radians);
    void skew(double sx, double sy);
    void transform(const Matrix4& m);
    Matrix4 getTransform() const;

    // ---- clips
    void clipRect(const Rect& rect, ClipOp op = ClipOp::intersect, bool doAntiAlias = true);
    void clipRRect(const RRect& rrect, bool doAntiAlias = true);
    void clipPath(const Path& path, bool doAntiAlias = true);
    // Conservative bounds of the clip in local coordinates / in the canvas's device coordinates (logical
    // pixels of the device the canvas paints on, or the picture's space when recording).
    Rect getLocalClipBounds() const;
    Rect getDestinationClipBounds() const;

    // ---- drawing
    void drawColor(Color color, BlendMode blendMode = BlendMode::srcOver);
    void drawPaint(const Paint& paint);
    void drawLine(Offset p1, Offset p2, const Paint& paint);
    void drawRect(const Rect& rect, const Paint& paint);
    void drawRRect(const RRect& rrect, const Paint& paint);
    // The area between two rounded rectangles (outer minus inner).
    void drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint);
    void drawOval(const Rect& rect, const Paint& paint);
    void drawCircle(Offset center, double radius, const Paint& paint);
    // An arc of the oval from startAngle sweeping sweepAngle (radians, clockwise); with useCenter the
    // wedge closed through the centre.
    void drawArc(const Rect& oval, double startAngle, double sweepAngle, bool useCenter, const Paint& paint);
    void drawPath(const Path& path, const Paint& paint);
    // Points are dots of the stroke width (round or square by the cap); lines are pairs; polygon joins all.
    void drawPoints(PointMode mode, const std::vector<Offset>& points, const Paint& paint);
    void drawImage(const Image& image, Offset offset, const Paint& paint);
    // The src part of the image (pixels) scaled into dst; the paint gives opacity (colour alpha), filter
    // quality, anti-aliasing, colour filter and blend mode.
    void drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint);
    void drawPicture(const PicturePtr& picture);
    // Raw Qt drawing (for example text layouts): fn runs with the painter set up for the current
    // transform and clip. localBounds, when known, bound the drawing (used to size offscreen passes).
    void drawWithPainter(std::function<void(QPainter&)> fn, std::optional<Rect> localBounds = {});

    struct Impl;

private:
    std::unique_ptr<Impl> d_{};
};

}  // namespace ui
