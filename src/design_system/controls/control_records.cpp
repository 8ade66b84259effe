#include "src/design_system/controls/control_records.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace hv {

bool HvTabScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const HvTabScope&>(oldView);
    return aspectChanged(old, *this, HvTabAspect::selected) || aspectChanged(old, *this, HvTabAspect::states) ||
           aspectChanged(old, *this, HvTabAspect::layout);
}

bool HvTabScope::updateShouldNotifyDependent(const ui::InheritedModel<HvTabAspect>& oldView,
                                             const std::set<HvTabAspect>& aspects) const {
    const auto& old = static_cast<const HvTabScope&>(oldView);
    return std::any_of(aspects.begin(), aspects.end(),
                       [&](HvTabAspect a) { return aspectChanged(old, *this, a); });
}

bool HvTabScope::aspectChanged(const HvTabScope& older, const HvTabScope& newer, HvTabAspect aspect) {
    switch (aspect) {
        case HvTabAspect::selected:
            return older.selected_ != newer.selected_;
        case HvTabAspect::states:
            return !(older.states_ == newer.states_);
        case HvTabAspect::layout:
            // A value that is not a number never equals anything, itself included.
            return !(older.layoutA_ == newer.layoutA_) || !(older.layoutB_ == newer.layoutB_);
    }
    return true;
}

const HvTabScope* HvTabScope::of(ui::BuildContext& context, HvTabAspect aspect) {
    return ui::InheritedModel<HvTabAspect>::inheritFrom<HvTabScope>(context, aspect);
}

ui::EdgeInsets anchoredPopupInsets(const ui::EdgeInsets& insets, const ui::Matrix4& transform, ui::Size size) {
    const ui::Rect box = ui::Rect::fromLTWH(0, 0, size.width, size.height);
    const ui::Rect shrunk = ui::Rect::fromLTRB(insets.left, insets.top, size.width - insets.right,
                                               size.height - insets.bottom);
    const ui::Rect outer = transform.transformRect(box);
    const ui::Rect inner = transform.transformRect(shrunk);
    auto atLeastZero = [](double v) { return std::isnan(v) ? v : std::max(0.0, v); };
    return {atLeastZero(inner.left - outer.left), atLeastZero(inner.top - outer.top),
            atLeastZero(outer.right - inner.right), atLeastZero(outer.bottom - inner.bottom)};
}

std::string HvHoverGlow::toString() const {
    return "HvHoverGlow(" + color.toHex() + ")";
}

}  // namespace hv
