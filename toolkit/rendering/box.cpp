#include "toolkit/rendering/box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolkit/rendering/painting_context.h"

namespace ui {

// ------------------------------------------------------------------ RenderBox

void RenderBox::throwNotLaidOut() const {
    throw std::logic_error("RenderBox was not laid out: " + describe());
}

void RenderBox::checkLayoutResult() {
    if (!size_ || size_->isFinite()) return;
    const Size given = *size_;
    size_ = constraints_ ? constraints_->constrain(Size{0, 0}) : Size{0, 0};
    if (!size_->isFinite()) size_ = Size{0, 0};
    auto number = [](double v) {
        if (std::isnan(v)) return std::string("NaN");
        if (std::isinf(v)) return std::string("infinity");
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    throw std::logic_error(
        describeForError() + " was given an infinite size during layout (" + number(given.width) + " x " +
        number(given.height) + " under " +
        (constraints_ ? constraints_->toString() : std::string("no constraints")) +
        "): it fills an axis its parent leaves unbounded, as a SizedBox.expand, an Expanded or a Stack of "
        "only "
        "positioned children does inside a Row or Column. Give it a size or bound the space around it.");
}

void RenderBox::recoverFromFailedLayout() {
    if (!size_ || !size_->isFinite()) {
        size_ = constraints_ ? constraints_->constrain(Size{0, 0}) : Size{0, 0};
        if (!size_->isFinite()) size_ = Size{0, 0};
    }
}

bool RenderBox::clearCaches() {
    bool had = !intrinsics_.empty() || !dryLayouts_.empty() || !dryBaselines_.empty() || baselines_[0] ||
               baselines_[1];
    intrinsics_.clear();
    dryLayouts_.clear();
    dryBaselines_.clear();
    baselines_[0].reset();
    baselines_[1].reset();
    return had;
}

void RenderBox::markNeedsLayout() {
    // A parent may have sized itself from our cached answers; it must be laid out again too.
    if (clearCaches() && parent()) {
        markParentNeedsLayout();
        return;
    }
    RenderObject::markNeedsLayout();
}

void RenderBox::layout(const BoxConstraints& constraints, bool parentUsesSize) {
    bool changed = !constraints_ || !(*constraints_ == constraints);
    if (changed && constraints_) {
        baselines_[0].reset();
        baselines_[1].reset();
    }
    constraints_ = constraints;
    layoutCore(changed, constraints.isTight(), parentUsesSize);
}

double RenderBox::cachedIntrinsic(IntrinsicDimension dim, double argument) {
    if (std::isnan(argument)) argument = kInfinity;
    for (const auto& e : intrinsics_) {
        if (e.dim == dim && e.argument == argument) return e.value;
    }
    double v = 0;
    switch (dim) {
        case IntrinsicDimension::minWidth:
            v = computeMinIntrinsicWidth(argument);
            break;
        case IntrinsicDimension::maxWidth:
            v = computeMaxIntrinsicWidth(argument);
            break;
        case IntrinsicDimension::minHeight:
            v = computeMinIntrinsicHeight(argument);
            break;
        case IntrinsicDimension::maxHeight:
            v = computeMaxIntrinsicHeight(argument);
            break;
    }
    intrinsics_.push_back({dim, argument, v});
    return v;
}

double RenderBox::getMinIntrinsicWidth(double height) {
    return cachedIntrinsic(IntrinsicDimension::minWidth, height);
}
double RenderBox::getMaxIntrinsicWidth(double height) {
    return cachedIntrinsic(IntrinsicDimension::maxWidth, height);
}
double RenderBox::getMinIntrinsicHeight(double width) {
    return cachedIntrinsic(IntrinsicDimension::minHeight, width);
}
double RenderBox::getMaxIntrinsicHeight(double width) {
    return cachedIntrinsic(IntrinsicDimension::maxHeight, width);
}

Size RenderBox::getDryLayout(const BoxConstraints& constraints) {
    for (const auto& [c, s] : dryLayouts_) {
        if (c == constraints) return s;
    }
    Size s = computeDryLayout(constraints);
    dryLayouts_.emplace_back(constraints, s);
    return s;
}

std::optional<double> RenderBox::getDryBaseline(const BoxConstraints& constraints, TextBaseline baseline) {
    for (const auto& e : dryBaselines_) {
        if (e.baseline == baseline && e.constraints == constraints) return e.value;
    }
    std::optional<double> v = computeDryBaseline(constraints, baseline);
    dryBaselines_.push_back({constraints, baseline, v});
    return v;
}

std::optional<double> RenderBox::getDistanceToBaseline(TextBaseline baseline, bool onlyReal) {
    std::optional<double> result = getDistanceToActualBaseline(baseline);
    if (!result && !onlyReal) return size().height;
    return result;
}

std::optional<double> RenderBox::getDistanceToActualBaseline(TextBaseline baseline) {
    auto& slot = baselines_[baseline == TextBaseline::alphabetic ? 0 : 1];
    if (!slot) slot = computeDistanceToActualBaseline(baseline);
    return *slot;
}

bool RenderBox::hitTest(BoxHitTestResult& result, Offset position) {
    if (size().contains(position)) {
        if (hitTestChildren(result, position) || hitTestSelf(position)) {
            result.add(HitTestEntry(*this, position));
            return true;
        }
    }
    return false;
}

void RenderBox::setupParentData(RenderObject& child) {
    if (!dynamic_cast<BoxParentData*>(child.parentData()))
        child.setParentData(std::make_unique<BoxParentData>());
}

void RenderBox::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
    if (auto* pd = dynamic_cast<const BoxParentData*>(child.parentData())) {
        transform.translate(pd->offset.dx, pd->offset.dy);
    }
}

Offset RenderBox::localToGlobal(Offset point, const RenderObject* ancestor) const {
    return getTransformTo(ancestor).transformPoint(point);
}

std::optional<Offset> RenderBox::globalToLocal(Offset point, const RenderObject* ancestor) const {
    Matrix4 transform = removePerspectiveTransform(getTransformTo(ancestor));
    auto inverse = transform.inverted();
    if (!inverse) return std::nullopt;
    return inverse->transformPoint(point);
}

// ------------------------------------------------------------------ RenderBoxWithChild

void RenderBoxWithChild::setChild(std::shared_ptr<RenderBox> child) {
    if (child_ == child) return;
    if (child_) dropChild(*child_);
    child_ = std::move(child);
    if (child_) adoptChild(*child_);
}

void RenderBoxWithChild::setChildObject(std::shared_ptr<RenderObject> child) {
    auto box = std::dynamic_pointer_cast<RenderBox>(child);
    if (child && !box)
        throw std::logic_error(describe() + " takes a render box child, not " + child->describe());
    setChild(std::move(box));
}

// ------------------------------------------------------------------ containers

ContainerBoxParentData& RenderBoxContainerBase::containerData(const RenderBox& child) const {
    return *static_cast<ContainerBoxParentData*>(child.parentData());
}

int RenderBoxContainerBase::indexOf(const RenderBox& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) return static_cast<int>(i);
    }
    return -1;
}

RenderBox* RenderBoxContainerBase::childAfter(const RenderBox& child) const {
    return containerData(child).nextSibling;
}

RenderBox* RenderBoxContainerBase::childBefore(const RenderBox& child) const {
    return containerData(child).previousSibling;
}

void RenderBoxContainerBase::relink() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        auto& pd = containerData(*children_[i]);
        pd.previousSibling = i > 0 ? children_[i - 1].get() : nullptr;
        pd.nextSibling = i + 1 < children_.size() ? children_[i + 1].get() : nullptr;
    }
}

void RenderBoxContainerBase::insert(std::shared_ptr<RenderBox> child, RenderBox* after) {
    if (!child) return;
    if (child->parent()) throw std::logic_error(child->describe() + " already has a parent");
    adoptChild(*child);
    if (!dynamic_cast<ContainerBoxParentData*>(child->parentData())) {
        child->setParentData(std::make_unique<ContainerBoxParentData>());
    }
    RenderBox* raw = child.get();
    if (after == lastChild()) {
        RenderBox* prev = lastChild();
        children_.push_back(std::move(child));
        auto& pd = containerData(*raw);
        pd.previousSibling = prev;
        pd.nextSibling = nullptr;
        if (prev) containerData(*prev).nextSibling = raw;
        return;
    }
    int index = after ? indexOf(*after) + 1 : 0;
    children_.insert(children_.begin() + index, std::move(child));
    relink();
}

void RenderBoxContainerBase::remove(RenderBox& child) {
    int index = indexOf(child);
    if (index < 0) return;
    std::shared_ptr<RenderBox> keep = children_[static_cast<std::size_t>(index)];
    children_.erase(children_.begin() + index);
    relink();
    dropChild(child);
}

void RenderBoxContainerBase::removeAll() {
    std::vector<std::shared_ptr<RenderBox>> old = std::move(children_);
    children_.clear();
    for (auto& c : old) dropChild(*c);
}

void RenderBoxContainerBase::move(RenderBox& child, RenderBox* after) {
    if (childBefore(child) == after) return;
    int index = indexOf(child);
    if (index < 0) return;
    std::shared_ptr<RenderBox> keep = children_[static_cast<std::size_t>(index)];
    children_.erase(children_.begin() + index);
    int target = after ? indexOf(*after) + 1 : 0;
    children_.insert(children_.begin() + target, std::move(keep));
    relink();
    markNeedsLayout();
}

void RenderBoxContainerBase::insertChildObject(std::shared_ptr<RenderObject> child, RenderObject* after) {
    auto box = std::dynamic_pointer_cast<RenderBox>(child);
    if (!box) throw std::logic_error(describe() + " takes render box children");
    insert(std::move(box), dynamic_cast<RenderBox*>(after));
}

void RenderBoxContainerBase::moveChildObject(RenderObject& child, RenderObject* after) {
    move(dynamic_cast<RenderBox&>(child), dynamic_cast<RenderBox*>(after));
}

std::optional<double> RenderBoxContainerBase::defaultComputeDistanceToFirstActualBaseline(
    TextBaseline baseline) {
    for (const auto& c : children_) {
        if (auto d = c->getDistanceToActualBaseline(baseline)) return *d + containerData(*c).offset.dy;
    }
    return std::nullopt;
}

std::optional<double> RenderBoxContainerBase::defaultComputeDistanceToHighestActualBaseline(
    TextBaseline baseline) {
    std::optional<double> result;
    for (const auto& c : children_) {
        if (auto d = c->getDistanceToActualBaseline(baseline)) {
            double v = *d + containerData(*c).offset.dy;
            result = result ? std::min(*result, v) : v;
        }
    }
    return result;
}

bool RenderBoxContainerBase::defaultHitTestChildren(BoxHitTestResult& result, Offset position) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        RenderBox& child = **it;
        bool hit = result.addWithPaintOffset(
            containerData(child).offset, position,
            [&child](BoxHitTestResult& r, Offset p) { return child.hitTest(r, p); });
        if (hit) return true;
    }
    return false;
}

void RenderBoxContainerBase::defaultPaint(PaintingContext& context, Offset offset) {
    for (const auto& c : children_) context.paintChild(*c, containerData(*c).offset + offset);
}

}  // namespace ui
