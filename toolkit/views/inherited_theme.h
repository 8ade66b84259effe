#pragma once
// Inherited themes: scopes that a popup route re-creates around its content, so that content shown in
// the root navigator's overlay looks like the place it was opened from.
//
//   CapturedThemes themes = InheritedTheme::capture(context, navigatorContext);
//   ... later, in the route's page:
//   return themes.wrap(content);
//
// Only the nearest theme of each type is captured (an outer one of the same type is hidden by it
// anyway), and each is re-created with the data it had when captured.

#include <memory>
#include <vector>

#include "toolkit/views/inherited.h"

namespace ui {

class InheritedTheme : public InheritedView {
public:
    using InheritedView::InheritedView;
    // A scope like this one (same data) around `child`.
    virtual ViewPtr wrap(ViewPtr child) const = 0;

    // The themes between `from` (included) and `to` (excluded; the root when null).
    static class CapturedThemes capture(BuildContext& from, BuildContext* to = nullptr);
};

class CapturedThemes {
public:
    CapturedThemes() = default;
    // The captured themes around `child`, the innermost closest to it.
    ViewPtr wrap(ViewPtr child) const;
    std::size_t size() const { return themes_.size(); }
    bool empty() const { return themes_.empty(); }

private:
    friend class InheritedTheme;
    // Innermost first; each keeps its view (and so its data) alive.
    std::vector<std::shared_ptr<const InheritedTheme>> themes_;
};

}  // namespace ui
