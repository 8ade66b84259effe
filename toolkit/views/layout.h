#pragma once
// Single-child layout views: padding, alignment, fixed and constrained sizes, aspect ratio, fractional
// and fitted sizing, intrinsic sizing, baseline placement, offstage and overflow boxes.
//
// Props fields follow the documented order; `child` comes after the configuration and `key` last.

#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/box_fit.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

// Shorthand for a single-child render object view holding its props.
template <class P>
class SingleChildPropsView : public SingleChildRenderObjectView {
public:
    using Props = P;
    explicit SingleChildPropsView(P props)
        : SingleChildRenderObjectView(props.key, props.child), props_(std::move(props)) {}
    const P& props() const { return props_; }

protected:
    P props_;
};

struct PaddingProps {
    EdgeInsetsGeometry padding = {};
    ViewPtr child = nullptr;
    Key key = {};
};
// Insets its child; the padding must be non-negative.
class Padding final : public SingleChildPropsView<PaddingProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct AlignProps {
    AlignmentGeometry alignment = Alignment::center();
    std::optional<double> widthFactor = std::nullopt;
    std::optional<double> heightFactor = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
// Places its child by an alignment; fills the space unless a factor (or unbounded space) makes it
// shrink-wrap the child times the factor.
class Align final : public SingleChildPropsView<AlignProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct CenterProps {
    std::optional<double> widthFactor = std::nullopt;
    std::optional<double> heightFactor = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
class Center final : public SingleChildPropsView<CenterProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct SizedBoxProps {
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
// A box of the given width and/or height (within the incoming constraints); without a child and size
// it is empty.
class SizedBox final : public SingleChildPropsView<SizedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    // As large as the parent allows.
    static std::shared_ptr<const SizedBox> expand(ViewPtr child = nullptr, Key key = {});
    // As small as the parent allows.
    static std::shared_ptr<const SizedBox> shrink(ViewPtr child = nullptr, Key key = {});
    static std::shared_ptr<const SizedBox> square(double dimension, ViewPtr child = nullptr, Key key = {});
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    BoxConstraints additional() const { return BoxConstraints::tightFor(props_.width, props_.height); }
};

struct ConstrainedBoxProps {
    BoxConstraints constraints = {};
    ViewPtr child = nullptr;
    Key key = {};
};
class ConstrainedBox final : public SingleChildPropsView<ConstrainedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct UnconstrainedBoxProps {
    AlignmentGeometry alignment = Alignment::center();
    // The axis whose incoming constraints are kept (none: both axes unconstrained).
    std::optional<Axis> constrainedAxis = std::nullopt;
    Clip clipBehavior = Clip::none;
    ViewPtr child = nullptr;
    Key key = {};
};
// Lets the child take its natural size; what overflows is clipped per clipBehavior.
class UnconstrainedBox final : public SingleChildPropsView<UnconstrainedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct OverflowBoxProps {
    AlignmentGeometry alignment = Alignment::center();
    std::optional<double> minWidth = std::nullopt;
    std::optional<double> maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt;
    std::optional<double> maxHeight = std::nullopt;
    OverflowBoxFit fit = OverflowBoxFit::max;
    ViewPtr child = nullptr;
    Key key = {};
};
class OverflowBox final : public SingleChildPropsView<OverflowBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct LimitedBoxProps {
    double maxWidth = kInfinity;
    double maxHeight = kInfinity;
    ViewPtr child = nullptr;
    Key key = {};
};
class LimitedBox final : public SingleChildPropsView<LimitedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct AspectRatioProps {
    double aspectRatio = 1.0;
    ViewPtr child = nullptr;
    Key key = {};
};
class AspectRatio final : public SingleChildPropsView<AspectRatioProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct FractionallySizedBoxProps {
    AlignmentGeometry alignment = Alignment::center();
    std::optional<double> widthFactor = std::nullopt;
    std::optional<double> heightFactor = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
class FractionallySizedBox final : public SingleChildPropsView<FractionallySizedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct FittedBoxProps {
    BoxFit fit = BoxFit::contain;
    AlignmentGeometry alignment = Alignment::center();
    Clip clipBehavior = Clip::none;
    ViewPtr child = nullptr;
    Key key = {};
};
class FittedBox final : public SingleChildPropsView<FittedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct IntrinsicWidthProps {
    std::optional<double> stepWidth = std::nullopt;
    std::optional<double> stepHeight = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
class IntrinsicWidth final : public SingleChildPropsView<IntrinsicWidthProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct IntrinsicHeightProps {
    ViewPtr child = nullptr;
    Key key = {};
};
class IntrinsicHeight final : public SingleChildPropsView<IntrinsicHeightProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

struct BaselineProps {
    double baseline = 0;
    TextBaseline baselineType = TextBaseline::alphabetic;
    ViewPtr child = nullptr;
    Key key = {};
};
class Baseline final : public SingleChildPropsView<BaselineProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct OffstageProps {
    bool offstage = true;
    ViewPtr child = nullptr;
    Key key = {};
};
// Keeps the child mounted and laid out but takes no space, paints nothing and is not hit.
class Offstage final : public SingleChildPropsView<OffstageProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(Padding);
UI_EXTERN_MAKE(Align);
UI_EXTERN_MAKE(Center);
UI_EXTERN_MAKE(SizedBox);
UI_EXTERN_MAKE(ConstrainedBox);
UI_EXTERN_MAKE(UnconstrainedBox);
UI_EXTERN_MAKE(OverflowBox);
UI_EXTERN_MAKE(LimitedBox);
UI_EXTERN_MAKE(AspectRatio);
UI_EXTERN_MAKE(FractionallySizedBox);
UI_EXTERN_MAKE(FittedBox);
UI_EXTERN_MAKE(IntrinsicWidth);
UI_EXTERN_MAKE(IntrinsicHeight);
UI_EXTERN_MAKE(Baseline);
UI_EXTERN_MAKE(Offstage);

}  // namespace ui
