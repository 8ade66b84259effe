#include "toolkit/views/navigator.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/guard.h"
#include "toolkit/views/back_action.h"
#include "toolkit/views/focus_scope.h"

namespace ui {

// ------------------------------------------------------------------ pages

Page::Page(PageOptions options)
    : RouteSettings(std::move(options.name), std::move(options.arguments)),
      key_(std::move(options.key)),
      canPop_(options.canPop),
      onPopInvoked_(std::move(options.onPopInvoked)) {}

bool Page::canUpdate(const Page& other) const {
    return typeid(*this) == typeid(other) && key_ == other.key_;
}

namespace {

// The route of a TransitionPage: everything it shows comes from its current page.
class TransitionPageRoute final : public PageRoute {
public:
    explicit TransitionPageRoute(std::shared_ptr<const TransitionPage> page) : PageRoute(std::move(page)) {}
    const TransitionPage::Props& props() const {
        return std::static_pointer_cast<const TransitionPage>(settings())->props();
    }
    Duration transitionDuration() const override { return props().transitionDuration; }
    Duration reverseTransitionDuration() const override {
        return props().reverseTransitionDuration.value_or(props().transitionDuration);
    }
    bool opaque() const override { return props().opaque; }
    bool barrierDismissible() const override { return props().barrierDismissible; }
    std::optional<Color> barrierColor() const override { return props().barrierColor; }
    std::string barrierLabel() const override { return props().barrierLabel; }
    bool maintainState() const override { return props().maintainState; }
    ViewPtr buildPage(BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&) override {
        return props().child;
    }
    ViewPtr buildTransitions(BuildContext& context, const AnimationPtr<double>& animation,
                             const AnimationPtr<double>& secondaryAnimation, ViewPtr child) override {
        if (!props().transitionsBuilder) return child;
        return props().transitionsBuilder(context, animation, secondaryAnimation, std::move(child));
    }
    void changedInternalState() override {
        // A new page may change how long the next transitions take and what stays built.
        if (auto* c = controller()) {
            c->setDuration(transitionDuration());
            c->setReverseDuration(reverseTransitionDuration());
        }
        if (!overlayEntries().empty()) overlayEntries().back()->setMaintainState(maintainState());
        PageRoute::changedInternalState();
    }
};

}  // namespace

TransitionPage::TransitionPage(Props props)
    : Page(PageOptions{.key = props.key,
                       .name = props.name,
                       .arguments = props.arguments,
                       .canPop = props.canPop,
                       .onPopInvoked = props.onPopInvoked}),
      props_(std::move(props)) {}

RoutePtr TransitionPage::createRoute(BuildContext&) const {
    // Pages live in shared pointers (PagePtr); one made otherwise gets its settings from the navigator.
    std::shared_ptr<const TransitionPage> self;
    if (auto shared = weak_from_this().lock()) self = std::static_pointer_cast<const TransitionPage>(shared);
    return std::make_shared<TransitionPageRoute>(std::move(self));
}

// ------------------------------------------------------------------ records

void RouteTransitionRecord::markForPush() {
    if (!waitingForEnter_) throw std::logic_error("markForPush: the route is not entering");
    decision_ = Decision::push;
    waitingForEnter_ = false;
}

void RouteTransitionRecord::markForAdd() {
    if (!waitingForEnter_) throw std::logic_error("markForAdd: the route is not entering");
    decision_ = Decision::add;
    waitingForEnter_ = false;
}

void RouteTransitionRecord::markForPop(std::any result) {
    if (!waitingForExit_) throw std::logic_error("markForPop: the route is not leaving");
    decision_ = Decision::pop;
    decisionResult_ = std::move(result);
    waitingForExit_ = false;
}

void RouteTransitionRecord::markForComplete(std::any result) {
    if (!waitingForExit_) throw std::logic_error("markForComplete: the route is not leaving");
    decision_ = Decision::complete;
    decisionResult_ = std::move(result);
    waitingForExit_ = false;
}

void RouteTransitionRecord::markForRemove() {
    if (!waitingForExit_) throw std::logic_error("markForRemove: the route is not leaving");
    decision_ = Decision::remove;
    waitingForExit_ = false;
}

std::vector<RouteTransitionRecord*> DefaultTransitionDelegate::resolve(
    const std::vector<RouteTransitionRecord*>& newPageRouteHistory,
    const std::map<RouteTransitionRecord*, RouteTransitionRecord*>& locationToExitingPageRoute,
    const std::map<RouteTransitionRecord*, std::vector<RouteTransitionRecord*>>& pageRouteToPagelessRoutes) const {
    std::vector<RouteTransitionRecord*> results;
    // The leaving routes above `location`, each followed by those above it. Only the topmost of them,
    // when nothing stays above it, leaves with its exit.
    std::function<void(RouteTransitionRecord*, bool)> handleExiting = [&](RouteTransitionRecord* location,
                                                                           bool isLast) {
        auto found = locationToExitingPageRoute.find(location);
        if (found == locationToExitingPageRoute.end()) return;
        RouteTransitionRecord* exiting = found->second;
        if (exiting->isWaitingForExitingDecision()) {
            auto pageless = pageRouteToPagelessRoutes.find(exiting);
            const bool hasPageless = pageless != pageRouteToPagelessRoutes.end() && !pageless->second.empty();
            const bool lastExiting = isLast && !locationToExitingPageRoute.contains(exiting);
            if (lastExiting && !hasPageless) {
                exiting->markForPop(exiting->route()->currentResult());
            } else {
                exiting->markForComplete(exiting->route()->currentResult());
            }
            if (hasPageless) {
                for (RouteTransitionRecord* route : pageless->second) {
                    if (!route->isWaitingForExitingDecision()) continue;
                    if (lastExiting && route == pageless->second.back()) {
                        route->markForPop(route->route()->currentResult());
                    } else {
                        route->markForComplete(route->route()->currentResult());
                    }
                }
            }
        }
        results.push_back(exiting);
        handleExiting(exiting, isLast);
    };
    handleExiting(nullptr, newPageRouteHistory.empty());
    for (RouteTransitionRecord* record : newPageRouteHistory) {
        const bool isLast = record == newPageRouteHistory.back();
        if (record->isWaitingForEnteringDecision()) {
            if (!locationToExitingPageRoute.contains(record) && isLast) {
                record->markForPush();
            } else {
                record->markForAdd();
            }
        }
        results.push_back(record);
        handleExiting(record, isLast);
    }
    return results;
}

// ------------------------------------------------------------------ observers

Remover RouteObserver::subscribe(RouteAware& aware, const Route& route) {
    auto subscription = std::make_shared<Subscription>(Subscription{&aware, route.weak_from_this()});
    subscriptions_.push_back(subscription);
    return [subscription] { subscription->removed = true; };
}

void RouteObserver::forEach(const Route* route, const std::function<void(RouteAware&)>& action) {
    std::erase_if(subscriptions_, [](const auto& s) { return s->removed || s->route.expired(); });
    const auto current = subscriptions_;
    for (const auto& s : current) {
        if (s->removed) continue;
        auto r = s->route.lock();
        if (r.get() == route) runGuarded("while telling a route subscriber", [&] { action(*s->aware); });
    }
}

void RouteObserver::didPush(Route& route, Route* previousRoute) {
    forEach(&route, [](RouteAware& a) { a.didPush(); });
    if (previousRoute) forEach(previousRoute, [](RouteAware& a) { a.didPushNext(); });
}

void RouteObserver::didPop(Route& route, Route* previousRoute) {
    forEach(&route, [](RouteAware& a) { a.didPop(); });
    if (previousRoute) forEach(previousRoute, [](RouteAware& a) { a.didPopNext(); });
}

// ------------------------------------------------------------------ the navigator's history

enum class NavigatorState::Lifecycle {
    staging,   // made from a new page, waiting for the transition delegate
    add,       // to be added at once
    push,      // to be pushed with its entrance
    pushing,   // coming in
    idle,      // in
    pop,       // to be popped with its exit
    popping,   // going out
    complete,  // to be completed and removed at once
    remove,    // to be removed at once
    dispose,   // to be dropped
    disposed,
};

class NavigatorState::RouteEntry final : public RouteTransitionRecord {
public:
    RouteEntry(RoutePtr route, Lifecycle state, bool pageBased) : state(state), pageBased(pageBased) {
        route_ = std::move(route);
    }
    bool present() const {
        return state == Lifecycle::add || state == Lifecycle::push || state == Lifecycle::pushing ||
               state == Lifecycle::idle;
    }
    // Still on screen: in, or on its way out with its exit.
    bool suitableForAnimation() const { return present() || state == Lifecycle::popping; }
    bool installed() const {
        return state != Lifecycle::staging && state != Lifecycle::add && state != Lifecycle::push &&
               state != Lifecycle::disposed;
    }
    // Takes the transition delegate's decision.
    void applyDecision() {
        switch (decision_) {
            case Decision::push:
                state = Lifecycle::push;
                break;
            case Decision::add:
                state = Lifecycle::add;
                break;
            case Decision::pop:
                state = Lifecycle::pop;
                pendingResult = decisionResult_;
                break;
            case Decision::complete:
                state = Lifecycle::complete;
                pendingResult = decisionResult_;
                break;
            case Decision::remove:
                state = Lifecycle::remove;
                break;
            case Decision::none:
                break;
        }
        decision_ = Decision::none;
    }
    void beginEntering() { waitingForEnter_ = true; }
    void beginExiting() { waitingForExit_ = true; }
    // Undecided records get the plain decisions: entering routes are added, leaving ones completed.
    void decideIfUndecided() {
        if (waitingForEnter_) markForAdd();
        if (waitingForExit_) markForComplete(route_->currentResult());
    }

    Lifecycle state;
    bool pageBased;
    std::any pendingResult;
    // The navigator itself took the route away (a pop, a removal): the page list must hear about it.
    bool removedByNavigator = false;
    bool finalizeRequested = false;
    // pushReplacement: the route this one replaces once it is in.
    std::weak_ptr<Route> replaces;
    std::any replaceResult;
    std::weak_ptr<Route> lastNext;
    std::weak_ptr<Route> lastPrevious;
    bool announcedNext = false;
    bool announcedPrevious = false;
};

// ------------------------------------------------------------------ Navigator

std::unique_ptr<StateBase> Navigator::createState() const {
    return std::make_unique<NavigatorState>();
}

NavigatorState* Navigator::maybeOf(BuildContext& context, bool rootNavigator) {
    if (rootNavigator) {
        NavigatorState* root = context.findRootAncestorStateOfType<NavigatorState>();
        if (!root) {
            if (auto* own = dynamic_cast<StatefulElement*>(&context.element()))
                root = dynamic_cast<NavigatorState*>(&own->state());
        }
        return root;
    }
    if (auto* own = dynamic_cast<StatefulElement*>(&context.element())) {
        if (auto* state = dynamic_cast<NavigatorState*>(&own->state())) return state;
    }
    return context.findAncestorStateOfType<NavigatorState>();
}

NavigatorState& Navigator::of(BuildContext& context, bool rootNavigator) {
    if (NavigatorState* n = maybeOf(context, rootNavigator)) return *n;
    throw std::logic_error("No Navigator above " + context.element().describeOwnerChain());
}

NavigatorState::NavigatorState() = default;
NavigatorState::~NavigatorState() = default;

void NavigatorState::initState() {
    updatePages(view().props().pages, true);
    for (const RoutePtr& route : view().props().initialRoutes) {
        if (!route) continue;
        history_.push_back(std::make_unique<RouteEntry>(route, Lifecycle::add, false));
    }
    flushHistoryUpdates();
    if (view().props().handlesBackAction) {
        removeBackHandler_ = BackActionDispatcher::instance().addHandler([token = liveness_.token(), this] {
            if (!token || !mounted()) return Future<bool>::value(false);
            return maybePop();
        });
    }
}

void NavigatorState::didChangeDependencies() {
    TickerProviderStateMixin<Navigator>::didChangeDependencies();
}

void NavigatorState::didUpdateView(const Navigator& oldView) {
    const auto& oldPages = oldView.props().pages;
    const auto& newPages = view().props().pages;
    if (oldPages != newPages) {
        updatePages(newPages, false);
        flushHistoryUpdates();
    }
    if (oldView.props().handlesBackAction != view().props().handlesBackAction) {
        if (removeBackHandler_) removeBackHandler_();
        removeBackHandler_ = nullptr;
        if (view().props().handlesBackAction) {
            removeBackHandler_ = BackActionDispatcher::instance().addHandler([token = liveness_.token(), this] {
                if (!token || !mounted()) return Future<bool>::value(false);
                return maybePop();
            });
        }
    }
    for (const auto& entry : history_) {
        if (entry->installed()) entry->route()->changedExternalState();
    }
}

void NavigatorState::dispose() {
    if (removeBackHandler_) removeBackHandler_();
    removeBackHandler_ = nullptr;
    liveness_.kill();
    // Every route goes with the navigator; what waits for their results hears nothing.
    std::vector<std::unique_ptr<RouteEntry>> entries = std::move(history_);
    history_.clear();
    for (auto& entry : entries) {
        const RoutePtr& route = entry->route();
        if (entry->state != Lifecycle::staging && entry->state != Lifecycle::disposed) {
            runGuarded("while disposing a route", [&] { route->dispose(); });
        }
        route->navigator_ = nullptr;
    }
    TickerProviderStateMixin<Navigator>::dispose();
}

ViewPtr NavigatorState::build(BuildContext&) {
    std::vector<OverlayEntryPtr> entries;
    for (const auto& entry : history_) {
        if (!entry->installed()) continue;
        for (const OverlayEntryPtr& e : entry->route()->overlayEntries()) entries.push_back(e);
    }
    return make<FocusTraversalGroup>(
        {.child = make<Overlay>(
             {.initialEntries = std::move(entries), .clipBehavior = view().props().clipBehavior, .key = overlayKey_})});
}

OverlayState* NavigatorState::overlay() const {
    return overlayKey_.currentState();
}

// ------------------------------------------------------------------ pages

void NavigatorState::updatePages(const std::vector<PagePtr>& pages, bool initial) {
    auto makeRoute = [this](const PagePtr& page) {
        RoutePtr route = page->createRoute(context());
        if (!route) throw std::logic_error("A page made no route: " + page->name);
        if (route->settings() != page) route->settings_ = page;
        return route;
    };
    if (initial) {
        for (const PagePtr& page : pages) {
            if (page) history_.push_back(std::make_unique<RouteEntry>(makeRoute(page), Lifecycle::add, true));
        }
        return;
    }

    // The page routes still in (not on their way out), and the pageless routes above each page route.
    std::vector<RouteEntry*> oldPageEntries;
    std::map<RouteEntry*, std::vector<RouteEntry*>> pagelessAbove;
    RouteEntry* lastPage = nullptr;
    for (const auto& entry : history_) {
        if (entry->pageBased) {
            lastPage = entry.get();
            if (entry->present() || entry->state == Lifecycle::staging) oldPageEntries.push_back(entry.get());
        } else {
            pagelessAbove[lastPage].push_back(entry.get());
        }
    }

    // Match the new pages with those routes: keyed pages by key, the others in order.
    std::vector<RouteEntry*> matched(pages.size(), nullptr);
    std::set<RouteEntry*> taken;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PagePtr& page = pages[i];
        if (!page || page->key().isNull()) continue;
        for (RouteEntry* old : oldPageEntries) {
            if (taken.contains(old)) continue;
            auto oldPage = old->route()->page();
            if (oldPage && oldPage->canUpdate(*page)) {
                matched[i] = old;
                taken.insert(old);
                break;
            }
        }
    }
    std::size_t scan = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PagePtr& page = pages[i];
        if (!page || !page->key().isNull()) continue;
        for (std::size_t j = scan; j < oldPageEntries.size(); ++j) {
            RouteEntry* old = oldPageEntries[j];
            auto oldPage = old->route()->page();
            if (taken.contains(old) || !oldPage || !oldPage->key().isNull() || !oldPage->canUpdate(*page)) continue;
            matched[i] = old;
            taken.insert(old);
            scan = j + 1;
            break;
        }
    }

    std::vector<std::unique_ptr<RouteEntry>> created;
    std::vector<RouteTransitionRecord*> newHistory;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PagePtr& page = pages[i];
        if (!page) continue;
        if (RouteEntry* old = matched[i]) {
            old->route()->setSettings(page);
            newHistory.push_back(old);
            continue;
        }
        auto entry = std::make_unique<RouteEntry>(makeRoute(page), Lifecycle::staging, true);
        entry->beginEntering();
        newHistory.push_back(entry.get());
        created.push_back(std::move(entry));
    }

    // Leaving page routes: where each sat (just above the nearest page route below it), and the
    // pageless routes that go with it.
    std::map<RouteTransitionRecord*, RouteTransitionRecord*> locationToExiting;
    std::map<RouteTransitionRecord*, std::vector<RouteTransitionRecord*>> pagelessOfExiting;
    RouteEntry* below = nullptr;
    for (RouteEntry* old : oldPageEntries) {
        if (!taken.contains(old)) {
            old->beginExiting();
            locationToExiting[below] = old;
            auto& followers = pagelessOfExiting[old];
            for (RouteEntry* pageless : pagelessAbove[old]) {
                if (!pageless->present()) continue;
                pageless->beginExiting();
                followers.push_back(pageless);
            }
        }
        below = old;
    }

    const std::shared_ptr<const TransitionDelegate> delegate =
        view().props().transitionDelegate ? view().props().transitionDelegate
                                          : std::make_shared<const DefaultTransitionDelegate>();
    std::vector<RouteTransitionRecord*> resolved;
    try {
        resolved = delegate->resolve(newHistory, locationToExiting, pagelessOfExiting);
    } catch (...) {
        reportException("while resolving page transitions", std::current_exception());
        resolved.clear();
    }
    // Every record exactly once: what the delegate left out keeps its place in the plain order.
    std::set<RouteTransitionRecord*> seen;
    std::vector<RouteTransitionRecord*> order;
    for (RouteTransitionRecord* r : resolved) {
        if (r && seen.insert(r).second) order.push_back(r);
    }
    std::vector<RouteTransitionRecord*> expected;
    for (auto& [location, exiting] : locationToExiting) (void)location, expected.push_back(exiting);
    expected.insert(expected.end(), newHistory.begin(), newHistory.end());
    for (RouteTransitionRecord* r : expected) {
        if (seen.insert(r).second) order.push_back(r);
    }

    // Ownership by pointer, then the new history: each page route followed by its pageless routes; the
    // routes already on their way out keep their place above the entry they followed.
    std::unordered_map<RouteEntry*, std::unique_ptr<RouteEntry>> owned;
    std::vector<RouteEntry*> oldOrder;
    for (auto& entry : history_) {
        oldOrder.push_back(entry.get());
        owned.emplace(entry.get(), std::move(entry));
    }
    for (auto& entry : created) owned.emplace(entry.get(), std::move(entry));
    history_.clear();
    std::set<RouteEntry*> placed;
    auto place = [&](RouteEntry* entry) {
        if (!entry || placed.contains(entry)) return;
        auto it = owned.find(entry);
        if (it == owned.end()) return;
        placed.insert(entry);
        history_.push_back(std::move(it->second));
    };
    for (RouteEntry* pageless : pagelessAbove[nullptr]) place(pageless);
    for (RouteTransitionRecord* record : order) {
        auto* entry = static_cast<RouteEntry*>(record);
        entry->decideIfUndecided();
        entry->applyDecision();
        place(entry);
        for (RouteEntry* pageless : pagelessAbove[entry]) {
            pageless->decideIfUndecided();
            pageless->applyDecision();
            place(pageless);
        }
    }
    // What is left: routes already leaving (and anything unmatched): above what preceded them before.
    for (std::size_t i = 0; i < oldOrder.size(); ++i) {
        RouteEntry* entry = oldOrder[i];
        if (placed.contains(entry)) continue;
        std::size_t at = 0;
        for (std::size_t j = i; j-- > 0;) {
            auto found = std::find_if(history_.begin(), history_.end(),
                                      [&](const auto& e) { return e.get() == oldOrder[j]; });
            if (found != history_.end()) {
                at = static_cast<std::size_t>(found - history_.begin()) + 1;
                break;
            }
        }
        placed.insert(entry);
        history_.insert(history_.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned[entry]));
    }
}

// ------------------------------------------------------------------ operations

Future<std::any> NavigatorState::push(RoutePtr route) {
    if (!route) throw std::invalid_argument("Navigator::push: no route");
    if (route->navigator_ && route->navigatorToken_) throw std::logic_error("Navigator::push: the route is already pushed");
    Future<std::any> result = route->popped();
    history_.push_back(std::make_unique<RouteEntry>(std::move(route), Lifecycle::push, false));
    flushHistoryUpdates();
    return result;
}

Future<std::any> NavigatorState::pushReplacement(RoutePtr route, std::any result) {
    if (!route) throw std::invalid_argument("Navigator::pushReplacement: no route");
    RouteEntry* current = topPresent();
    Future<std::any> popped = route->popped();
    auto entry = std::make_unique<RouteEntry>(std::move(route), Lifecycle::push, false);
    if (current) {
        entry->replaces = current->route();
        entry->replaceResult = std::move(result);
    }
    history_.push_back(std::move(entry));
    flushHistoryUpdates();
    return popped;
}

void NavigatorState::pop(std::any result) {
    RouteEntry* entry = topPresent();
    if (!entry) return;
    entry->state = Lifecycle::pop;
    entry->pendingResult = std::move(result);
    entry->removedByNavigator = true;
    flushHistoryUpdates();
}

Future<bool> NavigatorState::maybePop(std::any result) {
    RouteEntry* entry = topPresent();
    if (!entry) return Future<bool>::value(false);
    const RoutePtr route = entry->route();
    switch (route->popDisposition()) {
        case RoutePopDisposition::bubble:
            return Future<bool>::value(false);
        case RoutePopDisposition::doNotPop:
            runGuarded("while telling a route about a refused pop", [&] { route->onPopInvoked(false, result); });
            return Future<bool>::value(true);
        case RoutePopDisposition::pop:
            pop(std::move(result));
            return Future<bool>::value(true);
    }
    return Future<bool>::value(false);
}

bool NavigatorState::canPop() const {
    int present = 0;
    for (const auto& entry : history_) present += entry->present() ? 1 : 0;
    return present > 1;
}

void NavigatorState::popUntil(const std::function<bool(const Route&)>& predicate) {
    for (RouteEntry* entry = topPresent(); entry && !predicate(*entry->route()); entry = topPresent()) {
        entry->state = Lifecycle::pop;
        entry->removedByNavigator = true;
    }
    flushHistoryUpdates();
}

void NavigatorState::removeRoute(const Route& route, std::any result) {
    RouteEntry* entry = entryFor(route);
    if (!entry || !(entry->present() || entry->state == Lifecycle::staging)) return;
    entry->state = entry->installed() ? Lifecycle::complete : Lifecycle::dispose;
    entry->pendingResult = std::move(result);
    entry->removedByNavigator = true;
    flushHistoryUpdates();
}

void NavigatorState::finalizeRoute(Route& route) {
    RouteEntry* entry = entryFor(route);
    if (!entry) return;
    if (entry->state == Lifecycle::pop) {
        // The exit ended before the pop was recorded (a zero duration): drop it right after.
        entry->finalizeRequested = true;
        return;
    }
    if (entry->state != Lifecycle::popping) return;
    entry->state = Lifecycle::dispose;
    flushHistoryUpdates();
}

// ------------------------------------------------------------------ queries

NavigatorState::RouteEntry* NavigatorState::entryFor(const Route& route) const {
    for (const auto& entry : history_) {
        if (entry->route().get() == &route) return entry.get();
    }
    return nullptr;
}

NavigatorState::RouteEntry* NavigatorState::topPresent() const {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if ((*it)->present()) return it->get();
    }
    return nullptr;
}

RoutePtr NavigatorState::previousPresent(std::size_t index) const {
    for (std::size_t i = index; i-- > 0;) {
        if (history_[i]->present()) return history_[i]->route();
    }
    return nullptr;
}

std::vector<RoutePtr> NavigatorState::routes() const {
    std::vector<RoutePtr> out;
    for (const auto& entry : history_) {
        if (entry->present()) out.push_back(entry->route());
    }
    return out;
}

std::vector<RoutePtr> NavigatorState::allRoutes() const {
    std::vector<RoutePtr> out;
    for (const auto& entry : history_) {
        if (entry->installed() && entry->state != Lifecycle::dispose) out.push_back(entry->route());
    }
    return out;
}

Route* NavigatorState::currentRoute() const {
    RouteEntry* entry = topPresent();
    return entry ? entry->route().get() : nullptr;
}

bool NavigatorState::isAnimating() const {
    for (const auto& entry : history_) {
        if (entry->state == Lifecycle::pushing || entry->state == Lifecycle::popping) return true;
        if (auto* t = dynamic_cast<TransitionRoute*>(entry->route().get())) {
            if (t->controller() && t->controller()->isAnimating()) return true;
        }
    }
    return false;
}

void NavigatorState::notifyObservers(const std::function<void(NavigatorObserver&)>& action) const {
    for (const auto& observer : view().props().observers) {
        if (observer) runGuarded("while telling a navigator observer", [&] { action(*observer); });
    }
}

// ------------------------------------------------------------------ the flush

void NavigatorState::flushHistoryUpdates() {
    if (flushing_) {
        flushAgain_ = true;
        return;
    }
    flushing_ = true;
    struct Exit {
        bool& flag;
        ~Exit() { flag = false; }
    } exit{flushing_};
    int rounds = 0;
    do {
        flushAgain_ = false;
        flushOnce();
    } while (flushAgain_ && ++rounds < 64);
}

void NavigatorState::flushOnce() {
    auto install = [this](RouteEntry& entry) {
        Route& route = *entry.route();
        route.navigator_ = this;
        route.navigatorToken_ = liveness_.token();
        route.install();
    };
    std::vector<RoutePtr> toDispose;
    RoutePtr popped;
    bool seenTopActive = false;
    for (std::size_t i = history_.size(); i-- > 0;) {
        RouteEntry& entry = *history_[i];
        const RoutePtr route = entry.route();
        switch (entry.state) {
            case Lifecycle::staging:
            case Lifecycle::add: {
                install(entry);
                route->didAdd();
                entry.state = Lifecycle::idle;
                const RoutePtr previous = previousPresent(i);
                notifyObservers([&](NavigatorObserver& o) { o.didPush(*route, previous.get()); });
                if (!seenTopActive && popped) route->didPopNext(*popped);
                seenTopActive = true;
                break;
            }
            case Lifecycle::push: {
                install(entry);
                Future<void> entered = route->didPush();
                entry.state = Lifecycle::pushing;
                const RoutePtr previous = previousPresent(i);
                const RoutePtr replaced = entry.replaces.lock();
                if (replaced) {
                    notifyObservers([&](NavigatorObserver& o) { o.didReplace(route.get(), replaced.get()); });
                } else {
                    notifyObservers([&](NavigatorObserver& o) { o.didPush(*route, previous.get()); });
                }
                std::weak_ptr<Route> weak = route;
                entered.then([this, token = liveness_.token(), weak] {
                    auto pushed = weak.lock();
                    if (!token || !pushed) return;
                    RouteEntry* e = entryFor(*pushed);
                    if (!e || e->state != Lifecycle::pushing) return;
                    e->state = Lifecycle::idle;
                    if (auto old = e->replaces.lock()) {
                        if (RouteEntry* replaced = entryFor(*old); replaced && replaced->present()) {
                            replaced->state = Lifecycle::complete;
                            replaced->pendingResult = e->replaceResult;
                            replaced->removedByNavigator = true;
                        }
                        e->replaces.reset();
                    }
                    flushHistoryUpdates();
                });
                seenTopActive = true;
                break;
            }
            case Lifecycle::pushing:
                seenTopActive = true;
                break;
            case Lifecycle::idle:
                if (!seenTopActive && popped) route->didPopNext(*popped);
                seenTopActive = true;
                break;
            case Lifecycle::pop: {
                bool didPop = false;
                runGuarded("while popping a route", [&] { didPop = route->didPop(entry.pendingResult); });
                if (!didPop) {
                    // The route handled the request itself and stays.
                    entry.state = Lifecycle::idle;
                    entry.finalizeRequested = false;
                    seenTopActive = true;
                    break;
                }
                runGuarded("while telling a route about its pop",
                           [&] { route->onPopInvoked(true, entry.pendingResult); });
                entry.state = Lifecycle::popping;
                const RoutePtr previous = previousPresent(i);
                notifyObservers([&](NavigatorObserver& o) { o.didPop(*route, previous.get()); });
                if (entry.pageBased && entry.removedByNavigator) removedPages_.push_back(route->page());
                if (!seenTopActive) popped = route;
                if (entry.finalizeRequested) {
                    entry.state = Lifecycle::dispose;
                    toDispose.push_back(route);
                    entry.state = Lifecycle::disposed;
                }
                break;
            }
            case Lifecycle::popping:
                break;
            case Lifecycle::complete:
                runGuarded("while completing a route", [&] { route->didComplete(entry.pendingResult); });
                entry.state = Lifecycle::remove;
                [[fallthrough]];
            case Lifecycle::remove: {
                const RoutePtr previous = previousPresent(i);
                notifyObservers([&](NavigatorObserver& o) { o.didRemove(*route, previous.get()); });
                if (entry.pageBased && entry.removedByNavigator) removedPages_.push_back(route->page());
                // The route below becomes current as after a pop.
                if (!seenTopActive) popped = route;
                entry.state = Lifecycle::dispose;
                [[fallthrough]];
            }
            case Lifecycle::dispose:
                toDispose.push_back(route);
                entry.state = Lifecycle::disposed;
                break;
            case Lifecycle::disposed:
                break;
        }
    }
    std::erase_if(history_, [](const auto& entry) { return entry->state == Lifecycle::disposed; });

    announceNeighbours();
    applyOverlay();

    Route* top = currentRoute();
    const RoutePtr previousTop = lastTop_.lock();
    if (top && top != previousTop.get()) {
        notifyObservers([&](NavigatorObserver& o) { o.didChangeTop(*top, previousTop.get()); });
    }
    lastTop_ = top ? top->weak_from_this() : std::weak_ptr<Route>{};

    for (const RoutePtr& route : toDispose) {
        runGuarded("while disposing a route", [&] { route->dispose(); });
        route->navigator_ = nullptr;
        route->navigatorToken_ = {};
    }
    std::vector<PagePtr> removed = std::move(removedPages_);
    removedPages_.clear();
    if (const auto& callback = view().props().onDidRemovePage) {
        for (const PagePtr& page : removed) {
            if (page) runGuarded("while telling that a page was removed", [&] { callback(page); });
        }
    }
}

void NavigatorState::announceNeighbours() {
    std::vector<RouteEntry*> shown;
    for (const auto& entry : history_) {
        if (entry->suitableForAnimation()) shown.push_back(entry.get());
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        RouteEntry& entry = *shown[i];
        Route* next = i + 1 < shown.size() ? shown[i + 1]->route().get() : nullptr;
        const RoutePtr lastNext = entry.lastNext.lock();
        if (!entry.announcedNext || next != lastNext.get()) {
            // From a route that was popped to nothing: didPopNext told it already.
            RouteEntry* lastEntry = lastNext ? entryFor(*lastNext) : nullptr;
            const bool wasPopped = entry.announcedNext && !next && (!lastEntry || !lastEntry->present());
            if (!wasPopped) runGuarded("while telling a route about the next one", [&] { entry.route()->didChangeNext(next); });
            entry.lastNext = next ? next->weak_from_this() : std::weak_ptr<Route>{};
            entry.announcedNext = true;
        }
        Route* previous = i > 0 ? shown[i - 1]->route().get() : nullptr;
        const RoutePtr lastPrevious = entry.lastPrevious.lock();
        if (!entry.announcedPrevious || previous != lastPrevious.get()) {
            runGuarded("while telling a route about the previous one",
                       [&] { entry.route()->didChangePrevious(previous); });
            entry.lastPrevious = previous ? previous->weak_from_this() : std::weak_ptr<Route>{};
            entry.announcedPrevious = true;
        }
    }
}

void NavigatorState::applyOverlay() {
    OverlayState* state = overlay();
    if (!state) return;  // before the first build: the overlay starts with the entries
    std::vector<OverlayEntryPtr> entries;
    for (const auto& entry : history_) {
        if (!entry->installed() || entry->state == Lifecycle::dispose) continue;
        for (const OverlayEntryPtr& e : entry->route()->overlayEntries()) entries.push_back(e);
    }
    state->rearrange(entries);
}

UI_INSTANTIATE_MAKE(Navigator);

}  // namespace ui
