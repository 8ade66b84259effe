#pragma once
// The lazy column's box: hosts one scrolling content (a sliver list) inside a page that scrolls as a
// whole. The box lays its content out from the top and paints it at the content's paint offset (where
// the laid-out window begins); a point is passed on to the content at that offset. Content that is
// missing or reports itself as not visible is never hit.
//
//   ui::make<LazyColumnViewport>({.child = ui::make<ui::SliverList>({...})});

#include <memory>

#include "toolkit/rendering/box.h"
#include "toolkit/rendering/sliver.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

class RenderLazyColumn final : public ui::RenderBox {
public:
    ui::RenderSliver* content() const { return content_.get(); }
    void setContent(std::shared_ptr<ui::RenderSliver> content);
    void setChildObject(std::shared_ptr<ui::RenderObject> child) override;
    void visitChildren(const ui::RenderObjectVisitor& visitor) const override {
        if (content_) visitor(*content_);
    }
    void setupParentData(ui::RenderObject& child) override;

    // How far down the content is painted (the top of its laid-out window).
    double contentPaintOffset() const { return paintOffset_; }
    void setContentPaintOffset(double offset);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    void applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const override;

protected:
    void performLayout() override;

private:
    std::shared_ptr<ui::RenderSliver> content_;
    double paintOffset_ = 0;
};

struct LazyColumnViewportProps {
    ui::ViewPtr child = nullptr;  // a sliver
    ui::Key key = {};
};

class LazyColumnViewport final : public ui::SingleChildRenderObjectView {
public:
    using Props = LazyColumnViewportProps;
    explicit LazyColumnViewport(Props p) : SingleChildRenderObjectView(p.key, p.child) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
};

}  // namespace hv
