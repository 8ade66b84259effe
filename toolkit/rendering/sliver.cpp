#include "toolkit/rendering/sliver.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "toolkit/rendering/painting_context.h"

namespace ui {

namespace {

double clampTo(double v, double lo, double hi) {
    if (hi < lo) hi = lo;
    return std::min(std::max(v, lo), hi);
}

const char* name(AxisDirection d) {
    switch (d) {
        case AxisDirection::up:
            return "up";
        case AxisDirection::right:
            return "right";
        case AxisDirection::down:
            return "down";
        case AxisDirection::left:
            break;
    }
    return "left";
}

}  // namespace

// ------------------------------------------------------------------ constraints and geometry

BoxConstraints SliverConstraints::asBoxConstraints(double minExtent, double maxExtent,
                                                   std::optional<double> crossAxisExtentOverride) const {
    const double cross = crossAxisExtentOverride.value_or(crossAxisExtent);
    if (axis() == Axis::horizontal) return BoxConstraints(minExtent, maxExtent, cross, cross);
    return BoxConstraints(cross, cross, minExtent, maxExtent);
}

bool SliverConstraints::isNormalized() const {
    return scrollOffset >= 0 && crossAxisExtent >= 0 && viewportMainAxisExtent >= 0 && remainingPaintExtent >= 0 &&
           axisDirectionToAxis(axisDirection) != axisDirectionToAxis(crossAxisDirection);
}

std::string SliverConstraints::describe() const {
    std::ostringstream out;
    out << "SliverConstraints(" << name(axisDirection) << ", scrollOffset: " << scrollOffset
        << ", remainingPaintExtent: " << remainingPaintExtent << ", crossAxisExtent: " << crossAxisExtent
        << ", cacheOrigin: " << cacheOrigin << ", remainingCacheExtent: " << remainingCacheExtent << ")";
    return out.str();
}

SliverGeometry SliverGeometry::make(const Init& init) {
    SliverGeometry g;
    g.scrollExtent = init.scrollExtent;
    g.paintOrigin = init.paintOrigin;
    g.paintExtent = init.paintExtent;
    g.layoutExtent = init.layoutExtent.value_or(init.paintExtent);
    g.maxPaintExtent = init.maxPaintExtent;
    g.maxScrollObstructionExtent = init.maxScrollObstructionExtent;
    g.hitTestExtent = init.hitTestExtent.value_or(init.paintExtent);
    g.visible = init.visible.value_or(init.paintExtent > 0);
    g.hasVisualOverflow = init.hasVisualOverflow;
    g.scrollOffsetCorrection = init.scrollOffsetCorrection;
    g.cacheExtent = init.cacheExtent.value_or(g.layoutExtent);
    return g;
}

std::string SliverGeometry::describe() const {
    std::ostringstream out;
    out << "SliverGeometry(scrollExtent: " << scrollExtent << ", paintExtent: " << paintExtent
        << ", cacheExtent: " << cacheExtent << (visible ? "" : ", hidden");
    if (scrollOffsetCorrection) out << ", correction: " << *scrollOffsetCorrection;
    out << ")";
    return out.str();
}

// ------------------------------------------------------------------ RenderSliver

void RenderSliver::layout(const SliverConstraints& constraints, bool parentUsesSize) {
    const bool changed = !constraints_ || !(*constraints_ == constraints);
    constraints_ = constraints;
    layoutCore(changed, false, parentUsesSize);
}

const SliverConstraints& RenderSliver::constraints() const {
    if (!constraints_) throw std::logic_error("The sliver was not laid out: " + describe());
    return *constraints_;
}

const SliverGeometry& RenderSliver::geometry() const {
    static const SliverGeometry none;
    return geometry_ ? *geometry_ : none;
}

void RenderSliver::markNeedsLayout() { RenderObject::markNeedsLayout(); }

Rect RenderSliver::paintBounds() const {
    if (!constraints_) return Rect::zero();
    const double extent = geometry().paintExtent;
    if (constraints_->axis() == Axis::horizontal) return Rect::fromLTWH(0, 0, extent, constraints_->crossAxisExtent);
    return Rect::fromLTWH(0, 0, constraints_->crossAxisExtent, extent);
}

bool RenderSliver::hitTest(SliverHitTestResult& result, double mainAxisPosition, double crossAxisPosition) {
    if (!constraints_) return false;
    if (mainAxisPosition >= 0 && mainAxisPosition < geometry().hitTestExtent && crossAxisPosition >= 0 &&
        crossAxisPosition < constraints_->crossAxisExtent) {
        if (hitTestChildren(result, mainAxisPosition, crossAxisPosition) ||
            hitTestSelf(mainAxisPosition, crossAxisPosition)) {
            result.add(HitTestEntry(*this));
            return true;
        }
    }
    return false;
}

double RenderSliver::calculatePaintOffset(const SliverConstraints& c, double from, double to) const {
    const double a = c.scrollOffset;
    const double b = c.scrollOffset + c.remainingPaintExtent;
    return clampTo(clampTo(to, a, b) - clampTo(from, a, b), 0, c.remainingPaintExtent);
}

double RenderSliver::calculateCacheOffset(const SliverConstraints& c, double from, double to) const {
    const double a = c.scrollOffset + c.cacheOrigin;
    const double b = c.scrollOffset + c.remainingCacheExtent;
    return clampTo(clampTo(to, a, b) - clampTo(from, a, b), 0, c.remainingCacheExtent);
}

Offset RenderSliver::paintPointFor(double main, double cross) const {
    const SliverConstraints& c = constraints();
    const double extent = geometry().paintExtent;
    switch (c.normalizedAxisDirection()) {
        case AxisDirection::down:
            return {cross, main};
        case AxisDirection::up:
            return {cross, extent - main};
        case AxisDirection::right:
            return {main, cross};
        case AxisDirection::left:
            break;
    }
    return {extent - main, cross};
}

void RenderSliver::mainAndCrossFor(Offset p, double& main, double& cross) const {
    const SliverConstraints& c = constraints();
    const double extent = geometry().paintExtent;
    switch (c.normalizedAxisDirection()) {
        case AxisDirection::down:
            main = p.dy;
            cross = p.dx;
            return;
        case AxisDirection::up:
            main = extent - p.dy;
            cross = p.dx;
            return;
        case AxisDirection::right:
            main = p.dx;
            cross = p.dy;
            return;
        case AxisDirection::left:
            break;
    }
    main = extent - p.dx;
    cross = p.dy;
}

Offset RenderSliver::boxChildPaintOffset(const RenderBox& child) const {
    const SliverConstraints& c = constraints();
    const double main = childMainAxisPosition(child);
    const double cross = childCrossAxisPosition(child);
    const double extent = geometry().paintExtent;
    const Size size = child.hasSize() ? child.size() : Size{};
    switch (c.normalizedAxisDirection()) {
        case AxisDirection::down:
            return {cross, main};
        case AxisDirection::up:
            return {cross, extent - main - size.height};
        case AxisDirection::right:
            return {main, cross};
        case AxisDirection::left:
            break;
    }
    return {extent - main - size.width, cross};
}

bool RenderSliver::hitTestBoxChild(SliverHitTestResult& result, RenderBox& child, double main, double cross) {
    const Offset paintOffset = boxChildPaintOffset(child);
    const Offset point = paintPointFor(main, cross);
    return result.addWithPaintOffset(paintOffset, point,
                                     [&](BoxHitTestResult& r, Offset local) { return child.hitTest(r, local); });
}

void RenderSliver::checkLayoutResult() {
    const SliverGeometry& g = geometry();
    auto bad = [](double v) { return std::isnan(v) || std::isinf(v); };
    if (bad(g.scrollExtent) || bad(g.paintExtent) || g.paintExtent < 0 ||
        (constraints_ && g.paintExtent > constraints_->remainingPaintExtent + 1e-6)) {
        const std::string what = g.describe();
        geometry_ = SliverGeometry::zero();
        throw std::logic_error(describeForError() + " reported an unusable geometry: " + what);
    }
}

void RenderSliver::recoverFromFailedLayout() { geometry_ = SliverGeometry::zero(); }

// ------------------------------------------------------------------ RenderSliverToBoxAdapter

void RenderSliverToBoxAdapter::setChild(std::shared_ptr<RenderBox> child) {
    if (child_ == child) return;
    if (child_) dropChild(*child_);
    child_ = std::move(child);
    if (child_) adoptChild(*child_);
}

void RenderSliverToBoxAdapter::setChildObject(std::shared_ptr<RenderObject> child) {
    auto box = std::dynamic_pointer_cast<RenderBox>(child);
    if (child && !box) throw std::invalid_argument("A sliver box adapter takes a box child: " + child->describe());
    setChild(std::move(box));
}

void RenderSliverToBoxAdapter::setupParentData(RenderObject& child) {
    if (!dynamic_cast<BoxParentData*>(child.parentData())) child.setParentData(std::make_unique<BoxParentData>());
}

void RenderSliverToBoxAdapter::performLayout() {
    const SliverConstraints& c = constraints();
    if (!child_) {
        setGeometry(SliverGeometry::zero());
        return;
    }
    child_->layout(c.asBoxConstraints(), true);
    const double extent = mainSize(c.axis(), child_->size());
    const double painted = calculatePaintOffset(c, 0, extent);
    setGeometry(SliverGeometry::make({
        .scrollExtent = extent,
        .paintExtent = painted,
        .maxPaintExtent = extent,
        .hitTestExtent = painted,
        .hasVisualOverflow = extent > c.remainingPaintExtent || c.scrollOffset > 0,
        .cacheExtent = calculateCacheOffset(c, 0, extent),
    }));
}

double RenderSliverToBoxAdapter::childMainAxisPosition(const RenderObject&) const {
    return -constraints().scrollOffset;
}

void RenderSliverToBoxAdapter::paint(PaintingContext& context, Offset offset) {
    if (child_ && geometry().visible) context.paintChild(*child_, offset + boxChildPaintOffset(*child_));
}

void RenderSliverToBoxAdapter::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
    if (&child != child_.get() || !hasConstraints()) return;
    const Offset o = boxChildPaintOffset(*child_);
    transform.translate(o.dx, o.dy);
}

bool RenderSliverToBoxAdapter::hitTestChildren(SliverHitTestResult& result, double main, double cross) {
    return child_ && geometry().visible && hitTestBoxChild(result, *child_, main, cross);
}

// ------------------------------------------------------------------ RenderSliverPadding

RenderSliverPadding::RenderSliverPadding(EdgeInsetsGeometry padding, TextDirection textDirection)
    : padding_(padding), textDirection_(textDirection) {
    const EdgeInsets r = resolved();
    if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0 || std::isnan(r.horizontal()) ||
        std::isnan(r.vertical()))
        throw std::invalid_argument("Sliver padding must not be negative");
}

void RenderSliverPadding::setPadding(const EdgeInsetsGeometry& padding) {
    if (padding_ == padding) return;
    padding_ = padding;
    markNeedsLayout();
}

void RenderSliverPadding::setTextDirection(TextDirection direction) {
    if (textDirection_ == direction) return;
    textDirection_ = direction;
    markNeedsLayout();
}

void RenderSliverPadding::setChild(std::shared_ptr<RenderSliver> child) {
    if (child_ == child) return;
    if (child_) dropChild(*child_);
    child_ = std::move(child);
    if (child_) adoptChild(*child_);
}

void RenderSliverPadding::setChildObject(std::shared_ptr<RenderObject> child) {
    auto sliver = std::dynamic_pointer_cast<RenderSliver>(child);
    if (child && !sliver) throw std::invalid_argument("Sliver padding takes a sliver child: " + child->describe());
    setChild(std::move(sliver));
}

void RenderSliverPadding::setupParentData(RenderObject& child) {
    if (!dynamic_cast<SliverPhysicalParentData*>(child.parentData()))
        child.setParentData(std::make_unique<SliverPhysicalParentData>());
}

double RenderSliverPadding::beforePadding() const {
    const EdgeInsets r = resolved();
    switch (constraints().normalizedAxisDirection()) {
        case AxisDirection::down:
            return r.top;
        case AxisDirection::up:
            return r.bottom;
        case AxisDirection::right:
            return r.left;
        case AxisDirection::left:
            break;
    }
    return r.right;
}

double RenderSliverPadding::afterPadding() const {
    const EdgeInsets r = resolved();
    switch (constraints().normalizedAxisDirection()) {
        case AxisDirection::down:
            return r.bottom;
        case AxisDirection::up:
            return r.top;
        case AxisDirection::right:
            return r.right;
        case AxisDirection::left:
            break;
    }
    return r.left;
}

double RenderSliverPadding::crossAxisBeforePadding() const {
    const EdgeInsets r = resolved();
    return constraints().axis() == Axis::vertical ? r.left : r.top;
}

double RenderSliverPadding::crossAxisPadding() const {
    const EdgeInsets r = resolved();
    return constraints().axis() == Axis::vertical ? r.horizontal() : r.vertical();
}

void RenderSliverPadding::performLayout() {
    const SliverConstraints& c = constraints();
    const double before = beforePadding();
    const double after = afterPadding();
    const double mainPadding = before + after;
    if (!child_) {
        const double painted = calculatePaintOffset(c, 0, mainPadding);
        setGeometry(SliverGeometry::make({
            .scrollExtent = mainPadding,
            .paintExtent = std::min(painted, c.remainingPaintExtent),
            .maxPaintExtent = mainPadding,
            .cacheExtent = calculateCacheOffset(c, 0, mainPadding),
        }));
        return;
    }
    SliverConstraints childConstraints = c;
    childConstraints.scrollOffset = std::max(0.0, c.scrollOffset - before);
    childConstraints.cacheOrigin = std::min(0.0, c.cacheOrigin + before);
    childConstraints.overlap = 0;
    childConstraints.remainingPaintExtent = c.remainingPaintExtent - calculatePaintOffset(c, 0, before);
    childConstraints.remainingCacheExtent = c.remainingCacheExtent - calculateCacheOffset(c, 0, before);
    childConstraints.crossAxisExtent = std::max(0.0, c.crossAxisExtent - crossAxisPadding());
    childConstraints.precedingScrollExtent = before + c.precedingScrollExtent;
    child_->layout(childConstraints, true);
    const SliverGeometry& g = child_->geometry();
    if (g.scrollOffsetCorrection) {
        setGeometry(SliverGeometry::make({.scrollOffsetCorrection = g.scrollOffsetCorrection}));
        return;
    }
    const double beforePaint = calculatePaintOffset(c, 0, before);
    const double afterPaint = calculatePaintOffset(c, before + g.scrollExtent, mainPadding + g.scrollExtent);
    const double paddingPaint = beforePaint + afterPaint;
    const double beforeCache = calculateCacheOffset(c, 0, before);
    const double afterCache = calculateCacheOffset(c, before + g.scrollExtent, mainPadding + g.scrollExtent);
    const double paintExtent = std::min(paddingPaint + std::max(g.paintExtent, g.layoutExtent + g.paintOrigin),
                                        c.remainingPaintExtent);
    setGeometry(SliverGeometry::make({
        .scrollExtent = mainPadding + g.scrollExtent,
        .paintExtent = paintExtent,
        .layoutExtent = std::min(paddingPaint + g.layoutExtent, paintExtent),
        .maxPaintExtent = mainPadding + g.maxPaintExtent,
        .hitTestExtent = std::max(paddingPaint + g.paintExtent, beforePaint + g.hitTestExtent),
        .hasVisualOverflow = g.hasVisualOverflow,
        .cacheExtent = std::min(beforeCache + afterCache + g.cacheExtent, c.remainingCacheExtent),
    }));
    auto* pd = static_cast<SliverPhysicalParentData*>(child_->parentData());
    pd->paintOffset = childPaintOffset();
}

Offset RenderSliverPadding::childPaintOffset() const {
    const SliverConstraints& c = constraints();
    const EdgeInsets r = resolved();
    const double childExtent = child_ ? child_->geometry().scrollExtent : 0;
    switch (c.normalizedAxisDirection()) {
        case AxisDirection::down:
            return {r.left, calculatePaintOffset(c, 0, r.top)};
        case AxisDirection::up:
            return {r.left, calculatePaintOffset(c, r.bottom + childExtent, r.bottom + childExtent + r.top)};
        case AxisDirection::right:
            return {calculatePaintOffset(c, 0, r.left), r.top};
        case AxisDirection::left:
            break;
    }
    return {calculatePaintOffset(c, r.right + childExtent, r.right + childExtent + r.left), r.top};
}

double RenderSliverPadding::childMainAxisPosition(const RenderObject&) const {
    return calculatePaintOffset(constraints(), 0, beforePadding());
}

double RenderSliverPadding::childCrossAxisPosition(const RenderObject&) const { return crossAxisBeforePadding(); }

double RenderSliverPadding::childScrollOffset(const RenderObject&) const { return beforePadding(); }

void RenderSliverPadding::paint(PaintingContext& context, Offset offset) {
    if (!child_ || !child_->geometry().visible) return;
    auto* pd = static_cast<SliverPhysicalParentData*>(child_->parentData());
    context.paintChild(*child_, offset + pd->paintOffset);
}

void RenderSliverPadding::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
    if (&child != child_.get()) return;
    auto* pd = static_cast<const SliverPhysicalParentData*>(child.parentData());
    transform.translate(pd->paintOffset.dx, pd->paintOffset.dy);
}

bool RenderSliverPadding::hitTestChildren(SliverHitTestResult& result, double main, double cross) {
    if (!child_ || !child_->geometry().visible) return false;
    auto* pd = static_cast<SliverPhysicalParentData*>(child_->parentData());
    const Offset point = paintPointFor(main, cross);
    return result.addWithPaintOffset(pd->paintOffset, point, [&](BoxHitTestResult& r, Offset local) {
        double childMain = 0;
        double childCross = 0;
        child_->mainAndCrossFor(local, childMain, childCross);
        return child_->hitTest(r, childMain, childCross);
    });
}

}  // namespace ui
