#include "toolkit/rendering/shifted_box.h"

#include <cmath>
#include <stdexcept>

#include "toolkit/rendering/painting_context.h"

namespace ui {

// ------------------------------------------------------------------ RenderShiftedBox

Offset RenderShiftedBox::childOffset() const {
    if (!child()) return {};
    auto* pd = dynamic_cast<BoxParentData*>(child()->parentData());
    return pd ? pd->offset : Offset{};
}

void RenderShiftedBox::setChildOffset(Offset o) {
    if (child()) static_cast<BoxParentData*>(child()->parentData())->offset = o;
}

double RenderShiftedBox::computeMinIntrinsicWidth(double h) {
    return child() ? child()->getMinIntrinsicWidth(h) : 0;
}
double RenderShiftedBox::computeMaxIntrinsicWidth(double h) {
    return child() ? child()->getMaxIntrinsicWidth(h) : 0;
}
double RenderShiftedBox::computeMinIntrinsicHeight(double w) {
    return child() ? child()->getMinIntrinsicHeight(w) : 0;
}
double RenderShiftedBox::computeMaxIntrinsicHeight(double w) {
    return child() ? child()->getMaxIntrinsicHeight(w) : 0;
}

std::optional<double> RenderShiftedBox::computeDistanceToActualBaseline(TextBaseline baseline) {
    if (!child()) return std::nullopt;
    auto d = child()->getDistanceToActualBaseline(baseline);
    if (!d) return std::nullopt;
    return *d + childOffset().dy;
}

bool RenderShiftedBox::hitTestChildren(BoxHitTestResult& result, Offset position) {
    if (!child()) return false;
    RenderBox* c = child();
    return result.addWithPaintOffset(childOffset(), position,
                                     [c](BoxHitTestResult& r, Offset p) { return c->hitTest(r, p); });
}

void RenderShiftedBox::paint(PaintingContext& context, Offset offset) {
    if (child()) context.paintChild(*child(), offset + childOffset());
}

// ------------------------------------------------------------------ RenderPadding

static void checkPadding(const EdgeInsetsGeometry& p) {
    if (!p.isNonNegative()) throw std::invalid_argument("Padding must be non-negative");
}

RenderPadding::RenderPadding(EdgeInsetsGeometry padding, TextDirection textDirection)
    : padding_(padding), textDirection_(textDirection) {
    checkPadding(padding);
}

void RenderPadding::setPadding(const EdgeInsetsGeometry& p) {
    checkPadding(p);
    if (padding_ == p) return;
    padding_ = p;
    markNeedsLayout();
}

void RenderPadding::setTextDirection(TextDirection d) {
    if (textDirection_ == d) return;
    textDirection_ = d;
    if (padding_.isDirectional()) markNeedsLayout();
}

double RenderPadding::computeMinIntrinsicWidth(double height) {
    EdgeInsets p = resolved();
    return p.horizontal() +
           (child() ? child()->getMinIntrinsicWidth(std::max(0.0, height - p.vertical())) : 0);
}
double RenderPadding::computeMaxIntrinsicWidth(double height) {
    EdgeInsets p = resolved();
    return p.horizontal() +
           (child() ? child()->getMaxIntrinsicWidth(std::max(0.0, height - p.vertical())) : 0);
}
double RenderPadding::computeMinIntrinsicHeight(double width) {
    EdgeInsets p = resolved();
    return p.vertical() +
           (child() ? child()->getMinIntrinsicHeight(std::max(0.0, width - p.horizontal())) : 0);
}
double RenderPadding::computeMaxIntrinsicHeight(double width) {
    EdgeInsets p = resolved();
    return p.vertical() +
           (child() ? child()->getMaxIntrinsicHeight(std::max(0.0, width - p.horizontal())) : 0);
}

Size RenderPadding::computeSize(const BoxConstraints& c, ChildLayouter layoutChild) {
    EdgeInsets p = resolved();
    if (!child()) return c.constrain({p.horizontal(), p.vertical()});
    Size s = layoutChild(*child(), c.deflate(p));
    return c.constrain({p.horizontal() + s.width, p.vertical() + s.height});
}

Size RenderPadding::computeDryLayout(const BoxConstraints& c) {
    return computeSize(c, ChildLayoutHelper::dryLayoutChild);
}

std::optional<double> RenderPadding::computeDryBaseline(const BoxConstraints& c, TextBaseline b) {
    if (!child()) return std::nullopt;
    EdgeInsets p = resolved();
    auto d = child()->getDryBaseline(c.deflate(p), b);
    if (!d) return std::nullopt;
    return *d + p.top;
}

void RenderPadding::performLayout() {
    setSize(computeSize(constraints(), ChildLayoutHelper::layoutChild));
    EdgeInsets p = resolved();
    setChildOffset({p.left, p.top});
}

// ------------------------------------------------------------------ aligning boxes

void RenderAligningShiftedBox::setAlignment(const AlignmentGeometry& a) {
    if (alignment_ == a) return;
    alignment_ = a;
    markNeedsLayout();
}

void RenderAligningShiftedBox::setTextDirection(TextDirection d) {
    if (textDirection_ == d) return;
    textDirection_ = d;
    if (alignment_.isDirectional()) markNeedsLayout();
}

void RenderAligningShiftedBox::alignChild() {
    if (child()) setChildOffset(resolvedAlignment().alongOffset(size() - child()->size()));
}

static void checkFactor(std::optional<double> f) {
    if (f && !(*f >= 0)) throw std::invalid_argument("Width and height factors must be non-negative");
}

RenderPositionedBox::RenderPositionedBox(AlignmentGeometry alignment, std::optional<double> widthFactor,
                                         std::optional<double> heightFactor, TextDirection textDirection)
    : RenderAligningShiftedBox(alignment, textDirection),
      widthFactor_(widthFactor),
      heightFactor_(heightFactor) {
    checkFactor(widthFactor);
    checkFactor(heightFactor);
}

void RenderPositionedBox::setWidthFactor(std::optional<double> f) {
    checkFactor(f);
    if (widthFactor_ == f) return;
    widthFactor_ = f;
    markNeedsLayout();
}
void RenderPositionedBox::setHeightFactor(std::optional<double> f) {
    checkFactor(f);
    if (heightFactor_ == f) return;
    heightFactor_ = f;
    markNeedsLayout();
}

double RenderPositionedBox::computeMinIntrinsicWidth(double h) {
    return RenderShiftedBox::computeMinIntrinsicWidth(h) * widthFactor_.value_or(1.0);
}
double RenderPositionedBox::computeMaxIntrinsicWidth(double h) {
    return RenderShiftedBox::computeMaxIntrinsicWidth(h) * widthFactor_.value_or(1.0);
}
double RenderPositionedBox::computeMinIntrinsicHeight(double w) {
    return RenderShiftedBox::computeMinIntrinsicHeight(w) * heightFactor_.value_or(1.0);
}
double RenderPositionedBox::computeMaxIntrinsicHeight(double w) {
    return RenderShiftedBox::computeMaxIntrinsicHeight(w) * heightFactor_.value_or(1.0);
}

Size RenderPositionedBox::computeSize(const BoxConstraints& c, ChildLayouter layoutChild) {
    bool shrinkWidth = widthFactor_.has_value() || c.maxWidth == kInfinity;
    bool shrinkHeight = heightFactor_.has_value() || c.maxHeight == kInfinity;
    if (child()) {
        Size s = layoutChild(*child(), c.loosen());
        return c.constrain({shrinkWidth ? s.width * widthFactor_.value_or(1.0) : kInfinity,
                            shrinkHeight ? s.height * heightFactor_.value_or(1.0) : kInfinity});
    }
    return c.constrain({shrinkWidth ? 0.0 : kInfinity, shrinkHeight ? 0.0 : kInfinity});
}

Size RenderPositionedBox::computeDryLayout(const BoxConstraints& c) {
    return computeSize(c, ChildLayoutHelper::dryLayoutChild);
}

std::optional<double> RenderPositionedBox::computeDryBaseline(const BoxConstraints& c, TextBaseline b) {
    if (!child()) return std::nullopt;
    BoxConstraints loose = c.loosen();
    auto d = child()->getDryBaseline(loose, b);
    if (!d) return std::nullopt;
    Size childSize = child()->getDryLayout(loose);
    Size own = getDryLayout(c);
    return *d + resolvedAlignment().alongOffset(own - childSize).dy;
}

void RenderPositionedBox::performLayout() {
    setSize(computeSize(constraints(), ChildLayoutHelper::layoutChild));
    alignChild();
}

// ------------------------------------------------------------------ fractionally sized

RenderFractionallySizedOverflowBox::RenderFractionallySizedOverflowBox(std::optional<double> widthFactor,
                                                                       std::optional<double> heightFactor,
                                                                       AlignmentGeometry alignment,
                                                                       TextDirection textDirection)
    : RenderAligningShiftedBox(alignment, textDirection),
      widthFactor_(widthFactor),
      heightFactor_(heightFactor) {
    checkFactor(widthFactor);
    checkFactor(heightFactor);
}

void RenderFractionallySizedOverflowBox::setWidthFactor(std::optional<double> f) {
    checkFactor(f);
    if (widthFactor_ == f) return;
    widthFactor_ = f;
    markNeedsLayout();
}
void RenderFractionallySizedOverflowBox::setHeightFactor(std::optional<double> f) {
    checkFactor(f);
    if (heightFactor_ == f) return;
    heightFactor_ = f;
    markNeedsLayout();
}

BoxConstraints RenderFractionallySizedOverflowBox::innerConstraints(const BoxConstraints& c) const {
    BoxConstraints r = c;
    if (widthFactor_) r.minWidth = r.maxWidth = c.maxWidth * *widthFactor_;
    if (heightFactor_) r.minHeight = r.maxHeight = c.maxHeight * *heightFactor_;
    return r;
}

double RenderFractionallySizedOverflowBox::computeMinIntrinsicWidth(double h) {
    double v = child() ? child()->getMinIntrinsicWidth(h * heightFactor_.value_or(1.0)) : 0;
    return v / widthFactor_.value_or(1.0);
}
double RenderFractionallySizedOverflowBox::computeMaxIntrinsicWidth(double h) {
    double v = child() ? child()->getMaxIntrinsicWidth(h * heightFactor_.value_or(1.0)) : 0;
    return v / widthFactor_.value_or(1.0);
}
double RenderFractionallySizedOverflowBox::computeMinIntrinsicHeight(double w) {
    double v = child() ? child()->getMinIntrinsicHeight(w * widthFactor_.value_or(1.0)) : 0;
    return v / heightFactor_.value_or(1.0);
}
double RenderFractionallySizedOverflowBox::computeMaxIntrinsicHeight(double w) {
    double v = child() ? child()->getMaxIntrinsicHeight(w * widthFactor_.value_or(1.0)) : 0;
    return v / heightFactor_.value_or(1.0);
}

Size RenderFractionallySizedOverflowBox::computeDryLayout(const BoxConstraints& c) {
    if (child()) return c.constrain(child()->getDryLayout(innerConstraints(c)));
    return c.constrain(innerConstraints(c).constrain(Size{}));
}

std::optional<double> RenderFractionallySizedOverflowBox::computeDryBaseline(const BoxConstraints& c,
                                                                             TextBaseline b) {
    if (!child()) return std::nullopt;
    BoxConstraints inner = innerConstraints(c);
    auto d = child()->getDryBaseline(inner, b);
    if (!d) return std::nullopt;
    Size childSize = child()->getDryLayout(inner);
    return *d + resolvedAlignment().alongOffset(getDryLayout(c) - childSize).dy;
}

void RenderFractionallySizedOverflowBox::performLayout() {
    if (child()) {
        child()->layout(innerConstraints(constraints()), true);
        setSize(constraints().constrain(child()->size()));
        alignChild();
    } else {
        setSize(constraints().constrain(innerConstraints(constraints()).constrain(Size{})));
    }
}

// ------------------------------------------------------------------ overflow box

void RenderConstrainedOverflowBox::setBounds(const Bounds& b) {
    if (bounds_ == b) return;
    bounds_ = b;
    markNeedsLayout();
}

void RenderConstrainedOverflowBox::setFit(OverflowBoxFit f) {
    if (fit_ == f) return;
    fit_ = f;
    markNeedsLayoutForSizedByParentChange();
}

BoxConstraints RenderConstrainedOverflowBox::innerConstraints(const BoxConstraints& c) const {
    return {bounds_.minWidth.value_or(c.minWidth), bounds_.maxWidth.value_or(c.maxWidth),
            bounds_.minHeight.value_or(c.minHeight), bounds_.maxHeight.value_or(c.maxHeight)};
}

Size RenderConstrainedOverflowBox::computeDryLayout(const BoxConstraints& c) {
    if (fit_ == OverflowBoxFit::max) return c.biggest();
    return child() ? c.constrain(child()->getDryLayout(innerConstraints(c))) : c.smallest();
}

void RenderConstrainedOverflowBox::performLayout() {
    if (child()) {
        child()->layout(innerConstraints(constraints()), true);
        if (fit_ == OverflowBoxFit::deferToChild) setSize(constraints().constrain(child()->size()));
        alignChild();
    } else if (fit_ == OverflowBoxFit::deferToChild) {
        setSize(constraints().smallest());
    }
}

// ------------------------------------------------------------------ constraints transform

void RenderConstraintsTransformBox::setConstraintsTransform(BoxConstraintsTransform t) {
    transform_ = std::move(t);
    markNeedsLayout();
}

void RenderConstraintsTransformBox::setClipBehavior(Clip c) {
    if (clipBehavior_ == c) return;
    clipBehavior_ = c;
    markNeedsPaint();
}

double RenderConstraintsTransformBox::computeMinIntrinsicWidth(double height) {
    return RenderShiftedBox::computeMinIntrinsicWidth(
        transform_(BoxConstraints{0, kInfinity, 0, height}).maxHeight);
}
double RenderConstraintsTransformBox::computeMaxIntrinsicWidth(double height) {
    return RenderShiftedBox::computeMaxIntrinsicWidth(
        transform_(BoxConstraints{0, kInfinity, 0, height}).maxHeight);
}
double RenderConstraintsTransformBox::computeMinIntrinsicHeight(double width) {
    return RenderShiftedBox::computeMinIntrinsicHeight(
        transform_(BoxConstraints{0, width, 0, kInfinity}).maxWidth);
}
double RenderConstraintsTransformBox::computeMaxIntrinsicHeight(double width) {
    return RenderShiftedBox::computeMaxIntrinsicHeight(
        transform_(BoxConstraints{0, width, 0, kInfinity}).maxWidth);
}

Size RenderConstraintsTransformBox::computeDryLayout(const BoxConstraints& c) {
    if (!child()) return c.smallest();
    return c.constrain(child()->getDryLayout(transform_(c)));
}

void RenderConstraintsTransformBox::performLayout() {
    if (child()) {
        child()->layout(transform_(constraints()), true);
        setSize(constraints().constrain(child()->size()));
        alignChild();
        Rect container = Rect::fromOffsetSize({}, size());
        Rect content = Rect::fromOffsetSize(childOffset(), child()->size());
        overflowing_ = content.left < container.left || content.top < container.top ||
                       content.right > container.right || content.bottom > container.bottom;
    } else {
        setSize(constraints().smallest());
        overflowing_ = false;
    }
}

void RenderConstraintsTransformBox::paint(PaintingContext& context, Offset offset) {
    if (!child()) return;
    if (!overflowing_ || clipBehavior_ == Clip::none) {
        clipLayer_.reset();
        RenderShiftedBox::paint(context, offset);
        return;
    }
    clipLayer_ = context.pushClipRect(
        needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
        [this](PaintingContext& c, Offset o) { RenderShiftedBox::paint(c, o); }, clipBehavior_,
        std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
}

// ------------------------------------------------------------------ baseline

void RenderBaseline::setBaseline(double v) {
    if (baseline_ == v) return;
    baseline_ = v;
    markNeedsLayout();
}

void RenderBaseline::setBaselineType(TextBaseline t) {
    if (type_ == t) return;
    type_ = t;
    markNeedsLayout();
}

Size RenderBaseline::computeDryLayout(const BoxConstraints& c) {
    if (!child()) return c.smallest();
    BoxConstraints loose = c.loosen();
    Size s = child()->getDryLayout(loose);
    double childBaseline = child()->getDryBaseline(loose, type_).value_or(s.height);
    double top = baseline_ - childBaseline;
    return c.constrain({s.width, top + s.height});
}

std::optional<double> RenderBaseline::computeDryBaseline(const BoxConstraints& c, TextBaseline b) {
    if (!child()) return std::nullopt;
    BoxConstraints loose = c.loosen();
    Size s = child()->getDryLayout(loose);
    double childBaseline = child()->getDryBaseline(loose, type_).value_or(s.height);
    auto d = child()->getDryBaseline(loose, b);
    if (!d) return std::nullopt;
    return *d + baseline_ - childBaseline;
}

void RenderBaseline::performLayout() {
    if (!child()) {
        setSize(constraints().smallest());
        return;
    }
    child()->layout(constraints().loosen(), true);
    double childBaseline = *child()->getDistanceToBaseline(type_);
    double top = baseline_ - childBaseline;
    setChildOffset({0, top});
    setSize(constraints().constrain({child()->size().width, top + child()->size().height}));
}

}  // namespace ui
