#pragma once
// RenderStack: children painted on top of each other. Non-positioned children are laid out by the fit
// (loose: up to the stack's size; expand: exactly the biggest size; passthrough: the stack's own
// constraints) and placed by the alignment; the stack takes the largest of them (or, with none, the
// biggest size allowed). Positioned children are laid out from their left/top/right/bottom/width/
// height against the stack's size, may lie outside it (negative offsets included), and are clipped only
// when the clip behaviour says so. RenderIndexedStack lays out every child (so all keep their size)
// but paints and hit-tests only the one at `index`.

#include <memory>
#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"

namespace ui {

class StackParentData : public ContainerBoxParentData {
public:
    std::optional<double> top, right, bottom, left, width, height;
    bool isPositioned() const { return top || right || bottom || left || width || height; }
    // Tight on each axis that the position fixes, unconstrained on the others.
    BoxConstraints positionedChildConstraints(Size stackSize) const;
};

class RenderStack : public RenderBoxContainer<StackParentData> {
public:
    explicit RenderStack(AlignmentGeometry alignment = AlignmentDirectional::topStart(),
                         TextDirection textDirection = TextDirection::ltr, StackFit fit = StackFit::loose,
                         Clip clipBehavior = Clip::hardEdge)
        : alignment_(alignment), textDirection_(textDirection), fit_(fit), clipBehavior_(clipBehavior) {}

    void setAlignment(const AlignmentGeometry& a);
    void setTextDirection(TextDirection d);
    void setFit(StackFit f);
    void setClipBehavior(Clip c);
    bool hasVisualOverflow() const { return hasVisualOverflow_; }

    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(PaintingContext& context, Offset offset) override;

    // Lays out one positioned child against `size`; true when it lies partly outside.
    static bool layoutPositionedChild(RenderBox& child, StackParentData& data, Size size,
                                      Alignment alignment);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override {
        return defaultComputeDistanceToHighestActualBaseline(baseline);
    }
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;
    virtual void paintStack(PaintingContext& context, Offset offset) { defaultPaint(context, offset); }
    Alignment resolvedAlignment() const { return alignment_.resolve(textDirection_); }
    BoxConstraints nonPositionedConstraints(const BoxConstraints& c) const;

private:
    Size computeSize(const BoxConstraints& constraints, ChildLayouter layoutChild);

    AlignmentGeometry alignment_;
    TextDirection textDirection_;
    StackFit fit_;
    Clip clipBehavior_;
    bool hasVisualOverflow_ = false;
    std::shared_ptr<ContainerLayer> clipLayer_;
};

class RenderIndexedStack : public RenderStack {
public:
    explicit RenderIndexedStack(std::optional<int> index = 0,
                                AlignmentGeometry alignment = AlignmentDirectional::topStart(),
                                TextDirection textDirection = TextDirection::ltr,
                                StackFit fit = StackFit::loose, Clip clipBehavior = Clip::hardEdge)
        : RenderStack(alignment, textDirection, fit, clipBehavior), index_(index) {}
    std::optional<int> index() const { return index_; }
    void setIndex(std::optional<int> index);
    RenderBox* displayedChild() const;

    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    bool paintsChild(const RenderObject& child) const override { return &child == displayedChild(); }
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override {
        if (RenderBox* c = displayedChild()) visitor(*c);
    }

protected:
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    void paintStack(PaintingContext& context, Offset offset) override;

private:
    std::optional<int> index_;
};

}  // namespace ui
