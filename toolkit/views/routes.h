#pragma once
// Routes: what a navigator (navigator.h) stacks. A route puts overlay entries into the navigator's
// overlay and completes its `popped()` future with the result it is popped with.
//
// - TransitionRoute: animates in and out with an animation controller (duration and reverse
//   duration). Its `animation()` runs 0 -> 1 while it is pushed and 1 -> 0 while it is popped; its
//   `secondaryAnimation()` follows the animation of the route pushed above it. Once fully in, an
//   opaque route hides the routes below it (those that maintain their state stay built offstage, their
//   tickers muted).
// - ModalRoute: a page entry over a barrier entry. The page is built once per route state
//   (buildPage) and animated by buildTransitions on every tick; descendants find their route with
//   ModalRoute::of (with a dependency: they rebuild when it becomes current or not). Pop scopes inside
//   the page may refuse pops. The page's focus scope takes the focus when the route is pushed.
// - PageRoute (opaque, a full page) and PopupRoute (transparent, over a barrier).
// - PageRouteBuilder and RawPopupRoute: routes made from functions, for pages and popups (modal, or
//   anchored to a target through a LayerLink).
//
//   auto route = std::make_shared<RawPopupRoute>(RawPopupRoute::Props{
//       .builder = [](BuildContext&) { return dialog; },
//       .barrierColor = Color(0x80000000), .barrierDismissible = true, .barrierLabel = "Close",
//       .capturedThemes = InheritedTheme::capture(context, &Navigator::of(context).context()),
//   });
//   Future<std::any> result = Navigator::of(context).push(route);
//
// Results are std::any; resultAs<T>(result) reads one (nullopt when absent or of another type).

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/animation/animation.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/inherited_theme.h"
#include "toolkit/views/overlay.h"

namespace ui {

class NavigatorState;
class AnimationController;
class Page;
class LayerLink;

template <class T>
std::optional<T> resultAs(const std::any& result) {
    if (const T* value = std::any_cast<T>(&result)) return *value;
    return std::nullopt;
}

// A route's name and arguments. Pages (navigator.h) are route settings too.
class RouteSettings : public std::enable_shared_from_this<RouteSettings> {
public:
    RouteSettings() = default;
    RouteSettings(std::string name, std::any arguments)
        : name(std::move(name)), arguments(std::move(arguments)) {}
    virtual ~RouteSettings() = default;
    std::string name;
    std::any arguments;
};
using RouteSettingsPtr = std::shared_ptr<const RouteSettings>;

// What a pop request does to the current route.
enum class RoutePopDisposition {
    pop,       // the route is popped
    doNotPop,  // a pop scope refused: the request is used up, nothing is popped
    bubble,    // the navigator cannot pop it (its first route): the request goes on (to the platform)
};

class Route : public std::enable_shared_from_this<Route> {
public:
    explicit Route(RouteSettingsPtr settings = nullptr);
    virtual ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    const RouteSettingsPtr& settings() const { return settings_; }
    // The page that made the route (null for a route pushed without a page).
    std::shared_ptr<const Page> page() const;
    // The navigator holding the route (null before it is pushed and after it is gone).
    NavigatorState* navigator() const;
    const std::vector<OverlayEntryPtr>& overlayEntries() const { return overlayEntries_; }

    // Completes with the result once the route is popped or removed (an empty any when none).
    Future<std::any> popped() const { return popCompleter_.future(); }
    // The top route of its navigator that is not on its way out.
    bool isCurrent() const;
    // The bottom route of its navigator.
    bool isFirst() const;
    // In its navigator and not on its way out (being popped or removed).
    bool isActive() const;

    // --- the navigator drives these
    // Creates the overlay entries; the navigator has been set.
    virtual void install();
    // Pushed with its entrance; the future completes when that is over.
    virtual Future<void> didPush();
    // Added without an entrance.
    virtual void didAdd();
    // Asked to pop with `result`. Returns false when the route handled the request itself and stays.
    // Otherwise the route is on its way out and tells the navigator (finalizeRoute) when it is gone.
    virtual bool didPop(const std::any& result);
    // Finished: completes popped() (once).
    virtual void didComplete(const std::any& result);
    // The route above it was popped.
    virtual void didPopNext(Route& nextRoute);
    virtual void didChangeNext(Route* nextRoute);
    virtual void didChangePrevious(Route* previousRoute);
    // Something the route's views show changed (the route's own state, or its page).
    virtual void changedInternalState() {}
    // The navigator was rebuilt.
    virtual void changedExternalState() {}
    // Removed for good; the overlay entries are gone.
    virtual void dispose();

    // --- pops
    virtual RoutePopDisposition popDisposition() const;
    // Told about every pop request the route saw: done, or refused.
    virtual void onPopInvoked(bool didPop, const std::any& result);
    // The result a pop without one gives (for pages taken away by their owner).
    virtual std::any currentResult() const { return {}; }

    // A page-based route follows its page: the navigator gives it the updated page (same key).
    void setSettings(RouteSettingsPtr settings);

protected:
    // The entries install() adds to the overlay, bottom first.
    virtual std::vector<OverlayEntryPtr> createOverlayEntries() { return {}; }

private:
    friend class NavigatorState;
    NavigatorState* navigator_ = nullptr;
    LivenessToken navigatorToken_;
    RouteSettingsPtr settings_;
    std::vector<OverlayEntryPtr> overlayEntries_;
    Completer<std::any> popCompleter_;
};
using RoutePtr = std::shared_ptr<Route>;

class TransitionRoute : public Route {
public:
    using Route::Route;
    ~TransitionRoute() override;

    virtual Duration transitionDuration() const = 0;
    virtual Duration reverseTransitionDuration() const { return transitionDuration(); }
    // Hides the routes below once fully in.
    virtual bool opaque() const = 0;
    // Stays built while hidden by an opaque route above.
    virtual bool maintainState() const = 0;

    // 0 -> 1 on the way in, 1 -> 0 on the way out (null before install).
    AnimationPtr<double> animation() const;
    // Follows the route above while it comes in or goes out (0 when there is none).
    AnimationPtr<double> secondaryAnimation() const { return secondary_; }
    AnimationController* controller() const { return controller_.get(); }

    // Whether the route follows `next` with its secondary animation (and `next` agrees).
    virtual bool canTransitionTo(const TransitionRoute& next) const;
    virtual bool canTransitionFrom(const TransitionRoute& previous) const;

    void install() override;
    Future<void> didPush() override;
    void didAdd() override;
    bool didPop(const std::any& result) override;
    void didPopNext(Route& nextRoute) override;
    void didChangeNext(Route* nextRoute) override;
    void dispose() override;
    std::any currentResult() const override { return result_; }

private:
    void updateSecondaryAnimation(Route* nextRoute);
    void handleStatusChanged(AnimationStatus status);
    std::shared_ptr<AnimationController> controller_;
    std::shared_ptr<ProxyAnimation> secondary_ = std::make_shared<ProxyAnimation>();
    Remover removeStatusListener_;
    std::any result_;
    bool popping_ = false;
};

// A pop scope's part in its route's pop decisions (PopScope registers one).
class PopEntry {
public:
    virtual ~PopEntry() = default;
    virtual bool canPop() const = 0;
    virtual void onPopInvoked(bool didPop, const std::any& result) = 0;
};

class ModalScopeState;

class ModalRoute : public TransitionRoute {
public:
    using TransitionRoute::TransitionRoute;
    ~ModalRoute() override;

    // --- barrier
    virtual bool barrierDismissible() const = 0;
    // Painted under the page, faded in with the route (nothing when absent).
    virtual std::optional<Color> barrierColor() const = 0;
    // Read by assistive technology for a dismissible barrier.
    virtual std::string barrierLabel() const { return {}; }
    virtual CurvePtr barrierCurve() const { return Curves::ease; }
    // The barrier, its colour animated by the route (override for a barrier of another kind).
    virtual ViewPtr buildModalBarrier(BuildContext& context);

    // --- page
    virtual ViewPtr buildPage(BuildContext& context, const AnimationPtr<double>& animation,
                              const AnimationPtr<double>& secondaryAnimation) = 0;
    // Wraps the page in its transitions (called on every tick of either animation).
    virtual ViewPtr buildTransitions(BuildContext& context, const AnimationPtr<double>& animation,
                                     const AnimationPtr<double>& secondaryAnimation, ViewPtr child);
    // The focus scope of the page (closed-loop traversal by default, the navigator may say otherwise).
    const std::shared_ptr<FocusScopeNode>& focusScopeNode() const { return focusScopeNode_; }

    // The route of the page around `context`, with a dependency (null outside any).
    static ModalRoute* of(BuildContext& context);
    // The same without a dependency.
    static ModalRoute* find(const BuildContext& context);

    // --- pops
    // A pop scope of this route; the remover unregisters it.
    [[nodiscard]] Remover registerPopEntry(PopEntry& entry);
    RoutePopDisposition popDisposition() const override;
    void onPopInvoked(bool didPop, const std::any& result) override;

    // Rebuilds the page (and the scope's status) in the next frame.
    void changedInternalState() override;
    void changedExternalState() override;
    void setState(const std::function<void()>& fn = {});

    void install() override;
    Future<void> didPush() override;
    void didAdd() override;
    void didPopNext(Route& nextRoute) override;
    void didChangeNext(Route* nextRoute) override;
    void didChangePrevious(Route* previousRoute) override;
    void dispose() override;

protected:
    std::vector<OverlayEntryPtr> createOverlayEntries() override;

private:
    friend class ModalScopeState;
    void requestFocusIfWanted();
    std::shared_ptr<FocusScopeNode> focusScopeNode_;
    std::vector<PopEntry*> popEntries_;
    ModalScopeState* scope_ = nullptr;
};

class PageRoute : public ModalRoute {
public:
    using ModalRoute::ModalRoute;
    bool opaque() const override { return true; }
    bool barrierDismissible() const override { return false; }
    std::optional<Color> barrierColor() const override { return std::nullopt; }
    bool maintainState() const override { return true; }
    bool canTransitionTo(const TransitionRoute& next) const override;
    bool canTransitionFrom(const TransitionRoute& previous) const override;
};

class PopupRoute : public ModalRoute {
public:
    using ModalRoute::ModalRoute;
    bool opaque() const override { return false; }
    bool maintainState() const override { return true; }
};

using RoutePageBuilder = std::function<ViewPtr(BuildContext&, const AnimationPtr<double>& animation,
                                               const AnimationPtr<double>& secondaryAnimation)>;
using RouteTransitionsBuilder =
    std::function<ViewPtr(BuildContext&, const AnimationPtr<double>& animation,
                          const AnimationPtr<double>& secondaryAnimation, ViewPtr child)>;

struct PageRouteBuilderProps {
    RoutePageBuilder pageBuilder = nullptr;
    // Without one the page is shown as it is (no visible transition). It gets the route's animation
    // through the curves below when there are any (and the secondary animation as it is).
    RouteTransitionsBuilder transitionsBuilder = nullptr;
    Duration transitionDuration = milliseconds(300);
    std::optional<Duration> reverseTransitionDuration = std::nullopt;
    CurvePtr curve = nullptr;
    // The curve of the way out (the forward curve when absent).
    CurvePtr reverseCurve = nullptr;
    // Themes of the place the page was opened from (InheritedTheme::capture), around its content.
    CapturedThemes capturedThemes = {};
    bool opaque = true;
    bool barrierDismissible = false;
    std::optional<Color> barrierColor = std::nullopt;
    std::string barrierLabel = {};
    bool maintainState = true;
    RouteSettingsPtr settings = nullptr;
};

class PageRouteBuilder final : public PageRoute {
public:
    using Props = PageRouteBuilderProps;
    explicit PageRouteBuilder(Props props);
    Duration transitionDuration() const override { return props_.transitionDuration; }
    Duration reverseTransitionDuration() const override {
        return props_.reverseTransitionDuration.value_or(props_.transitionDuration);
    }
    bool opaque() const override { return props_.opaque; }
    bool barrierDismissible() const override { return props_.barrierDismissible; }
    std::optional<Color> barrierColor() const override { return props_.barrierColor; }
    std::string barrierLabel() const override { return props_.barrierLabel; }
    bool maintainState() const override { return props_.maintainState; }
    ViewPtr buildPage(BuildContext& context, const AnimationPtr<double>& animation,
                      const AnimationPtr<double>& secondaryAnimation) override;
    ViewPtr buildTransitions(BuildContext& context, const AnimationPtr<double>& animation,
                             const AnimationPtr<double>& secondaryAnimation, ViewPtr child) override;

private:
    Props props_;
    AnimationPtr<double> curved_;
};

// Pins an anchored popup to its target: the follower's anchor point goes on the target's anchor point
// plus the offset, under the target's full transform; the popup is hidden while the target is gone.
struct PopupAnchor {
    std::shared_ptr<LayerLink> link = nullptr;
    Alignment targetAnchor = Alignment::bottomLeft();
    Alignment followerAnchor = Alignment::topLeft();
    Offset offset = {};
};

struct RawPopupRouteProps {
    std::function<ViewPtr(BuildContext&)> builder = nullptr;
    // Gets the route's animation through the curves below (and the secondary animation). Without one
    // the popup fades.
    RouteTransitionsBuilder transitionBuilder = nullptr;
    Duration transitionDuration = milliseconds(200);
    // The duration of the way out; the way in takes transitionDuration when absent.
    std::optional<Duration> reverseTransitionDuration = std::nullopt;
    CurvePtr curve = Curves::linear;
    // The curve of the way out (the forward curve when absent).
    CurvePtr reverseCurve = nullptr;
    std::optional<Color> barrierColor = std::nullopt;
    bool barrierDismissible = true;
    std::string barrierLabel = {};
    // Themes of the place the popup was opened from (InheritedTheme::capture), around its content.
    CapturedThemes capturedThemes = {};
    // Anchored popups follow their target; others fill the navigator (their content places itself).
    std::optional<PopupAnchor> anchor = std::nullopt;
    RouteSettingsPtr settings = nullptr;
};

class RawPopupRoute final : public PopupRoute {
public:
    using Props = RawPopupRouteProps;
    explicit RawPopupRoute(Props props);
    Duration transitionDuration() const override { return props_.transitionDuration; }
    Duration reverseTransitionDuration() const override {
        return props_.reverseTransitionDuration.value_or(props_.transitionDuration);
    }
    bool barrierDismissible() const override { return props_.barrierDismissible; }
    std::optional<Color> barrierColor() const override { return props_.barrierColor; }
    std::string barrierLabel() const override { return props_.barrierLabel; }
    ViewPtr buildPage(BuildContext& context, const AnimationPtr<double>& animation,
                      const AnimationPtr<double>& secondaryAnimation) override;
    ViewPtr buildTransitions(BuildContext& context, const AnimationPtr<double>& animation,
                             const AnimationPtr<double>& secondaryAnimation, ViewPtr child) override;
    // The route's animation through the curves (made once, kept for the life of the route).
    const AnimationPtr<double>& curvedAnimation();

private:
    Props props_;
    AnimationPtr<double> curved_;
};

// --- barrier

struct ModalBarrierProps {
    std::optional<Color> color = std::nullopt;
    // A tap on it asks the navigator to pop (politely: pop scopes may refuse), or runs onDismiss.
    bool dismissible = true;
    std::function<void()> onDismiss = nullptr;
    // While dismissible: a button for assistive technology with this label (none without a label).
    std::string semanticsLabel = {};
    Key key = {};
};
// Covers everything below it and takes every pointer: pages under a popup cannot be touched.
class ModalBarrier final : public StatelessView {
public:
    using Props = ModalBarrierProps;
    explicit ModalBarrier(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

// --- pop scopes

struct PopScopeProps {
    // False refuses pops of the enclosing route (the back action, Escape, maybePop).
    bool canPop = true;
    // Told about every pop of the route: done (didPop) or refused.
    std::function<void(bool didPop, const std::any& result)> onPopInvoked = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
class PopScope final : public StatefulView {
public:
    using Props = PopScopeProps;
    explicit PopScope(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(ModalBarrier);
UI_EXTERN_MAKE(PopScope);

}  // namespace ui
