#pragma once
// RenderFlex: lays children out in a row or column.
//
// Inflexible children are laid out first (unbounded along the main axis); the free space left along the
// main axis is then shared between the flexible children in proportion to their flex factors (a tight
// fit fills its share, a loose fit may be smaller). When the main axis is unbounded there is nothing to
// share, and flexible children take their natural size. The flex takes the whole main axis with
// MainAxisSize::max (when bounded) and just its children's extent with MainAxisSize::min; remaining
// space is distributed by the main-axis alignment, plus `spacing` between every two children.
// Children that do not fit overflow (overflow() tells by how much) and are clipped only when a clip
// behaviour is set.

#include <optional>
#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/rendering/box.h"

namespace ui {

class FlexParentData : public ContainerBoxParentData {
public:
    int flex = 0;
    FlexFit fit = FlexFit::tight;
};

class RenderFlex : public RenderBoxContainer<FlexParentData> {
public:
    explicit RenderFlex(Axis direction = Axis::horizontal) : direction_(direction) {}

    Axis direction() const { return direction_; }
    void setDirection(Axis v);
    MainAxisAlignment mainAxisAlignment() const { return mainAxisAlignment_; }
    void setMainAxisAlignment(MainAxisAlignment v);
    MainAxisSize mainAxisSize() const { return mainAxisSize_; }
    void setMainAxisSize(MainAxisSize v);
    CrossAxisAlignment crossAxisAlignment() const { return crossAxisAlignment_; }
    void setCrossAxisAlignment(CrossAxisAlignment v);
    std::optional<TextDirection> textDirection() const { return textDirection_; }
    void setTextDirection(std::optional<TextDirection> v);
    VerticalDirection verticalDirection() const { return verticalDirection_; }
    void setVerticalDirection(VerticalDirection v);
    std::optional<TextBaseline> textBaseline() const { return textBaseline_; }
    void setTextBaseline(std::optional<TextBaseline> v);
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip v);
    double spacing() const { return spacing_; }
    void setSpacing(double v);

    // How far the children extend past the end of the main axis after the last layout (0: they fit).
    double overflow() const { return overflow_; }
    bool hasOverflow() const { return overflow_ > 1e-10; }

    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(PaintingContext& context, Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    void performLayout() override;

private:
    using Layouter = std::function<Size(RenderBox&, const BoxConstraints&)>;
    using BaselineGetter =
        std::function<std::optional<double>(RenderBox&, const BoxConstraints&, TextBaseline)>;
    struct Sizes {
        Size size;
        double freeSpace = 0;                  // main-axis space left (negative on overflow)
        std::optional<double> baselineOffset;  // for baseline alignment
        std::optional<double> spacePerFlex;
    };
    // The one sizing routine behind layout, dry layout and the cross-axis intrinsics.
    Sizes computeSizes(const BoxConstraints& constraints, const Layouter& layoutChild,
                       const BaselineGetter& getBaseline);
    // Child offsets for sizes computed by computeSizes, given each child's size and baseline.
    std::vector<Offset> positionChildren(const Sizes& sizes, const std::vector<Size>& childSizes,
                                         const std::vector<std::optional<double>>& childBaselines) const;
    double intrinsicSize(Axis sizingDirection, double extent, IntrinsicDimension dim);
    BoxConstraints constraintsForNonFlexChild(const BoxConstraints& constraints) const;
    BoxConstraints constraintsForFlexChild(const RenderBox& child, const BoxConstraints& constraints,
                                           double maxChildExtent) const;
    bool isBaselineAligned() const {
        return crossAxisAlignment_ == CrossAxisAlignment::baseline && direction_ == Axis::horizontal;
    }
    bool flipMainAxis() const;
    bool flipCrossAxis() const;
    // Debug builds: the edge the children overflow.
    int overflowEdge() const;
    int flexOf(const RenderBox& child) const;

    Axis direction_;
    MainAxisAlignment mainAxisAlignment_ = MainAxisAlignment::start;
    MainAxisSize mainAxisSize_ = MainAxisSize::max;
    CrossAxisAlignment crossAxisAlignment_ = CrossAxisAlignment::center;
    std::optional<TextDirection> textDirection_;
    VerticalDirection verticalDirection_ = VerticalDirection::down;
    std::optional<TextBaseline> textBaseline_;
    Clip clipBehavior_ = Clip::none;
    double spacing_ = 0;
    double overflow_ = 0;
    // The overflow last reported to the debug log (reported again only when it changes).
    double reportedOverflow_ = 0;
    std::shared_ptr<ContainerLayer> clipLayer_;
};

}  // namespace ui
