#pragma once
// The navigator: a stack of routes (routes.h) shown in its own overlay.
//
// Routes come from a declarative page list, from imperative pushes, or both:
//
//   make<Navigator>({.pages = {homePage, detailPage},          // keyed pages, bottom first
//                    .onDidRemovePage = [this](const PagePtr& page) { removeEntry(page->key()); }});
//   Navigator::of(context).push(dialogRoute);                  // a pageless route over the top page
//
// - Pages are matched to the routes they made by type and key: a page that stays (also when it moves)
//   keeps its route and everything the route's views hold; a new page makes a new route; a page that
//   goes takes its route away. A transition delegate decides, per change, which entering routes are
//   pushed (with their entrance) or added (at once) and which leaving routes are popped (with their
//   exit) or removed (at once); pageless routes above a leaving page go with it.
// - pop / maybePop: the top route is popped with a result; maybePop first asks it (pop scopes may
//   refuse, and the first route cannot be popped: the request is then left to the platform).
//   A page-based route that the navigator pops tells onDidRemovePage, so that the page list can
//   follow.
// - Observers hear every push, pop, removal, replacement and change of the top route; a RouteObserver
//   tells RouteAware subscribers about their own route.
// - With handlesBackAction, the window's back action (Escape that nothing handled, the mouse's back
//   button) asks this navigator to maybePop.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/views/routes.h"
#include "toolkit/views/ticker_mode.h"

namespace ui {

class NavigatorState;

struct PageOptions {
    Key key = {};
    std::string name = {};
    std::any arguments = {};
    // False: pops of the page's route are refused (onPopInvoked still hears them).
    bool canPop = true;
    std::function<void(bool didPop, const std::any& result)> onPopInvoked = nullptr;
};

// A page: an immutable description of a route in a navigator's page list.
class Page : public RouteSettings {
public:
    explicit Page(PageOptions options);
    const Key& key() const { return key_; }
    bool canPop() const { return canPop_; }
    void onPopInvoked(bool didPop, const std::any& result) const {
        if (onPopInvoked_) onPopInvoked_(didPop, result);
    }
    // Whether the route made from `other` can follow this page instead: same type and key.
    virtual bool canUpdate(const Page& other) const;
    // Makes the route; it reads the page through Route::page(), which follows page updates.
    virtual RoutePtr createRoute(BuildContext& context) const = 0;

private:
    Key key_;
    bool canPop_;
    std::function<void(bool, const std::any&)> onPopInvoked_;
};
using PagePtr = std::shared_ptr<const Page>;

struct TransitionPageProps {
    Key key = {};
    std::string name = {};
    std::any arguments = {};
    bool canPop = true;
    std::function<void(bool didPop, const std::any& result)> onPopInvoked = nullptr;
    ViewPtr child = nullptr;
    // Without one the page appears and goes without a visible transition.
    RouteTransitionsBuilder transitionsBuilder = nullptr;
    Duration transitionDuration = milliseconds(300);
    std::optional<Duration> reverseTransitionDuration = std::nullopt;
    bool opaque = true;
    bool barrierDismissible = false;
    std::optional<Color> barrierColor = std::nullopt;
    std::string barrierLabel = {};
    bool maintainState = true;
};

// A page whose route shows `child` with the given transition; the route follows page updates (a new
// child, new durations) without losing its state.
class TransitionPage final : public Page {
public:
    using Props = TransitionPageProps;
    explicit TransitionPage(Props props);
    const Props& props() const { return props_; }
    RoutePtr createRoute(BuildContext& context) const override;

private:
    Props props_;
};

// --- transition decisions

// A route as the transition delegate sees it.
class RouteTransitionRecord {
public:
    virtual ~RouteTransitionRecord() = default;
    const RoutePtr& route() const { return route_; }
    bool isWaitingForEnteringDecision() const { return waitingForEnter_; }
    bool isWaitingForExitingDecision() const { return waitingForExit_; }
    // Entering routes: with the entrance, or at once.
    void markForPush();
    void markForAdd();
    // Leaving routes: with the exit, at once and completed with `result`, or at once unfinished (its
    // popped() future completes with nothing when it is disposed).
    void markForPop(std::any result = {});
    void markForComplete(std::any result = {});
    void markForRemove();

protected:
    RoutePtr route_;
    bool waitingForEnter_ = false;
    bool waitingForExit_ = false;
    enum class Decision { none, push, add, pop, complete, remove };
    Decision decision_ = Decision::none;
    std::any decisionResult_;
};

class TransitionDelegate {
public:
    virtual ~TransitionDelegate() = default;
    // `newPageRouteHistory`: the page routes of the new page list, bottom first (entering ones wait for
    // a decision). `locationToExitingPageRoute`: the leaving page route that sat just above a record
    // (null key: at the bottom); a leaving route may itself be the location of another.
    // `pageRouteToPagelessRoutes`: the pageless routes above each leaving page route, bottom first.
    // Returns every record, in the order of the new history, each with its decision.
    virtual std::vector<RouteTransitionRecord*> resolve(
        const std::vector<RouteTransitionRecord*>& newPageRouteHistory,
        const std::map<RouteTransitionRecord*, RouteTransitionRecord*>& locationToExitingPageRoute,
        const std::map<RouteTransitionRecord*, std::vector<RouteTransitionRecord*>>& pageRouteToPagelessRoutes)
        const = 0;
};

// The top entering route is pushed and the others added; the top leaving route is popped (unless it
// has pageless routes above it, which then pop) and the others completed.
class DefaultTransitionDelegate : public TransitionDelegate {
public:
    std::vector<RouteTransitionRecord*> resolve(
        const std::vector<RouteTransitionRecord*>& newPageRouteHistory,
        const std::map<RouteTransitionRecord*, RouteTransitionRecord*>& locationToExitingPageRoute,
        const std::map<RouteTransitionRecord*, std::vector<RouteTransitionRecord*>>& pageRouteToPagelessRoutes)
        const override;
};

// --- observers

class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(Route& /*route*/, Route* /*previousRoute*/) {}
    virtual void didPop(Route& /*route*/, Route* /*previousRoute*/) {}
    virtual void didRemove(Route& /*route*/, Route* /*previousRoute*/) {}
    virtual void didReplace(Route* /*newRoute*/, Route* /*oldRoute*/) {}
    virtual void didChangeTop(Route& /*topRoute*/, Route* /*previousTopRoute*/) {}
};

// What a RouteObserver tells about one route.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPush() {}      // the route was pushed and is current
    virtual void didPop() {}       // the route was popped
    virtual void didPushNext() {}  // a route was pushed over it
    virtual void didPopNext() {}   // the route over it was popped: it is current again
};

class RouteObserver final : public NavigatorObserver {
public:
    // Until the remover runs (or the route goes), `aware` hears about `route`.
    [[nodiscard]] Remover subscribe(RouteAware& aware, const Route& route);
    void didPush(Route& route, Route* previousRoute) override;
    void didPop(Route& route, Route* previousRoute) override;

private:
    struct Subscription {
        RouteAware* aware;
        std::weak_ptr<const Route> route;
        bool removed = false;
    };
    void forEach(const Route* route, const std::function<void(RouteAware&)>& action);
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
};

// --- the navigator

struct NavigatorProps {
    // Bottom first. Pages with equal type and key must not appear twice.
    std::vector<PagePtr> pages = {};
    // A page-based route the navigator popped (or removed) itself: the page list should drop its page.
    std::function<void(const PagePtr& page)> onDidRemovePage = nullptr;
    // Pageless routes added (without an entrance) when the navigator appears, above the pages.
    std::vector<RoutePtr> initialRoutes = {};
    std::vector<std::shared_ptr<NavigatorObserver>> observers = {};
    std::shared_ptr<const TransitionDelegate> transitionDelegate = nullptr;
    Clip clipBehavior = Clip::hardEdge;
    // Routes take the focus when they are pushed (and give it back when popped).
    bool requestFocus = true;
    // What Tab does at the edges of a route's page.
    TraversalEdgeBehavior routeTraversalEdgeBehavior = TraversalEdgeBehavior::closedLoop;
    bool handlesBackAction = false;
    Key key = {};
};

class Navigator final : public StatefulView {
public:
    using Props = NavigatorProps;
    explicit Navigator(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // The nearest navigator above `context` (the outermost with `rootNavigator`); std::logic_error when
    // there is none.
    static NavigatorState& of(BuildContext& context, bool rootNavigator = false);
    static NavigatorState* maybeOf(BuildContext& context, bool rootNavigator = false);

private:
    Props props_;
};

class NavigatorState final : public TickerProviderStateMixin<Navigator> {
public:
    NavigatorState();
    ~NavigatorState() override;

    // Pushes `route` (with its entrance) over the current one; completes with its pop result.
    Future<std::any> push(RoutePtr route);
    // Pushes `route`; once it is in, the current route is completed with `result` and removed.
    Future<std::any> pushReplacement(RoutePtr route, std::any result = {});
    // Pops the current route with `result` (even a refusing one: use maybePop to ask first).
    void pop(std::any result = {});
    // Asks the current route: pops it, or leaves it when a pop scope refuses (true: the request was
    // used), or cannot pop the first route (false).
    Future<bool> maybePop(std::any result = {});
    // Whether there is a route above the first one.
    bool canPop() const;
    // Pops routes until `predicate` accepts the current one.
    void popUntil(const std::function<bool(const Route&)>& predicate);
    // Removes `route` at once (no exit), completing it with `result`.
    void removeRoute(const Route& route, std::any result = {});
    // Routes tell the navigator that their exit is over.
    void finalizeRoute(Route& route);

    // The routes that are in and not on their way out, bottom first.
    std::vector<RoutePtr> routes() const;
    // Every route still shown (those on their way out too), bottom first.
    std::vector<RoutePtr> allRoutes() const;
    Route* currentRoute() const;
    // Whether any route is coming in or going out.
    bool isAnimating() const;
    OverlayState* overlay() const;
    LivenessToken token() const { return liveness_.token(); }
    const NavigatorProps& props() const { return view().props(); }

    void initState() override;
    void didUpdateView(const Navigator& oldView) override;
    void didChangeDependencies() override;
    void dispose() override;
    ViewPtr build(BuildContext& context) override;

private:
    class RouteEntry;
    enum class Lifecycle;
    void updatePages(const std::vector<PagePtr>& pages, bool initial);
    void flushHistoryUpdates();
    void flushOnce();
    void announceNeighbours();
    void applyOverlay();
    RouteEntry* entryFor(const Route& route) const;
    RouteEntry* topPresent() const;
    RoutePtr previousPresent(std::size_t index) const;
    void notifyObservers(const std::function<void(NavigatorObserver&)>& action) const;

    std::vector<std::unique_ptr<RouteEntry>> history_;
    std::vector<PagePtr> removedPages_;
    GlobalKey<OverlayState> overlayKey_{"navigator-overlay"};
    std::weak_ptr<Route> lastTop_;
    bool flushing_ = false;
    bool flushAgain_ = false;
    Remover removeBackHandler_;
    Liveness liveness_;
};

UI_EXTERN_MAKE(Navigator);

}  // namespace ui
