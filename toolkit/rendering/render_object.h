#pragma once
// Render objects: the retained tree that lays out, paints, hit tests and describes semantics.
//
// Layout: a parent lays a child out with constraints and says whether it will use the child's size.
// A child whose parent does not use its size, whose constraints are tight, or which is sized by its
// parent alone is a relayout boundary: when something inside it changes, layout restarts there and
// nothing above it is laid out again.
//
// Painting: every render object paints into a PaintingContext. A repaint boundary paints into its own
// retained layer, reused while only its neighbours repaint. Render objects that push layers (opacity,
// clips, transforms) keep them between frames so a property change (an opacity's alpha) can update the
// layer without repainting what is inside it.
//
// Invalidation (markNeedsLayout/Paint/CompositingBitsUpdate/SemanticsUpdate) is cheap to repeat, and
// setters call it only when a value actually changed.
//
// Render objects are shared (std::shared_ptr): a parent holds its children, an element holds the
// render object it configures, and a hit-test path keeps its targets alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/render_object_creator.h"

namespace ui {

class PipelineOwner;
class PaintingContext;
class ContainerLayer;
class OffsetLayer;
class SemanticsConfiguration;
class SemanticsOwner;
class RenderObject;

// Data a parent stores on each child (offsets, flex factors, sibling links).
class ParentData {
public:
    virtual ~ParentData() = default;
    // Called when the child is dropped by its parent.
    virtual void detach() {}
};

using RenderObjectVisitor = std::function<void(RenderObject&)>;

class RenderObject : public HitTestTarget {
public:
    RenderObject();
    ~RenderObject() override;
    RenderObject(const RenderObject&) = delete;
    RenderObject& operator=(const RenderObject&) = delete;

    // A number no other render object of the process has or will have (addresses can be reused).
    std::uint64_t serial() const { return serial_; }

    // --- tree
    RenderObject* parent() const { return parent_; }
    int depth() const { return depth_; }
    PipelineOwner* owner() const { return owner_; }
    bool attached() const { return owner_ != nullptr; }
    ParentData* parentData() const { return parentData_.get(); }
    template <class T>
    T* parentDataAs() const {
        return dynamic_cast<T*>(parentData_.get());
    }
    void setParentData(std::unique_ptr<ParentData> data) { parentData_ = std::move(data); }
    // Gives `child` the parent data this parent uses; foreign parent data is replaced by a fresh record.
    virtual void setupParentData(RenderObject& child);
    virtual void visitChildren(const RenderObjectVisitor& /*visitor*/) const {}
    virtual void attach(PipelineOwner& owner);
    virtual void detach();
    // Whether this object is `ancestor` or lies under it.
    bool isDescendantOf(const RenderObject* ancestor) const;

    // --- child management used by elements (single child, ordered children). The defaults throw:
    // a render object that has no such children does not accept them.
    virtual void setChildObject(std::shared_ptr<RenderObject> child);
    virtual void insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after);
    virtual void moveChildObject(RenderObject& child, RenderObject* after);
    virtual void removeChildObject(RenderObject& child);

    // --- layout
    bool needsLayout() const { return needsLayout_; }
    RenderObject* relayoutBoundary() const { return relayoutBoundary_; }
    virtual void markNeedsLayout();
    void markParentNeedsLayout();
    // For a child whose sizedByParent() answer changed.
    void markNeedsLayoutForSizedByParentChange();
    // True when the size depends on the constraints only (performResize computes it).
    virtual bool sizedByParent() const { return false; }
    virtual void performResize() {}
    virtual void performLayout() = 0;
    // Runs `callback` during this object's layout with permission to change the subtree below it
    // (build children for the constraints, lay a child out again after a correction).
    void invokeLayoutCallback(const std::function<void()>& callback);
    // Root only: marks the first layout, and the first paint into `rootLayer`.
    void scheduleInitialLayout();
    void scheduleInitialPaint(std::shared_ptr<ContainerLayer> rootLayer);
    std::uint64_t layoutCount() const { return layoutCount_; }
    // A short unique description: type name and a 5-digit hash ("RenderFlex#0a3f1").
    std::string describe() const;
    std::string shortHash() const;
    // describe() followed by the creator's owner chain when there is one, for error messages.
    std::string describeForError() const;
    const RenderObjectCreator* creator() const { return creator_; }
    void setCreator(const RenderObjectCreator* creator) { creator_ = creator; }

    // --- lifetime
    // Called once when the view that created this object leaves the tree for good. Overrides drop
    // callbacks into views and states (and call this); a disposed object receives no pointer events
    // even while a pointer's hit path still holds it.
    virtual void dispose();
    bool disposed() const { return disposed_; }
    bool receivesPointerEvents() const override { return attached() && !disposed_; }

    // --- painting and compositing
    virtual bool isRepaintBoundary() const { return false; }
    virtual bool alwaysNeedsCompositing() const { return false; }
    bool needsCompositing() const { return needsCompositing_; }
    bool needsPaint() const { return needsPaint_; }
    void markNeedsCompositingBitsUpdate();
    void markNeedsPaint();
    // A repaint boundary whose own layer properties changed (an opacity's alpha) but whose content did
    // not: flushPaint updates the layer without painting anything.
    void markNeedsCompositedLayerUpdate();
    // The retained layer (repaint boundaries: their OffsetLayer; others: a layer they pushed).
    const std::shared_ptr<ContainerLayer>& layer() const { return layer_; }
    void setLayer(std::shared_ptr<ContainerLayer> layer) { layer_ = std::move(layer); }
    // Repaint boundaries: the layer to paint into, reusing `oldLayer` when given. Override to return a
    // specialised OffsetLayer (OpacityLayer) whose properties are set here.
    virtual std::shared_ptr<OffsetLayer> updateCompositedLayer(std::shared_ptr<OffsetLayer> oldLayer);
    virtual void paint(PaintingContext& /*context*/, Offset /*offset*/) {}
    // Where this object paints, in its own coordinates (for layer bounds and recordings).
    virtual Rect paintBounds() const = 0;
    virtual Rect semanticBounds() const = 0;
    // Applies the transform this object paints `child` with (child to parent) onto `transform`.
    virtual void applyPaintTransform(const RenderObject& child, Matrix4& transform) const;
    virtual bool paintsChild(const RenderObject& /*child*/) const { return true; }
    // The transform from this object's coordinates to `ancestor`'s (null: the root's).
    Matrix4 getTransformTo(const RenderObject* ancestor) const;
    std::uint64_t paintCount() const { return paintCount_; }

    // --- semantics
    virtual void describeSemanticsConfiguration(SemanticsConfiguration& /*config*/) const {}
    // Children in semantics order (default: visitChildren). Exclusion views visit none.
    virtual void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const {
        visitChildren(visitor);
    }
    void markNeedsSemanticsUpdate();

    // --- framework (PipelineOwner, PaintingContext)
    void layoutWithoutResize();
    void updateCompositingBits();
    void paintWithContext(PaintingContext& context, Offset offset);
    void skippedPaintingOnLayer();
    bool wasRepaintBoundary() const { return wasRepaintBoundary_; }
    bool needsCompositedLayerUpdate() const { return needsCompositedLayerUpdate_; }
    void clearNeedsCompositedLayerUpdate() { needsCompositedLayerUpdate_ = false; }

protected:
    // Subclasses' typed layout entry points call this. `changed` tells whether the constraints differ
    // from the last layout, `tight` whether they allow one size only.
    void layoutCore(bool changed, bool tight, bool parentUsesSize);
    // Adopting and dropping children (keeps depth, ownership of attach state and dirtiness right).
    void adoptChild(RenderObject& child);
    void dropChild(RenderObject& child);
    void redepthChild(RenderObject& child);
    virtual void redepthChildren() {
        visitChildren([this](RenderObject& c) { redepthChild(c); });
    }
    // True while this object runs a layout callback (its subtree may change then).
    bool doingLayoutWithCallback() const { return doingLayoutWithCallback_; }
    // Checks what performLayout produced; throws a layout error naming the view when it is unusable
    // (after putting something usable in its place).
    virtual void checkLayoutResult() {}
    // Gives a node whose layout was cut short by an error something usable to paint and hit test with
    // (a box: a size within its constraints).
    virtual void recoverFromFailedLayout() {}

private:
    friend class PipelineOwner;
    friend class PaintingContext;
    void cleanRelayoutBoundary();
    // After a layout error below this boundary: every node left needing layout is settled as it is, so
    // that painting can go on and a later change lays it out again.
    void settleAfterFailedLayout();
    void propagateRelayoutBoundary();
    void checkCanMutate() const;

    RenderObject* parent_ = nullptr;
    int depth_ = 0;
    PipelineOwner* owner_ = nullptr;
    std::uint64_t serial_;
    std::unique_ptr<ParentData> parentData_;
    RenderObject* relayoutBoundary_ = nullptr;
    bool needsLayout_ = true;
    bool doingLayoutWithCallback_ = false;
    bool needsCompositingBitsUpdate_ = false;
    bool needsCompositing_ = false;
    bool wasRepaintBoundary_ = false;
    bool needsPaint_ = true;
    bool needsCompositedLayerUpdate_ = false;
    bool needsSemanticsUpdate_ = true;
    // Membership in the owner's dirty lists (so detach can leave them in O(1) when not listed).
    bool inLayoutList_ = false;
    bool inCompositingList_ = false;
    bool inPaintList_ = false;
    bool disposed_ = false;
    const RenderObjectCreator* creator_ = nullptr;
    std::shared_ptr<ContainerLayer> layer_;
    std::uint64_t layoutCount_ = 0;
    std::uint64_t paintCount_ = 0;
};

// Runs the layout, compositing-bits, paint and semantics phases over the dirty render objects of one
// tree, each phase in depth order.
class PipelineOwner {
public:
    // `onNeedVisualUpdate` is told whenever something needs a new frame (the host asks for one).
    explicit PipelineOwner(std::function<void()> onNeedVisualUpdate = {});
    ~PipelineOwner();
    PipelineOwner(const PipelineOwner&) = delete;
    PipelineOwner& operator=(const PipelineOwner&) = delete;

    void setOnNeedVisualUpdate(std::function<void()> callback) { onNeedVisualUpdate_ = std::move(callback); }
    void requestVisualUpdate();

    RenderObject* rootNode() const { return rootNode_; }
    // Attaches the root (detaching the previous one).
    void setRootNode(RenderObject* root);

    void flushLayout();
    void flushCompositingBits();
    void flushPaint();
    void flushSemantics();

    // Render objects that depend on where another one ended up (a follower pinned to its target, an
    // overlay child built from its anchor's size) register a check that runs once the dirty nodes are
    // laid out. A check may mark work: paint is served by this frame, and layout is run again (a few
    // rounds at most) for what it marked.
    [[nodiscard]] std::function<void()> addLayoutSettledCheck(std::function<void()> check);

    // Semantics are only built while enabled (a test or the accessibility bridge asks for them).
    void setSemanticsEnabled(bool enabled);
    SemanticsOwner* semanticsOwner() const { return semanticsOwner_.get(); }

    bool debugDoingLayout() const { return doingLayout_; }
    bool debugDoingPaint() const { return doingPaint_; }
    bool hasDirtyNodes() const;

    // Checks the invariants that keep frames correct, between frames: every node that needs layout or
    // paint can be reached from the lists that will serve it (a node that needs paint and is painted by
    // its parent has a dirty parent, up to a repaint boundary in the paint list), and no node in the
    // tree is disposed or belongs to another owner. Returns one line per problem, naming the node and
    // the views that made it.
    std::vector<std::string> debugCheckInvariants() const;

private:
    friend class RenderObject;
    void removeFromLists(RenderObject& node);

    std::function<void()> onNeedVisualUpdate_;
    RenderObject* rootNode_ = nullptr;
    std::vector<RenderObject*> nodesNeedingLayout_;
    std::vector<RenderObject*> nodesNeedingCompositingBitsUpdate_;
    std::vector<RenderObject*> nodesNeedingPaint_;
    struct SettledCheck {
        std::function<void()> check;
        bool removed = false;
    };
    std::shared_ptr<std::vector<std::shared_ptr<SettledCheck>>> settledChecks_ =
        std::make_shared<std::vector<std::shared_ptr<SettledCheck>>>();
    bool semanticsDirty_ = false;
    std::unique_ptr<SemanticsOwner> semanticsOwner_;
    bool doingLayout_ = false;
    bool doingPaint_ = false;
    int layoutCallbacks_ = 0;
};

}  // namespace ui
