#pragma once
// Layer links pin one box (the follower, usually in an overlay) to another (the target, usually a
// control in a page), wherever the two sit in the render tree:
//
//   auto link = std::make_shared<LayerLink>();
//   page:    make<TransformTarget>({.link = link, .child = button})
//   overlay: make<TransformFollower>({.link = link, .targetAnchor = Alignment::bottomLeft(),
//                                     .offset = {0, 4}, .child = menu})
//
// The follower paints its child under the target's full transform (a target inside a scaled or
// rotated subtree gives a scaled or rotated follower), with the follower's anchor point on the
// target's anchor point plus the offset. While no target is attached (or it has no size yet) the
// follower is unlinked: it paints and hit tests nothing unless it shows while unlinked, in which case
// its child stays where the follower itself was laid out, shifted by the offset.
//
// The follower compares the target's transform once layout has settled in every frame (a target that
// moves with a scroll, a transition or a new transform repaints its followers in the same frame).

#include <memory>
#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/proxy_box.h"

namespace ui {

class RenderTransformTarget;

// Connects one target with any number of followers. Shared by the views that use it.
class LayerLink {
public:
    LayerLink() = default;
    LayerLink(const LayerLink&) = delete;
    LayerLink& operator=(const LayerLink&) = delete;

    // The attached target (the last one to attach when two share a link), or null.
    RenderTransformTarget* target() const { return target_; }
    bool linked() const;
    // The target's laid-out size (nullopt while unlinked or before its first layout).
    std::optional<Size> targetSize() const;

private:
    friend class RenderTransformTarget;
    RenderTransformTarget* target_ = nullptr;
};
using LayerLinkPtr = std::shared_ptr<LayerLink>;

// The box followers are pinned to. It lays out and paints like its child.
class RenderTransformTarget final : public RenderProxyBox {
public:
    explicit RenderTransformTarget(LayerLinkPtr link) : link_(std::move(link)) {}
    ~RenderTransformTarget() override;
    const LayerLinkPtr& link() const { return link_; }
    void setLink(LayerLinkPtr link);
    void attach(PipelineOwner& owner) override;
    void detach() override;

private:
    void claim();
    void release();
    LayerLinkPtr link_;
};

struct FollowerConfiguration {
    LayerLinkPtr link = nullptr;
    bool showWhenUnlinked = false;
    // Added after the anchor points are matched, in the target's coordinates.
    Offset offset = {};
    // The point of the target the follower is pinned to, and the point of the follower that goes there.
    Alignment targetAnchor = Alignment::topLeft();
    Alignment followerAnchor = Alignment::topLeft();
    bool operator==(const FollowerConfiguration&) const = default;
};

class RenderTransformFollower final : public RenderProxyBox {
public:
    explicit RenderTransformFollower(FollowerConfiguration configuration)
        : configuration_(std::move(configuration)) {}
    ~RenderTransformFollower() override;
    const FollowerConfiguration& configuration() const { return configuration_; }
    void setConfiguration(FollowerConfiguration configuration);

    // The transform the child is painted with (child to this box), or nullopt while unlinked.
    std::optional<Matrix4> followerTransform() const;
    bool linked() const { return followerTransform().has_value(); }

    void attach(PipelineOwner& owner) override;
    void detach() override;
    bool hitTest(BoxHitTestResult& result, Offset position) override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    bool paintsChild(const RenderObject& child) const override;
    void paint(PaintingContext& context, Offset offset) override;
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override;

private:
    // The transform to paint with now: linked, or the unlinked offset when shown while unlinked.
    std::optional<Matrix4> paintTransform() const;
    void checkTarget();
    FollowerConfiguration configuration_;
    // What the last paint used (compared after layout to repaint when the target moved).
    std::optional<std::optional<Matrix4>> painted_;
    std::function<void()> removeCheck_;
    std::shared_ptr<ContainerLayer> transformLayer_;
};

}  // namespace ui
