#pragma once
// HvExpansion expands and collapses one child vertically: the visible height grows from 0 to the
// child's height while the child fades in (35 % opacity a quarter of the way), over 350 ms with an
// ease-out cubic; collapsing runs back and then drops the child from the tree and calls onCollapsed.
// While shown, changes of the child's own height are followed smoothly. Reduced motion jumps.
//
//   ui::make<HvExpansion>({.expanded = open, .onCollapsed = [this] { forgetDetails(); }, .child = details});

#include <functional>

#include "toolkit/views/view.h"

namespace hv {

struct HvExpansionProps {
    bool expanded = false;
    // After a collapse has finished and the child has left the tree.
    std::function<void()> onCollapsed = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvExpansion final : public ui::StatefulView {
public:
    using Props = HvExpansionProps;
    explicit HvExpansion(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The child's alpha at an expansion progress: 35 % at a quarter, then linear to 100 %.
int expansionAlpha(double progress);

}  // namespace hv
