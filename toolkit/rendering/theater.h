#pragma once
// RenderTheater: the render box of an overlay. It fills the space it is given and stacks its children
// (one per overlay entry) over the whole of it: a child is laid out tightly to the theater's size
// unless it is positioned (stack parent data), in which case it is placed like a positioned stack
// child.
//
// The first `skipCount` children are offstage: they stay laid out (their subtrees keep their state and
// sizes) but are neither painted, hit nor described to semantics.
//
// Overlay children of portals join the theater from wherever their portal is in the tree: each is laid
// out over the whole theater, after the entries, and painted right above the entry that holds its
// portal (so a page's popover stays under a dialog pushed later), in the order they were added; it is
// hidden while that entry is offstage.

#include <memory>
#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/rendering/stack.h"

namespace ui {

class RenderTheater final : public RenderBoxContainer<StackParentData> {
public:
    explicit RenderTheater(int skipCount = 0, Clip clipBehavior = Clip::hardEdge,
                           TextDirection textDirection = TextDirection::ltr)
        : skipCount_(skipCount), clipBehavior_(clipBehavior), textDirection_(textDirection) {}

    int skipCount() const { return skipCount_; }
    void setSkipCount(int count);
    void setClipBehavior(Clip clip);
    void setTextDirection(TextDirection direction);

    // --- overlay children of portals
    // `portal` is the portal's own render object, which tells which entry holds it.
    void addOverlayChild(std::shared_ptr<RenderBox> child, const RenderObject* portal);
    void removeOverlayChild(RenderBox& child);
    std::size_t overlayChildCount() const { return overlayChildren_.size(); }
    // The entry child (direct child of this theater) that holds `object`, or null.
    RenderBox* entryHolding(const RenderObject& object) const;

    void visitChildren(const RenderObjectVisitor& visitor) const override;
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override;
    bool paintsChild(const RenderObject& child) const override;
    bool sizedByParent() const override { return true; }
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    struct OverlayChild {
        std::shared_ptr<RenderBox> box;
        std::weak_ptr<HitTestTarget> portal;
    };
    bool isOnstage(const RenderBox& entry) const;
    // The entry an overlay child is shown with (null: not shown).
    RenderBox* hostOf(const OverlayChild& child) const;
    void paintContents(PaintingContext& context, Offset offset);

    int skipCount_;
    Clip clipBehavior_;
    TextDirection textDirection_;
    std::vector<OverlayChild> overlayChildren_;
    std::shared_ptr<ContainerLayer> clipLayer_;
};

}  // namespace ui
