#include "toolkit/rendering/painting_context.h"

#include "toolkit/rendering/render_object.h"

namespace ui {

namespace {

std::vector<std::shared_ptr<PictureLayer>> pictureChildren(const ContainerLayer& layer) {
    std::vector<std::shared_ptr<PictureLayer>> out;
    for (const auto& c : layer.children())
        if (auto p = std::dynamic_pointer_cast<PictureLayer>(c)) out.push_back(std::move(p));
    return out;
}

// A container painted again often draws the same pictures it drew before (its parent repainted because a
// child moved). Where the new picture in a place draws what the old one there did, the old picture layer
// goes back in its place: its raster stays valid and the compositor sees nothing changed.
void keepUnchangedPictures(ContainerLayer& layer, const std::vector<std::shared_ptr<PictureLayer>>& before) {
    if (before.empty()) return;
    const std::vector<std::shared_ptr<PictureLayer>> now = pictureChildren(layer);
    const std::size_t n = std::min(before.size(), now.size());
    bool any = false;
    for (std::size_t i = 0; i < n && !any; ++i) {
        any = before[i]->picture() && now[i]->picture() &&
              before[i]->picture()->contentHash() == now[i]->picture()->contentHash();
    }
    if (!any) return;
    std::vector<std::shared_ptr<Layer>> children(layer.children());
    std::size_t index = 0;
    for (auto& child : children) {
        auto* picture = dynamic_cast<PictureLayer*>(child.get());
        if (!picture) continue;
        const std::size_t i = index++;
        if (i >= n || before[i]->parent()) continue;
        const PicturePtr& old = before[i]->picture();
        if (old && picture->picture() && old->contentHash() == picture->picture()->contentHash())
            child = before[i];
    }
    layer.removeAllChildren();
    for (auto& child : children) layer.append(std::move(child));
}

}  // namespace

PaintingContext::PaintingContext(ContainerLayer& containerLayer, const Rect& estimatedBounds)
    : containerLayer_(containerLayer), estimatedBounds_(estimatedBounds) {}

PaintingContext::~PaintingContext() {
    stopRecordingIfNeeded();
}

void PaintingContext::startRecording() {
    currentLayer_ = std::make_shared<PictureLayer>(estimatedBounds_);
    recorder_ = std::make_unique<PictureRecorder>();
    // The picture is not limited to the estimate: children may paint outside their parent's box.
    canvas_ = std::make_unique<Canvas>(*recorder_);
    containerLayer_.append(currentLayer_);
}

Canvas& PaintingContext::canvas() {
    if (!canvas_) startRecording();
    return *canvas_;
}

void PaintingContext::stopRecordingIfNeeded() {
    if (!canvas_) return;
    canvas_->finish();
    currentLayer_->setPicture(recorder_->endRecording());
    canvas_.reset();
    recorder_.reset();
    currentLayer_.reset();
}

void PaintingContext::paintChild(RenderObject& child, Offset offset) {
    if (child.isRepaintBoundary()) {
        stopRecordingIfNeeded();
        compositeChild(child, offset);
    } else if (child.wasRepaintBoundary()) {
        // It stopped being a boundary: its old layer is no longer used.
        child.setLayer(nullptr);
        child.paintWithContext(*this, offset);
    } else {
        child.paintWithContext(*this, offset);
    }
}

void PaintingContext::compositeChild(RenderObject& child, Offset offset) {
    if (child.needsPaint() || !child.wasRepaintBoundary() || !child.layer()) {
        repaintCompositedChild(child);
    } else if (child.needsCompositedLayerUpdate()) {
        updateLayerProperties(child);
    }
    auto layer = std::static_pointer_cast<OffsetLayer>(child.layer());
    layer->setOffset(offset);
    appendLayer(layer);
}

void PaintingContext::repaintCompositedChild(RenderObject& child) {
    auto oldLayer = std::dynamic_pointer_cast<OffsetLayer>(child.layer());
    std::vector<std::shared_ptr<PictureLayer>> before;
    if (oldLayer) {
        before = pictureChildren(*oldLayer);
        oldLayer->removeAllChildren();
    }
    std::shared_ptr<OffsetLayer> layer = child.updateCompositedLayer(oldLayer);
    child.setLayer(layer);
    child.clearNeedsCompositedLayerUpdate();
    PaintingContext context(*layer, child.paintBounds());
    child.paintWithContext(context, Offset{});
    context.stopRecordingIfNeeded();
    if (layer == oldLayer) keepUnchangedPictures(*layer, before);
}

void PaintingContext::updateLayerProperties(RenderObject& child) {
    auto oldLayer = std::dynamic_pointer_cast<OffsetLayer>(child.layer());
    std::shared_ptr<OffsetLayer> layer = child.updateCompositedLayer(oldLayer);
    if (layer != oldLayer) {
        // A different layer object: move the existing content over and put it where the old one was.
        if (oldLayer) {
            for (const auto& c : std::vector<std::shared_ptr<Layer>>(oldLayer->children())) layer->append(c);
            layer->setOffset(oldLayer->offset());
            if (ContainerLayer* parent = oldLayer->parent()) {
                oldLayer->remove();
                parent->append(layer);
            }
        }
        child.setLayer(layer);
    }
    child.clearNeedsCompositedLayerUpdate();
}

void PaintingContext::appendLayer(std::shared_ptr<Layer> layer) {
    layer->remove();
    containerLayer_.append(std::move(layer));
}

void PaintingContext::addLayer(std::shared_ptr<Layer> layer) {
    stopRecordingIfNeeded();
    appendLayer(std::move(layer));
}

void PaintingContext::pushLayer(std::shared_ptr<ContainerLayer> childLayer,
                                const PaintingContextCallback& painter, Offset offset,
                                std::optional<Rect> childPaintBounds) {
    std::vector<std::shared_ptr<PictureLayer>> before = pictureChildren(*childLayer);
    if (childLayer->hasChildren()) childLayer->removeAllChildren();
    stopRecordingIfNeeded();
    appendLayer(childLayer);
    PaintingContext childContext(*childLayer, childPaintBounds.value_or(estimatedBounds_));
    painter(childContext, offset);
    childContext.stopRecordingIfNeeded();
    keepUnchangedPictures(*childLayer, before);
}

namespace {
bool antiAliased(Clip c) {
    return c == Clip::antiAlias || c == Clip::antiAliasWithSaveLayer;
}
}  // namespace

std::shared_ptr<ClipRectLayer> PaintingContext::pushClipRect(bool needsCompositing, Offset offset,
                                                             const Rect& clipRect,
                                                             const PaintingContextCallback& painter,
                                                             Clip clipBehavior,
                                                             std::shared_ptr<ClipRectLayer> oldLayer) {
    if (clipBehavior == Clip::none) {
        painter(*this, offset);
        return nullptr;
    }
    Rect shifted = clipRect.shift(offset);
    if (needsCompositing) {
        auto layer = oldLayer ? std::move(oldLayer) : std::make_shared<ClipRectLayer>();
        layer->setClipRect(shifted);
        layer->setClipBehavior(clipBehavior);
        pushLayer(layer, painter, offset, shifted);
        return layer;
    }
    Canvas& c = canvas();
    c.save();
    c.clipRect(shifted, ClipOp::intersect, antiAliased(clipBehavior));
    if (clipBehavior == Clip::antiAliasWithSaveLayer) c.saveLayer(shifted, Paint{});
    painter(*this, offset);
    if (clipBehavior == Clip::antiAliasWithSaveLayer) canvas().restore();
    canvas().restore();
    return nullptr;
}

std::shared_ptr<ClipRRectLayer> PaintingContext::pushClipRRect(bool needsCompositing, Offset offset,
                                                               const Rect& bounds, const RRect& clipRRect,
                                                               const PaintingContextCallback& painter,
                                                               Clip clipBehavior,
                                                               std::shared_ptr<ClipRRectLayer> oldLayer) {
    if (clipBehavior == Clip::none) {
        painter(*this, offset);
        return nullptr;
    }
    Rect shiftedBounds = bounds.shift(offset);
    RRect shifted = clipRRect.shift(offset);
    if (needsCompositing) {
        auto layer = oldLayer ? std::move(oldLayer) : std::make_shared<ClipRRectLayer>();
        layer->setClipRRect(shifted);
        layer->setClipBehavior(clipBehavior);
        pushLayer(layer, painter, offset, shiftedBounds);
        return layer;
    }
    Canvas& c = canvas();
    c.save();
    c.clipRRect(shifted, antiAliased(clipBehavior));
    if (clipBehavior == Clip::antiAliasWithSaveLayer) c.saveLayer(shiftedBounds, Paint{});
    painter(*this, offset);
    if (clipBehavior == Clip::antiAliasWithSaveLayer) canvas().restore();
    canvas().restore();
    return nullptr;
}

std::shared_ptr<ClipPathLayer> PaintingContext::pushClipPath(bool needsCompositing, Offset offset,
                                                             const Rect& bounds, const Path& clipPath,
                                                             const PaintingContextCallback& painter,
                                                             Clip clipBehavior,
                                                             std::shared_ptr<ClipPathLayer> oldLayer) {
    if (clipBehavior == Clip::none) {
        painter(*this, offset);
        return nullptr;
    }
    Rect shiftedBounds = bounds.shift(offset);
    Path shifted = clipPath.shift(offset);
    if (needsCompositing) {
        auto layer = oldLayer ? std::move(oldLayer) : std::make_shared<ClipPathLayer>();
        layer->setClipPath(shifted);
        layer->setClipBehavior(clipBehavior);
        pushLayer(layer, painter, offset, shiftedBounds);
        return layer;
    }
    Canvas& c = canvas();
    c.save();
    c.clipPath(shifted, antiAliased(clipBehavior));
    if (clipBehavior == Clip::antiAliasWithSaveLayer) c.saveLayer(shiftedBounds, Paint{});
    painter(*this, offset);
    if (clipBehavior == Clip::antiAliasWithSaveLayer) canvas().restore();
    canvas().restore();
    return nullptr;
}

std::shared_ptr<TransformLayer> PaintingContext::pushTransform(bool needsCompositing, Offset offset,
                                                               const Matrix4& transform,
                                                               const PaintingContextCallback& painter,
                                                               std::shared_ptr<TransformLayer> oldLayer) {
    Matrix4 effective = Matrix4::translationValues(offset.dx, offset.dy);
    effective.multiply(transform);
    effective.translate(-offset.dx, -offset.dy);
    if (needsCompositing) {
        auto layer = oldLayer ? std::move(oldLayer) : std::make_shared<TransformLayer>();
        layer->setTransform(effective);
        layer->setOffset({});
        std::optional<Rect> childBounds;
        if (auto inverse = effective.inverted()) childBounds = inverse->transformRect(estimatedBounds_);
        pushLayer(layer, painter, offset, childBounds);
        return layer;
    }
    Canvas& c = canvas();
    c.save();
    c.transform(effective);
    painter(*this, offset);
    canvas().restore();
    return nullptr;
}

std::shared_ptr<OpacityLayer> PaintingContext::pushOpacity(Offset offset, int alpha,
                                                           const PaintingContextCallback& painter,
                                                           std::shared_ptr<OpacityLayer> oldLayer) {
    auto layer = oldLayer ? std::move(oldLayer) : std::make_shared<OpacityLayer>();
    layer->setAlpha(alpha);
    layer->setOffset(offset);
    pushLayer(layer, painter, Offset{});
    return layer;
}

}  // namespace ui
