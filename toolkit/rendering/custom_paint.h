#pragma once
// Custom painting: a CustomPainter draws on the canvas behind (painter) or in front of (foreground
// painter) the child. A new painter object causes a repaint only when shouldRepaint says so against the
// old one; the painter's `repaint` listenable repaints without any rebuild or relayout.

#include <memory>
#include <optional>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/proxy_box.h"

namespace ui {

class CustomPainter {
public:
    explicit CustomPainter(std::shared_ptr<Listenable> repaint = nullptr) : repaint_(std::move(repaint)) {}
    virtual ~CustomPainter() = default;
    virtual void paint(Canvas& canvas, Size size) const = 0;
    // Whether this painter may draw differently from `oldDelegate` (asked when the painter is replaced
    // by another of the same type).
    virtual bool shouldRepaint(const CustomPainter& oldDelegate) const = 0;
    // Whether the position hits the painting; nullopt means "the whole box".
    virtual std::optional<bool> hitTest(Offset /*position*/) const { return std::nullopt; }
    const std::shared_ptr<Listenable>& repaint() const { return repaint_; }

private:
    std::shared_ptr<Listenable> repaint_;
};

using CustomPainterPtr = std::shared_ptr<const CustomPainter>;

class RenderCustomPaint : public RenderProxyBox {
public:
    RenderCustomPaint(CustomPainterPtr painter = nullptr, CustomPainterPtr foregroundPainter = nullptr,
                      Size preferredSize = {});
    ~RenderCustomPaint() override;

    const CustomPainterPtr& painter() const { return painter_; }
    void setPainter(CustomPainterPtr painter);
    const CustomPainterPtr& foregroundPainter() const { return foregroundPainter_; }
    void setForegroundPainter(CustomPainterPtr painter);
    void setPreferredSize(Size s);

    void attach(PipelineOwner& owner) override;
    void detach() override;
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    bool hitTestSelf(Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    Size computeSizeForNoChild(const BoxConstraints& c) override { return c.constrain(preferredSize_); }

private:
    void didUpdatePainter(const CustomPainterPtr& newPainter, const CustomPainterPtr& oldPainter);
    void listen();
    void paintWith(Canvas& canvas, Offset offset, const CustomPainter& painter);

    CustomPainterPtr painter_;
    CustomPainterPtr foregroundPainter_;
    Size preferredSize_;
    Remover painterRemover_;
    Remover foregroundRemover_;
};

}  // namespace ui
