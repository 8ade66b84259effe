#pragma once
// Render objects of group_opacity.h.

#include <functional>
#include <optional>
#include <vector>

#include "src/design_system/painting/group_opacity.h"
#include "toolkit/rendering/proxy_box.h"

namespace hv {

// The child at an alpha: through its own composited opacity layer under the `layer` strategy (a new
// alpha only updates that layer), painted into a bounded canvas layer or a pushed opacity layer under
// `boundedPicture`.
class RenderHvLayerOpacity final : public ui::RenderProxyBox {
public:
    explicit RenderHvLayerOpacity(double opacity = 1.0, std::optional<ui::EdgeInsets> insets = std::nullopt);

    int alpha() const { return alpha_; }
    void setOpacity(double opacity);
    void setInsets(std::optional<ui::EdgeInsets> insets);
    // A child is present, alpha is above 0, and the layer strategy is in force or alpha is below 255.
    bool usesLayer() const;
    bool hasRetainedLayers() const { return clipLayer_ || opacityLayer_; }

    bool alwaysNeedsCompositing() const override { return usesLayer(); }
    bool isRepaintBoundary() const override;
    std::shared_ptr<ui::OffsetLayer> updateCompositedLayer(
        std::shared_ptr<ui::OffsetLayer> oldLayer) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    // A fully transparent group paints nothing of its child.
    bool paintsChild(const ui::RenderObject& /*child*/) const override { return alpha_ > 0; }
    void visitChildrenForSemantics(const ui::RenderObjectVisitor& visitor) const override;

private:
    int alpha_;
    std::optional<ui::EdgeInsets> insets_;
    std::shared_ptr<ui::ClipRectLayer> clipLayer_;
    std::shared_ptr<ui::OpacityLayer> opacityLayer_;
};

// A fade driven by an animation: a change between two translucent alphas updates the retained opacity
// layer without repainting; reaching or leaving 0 or 255 repaints.
class RenderHvFadeTransition final : public ui::RenderProxyBox {
public:
    explicit RenderHvFadeTransition(ui::AnimationPtr<double> opacity, bool alwaysIncludeSemantics = false);
    ~RenderHvFadeTransition() override;

    int alpha() const { return alpha_; }
    const std::shared_ptr<ui::OpacityLayer>& opacityLayer() const { return layer_; }
    void setOpacity(ui::AnimationPtr<double> opacity);
    void setAlwaysIncludeSemantics(bool value);

    void attach(ui::PipelineOwner& owner) override;
    void detach() override;
    bool alwaysNeedsCompositing() const override { return child() && alpha_ > 0 && alpha_ < 255; }
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    void visitChildrenForSemantics(const ui::RenderObjectVisitor& visitor) const override;

private:
    void updateAlpha();
    void listen();

    ui::AnimationPtr<double> opacity_;
    bool alwaysIncludeSemantics_;
    int alpha_;
    std::shared_ptr<ui::OpacityLayer> layer_;
    ui::Remover remover_;
};

// Paints its child shifted by offsetOf(), re-read whenever the trigger notifies.
class RenderHvPaintOffset final : public ui::RenderProxyBox {
public:
    RenderHvPaintOffset(std::shared_ptr<ui::Listenable> trigger, std::function<ui::Offset()> offsetOf);
    ~RenderHvPaintOffset() override;

    ui::Offset lastOffset() const { return lastOffset_; }
    void update(std::shared_ptr<ui::Listenable> trigger, std::function<ui::Offset()> offsetOf);
    void setIsRepaintBoundary(bool value);

    bool isRepaintBoundary() const override { return repaintBoundary_; }
    void attach(ui::PipelineOwner& owner) override;
    void detach() override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;

private:
    void readOffset();

    std::shared_ptr<ui::Listenable> trigger_;
    std::function<ui::Offset()> offsetOf_;
    ui::Offset lastOffset_{};
    bool repaintBoundary_ = true;
    ui::Remover remover_;
};

// Repaints when its painter images change; a layer of its own while any of them is animated.
class RenderPainterImageBoundary final : public ui::RenderProxyBox {
public:
    explicit RenderPainterImageBoundary(std::vector<PainterImagePtr> images);
    ~RenderPainterImageBoundary() override;

    bool live() const { return live_; }
    const std::vector<PainterImagePtr>& images() const { return images_; }
    // Nothing when the list is element-wise the same; otherwise the listeners move to the new images.
    void setImages(const std::vector<PainterImagePtr>& images);
    // Recomputes whether any image is animated; a change repaints in a layer of its own (or not).
    void update();

    bool isRepaintBoundary() const override { return live_; }
    void attach(ui::PipelineOwner& owner) override;
    void detach() override;

private:
    void listen();
    void unlisten();

    std::vector<PainterImagePtr> images_;
    std::vector<ui::Remover> removers_;
    bool live_ = false;
};

}  // namespace hv
