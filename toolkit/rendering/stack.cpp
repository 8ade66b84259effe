#include "toolkit/rendering/stack.h"

#include <algorithm>

#include "toolkit/rendering/painting_context.h"

namespace ui {

BoxConstraints StackParentData::positionedChildConstraints(Size stackSize) const {
    std::optional<double> w, h;
    if (left && right) {
        w = stackSize.width - *right - *left;
    } else if (width) {
        w = *width;
    }
    if (top && bottom) {
        h = stackSize.height - *bottom - *top;
    } else if (height) {
        h = *height;
    }
    if (w) w = std::max(0.0, *w);
    if (h) h = std::max(0.0, *h);
    return BoxConstraints::tightFor(w, h);
}

void RenderStack::setAlignment(const AlignmentGeometry& a) {
    if (alignment_ == a) return;
    alignment_ = a;
    markNeedsLayout();
}

void RenderStack::setTextDirection(TextDirection d) {
    if (textDirection_ == d) return;
    textDirection_ = d;
    markNeedsLayout();
}

void RenderStack::setFit(StackFit f) {
    if (fit_ == f) return;
    fit_ = f;
    markNeedsLayout();
}

void RenderStack::setClipBehavior(Clip c) {
    if (clipBehavior_ == c) return;
    clipBehavior_ = c;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

BoxConstraints RenderStack::nonPositionedConstraints(const BoxConstraints& c) const {
    switch (fit_) {
        case StackFit::loose:
            return c.loosen();
        case StackFit::expand:
            return BoxConstraints::tight(c.biggest());
        case StackFit::passthrough:
            return c;
    }
    return c;
}

Size RenderStack::computeSize(const BoxConstraints& c, ChildLayouter layoutChild) {
    if (childCount() == 0) return c.biggest().isFinite() ? c.biggest() : c.smallest();
    double width = c.minWidth, height = c.minHeight;
    bool hasNonPositioned = false;
    BoxConstraints inner = nonPositionedConstraints(c);
    for (RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        if (parentDataOf(*child).isPositioned()) continue;
        hasNonPositioned = true;
        Size s = layoutChild(*child, inner);
        width = std::max(width, s.width);
        height = std::max(height, s.height);
    }
    return hasNonPositioned ? Size{width, height} : c.biggest();
}

Size RenderStack::computeDryLayout(const BoxConstraints& c) {
    return computeSize(c, ChildLayoutHelper::dryLayoutChild);
}

bool RenderStack::layoutPositionedChild(RenderBox& child, StackParentData& data, Size size,
                                        Alignment alignment) {
    child.layout(data.positionedChildConstraints(size), true);
    Size cs = child.size();
    double x, y;
    if (data.left) {
        x = *data.left;
    } else if (data.right) {
        x = size.width - *data.right - cs.width;
    } else {
        x = alignment.alongOffset(size - cs).dx;
    }
    if (data.top) {
        y = *data.top;
    } else if (data.bottom) {
        y = size.height - *data.bottom - cs.height;
    } else {
        y = alignment.alongOffset(size - cs).dy;
    }
    data.offset = {x, y};
    return x < 0 || x + cs.width > size.width || y < 0 || y + cs.height > size.height;
}

void RenderStack::performLayout() {
    hasVisualOverflow_ = false;
    setSize(computeSize(constraints(), ChildLayoutHelper::layoutChild));
    Alignment alignment = resolvedAlignment();
    for (RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        StackParentData& data = parentDataOf(*child);
        if (!data.isPositioned()) {
            data.offset = alignment.alongOffset(size() - child->size());
        } else {
            hasVisualOverflow_ = layoutPositionedChild(*child, data, size(), alignment) || hasVisualOverflow_;
        }
    }
}

std::optional<double> RenderStack::computeDryBaseline(const BoxConstraints& c, TextBaseline baseline) {
    BoxConstraints inner = nonPositionedConstraints(c);
    Alignment alignment = resolvedAlignment();
    Size size = getDryLayout(c);
    std::optional<double> result;
    for (RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        StackParentData& data = parentDataOf(*child);
        BoxConstraints cc = data.isPositioned() ? data.positionedChildConstraints(size) : inner;
        auto d = child->getDryBaseline(cc, baseline);
        if (!d) continue;
        Size cs = child->getDryLayout(cc);
        double y;
        if (data.isPositioned() && data.top) {
            y = *data.top;
        } else if (data.isPositioned() && data.bottom) {
            y = size.height - *data.bottom - cs.height;
        } else {
            y = alignment.alongOffset(size - cs).dy;
        }
        result = result ? std::min(*result, *d + y) : *d + y;
    }
    return result;
}

static double maxOverNonPositioned(RenderBoxContainer<StackParentData>& stack,
                                   const std::function<double(RenderBox&)>& f) {
    double v = 0;
    for (RenderBox* c = stack.firstChild(); c; c = stack.childAfter(*c)) {
        if (!RenderBoxContainer<StackParentData>::parentDataOf(*c).isPositioned()) v = std::max(v, f(*c));
    }
    return v;
}

double RenderStack::computeMinIntrinsicWidth(double h) {
    return maxOverNonPositioned(*this, [h](RenderBox& c) { return c.getMinIntrinsicWidth(h); });
}
double RenderStack::computeMaxIntrinsicWidth(double h) {
    return maxOverNonPositioned(*this, [h](RenderBox& c) { return c.getMaxIntrinsicWidth(h); });
}
double RenderStack::computeMinIntrinsicHeight(double w) {
    return maxOverNonPositioned(*this, [w](RenderBox& c) { return c.getMinIntrinsicHeight(w); });
}
double RenderStack::computeMaxIntrinsicHeight(double w) {
    return maxOverNonPositioned(*this, [w](RenderBox& c) { return c.getMaxIntrinsicHeight(w); });
}

void RenderStack::paint(PaintingContext& context, Offset offset) {
    if (clipBehavior_ != Clip::none && hasVisualOverflow_) {
        clipLayer_ = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
            [this](PaintingContext& c, Offset o) { paintStack(c, o); }, clipBehavior_,
            std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
    } else {
        clipLayer_.reset();
        paintStack(context, offset);
    }
}

// ------------------------------------------------------------------ indexed stack

void RenderIndexedStack::setIndex(std::optional<int> index) {
    if (index_ == index) return;
    index_ = index;
    markNeedsLayout();
}

RenderBox* RenderIndexedStack::displayedChild() const {
    if (!index_ || *index_ < 0 || *index_ >= childCount()) return nullptr;
    return children()[static_cast<std::size_t>(*index_)].get();
}

bool RenderIndexedStack::hitTestChildren(BoxHitTestResult& result, Offset position) {
    RenderBox* c = displayedChild();
    if (!c) return false;
    return result.addWithPaintOffset(parentDataOf(*c).offset, position,
                                     [c](BoxHitTestResult& r, Offset p) { return c->hitTest(r, p); });
}

std::optional<double> RenderIndexedStack::computeDistanceToActualBaseline(TextBaseline baseline) {
    RenderBox* c = displayedChild();
    if (!c) return std::nullopt;
    auto d = c->getDistanceToActualBaseline(baseline);
    if (!d) return std::nullopt;
    return *d + parentDataOf(*c).offset.dy;
}

std::optional<double> RenderIndexedStack::computeDryBaseline(const BoxConstraints& c, TextBaseline baseline) {
    RenderBox* child = displayedChild();
    if (!child) return std::nullopt;
    StackParentData& data = parentDataOf(*child);
    Size size = getDryLayout(c);
    BoxConstraints cc =
        data.isPositioned() ? data.positionedChildConstraints(size) : nonPositionedConstraints(c);
    auto d = child->getDryBaseline(cc, baseline);
    if (!d) return std::nullopt;
    Size cs = child->getDryLayout(cc);
    double y = data.isPositioned() && data.top      ? *data.top
               : data.isPositioned() && data.bottom ? size.height - *data.bottom - cs.height
                                                    : resolvedAlignment().alongOffset(size - cs).dy;
    return *d + y;
}

void RenderIndexedStack::paintStack(PaintingContext& context, Offset offset) {
    if (RenderBox* c = displayedChild()) context.paintChild(*c, parentDataOf(*c).offset + offset);
}

}  // namespace ui
