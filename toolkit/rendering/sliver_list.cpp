#include "toolkit/rendering/sliver_list.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/core/checked_int.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

namespace {

// Rounding noise in summed extents must not count as content before the start.
constexpr double kPrecisionErrorTolerance = 1e-10;

// floor(value / extent) as an index, for any value (NaN and infinities included).
int indexFor(double value, double extent) {
    if (!(extent > 0) || !std::isfinite(value)) return 0;
    const double q = std::floor(value / extent + 1e-9);
    if (q <= 0) return 0;
    if (q >= 1e9) return 1000000000;
    return static_cast<int>(q);
}

}  // namespace

// ------------------------------------------------------------------ children

SliverMultiBoxAdaptorParentData& RenderSliverMultiBoxAdaptor::parentDataOf(const RenderBox& child) {
    return *static_cast<SliverMultiBoxAdaptorParentData*>(child.parentData());
}

int RenderSliverMultiBoxAdaptor::indexOf(const RenderBox& child) { return parentDataOf(child).index; }

std::size_t RenderSliverMultiBoxAdaptor::positionOf(const RenderBox& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) return i;
    }
    return children_.size();
}

RenderBox* RenderSliverMultiBoxAdaptor::childAfter(const RenderBox& child) const {
    const std::size_t i = positionOf(child);
    return i + 1 < children_.size() ? children_[i + 1].get() : nullptr;
}

RenderBox* RenderSliverMultiBoxAdaptor::childBefore(const RenderBox& child) const {
    const std::size_t i = positionOf(child);
    return i > 0 && i < children_.size() ? children_[i - 1].get() : nullptr;
}

RenderBox* RenderSliverMultiBoxAdaptor::keptAliveChild(int index) const {
    auto it = keepAliveBucket_.find(index);
    return it == keepAliveBucket_.end() ? nullptr : it->second.get();
}

void RenderSliverMultiBoxAdaptor::setupParentData(RenderObject& child) {
    if (!dynamic_cast<SliverMultiBoxAdaptorParentData*>(child.parentData()))
        child.setParentData(std::make_unique<SliverMultiBoxAdaptorParentData>());
}

void RenderSliverMultiBoxAdaptor::insert(std::shared_ptr<RenderBox> child, RenderBox* after) {
    if (!child) return;
    RenderBox& box = *child;
    std::size_t at = 0;
    if (after) {
        at = positionOf(*after);
        at = at < children_.size() ? at + 1 : children_.size();
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    adoptChild(box);
    if (childManager_) childManager_->didAdoptChild(box);
}

void RenderSliverMultiBoxAdaptor::move(RenderBox& child, RenderBox* after) {
    SliverMultiBoxAdaptorParentData& pd = parentDataOf(child);
    if (pd.keptAlive_) {
        // Its index changed (the items were reordered): file it under the new one.
        for (auto it = keepAliveBucket_.begin(); it != keepAliveBucket_.end(); ++it) {
            if (it->second.get() == &child) {
                auto box = std::move(it->second);
                keepAliveBucket_.erase(it);
                if (childManager_) childManager_->didAdoptChild(child);
                keepAliveBucket_[pd.index] = std::move(box);
                break;
            }
        }
        return;
    }
    const std::size_t from = positionOf(child);
    if (from >= children_.size()) return;
    auto box = std::move(children_[from]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
    std::size_t at = 0;
    if (after) {
        at = positionOf(*after);
        at = at < children_.size() ? at + 1 : children_.size();
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(box));
    if (childManager_) childManager_->didAdoptChild(child);
    markNeedsLayout();
}

void RenderSliverMultiBoxAdaptor::remove(RenderBox& child) {
    SliverMultiBoxAdaptorParentData& pd = parentDataOf(child);
    if (pd.keptAlive_) {
        for (auto it = keepAliveBucket_.begin(); it != keepAliveBucket_.end(); ++it) {
            if (it->second.get() == &child) {
                auto keep = std::move(it->second);
                keepAliveBucket_.erase(it);
                pd.keptAlive_ = false;
                dropChild(child);
                return;
            }
        }
        return;
    }
    const std::size_t at = positionOf(child);
    if (at >= children_.size()) return;
    auto keep = std::move(children_[at]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    dropChild(child);
}

void RenderSliverMultiBoxAdaptor::insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after) {
    auto box = std::dynamic_pointer_cast<RenderBox>(child);
    if (child && !box) throw std::invalid_argument(describe() + " takes box children, not " + child->describe());
    insert(std::move(box), dynamic_cast<RenderBox*>(after));
}

void RenderSliverMultiBoxAdaptor::moveChildObject(RenderObject& child, RenderObject* after) {
    move(static_cast<RenderBox&>(child), dynamic_cast<RenderBox*>(after));
}

void RenderSliverMultiBoxAdaptor::removeChildObject(RenderObject& child) { remove(static_cast<RenderBox&>(child)); }

void RenderSliverMultiBoxAdaptor::clearLayoutOffsets() {
    for (const auto& c : children_) parentDataOf(*c).layoutOffset.reset();
    markNeedsLayout();
}

void RenderSliverMultiBoxAdaptor::visitChildren(const RenderObjectVisitor& visitor) const {
    for (const auto& c : children_) visitor(*c);
    for (const auto& [index, c] : keepAliveBucket_) visitor(*c);
}

void RenderSliverMultiBoxAdaptor::visitChildrenForSemantics(const RenderObjectVisitor& visitor) const {
    for (const auto& c : children_) visitor(*c);
}

bool RenderSliverMultiBoxAdaptor::paintsChild(const RenderObject& child) const {
    auto* pd = dynamic_cast<const SliverMultiBoxAdaptorParentData*>(child.parentData());
    if (!pd || pd->keptAlive_ || !pd->layoutOffset || !hasConstraints()) return false;
    auto& box = static_cast<const RenderBox&>(child);
    if (!box.hasSize()) return false;
    // Children in the cache area are laid out but not painted.
    const double mainAxisDelta = childMainAxisPosition(child);
    return mainAxisDelta < constraints().remainingPaintExtent && mainAxisDelta + paintExtentOf(box) > 0;
}

void RenderSliverMultiBoxAdaptor::dispose() {
    childManager_ = nullptr;
    RenderSliver::dispose();
}

// ------------------------------------------------------------------ geometry of children

double RenderSliverMultiBoxAdaptor::paintExtentOf(const RenderBox& child) const {
    return child.hasSize() ? mainSize(constraints().axis(), child.size()) : 0;
}

double RenderSliverMultiBoxAdaptor::childScrollOffset(const RenderObject& child) const {
    auto* pd = dynamic_cast<const SliverMultiBoxAdaptorParentData*>(child.parentData());
    return pd && pd->layoutOffset ? *pd->layoutOffset : 0;
}

double RenderSliverMultiBoxAdaptor::childMainAxisPosition(const RenderObject& child) const {
    return childScrollOffset(child) - constraints().scrollOffset;
}

void RenderSliverMultiBoxAdaptor::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
    auto* pd = dynamic_cast<const SliverMultiBoxAdaptorParentData*>(child.parentData());
    if (!pd || pd->keptAlive_ || !pd->layoutOffset || !hasConstraints()) return;
    const Offset o = boxChildPaintOffset(static_cast<const RenderBox&>(child));
    transform.translate(o.dx, o.dy);
}

void RenderSliverMultiBoxAdaptor::paint(PaintingContext& context, Offset offset) {
    if (children_.empty() || !hasConstraints()) return;
    for (const auto& child : children_) {
        if (paintsChild(*child)) context.paintChild(*child, offset + boxChildPaintOffset(*child));
    }
}

bool RenderSliverMultiBoxAdaptor::hitTestChildren(SliverHitTestResult& result, double main, double cross) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        RenderBox& child = **it;
        if (!parentDataOf(child).layoutOffset || !child.hasSize()) continue;
        if (hitTestBoxChild(result, child, main, cross)) return true;
    }
    return false;
}

// ------------------------------------------------------------------ layout helpers

void RenderSliverMultiBoxAdaptor::createOrObtainChild(int index, RenderBox* after) {
    invokeLayoutCallback([&] {
        auto it = keepAliveBucket_.find(index);
        if (it != keepAliveBucket_.end()) {
            std::shared_ptr<RenderBox> child = std::move(it->second);
            keepAliveBucket_.erase(it);
            SliverMultiBoxAdaptorParentData& pd = parentDataOf(*child);
            pd.keptAlive_ = false;
            // Back into the list: it stays attached all along.
            std::size_t at = 0;
            if (after) {
                at = positionOf(*after);
                at = at < children_.size() ? at + 1 : children_.size();
            }
            children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
            markNeedsLayout();
        } else if (childManager_) {
            childManager_->createChild(index, after);
        }
    });
}

void RenderSliverMultiBoxAdaptor::destroyOrCacheChild(RenderBox& child) {
    SliverMultiBoxAdaptorParentData& pd = parentDataOf(child);
    if (pd.keepAlive) {
        const std::size_t at = positionOf(child);
        if (at >= children_.size()) return;
        std::shared_ptr<RenderBox> box = std::move(children_[at]);
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
        pd.keptAlive_ = true;
        keepAliveBucket_[pd.index] = std::move(box);
    } else if (childManager_) {
        childManager_->removeChild(child);
    } else {
        remove(child);
    }
}

bool RenderSliverMultiBoxAdaptor::addInitialChild(int index, double layoutOffset) {
    createOrObtainChild(index, nullptr);
    if (RenderBox* first = firstChild()) {
        parentDataOf(*first).layoutOffset = layoutOffset;
        return true;
    }
    return false;
}

RenderBox* RenderSliverMultiBoxAdaptor::insertAndLayoutLeadingChild(const BoxConstraints& childConstraints,
                                                                     bool parentUsesSize) {
    RenderBox* first = firstChild();
    if (!first) return nullptr;
    const int index = indexOf(*first) - 1;
    if (index < 0) return nullptr;
    createOrObtainChild(index, nullptr);
    RenderBox* added = firstChild();
    if (added && indexOf(*added) == index) {
        added->layout(childConstraints, parentUsesSize);
        return added;
    }
    return nullptr;
}

RenderBox* RenderSliverMultiBoxAdaptor::insertAndLayoutChild(const BoxConstraints& childConstraints,
                                                             RenderBox* after, bool parentUsesSize) {
    if (!after) return nullptr;
    const int index = indexOf(*after) + 1;
    createOrObtainChild(index, after);
    RenderBox* child = childAfter(*after);
    if (child && indexOf(*child) == index) {
        child->layout(childConstraints, parentUsesSize);
        return child;
    }
    return nullptr;
}

void RenderSliverMultiBoxAdaptor::collectGarbage(int leading, int trailing) {
    invokeLayoutCallback([&] {
        for (; leading > 0 && !children_.empty(); --leading) destroyOrCacheChild(*children_.front());
        for (; trailing > 0 && !children_.empty(); --trailing) destroyOrCacheChild(*children_.back());
        // Kept-alive children that no longer ask to be kept go now.
        std::vector<RenderBox*> released;
        for (const auto& [index, child] : keepAliveBucket_) {
            if (!parentDataOf(*child).keepAlive) released.push_back(child.get());
        }
        for (RenderBox* child : released) {
            if (childManager_) {
                childManager_->removeChild(*child);
            } else {
                remove(*child);
            }
        }
    });
}

void RenderSliverMultiBoxAdaptor::startLayout() {
    if (childManager_) childManager_->didStartLayout();
}

void RenderSliverMultiBoxAdaptor::finishLayout() {
    // A kept-alive child that asked for layout while out of range is laid out where it would be, so
    // that no node is left waiting for a layout that nothing runs.
    if (hasConstraints()) {
        const BoxConstraints childConstraints = constraints().asBoxConstraints();
        for (const auto& [index, child] : keepAliveBucket_) {
            if (child->needsLayout()) child->layout(childConstraints, true);
        }
    }
    if (childManager_) childManager_->didFinishLayout();
}

// ------------------------------------------------------------------ RenderSliverList

namespace {

// Up to this many rows' worth of distance, a jump builds the rows in between.
constexpr double kRowsMeasuredExactly = 50;

}  // namespace

std::optional<double> RenderSliverList::estimateJump(double scrollOffset, double remainingExtent,
                                                     bool forward) {
    if (!childManager() || !firstChild()) return std::nullopt;
    const std::optional<int> count = childManager()->childCount();
    if (!count) return std::nullopt;
    // The measured run: consecutive children from the first, each with its offset and size.
    RenderBox* first = firstChild();
    if (!parentDataOf(*first).layoutOffset || !first->hasSize()) return std::nullopt;
    RenderBox* last = first;
    for (RenderBox* next = childAfter(*first); next; next = childAfter(*next)) {
        if (indexOf(*next) != indexOf(*last) + 1 || !parentDataOf(*next).layoutOffset || !next->hasSize())
            break;
        last = next;
    }
    const int firstIndex = indexOf(*first);
    const int lastIndex = indexOf(*last);
    const double start = *parentDataOf(*first).layoutOffset;
    const double lastStart = *parentDataOf(*last).layoutOffset;
    const double end = lastStart + paintExtentOf(*last);
    const double average = (end - start) / (lastIndex - firstIndex + 1);
    if (!(average > 0)) return std::nullopt;

    // A short way (a scroll, a sliver whose cache area is used up) is measured row by row: exact
    // offsets are worth building a few dozen rows.
    const double threshold = std::max(remainingExtent, kRowsMeasuredExactly * average);
    int target = 0;
    double targetOffset = 0;
    if (forward) {
        const double gap = scrollOffset - end;
        if (!(gap > threshold) || lastIndex >= *count - 1) return std::nullopt;
        const double skipped = std::floor(gap / average);
        target = skipped >= static_cast<double>(*count - 1 - lastIndex)
                     ? *count - 1
                     : lastIndex + 1 + static_cast<int>(skipped);
        targetOffset = end + (target - lastIndex - 1) * average;
    } else {
        const double gap = start - scrollOffset;
        if (!(gap > threshold) || firstIndex <= 0) return std::nullopt;
        const double skipped = std::floor(gap / average) + 1;
        target = skipped >= static_cast<double>(firstIndex) ? 0 : firstIndex - static_cast<int>(skipped);
        targetOffset = target == 0 ? 0.0 : std::max(0.0, start - (firstIndex - target) * average);
    }
    if (target < 0 || target >= *count) return std::nullopt;
    collectGarbage(static_cast<int>(children().size()), 0);
    if (addInitialChild(target, targetOffset)) return targetOffset;
    // The count promised a child that is not there: go on from the first measured one instead.
    addInitialChild(firstIndex, start);
    return start;
}

void RenderSliverList::performLayout() {
    const SliverConstraints& c = constraints();
    startLayout();
    const double scrollOffset = c.scrollOffset + c.cacheOrigin;
    const double remainingExtent = c.remainingCacheExtent;
    const double targetEndScrollOffset = scrollOffset + remainingExtent;
    const BoxConstraints childConstraints = c.asBoxConstraints();
    auto offsetOf = [](RenderBox& child) -> std::optional<double>& { return parentDataOf(child).layoutOffset; };
    auto zero = [&] {
        setGeometry(SliverGeometry::zero());
        finishLayout();
    };

    if (!firstChild() && !addInitialChild()) return zero();

    // Children that lost their layout offsets are measured again from the first one that kept its
    // offset; when none did, from the start of the list.
    if (!offsetOf(*firstChild())) {
        int withoutOffset = 0;
        for (const auto& child : children()) {
            if (offsetOf(*child)) break;
            ++withoutOffset;
        }
        collectGarbage(withoutOffset, 0);
        if (!firstChild() && !addInitialChild()) return zero();
    }

    // A jump far before the measured children: start near the offset rather than building every
    // child back to it (see the jump forward below).
    if (estimateJump(scrollOffset, remainingExtent, false) && !firstChild()) return zero();

    RenderBox* leadingChildWithLayout = nullptr;
    RenderBox* trailingChildWithLayout = nullptr;
    RenderBox* earliestUsefulChild = firstChild();

    // Add children before the first one until one starts at or before the scroll offset.
    for (double earliest = offsetOf(*earliestUsefulChild).value_or(0); earliest > scrollOffset;
         earliest = offsetOf(*earliestUsefulChild).value_or(0)) {
        RenderBox* leading = insertAndLayoutLeadingChild(childConstraints, true);
        if (!leading) {
            // Nothing before the first child, which therefore starts the list: when it was placed
            // further in, the content before the viewport was shorter than assumed. Shift the scroll
            // offset with it so the visible content stays where it is.
            RenderBox* first = firstChild();
            const double placed = offsetOf(*first).value_or(0);
            offsetOf(*first) = 0.0;
            if (placed > kPrecisionErrorTolerance && c.scrollOffset > 0) {
                setGeometry(SliverGeometry::make({.scrollOffsetCorrection = -std::min(placed, c.scrollOffset)}));
                finishLayout();
                return;
            }
            first->layout(childConstraints, true);
            earliestUsefulChild = first;
            leadingChildWithLayout = first;
            if (!trailingChildWithLayout) trailingChildWithLayout = first;
            break;
        }
        const double leadingOffset = earliest - paintExtentOf(*leading);
        if (leadingOffset < -kPrecisionErrorTolerance) {
            // The content before the viewport is longer than assumed: the viewport moves further in.
            offsetOf(*leading) = 0.0;
            setGeometry(SliverGeometry::make({.scrollOffsetCorrection = -leadingOffset}));
            finishLayout();
            return;
        }
        offsetOf(*leading) = leadingOffset;
        earliestUsefulChild = leading;
        leadingChildWithLayout = leading;
        if (!trailingChildWithLayout) trailingChildWithLayout = leading;
    }

    // At the very start of the list every child before the first must exist and start where expected.
    if (scrollOffset < kPrecisionErrorTolerance) {
        while (indexOf(*firstChild()) > 0) {
            const double earliest = offsetOf(*firstChild()).value_or(0);
            RenderBox* leading = insertAndLayoutLeadingChild(childConstraints, true);
            if (!leading) break;
            earliestUsefulChild = leading;
            const double leadingOffset = earliest - paintExtentOf(*leading);
            offsetOf(*leading) = 0.0;
            if (std::abs(leadingOffset) > kPrecisionErrorTolerance) {
                setGeometry(SliverGeometry::make({.scrollOffsetCorrection = -leadingOffset}));
                finishLayout();
                return;
            }
            leadingChildWithLayout = leading;
            if (!trailingChildWithLayout) trailingChildWithLayout = leading;
        }
    }

    if (!leadingChildWithLayout) {
        earliestUsefulChild->layout(childConstraints, true);
        leadingChildWithLayout = earliestUsefulChild;
        trailingChildWithLayout = earliestUsefulChild;
    }

    bool inLayoutRange = true;
    RenderBox* child = earliestUsefulChild;
    int index = indexOf(*child);
    double endScrollOffset = offsetOf(*child).value_or(0) + paintExtentOf(*child);
    // Moves to the next child, laying it out when it was not laid out in this pass yet.
    auto advance = [&]() -> bool {
        if (child == trailingChildWithLayout) inLayoutRange = false;
        child = childAfter(*child);
        if (!child) inLayoutRange = false;
        index += 1;
        if (!inLayoutRange) {
            if (!child || indexOf(*child) != index) {
                child = insertAndLayoutChild(childConstraints, trailingChildWithLayout, true);
                if (!child) return false;
            } else {
                child->layout(childConstraints, true);
            }
            trailingChildWithLayout = child;
        }
        offsetOf(*child) = endScrollOffset;
        endScrollOffset = endScrollOffset + paintExtentOf(*child);
        return true;
    };

    // A jump far past the measured children: building (and keeping, until the pass ends) every child
    // in between costs time and memory in proportion to the distance. Instead the children go, the
    // child at the offset is estimated from the average extent of the measured ones, and the list
    // is built around it; the estimate is corrected once the start of the list is reached again.
    // Only with a known count: past an unknown end no index may be asked for.
    if (const std::optional<double> jump = estimateJump(scrollOffset, remainingExtent, true)) {
        if (!firstChild()) return zero();
        child = firstChild();
        index = indexOf(*child);
        child->layout(childConstraints, true);
        earliestUsefulChild = child;
        leadingChildWithLayout = child;
        trailingChildWithLayout = child;
        inLayoutRange = true;
        endScrollOffset = *jump + paintExtentOf(*child);
    }

    int leadingGarbage = 0;
    int trailingGarbage = 0;
    bool reachedEnd = false;

    // Children that end before the scroll offset are not needed.
    while (endScrollOffset < scrollOffset) {
        leadingGarbage += 1;
        if (!advance()) {
            // Every child ends before the scroll offset: keep the last one so that the list's extent is
            // known, and let the viewport bring the offset back.
            collectGarbage(leadingGarbage - 1, 0);
            RenderBox* last = lastChild();
            const double extent = offsetOf(*last).value_or(0) + paintExtentOf(*last);
            setGeometry(SliverGeometry::make({.scrollExtent = extent, .maxPaintExtent = extent}));
            finishLayout();
            return;
        }
    }

    while (endScrollOffset < targetEndScrollOffset) {
        if (!advance()) {
            reachedEnd = true;
            break;
        }
    }

    if (child) {
        for (RenderBox* after = childAfter(*child); after; after = childAfter(*after)) ++trailingGarbage;
    }
    collectGarbage(leadingGarbage, trailingGarbage);

    RenderBox* first = firstChild();
    RenderBox* last = lastChild();
    const double firstOffset = offsetOf(*first).value_or(0);
    double estimatedMaxScrollOffset = endScrollOffset;
    if (!reachedEnd && childManager()) {
        estimatedMaxScrollOffset = childManager()->estimateMaxScrollOffset(c, indexOf(*first), indexOf(*last),
                                                                           firstOffset, endScrollOffset);
    }
    estimatedMaxScrollOffset = std::max(estimatedMaxScrollOffset, endScrollOffset);
    const double paintExtent = calculatePaintOffset(c, firstOffset, endScrollOffset);
    const double cacheExtent = calculateCacheOffset(c, firstOffset, endScrollOffset);
    const double targetEndForPaint = c.scrollOffset + c.remainingPaintExtent;
    setGeometry(SliverGeometry::make({
        .scrollExtent = estimatedMaxScrollOffset,
        .paintExtent = paintExtent,
        .maxPaintExtent = estimatedMaxScrollOffset,
        .hasVisualOverflow = endScrollOffset > targetEndForPaint || c.scrollOffset > 0,
        .cacheExtent = cacheExtent,
    }));
    finishLayout();
}

// ------------------------------------------------------------------ RenderSliverFixedExtentList

RenderSliverFixedExtentList::RenderSliverFixedExtentList(RenderSliverBoxChildManager* childManager,
                                                         double itemExtent)
    : RenderSliverMultiBoxAdaptor(childManager), itemExtent_(itemExtent) {
    if (!(itemExtent > 0) || !std::isfinite(itemExtent))
        throw std::invalid_argument("A fixed-extent list needs a positive, finite item extent");
}

void RenderSliverFixedExtentList::setItemExtent(double extent) {
    if (!(extent > 0) || !std::isfinite(extent))
        throw std::invalid_argument("A fixed-extent list needs a positive, finite item extent");
    if (extent == itemExtent_) return;
    itemExtent_ = extent;
    markNeedsLayout();
}

void RenderSliverFixedExtentList::performLayout() {
    const SliverConstraints& c = constraints();
    startLayout();
    const double extent = itemExtent_;
    const double scrollOffset = c.scrollOffset + c.cacheOrigin;
    const double targetEndScrollOffset = scrollOffset + c.remainingCacheExtent;
    const BoxConstraints childConstraints = c.asBoxConstraints(extent, extent);
    const int firstIndex = indexFor(scrollOffset, extent);
    std::optional<int> targetLastIndex;
    if (std::isfinite(targetEndScrollOffset)) {
        const double last = std::ceil(targetEndScrollOffset / extent - 1e-9) - 1;
        targetLastIndex = last < 0 ? 0 : (last > 1e9 ? 1000000000 : static_cast<int>(last));
        if (*targetLastIndex < firstIndex) targetLastIndex = firstIndex;
    }
    auto offsetOf = [](RenderBox& child) -> std::optional<double>& { return parentDataOf(child).layoutOffset; };

    if (firstChild()) {
        int leading = 0;
        for (const auto& child : children()) {
            if (indexOf(*child) >= firstIndex) break;
            ++leading;
        }
        int trailing = 0;
        if (targetLastIndex) {
            for (auto it = children().rbegin(); it != children().rend(); ++it) {
                if (indexOf(**it) <= *targetLastIndex) break;
                ++trailing;
            }
        }
        const int count = static_cast<int>(children().size());
        if (leading + trailing > count) trailing = count - leading;
        collectGarbage(leading, trailing);
    } else {
        collectGarbage(0, 0);
    }

    if (!firstChild()) {
        if (!addInitialChild(firstIndex, firstIndex * extent)) {
            // Nothing at the first visible index: the list ends before it.
            double max = 0;
            if (firstIndex > 0 && childManager()) {
                const std::optional<int> count = childManager()->childCount();
                max = count ? *count * extent : 0;
            }
            setGeometry(SliverGeometry::make({.scrollExtent = max, .maxPaintExtent = max}));
            finishLayout();
            return;
        }
    }

    RenderBox* trailingChildWithLayout = nullptr;
    for (int index = indexOf(*firstChild()) - 1; index >= firstIndex; --index) {
        RenderBox* child = insertAndLayoutLeadingChild(childConstraints, true);
        if (!child) {
            // Children before the first are missing (the list shrank): move to where they end.
            setGeometry(SliverGeometry::make({.scrollOffsetCorrection = (index + 1) * extent - scrollOffset}));
            finishLayout();
            return;
        }
        offsetOf(*child) = index * extent;
        if (!trailingChildWithLayout) trailingChildWithLayout = child;
    }
    if (!trailingChildWithLayout) {
        RenderBox* first = firstChild();
        first->layout(childConstraints, true);
        offsetOf(*first) = indexOf(*first) * extent;
        trailingChildWithLayout = first;
    }

    double estimatedMaxScrollOffset = kInfinity;
    for (int index = indexOf(*trailingChildWithLayout) + 1; !targetLastIndex || index <= *targetLastIndex;
         ++index) {
        RenderBox* child = childAfter(*trailingChildWithLayout);
        if (!child || indexOf(*child) != index) {
            child = insertAndLayoutChild(childConstraints, trailingChildWithLayout, true);
            if (!child) {
                estimatedMaxScrollOffset = index * extent;
                break;
            }
        } else {
            child->layout(childConstraints, true);
        }
        trailingChildWithLayout = child;
        offsetOf(*child) = index * extent;
    }

    const int lastIndex = indexOf(*lastChild());
    const double leadingScrollOffset = indexOf(*firstChild()) * extent;
    const double trailingScrollOffset = (lastIndex + 1) * extent;
    if (childManager()) {
        estimatedMaxScrollOffset =
            std::min(estimatedMaxScrollOffset,
                     childManager()->estimateMaxScrollOffset(c, indexOf(*firstChild()), lastIndex,
                                                             leadingScrollOffset, trailingScrollOffset));
    }
    estimatedMaxScrollOffset = std::max(estimatedMaxScrollOffset, trailingScrollOffset);
    const double paintExtent = calculatePaintOffset(c, leadingScrollOffset, trailingScrollOffset);
    const double cacheExtent = calculateCacheOffset(c, leadingScrollOffset, trailingScrollOffset);
    const double targetEndForPaint = c.scrollOffset + c.remainingPaintExtent;
    setGeometry(SliverGeometry::make({
        .scrollExtent = estimatedMaxScrollOffset,
        .paintExtent = paintExtent,
        .maxPaintExtent = estimatedMaxScrollOffset,
        .hasVisualOverflow = trailingScrollOffset > targetEndForPaint || c.scrollOffset > 0,
        .cacheExtent = cacheExtent,
    }));
    finishLayout();
}

}  // namespace ui
