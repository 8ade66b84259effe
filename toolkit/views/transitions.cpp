#include "toolkit/views/transitions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/listenable_builder.h"

namespace ui {

namespace {

// An opacity whose alpha follows an animation while attached (the layer is updated in place).
class RenderAnimatedOpacity final : public RenderOpacity {
public:
    RenderAnimatedOpacity(AnimationPtr<double> opacity, bool alwaysIncludeSemantics)
        : RenderOpacity(opacity ? opacity->value() : 1.0, alwaysIncludeSemantics), animation_(std::move(opacity)) {}
    ~RenderAnimatedOpacity() override {
        if (remove_) remove_();
    }
    void setAnimation(AnimationPtr<double> animation) {
        if (animation_ == animation) return;
        animation_ = std::move(animation);
        if (attached()) listen();
    }
    void attach(PipelineOwner& owner) override {
        RenderOpacity::attach(owner);
        listen();
    }
    void detach() override {
        if (remove_) remove_();
        remove_ = nullptr;
        RenderOpacity::detach();
    }

private:
    void listen() {
        if (remove_) remove_();
        remove_ = nullptr;
        if (animation_) remove_ = animation_->addListener([this] { update(); });
        update();
    }
    void update() {
        double value = animation_ ? animation_->value() : 1.0;
        if (std::isnan(value)) value = 1.0;
        setOpacity(std::clamp(value, 0.0, 1.0));
    }
    AnimationPtr<double> animation_;
    Remover remove_;
};

class RenderFractionalTranslation final : public RenderProxyBox {
public:
    RenderFractionalTranslation(Offset translation, bool transformHitTests)
        : translation_(translation), transformHitTests_(transformHitTests) {}
    void setTranslation(Offset t) {
        if (translation_ == t) return;
        translation_ = t;
        markNeedsPaint();
        markNeedsSemanticsUpdate();
    }
    void setTransformHitTests(bool v) { transformHitTests_ = v; }
    bool hitTest(BoxHitTestResult& result, Offset position) override {
        // The child is painted shifted: test it where it is painted.
        return hitTestChildren(result, position);
    }
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        const Offset shift = transformHitTests_ ? delta() : Offset{};
        return result.addWithPaintOffset(shift, position, [this](BoxHitTestResult& r, Offset p) {
            return RenderProxyBox::hitTestChildren(r, p);
        });
    }
    void applyPaintTransform(const RenderObject&, Matrix4& transform) const override {
        const Offset d = delta();
        transform.translate(d.dx, d.dy);
    }
    void paint(PaintingContext& context, Offset offset) override { RenderProxyBox::paint(context, offset + delta()); }

private:
    Offset delta() const {
        if (!hasSize()) return {};
        const Size s = size();
        return {translation_.dx * s.width, translation_.dy * s.height};
    }
    Offset translation_;
    bool transformHitTests_;
};

}  // namespace

std::shared_ptr<RenderObject> FadeTransition::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderAnimatedOpacity>(props_.opacity, props_.alwaysIncludeSemantics);
}

void FadeTransition::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    auto& box = static_cast<RenderAnimatedOpacity&>(renderObject);
    box.setAnimation(props_.opacity);
    box.setAlwaysIncludeSemantics(props_.alwaysIncludeSemantics);
}

std::shared_ptr<RenderObject> FractionalTranslation::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderFractionalTranslation>(props_.translation, props_.transformHitTests);
}

void FractionalTranslation::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    auto& box = static_cast<RenderFractionalTranslation&>(renderObject);
    box.setTranslation(props_.translation);
    box.setTransformHitTests(props_.transformHitTests);
}

ViewPtr SlideTransition::build(BuildContext&) const {
    const AnimationPtr<Offset> position = props_.position;
    const bool transformHitTests = props_.transformHitTests;
    if (!position) return props_.child;
    return make<AnimatedBuilder>({.animation = position,
                                  .builder = [position, transformHitTests](BuildContext&, const ViewPtr& child) {
                                      return make<FractionalTranslation>({.translation = position->value(),
                                                                          .transformHitTests = transformHitTests,
                                                                          .child = child});
                                  },
                                  .child = props_.child});
}

ViewPtr ScaleTransition::build(BuildContext&) const {
    const AnimationPtr<double> scale = props_.scale;
    const Alignment alignment = props_.alignment;
    if (!scale) return props_.child;
    return make<AnimatedBuilder>({.animation = scale,
                                  .builder = [scale, alignment](BuildContext&, const ViewPtr& child) {
                                      const double s = scale->value();
                                      return make<Transform>({.transform = Matrix4::diagonal3Values(s, s, 1),
                                                              .alignment = AlignmentGeometry(alignment),
                                                              .child = child});
                                  },
                                  .child = props_.child});
}

ViewPtr RotationTransition::build(BuildContext&) const {
    const AnimationPtr<double> turns = props_.turns;
    const Alignment alignment = props_.alignment;
    if (!turns) return props_.child;
    return make<AnimatedBuilder>(
        {.animation = turns,
         .builder = [turns, alignment](BuildContext&, const ViewPtr& child) {
             return make<Transform>({.transform = Matrix4::rotationZ(turns->value() * 2.0 * std::numbers::pi),
                                     .alignment = AlignmentGeometry(alignment),
                                     .child = child});
         },
         .child = props_.child});
}

ViewPtr SizeTransition::build(BuildContext&) const {
    const AnimationPtr<double> sizeFactor = props_.sizeFactor;
    if (!sizeFactor) return props_.child;
    const Props p = props_;
    return make<AnimatedBuilder>(
        {.animation = sizeFactor,
         .builder = [p](BuildContext&, const ViewPtr& child) {
             const double factor = std::max(0.0, p.sizeFactor->value());
             const bool vertical = p.axis == Axis::vertical;
             const Alignment alignment = vertical ? Alignment{-1.0, p.axisAlignment} : Alignment{p.axisAlignment, -1.0};
             return make<ClipRect>(
                 {.child = make<Align>({.alignment = AlignmentGeometry(alignment),
                                        .widthFactor = vertical ? p.fixedCrossAxisSizeFactor : std::optional<double>(factor),
                                        .heightFactor = vertical ? std::optional<double>(factor) : p.fixedCrossAxisSizeFactor,
                                        .child = child})});
         },
         .child = props_.child});
}

UI_INSTANTIATE_MAKE(FadeTransition);
UI_INSTANTIATE_MAKE(SlideTransition);
UI_INSTANTIATE_MAKE(ScaleTransition);
UI_INSTANTIATE_MAKE(RotationTransition);
UI_INSTANTIATE_MAKE(SizeTransition);
UI_INSTANTIATE_MAKE(FractionalTranslation);

}  // namespace ui
