#pragma once
// Shorthand base for multi-child render object views that keep their props.

#include "toolkit/views/render_object_view.h"

namespace ui {

template <class P>
class MultiChildPropsView : public MultiChildRenderObjectView {
public:
    using Props = P;
    explicit MultiChildPropsView(P props)
        : MultiChildRenderObjectView(props.key, props.children), props_(std::move(props)) {}
    const P& props() const { return props_; }

protected:
    P props_;
};

}  // namespace ui
