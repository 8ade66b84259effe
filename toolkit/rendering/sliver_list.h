#pragma once
// Lazy lists of boxes as slivers. The list lays out only the children that lie in the visible part of
// its viewport plus the cache area before and after it; a child manager (the list's element) builds
// children on demand during layout and removes those that fell out of range. A child whose parent data
// asks to be kept alive is not removed: it leaves the list but stays attached (with its element and
// state) in a keep-alive bucket until it is needed again or stops asking.
//
// - RenderSliverList: children of any extent, measured as they are laid out. Where children before the
//   visible range were never measured (a jump, or offsets forgotten after a width change) the list
//   measures them again, and reports a scroll-offset correction when the content before the viewport
//   turns out to be longer or shorter than assumed. A jump far past the measured children of a list
//   of known length starts at the child estimated from their average extent, without building the
//   ones in between.
// - RenderSliverFixedExtentList: every child has the same extent, so the visible range is computed.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/rendering/sliver.h"

namespace ui {

// Parent data a keep-alive wrapper writes: whether the child asks to be kept when out of range.
class KeepAliveParentData : public ParentData {
public:
    bool keepAlive = false;
    virtual bool keptAlive() const { return false; }
};

class SliverMultiBoxAdaptorParentData : public KeepAliveParentData {
public:
    int index = 0;
    // Where the child starts in the list's scroll coordinates; absent when it must be measured again.
    std::optional<double> layoutOffset;
    bool keptAlive() const override { return keptAlive_; }

private:
    friend class RenderSliverMultiBoxAdaptor;
    bool keptAlive_ = false;
};

// What a lazy list asks of whoever builds its children (the list's element).
class RenderSliverBoxChildManager {
public:
    virtual ~RenderSliverBoxChildManager() = default;
    // Builds the child for `index` and inserts its box after `after` (at the front when null). Adds
    // nothing when the list has no child at that index.
    virtual void createChild(int index, RenderBox* after) = 0;
    // Removes the child (its element is unmounted).
    virtual void removeChild(RenderBox& child) = 0;
    // The list's scroll extent estimated from the children laid out so far.
    virtual double estimateMaxScrollOffset(const SliverConstraints& constraints, int firstIndex, int lastIndex,
                                           double leadingScrollOffset, double trailingScrollOffset) = 0;
    // The number of children, when known.
    virtual std::optional<int> childCount() const = 0;
    // A child's box was inserted: its parent data gets its index here.
    virtual void didAdoptChild(RenderBox& child) = 0;
    virtual void didStartLayout() {}
    virtual void didFinishLayout() {}
};

class RenderSliverMultiBoxAdaptor : public RenderSliver {
public:
    explicit RenderSliverMultiBoxAdaptor(RenderSliverBoxChildManager* childManager)
        : childManager_(childManager) {}

    // --- children (in index order; kept-alive ones are not among them)
    RenderBox* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    RenderBox* lastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    RenderBox* childAfter(const RenderBox& child) const;
    RenderBox* childBefore(const RenderBox& child) const;
    const std::vector<std::shared_ptr<RenderBox>>& children() const { return children_; }
    std::size_t keepAliveCount() const { return keepAliveBucket_.size(); }
    // The kept-alive child of `index`, if any.
    RenderBox* keptAliveChild(int index) const;
    static int indexOf(const RenderBox& child);
    static SliverMultiBoxAdaptorParentData& parentDataOf(const RenderBox& child);

    // Element protocol: insert after `after` (front when null), move, remove.
    void insert(std::shared_ptr<RenderBox> child, RenderBox* after);
    void move(RenderBox& child, RenderBox* after);
    void remove(RenderBox& child);
    void insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after) override;
    void moveChildObject(RenderObject& child, RenderObject* after) override;
    void removeChildObject(RenderObject& child) override;

    // Forgets where every child starts, so that the next layout measures them again (after the cross
    // axis extent changed, say).
    void clearLayoutOffsets();

    void setupParentData(RenderObject& child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override;
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override;
    bool paintsChild(const RenderObject& child) const override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    void paint(PaintingContext& context, Offset offset) override;
    bool hitTestChildren(SliverHitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;
    double childMainAxisPosition(const RenderObject& child) const override;
    double childScrollOffset(const RenderObject& child) const override;
    void dispose() override;

protected:
    RenderSliverBoxChildManager* childManager() const { return childManager_; }
    double paintExtentOf(const RenderBox& child) const;
    // Puts the child of `index` first (obtained from the bucket or built); false when there is none.
    bool addInitialChild(int index = 0, double layoutOffset = 0);
    // Obtains and lays out the child before the first one; null when there is none.
    RenderBox* insertAndLayoutLeadingChild(const BoxConstraints& childConstraints, bool parentUsesSize = false);
    // Obtains and lays out the child after `after`; null when there is none.
    RenderBox* insertAndLayoutChild(const BoxConstraints& childConstraints, RenderBox* after,
                                    bool parentUsesSize = false);
    // Removes (or keeps alive) `leading` children from the front and `trailing` from the back, and
    // removes kept-alive children that no longer ask to be kept.
    void collectGarbage(int leading, int trailing);
    void startLayout();
    void finishLayout();

private:
    void createOrObtainChild(int index, RenderBox* after);
    void destroyOrCacheChild(RenderBox& child);
    std::size_t positionOf(const RenderBox& child) const;

    RenderSliverBoxChildManager* childManager_;
    std::vector<std::shared_ptr<RenderBox>> children_;
    std::map<int, std::shared_ptr<RenderBox>> keepAliveBucket_;
};

class RenderSliverList : public RenderSliverMultiBoxAdaptor {
public:
    using RenderSliverMultiBoxAdaptor::RenderSliverMultiBoxAdaptor;
    void performLayout() override;

private:
    // When `scrollOffset` lies far past (forward) or before the measured children of a list of known
    // length (more than `remainingExtent` and more than some fifty average rows): replaces the
    // children by the one estimated to lie there and answers its offset.
    std::optional<double> estimateJump(double scrollOffset, double remainingExtent, bool forward);
};

class RenderSliverFixedExtentList : public RenderSliverMultiBoxAdaptor {
public:
    RenderSliverFixedExtentList(RenderSliverBoxChildManager* childManager, double itemExtent);
    double itemExtent() const { return itemExtent_; }
    void setItemExtent(double extent);
    void performLayout() override;

private:
    double itemExtent_;
};

}  // namespace ui
