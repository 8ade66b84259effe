#pragma once
// Helpers of the panel layout tests: fixed-size children found by key, and a host that gives a view
// exactly the constraints a case names.
#include <string>

#include "toolkit/painting/box_constraints.h"
#include "toolkit/rendering/box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv::testing {

inline ui::ViewPtr fixed(const std::string& key, double w, double h) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .key = ui::ValueKey(key)});
}

// `child` laid out under exactly `c`, at the window's top left.
inline ui::ViewPtr under(const ui::BoxConstraints& c, ui::ViewPtr child) {
    return ui::make<ui::UnconstrainedBox>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::ConstrainedBox>({.constraints = c, .child = std::move(child)})});
}

// `child` at the window's top left, directly under a window-sized box, so that hits outside the child's
// own box can reach it (every box tests its own bounds before its children).
inline ui::ViewPtr atTopLeft(ui::ViewPtr child) {
    return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = std::move(child)});
}

inline ui::BoxConstraints loose(double w, double h = ui::kInfinity) {
    return ui::BoxConstraints{0, w, 0, h};
}

// Where a keyed child sits relative to the box of `layout`.
inline ui::Rect rectIn(ui::ViewTester& tester, const ui::Finder& layout, const std::string& key) {
    const ui::Rect outer = tester.find(layout).globalRect();
    const ui::Rect r = tester.find(ui::byKey(key)).globalRect();
    return ui::Rect::fromLTWH(r.left - outer.left, r.top - outer.top, r.width(), r.height());
}

}  // namespace hv::testing
