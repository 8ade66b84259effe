#pragma once
// The render object of a Visibility that keeps its child's size (visibility.h).

#include "toolkit/rendering/proxy_box.h"

namespace ui {

// Lays the child out as usual but paints it only while visible; hidden, it leaves semantics unless
// maintainSemantics.
class RenderVisibility : public RenderProxyBox {
public:
    RenderVisibility(bool visible, bool maintainSemantics)
        : visible_(visible), maintainSemantics_(maintainSemantics) {}
    bool visible() const { return visible_; }
    void setVisible(bool v);
    void setMaintainSemantics(bool v);
    bool paintsChild(const RenderObject& /*child*/) const override { return visible_; }
    void paint(PaintingContext& context, Offset offset) override {
        if (visible_) RenderProxyBox::paint(context, offset);
    }
    void visitChildrenForSemantics(const RenderObjectVisitor& visitor) const override {
        if (visible_ || maintainSemantics_) RenderProxyBox::visitChildrenForSemantics(visitor);
    }

private:
    bool visible_;
    bool maintainSemantics_;
};

}  // namespace ui
