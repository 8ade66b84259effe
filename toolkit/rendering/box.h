#pragma once
// Render boxes: render objects laid out under BoxConstraints into a Size, with intrinsic sizes, dry
// layout (the size a box would take, computed without laying anything out), baselines and box hit
// testing.
//
// Dry and real layout share one sizing routine: a box writes `Size computeSizes(constraints, layouter)`
// once and calls it with ChildLayoutHelper::dryLayoutChild from computeDryLayout and with
// ChildLayoutHelper::layoutChild from performLayout, so the two can never disagree.
//
// Intrinsic sizes, dry layouts and baselines are cached per layout; the caches are dropped when the box
// is marked for layout, and a box whose caches were in use then also marks its parent (which may have
// based its own layout on them).

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "toolkit/painting/box_constraints.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/rendering/render_object.h"

namespace ui {

class RenderBox;

// Parent data holding where the parent paints the child.
class BoxParentData : public ParentData {
public:
    Offset offset;
};

// Box parent data with links to the siblings in the parent's child list.
class ContainerBoxParentData : public BoxParentData {
public:
    RenderBox* previousSibling = nullptr;
    RenderBox* nextSibling = nullptr;
    void detach() override {
        previousSibling = nullptr;
        nextSibling = nullptr;
    }
};

enum class IntrinsicDimension { minWidth, maxWidth, minHeight, maxHeight };

class RenderBox : public RenderObject {
public:
    // --- layout
    // Lays the box out. With `parentUsesSize` false the parent promises not to depend on the size, so
    // the box becomes a relayout boundary.
    void layout(const BoxConstraints& constraints, bool parentUsesSize = false);
    bool hasSize() const { return size_.has_value(); }
    // The laid-out size; throws std::logic_error ("RenderBox was not laid out: RenderX#1a2b3") before
    // the first layout.
    Size size() const {
        if (!size_) throwNotLaidOut();
        return *size_;
    }
    // The constraints of the last layout; throws before the first layout.
    const BoxConstraints& constraints() const {
        if (!constraints_) throwNotLaidOut();
        return *constraints_;
    }
    bool hasConstraints() const { return constraints_.has_value(); }
    void markNeedsLayout() override;

    // --- intrinsic sizes (cached until the next markNeedsLayout)
    double getMinIntrinsicWidth(double height);
    double getMaxIntrinsicWidth(double height);
    double getMinIntrinsicHeight(double width);
    double getMaxIntrinsicHeight(double width);

    // --- dry layout (cached)
    Size getDryLayout(const BoxConstraints& constraints);
    std::optional<double> getDryBaseline(const BoxConstraints& constraints, TextBaseline baseline);

    // --- baselines
    // Distance from the top of the box to the baseline; when the box has none, the bottom of the box
    // unless `onlyReal`. Valid after layout.
    std::optional<double> getDistanceToBaseline(TextBaseline baseline, bool onlyReal = false);
    std::optional<double> getDistanceToActualBaseline(TextBaseline baseline);

    // --- hit testing
    // Adds this box (and whatever children are hit) when `position` lies inside it.
    virtual bool hitTest(BoxHitTestResult& result, Offset position);
    virtual bool hitTestSelf(Offset /*position*/) { return false; }
    virtual bool hitTestChildren(BoxHitTestResult& /*result*/, Offset /*position*/) { return false; }

    // --- painting and geometry
    Rect paintBounds() const override { return Rect::fromOffsetSize({}, size()); }
    Rect semanticBounds() const override { return Rect::fromOffsetSize({}, size()); }
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    // Maps a point between this box and `ancestor` (null: the root) through every paint transform.
    Offset localToGlobal(Offset point, const RenderObject* ancestor = nullptr) const;
    // The inverse mapping; nullopt when a transform on the way cannot be inverted.
    std::optional<Offset> globalToLocal(Offset point, const RenderObject* ancestor = nullptr) const;

    void setupParentData(RenderObject& child) override;

protected:
    // Override these; the getters above cache their answers.
    virtual double computeMinIntrinsicWidth(double /*height*/) { return 0; }
    virtual double computeMaxIntrinsicWidth(double /*height*/) { return 0; }
    virtual double computeMinIntrinsicHeight(double /*width*/) { return 0; }
    virtual double computeMaxIntrinsicHeight(double /*width*/) { return 0; }
    // The size this box would take under `constraints`, without side effects. The default is the
    // smallest size allowed.
    virtual Size computeDryLayout(const BoxConstraints& constraints) { return constraints.smallest(); }
    virtual std::optional<double> computeDryBaseline(const BoxConstraints& /*constraints*/,
                                                     TextBaseline /*baseline*/) {
        return std::nullopt;
    }
    virtual std::optional<double> computeDistanceToActualBaseline(TextBaseline /*baseline*/) {
        return std::nullopt;
    }

    // A box sized by its parent takes its dry layout size.
    void performResize() override { size_ = computeDryLayout(constraints()); }
    void performLayout() override {}
    void setSize(Size s) { size_ = s; }
    // An infinite or NaN size is a layout error naming the view (the box keeps the smallest size its
    // constraints allow instead).
    void checkLayoutResult() override;
    void recoverFromFailedLayout() override;

private:
    [[noreturn]] void throwNotLaidOut() const;
    double cachedIntrinsic(IntrinsicDimension dim, double argument);
    bool clearCaches();

    std::optional<Size> size_;
    std::optional<BoxConstraints> constraints_;
    struct IntrinsicEntry {
        IntrinsicDimension dim;
        double argument;
        double value;
    };
    std::vector<IntrinsicEntry> intrinsics_;
    std::vector<std::pair<BoxConstraints, Size>> dryLayouts_;
    struct DryBaselineEntry {
        BoxConstraints constraints;
        TextBaseline baseline;
        std::optional<double> value;
    };
    std::vector<DryBaselineEntry> dryBaselines_;
    std::optional<std::optional<double>> baselines_[2];
};

// Lays out or measures a child; render boxes take one of the two to share their sizing routine.
using ChildLayouter = Size (*)(RenderBox& child, const BoxConstraints& constraints);
using ChildBaselineGetter = std::optional<double> (*)(RenderBox& child, const BoxConstraints& constraints,
                                                      TextBaseline baseline);

struct ChildLayoutHelper {
    // Real layout (the parent uses the size).
    static Size layoutChild(RenderBox& child, const BoxConstraints& constraints) {
        child.layout(constraints, true);
        return child.size();
    }
    static Size dryLayoutChild(RenderBox& child, const BoxConstraints& constraints) {
        return child.getDryLayout(constraints);
    }
    // The child's baseline after a real layout under `constraints`.
    static std::optional<double> getBaseline(RenderBox& child, const BoxConstraints& /*constraints*/,
                                             TextBaseline baseline) {
        return child.getDistanceToBaseline(baseline, true);
    }
    static std::optional<double> getDryBaseline(RenderBox& child, const BoxConstraints& constraints,
                                                TextBaseline baseline) {
        return child.getDryBaseline(constraints, baseline);
    }
};

// A box with at most one child.
class RenderBoxWithChild : public RenderBox {
public:
    RenderBox* child() const { return child_.get(); }
    const std::shared_ptr<RenderBox>& childPtr() const { return child_; }
    void setChild(std::shared_ptr<RenderBox> child);
    void setChildObject(std::shared_ptr<RenderObject> child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override {
        if (child_) visitor(*child_);
    }

private:
    std::shared_ptr<RenderBox> child_;
};

// A box with an ordered list of children, each with ContainerBoxParentData (or a subclass PD).
class RenderBoxContainerBase : public RenderBox {
public:
    int childCount() const { return static_cast<int>(children_.size()); }
    RenderBox* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    RenderBox* lastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    RenderBox* childAfter(const RenderBox& child) const;
    RenderBox* childBefore(const RenderBox& child) const;
    const std::vector<std::shared_ptr<RenderBox>>& children() const { return children_; }

    void add(std::shared_ptr<RenderBox> child) { insert(std::move(child), lastChild()); }
    void addAll(const std::vector<std::shared_ptr<RenderBox>>& children) {
        for (const auto& c : children) add(c);
    }
    // Inserts after `after` (null: at the front).
    void insert(std::shared_ptr<RenderBox> child, RenderBox* after);
    void remove(RenderBox& child);
    void removeAll();
    void move(RenderBox& child, RenderBox* after);

    void visitChildren(const RenderObjectVisitor& visitor) const override {
        for (const auto& c : children_) visitor(*c);
    }
    void insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after) override;
    void moveChildObject(RenderObject& child, RenderObject* after) override;
    void removeChildObject(RenderObject& child) override { remove(dynamic_cast<RenderBox&>(child)); }

    // Common behaviours.
    std::optional<double> defaultComputeDistanceToFirstActualBaseline(TextBaseline baseline);
    std::optional<double> defaultComputeDistanceToHighestActualBaseline(TextBaseline baseline);
    // Children last to first (the last painted is on top); the first hit ends the search.
    bool defaultHitTestChildren(BoxHitTestResult& result, Offset position);
    void defaultPaint(PaintingContext& context, Offset offset);

protected:
    ContainerBoxParentData& containerData(const RenderBox& child) const;

private:
    void relink();
    int indexOf(const RenderBox& child) const;
    std::vector<std::shared_ptr<RenderBox>> children_;
};

template <class PD>
class RenderBoxContainer : public RenderBoxContainerBase {
public:
    void setupParentData(RenderObject& child) override {
        if (!dynamic_cast<PD*>(child.parentData())) child.setParentData(std::make_unique<PD>());
    }
    static PD& parentDataOf(const RenderBox& child) { return *static_cast<PD*>(child.parentData()); }
};

}  // namespace ui
