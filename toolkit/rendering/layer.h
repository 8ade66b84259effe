#pragma once
// The layer tree that painting produces: recorded pictures inside offset, opacity, clip and transform
// layers. Render objects keep their layers between frames: a repaint boundary's layer is reused while
// only its neighbours repaint, and an opacity, clip or transform layer can change its property (alpha,
// clip, matrix) without anything inside it being painted again. Compositing a frame replays the tree
// onto a Canvas (the window's, or an image's); a picture layer keeps a raster of its picture and is drawn
// from it while the picture and the pixel grid stay the same, also when the layer moves.
//
// Every layer has an id and a revision that changes with each property change; a Compositor
// (compositor.h) compares snapshots of the tree to find the pixels that changed.

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/path.h"
#include "toolkit/painting/picture.h"
#include "toolkit/rendering/basic_types.h"

namespace ui {

class ContainerLayer;
class LayerSnapshotBuilder;

class Layer : public std::enable_shared_from_this<Layer> {
public:
    virtual ~Layer() = default;
    Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    ContainerLayer* parent() const { return parent_; }
    // Whether the layer is part of a tree whose root is composited (the window's or an image's).
    bool attachedToTree() const;
    // Detaches from the parent.
    void remove();

    // Draws the layer (and everything inside it) onto `canvas`, in the parent's coordinates.
    virtual void paintTo(Canvas& canvas) const = 0;
    // A number no other layer of this process has.
    std::uint64_t id() const { return id_; }
    // Changes (to a value never used before) whenever a property that affects drawing changes.
    std::uint64_t revision() const { return revision_; }
    // Describes what the layer draws to a compositor's snapshot. The default suits a layer that draws by
    // itself: an area as large as the clip, changing with the revision.
    virtual void addToSnapshot(LayerSnapshotBuilder& builder) const;
    virtual std::string describe() const;
    // Indented dump of the subtree (tests and diagnostics).
    virtual std::string dump(int indent = 0) const;

protected:
    // Setters call this when a value that affects drawing changed.
    void markChanged();

private:
    friend class ContainerLayer;
    ContainerLayer* parent_ = nullptr;
    std::uint64_t id_;
    std::uint64_t revision_;
};

// A layer with children, drawn in order.
class ContainerLayer : public Layer {
public:
    ~ContainerLayer() override;
    void append(std::shared_ptr<Layer> child);
    void removeChild(Layer& child);
    void removeAllChildren();
    const std::vector<std::shared_ptr<Layer>>& children() const { return children_; }
    bool hasChildren() const { return !children_.empty(); }
    // A root is attached by definition (RenderView's layer, an image's).
    void markAsRoot() { isRoot_ = true; }
    bool isRoot() const { return isRoot_; }
    void paintTo(Canvas& canvas) const override { paintChildren(canvas); }
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string dump(int indent = 0) const override;

protected:
    void paintChildren(Canvas& canvas) const;
    // Adds the children to the snapshot (in this layer's scope).
    void addChildrenToSnapshot(LayerSnapshotBuilder& builder) const;

private:
    friend class Layer;
    std::vector<std::shared_ptr<Layer>> children_;
    bool isRoot_ = false;
};

// Children shifted by an offset. Repaint boundaries paint into one of these.
class OffsetLayer : public ContainerLayer {
public:
    explicit OffsetLayer(Offset offset = {}) : offset_(offset) {}
    Offset offset() const { return offset_; }
    void setOffset(Offset o);
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

    // Composites this layer alone into an image of `logicalSize` at `devicePixelRatio` (the layer's
    // origin at the image's top-left). Transparent background. Without caching, every picture is replayed
    // and every blur computed (the reference the cached paths are compared with).
    QImage toImage(Size logicalSize, double devicePixelRatio = 1.0, bool useCaching = true) const;

private:
    Offset offset_;
};

// Children composited as one group at an alpha (0..255), then shifted by the offset.
class OpacityLayer : public OffsetLayer {
public:
    explicit OpacityLayer(int alpha = 255, Offset offset = {}) : OffsetLayer(offset), alpha_(alpha) {}
    int alpha() const { return alpha_; }
    void setAlpha(int alpha);
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    int alpha_;
};

class ClipRectLayer : public ContainerLayer {
public:
    ClipRectLayer() = default;
    ClipRectLayer(Rect clipRect, Clip clipBehavior) : clipRect_(clipRect), clipBehavior_(clipBehavior) {}
    const Rect& clipRect() const { return clipRect_; }
    void setClipRect(const Rect& r);
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c);
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    Rect clipRect_;
    Clip clipBehavior_ = Clip::hardEdge;
};

class ClipRRectLayer : public ContainerLayer {
public:
    const RRect& clipRRect() const { return clipRRect_; }
    void setClipRRect(const RRect& r);
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c);
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;

private:
    RRect clipRRect_;
    Clip clipBehavior_ = Clip::antiAlias;
};

class ClipPathLayer : public ContainerLayer {
public:
    const Path& clipPath() const { return clipPath_; }
    void setClipPath(const Path& p);
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c);
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;

private:
    Path clipPath_;
    Clip clipBehavior_ = Clip::antiAlias;
};

// Children drawn under a 4x4 transform (perspective included), after the offset.
class TransformLayer : public OffsetLayer {
public:
    const Matrix4& transform() const { return transform_; }
    void setTransform(const Matrix4& m);
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    Matrix4 transform_;
};

// A recorded picture, drawn from a raster of it where the canvas allows (see Canvas::drawPicture).
class PictureLayer : public Layer {
public:
    explicit PictureLayer(const Rect& canvasBounds) : canvasBounds_(canvasBounds) {}
    const Rect& canvasBounds() const { return canvasBounds_; }
    const PicturePtr& picture() const { return picture_; }
    void setPicture(PicturePtr picture);
    const PictureRasterCache& rasterCache() const { return rasterCache_; }
    void paintTo(Canvas& canvas) const override;
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    Rect canvasBounds_;
    PicturePtr picture_;
    mutable PictureRasterCache rasterCache_;
};

}  // namespace ui
