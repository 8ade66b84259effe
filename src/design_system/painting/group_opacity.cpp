#include "src/design_system/painting/group_opacity.h"

#include <cmath>

#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/render_group_opacity.h"
#include "src/theme/colors.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {

std::optional<HvGroupOpacityStrategy> HvGroupOpacityConfig::debugStrategyOverride;

int alphaFromOpacity(double opacity) {
    if (std::isnan(opacity)) return 255;
    return int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
}

// ---------------------------------------------------------------- layer opacity

RenderHvLayerOpacity::RenderHvLayerOpacity(double opacity, std::optional<ui::EdgeInsets> insets)
    : alpha_(alphaFromOpacity(opacity)), insets_(insets) {}

bool RenderHvLayerOpacity::usesLayer() const {
    return child() && alpha_ > 0 &&
           (HvGroupOpacityConfig::strategy() == HvGroupOpacityStrategy::layer || alpha_ < 255);
}

bool RenderHvLayerOpacity::isRepaintBoundary() const {
    return usesLayer() && HvGroupOpacityConfig::strategy() == HvGroupOpacityStrategy::layer;
}

std::shared_ptr<ui::OffsetLayer> RenderHvLayerOpacity::updateCompositedLayer(
    std::shared_ptr<ui::OffsetLayer> old) {
    auto layer = std::dynamic_pointer_cast<ui::OpacityLayer>(old);
    if (!layer) layer = std::make_shared<ui::OpacityLayer>();
    layer->setAlpha(alpha_);
    return layer;
}

void RenderHvLayerOpacity::setOpacity(double opacity) {
    const int a = alphaFromOpacity(opacity);
    if (a == alpha_) return;
    const bool usedLayer = usesLayer();
    const bool wasVisible = alpha_ > 0;
    alpha_ = a;
    if (usedLayer != usesLayer()) markNeedsCompositingBitsUpdate();
    if (HvGroupOpacityConfig::strategy() == HvGroupOpacityStrategy::layer)
        markNeedsCompositedLayerUpdate();
    else
        markNeedsPaint();
    if (wasVisible != (alpha_ > 0)) markNeedsSemanticsUpdate();
}

void RenderHvLayerOpacity::setInsets(std::optional<ui::EdgeInsets> insets) {
    if (insets_ == insets) return;
    insets_ = insets;
    markNeedsPaint();
}

void RenderHvLayerOpacity::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (!child() || alpha_ == 0) return;
    if (HvGroupOpacityConfig::strategy() == HvGroupOpacityStrategy::layer || alpha_ == 255) {
        clipLayer_.reset();
        opacityLayer_.reset();
        ui::RenderProxyBox::paint(context, offset);
        return;
    }
    std::optional<ui::Rect> bounds;
    if (insets_) bounds = insets_->inflateRect(ui::Rect::fromOffsetSize(offset, size()));
    auto paintChild = [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); };
    if (!child()->needsCompositing()) {
        clipLayer_.reset();
        opacityLayer_.reset();
        // The canvas allocates the layer only within the clip and the device, so the unbounded form is safe.
        ui::Canvas& canvas = context.canvas();
        canvas.saveLayer(bounds.value_or(ui::Rect::largest()),
                         ui::Paint{.color = ui::Color::black().withAlpha(alpha_)});
        context.paintChild(*child(), offset);
        context.canvas().restore();
        return;
    }
    if (!bounds) {
        clipLayer_.reset();
        opacityLayer_ = context.pushOpacity(offset, alpha_, paintChild, opacityLayer_);
        return;
    }
    clipLayer_ = context.pushClipRect(
        true, ui::Offset::zero(), bounds->inflate(1),
        [&](ui::PaintingContext& c, ui::Offset) {
            opacityLayer_ = c.pushOpacity(offset, alpha_, paintChild, opacityLayer_);
        },
        ui::Clip::hardEdge, clipLayer_);
}

void RenderHvLayerOpacity::visitChildrenForSemantics(const ui::RenderObjectVisitor& visitor) const {
    if (child() && alpha_ > 0) visitor(*child());
}

std::shared_ptr<ui::RenderObject> HvLayerOpacity::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvLayerOpacity>(props_.opacity, props_.insets);
}

void HvLayerOpacity::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    auto& r = static_cast<RenderHvLayerOpacity&>(ro);
    r.setOpacity(props_.opacity);
    r.setInsets(props_.insets);
}

// ---------------------------------------------------------------- fade transition

RenderHvFadeTransition::RenderHvFadeTransition(ui::AnimationPtr<double> opacity, bool alwaysIncludeSemantics)
    : opacity_(std::move(opacity)),
      alwaysIncludeSemantics_(alwaysIncludeSemantics),
      alpha_(alphaFromOpacity(opacity_ ? opacity_->value() : 1.0)),
      layer_(std::make_shared<ui::OpacityLayer>()) {}

RenderHvFadeTransition::~RenderHvFadeTransition() {
    if (remover_) remover_();
}

void RenderHvFadeTransition::listen() {
    if (remover_) remover_();
    remover_ = nullptr;
    if (opacity_ && attached()) remover_ = opacity_->addListener([this] { updateAlpha(); });
}

void RenderHvFadeTransition::attach(ui::PipelineOwner& owner) {
    ui::RenderProxyBox::attach(owner);
    listen();
    updateAlpha();
}

void RenderHvFadeTransition::detach() {
    if (remover_) remover_();
    remover_ = nullptr;
    ui::RenderProxyBox::detach();
}

void RenderHvFadeTransition::setOpacity(ui::AnimationPtr<double> opacity) {
    if (opacity_ == opacity) return;
    opacity_ = std::move(opacity);
    listen();
    updateAlpha();
}

void RenderHvFadeTransition::setAlwaysIncludeSemantics(bool value) {
    if (alwaysIncludeSemantics_ == value) return;
    alwaysIncludeSemantics_ = value;
    markNeedsSemanticsUpdate();
}

void RenderHvFadeTransition::updateAlpha() {
    const int a = alphaFromOpacity(opacity_ ? opacity_->value() : 1.0);
    const int b = alpha_;
    if (a == b) return;
    alpha_ = a;
    const bool sameVisibility = (a > 0) == (b > 0);
    const bool sameOpaqueness = (a >= 255) == (b >= 255);
    if (sameVisibility && sameOpaqueness) {
        if (a >= 255 || b >= 255 || !layer_) {
            markNeedsPaint();
        } else {
            // Between two translucent alphas only the retained layer changes.
            layer_->setAlpha(a);
            if (owner()) owner()->requestVisualUpdate();
        }
        return;
    }
    markNeedsCompositingBitsUpdate();
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderHvFadeTransition::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (!child() || alpha_ == 0) {
        layer_.reset();
        return;
    }
    if (alpha_ == 255) {
        layer_.reset();
        context.paintChild(*child(), offset);
        return;
    }
    layer_ = context.pushOpacity(
        offset, alpha_, [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, layer_);
}

void RenderHvFadeTransition::visitChildrenForSemantics(const ui::RenderObjectVisitor& visitor) const {
    if (child() && (alpha_ > 0 || alwaysIncludeSemantics_)) visitor(*child());
}

namespace {

// The layer strategy's fade: the toolkit's opacity element driven by the animation, so a new alpha
// only updates its composited layer.
class RenderAnimatedOpacity final : public ui::RenderOpacity {
public:
    explicit RenderAnimatedOpacity(ui::AnimationPtr<double> opacity)
        : ui::RenderOpacity(opacity ? opacity->value() : 1.0), opacity_(std::move(opacity)) {}
    ~RenderAnimatedOpacity() override {
        if (remover_) remover_();
    }
    void setAnimation(ui::AnimationPtr<double> opacity) {
        if (opacity_ == opacity) return;
        opacity_ = std::move(opacity);
        listen();
        sync();
    }
    void attach(ui::PipelineOwner& owner) override {
        ui::RenderOpacity::attach(owner);
        listen();
        sync();
    }
    void detach() override {
        if (remover_) remover_();
        remover_ = nullptr;
        ui::RenderOpacity::detach();
    }

private:
    void sync() {
        double v = opacity_ ? opacity_->value() : 1.0;
        setOpacity(std::isnan(v) ? 1.0 : v);
    }
    void listen() {
        if (remover_) remover_();
        remover_ = nullptr;
        if (opacity_ && attached()) remover_ = opacity_->addListener([this] { sync(); });
    }
    ui::AnimationPtr<double> opacity_;
    ui::Remover remover_;
};

struct LayerFadeProps {
    ui::AnimationPtr<double> opacity = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class LayerFade final : public ui::SingleChildPropsView<LayerFadeProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderAnimatedOpacity>(props_.opacity);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderAnimatedOpacity&>(ro).setAnimation(props_.opacity);
    }
};

struct PictureFadeProps {
    ui::AnimationPtr<double> opacity = nullptr;
    bool alwaysIncludeSemantics = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class PictureFade final : public ui::SingleChildPropsView<PictureFadeProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderHvFadeTransition>(props_.opacity, props_.alwaysIncludeSemantics);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        auto& r = static_cast<RenderHvFadeTransition&>(ro);
        r.setOpacity(props_.opacity);
        r.setAlwaysIncludeSemantics(false);
    }
};

}  // namespace

ui::ViewPtr HvFadeTransition::build(ui::BuildContext&) const {
    if (HvGroupOpacityConfig::strategy() == HvGroupOpacityStrategy::layer)
        return ui::make<LayerFade>({.opacity = props_.opacity, .child = props_.child});
    return ui::make<PictureFade>(
        {.opacity = props_.opacity, .alwaysIncludeSemantics = false, .child = props_.child});
}

// ---------------------------------------------------------------- paint offset

RenderHvPaintOffset::RenderHvPaintOffset(std::shared_ptr<ui::Listenable> trigger,
                                         std::function<ui::Offset()> offsetOf)
    : trigger_(std::move(trigger)), offsetOf_(std::move(offsetOf)) {}

RenderHvPaintOffset::~RenderHvPaintOffset() {
    if (remover_) remover_();
}

void RenderHvPaintOffset::attach(ui::PipelineOwner& owner) {
    ui::RenderProxyBox::attach(owner);
    if (remover_) remover_();
    remover_ = trigger_ ? trigger_->addListener([this] { readOffset(); }) : nullptr;
}

void RenderHvPaintOffset::detach() {
    if (remover_) remover_();
    remover_ = nullptr;
    ui::RenderProxyBox::detach();
}

void RenderHvPaintOffset::update(std::shared_ptr<ui::Listenable> trigger,
                                 std::function<ui::Offset()> offsetOf) {
    if (trigger != trigger_ && attached()) {
        if (remover_) remover_();
        remover_ = trigger ? trigger->addListener([this] { readOffset(); }) : nullptr;
    }
    trigger_ = std::move(trigger);
    offsetOf_ = std::move(offsetOf);
    readOffset();
}

void RenderHvPaintOffset::setIsRepaintBoundary(bool value) {
    if (repaintBoundary_ == value) return;
    repaintBoundary_ = value;
    markNeedsCompositingBitsUpdate();
    markNeedsPaint();
}

void RenderHvPaintOffset::readOffset() {
    const ui::Offset o = offsetOf_ ? offsetOf_() : ui::Offset::zero();
    if (o == lastOffset_) return;
    lastOffset_ = o;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderHvPaintOffset::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (!child()) return;
    lastOffset_ = offsetOf_ ? offsetOf_() : ui::Offset::zero();
    context.paintChild(*child(), offset + lastOffset_);
}

std::shared_ptr<ui::RenderObject> HvPaintOffset::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvPaintOffset>(props_.trigger, props_.offsetOf);
}

void HvPaintOffset::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    auto& r = static_cast<RenderHvPaintOffset&>(ro);
    r.update(props_.trigger, props_.offsetOf);
    r.setIsRepaintBoundary(true);
}

// ---------------------------------------------------------------- painter image boundary

RenderPainterImageBoundary::RenderPainterImageBoundary(std::vector<PainterImagePtr> images)
    : images_(std::move(images)) {}

RenderPainterImageBoundary::~RenderPainterImageBoundary() {
    unlisten();
}

void RenderPainterImageBoundary::listen() {
    unlisten();
    for (const auto& image : images_)
        if (image) removers_.push_back(image->addListener([this] { update(); }));
}

void RenderPainterImageBoundary::unlisten() {
    for (auto& remove : removers_)
        if (remove) remove();
    removers_.clear();
}

void RenderPainterImageBoundary::attach(ui::PipelineOwner& owner) {
    ui::RenderProxyBox::attach(owner);
    listen();
    update();
}

void RenderPainterImageBoundary::detach() {
    unlisten();
    ui::RenderProxyBox::detach();
}

void RenderPainterImageBoundary::setImages(const std::vector<PainterImagePtr>& images) {
    if (images == images_) return;
    if (attached()) unlisten();
    images_ = images;
    if (attached()) listen();
    update();
}

void RenderPainterImageBoundary::update() {
    bool live = false;
    for (const auto& image : images_)
        if (image && image->isAnimated()) live = true;
    if (live != live_) {
        live_ = live;
        markNeedsCompositingBitsUpdate();
    }
    markNeedsPaint();
}

std::shared_ptr<ui::RenderObject> PainterImageBoundary::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderPainterImageBoundary>(props_.images);
}

void PainterImageBoundary::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    static_cast<RenderPainterImageBoundary&>(ro).setImages(props_.images);
}

// ---------------------------------------------------------------- HvClip

namespace {

class CutCornerClipper final : public ui::CustomClipper<ui::Path> {
public:
    CutCornerClipper(std::shared_ptr<const CutCornerBorder> shape, std::optional<ui::TextDirection> direction)
        : shape_(std::move(shape)), direction_(direction) {}
    ui::Path getClip(ui::Size size) const override {
        return shape_->outerPath(ui::Rect::fromOffsetSize({}, size), direction_);
    }
    bool shouldReclip(const ui::CustomClipper<ui::Path>& oldClipper) const override {
        auto* old = dynamic_cast<const CutCornerClipper*>(&oldClipper);
        return !old || !old->shape_->equals(*shape_) || old->direction_ != direction_;
    }

private:
    std::shared_ptr<const CutCornerBorder> shape_;
    std::optional<ui::TextDirection> direction_;
};

}  // namespace

std::shared_ptr<ui::RenderObject> HvGroupOpacity::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvLayerOpacity>(opacity_);
}

void HvGroupOpacity::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    static_cast<RenderHvLayerOpacity&>(renderObject).setOpacity(opacity_);
}

ui::ViewPtr HvClip::build(ui::BuildContext& context) const {
    auto shape = props_.shape ? props_.shape : CutCornerBorder::make({});
    // The colour scheme's `expanded` role is the palette's expanded background.
    const ui::Color color = props_.color.value_or(HvColors::bgExpanded);
    ui::ViewPtr result = ui::make<ui::ClipPath>(
        {.clipper = std::make_shared<CutCornerClipper>(shape, ui::Directionality::maybeOf(context)),
         .child = ui::make<ui::DecoratedBox>(
             {.decoration = ui::BoxDecoration::make({.color = color}), .child = props_.child})});
    if (props_.width || props_.height)
        result = ui::make<ui::SizedBox>({.width = props_.width, .height = props_.height, .child = result});
    return result;
}

}  // namespace hv
