#pragma once
// Single-child boxes that take their child's size (proxies) and adjust one thing: constraints, an
// effect, hit testing or semantics. Every setter marks layout, paint, compositing or semantics dirty
// only when the value changes.

#include <memory>
#include <optional>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/path.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/custom_clipper.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/semantics.h"

namespace ui {

// Takes the child's size and passes everything through to it; without a child, the smallest size.
class RenderProxyBox : public RenderBoxWithChild {
public:
    void setupParentData(RenderObject& child) override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;
    // The size without a child (the smallest size allowed by default).
    virtual Size computeSizeForNoChild(const BoxConstraints& constraints) { return constraints.smallest(); }
};

// A proxy with a hit-test behaviour (see HitTestBehavior).
class RenderProxyBoxWithHitTestBehavior : public RenderProxyBox {
public:
    explicit RenderProxyBoxWithHitTestBehavior(HitTestBehavior behavior = HitTestBehavior::deferToChild)
        : behavior_(behavior) {}
    HitTestBehavior behavior() const { return behavior_; }
    void setBehavior(HitTestBehavior b) { behavior_ = b; }
    bool hitTest(BoxHitTestResult& result, Offset position) override;
    bool hitTestSelf(Offset /*position*/) override { return behavior_ == HitTestBehavior::opaque; }

private:
    HitTestBehavior behavior_;
};

// Fills its box with a colour, then paints the child on top; it is hit wherever it is (opaque). Without
// a child it takes the smallest size allowed.
class RenderColoredBox : public RenderProxyBoxWithHitTestBehavior {
public:
    explicit RenderColoredBox(Color color)
        : RenderProxyBoxWithHitTestBehavior(HitTestBehavior::opaque), color_(color) {}
    Color color() const { return color_; }
    void setColor(Color color);
    void paint(PaintingContext& context, Offset offset) override;

private:
    Color color_;
};

// Imposes additional constraints on the child (SizedBox, ConstrainedBox).
class RenderConstrainedBox : public RenderProxyBox {
public:
    explicit RenderConstrainedBox(BoxConstraints additional = {}) : additional_(additional) {}
    const BoxConstraints& additionalConstraints() const { return additional_; }
    void setAdditionalConstraints(const BoxConstraints& c);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    Size computeSize(const BoxConstraints& constraints, ChildLayouter layoutChild);
    BoxConstraints additional_;
};

// Limits the size only where the incoming constraints are unbounded.
class RenderLimitedBox : public RenderProxyBox {
public:
    RenderLimitedBox(double maxWidth = kInfinity, double maxHeight = kInfinity)
        : maxWidth_(maxWidth), maxHeight_(maxHeight) {}
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double v);
    double maxHeight() const { return maxHeight_; }
    void setMaxHeight(double v);

protected:
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    BoxConstraints limit(const BoxConstraints& c) const;
    Size computeSize(const BoxConstraints& constraints, ChildLayouter layoutChild);
    double maxWidth_, maxHeight_;
};

// Sizes itself to a width/height ratio within the constraints; the child gets that size tightly.
// The ratio must be positive and finite (std::invalid_argument otherwise).
class RenderAspectRatio : public RenderProxyBox {
public:
    explicit RenderAspectRatio(double aspectRatio);
    double aspectRatio() const { return aspectRatio_; }
    void setAspectRatio(double v);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    Size applyAspectRatio(const BoxConstraints& constraints) const;
    double aspectRatio_;
};

// Sizes the child to its max intrinsic width (optionally rounded up to a step).
class RenderIntrinsicWidth : public RenderProxyBox {
public:
    RenderIntrinsicWidth(std::optional<double> stepWidth = {}, std::optional<double> stepHeight = {})
        : stepWidth_(stepWidth), stepHeight_(stepHeight) {}
    void setStepWidth(std::optional<double> v);
    void setStepHeight(std::optional<double> v);

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    BoxConstraints childConstraints(BoxConstraints constraints);
    std::optional<double> stepWidth_, stepHeight_;
};

// Sizes the child to its max intrinsic height.
class RenderIntrinsicHeight : public RenderProxyBox {
protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    BoxConstraints childConstraints(BoxConstraints constraints);
};

// Paints the child at an opacity. While visible (alpha > 0) it is a repaint boundary whose opacity layer
// is retained: changing the opacity updates the layer's alpha without repainting the child. At alpha 0
// nothing is painted and the child is left out of semantics (unless alwaysIncludeSemantics).
class RenderOpacity : public RenderProxyBox {
public:
    explicit RenderOpacity(double opacity = 1.0, bool alwaysIncludeSemantics = false);
    double opacity() const { return opacity_; }
    int alpha() const { return alpha_; }
    void setOpacity(double opacity);
    void setAlwaysIncludeSemantics(bool v);

    bool alwaysNeedsCompositing() const override { return child() != nullptr && alpha_ > 0; }
    bool isRepaintBoundary() const override { return alwaysNeedsCompositing(); }
    std::shared_ptr<OffsetLayer> updateCompositedLayer(std::shared_ptr<OffsetLayer> oldLayer) override;
    bool paintsChild(const RenderObject& /*child*/) const override { return alpha_ > 0; }
    void paint(PaintingContext& context, Offset offset) override;
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override;

private:
    double opacity_;
    int alpha_;
    bool alwaysIncludeSemantics_;
};

// Shared parts of the clip boxes: the cached clip, the clipper and the clip behaviour.
template <class T>
class RenderCustomClip : public RenderProxyBox {
public:
    explicit RenderCustomClip(CustomClipperPtr<T> clipper, Clip clipBehavior)
        : clipper_(std::move(clipper)), clipBehavior_(clipBehavior) {}
    ~RenderCustomClip() override {
        if (remover_) remover_();
    }
    const CustomClipperPtr<T>& clipper() const { return clipper_; }
    void setClipper(CustomClipperPtr<T> clipper) {
        if (clipper_ == clipper) return;
        CustomClipperPtr<T> old = std::move(clipper_);
        clipper_ = std::move(clipper);
        if (!clipper_ || !old || typeid(*clipper_) != typeid(*old) || clipper_->shouldReclip(*old))
            markNeedsClip();
        if (attached()) listen();
    }
    Clip clipBehavior() const { return clipBehavior_; }
    void setClipBehavior(Clip c) {
        if (clipBehavior_ == c) return;
        clipBehavior_ = c;
        markNeedsPaint();
    }
    void attach(PipelineOwner& owner) override {
        RenderProxyBox::attach(owner);
        listen();
    }
    void detach() override {
        if (remover_) remover_();
        remover_ = nullptr;
        RenderProxyBox::detach();
    }

protected:
    virtual T defaultClip() const = 0;
    void performLayout() override {
        std::optional<Size> old = hasSize() ? std::optional<Size>(size()) : std::nullopt;
        RenderProxyBox::performLayout();
        if (!old || !(*old == size())) clip_.reset();
    }
    const T& currentClip() {
        if (!clip_) clip_ = clipper_ ? clipper_->getClip(size()) : defaultClip();
        return *clip_;
    }
    void markNeedsClip() {
        clip_.reset();
        markNeedsPaint();
        markNeedsSemanticsUpdate();
    }
    std::shared_ptr<ContainerLayer> clipLayer_;

private:
    void listen() {
        if (remover_) remover_();
        remover_ = nullptr;
        if (clipper_ && clipper_->reclip())
            remover_ = clipper_->reclip()->addListener([this] { markNeedsClip(); });
    }
    CustomClipperPtr<T> clipper_;
    Clip clipBehavior_;
    std::optional<T> clip_;
    Remover remover_;
};

class RenderClipRect : public RenderCustomClip<Rect> {
public:
    explicit RenderClipRect(CustomClipperPtr<Rect> clipper = nullptr, Clip clipBehavior = Clip::hardEdge)
        : RenderCustomClip(std::move(clipper), clipBehavior) {}
    bool hitTest(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Rect defaultClip() const override { return Rect::fromOffsetSize({}, size()); }
};

class RenderClipRRect : public RenderCustomClip<RRect> {
public:
    explicit RenderClipRRect(BorderRadiusGeometry borderRadius = {},
                             CustomClipperPtr<RRect> clipper = nullptr, Clip clipBehavior = Clip::antiAlias,
                             TextDirection textDirection = TextDirection::ltr)
        : RenderCustomClip(std::move(clipper), clipBehavior),
          borderRadius_(borderRadius),
          textDirection_(textDirection) {}
    void setBorderRadius(const BorderRadiusGeometry& r);
    void setTextDirection(TextDirection d);
    bool hitTest(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    RRect defaultClip() const override {
        return borderRadius_.resolve(textDirection_).toRRect(Rect::fromOffsetSize({}, size()));
    }

private:
    BorderRadiusGeometry borderRadius_;
    TextDirection textDirection_;
};

// Clips to the ellipse inscribed in the clip rectangle.
class RenderClipOval : public RenderCustomClip<Rect> {
public:
    explicit RenderClipOval(CustomClipperPtr<Rect> clipper = nullptr, Clip clipBehavior = Clip::antiAlias)
        : RenderCustomClip(std::move(clipper), clipBehavior) {}
    bool hitTest(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Rect defaultClip() const override { return Rect::fromOffsetSize({}, size()); }
};

class RenderClipPath : public RenderCustomClip<Path> {
public:
    explicit RenderClipPath(CustomClipperPtr<Path> clipper = nullptr, Clip clipBehavior = Clip::antiAlias)
        : RenderCustomClip(std::move(clipper), clipBehavior) {}
    bool hitTest(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Path defaultClip() const override {
        Path p;
        p.addRect(Rect::fromOffsetSize({}, size()));
        return p;
    }
};

// Paints (and, unless told otherwise, hit tests) the child through a 4x4 transform about an origin
// and/or an alignment point. Layout is unaffected. A singular transform paints nothing.
class RenderTransform : public RenderProxyBox {
public:
    explicit RenderTransform(const Matrix4& transform = {}, std::optional<Offset> origin = {},
                             std::optional<AlignmentGeometry> alignment = {},
                             TextDirection textDirection = TextDirection::ltr, bool transformHitTests = true);
    const Matrix4& transform() const { return transform_; }
    void setTransform(const Matrix4& m);
    void setOrigin(std::optional<Offset> o);
    void setAlignment(std::optional<AlignmentGeometry> a);
    void setTextDirection(TextDirection d);
    void setTransformHitTests(bool v) { transformHitTests_ = v; }
    // The transform actually applied (origin and alignment folded in).
    Matrix4 effectiveTransform() const;

    bool hitTest(BoxHitTestResult& result, Offset position) override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    void paint(PaintingContext& context, Offset offset) override;

private:
    Matrix4 transform_;
    std::optional<Offset> origin_;
    std::optional<AlignmentGeometry> alignment_;
    TextDirection textDirection_;
    bool transformHitTests_;
    std::shared_ptr<ContainerLayer> transformLayer_;
};

// Isolates the child's painting in a retained layer.
class RenderRepaintBoundary : public RenderProxyBox {
public:
    bool isRepaintBoundary() const override { return true; }
};

// Not hit (nor its subtree) while ignoring; still painted and laid out.
class RenderIgnorePointer : public RenderProxyBox {
public:
    explicit RenderIgnorePointer(bool ignoring = true) : ignoring_(ignoring) {}
    bool ignoring() const { return ignoring_; }
    void setIgnoring(bool v);
    bool hitTest(BoxHitTestResult& result, Offset position) override {
        return !ignoring_ && RenderProxyBox::hitTest(result, position);
    }

private:
    bool ignoring_;
};

// While absorbing, counts as hit inside its bounds but lets nothing in its subtree receive the pointer
// (and stops the search, so nothing behind it is hit either).
class RenderAbsorbPointer : public RenderProxyBox {
public:
    explicit RenderAbsorbPointer(bool absorbing = true) : absorbing_(absorbing) {}
    bool absorbing() const { return absorbing_; }
    void setAbsorbing(bool v);
    bool hitTest(BoxHitTestResult& result, Offset position) override {
        return absorbing_ ? size().contains(position) : RenderProxyBox::hitTest(result, position);
    }

private:
    bool absorbing_;
};

// While offstage: laid out (so it keeps its state and size-dependent setup) but takes no space, is not
// painted, not hit and not in semantics.
class RenderOffstage : public RenderProxyBox {
public:
    explicit RenderOffstage(bool offstage = true) : offstage_(offstage) {}
    bool offstage() const { return offstage_; }
    void setOffstage(bool v);
    bool sizedByParent() const override { return offstage_; }
    bool hitTest(BoxHitTestResult& result, Offset position) override {
        return !offstage_ && RenderProxyBox::hitTest(result, position);
    }
    bool paintsChild(const RenderObject& /*child*/) const override { return !offstage_; }
    void paint(PaintingContext& context, Offset offset) override {
        if (!offstage_) RenderProxyBox::paint(context, offset);
    }
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override {
        if (!offstage_) RenderProxyBox::visitChildrenForSemantics(visitor);
    }

protected:
    double computeMinIntrinsicWidth(double h) override {
        return offstage_ ? 0 : RenderProxyBox::computeMinIntrinsicWidth(h);
    }
    double computeMaxIntrinsicWidth(double h) override {
        return offstage_ ? 0 : RenderProxyBox::computeMaxIntrinsicWidth(h);
    }
    double computeMinIntrinsicHeight(double w) override {
        return offstage_ ? 0 : RenderProxyBox::computeMinIntrinsicHeight(w);
    }
    double computeMaxIntrinsicHeight(double w) override {
        return offstage_ ? 0 : RenderProxyBox::computeMaxIntrinsicHeight(w);
    }
    std::optional<double> computeDistanceToActualBaseline(TextBaseline b) override {
        return offstage_ ? std::nullopt : RenderProxyBox::computeDistanceToActualBaseline(b);
    }
    std::optional<double> computeDryBaseline(const BoxConstraints& c, TextBaseline b) override {
        return offstage_ ? std::nullopt : RenderProxyBox::computeDryBaseline(c, b);
    }
    Size computeDryLayout(const BoxConstraints& c) override {
        return offstage_ ? c.smallest() : RenderProxyBox::computeDryLayout(c);
    }
    void performResize() override { setSize(constraints().smallest()); }
    void performLayout() override;

private:
    bool offstage_;
};

class RenderSemanticsAnnotations : public RenderProxyBox {
public:
    RenderSemanticsAnnotations(SemanticsProperties properties = {}, bool container = false,
                               bool explicitChildNodes = false, bool excludeSemantics = false)
        : properties_(std::move(properties)),
          container_(container),
          explicitChildNodes_(explicitChildNodes),
          excludeSemantics_(excludeSemantics) {}
    const SemanticsProperties& properties() const { return properties_; }
    void setProperties(SemanticsProperties properties);
    void setContainer(bool v);
    void setExplicitChildNodes(bool v);
    void setExcludeSemantics(bool v);
    // Action handlers call into the view's owners, which are going.
    void dispose() override {
        properties_.actions.clear();
        RenderProxyBox::dispose();
    }
    void describeSemanticsConfiguration(SemanticsConfiguration& config) const override;
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override {
        if (!excludeSemantics_) RenderProxyBox::visitChildrenForSemantics(visitor);
    }

private:
    SemanticsProperties properties_;
    bool container_, explicitChildNodes_, excludeSemantics_;
};

// Drops the semantics of its subtree while excluding.
class RenderExcludeSemantics : public RenderProxyBox {
public:
    explicit RenderExcludeSemantics(bool excluding = true) : excluding_(excluding) {}
    void setExcluding(bool v);
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override {
        if (!excluding_) RenderProxyBox::visitChildrenForSemantics(visitor);
    }

private:
    bool excluding_;
};

// Merges the semantics of its subtree into one node.
class RenderMergeSemantics : public RenderProxyBox {
public:
    void describeSemanticsConfiguration(SemanticsConfiguration& config) const override {
        config.isSemanticBoundary = true;
        config.isMergingSemanticsOfDescendants = true;
    }
};

}  // namespace ui
