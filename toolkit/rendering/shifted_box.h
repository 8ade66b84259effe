#pragma once
// Single-child boxes that place their child at an offset: padding, alignment, baseline placement,
// fractional sizing, overflow boxes and constraint transforms. Each computes its size in one routine
// used by both real and dry layout.

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"

namespace ui {

// A box whose child sits at BoxParentData::offset.
class RenderShiftedBox : public RenderBoxWithChild {
public:
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;
    Offset childOffset() const;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    void setChildOffset(Offset o);
};

// Insets the child by non-negative padding (std::invalid_argument for negative or NaN insets).
class RenderPadding : public RenderShiftedBox {
public:
    explicit RenderPadding(EdgeInsetsGeometry padding = {}, TextDirection textDirection = TextDirection::ltr);
    const EdgeInsetsGeometry& padding() const { return padding_; }
    void setPadding(const EdgeInsetsGeometry& p);
    void setTextDirection(TextDirection d);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    void performLayout() override;

private:
    EdgeInsets resolved() const { return padding_.resolve(textDirection_); }
    Size computeSize(const BoxConstraints& constraints, ChildLayouter layoutChild);
    EdgeInsetsGeometry padding_;
    TextDirection textDirection_;
};

// Positions the child by an alignment within itself.
class RenderAligningShiftedBox : public RenderShiftedBox {
public:
    RenderAligningShiftedBox(AlignmentGeometry alignment, TextDirection textDirection)
        : alignment_(alignment), textDirection_(textDirection) {}
    const AlignmentGeometry& alignment() const { return alignment_; }
    void setAlignment(const AlignmentGeometry& a);
    void setTextDirection(TextDirection d);

protected:
    Alignment resolvedAlignment() const { return alignment_.resolve(textDirection_); }
    void alignChild();

private:
    AlignmentGeometry alignment_;
    TextDirection textDirection_;
};

// Align and Center: the child gets loose constraints; this box fills the constraints, or with a width
// or height factor (or unbounded constraints) takes the child's size times the factor.
class RenderPositionedBox : public RenderAligningShiftedBox {
public:
    explicit RenderPositionedBox(AlignmentGeometry alignment = Alignment::center(),
                                 std::optional<double> widthFactor = {},
                                 std::optional<double> heightFactor = {},
                                 TextDirection textDirection = TextDirection::ltr);
    void setWidthFactor(std::optional<double> f);
    void setHeightFactor(std::optional<double> f);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    void performLayout() override;

private:
    Size computeSize(const BoxConstraints& constraints, ChildLayouter layoutChild);
    std::optional<double> widthFactor_, heightFactor_;
};

// Sizes the child to a fraction of the incoming maximum on each axis with a factor.
class RenderFractionallySizedOverflowBox : public RenderAligningShiftedBox {
public:
    explicit RenderFractionallySizedOverflowBox(std::optional<double> widthFactor = {},
                                                std::optional<double> heightFactor = {},
                                                AlignmentGeometry alignment = Alignment::center(),
                                                TextDirection textDirection = TextDirection::ltr);
    void setWidthFactor(std::optional<double> f);
    void setHeightFactor(std::optional<double> f);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    void performLayout() override;

private:
    BoxConstraints innerConstraints(const BoxConstraints& c) const;
    std::optional<double> widthFactor_, heightFactor_;
};

// Gives the child constraints that may exceed its own (each bound overridable); its own size is the
// biggest allowed (max) or the child's, constrained (deferToChild).
class RenderConstrainedOverflowBox : public RenderAligningShiftedBox {
public:
    struct Bounds {
        std::optional<double> minWidth, maxWidth, minHeight, maxHeight;
        bool operator==(const Bounds&) const = default;
    };
    explicit RenderConstrainedOverflowBox(Bounds bounds = {}, OverflowBoxFit fit = OverflowBoxFit::max,
                                          AlignmentGeometry alignment = Alignment::center(),
                                          TextDirection textDirection = TextDirection::ltr)
        : RenderAligningShiftedBox(alignment, textDirection), bounds_(bounds), fit_(fit) {}
    void setBounds(const Bounds& b);
    void setFit(OverflowBoxFit f);
    bool sizedByParent() const override { return fit_ == OverflowBoxFit::max; }

protected:
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    BoxConstraints innerConstraints(const BoxConstraints& c) const;
    Bounds bounds_;
    OverflowBoxFit fit_;
};

using BoxConstraintsTransform = std::function<BoxConstraints(const BoxConstraints&)>;

// Lays the child out under transformed constraints and takes the child's size within its own
// constraints; what overflows is clipped by the clip behaviour (UnconstrainedBox).
class RenderConstraintsTransformBox : public RenderAligningShiftedBox {
public:
    RenderConstraintsTransformBox(BoxConstraintsTransform transform,
                                  AlignmentGeometry alignment = Alignment::center(),
                                  TextDirection textDirection = TextDirection::ltr,
                                  Clip clipBehavior = Clip::none)
        : RenderAligningShiftedBox(alignment, textDirection),
          transform_(std::move(transform)),
          clipBehavior_(clipBehavior) {}
    // Replacing the transform always relayouts (functions cannot be compared).
    void setConstraintsTransform(BoxConstraintsTransform t);
    void setClipBehavior(Clip c);
    bool isOverflowing() const { return overflowing_; }
    void paint(PaintingContext& context, Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    BoxConstraintsTransform transform_;
    Clip clipBehavior_;
    bool overflowing_ = false;
    std::shared_ptr<ContainerLayer> clipLayer_;
};

// Places the child so that its baseline is `baseline` pixels below the top of this box.
class RenderBaseline : public RenderShiftedBox {
public:
    RenderBaseline(double baseline, TextBaseline baselineType) : baseline_(baseline), type_(baselineType) {}
    void setBaseline(double v);
    void setBaselineType(TextBaseline t);

protected:
    Size computeDryLayout(const BoxConstraints& constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    void performLayout() override;

private:
    double baseline_;
    TextBaseline type_;
};

}  // namespace ui
