#include "toolkit/rendering/layer_link.h"

#include <cmath>

#include "toolkit/rendering/painting_context.h"

namespace ui {

// ------------------------------------------------------------------ LayerLink

bool LayerLink::linked() const {
    return target_ != nullptr && target_->attached();
}

std::optional<Size> LayerLink::targetSize() const {
    if (!linked() || !target_->hasSize()) return std::nullopt;
    return target_->size();
}

// ------------------------------------------------------------------ RenderTransformTarget

RenderTransformTarget::~RenderTransformTarget() {
    release();
}

void RenderTransformTarget::claim() {
    if (link_) link_->target_ = this;
}

void RenderTransformTarget::release() {
    if (link_ && link_->target_ == this) link_->target_ = nullptr;
}

void RenderTransformTarget::setLink(LayerLinkPtr link) {
    if (link_ == link) return;
    release();
    link_ = std::move(link);
    if (attached()) claim();
    // Followers notice the change once layout settles.
    markNeedsPaint();
}

void RenderTransformTarget::attach(PipelineOwner& owner) {
    RenderProxyBox::attach(owner);
    claim();
}

void RenderTransformTarget::detach() {
    release();
    RenderProxyBox::detach();
}

// ------------------------------------------------------------------ RenderTransformFollower

RenderTransformFollower::~RenderTransformFollower() {
    if (removeCheck_) removeCheck_();
}

void RenderTransformFollower::setConfiguration(FollowerConfiguration configuration) {
    if (configuration_ == configuration) return;
    configuration_ = std::move(configuration);
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderTransformFollower::attach(PipelineOwner& owner) {
    RenderProxyBox::attach(owner);
    if (removeCheck_) removeCheck_();
    removeCheck_ = owner.addLayoutSettledCheck([this] { checkTarget(); });
}

void RenderTransformFollower::detach() {
    if (removeCheck_) removeCheck_();
    removeCheck_ = nullptr;
    painted_.reset();
    RenderProxyBox::detach();
}

std::optional<Matrix4> RenderTransformFollower::followerTransform() const {
    const LayerLinkPtr& link = configuration_.link;
    if (!link || !attached() || !hasSize()) return std::nullopt;
    const RenderTransformTarget* target = link->target();
    // A target in another window's tree (or detached) cannot be followed.
    if (!target || target->owner() != owner() || !target->hasSize()) return std::nullopt;
    const std::optional<Matrix4> rootToFollower = getTransformTo(nullptr).inverted();
    if (!rootToFollower) return std::nullopt;
    Matrix4 transform = *rootToFollower * target->getTransformTo(nullptr);
    const Offset targetPoint = configuration_.targetAnchor.alongSize(target->size()) + configuration_.offset;
    const Offset followerPoint = configuration_.followerAnchor.alongSize(size());
    transform.translate(targetPoint.dx, targetPoint.dy);
    transform.translate(-followerPoint.dx, -followerPoint.dy);
    for (double v : transform.storage()) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    return transform;
}

std::optional<Matrix4> RenderTransformFollower::paintTransform() const {
    if (auto linked = followerTransform()) return linked;
    if (!configuration_.showWhenUnlinked) return std::nullopt;
    return Matrix4::translationValues(configuration_.offset.dx, configuration_.offset.dy);
}

void RenderTransformFollower::checkTarget() {
    if (!painted_) return;  // not painted yet: the first paint computes it
    if (*painted_ != paintTransform()) {
        markNeedsPaint();
        markNeedsSemanticsUpdate();
    }
}

bool RenderTransformFollower::hitTest(BoxHitTestResult& result, Offset position) {
    // The child is painted elsewhere: only its own bounds count.
    return hitTestChildren(result, position);
}

bool RenderTransformFollower::hitTestChildren(BoxHitTestResult& result, Offset position) {
    const std::optional<Matrix4> transform = paintTransform();
    if (!transform) return false;
    return result.addWithPaintTransform(transform, position, [this](BoxHitTestResult& r, Offset p) {
        return RenderProxyBox::hitTestChildren(r, p);
    });
}

void RenderTransformFollower::applyPaintTransform(const RenderObject&, Matrix4& transform) const {
    if (auto t = paintTransform()) transform.multiply(*t);
}

bool RenderTransformFollower::paintsChild(const RenderObject&) const {
    return paintTransform().has_value();
}

void RenderTransformFollower::visitChildrenForSemantics(const RenderObjectVisitor& visitor) const {
    if (paintTransform()) RenderProxyBox::visitChildrenForSemantics(visitor);
}

void RenderTransformFollower::paint(PaintingContext& context, Offset offset) {
    const std::optional<Matrix4> transform = paintTransform();
    painted_ = transform;
    if (!child() || !transform) {
        transformLayer_.reset();
        return;
    }
    if (transform->isTranslationOnly()) {
        transformLayer_.reset();
        RenderProxyBox::paint(context, offset + transform->getTranslation());
        return;
    }
    const double det = transform->determinant();
    if (det == 0 || !std::isfinite(det)) {
        transformLayer_.reset();
        return;
    }
    transformLayer_ = context.pushTransform(
        needsCompositing(), offset, *transform,
        [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); },
        std::dynamic_pointer_cast<TransformLayer>(transformLayer_));
}

}  // namespace ui
