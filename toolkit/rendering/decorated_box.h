#pragma once
// RenderDecoratedBox paints a Decoration behind or in front of its child. RenderFittedBox scales and
// positions its child (laid out at its natural size) into itself by a BoxFit. RenderErrorBox marks a
// subtree whose build failed.

#include <memory>

#include "toolkit/painting/box_fit.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/rendering/proxy_box.h"

namespace ui {

class RenderDecoratedBox : public RenderProxyBox {
public:
    explicit RenderDecoratedBox(DecorationPtr decoration,
                                DecorationPosition position = DecorationPosition::background,
                                ImageConfiguration configuration = {});
    ~RenderDecoratedBox() override;
    const DecorationPtr& decoration() const { return decoration_; }
    // Repaints only when the new decoration differs by value.
    void setDecoration(DecorationPtr decoration);
    void setPosition(DecorationPosition position);
    void setConfiguration(const ImageConfiguration& configuration);

    void detach() override;
    bool hitTestSelf(Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

private:
    void disposePainter();
    DecorationPtr decoration_;
    DecorationPosition position_;
    ImageConfiguration configuration_;
    std::unique_ptr<BoxPainter> painter_;
};

class RenderFittedBox : public RenderProxyBox {
public:
    explicit RenderFittedBox(BoxFit fit = BoxFit::contain, AlignmentGeometry alignment = Alignment::center(),
                             TextDirection textDirection = TextDirection::ltr, Clip clipBehavior = Clip::none)
        : fit_(fit), alignment_(alignment), textDirection_(textDirection), clipBehavior_(clipBehavior) {}
    void setFit(BoxFit fit);
    void setAlignment(const AlignmentGeometry& a);
    void setTextDirection(TextDirection d);
    void setClipBehavior(Clip c);

    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;
    // Intrinsics follow the child (scaled content has no fixed intrinsic size of its own).

private:
    Size sizeFor(const BoxConstraints& c, Size childSize) const;
    void updatePaintData() const;
    void paintChildWithTransform(PaintingContext& context, Offset offset);

    BoxFit fit_;
    AlignmentGeometry alignment_;
    TextDirection textDirection_;
    Clip clipBehavior_;
    mutable std::optional<Matrix4> transform_;
    mutable bool hasVisualOverflow_ = false;
    std::shared_ptr<ContainerLayer> clipLayer_;
    std::shared_ptr<ContainerLayer> transformLayer_;
};

// Fills its constraints (or 100x100 when unbounded) with a solid red box; debug builds write the error's
// message on it, so that a failing view can be read on screen and in goldens.
class RenderErrorBox : public RenderBox {
public:
    explicit RenderErrorBox(std::string message = {}) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    bool sizedByParent() const override { return true; }
    bool hitTestSelf(Offset) override { return true; }
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Size computeDryLayout(const BoxConstraints& c) override {
        return {c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(100),
                c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(100)};
    }

private:
    std::string message_;
};

}  // namespace ui
