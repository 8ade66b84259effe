#pragma once
// Viewports: boxes that show a window onto content longer than themselves, moved by a ViewportOffset.
// Every viewport belongs to the abstract-viewport family (RenderAbstractViewport), which answers where
// to scroll to reveal a render object inside it; code that walks the render tree can recognise
// scrolling viewports by that type.
//
// - RenderViewport: lays out a list of slivers along its axis direction (content starts at the leading
//   edge). Its size is the incoming maximum, which must be bounded, unless it shrink-wraps: then it is
//   as long as its content, within the constraints.
// - RenderSingleChildViewport: one box child laid out with an unbounded main axis and shown through the
//   viewport (a single-child scroll view).

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/sliver.h"
#include "toolkit/rendering/viewport_offset.h"

namespace ui {

// An offset to scroll to, and where the target's rectangle would then lie in the viewport.
struct RevealedOffset {
    double offset = 0;
    Rect rect;
};

class RenderAbstractViewport : public RenderBox {
public:
    // The scroll offset at which `target` (a descendant) shows at `alignment` along the axis (0: at the
    // leading edge, 1: at the trailing edge, 0.5: centred). `rect` is a part of the target in its own
    // coordinates (the whole target when absent).
    virtual RevealedOffset getOffsetToReveal(const RenderObject& target, double alignment,
                                             std::optional<Rect> rect = std::nullopt) const = 0;
    virtual AxisDirection axisDirection() const = 0;
    Axis axis() const { return axisDirectionToAxis(axisDirection()); }
    // The nearest viewport enclosing `object` (not `object` itself), or null.
    static RenderAbstractViewport* maybeOf(const RenderObject* object);
    // How far content is laid out beyond the visible part on each side, by default.
    static constexpr double kDefaultCacheExtent = 250.0;
};

// Viewport bookkeeping shared by both kinds: the offset (listened to while attached) and the clip.
class RenderViewportBase : public RenderAbstractViewport {
public:
    RenderViewportBase(AxisDirection axisDirection, AxisDirection crossAxisDirection,
                       std::shared_ptr<ViewportOffset> offset, Clip clipBehavior);
    ~RenderViewportBase() override;

    AxisDirection axisDirection() const override { return axisDirection_; }
    void setAxisDirection(AxisDirection d);
    AxisDirection crossAxisDirection() const { return crossAxisDirection_; }
    void setCrossAxisDirection(AxisDirection d);
    const std::shared_ptr<ViewportOffset>& offset() const { return offset_; }
    void setOffset(std::shared_ptr<ViewportOffset> offset);
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c);

    void attach(PipelineOwner& owner) override;
    void detach() override;
    void dispose() override;

protected:
    // A change of the offset: by default lay out again (a list needs new children).
    virtual void offsetChanged() { markNeedsLayout(); }
    std::shared_ptr<ClipRectLayer>& clipLayer() { return clipLayer_; }

private:
    void listen();
    AxisDirection axisDirection_;
    AxisDirection crossAxisDirection_;
    std::shared_ptr<ViewportOffset> offset_;
    Clip clipBehavior_;
    Remover remover_;
    std::shared_ptr<ClipRectLayer> clipLayer_;
};

class RenderViewport : public RenderViewportBase {
public:
    RenderViewport(AxisDirection axisDirection = AxisDirection::down,
                   AxisDirection crossAxisDirection = AxisDirection::right,
                   std::shared_ptr<ViewportOffset> offset = ViewportOffset::zero(),
                   double cacheExtent = kDefaultCacheExtent, Clip clipBehavior = Clip::hardEdge,
                   bool shrinkWrap = false);

    double cacheExtent() const { return cacheExtent_; }
    void setCacheExtent(double extent);
    bool shrinkWrap() const { return shrinkWrap_; }
    void setShrinkWrap(bool v);

    // --- slivers
    const std::vector<std::shared_ptr<RenderSliver>>& slivers() const { return slivers_; }
    void insert(std::shared_ptr<RenderSliver> child, RenderSliver* after);
    void move(RenderSliver& child, RenderSliver* after);
    void remove(RenderSliver& child);
    void insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after) override;
    void moveChildObject(RenderObject& child, RenderObject* after) override;
    void removeChildObject(RenderObject& child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override;
    void setupParentData(RenderObject& child) override;

    // The scroll extent of all slivers as of the last layout.
    double maxScrollExtent() const { return maxScrollExtent_; }
    bool hasVisualOverflow() const { return hasVisualOverflow_; }

    RevealedOffset getOffsetToReveal(const RenderObject& target, double alignment,
                                     std::optional<Rect> rect = std::nullopt) const override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    bool paintsChild(const RenderObject& child) const override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;
    Rect paintBounds() const override;

protected:
    bool sizedByParent() const override { return !shrinkWrap_; }
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performResize() override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double) override { return 0; }
    double computeMaxIntrinsicWidth(double) override { return 0; }
    double computeMinIntrinsicHeight(double) override { return 0; }
    double computeMaxIntrinsicHeight(double) override { return 0; }

private:
    double attemptLayout(double mainAxisExtent, double crossAxisExtent, double correctedOffset);
    Offset paintOffsetFor(const RenderSliver& child, double layoutOffset) const;
    std::size_t positionOf(const RenderSliver& child) const;
    void paintContents(PaintingContext& context, Offset offset);

    double cacheExtent_;
    bool shrinkWrap_;
    std::vector<std::shared_ptr<RenderSliver>> slivers_;
    double maxScrollExtent_ = 0;
    double shrinkWrapExtent_ = 0;
    bool hasVisualOverflow_ = false;
};

class RenderSingleChildViewport : public RenderViewportBase {
public:
    RenderSingleChildViewport(AxisDirection axisDirection = AxisDirection::down,
                              std::shared_ptr<ViewportOffset> offset = ViewportOffset::zero(),
                              Clip clipBehavior = Clip::hardEdge);

    RenderBox* child() const { return child_.get(); }
    void setChild(std::shared_ptr<RenderBox> child);
    void setChildObject(std::shared_ptr<RenderObject> child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override {
        if (child_) visitor(*child_);
    }

    RevealedOffset getOffsetToReveal(const RenderObject& target, double alignment,
                                     std::optional<Rect> rect = std::nullopt) const override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;
    Rect paintBounds() const override;

protected:
    // Scrolling only moves the painted child: no layout.
    void offsetChanged() override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;

private:
    BoxConstraints childConstraints(const BoxConstraints& constraints) const;
    double viewportExtent() const;
    double maxScrollExtent() const;
    Offset paintOffset() const;

    std::shared_ptr<RenderBox> child_;
};

}  // namespace ui
