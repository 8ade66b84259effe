#include "toolkit/rendering/custom_layout.h"

#include <cmath>
#include <stdexcept>

#include "toolkit/rendering/painting_context.h"

namespace ui {

// ------------------------------------------------------------------ MultiChildLayoutDelegate

Size MultiChildLayoutDelegate::layoutChild(const std::string& id, const BoxConstraints& constraints) {
    auto it = children_.find(id);
    if (it == children_.end())
        throw std::logic_error("The layout delegate has no child with the id '" + id + "'");
    if (!laidOut_.insert(id).second) {
        throw std::logic_error("The layout delegate laid out the child '" + id + "' twice");
    }
    it->second->layout(constraints, true);
    return it->second->size();
}

void MultiChildLayoutDelegate::positionChild(const std::string& id, Offset offset) {
    auto it = children_.find(id);
    if (it == children_.end())
        throw std::logic_error("The layout delegate has no child with the id '" + id + "'");
    RenderBoxContainer<MultiChildLayoutParentData>::parentDataOf(*it->second).offset = offset;
}

void MultiChildLayoutDelegate::runLayout(Size size, RenderCustomMultiChildLayoutBox& box) {
    children_.clear();
    laidOut_.clear();
    for (RenderBox* c = box.firstChild(); c; c = box.childAfter(*c)) {
        const std::string& id = RenderBoxContainer<MultiChildLayoutParentData>::parentDataOf(*c).id;
        if (!children_.emplace(id, c).second) {
            throw std::logic_error("Two children of a custom multi-child layout have the id '" + id + "'");
        }
    }
    struct Reset {
        MultiChildLayoutDelegate* d;
        ~Reset() { d->children_.clear(); }
    } reset{this};
    performLayout(size);
    for (const auto& [id, child] : children_) {
        if (!laidOut_.count(id)) {
            throw std::logic_error("The layout delegate did not lay out the child '" + id + "'");
        }
    }
}

// ------------------------------------------------------------------ single child

RenderCustomSingleChildLayoutBox::RenderCustomSingleChildLayoutBox(
    std::shared_ptr<const SingleChildLayoutDelegate> d)
    : delegate_(std::move(d)) {}

RenderCustomSingleChildLayoutBox::~RenderCustomSingleChildLayoutBox() {
    if (remover_) remover_();
}

void RenderCustomSingleChildLayoutBox::listen() {
    if (remover_) remover_();
    remover_ = nullptr;
    if (delegate_ && delegate_->relayout())
        remover_ = delegate_->relayout()->addListener([this] { markNeedsLayout(); });
}

void RenderCustomSingleChildLayoutBox::setDelegate(std::shared_ptr<const SingleChildLayoutDelegate> d) {
    if (d == delegate_) return;
    auto old = std::move(delegate_);
    delegate_ = std::move(d);
    if (!old || typeid(*old) != typeid(*delegate_) || delegate_->shouldRelayout(*old)) markNeedsLayout();
    if (attached()) listen();
}

void RenderCustomSingleChildLayoutBox::attach(PipelineOwner& owner) {
    RenderBoxWithChild::attach(owner);
    listen();
}

void RenderCustomSingleChildLayoutBox::detach() {
    if (remover_) remover_();
    remover_ = nullptr;
    RenderBoxWithChild::detach();
}

static double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

double RenderCustomSingleChildLayoutBox::computeMinIntrinsicWidth(double h) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(kInfinity, h)).width);
}
double RenderCustomSingleChildLayoutBox::computeMaxIntrinsicWidth(double h) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(kInfinity, h)).width);
}
double RenderCustomSingleChildLayoutBox::computeMinIntrinsicHeight(double w) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(w, kInfinity)).height);
}
double RenderCustomSingleChildLayoutBox::computeMaxIntrinsicHeight(double w) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(w, kInfinity)).height);
}

void RenderCustomSingleChildLayoutBox::performLayout() {
    setSize(sizeFor(constraints()));
    if (!child()) return;
    BoxConstraints cc = delegate_->getConstraintsForChild(constraints());
    child()->layout(cc, !cc.isTight());
    static_cast<BoxParentData*>(child()->parentData())->offset =
        delegate_->getPositionForChild(size(), cc.isTight() ? cc.smallest() : child()->size());
}

bool RenderCustomSingleChildLayoutBox::hitTestChildren(BoxHitTestResult& result, Offset position) {
    if (!child()) return false;
    RenderBox* c = child();
    return result.addWithPaintOffset(static_cast<BoxParentData*>(c->parentData())->offset, position,
                                     [c](BoxHitTestResult& r, Offset p) { return c->hitTest(r, p); });
}

void RenderCustomSingleChildLayoutBox::paint(PaintingContext& context, Offset offset) {
    if (child())
        context.paintChild(*child(), offset + static_cast<BoxParentData*>(child()->parentData())->offset);
}

// ------------------------------------------------------------------ multi child

RenderCustomMultiChildLayoutBox::RenderCustomMultiChildLayoutBox(std::shared_ptr<MultiChildLayoutDelegate> d)
    : delegate_(std::move(d)) {}

RenderCustomMultiChildLayoutBox::~RenderCustomMultiChildLayoutBox() {
    if (remover_) remover_();
}

void RenderCustomMultiChildLayoutBox::listen() {
    if (remover_) remover_();
    remover_ = nullptr;
    if (delegate_ && delegate_->relayout())
        remover_ = delegate_->relayout()->addListener([this] { markNeedsLayout(); });
}

void RenderCustomMultiChildLayoutBox::setDelegate(std::shared_ptr<MultiChildLayoutDelegate> d) {
    if (d == delegate_) return;
    auto old = std::move(delegate_);
    delegate_ = std::move(d);
    if (!old || typeid(*old) != typeid(*delegate_) || delegate_->shouldRelayout(*old)) markNeedsLayout();
    if (attached()) listen();
}

void RenderCustomMultiChildLayoutBox::attach(PipelineOwner& owner) {
    RenderBoxContainer::attach(owner);
    listen();
}

void RenderCustomMultiChildLayoutBox::detach() {
    if (remover_) remover_();
    remover_ = nullptr;
    RenderBoxContainer::detach();
}

double RenderCustomMultiChildLayoutBox::computeMinIntrinsicWidth(double h) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(kInfinity, h)).width);
}
double RenderCustomMultiChildLayoutBox::computeMaxIntrinsicWidth(double h) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(kInfinity, h)).width);
}
double RenderCustomMultiChildLayoutBox::computeMinIntrinsicHeight(double w) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(w, kInfinity)).height);
}
double RenderCustomMultiChildLayoutBox::computeMaxIntrinsicHeight(double w) {
    return finiteOrZero(sizeFor(BoxConstraints::tightForFinite(w, kInfinity)).height);
}

void RenderCustomMultiChildLayoutBox::performLayout() {
    setSize(sizeFor(constraints()));
    delegate_->runLayout(size(), *this);
}

}  // namespace ui
