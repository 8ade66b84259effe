#include "toolkit/rendering/proxy_box.h"

#include <cmath>
#include <stdexcept>

#include "toolkit/painting/color.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

// ------------------------------------------------------------------ RenderProxyBox

void RenderProxyBox::setupParentData(RenderObject& child) {
    // The child sits at the proxy's origin; plain parent data is enough.
    if (!child.parentData() || typeid(*child.parentData()) != typeid(ParentData)) {
        child.setParentData(std::make_unique<ParentData>());
    }
}

double RenderProxyBox::computeMinIntrinsicWidth(double h) {
    return child() ? child()->getMinIntrinsicWidth(h) : 0;
}
double RenderProxyBox::computeMaxIntrinsicWidth(double h) {
    return child() ? child()->getMaxIntrinsicWidth(h) : 0;
}
double RenderProxyBox::computeMinIntrinsicHeight(double w) {
    return child() ? child()->getMinIntrinsicHeight(w) : 0;
}
double RenderProxyBox::computeMaxIntrinsicHeight(double w) {
    return child() ? child()->getMaxIntrinsicHeight(w) : 0;
}

std::optional<double> RenderProxyBox::computeDistanceToActualBaseline(TextBaseline baseline) {
    return child() ? child()->getDistanceToActualBaseline(baseline) : std::nullopt;
}

std::optional<double> RenderProxyBox::computeDryBaseline(const BoxConstraints& c, TextBaseline baseline) {
    return child() ? child()->getDryBaseline(c, baseline) : std::nullopt;
}

Size RenderProxyBox::computeDryLayout(const BoxConstraints& c) {
    return child() ? child()->getDryLayout(c) : computeSizeForNoChild(c);
}

void RenderProxyBox::performLayout() {
    setSize(child() ? ChildLayoutHelper::layoutChild(*child(), constraints())
                    : computeSizeForNoChild(constraints()));
}

bool RenderProxyBox::hitTestChildren(BoxHitTestResult& result, Offset position) {
    return child() && child()->hitTest(result, position);
}

void RenderProxyBox::applyPaintTransform(const RenderObject&, Matrix4&) const {}

void RenderProxyBox::paint(PaintingContext& context, Offset offset) {
    if (child()) context.paintChild(*child(), offset);
}

bool RenderProxyBoxWithHitTestBehavior::hitTest(BoxHitTestResult& result, Offset position) {
    bool hitTarget = false;
    if (size().contains(position)) {
        hitTarget = hitTestChildren(result, position) || hitTestSelf(position);
        if (hitTarget || behavior_ == HitTestBehavior::translucent) result.add(HitTestEntry(*this, position));
    }
    return hitTarget;
}

// ------------------------------------------------------------------ RenderConstrainedBox

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints& c) {
    if (additional_ == c) return;
    additional_ = c;
    markNeedsLayout();
}

double RenderConstrainedBox::computeMinIntrinsicWidth(double height) {
    if (additional_.hasBoundedWidth() && additional_.hasTightWidth()) return additional_.minWidth;
    double w = RenderProxyBox::computeMinIntrinsicWidth(height);
    return additional_.hasInfiniteWidth() ? w : additional_.constrainWidth(w);
}
double RenderConstrainedBox::computeMaxIntrinsicWidth(double height) {
    if (additional_.hasBoundedWidth() && additional_.hasTightWidth()) return additional_.minWidth;
    double w = RenderProxyBox::computeMaxIntrinsicWidth(height);
    return additional_.hasInfiniteWidth() ? w : additional_.constrainWidth(w);
}
double RenderConstrainedBox::computeMinIntrinsicHeight(double width) {
    if (additional_.hasBoundedHeight() && additional_.hasTightHeight()) return additional_.minHeight;
    double h = RenderProxyBox::computeMinIntrinsicHeight(width);
    return additional_.hasInfiniteHeight() ? h : additional_.constrainHeight(h);
}
double RenderConstrainedBox::computeMaxIntrinsicHeight(double width) {
    if (additional_.hasBoundedHeight() && additional_.hasTightHeight()) return additional_.minHeight;
    double h = RenderProxyBox::computeMaxIntrinsicHeight(width);
    return additional_.hasInfiniteHeight() ? h : additional_.constrainHeight(h);
}

Size RenderConstrainedBox::computeSize(const BoxConstraints& c, ChildLayouter layoutChild) {
    BoxConstraints enforced = additional_.enforce(c);
    return child() ? layoutChild(*child(), enforced) : enforced.constrain(Size{});
}

std::optional<double> RenderConstrainedBox::computeDryBaseline(const BoxConstraints& c, TextBaseline b) {
    return child() ? child()->getDryBaseline(additional_.enforce(c), b) : std::nullopt;
}

Size RenderConstrainedBox::computeDryLayout(const BoxConstraints& c) {
    return computeSize(c, ChildLayoutHelper::dryLayoutChild);
}

void RenderConstrainedBox::performLayout() {
    setSize(computeSize(constraints(), ChildLayoutHelper::layoutChild));
}

// ------------------------------------------------------------------ RenderLimitedBox

void RenderLimitedBox::setMaxWidth(double v) {
    if (maxWidth_ == v) return;
    maxWidth_ = v;
    markNeedsLayout();
}
void RenderLimitedBox::setMaxHeight(double v) {
    if (maxHeight_ == v) return;
    maxHeight_ = v;
    markNeedsLayout();
}

BoxConstraints RenderLimitedBox::limit(const BoxConstraints& c) const {
    return {c.minWidth, c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(maxWidth_), c.minHeight,
            c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(maxHeight_)};
}

Size RenderLimitedBox::computeSize(const BoxConstraints& c, ChildLayouter layoutChild) {
    if (child()) return c.constrain(layoutChild(*child(), limit(c)));
    return limit(c).constrain(Size{});
}

Size RenderLimitedBox::computeDryLayout(const BoxConstraints& c) {
    return computeSize(c, ChildLayoutHelper::dryLayoutChild);
}
void RenderLimitedBox::performLayout() {
    setSize(computeSize(constraints(), ChildLayoutHelper::layoutChild));
}

// ------------------------------------------------------------------ RenderAspectRatio

static void checkAspectRatio(double v) {
    if (!(v > 0) || !std::isfinite(v))
        throw std::invalid_argument("The aspect ratio must be a positive finite number");
}

RenderAspectRatio::RenderAspectRatio(double aspectRatio) : aspectRatio_(aspectRatio) {
    checkAspectRatio(aspectRatio);
}

void RenderAspectRatio::setAspectRatio(double v) {
    checkAspectRatio(v);
    if (aspectRatio_ == v) return;
    aspectRatio_ = v;
    markNeedsLayout();
}

double RenderAspectRatio::computeMinIntrinsicWidth(double height) {
    if (std::isfinite(height)) return height * aspectRatio_;
    return child() ? child()->getMinIntrinsicWidth(height) : 0;
}
double RenderAspectRatio::computeMaxIntrinsicWidth(double height) {
    if (std::isfinite(height)) return height * aspectRatio_;
    return child() ? child()->getMaxIntrinsicWidth(height) : 0;
}
double RenderAspectRatio::computeMinIntrinsicHeight(double width) {
    if (std::isfinite(width)) return width / aspectRatio_;
    return child() ? child()->getMinIntrinsicHeight(width) : 0;
}
double RenderAspectRatio::computeMaxIntrinsicHeight(double width) {
    if (std::isfinite(width)) return width / aspectRatio_;
    return child() ? child()->getMaxIntrinsicHeight(width) : 0;
}

Size RenderAspectRatio::applyAspectRatio(const BoxConstraints& c) const {
    if (c.isTight()) return c.smallest();
    double width = c.maxWidth;
    double height;
    if (std::isfinite(width)) {
        height = width / aspectRatio_;
    } else {
        height = c.maxHeight;
        width = height * aspectRatio_;
    }
    if (width > c.maxWidth) {
        width = c.maxWidth;
        height = width / aspectRatio_;
    }
    if (height > c.maxHeight) {
        height = c.maxHeight;
        width = height * aspectRatio_;
    }
    if (width < c.minWidth) {
        width = c.minWidth;
        height = width / aspectRatio_;
    }
    if (height < c.minHeight) {
        height = c.minHeight;
        width = height * aspectRatio_;
    }
    return c.constrain({width, height});
}

Size RenderAspectRatio::computeDryLayout(const BoxConstraints& c) {
    return applyAspectRatio(c);
}

void RenderAspectRatio::performLayout() {
    setSize(applyAspectRatio(constraints()));
    if (child()) child()->layout(BoxConstraints::tight(size()));
}

// ------------------------------------------------------------------ intrinsic width / height

namespace {
double applyStep(double input, std::optional<double> step) {
    if (!step || !(*step > 0)) return input;
    return std::ceil(input / *step) * *step;
}
}  // namespace

void RenderIntrinsicWidth::setStepWidth(std::optional<double> v) {
    if (stepWidth_ == v) return;
    stepWidth_ = v;
    markNeedsLayout();
}
void RenderIntrinsicWidth::setStepHeight(std::optional<double> v) {
    if (stepHeight_ == v) return;
    stepHeight_ = v;
    markNeedsLayout();
}

double RenderIntrinsicWidth::computeMinIntrinsicWidth(double height) {
    return getMaxIntrinsicWidth(height);
}
double RenderIntrinsicWidth::computeMaxIntrinsicWidth(double height) {
    return child() ? applyStep(child()->getMaxIntrinsicWidth(height), stepWidth_) : 0;
}
double RenderIntrinsicWidth::computeMinIntrinsicHeight(double width) {
    if (!child()) return 0;
    if (!std::isfinite(width)) width = getMaxIntrinsicWidth(kInfinity);
    return applyStep(child()->getMinIntrinsicHeight(width), stepHeight_);
}
double RenderIntrinsicWidth::computeMaxIntrinsicHeight(double width) {
    if (!child()) return 0;
    if (!std::isfinite(width)) width = getMaxIntrinsicWidth(kInfinity);
    return applyStep(child()->getMaxIntrinsicHeight(width), stepHeight_);
}

BoxConstraints RenderIntrinsicWidth::childConstraints(BoxConstraints c) {
    if (!c.hasTightWidth()) c = c.tighten(applyStep(child()->getMaxIntrinsicWidth(c.maxHeight), stepWidth_));
    if (stepHeight_)
        c = c.tighten(std::nullopt, applyStep(child()->getMaxIntrinsicHeight(c.maxWidth), stepHeight_));
    return c;
}

std::optional<double> RenderIntrinsicWidth::computeDryBaseline(const BoxConstraints& c, TextBaseline b) {
    return child() ? child()->getDryBaseline(childConstraints(c), b) : std::nullopt;
}
Size RenderIntrinsicWidth::computeDryLayout(const BoxConstraints& c) {
    return child() ? child()->getDryLayout(childConstraints(c)) : c.smallest();
}
void RenderIntrinsicWidth::performLayout() {
    setSize(child() ? ChildLayoutHelper::layoutChild(*child(), childConstraints(constraints()))
                    : constraints().smallest());
}

double RenderIntrinsicHeight::computeMinIntrinsicWidth(double height) {
    if (!child()) return 0;
    if (!std::isfinite(height)) height = child()->getMaxIntrinsicHeight(kInfinity);
    return child()->getMinIntrinsicWidth(height);
}
double RenderIntrinsicHeight::computeMaxIntrinsicWidth(double height) {
    if (!child()) return 0;
    if (!std::isfinite(height)) height = child()->getMaxIntrinsicHeight(kInfinity);
    return child()->getMaxIntrinsicWidth(height);
}
double RenderIntrinsicHeight::computeMinIntrinsicHeight(double width) {
    return getMaxIntrinsicHeight(width);
}
double RenderIntrinsicHeight::computeMaxIntrinsicHeight(double width) {
    return child() ? child()->getMaxIntrinsicHeight(width) : 0;
}

BoxConstraints RenderIntrinsicHeight::childConstraints(BoxConstraints c) {
    if (!c.hasTightHeight()) c = c.tighten(std::nullopt, child()->getMaxIntrinsicHeight(c.maxWidth));
    return c;
}

std::optional<double> RenderIntrinsicHeight::computeDryBaseline(const BoxConstraints& c, TextBaseline b) {
    return child() ? child()->getDryBaseline(childConstraints(c), b) : std::nullopt;
}
Size RenderIntrinsicHeight::computeDryLayout(const BoxConstraints& c) {
    return child() ? child()->getDryLayout(childConstraints(c)) : c.smallest();
}
void RenderIntrinsicHeight::performLayout() {
    setSize(child() ? ChildLayoutHelper::layoutChild(*child(), childConstraints(constraints()))
                    : constraints().smallest());
}

// ------------------------------------------------------------------ RenderColoredBox

void RenderColoredBox::setColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    markNeedsPaint();
}

void RenderColoredBox::paint(PaintingContext& context, Offset offset) {
    if (size().width > 0 && size().height > 0) {
        context.canvas().drawRect(Rect::fromOffsetSize(offset, size()), Paint{.color = color_});
    }
    RenderProxyBox::paint(context, offset);
}

// ------------------------------------------------------------------ RenderOpacity

RenderOpacity::RenderOpacity(double opacity, bool alwaysIncludeSemantics)
    : opacity_(opacity),
      alpha_(colorChannelToInt(opacity)),
      alwaysIncludeSemantics_(alwaysIncludeSemantics) {}

void RenderOpacity::setOpacity(double opacity) {
    if (opacity_ == opacity) return;
    bool didNeedCompositing = alwaysNeedsCompositing();
    bool wasVisible = alpha_ != 0;
    opacity_ = opacity;
    alpha_ = colorChannelToInt(opacity);
    if (didNeedCompositing != alwaysNeedsCompositing()) markNeedsCompositingBitsUpdate();
    markNeedsCompositedLayerUpdate();
    if (wasVisible != (alpha_ != 0) && !alwaysIncludeSemantics_) markNeedsSemanticsUpdate();
}

void RenderOpacity::setAlwaysIncludeSemantics(bool v) {
    if (alwaysIncludeSemantics_ == v) return;
    alwaysIncludeSemantics_ = v;
    markNeedsSemanticsUpdate();
}

std::shared_ptr<OffsetLayer> RenderOpacity::updateCompositedLayer(std::shared_ptr<OffsetLayer> oldLayer) {
    auto layer = std::dynamic_pointer_cast<OpacityLayer>(oldLayer);
    if (!layer) layer = std::make_shared<OpacityLayer>();
    layer->setAlpha(alpha_);
    return layer;
}

void RenderOpacity::paint(PaintingContext& context, Offset offset) {
    if (!child() || alpha_ == 0) return;
    RenderProxyBox::paint(context, offset);
}

void RenderOpacity::visitChildrenForSemantics(const RenderObjectVisitor& visitor) const {
    if (child() && (alpha_ != 0 || alwaysIncludeSemantics_)) visitor(*child());
}

// ------------------------------------------------------------------ clips

bool RenderClipRect::hitTest(BoxHitTestResult& result, Offset position) {
    if (clipper() && !currentClip().contains(position)) return false;
    return RenderProxyBox::hitTest(result, position);
}

void RenderClipRect::paint(PaintingContext& context, Offset offset) {
    if (!child()) {
        clipLayer_.reset();
        return;
    }
    if (clipBehavior() == Clip::none) {
        clipLayer_.reset();
        context.paintChild(*child(), offset);
        return;
    }
    clipLayer_ = context.pushClipRect(
        needsCompositing(), offset, currentClip(),
        [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); }, clipBehavior(),
        std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
}

void RenderClipRRect::setBorderRadius(const BorderRadiusGeometry& r) {
    if (borderRadius_ == r) return;
    borderRadius_ = r;
    markNeedsClip();
}

void RenderClipRRect::setTextDirection(TextDirection d) {
    if (textDirection_ == d) return;
    textDirection_ = d;
    markNeedsClip();
}

bool RenderClipRRect::hitTest(BoxHitTestResult& result, Offset position) {
    if (clipper() && !currentClip().contains(position)) return false;
    return RenderProxyBox::hitTest(result, position);
}

void RenderClipRRect::paint(PaintingContext& context, Offset offset) {
    if (!child()) {
        clipLayer_.reset();
        return;
    }
    if (clipBehavior() == Clip::none) {
        clipLayer_.reset();
        context.paintChild(*child(), offset);
        return;
    }
    const RRect& clip = currentClip();
    clipLayer_ = context.pushClipRRect(
        needsCompositing(), offset, clip.outerRect(), clip,
        [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); }, clipBehavior(),
        std::dynamic_pointer_cast<ClipRRectLayer>(clipLayer_));
}

bool RenderClipOval::hitTest(BoxHitTestResult& result, Offset position) {
    const Rect& clip = currentClip();
    Offset center = clip.center();
    double dx = (position.dx - center.dx) / clip.width();
    double dy = (position.dy - center.dy) / clip.height();
    if (!(dx * dx + dy * dy <= 0.25)) return false;
    return RenderProxyBox::hitTest(result, position);
}

void RenderClipOval::paint(PaintingContext& context, Offset offset) {
    if (!child()) {
        clipLayer_.reset();
        return;
    }
    if (clipBehavior() == Clip::none) {
        clipLayer_.reset();
        context.paintChild(*child(), offset);
        return;
    }
    const Rect& clip = currentClip();
    Path path;
    path.addOval(clip);
    clipLayer_ = context.pushClipPath(
        needsCompositing(), offset, clip, path,
        [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); }, clipBehavior(),
        std::dynamic_pointer_cast<ClipPathLayer>(clipLayer_));
}

bool RenderClipPath::hitTest(BoxHitTestResult& result, Offset position) {
    if (clipper() && !currentClip().contains(position)) return false;
    return RenderProxyBox::hitTest(result, position);
}

void RenderClipPath::paint(PaintingContext& context, Offset offset) {
    if (!child()) {
        clipLayer_.reset();
        return;
    }
    if (clipBehavior() == Clip::none) {
        clipLayer_.reset();
        context.paintChild(*child(), offset);
        return;
    }
    const Path& clip = currentClip();
    clipLayer_ = context.pushClipPath(
        needsCompositing(), offset, Rect::fromOffsetSize({}, size()), clip,
        [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); }, clipBehavior(),
        std::dynamic_pointer_cast<ClipPathLayer>(clipLayer_));
}

// ------------------------------------------------------------------ RenderTransform

RenderTransform::RenderTransform(const Matrix4& transform, std::optional<Offset> origin,
                                 std::optional<AlignmentGeometry> alignment, TextDirection textDirection,
                                 bool transformHitTests)
    : transform_(transform),
      origin_(origin),
      alignment_(alignment),
      textDirection_(textDirection),
      transformHitTests_(transformHitTests) {}

void RenderTransform::setTransform(const Matrix4& m) {
    if (transform_ == m) return;
    transform_ = m;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}
void RenderTransform::setOrigin(std::optional<Offset> o) {
    if (origin_ == o) return;
    origin_ = o;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}
void RenderTransform::setAlignment(std::optional<AlignmentGeometry> a) {
    if (alignment_ == a) return;
    alignment_ = a;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}
void RenderTransform::setTextDirection(TextDirection d) {
    if (textDirection_ == d) return;
    textDirection_ = d;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

Matrix4 RenderTransform::effectiveTransform() const {
    if (!origin_ && !alignment_) return transform_;
    Matrix4 result;
    if (origin_) result.translate(origin_->dx, origin_->dy);
    Offset translation;
    if (alignment_) {
        translation = alignment_->resolve(textDirection_).alongSize(size());
        result.translate(translation.dx, translation.dy);
    }
    result.multiply(transform_);
    if (alignment_) result.translate(-translation.dx, -translation.dy);
    if (origin_) result.translate(-origin_->dx, -origin_->dy);
    return result;
}

bool RenderTransform::hitTest(BoxHitTestResult& result, Offset position) {
    // The child may be painted outside this box: its own bounds decide.
    return hitTestChildren(result, position);
}

bool RenderTransform::hitTestChildren(BoxHitTestResult& result, Offset position) {
    std::optional<Matrix4> t;
    if (transformHitTests_) t = effectiveTransform();
    return result.addWithPaintTransform(
        t, position, [this](BoxHitTestResult& r, Offset p) { return RenderProxyBox::hitTestChildren(r, p); });
}

void RenderTransform::applyPaintTransform(const RenderObject&, Matrix4& transform) const {
    transform.multiply(effectiveTransform());
}

void RenderTransform::paint(PaintingContext& context, Offset offset) {
    if (!child()) return;
    Matrix4 t = effectiveTransform();
    if (t.isTranslationOnly()) {
        transformLayer_.reset();
        Offset d = t.getTranslation();
        RenderProxyBox::paint(context, offset + d);
        return;
    }
    double det = t.determinant();
    if (det == 0 || !std::isfinite(det)) {
        // Everything would collapse to a line or a point: paint nothing.
        transformLayer_.reset();
        return;
    }
    transformLayer_ = context.pushTransform(
        needsCompositing(), offset, t, [this](PaintingContext& c, Offset o) { RenderProxyBox::paint(c, o); },
        std::dynamic_pointer_cast<TransformLayer>(transformLayer_));
}

// ------------------------------------------------------------------ pointer and offstage

void RenderIgnorePointer::setIgnoring(bool v) {
    if (ignoring_ == v) return;
    ignoring_ = v;
    markNeedsSemanticsUpdate();
}

void RenderAbsorbPointer::setAbsorbing(bool v) {
    if (absorbing_ == v) return;
    absorbing_ = v;
    markNeedsSemanticsUpdate();
}

void RenderOffstage::setOffstage(bool v) {
    if (offstage_ == v) return;
    offstage_ = v;
    markNeedsLayoutForSizedByParentChange();
    markNeedsSemanticsUpdate();
}

void RenderOffstage::performLayout() {
    if (offstage_) {
        if (child()) child()->layout(constraints());
    } else {
        RenderProxyBox::performLayout();
    }
}

// ------------------------------------------------------------------ semantics

bool SemanticsProperties::operator==(const SemanticsProperties& o) const {
    auto sameActions = [&] {
        if (actions.size() != o.actions.size()) return false;
        for (auto a = actions.begin(), b = o.actions.begin(); a != actions.end(); ++a, ++b) {
            if (a->first != b->first) return false;
        }
        return true;
    };
    return identifier == o.identifier && label == o.label && value == o.value && hint == o.hint &&
           increasedValue == o.increasedValue && decreasedValue == o.decreasedValue && tooltip == o.tooltip &&
           linkUrl == o.linkUrl && textDirection == o.textDirection && maxValueLength == o.maxValueLength &&
           role == o.role && enabled == o.enabled && checked == o.checked && toggled == o.toggled &&
           selected == o.selected && expanded == o.expanded && focused == o.focused && button == o.button &&
           link == o.link && header == o.header && image == o.image && textField == o.textField &&
           multiline == o.multiline && focusable == o.focusable && readOnly == o.readOnly &&
           slider == o.slider && inMutuallyExclusiveGroup == o.inMutuallyExclusiveGroup &&
           liveRegion == o.liveRegion && hidden == o.hidden && obscured == o.obscured &&
           scopesRoute == o.scopesRoute && namesRoute == o.namesRoute && sameActions();
}

void RenderSemanticsAnnotations::setProperties(SemanticsProperties properties) {
    bool changed = !(properties_ == properties);
    properties_ = std::move(properties);
    if (changed) markNeedsSemanticsUpdate();
}

void RenderSemanticsAnnotations::setContainer(bool v) {
    if (container_ == v) return;
    container_ = v;
    markNeedsSemanticsUpdate();
}
void RenderSemanticsAnnotations::setExplicitChildNodes(bool v) {
    if (explicitChildNodes_ == v) return;
    explicitChildNodes_ = v;
    markNeedsSemanticsUpdate();
}
void RenderSemanticsAnnotations::setExcludeSemantics(bool v) {
    if (excludeSemantics_ == v) return;
    excludeSemantics_ = v;
    markNeedsSemanticsUpdate();
}

void RenderSemanticsAnnotations::describeSemanticsConfiguration(SemanticsConfiguration& config) const {
    static_cast<SemanticsData&>(config) = properties_;
    config.isSemanticBoundary = container_;
    config.explicitChildNodes = explicitChildNodes_;
    // Route every action through the render object so the current handler runs.
    config.actions.clear();
    std::weak_ptr<HitTestTarget> weak = const_cast<RenderSemanticsAnnotations*>(this)->weak_from_this();
    const RenderSemanticsAnnotations* self = this;
    for (const auto& [action, handler] : properties_.actions) {
        SemanticsAction a = action;
        config.actions[a] = [weak, self, a](const std::any& args) {
            auto alive = weak.lock();
            if (!alive) return;  // the render object is gone
            auto it = self->properties_.actions.find(a);
            if (it != self->properties_.actions.end() && it->second) it->second(args);
        };
    }
}

void RenderExcludeSemantics::setExcluding(bool v) {
    if (excluding_ == v) return;
    excluding_ = v;
    markNeedsSemanticsUpdate();
}

}  // namespace ui
