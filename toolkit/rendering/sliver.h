#pragma once
// Slivers: render objects that lay out a stretch of scrolling content inside a viewport. A viewport lays
// its slivers out one after another with SliverConstraints (how far the content is scrolled past this
// sliver's start, how much of the viewport and of the cache area is left), and each answers with a
// SliverGeometry (how long it is in scroll coordinates, how much of it is painted, whether the scroll
// offset must be corrected because content before the viewport turned out to have another size).
//
// Coordinates: a sliver paints into a box as wide as the cross axis and as long as its paint extent,
// with the main axis running along the constraints' axis direction (for `up` the content runs from the
// bottom of that box towards its top). Hit testing uses main and cross axis positions in that box.
//
// Slivers can also be laid out by hand, under a box (a column that lays out only the visible part of a
// long list):
//
//   sliver.layout(SliverConstraints{.axisDirection = AxisDirection::down, .scrollOffset = 400,
//                                    .remainingPaintExtent = 800, .crossAxisExtent = width,
//                                    .viewportMainAxisExtent = 800, .remainingCacheExtent = 2800}, true);

#include <optional>
#include <string>

#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/viewport_offset.h"

namespace ui {

// Whether a sliver's content grows along the viewport's axis direction (forward) or against it.
enum class GrowthDirection { forward, reverse };

inline AxisDirection applyGrowthDirectionToAxisDirection(AxisDirection axisDirection, GrowthDirection growth) {
    return growth == GrowthDirection::forward ? axisDirection : flipAxisDirection(axisDirection);
}

struct SliverConstraints {
    AxisDirection axisDirection = AxisDirection::down;
    GrowthDirection growthDirection = GrowthDirection::forward;
    ScrollDirection userScrollDirection = ScrollDirection::idle;
    // How far the viewport's leading edge lies past this sliver's start (0 when the sliver starts inside
    // the viewport).
    double scrollOffset = 0;
    // The scroll extent of the slivers before this one.
    double precedingScrollExtent = 0;
    // How much of this sliver's start is covered by earlier slivers that paint beyond their layout.
    double overlap = 0;
    // How much of the viewport is left from this sliver's position on.
    double remainingPaintExtent = 0;
    double crossAxisExtent = 0;
    AxisDirection crossAxisDirection = AxisDirection::right;
    double viewportMainAxisExtent = 0;
    // How much content (visible plus cache) is wanted from this sliver on, starting at cacheOrigin
    // (zero or negative: the cache area before the viewport's leading edge).
    double remainingCacheExtent = 0;
    double cacheOrigin = 0;

    Axis axis() const { return axisDirectionToAxis(axisDirection); }
    // The axis direction with the growth direction applied.
    AxisDirection normalizedAxisDirection() const {
        return applyGrowthDirectionToAxisDirection(axisDirection, growthDirection);
    }
    // Box constraints for a child: the cross axis tight (or between the given bounds), the main axis
    // between `minExtent` and `maxExtent`.
    BoxConstraints asBoxConstraints(double minExtent = 0, double maxExtent = kInfinity,
                                    std::optional<double> crossAxisExtentOverride = std::nullopt) const;
    bool isNormalized() const;
    bool operator==(const SliverConstraints&) const = default;
    std::string describe() const;
};

struct SliverGeometry {
    // How far the content of this sliver reaches in scroll coordinates.
    double scrollExtent = 0;
    // Where painting starts relative to the sliver's layout position (negative: paints before it).
    double paintOrigin = 0;
    // How much of the viewport this sliver paints.
    double paintExtent = 0;
    // How far the next sliver is placed from this one's layout position.
    double layoutExtent = 0;
    // The paint extent if the viewport were unlimited.
    double maxPaintExtent = 0;
    double maxScrollObstructionExtent = 0;
    // Where the sliver answers hit tests, from its paint origin.
    double hitTestExtent = 0;
    // How much of the remaining cache extent this sliver used.
    double cacheExtent = 0;
    bool visible = false;
    bool hasVisualOverflow = false;
    // Non-zero: the viewport must move its scroll offset by this much and lay out again.
    std::optional<double> scrollOffsetCorrection;

    struct Init {
        double scrollExtent = 0;
        double paintOrigin = 0;
        double paintExtent = 0;
        std::optional<double> layoutExtent = std::nullopt;
        double maxPaintExtent = 0;
        double maxScrollObstructionExtent = 0;
        std::optional<double> hitTestExtent = std::nullopt;
        std::optional<bool> visible = std::nullopt;
        bool hasVisualOverflow = false;
        std::optional<double> scrollOffsetCorrection = std::nullopt;
        std::optional<double> cacheExtent = std::nullopt;
    };
    // Fills what is left out the usual way: the layout and hit-test extents follow the paint extent, the
    // cache extent the layout extent, and the sliver is visible when it paints something.
    static SliverGeometry make(const Init& init);
    static SliverGeometry zero() { return {}; }
    bool operator==(const SliverGeometry&) const = default;
    std::string describe() const;
};

// Where a viewport paints each of its slivers.
class SliverPhysicalParentData : public ParentData {
public:
    Offset paintOffset;
};

// The hit-test result slivers use: box results, whose transform bookkeeping maps into the boxes the
// slivers lay out.
using SliverHitTestResult = BoxHitTestResult;

class RenderSliver : public RenderObject {
public:
    // Lays the sliver out; with `parentUsesSize` false the parent does not depend on the geometry.
    void layout(const SliverConstraints& constraints, bool parentUsesSize = false);
    bool hasConstraints() const { return constraints_.has_value(); }
    // Throws std::logic_error naming the sliver before the first layout.
    const SliverConstraints& constraints() const;
    bool hasGeometry() const { return geometry_.has_value(); }
    const SliverGeometry& geometry() const;
    void markNeedsLayout() override;

    // The painted box: cross axis extent by paint extent, in the sliver's paint coordinates.
    Rect paintBounds() const override;
    Rect semanticBounds() const override { return paintBounds(); }

    // Hit tests at a main and cross axis position in the painted box; adds this sliver when it or a
    // child is hit.
    virtual bool hitTest(SliverHitTestResult& result, double mainAxisPosition, double crossAxisPosition);
    virtual bool hitTestSelf(double /*mainAxisPosition*/, double /*crossAxisPosition*/) { return false; }
    virtual bool hitTestChildren(SliverHitTestResult& /*result*/, double /*mainAxisPosition*/,
                                 double /*crossAxisPosition*/) {
        return false;
    }

    // Where a child starts along the main axis, relative to the sliver's visible leading edge (negative
    // when it starts before the viewport).
    virtual double childMainAxisPosition(const RenderObject& /*child*/) const { return 0; }
    virtual double childCrossAxisPosition(const RenderObject& /*child*/) const { return 0; }
    // Where a child starts in the sliver's content, in scroll coordinates (independent of scrolling).
    virtual double childScrollOffset(const RenderObject& /*child*/) const { return 0; }

    // How much of the range [from, to) (in this sliver's scroll coordinates) lies in the visible part,
    // and in the cache area.
    double calculatePaintOffset(const SliverConstraints& constraints, double from, double to) const;
    double calculateCacheOffset(const SliverConstraints& constraints, double from, double to) const;

    // --- box children laid out along the main axis
    // The paint offset of a box child from its main and cross axis positions.
    Offset boxChildPaintOffset(const RenderBox& child) const;
    bool hitTestBoxChild(SliverHitTestResult& result, RenderBox& child, double mainAxisPosition,
                         double crossAxisPosition);
    // The point in the painted box at a main and cross axis position, and back.
    Offset paintPointFor(double mainAxisPosition, double crossAxisPosition) const;
    void mainAndCrossFor(Offset paintPoint, double& mainAxisPosition, double& crossAxisPosition) const;

protected:
    void setGeometry(const SliverGeometry& geometry) { geometry_ = geometry; }
    void checkLayoutResult() override;
    void recoverFromFailedLayout() override;

private:
    std::optional<SliverConstraints> constraints_;
    std::optional<SliverGeometry> geometry_;
};

// A sliver showing one box: the box is laid out with the cross axis tight and the main axis unbounded,
// and scrolls along with the content.
class RenderSliverToBoxAdapter : public RenderSliver {
public:
    RenderBox* child() const { return child_.get(); }
    void setChild(std::shared_ptr<RenderBox> child);
    void setChildObject(std::shared_ptr<RenderObject> child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override {
        if (child_) visitor(*child_);
    }
    void setupParentData(RenderObject& child) override;
    void performLayout() override;
    void paint(PaintingContext& context, Offset offset) override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    bool hitTestChildren(SliverHitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;
    double childMainAxisPosition(const RenderObject& child) const override;
    double childScrollOffset(const RenderObject& /*child*/) const override { return 0; }

private:
    std::shared_ptr<RenderBox> child_;
};

// Insets a child sliver: the padding scrolls with the content and takes part in its scroll extent.
class RenderSliverPadding : public RenderSliver {
public:
    explicit RenderSliverPadding(EdgeInsetsGeometry padding = {}, TextDirection textDirection = TextDirection::ltr);
    void setPadding(const EdgeInsetsGeometry& padding);
    void setTextDirection(TextDirection direction);
    RenderSliver* child() const { return child_.get(); }
    void setChild(std::shared_ptr<RenderSliver> child);
    void setChildObject(std::shared_ptr<RenderObject> child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override {
        if (child_) visitor(*child_);
    }
    void setupParentData(RenderObject& child) override;
    void performLayout() override;
    void paint(PaintingContext& context, Offset offset) override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    bool hitTestChildren(SliverHitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;
    double childMainAxisPosition(const RenderObject& child) const override;
    double childCrossAxisPosition(const RenderObject& child) const override;
    double childScrollOffset(const RenderObject& child) const override;

private:
    EdgeInsets resolved() const { return padding_.resolve(textDirection_); }
    double beforePadding() const;
    double afterPadding() const;
    double crossAxisBeforePadding() const;
    double crossAxisPadding() const;
    Offset childPaintOffset() const;

    EdgeInsetsGeometry padding_;
    TextDirection textDirection_;
    std::shared_ptr<RenderSliver> child_;
};

}  // namespace ui
