#pragma once
// LazyMount builds a heavy child only when its own rectangle comes within a margin of the viewport
// (the nearest scroll view, else the window), showing a light placeholder of the expected height until
// then; unless kept, it drops the child again when scrolled far away. Checks run after layout and on
// scroll, at most once per frame, and stop while the view's ticker mode is off (a hidden route).
//
//   ui::make<LazyMount>({.child = heavyRow, .placeholderHeight = 72, .mountMargin = 600, .unmountMargin = 1500});
//
// A view laid out with zero size never mounts through the margin test (give it a placeholder height).

#include <functional>
#include <optional>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/view.h"

namespace hv {

struct LazyMountProps {
    ui::ViewPtr child = nullptr;
    std::function<ui::ViewPtr(ui::BuildContext&)> placeholder = nullptr;
    // When set, the placeholder is given exactly this height.
    std::optional<double> placeholderHeight = std::nullopt;
    double mountMargin = 600;
    // A mounted view is dropped beyond the larger of this and mountMargin.
    double unmountMargin = 1500;
    bool keepMounted = false;
    // Mounted from the start, never checked.
    bool eager = false;
    ui::Key key = {};
};

class LazyMount final : public ui::StatefulView {
public:
    using Props = LazyMountProps;
    explicit LazyMount(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// Whether `rect` lies within `margin` of `viewport` (an empty rect never does).
bool nearViewport(const ui::Rect& rect, const ui::Rect& viewport, double margin);

}  // namespace hv
