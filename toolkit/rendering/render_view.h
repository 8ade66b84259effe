#pragma once
// RenderView: the root of a render tree. It lays its child out tightly at the view's logical size,
// paints it into a retained root layer, and composites that layer tree onto a canvas (the window's, or
// an image at a device pixel ratio).

#include <QImage>
#include <memory>

#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"

namespace ui {

struct ViewConfiguration {
    Size size;
    double devicePixelRatio = 1.0;
    bool operator==(const ViewConfiguration&) const = default;
};

class RenderView : public RenderObject {
public:
    explicit RenderView(ViewConfiguration configuration = {});
    ~RenderView() override;

    const ViewConfiguration& configuration() const { return configuration_; }
    void setConfiguration(const ViewConfiguration& configuration);
    Size size() const { return configuration_.size; }

    RenderBox* child() const { return child_.get(); }
    void setChild(std::shared_ptr<RenderBox> child);
    void setChildObject(std::shared_ptr<RenderObject> child) override;
    void visitChildren(const RenderObjectVisitor& visitor) const override {
        if (child_) visitor(*child_);
    }

    // Schedules the first layout and paint; call once after the pipeline owner adopted this root.
    void prepareInitialFrame();

    // Hit tests the child at a position in logical window coordinates; the view itself is always the
    // last entry.
    bool hitTest(BoxHitTestResult& result, Offset position);

    bool isRepaintBoundary() const override { return true; }
    void setupParentData(RenderObject& child) override;
    void performLayout() override;
    void paint(PaintingContext& context, Offset offset) override;
    Rect paintBounds() const override { return Rect::fromOffsetSize({}, configuration_.size); }
    Rect semanticBounds() const override { return paintBounds(); }

    const std::shared_ptr<OffsetLayer>& rootLayer() const { return rootLayer_; }
    // Draws the current layer tree (logical coordinates) onto `canvas`.
    void compositeFrame(Canvas& canvas) const;
    // Renders the current layer tree into an image of size × devicePixelRatio pixels (transparent
    // background). Without caching every picture is replayed and every blur computed: the reference the
    // cached drawing is compared with.
    QImage toImage(bool useCaching = true) const;

private:
    ViewConfiguration configuration_;
    std::shared_ptr<RenderBox> child_;
    std::shared_ptr<OffsetLayer> rootLayer_;
};

}  // namespace ui
