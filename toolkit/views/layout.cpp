#include "toolkit/views/layout.h"

#include "toolkit/rendering/decorated_box.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/views/directionality.h"

namespace ui {

// ------------------------------------------------------------------ Padding

std::shared_ptr<RenderObject> Padding::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderPadding>(props_.padding, Directionality::of(context));
}

void Padding::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderPadding&>(ro);
    r.setPadding(props_.padding);
    r.setTextDirection(Directionality::of(context));
}

// ------------------------------------------------------------------ Align / Center

std::shared_ptr<RenderObject> Align::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderPositionedBox>(props_.alignment, props_.widthFactor, props_.heightFactor,
                                                 Directionality::of(context));
}

void Align::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderPositionedBox&>(ro);
    r.setAlignment(props_.alignment);
    r.setWidthFactor(props_.widthFactor);
    r.setHeightFactor(props_.heightFactor);
    r.setTextDirection(Directionality::of(context));
}

std::shared_ptr<RenderObject> Center::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderPositionedBox>(Alignment::center(), props_.widthFactor,
                                                 props_.heightFactor);
}

void Center::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderPositionedBox&>(ro);
    r.setWidthFactor(props_.widthFactor);
    r.setHeightFactor(props_.heightFactor);
}

// ------------------------------------------------------------------ sized and constrained boxes

std::shared_ptr<const SizedBox> SizedBox::expand(ViewPtr child, Key key) {
    return make<SizedBox>(
        {.width = kInfinity, .height = kInfinity, .child = std::move(child), .key = std::move(key)});
}

std::shared_ptr<const SizedBox> SizedBox::shrink(ViewPtr child, Key key) {
    return make<SizedBox>({.width = 0.0, .height = 0.0, .child = std::move(child), .key = std::move(key)});
}

std::shared_ptr<const SizedBox> SizedBox::square(double dimension, ViewPtr child, Key key) {
    return make<SizedBox>(
        {.width = dimension, .height = dimension, .child = std::move(child), .key = std::move(key)});
}

std::shared_ptr<RenderObject> SizedBox::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderConstrainedBox>(additional());
}

void SizedBox::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderConstrainedBox&>(ro).setAdditionalConstraints(additional());
}

std::shared_ptr<RenderObject> ConstrainedBox::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderConstrainedBox>(props_.constraints);
}

void ConstrainedBox::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderConstrainedBox&>(ro).setAdditionalConstraints(props_.constraints);
}

namespace {
BoxConstraintsTransform unconstrainedTransform(std::optional<Axis> axis) {
    if (!axis) return [](const BoxConstraints&) { return BoxConstraints{}; };
    if (*axis == Axis::horizontal) return [](const BoxConstraints& c) { return c.widthConstraints(); };
    return [](const BoxConstraints& c) { return c.heightConstraints(); };
}

// Remembers the constrained axis so that only a change of it replaces the transform.
class RenderUnconstrainedBox final : public RenderConstraintsTransformBox {
public:
    RenderUnconstrainedBox(std::optional<Axis> axis, AlignmentGeometry alignment, TextDirection direction,
                           Clip clip)
        : RenderConstraintsTransformBox(unconstrainedTransform(axis), alignment, direction, clip),
          axis_(axis) {}
    void setConstrainedAxis(std::optional<Axis> axis) {
        if (axis_ == axis) return;
        axis_ = axis;
        setConstraintsTransform(unconstrainedTransform(axis));
    }

private:
    std::optional<Axis> axis_;
};
}  // namespace

std::shared_ptr<RenderObject> UnconstrainedBox::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderUnconstrainedBox>(props_.constrainedAxis, props_.alignment,
                                                    Directionality::of(context), props_.clipBehavior);
}

void UnconstrainedBox::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderUnconstrainedBox&>(ro);
    r.setConstrainedAxis(props_.constrainedAxis);
    r.setAlignment(props_.alignment);
    r.setTextDirection(Directionality::of(context));
    r.setClipBehavior(props_.clipBehavior);
}

std::shared_ptr<RenderObject> OverflowBox::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderConstrainedOverflowBox>(
        RenderConstrainedOverflowBox::Bounds{props_.minWidth, props_.maxWidth, props_.minHeight,
                                             props_.maxHeight},
        props_.fit, props_.alignment, Directionality::of(context));
}

void OverflowBox::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderConstrainedOverflowBox&>(ro);
    r.setBounds({props_.minWidth, props_.maxWidth, props_.minHeight, props_.maxHeight});
    r.setFit(props_.fit);
    r.setAlignment(props_.alignment);
    r.setTextDirection(Directionality::of(context));
}

std::shared_ptr<RenderObject> LimitedBox::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderLimitedBox>(props_.maxWidth, props_.maxHeight);
}

void LimitedBox::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderLimitedBox&>(ro);
    r.setMaxWidth(props_.maxWidth);
    r.setMaxHeight(props_.maxHeight);
}

std::shared_ptr<RenderObject> AspectRatio::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderAspectRatio>(props_.aspectRatio);
}

void AspectRatio::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderAspectRatio&>(ro).setAspectRatio(props_.aspectRatio);
}

std::shared_ptr<RenderObject> FractionallySizedBox::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderFractionallySizedOverflowBox>(
        props_.widthFactor, props_.heightFactor, props_.alignment, Directionality::of(context));
}

void FractionallySizedBox::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderFractionallySizedOverflowBox&>(ro);
    r.setWidthFactor(props_.widthFactor);
    r.setHeightFactor(props_.heightFactor);
    r.setAlignment(props_.alignment);
    r.setTextDirection(Directionality::of(context));
}

std::shared_ptr<RenderObject> FittedBox::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderFittedBox>(props_.fit, props_.alignment, Directionality::of(context),
                                             props_.clipBehavior);
}

void FittedBox::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderFittedBox&>(ro);
    r.setFit(props_.fit);
    r.setAlignment(props_.alignment);
    r.setTextDirection(Directionality::of(context));
    r.setClipBehavior(props_.clipBehavior);
}

std::shared_ptr<RenderObject> IntrinsicWidth::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderIntrinsicWidth>(props_.stepWidth, props_.stepHeight);
}

void IntrinsicWidth::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderIntrinsicWidth&>(ro);
    r.setStepWidth(props_.stepWidth);
    r.setStepHeight(props_.stepHeight);
}

std::shared_ptr<RenderObject> IntrinsicHeight::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderIntrinsicHeight>();
}

std::shared_ptr<RenderObject> Baseline::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderBaseline>(props_.baseline, props_.baselineType);
}

void Baseline::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderBaseline&>(ro);
    r.setBaseline(props_.baseline);
    r.setBaselineType(props_.baselineType);
}

std::shared_ptr<RenderObject> Offstage::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderOffstage>(props_.offstage);
}

void Offstage::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderOffstage&>(ro).setOffstage(props_.offstage);
}

UI_INSTANTIATE_MAKE(Padding);
UI_INSTANTIATE_MAKE(Align);
UI_INSTANTIATE_MAKE(Center);
UI_INSTANTIATE_MAKE(SizedBox);
UI_INSTANTIATE_MAKE(ConstrainedBox);
UI_INSTANTIATE_MAKE(UnconstrainedBox);
UI_INSTANTIATE_MAKE(OverflowBox);
UI_INSTANTIATE_MAKE(LimitedBox);
UI_INSTANTIATE_MAKE(AspectRatio);
UI_INSTANTIATE_MAKE(FractionallySizedBox);
UI_INSTANTIATE_MAKE(FittedBox);
UI_INSTANTIATE_MAKE(IntrinsicWidth);
UI_INSTANTIATE_MAKE(IntrinsicHeight);
UI_INSTANTIATE_MAKE(Baseline);
UI_INSTANTIATE_MAKE(Offstage);

}  // namespace ui
