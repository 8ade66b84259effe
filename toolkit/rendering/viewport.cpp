#include "toolkit/rendering/viewport.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

namespace {

double clampTo(double v, double lo, double hi) {
    if (hi < lo) hi = lo;
    return std::min(std::max(v, lo), hi);
}

// A fixed offset: moves only when told to.
class FixedViewportOffset final : public ViewportOffset {
public:
    explicit FixedViewportOffset(double pixels) : pixels_(pixels) {}
    double pixels() const override { return pixels_; }
    bool hasPixels() const override { return true; }
    bool applyViewportDimension(double) override { return true; }
    bool applyContentDimensions(double, double) override { return true; }
    void correctBy(double correction) override { pixels_ += correction; }
    void jumpTo(double pixels) override {
        if (pixels_ == pixels) return;
        pixels_ = pixels;
        notifyListeners();
    }
    ScrollDirection userScrollDirection() const override { return ScrollDirection::idle; }

private:
    double pixels_;
};

// The main axis extent of a rectangle in `axis`, and its leading edge for `direction`.
double leadingEdge(const Rect& r, AxisDirection direction, Size contentSize) {
    switch (direction) {
        case AxisDirection::down:
            return r.top;
        case AxisDirection::up:
            return contentSize.height - r.bottom;
        case AxisDirection::right:
            return r.left;
        case AxisDirection::left:
            break;
    }
    return contentSize.width - r.right;
}

}  // namespace

std::shared_ptr<ViewportOffset> ViewportOffset::fixed(double value) {
    return std::make_shared<FixedViewportOffset>(value);
}

// ------------------------------------------------------------------ RenderAbstractViewport

RenderAbstractViewport* RenderAbstractViewport::maybeOf(const RenderObject* object) {
    for (RenderObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (auto* viewport = dynamic_cast<RenderAbstractViewport*>(o)) return viewport;
    }
    return nullptr;
}

// ------------------------------------------------------------------ RenderViewportBase

RenderViewportBase::RenderViewportBase(AxisDirection axisDirection, AxisDirection crossAxisDirection,
                                       std::shared_ptr<ViewportOffset> offset, Clip clipBehavior)
    : axisDirection_(axisDirection),
      crossAxisDirection_(crossAxisDirection),
      offset_(offset ? std::move(offset) : ViewportOffset::zero()),
      clipBehavior_(clipBehavior) {}

RenderViewportBase::~RenderViewportBase() {
    if (remover_) remover_();
}

void RenderViewportBase::setAxisDirection(AxisDirection d) {
    if (d == axisDirection_) return;
    axisDirection_ = d;
    markNeedsLayout();
}

void RenderViewportBase::setCrossAxisDirection(AxisDirection d) {
    if (d == crossAxisDirection_) return;
    crossAxisDirection_ = d;
    markNeedsLayout();
}

void RenderViewportBase::setOffset(std::shared_ptr<ViewportOffset> offset) {
    if (!offset) offset = ViewportOffset::zero();
    if (offset == offset_) return;
    if (remover_) {
        remover_();
        remover_ = nullptr;
    }
    offset_ = std::move(offset);
    if (attached()) listen();
    markNeedsLayout();
}

void RenderViewportBase::setClipBehavior(Clip c) {
    if (c == clipBehavior_) return;
    clipBehavior_ = c;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderViewportBase::listen() {
    // The offset may outlive this viewport (a controller keeps it): the listener only reaches the
    // viewport while it is attached, and is removed on detach.
    remover_ = offset_->addListener([this] { offsetChanged(); });
}

void RenderViewportBase::attach(PipelineOwner& owner) {
    RenderAbstractViewport::attach(owner);
    if (!remover_) listen();
}

void RenderViewportBase::detach() {
    if (remover_) {
        remover_();
        remover_ = nullptr;
    }
    RenderAbstractViewport::detach();
}

void RenderViewportBase::dispose() {
    if (remover_) {
        remover_();
        remover_ = nullptr;
    }
    clipLayer_.reset();
    RenderAbstractViewport::dispose();
}

// ------------------------------------------------------------------ RenderViewport

RenderViewport::RenderViewport(AxisDirection axisDirection, AxisDirection crossAxisDirection,
                               std::shared_ptr<ViewportOffset> offset, double cacheExtent, Clip clipBehavior,
                               bool shrinkWrap)
    : RenderViewportBase(axisDirection, crossAxisDirection, std::move(offset), clipBehavior),
      cacheExtent_(std::max(0.0, cacheExtent)),
      shrinkWrap_(shrinkWrap) {}

void RenderViewport::setCacheExtent(double extent) {
    extent = std::isfinite(extent) ? std::max(0.0, extent) : 0.0;
    if (extent == cacheExtent_) return;
    cacheExtent_ = extent;
    markNeedsLayout();
}

void RenderViewport::setShrinkWrap(bool v) {
    if (v == shrinkWrap_) return;
    shrinkWrap_ = v;
    markNeedsLayoutForSizedByParentChange();
}

std::size_t RenderViewport::positionOf(const RenderSliver& child) const {
    for (std::size_t i = 0; i < slivers_.size(); ++i) {
        if (slivers_[i].get() == &child) return i;
    }
    return slivers_.size();
}

void RenderViewport::insert(std::shared_ptr<RenderSliver> child, RenderSliver* after) {
    if (!child) return;
    RenderSliver& sliver = *child;
    std::size_t at = 0;
    if (after) {
        at = positionOf(*after);
        at = at < slivers_.size() ? at + 1 : slivers_.size();
    }
    slivers_.insert(slivers_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    adoptChild(sliver);
}

void RenderViewport::move(RenderSliver& child, RenderSliver* after) {
    const std::size_t from = positionOf(child);
    if (from >= slivers_.size()) return;
    auto keep = std::move(slivers_[from]);
    slivers_.erase(slivers_.begin() + static_cast<std::ptrdiff_t>(from));
    std::size_t at = 0;
    if (after) {
        at = positionOf(*after);
        at = at < slivers_.size() ? at + 1 : slivers_.size();
    }
    slivers_.insert(slivers_.begin() + static_cast<std::ptrdiff_t>(at), std::move(keep));
    markNeedsLayout();
}

void RenderViewport::remove(RenderSliver& child) {
    const std::size_t at = positionOf(child);
    if (at >= slivers_.size()) return;
    auto keep = std::move(slivers_[at]);
    slivers_.erase(slivers_.begin() + static_cast<std::ptrdiff_t>(at));
    dropChild(child);
}

void RenderViewport::insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after) {
    auto sliver = std::dynamic_pointer_cast<RenderSliver>(child);
    if (child && !sliver)
        throw std::invalid_argument("A viewport shows slivers (a list, a box adapter), not " + child->describe());
    insert(std::move(sliver), dynamic_cast<RenderSliver*>(after));
}

void RenderViewport::moveChildObject(RenderObject& child, RenderObject* after) {
    move(static_cast<RenderSliver&>(child), dynamic_cast<RenderSliver*>(after));
}

void RenderViewport::removeChildObject(RenderObject& child) { remove(static_cast<RenderSliver&>(child)); }

void RenderViewport::visitChildren(const RenderObjectVisitor& visitor) const {
    for (const auto& s : slivers_) visitor(*s);
}

void RenderViewport::setupParentData(RenderObject& child) {
    if (!dynamic_cast<SliverPhysicalParentData*>(child.parentData()))
        child.setParentData(std::make_unique<SliverPhysicalParentData>());
}

Size RenderViewport::computeDryLayout(const BoxConstraints& constraints) {
    if (shrinkWrap_) return constraints.smallest();
    return constraints.biggest();
}

void RenderViewport::performResize() { setSize(constraints().biggest()); }

void RenderViewport::performLayout() {
    const BoxConstraints& c = constraints();
    const Axis ax = axis();
    const double crossAxisExtent = ax == Axis::vertical ? c.maxWidth : c.maxHeight;
    double mainAxisExtent = ax == Axis::vertical ? c.maxHeight : c.maxWidth;
    if (!std::isfinite(crossAxisExtent)) {
        if (shrinkWrap_) setSize(c.smallest());
        throw std::logic_error(std::string("A scrolling viewport was given an unbounded ") +
                               (ax == Axis::vertical ? "width" : "height") + ": " + describeForError());
    }
    if (!shrinkWrap_ && !std::isfinite(mainAxisExtent)) {
        throw std::logic_error(std::string("A scrolling viewport was given an unbounded ") +
                               (ax == Axis::vertical ? "height" : "width") +
                               " (put it in a box of bounded size, or let it shrink-wrap its content): " +
                               describeForError());
    }
    ViewportOffset& offset = *this->offset();
    if (!shrinkWrap_) offset.applyViewportDimension(mainAxisExtent);

    double effectiveExtent = mainAxisExtent;
    if (slivers_.empty()) {
        maxScrollExtent_ = 0;
        shrinkWrapExtent_ = 0;
        hasVisualOverflow_ = false;
        if (shrinkWrap_) {
            effectiveExtent = ax == Axis::vertical ? c.constrainHeight(0) : c.constrainWidth(0);
            offset.applyViewportDimension(effectiveExtent);
        }
        offset.applyContentDimensions(0, 0);
    } else {
        // Corrections reported by slivers move the offset and the layout runs again; a content change
        // that moves the offset (a list that got shorter) does too. Ten rounds settle any real case.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const double correction = attemptLayout(mainAxisExtent, crossAxisExtent, offset.pixels());
            if (correction != 0) {
                offset.correctBy(correction);
                continue;
            }
            if (shrinkWrap_) {
                effectiveExtent = ax == Axis::vertical ? c.constrainHeight(shrinkWrapExtent_)
                                                       : c.constrainWidth(shrinkWrapExtent_);
                const bool acceptedViewport = offset.applyViewportDimension(effectiveExtent);
                const bool acceptedContent =
                    offset.applyContentDimensions(0, std::max(0.0, maxScrollExtent_ - effectiveExtent));
                if (acceptedViewport && acceptedContent) break;
            } else if (offset.applyContentDimensions(0, std::max(0.0, maxScrollExtent_ - mainAxisExtent))) {
                break;
            }
        }
    }
    if (shrinkWrap_) setSize(c.constrain(sizeOnAxis(ax, effectiveExtent, crossAxisExtent)));
    // Paint offsets follow from the layout offsets once the size is known.
    for (const auto& s : slivers_) {
        auto* pd = static_cast<SliverPhysicalParentData*>(s->parentData());
        pd->paintOffset = paintOffsetFor(*s, ax == Axis::vertical ? pd->paintOffset.dy : pd->paintOffset.dx);
    }
}

double RenderViewport::attemptLayout(double mainAxisExtent, double crossAxisExtent, double correctedOffset) {
    maxScrollExtent_ = 0;
    shrinkWrapExtent_ = 0;
    hasVisualOverflow_ = false;
    const double centerOffset = -correctedOffset;
    const double reverseRemaining = clampTo(centerOffset, 0, mainAxisExtent);
    const double forwardRemaining = clampTo(mainAxisExtent - centerOffset, 0, mainAxisExtent);
    const double fullCacheExtent = mainAxisExtent + 2 * cacheExtent_;
    const double centerCacheOffset = centerOffset + cacheExtent_;
    double remainingCacheExtent = clampTo(fullCacheExtent - centerCacheOffset, 0, fullCacheExtent);
    double cacheOrigin = clampTo(centerOffset, -cacheExtent_, 0);

    double scrollOffset = std::max(0.0, -centerOffset);
    double layoutOffset = centerOffset >= mainAxisExtent ? centerOffset : reverseRemaining;
    const double initialLayoutOffset = layoutOffset;
    double maxPaintOffset = layoutOffset + std::min(0.0, -centerOffset);
    double precedingScrollExtent = 0;
    const ScrollDirection userDirection = offset()->userScrollDirection();

    for (const auto& sliver : slivers_) {
        const double sliverScrollOffset = scrollOffset <= 0 ? 0 : scrollOffset;
        const double correctedCacheOrigin = std::max(cacheOrigin, -sliverScrollOffset);
        const double cacheExtentCorrection = cacheOrigin - correctedCacheOrigin;
        SliverConstraints sc;
        sc.axisDirection = axisDirection();
        sc.growthDirection = GrowthDirection::forward;
        sc.userScrollDirection = userDirection;
        sc.scrollOffset = sliverScrollOffset;
        sc.precedingScrollExtent = precedingScrollExtent;
        sc.overlap = maxPaintOffset - layoutOffset;
        sc.remainingPaintExtent = std::max(0.0, forwardRemaining - layoutOffset + initialLayoutOffset);
        sc.crossAxisExtent = crossAxisExtent;
        sc.crossAxisDirection = crossAxisDirection();
        sc.viewportMainAxisExtent = mainAxisExtent;
        sc.remainingCacheExtent = std::max(0.0, remainingCacheExtent + cacheExtentCorrection);
        sc.cacheOrigin = correctedCacheOrigin;
        sliver->layout(sc, true);
        const SliverGeometry& g = sliver->geometry();
        if (g.scrollOffsetCorrection && *g.scrollOffsetCorrection != 0) return *g.scrollOffsetCorrection;

        const double effectiveLayoutOffset = layoutOffset + g.paintOrigin;
        auto* pd = static_cast<SliverPhysicalParentData*>(sliver->parentData());
        // The layout offset is kept in the paint offset's main component until the size is known.
        const double placed = (g.visible || scrollOffset > 0) ? effectiveLayoutOffset : -scrollOffset + initialLayoutOffset;
        pd->paintOffset = axis() == Axis::vertical ? Offset{0, placed} : Offset{placed, 0};

        maxPaintOffset = std::max(effectiveLayoutOffset + g.paintExtent, maxPaintOffset);
        scrollOffset -= g.scrollExtent;
        precedingScrollExtent += g.scrollExtent;
        layoutOffset += g.layoutExtent;
        if (g.cacheExtent != 0) {
            remainingCacheExtent -= g.cacheExtent - cacheExtentCorrection;
            cacheOrigin = std::min(correctedCacheOrigin + g.cacheExtent, 0.0);
        }
        maxScrollExtent_ += g.scrollExtent;
        shrinkWrapExtent_ += g.maxPaintExtent;
        if (g.hasVisualOverflow) hasVisualOverflow_ = true;
    }
    if (correctedOffset < 0) hasVisualOverflow_ = true;
    return 0;
}

Offset RenderViewport::paintOffsetFor(const RenderSliver& child, double layoutOffset) const {
    const Size s = size();
    const double extent = child.geometry().paintExtent;
    switch (axisDirection()) {
        case AxisDirection::down:
            return {0, layoutOffset};
        case AxisDirection::up:
            return {0, s.height - layoutOffset - extent};
        case AxisDirection::right:
            return {layoutOffset, 0};
        case AxisDirection::left:
            break;
    }
    return {s.width - layoutOffset - extent, 0};
}

bool RenderViewport::paintsChild(const RenderObject& child) const {
    auto* sliver = dynamic_cast<const RenderSliver*>(&child);
    return sliver && sliver->geometry().visible;
}

void RenderViewport::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
    auto* pd = dynamic_cast<const SliverPhysicalParentData*>(child.parentData());
    if (pd) transform.translate(pd->paintOffset.dx, pd->paintOffset.dy);
}

Rect RenderViewport::paintBounds() const { return Rect::fromOffsetSize({}, size()); }

void RenderViewport::paintContents(PaintingContext& context, Offset offset) {
    // Later slivers first, so that earlier ones (a pinned header) paint on top.
    for (auto it = slivers_.rbegin(); it != slivers_.rend(); ++it) {
        RenderSliver& sliver = **it;
        if (!sliver.geometry().visible) continue;
        auto* pd = static_cast<SliverPhysicalParentData*>(sliver.parentData());
        context.paintChild(sliver, offset + pd->paintOffset);
    }
}

void RenderViewport::paint(PaintingContext& context, Offset offset) {
    if (slivers_.empty()) return;
    if (hasVisualOverflow_ && clipBehavior() != Clip::none) {
        clipLayer() = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
            [this](PaintingContext& ctx, Offset o) { paintContents(ctx, o); }, clipBehavior(), clipLayer());
    } else {
        clipLayer().reset();
        paintContents(context, offset);
    }
}

bool RenderViewport::hitTestChildren(BoxHitTestResult& result, Offset position) {
    for (const auto& s : slivers_) {
        RenderSliver& sliver = *s;
        if (!sliver.geometry().visible) continue;
        auto* pd = static_cast<SliverPhysicalParentData*>(sliver.parentData());
        const bool hit = result.addWithPaintOffset(pd->paintOffset, position, [&](BoxHitTestResult& r, Offset local) {
            double main = 0;
            double cross = 0;
            sliver.mainAndCrossFor(local, main, cross);
            return sliver.hitTest(r, main, cross);
        });
        if (hit) return true;
    }
    return false;
}

RevealedOffset RenderViewport::getOffsetToReveal(const RenderObject& target, double alignment,
                                                 std::optional<Rect> rect) const {
    double leadingScrollOffset = 0;
    const RenderObject* child = &target;
    const RenderBox* pivot = nullptr;
    while (child->parent() != this) {
        const RenderObject* parent = child->parent();
        if (!parent) return {offset()->pixels(), rect.value_or(target.paintBounds())};
        if (auto* box = dynamic_cast<const RenderBox*>(child)) pivot = box;
        if (auto* sliverParent = dynamic_cast<const RenderSliver*>(parent)) {
            leadingScrollOffset += sliverParent->childScrollOffset(*child);
        } else {
            leadingScrollOffset = 0;
        }
        child = parent;
    }
    auto* sliver = dynamic_cast<const RenderSliver*>(child);
    if (!sliver || !pivot || !pivot->hasSize() || !sliver->hasConstraints())
        return {offset()->pixels(), rect.value_or(target.paintBounds())};

    const Rect targetRect = rect.value_or(target.paintBounds());
    const Rect local = target.getTransformTo(pivot).transformRect(targetRect);
    const AxisDirection direction = sliver->constraints().normalizedAxisDirection();
    leadingScrollOffset += leadingEdge(local, direction, pivot->size());
    const double targetMainAxisExtent = axis() == Axis::vertical ? local.height() : local.width();
    leadingScrollOffset += sliver->constraints().precedingScrollExtent;

    const double mainAxisExtent = mainSize(axis(), size());
    const double targetOffset = leadingScrollOffset - (mainAxisExtent - targetMainAxisExtent) * alignment;
    const double difference = offset()->pixels() - targetOffset;
    Rect revealed = target.getTransformTo(this).transformRect(targetRect);
    switch (axisDirection()) {
        case AxisDirection::down:
            revealed = revealed.translate(0, difference);
            break;
        case AxisDirection::up:
            revealed = revealed.translate(0, -difference);
            break;
        case AxisDirection::right:
            revealed = revealed.translate(difference, 0);
            break;
        case AxisDirection::left:
            revealed = revealed.translate(-difference, 0);
            break;
    }
    return {targetOffset, revealed};
}

// ------------------------------------------------------------------ RenderSingleChildViewport

RenderSingleChildViewport::RenderSingleChildViewport(AxisDirection axisDirection,
                                                     std::shared_ptr<ViewportOffset> offset, Clip clipBehavior)
    : RenderViewportBase(axisDirection,
                         axisDirectionToAxis(axisDirection) == Axis::vertical ? AxisDirection::right
                                                                              : AxisDirection::down,
                         std::move(offset), clipBehavior) {}

void RenderSingleChildViewport::setChild(std::shared_ptr<RenderBox> child) {
    if (child_ == child) return;
    if (child_) dropChild(*child_);
    child_ = std::move(child);
    if (child_) adoptChild(*child_);
}

void RenderSingleChildViewport::setChildObject(std::shared_ptr<RenderObject> child) {
    auto box = std::dynamic_pointer_cast<RenderBox>(child);
    if (child && !box) throw std::invalid_argument(describe() + " takes a box child, not " + child->describe());
    setChild(std::move(box));
}

void RenderSingleChildViewport::offsetChanged() {
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

BoxConstraints RenderSingleChildViewport::childConstraints(const BoxConstraints& c) const {
    if (axis() == Axis::vertical) return BoxConstraints(c.minWidth, c.maxWidth, 0, kInfinity);
    return BoxConstraints(0, kInfinity, c.minHeight, c.maxHeight);
}

Size RenderSingleChildViewport::computeDryLayout(const BoxConstraints& c) {
    if (!child_) return c.smallest();
    return c.constrain(child_->getDryLayout(childConstraints(c)));
}

double RenderSingleChildViewport::viewportExtent() const { return hasSize() ? mainSize(axis(), size()) : 0; }

double RenderSingleChildViewport::maxScrollExtent() const {
    if (!child_ || !child_->hasSize() || !hasSize()) return 0;
    return std::max(0.0, mainSize(axis(), child_->size()) - viewportExtent());
}

void RenderSingleChildViewport::performLayout() {
    const BoxConstraints& c = constraints();
    if (!child_) {
        setSize(c.smallest());
    } else {
        child_->layout(childConstraints(c), true);
        setSize(c.constrain(child_->size()));
    }
    offset()->applyViewportDimension(viewportExtent());
    offset()->applyContentDimensions(0, maxScrollExtent());
}

Offset RenderSingleChildViewport::paintOffset() const {
    const double position = offset()->pixels();
    if (!child_ || !child_->hasSize()) return {};
    const Size s = size();
    const Size childSize = child_->size();
    switch (axisDirection()) {
        case AxisDirection::up:
            return {0, position - childSize.height + s.height};
        case AxisDirection::down:
            return {0, -position};
        case AxisDirection::left:
            return {position - childSize.width + s.width, 0};
        case AxisDirection::right:
            break;
    }
    return {-position, 0};
}

Rect RenderSingleChildViewport::paintBounds() const { return Rect::fromOffsetSize({}, size()); }

void RenderSingleChildViewport::paint(PaintingContext& context, Offset offset) {
    if (!child_) return;
    const Offset shift = paintOffset();
    const Size s = size();
    const Size childSize = child_->size();
    const bool overflows = shift.dx < 0 || shift.dy < 0 || shift.dx + childSize.width > s.width ||
                           shift.dy + childSize.height > s.height;
    if (overflows && clipBehavior() != Clip::none) {
        clipLayer() = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, s),
            [this, shift](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o + shift); }, clipBehavior(),
            clipLayer());
    } else {
        clipLayer().reset();
        context.paintChild(*child_, offset + shift);
    }
}

void RenderSingleChildViewport::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
    if (&child != child_.get()) return;
    const Offset shift = paintOffset();
    transform.translate(shift.dx, shift.dy);
}

bool RenderSingleChildViewport::hitTestChildren(BoxHitTestResult& result, Offset position) {
    if (!child_) return false;
    return result.addWithPaintOffset(paintOffset(), position,
                                     [&](BoxHitTestResult& r, Offset local) { return child_->hitTest(r, local); });
}

RevealedOffset RenderSingleChildViewport::getOffsetToReveal(const RenderObject& target, double alignment,
                                                            std::optional<Rect> rect) const {
    const Rect targetRect = rect.value_or(target.paintBounds());
    if (!child_ || !child_->hasSize() || !target.isDescendantOf(child_.get()))
        return {offset()->pixels(), targetRect};
    const Rect bounds = target.getTransformTo(child_.get()).transformRect(targetRect);
    const double leading = leadingEdge(bounds, axisDirection(), child_->size());
    const double targetExtent = axis() == Axis::vertical ? bounds.height() : bounds.width();
    const double targetOffset = leading - (viewportExtent() - targetExtent) * alignment;
    // Where the rectangle would lie in the viewport at that offset.
    const Size s = size();
    const Size childSize = child_->size();
    Offset shift;
    switch (axisDirection()) {
        case AxisDirection::up:
            shift = {0, targetOffset - childSize.height + s.height};
            break;
        case AxisDirection::down:
            shift = {0, -targetOffset};
            break;
        case AxisDirection::left:
            shift = {targetOffset - childSize.width + s.width, 0};
            break;
        case AxisDirection::right:
            shift = {-targetOffset, 0};
            break;
    }
    return {targetOffset, bounds.shift(shift)};
}

double RenderSingleChildViewport::computeMinIntrinsicWidth(double height) {
    return child_ ? child_->getMinIntrinsicWidth(height) : 0;
}
double RenderSingleChildViewport::computeMaxIntrinsicWidth(double height) {
    return child_ ? child_->getMaxIntrinsicWidth(height) : 0;
}
double RenderSingleChildViewport::computeMinIntrinsicHeight(double width) {
    return child_ ? child_->getMinIntrinsicHeight(width) : 0;
}
double RenderSingleChildViewport::computeMaxIntrinsicHeight(double width) {
    return child_ ? child_->getMaxIntrinsicHeight(width) : 0;
}

std::optional<double> RenderSingleChildViewport::computeDistanceToActualBaseline(TextBaseline baseline) {
    if (!child_) return std::nullopt;
    auto b = child_->getDistanceToActualBaseline(baseline);
    if (b) *b += paintOffset().dy;
    return b;
}

}  // namespace ui
