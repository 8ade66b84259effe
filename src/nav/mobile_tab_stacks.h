#pragma once
// The phone layout's pages: the five tab stacks side by side, only the current tab shown. A tab's
// stack view is created when the tab is first opened and stays mounted afterwards, so switching tabs
// keeps every tab's pages; the tabs not shown run no tickers and keep only pages that something holds.
// A tab switch plays a short settle: the content slides 6 pixels up into place over 140 ms.
//
//   make<MobileTabStacks>({.controller = navigation->tabs(), .routeInfo = info, .pageLayout = layout});

#include <functional>
#include <memory>

#include "src/nav/stack_navigator_view.h"
#include "toolkit/views/view.h"

namespace hv {

class MobileTabsController;

// How far the content starts below its place on a tab switch, in logical pixels.
inline constexpr double kTabSwitchDistance = 6.0;

struct MobileTabStacksProps {
    std::shared_ptr<MobileTabsController> controller = nullptr;
    std::function<HvStackRouteInfo(const std::string& screen)> routeInfo = nullptr;
    HvPageLayout pageLayout = nullptr;
    std::function<ui::ViewPtr(ui::BuildContext&)> pageBackground = nullptr;
    // The key of a tab stack's view (absent: keyed by the stack's id).
    std::function<ui::Key(const NavigationStackController& stack)> stackKey = nullptr;
    ui::Key key = {};
};

class MobileTabStacks final : public ui::StatefulView {
public:
    using Props = MobileTabStacksProps;
    explicit MobileTabStacks(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct MobileTabSwitchMotionProps {
    int index = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Plays the tab switch settle whenever `index` changes (not with reduced motion).
class MobileTabSwitchMotion final : public ui::StatefulView {
public:
    using Props = MobileTabSwitchMotionProps;
    explicit MobileTabSwitchMotion(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The downward shift at animation value `t` (0 start, 1 at rest).
    static double offsetAt(double t);

private:
    Props props_;
};

}  // namespace hv
