#include "toolkit/views/inherited_theme.h"

#include <typeindex>
#include <unordered_set>

namespace ui {

CapturedThemes InheritedTheme::capture(BuildContext& from, BuildContext* to) {
    CapturedThemes captured;
    std::unordered_set<std::type_index> seen;
    const Element* stop = to ? &to->element() : nullptr;
    auto visit = [&](Element& e) {
        if (&e == stop) return false;
        if (auto theme = std::dynamic_pointer_cast<const InheritedTheme>(e.viewPtr())) {
            if (seen.insert(std::type_index(typeid(*theme))).second) captured.themes_.push_back(theme);
        }
        return true;
    };
    if (visit(from.element())) from.visitAncestorElements(visit);
    return captured;
}

ViewPtr CapturedThemes::wrap(ViewPtr child) const {
    for (const auto& theme : themes_) child = theme->wrap(std::move(child));
    return child;
}

}  // namespace ui
