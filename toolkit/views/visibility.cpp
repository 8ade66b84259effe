#include "toolkit/views/visibility.h"

#include <stdexcept>

#include "toolkit/views/effects.h"
#include "toolkit/views/render_visibility.h"
#include "toolkit/views/ticker_mode.h"

namespace ui {

void RenderVisibility::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    markNeedsPaint();
    if (!maintainSemantics_) markNeedsSemanticsUpdate();
}

void RenderVisibility::setMaintainSemantics(bool v) {
    if (maintainSemantics_ == v) return;
    maintainSemantics_ = v;
    markNeedsSemanticsUpdate();
}

namespace {

struct PaintVisibilityProps {
    bool visible = true;
    bool maintainSemantics = false;
    ViewPtr child = nullptr;
    Key key = {};
};

class PaintVisibility final : public SingleChildPropsView<PaintVisibilityProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext&) const override {
        return std::make_shared<RenderVisibility>(props_.visible, props_.maintainSemantics);
    }
    void updateRenderObject(BuildContext&, RenderObject& renderObject) const override {
        auto& r = static_cast<RenderVisibility&>(renderObject);
        r.setVisible(props_.visible);
        r.setMaintainSemantics(props_.maintainSemantics);
    }
};

}  // namespace

Visibility::Visibility(Props p) : StatelessView(p.key), props_(std::move(p)) {
    if (props_.maintainSize && !props_.maintainAnimation)
        throw std::invalid_argument("Visibility: maintainSize needs maintainAnimation");
    if (props_.maintainAnimation && !props_.maintainState)
        throw std::invalid_argument("Visibility: maintainAnimation needs maintainState");
    if ((props_.maintainSemantics || props_.maintainInteractivity) && !props_.maintainSize)
        throw std::invalid_argument(
            "Visibility: maintainSemantics and maintainInteractivity need maintainSize");
}

ViewPtr Visibility::build(BuildContext&) const {
    const Props& p = props_;
    if (p.maintainSize) {
        ViewPtr result = p.child;
        if (!p.maintainInteractivity) result = make<IgnorePointer>({.ignoring = !p.visible, .child = result});
        return make<PaintVisibility>(
            {.visible = p.visible, .maintainSemantics = p.maintainSemantics, .child = result});
    }
    if (p.maintainState) {
        ViewPtr result = p.child;
        if (!p.maintainAnimation) result = make<TickerMode>({.enabled = p.visible, .child = result});
        return make<Offstage>({.offstage = !p.visible, .child = result});
    }
    if (p.visible) return p.child;
    return p.replacement ? p.replacement : SizedBox::shrink();
}

UI_INSTANTIATE_MAKE(Visibility);

}  // namespace ui
