#pragma once
// Explicit transitions: views driven by an animation someone else owns (a route's, a controller's).
//
//   make<FadeTransition>({.opacity = route->animation(), .child = page})
//   make<SlideTransition>({.position = slide, .child = panel})      // slide: Animation<Offset>, in sizes
//
// - FadeTransition: the opacity layer's alpha follows the animation without rebuilding or repainting
//   the child; at 0 nothing is painted (nor described to semantics).
// - SlideTransition: moves the child by the animation's offset times the child's size.
// - ScaleTransition and RotationTransition (in full turns): about the alignment point.
// - SizeTransition: clips the child to a share of its size along one axis (its place along that axis
//   given by axisAlignment, -1 start .. 1 end).

#include <optional>

#include "toolkit/animation/animation.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/layout.h"

namespace ui {

struct FadeTransitionProps {
    AnimationPtr<double> opacity = nullptr;
    bool alwaysIncludeSemantics = false;
    ViewPtr child = nullptr;
    Key key = {};
};
class FadeTransition final : public SingleChildPropsView<FadeTransitionProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct SlideTransitionProps {
    AnimationPtr<Offset> position = nullptr;
    bool transformHitTests = true;
    ViewPtr child = nullptr;
    Key key = {};
};
class SlideTransition final : public StatelessView {
public:
    using Props = SlideTransitionProps;
    explicit SlideTransition(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct ScaleTransitionProps {
    AnimationPtr<double> scale = nullptr;
    Alignment alignment = Alignment::center();
    ViewPtr child = nullptr;
    Key key = {};
};
class ScaleTransition final : public StatelessView {
public:
    using Props = ScaleTransitionProps;
    explicit ScaleTransition(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct RotationTransitionProps {
    // In full turns (1 = 360 degrees), clockwise.
    AnimationPtr<double> turns = nullptr;
    Alignment alignment = Alignment::center();
    ViewPtr child = nullptr;
    Key key = {};
};
class RotationTransition final : public StatelessView {
public:
    using Props = RotationTransitionProps;
    explicit RotationTransition(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct SizeTransitionProps {
    Axis axis = Axis::vertical;
    AnimationPtr<double> sizeFactor = nullptr;
    double axisAlignment = 0.0;
    // The share of the cross axis kept (the child's own extent when absent).
    std::optional<double> fixedCrossAxisSizeFactor = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
class SizeTransition final : public StatelessView {
public:
    using Props = SizeTransitionProps;
    explicit SizeTransition(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct FractionalTranslationProps {
    // In multiples of the child's size.
    Offset translation = {};
    bool transformHitTests = true;
    ViewPtr child = nullptr;
    Key key = {};
};
// Paints (and hit tests) the child shifted by a fraction of its own size.
class FractionalTranslation final : public SingleChildPropsView<FractionalTranslationProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(FadeTransition);
UI_EXTERN_MAKE(SlideTransition);
UI_EXTERN_MAKE(ScaleTransition);
UI_EXTERN_MAKE(RotationTransition);
UI_EXTERN_MAKE(SizeTransition);
UI_EXTERN_MAKE(FractionalTranslation);

}  // namespace ui
