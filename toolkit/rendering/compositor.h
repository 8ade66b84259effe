#pragma once
// Compositing only what changed. A Compositor remembers what the layer tree looked like when it last
// composited it (a snapshot: every picture and every self-drawing layer, with the transform, clip and
// effects it is drawn under and the pixels it covers) and compares the tree with that to find the pixels
// that changed since:
//
// - a layer that appeared or went: where it was or is;
// - a layer moved, or an opacity, clip or transform above it changed: where it was and where it is;
// - a picture recorded again under the same layers: only the drawing commands that draw something else
//   (so a parent that repaints because a child moved damages nothing of its own when it draws the same).
//
// The window (and the view tester) then repaints only that region, drawing the pictures inside it, most
// of them from their rasters:
//
//   Compositor compositor;
//   QRegion damage = compositor.takeDamage(*renderView.rootLayer(), size, devicePixelRatio);
//   compositeRegion(painter, *renderView.rootLayer(), damage, devicePixelRatio, Qt::transparent);
//
// Regions are in device pixels (the view's size times its device pixel ratio).

#include <QColor>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/picture.h"

class QPainter;

namespace ui {

class Layer;
class ContainerLayer;

// One thing of the snapshot that draws.
struct SnapshotItem {
    // Matches the item across snapshots: the layer's id, or for a picture its place among its
    // container's pictures (a repaint records new picture layers in the same places).
    std::uint64_t key = 0;
    // The layers above it and their properties (and for a non-picture layer, its own): a change means
    // the item may draw anything anywhere it covers.
    std::uint64_t signature = 0;
    // The device pixels it may change.
    QRect bounds;
    // Pictures: the picture (kept alive so that the next snapshot can compare its commands), its
    // mapping to device pixels, and the clip it is drawn under.
    PicturePtr picture;
    QTransform transform;
    bool projective = false;
    QRectF clip;
};

// What the layers tell the snapshot while it walks the tree (see Layer::addToSnapshot).
class LayerSnapshotBuilder {
public:
    struct Scope {
        QTransform transform;
        bool projective = false;
        QRectF clip;
        std::uint64_t chain = 0;
        std::uint64_t container = 0;
        int pictureIndex = 0;
    };

    // `viewport`: the device pixels of the view; `devicePixelRatio` maps the root's coordinates to them.
    LayerSnapshotBuilder(QSize viewport, double devicePixelRatio);

    Scope save() const { return scope_; }
    void restore(const Scope& scope) { scope_ = scope; }
    // The layer's properties affect everything added after this in the scope.
    void mix(const Layer& layer);
    void translate(Offset offset);
    void transform(const Matrix4& matrix);
    // Nothing outside `bounds` (local coordinates) shows.
    void clip(const Rect& bounds);
    // Pictures added from now on are numbered within this container.
    void enterContainer(const ContainerLayer& container);

    void addPicture(const Layer& layer, const PicturePtr& picture);
    // A layer that draws by itself over `localBounds` (nullopt: the whole clip).
    void addArea(const Layer& layer, const std::optional<Rect>& localBounds);

    // The device pixels covered by `localBounds` under `transform`, within `clip` and the viewport, with
    // a pixel of margin (the whole clip when not known).
    QRect deviceBounds(const std::optional<Rect>& localBounds, const QTransform& transform, bool projective,
                       const QRectF& clip) const;

    std::vector<SnapshotItem> takeItems() { return std::move(items_); }

private:
    QRect viewport_;
    Scope scope_;
    std::vector<SnapshotItem> items_;
};

class Compositor {
public:
    // The device-pixel region that changed since the last call (everything the first time, after
    // invalidate(), and when the size or device pixel ratio changed), and remembers the tree as it is.
    QRegion takeDamage(const ContainerLayer& root, Size logicalSize, double devicePixelRatio);
    // The next takeDamage reports everything (the surface was lost or cleared).
    void invalidate() { valid_ = false; }

    // The device pixel size of a view (as images of it are made).
    static QSize pixelSize(Size logicalSize, double devicePixelRatio);

private:
    std::vector<SnapshotItem> items_;
    QSize pixelSize_;
    double devicePixelRatio_ = 0;
    bool valid_ = false;
};

// The damaged pixels of a picture recorded again: the bounds of the commands that differ (both old and
// new), mapped by the item's transform, within its clip and `viewport`.
void addPictureDamage(const Picture& before, const Picture& after, const SnapshotItem& item,
                      const QRect& viewport, std::vector<QRect>& out);

// Paints `root` onto `painter` inside `region` only (in the painter's coordinates), after filling the
// region with `background` (a transparent colour clears it). `scale` maps the layer tree's logical
// coordinates to the painter's: the device pixel ratio for a painter that works in device pixels, 1 for
// one whose device applies the ratio itself. A region of a few rectangles is composited rectangle by
// rectangle, so that each pass draws only what lies in its rectangle.
void compositeRegion(QPainter& painter, const Layer& root, const QRegion& region, double scale,
                     QColor background, bool useCaching = true);

}  // namespace ui
