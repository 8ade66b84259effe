#pragma once
// Scroll behaviour: what every scrollable below a ScrollConfiguration gets — its scrollbar, its
// overscroll indicator, its default physics and the pointer kinds that may drag it. Each scrollable asks
// the behaviour in force at its place (ScrollConfiguration::of) for these hooks, passing its axis
// direction and its controller.
//
// The default behaviour (the desktop's): clamping physics, a thin scrollbar that shows while scrolling
// and hides after a while, no overscroll indicator, and dragging by touch, stylus and trackpad (a mouse
// selects text rather than dragging content).
//
//   // a scroll view without scrollbars, nested scrollables inside get the ambient behaviour back:
//   ScrollBehaviorPtr ambient = ScrollConfiguration::of(context);
//   make<ScrollConfiguration>({.behavior = ambient->copyWith({.scrollbars = false}),
//       .child = make<SingleChildScrollView>({.child = make<ScrollConfiguration>({.behavior = ambient, .child = content})})});

#include <memory>
#include <optional>
#include <set>

#include "toolkit/rendering/basic_types.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/scroll_physics.h"

namespace ui {

class ScrollController;

// What a scrollable tells its behaviour's hooks about itself.
struct ScrollableDetails {
    AxisDirection direction = AxisDirection::down;
    // The controller the scrollable uses (its own when none was given).
    std::shared_ptr<ScrollController> controller = nullptr;
    ScrollPhysicsPtr physics = nullptr;
    Clip decorationClipBehavior = Clip::hardEdge;
};

class ScrollBehavior;
using ScrollBehaviorPtr = std::shared_ptr<const ScrollBehavior>;

struct ScrollBehaviorChanges {
    std::optional<bool> scrollbars = std::nullopt;
    std::optional<bool> overscroll = std::nullopt;
    ScrollPhysicsPtr physics = nullptr;
    std::optional<std::set<PointerDeviceKind>> dragDevices = std::nullopt;
};

class ScrollBehavior : public std::enable_shared_from_this<ScrollBehavior> {
public:
    virtual ~ScrollBehavior() = default;
    // Wraps the scrollable's viewport in a scrollbar (or returns it unchanged).
    virtual ViewPtr buildScrollbar(BuildContext& context, ViewPtr child, const ScrollableDetails& details) const;
    // Wraps it in an overscroll indicator (or returns it unchanged).
    virtual ViewPtr buildOverscrollIndicator(BuildContext& context, ViewPtr child,
                                             const ScrollableDetails& details) const;
    virtual ScrollPhysicsPtr getScrollPhysics(BuildContext& context) const;
    virtual std::set<PointerDeviceKind> dragDevices() const;
    // Whether scrollables built with `oldBehavior` must rebuild now that this one replaced it. The
    // default: when the type differs.
    virtual bool shouldNotify(const ScrollBehavior& oldBehavior) const;
    // This behaviour with some hooks switched off or replaced (the rest delegates to this one).
    ScrollBehaviorPtr copyWith(ScrollBehaviorChanges changes) const;

    static ScrollBehaviorPtr defaultBehavior();
};

struct ScrollConfigurationProps {
    ScrollBehaviorPtr behavior = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
class ScrollConfiguration final : public InheritedView {
public:
    using Props = ScrollConfigurationProps;
    explicit ScrollConfiguration(Props props)
        : InheritedView(props.key, props.child),
          behavior_(props.behavior ? std::move(props.behavior) : ScrollBehavior::defaultBehavior()) {}
    const ScrollBehaviorPtr& behavior() const { return behavior_; }
    // Rebuilds dependants only when the new behaviour says the change matters to them.
    bool updateShouldNotify(const InheritedView& oldView) const override;
    // The behaviour in force at `context` (with a dependency); the default one without a configuration.
    static ScrollBehaviorPtr of(BuildContext& context);

private:
    ScrollBehaviorPtr behavior_;
};

UI_EXTERN_MAKE(ScrollConfiguration);

}  // namespace ui
