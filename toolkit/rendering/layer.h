#pragma once
// The layer tree that painting produces: recorded pictures inside offset, opacity, clip and transform
// layers. Render objects keep their layers between frames: a repaint boundary's layer is reused while
// only its neighbours repaint, and an opacity, clip or transform layer can change its property (alpha,
// clip, matrix) without anything inside it being painted again. Compositing a frame replays the tree
// onto a Canvas (the window's, or an image's).

#include <QImage>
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

class Layer : public std::enable_shared_from_this<Layer> {
public:
    virtual ~Layer() = default;
    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    ContainerLayer* parent() const { return parent_; }
    // Whether the layer is part of a tree whose root is composited (the window's or an image's).
    bool attachedToTree() const;
    // Detaches from the parent.
    void remove();

    // Draws the layer (and everything inside it) onto `canvas`, in the parent's coordinates.
    virtual void paintTo(Canvas& canvas) const = 0;
    virtual std::string describe() const;
    // Indented dump of the subtree (tests and diagnostics).
    virtual std::string dump(int indent = 0) const;

private:
    friend class ContainerLayer;
    ContainerLayer* parent_ = nullptr;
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
    std::string dump(int indent = 0) const override;

protected:
    void paintChildren(Canvas& canvas) const;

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
    void setOffset(Offset o) { offset_ = o; }
    void paintTo(Canvas& canvas) const override;
    std::string describe() const override;

    // Composites this layer alone into an image of `logicalSize` at `devicePixelRatio` (the layer's
    // origin at the image's top-left). Transparent background.
    QImage toImage(Size logicalSize, double devicePixelRatio = 1.0) const;

private:
    Offset offset_;
};

// Children composited as one group at an alpha (0..255), then shifted by the offset.
class OpacityLayer : public OffsetLayer {
public:
    explicit OpacityLayer(int alpha = 255, Offset offset = {}) : OffsetLayer(offset), alpha_(alpha) {}
    int alpha() const { return alpha_; }
    void setAlpha(int alpha) { alpha_ = alpha; }
    void paintTo(Canvas& canvas) const override;
    std::string describe() const override;

private:
    int alpha_;
};

class ClipRectLayer : public ContainerLayer {
public:
    ClipRectLayer() = default;
    ClipRectLayer(Rect clipRect, Clip clipBehavior) : clipRect_(clipRect), clipBehavior_(clipBehavior) {}
    const Rect& clipRect() const { return clipRect_; }
    void setClipRect(const Rect& r) { clipRect_ = r; }
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c) { clipBehavior_ = c; }
    void paintTo(Canvas& canvas) const override;
    std::string describe() const override;

private:
    Rect clipRect_;
    Clip clipBehavior_ = Clip::hardEdge;
};

class ClipRRectLayer : public ContainerLayer {
public:
    const RRect& clipRRect() const { return clipRRect_; }
    void setClipRRect(const RRect& r) { clipRRect_ = r; }
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c) { clipBehavior_ = c; }
    void paintTo(Canvas& canvas) const override;

private:
    RRect clipRRect_;
    Clip clipBehavior_ = Clip::antiAlias;
};

class ClipPathLayer : public ContainerLayer {
public:
    const Path& clipPath() const { return clipPath_; }
    void setClipPath(const Path& p) { clipPath_ = p; }
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c) { clipBehavior_ = c; }
    void paintTo(Canvas& canvas) const override;

private:
    Path clipPath_;
    Clip clipBehavior_ = Clip::antiAlias;
};

// Children drawn under a 4x4 transform (perspective included), after the offset.
class TransformLayer : public OffsetLayer {
public:
    const Matrix4& transform() const { return transform_; }
    void setTransform(const Matrix4& m) { transform_ = m; }
    void paintTo(Canvas& canvas) const override;
    std::string describe() const override;

private:
    Matrix4 transform_;
};

// A recorded picture.
class PictureLayer : public Layer {
public:
    explicit PictureLayer(const Rect& canvasBounds) : canvasBounds_(canvasBounds) {}
    const Rect& canvasBounds() const { return canvasBounds_; }
    const PicturePtr& picture() const { return picture_; }
    void setPicture(PicturePtr picture) { picture_ = std::move(picture); }
    void paintTo(Canvas& canvas) const override;
    std::string describe() const override;

private:
    Rect canvasBounds_;
    PicturePtr picture_;
};

}  // namespace ui
