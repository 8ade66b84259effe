#pragma once
// Translucency of whole groups (a faded panel, a card in a transition), painted either through a
// compositing opacity layer (exact, one offscreen pass) or by painting the group into a bounded canvas
// layer at the alpha; one process-wide switch chooses for every opacity element of the design system.
// Also the paint-offset element (moves its child at paint time), the painter-image boundary, HvClip and
// the fade transition.
//
//   ui::make<HvLayerOpacity>({.opacity = 0.6, .child = panel});
//   ui::make<HvFadeTransition>({.opacity = controller, .child = card});

#include <functional>
#include <optional>
#include <vector>

#include "src/design_system/painting/painter_image_source.h"
#include "toolkit/animation/animation.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

class CutCornerBorder;

enum class HvGroupOpacityStrategy { layer, boundedPicture };

struct HvGroupOpacityConfig {
    // Set before the interface is built; absent means `layer`.
    static std::optional<HvGroupOpacityStrategy> debugStrategyOverride;
    static HvGroupOpacityStrategy strategy() {
        return debugStrategyOverride.value_or(HvGroupOpacityStrategy::layer);
    }
};

// 0..255 from an opacity: clamped to 0..1 (a value that is not a number counts as 1), rounded.
int alphaFromOpacity(double opacity);

struct HvLayerOpacityProps {
    double opacity = 1.0;
    // How far the bounded-picture layer reaches beyond the box (shadows, glows); absent: unbounded.
    std::optional<ui::EdgeInsets> insets = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvLayerOpacity final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvLayerOpacityProps;
    explicit HvLayerOpacity(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

struct HvGroupOpacityProps {
    double opacity = 1.0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// A whole group at an opacity (the layer opacity without paint insets).
class HvGroupOpacity final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvGroupOpacityProps;
    explicit HvGroupOpacity(Props p) : SingleChildRenderObjectView(p.key, p.child), opacity_(p.opacity) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    double opacity_;
};

struct HvFadeTransitionProps {
    ui::AnimationPtr<double> opacity = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Fades its child by an animation, through the opacity element the strategy in force chooses.
class HvFadeTransition final : public ui::StatelessView {
public:
    using Props = HvFadeTransitionProps;
    explicit HvFadeTransition(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvPaintOffsetProps {
    // Notifies when the offset may have changed.
    std::shared_ptr<ui::Listenable> trigger = nullptr;
    std::function<ui::Offset()> offsetOf = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Paints its child shifted by offsetOf() (read at paint time), repainting without relayout whenever
// the trigger notifies and the offset changed.
class HvPaintOffset final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvPaintOffsetProps;
    explicit HvPaintOffset(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

struct PainterImageBoundaryProps {
    std::vector<PainterImagePtr> images{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Repaints its child when its painter images change, and keeps it in a layer of its own while any of
// them is animated.
class PainterImageBoundary final : public ui::SingleChildRenderObjectView {
public:
    using Props = PainterImageBoundaryProps;
    explicit PainterImageBoundary(Props p)
        : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

struct HvClipProps {
    std::shared_ptr<const CutCornerBorder> shape = nullptr;
    // Default: the colour scheme's expanded colour.
    std::optional<ui::Color> color = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The child on a coloured box, clipped by a cut-corner shape.
class HvClip final : public ui::StatelessView {
public:
    using Props = HvClipProps;
    explicit HvClip(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
