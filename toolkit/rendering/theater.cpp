#include "toolkit/rendering/theater.h"

#include <algorithm>

#include "toolkit/rendering/painting_context.h"

namespace ui {

void RenderTheater::setSkipCount(int count) {
    count = std::max(0, count);
    if (skipCount_ == count) return;
    skipCount_ = count;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderTheater::setClipBehavior(Clip clip) {
    if (clipBehavior_ == clip) return;
    clipBehavior_ = clip;
    markNeedsPaint();
}

void RenderTheater::setTextDirection(TextDirection direction) {
    if (textDirection_ == direction) return;
    textDirection_ = direction;
    markNeedsLayout();
}

void RenderTheater::addOverlayChild(std::shared_ptr<RenderBox> child, const RenderObject* portal) {
    if (!child) return;
    if (child->parent()) throw std::logic_error(child->describe() + " already has a parent");
    std::weak_ptr<HitTestTarget> weakPortal;
    if (portal) weakPortal = const_cast<RenderObject*>(portal)->weak_from_this();
    overlayChildren_.push_back({child, std::move(weakPortal)});
    adoptChild(*child);
}

void RenderTheater::removeOverlayChild(RenderBox& child) {
    auto it = std::find_if(overlayChildren_.begin(), overlayChildren_.end(),
                           [&](const OverlayChild& c) { return c.box.get() == &child; });
    if (it == overlayChildren_.end()) return;
    std::shared_ptr<RenderBox> keep = it->box;
    overlayChildren_.erase(it);
    dropChild(child);
}

void RenderTheater::visitChildren(const RenderObjectVisitor& visitor) const {
    RenderBoxContainer<StackParentData>::visitChildren(visitor);
    for (const auto& c : overlayChildren_) visitor(*c.box);
}

RenderBox* RenderTheater::entryHolding(const RenderObject& object) const {
    const RenderObject* node = &object;
    while (node && node->parent() != this) node = node->parent();
    if (!node) return nullptr;
    auto* box = const_cast<RenderBox*>(dynamic_cast<const RenderBox*>(node));
    // An overlay child is not an entry.
    for (const auto& c : overlayChildren_) {
        if (c.box.get() == box) return nullptr;
    }
    return box;
}

bool RenderTheater::isOnstage(const RenderBox& entry) const {
    int index = 0;
    for (RenderBox* child = firstChild(); child; child = childAfter(*child), ++index) {
        if (child == &entry) return index >= skipCount_;
    }
    return false;
}

RenderBox* RenderTheater::hostOf(const OverlayChild& child) const {
    auto portal = std::dynamic_pointer_cast<RenderObject>(child.portal.lock());
    if (!portal) return nullptr;
    RenderBox* entry = entryHolding(*portal);
    // The portal itself may sit in an overlay child (a popover opened from a popover).
    if (!entry) {
        const RenderObject* node = portal.get();
        while (node && node->parent() != this) node = node->parent();
        for (const auto& other : overlayChildren_) {
            if (node && other.box.get() == node && &other != &child) return hostOf(other);
        }
        return nullptr;
    }
    return isOnstage(*entry) ? entry : nullptr;
}

bool RenderTheater::paintsChild(const RenderObject& child) const {
    for (const auto& c : overlayChildren_) {
        if (c.box.get() == &child) return hostOf(c) != nullptr;
    }
    return isOnstage(static_cast<const RenderBox&>(child));
}

void RenderTheater::visitChildrenForSemantics(const RenderObjectVisitor& visitor) const {
    int index = 0;
    for (RenderBox* child = firstChild(); child; child = childAfter(*child), ++index) {
        if (index < skipCount_) continue;
        visitor(*child);
        for (const auto& c : overlayChildren_) {
            if (hostOf(c) == child) visitor(*c.box);
        }
    }
}

Size RenderTheater::computeDryLayout(const BoxConstraints& constraints) {
    return constraints.biggest().isFinite() ? constraints.biggest() : constraints.smallest();
}

void RenderTheater::performLayout() {
    const Size theaterSize = size();
    const BoxConstraints tight = BoxConstraints::tight(theaterSize);
    const Alignment alignment = AlignmentDirectional::topStart().resolve(textDirection_);
    for (RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        StackParentData& data = parentDataOf(*child);
        if (data.isPositioned()) {
            RenderStack::layoutPositionedChild(*child, data, theaterSize, alignment);
        } else {
            child->layout(tight);
            data.offset = {};
        }
    }
    for (const auto& c : overlayChildren_) {
        c.box->layout(tight);
        if (auto* data = dynamic_cast<BoxParentData*>(c.box->parentData())) data->offset = {};
    }
}

bool RenderTheater::hitTestChildren(BoxHitTestResult& result, Offset position) {
    std::vector<RenderBox*> order;
    int index = 0;
    for (RenderBox* child = firstChild(); child; child = childAfter(*child), ++index) {
        if (index < skipCount_) continue;
        order.push_back(child);
        for (const auto& c : overlayChildren_) {
            if (hostOf(c) == child) order.push_back(c.box.get());
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RenderBox& child = **it;
        const Offset childOffset = static_cast<BoxParentData*>(child.parentData())->offset;
        const bool hit = result.addWithPaintOffset(
            childOffset, position, [&child](BoxHitTestResult& r, Offset p) { return child.hitTest(r, p); });
        if (hit) return true;
    }
    return false;
}

void RenderTheater::paintContents(PaintingContext& context, Offset offset) {
    int index = 0;
    for (RenderBox* child = firstChild(); child; child = childAfter(*child), ++index) {
        if (index < skipCount_) continue;
        context.paintChild(*child, parentDataOf(*child).offset + offset);
        for (const auto& c : overlayChildren_) {
            if (hostOf(c) == child) context.paintChild(*c.box, offset);
        }
    }
}

void RenderTheater::paint(PaintingContext& context, Offset offset) {
    if (clipBehavior_ == Clip::none) {
        clipLayer_.reset();
        paintContents(context, offset);
        return;
    }
    clipLayer_ = context.pushClipRect(
        needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
        [this](PaintingContext& c, Offset o) { paintContents(c, o); }, clipBehavior_,
        std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
}

}  // namespace ui
