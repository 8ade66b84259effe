#pragma once
// PaintingContext: where render objects paint. Drawing goes to canvas(), recorded into a picture layer
// of the current container layer. paintChild paints a child in place, or, when the child is a repaint
// boundary, appends the child's own retained layer (repainting it only when it is dirty).
//
// The push* helpers apply an effect to what `painter` paints: when compositing is needed (something
// inside has its own layer) they push a layer (reusing `oldLayer` so that it is retained between
// frames); otherwise they apply the effect on the canvas directly. pushOpacity always uses a layer.

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/path.h"
#include "toolkit/painting/picture.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/rendering/layer.h"

namespace ui {

class RenderObject;
class PaintingContext;

using PaintingContextCallback = std::function<void(PaintingContext& context, Offset offset)>;

class PaintingContext {
public:
    PaintingContext(ContainerLayer& containerLayer, const Rect& estimatedBounds);
    ~PaintingContext();
    PaintingContext(const PaintingContext&) = delete;
    PaintingContext& operator=(const PaintingContext&) = delete;

    const Rect& estimatedBounds() const { return estimatedBounds_; }
    // The canvas to draw on (starts a new picture layer when needed).
    Canvas& canvas();

    void paintChild(RenderObject& child, Offset offset);
    // Ends the current picture (before a layer is added).
    void stopRecordingIfNeeded();
    // Adds a layer after what was drawn so far.
    void addLayer(std::shared_ptr<Layer> layer);
    void appendLayer(std::shared_ptr<Layer> layer);
    // Appends `childLayer` (emptied first) and paints `painter` into it.
    void pushLayer(std::shared_ptr<ContainerLayer> childLayer, const PaintingContextCallback& painter,
                   Offset offset, std::optional<Rect> childPaintBounds = std::nullopt);

    std::shared_ptr<ClipRectLayer> pushClipRect(bool needsCompositing, Offset offset, const Rect& clipRect,
                                                const PaintingContextCallback& painter,
                                                Clip clipBehavior = Clip::hardEdge,
                                                std::shared_ptr<ClipRectLayer> oldLayer = nullptr);
    std::shared_ptr<ClipRRectLayer> pushClipRRect(bool needsCompositing, Offset offset, const Rect& bounds,
                                                  const RRect& clipRRect,
                                                  const PaintingContextCallback& painter,
                                                  Clip clipBehavior = Clip::antiAlias,
                                                  std::shared_ptr<ClipRRectLayer> oldLayer = nullptr);
    std::shared_ptr<ClipPathLayer> pushClipPath(bool needsCompositing, Offset offset, const Rect& bounds,
                                                const Path& clipPath, const PaintingContextCallback& painter,
                                                Clip clipBehavior = Clip::antiAlias,
                                                std::shared_ptr<ClipPathLayer> oldLayer = nullptr);
    std::shared_ptr<TransformLayer> pushTransform(bool needsCompositing, Offset offset,
                                                  const Matrix4& transform,
                                                  const PaintingContextCallback& painter,
                                                  std::shared_ptr<TransformLayer> oldLayer = nullptr);
    std::shared_ptr<OpacityLayer> pushOpacity(Offset offset, int alpha,
                                              const PaintingContextCallback& painter,
                                              std::shared_ptr<OpacityLayer> oldLayer = nullptr);

    // Repaints a repaint boundary into its own layer (creating the layer the first time).
    static void repaintCompositedChild(RenderObject& child);
    // Refreshes a boundary's layer properties (updateCompositedLayer) without painting.
    static void updateLayerProperties(RenderObject& child);

private:
    void startRecording();
    void compositeChild(RenderObject& child, Offset offset);

    ContainerLayer& containerLayer_;
    Rect estimatedBounds_;
    std::unique_ptr<PictureRecorder> recorder_;
    std::unique_ptr<Canvas> canvas_;
    std::shared_ptr<PictureLayer> currentLayer_;
};

}  // namespace ui
