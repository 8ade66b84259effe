#include "src/nav/app_navigation.h"

#include "src/nav/incoming_links.h"
#include "src/nav/nav_state_paths.h"
#include "src/nav/route_conversions.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_table.h"
#include "src/nav/screen_title.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

HvRoute homeRoute() {
    return HvRoute{.name = "Home"};
}

}  // namespace

void NavigationMetadataNotifier::setValue(AppNavigationMetadata value) {
    if (value == value_) return;
    value_ = std::move(value);
    announce();
}

void NavigationMetadataNotifier::announce() {
    if (isDisposed() || !hasListeners()) return;
    ui::Scheduler& scheduler = ui::Scheduler::instance();
    if (scheduler.phase() != ui::SchedulerPhase::persistentCallbacks) {
        notifyListeners();
        return;
    }
    if (pending_) return;
    pending_ = true;
    scheduler.addPostFrameCallback([this, alive = liveness_.token()](ui::Duration) {
        if (!alive) return;
        pending_ = false;
        if (!isDisposed()) notifyListeners();
    });
}

void NavigationMetadataNotifier::dispose() {
    liveness_.kill();
    pending_ = false;
    ChangeNotifier::dispose();
}

HvAppNavigation::HvAppNavigation(bool useMobileTabs)
    : table_(HvRouteTable::instance()), useMobileTabs_(std::make_shared<bool>(useMobileTabs)) {}

std::shared_ptr<HvAppNavigation> HvAppNavigation::create(bool useMobileTabs) {
    std::shared_ptr<HvAppNavigation> navigation(new HvAppNavigation(useMobileTabs));
    navigation->reset({homeRoute()}, nullptr);
    navigation->metadata_ = std::make_unique<NavigationMetadataNotifier>(navigation->computeMetadata());
    return navigation;
}

HvAppNavigation::~HvAppNavigation() {
    if (treeRemover_) treeRemover_();
}

const std::shared_ptr<NavigationStackController>& HvAppNavigation::currentStack() const {
    return tabs_ ? tabs_->currentStack() : rootStack_;
}

std::shared_ptr<NavigationStackController> HvAppNavigation::mainStack(
    const std::string& id, const std::vector<HvRoute>& routes) const {
    const HvRouteTable* table = &table_;
    StackOptions options{
        .getId = mainRouteIdKey,
        .isTransparent =
            [table](const std::string& screen) {
                const HvRouteDef* def = table->find(screen);
                return def && def->transparent;
            },
        .nestedSynthesizer =
            [table](const std::vector<std::string>& path, const RouteParams& params) {
                return table->synthesizeNestedState(path, params);
            },
        .redirect = [table, flag = useMobileTabs_](const std::string& screen,
                                                   const RouteParams& params) -> std::optional<HvRedirect> {
            const HvRouteDef* def = table->find(screen);
            if (!def || !def->redirect) return std::nullopt;
            return def->redirect(params, RedirectContext{.desktop = !*flag});
        },
    };
    return NavigationStackController::create(id, routes.empty() ? std::vector<HvRoute>{homeRoute()} : routes,
                                             table_.routeNames(), std::move(options));
}

void HvAppNavigation::reset(const std::vector<HvRoute>& routes,
                            std::shared_ptr<NavigationStackController> retained) {
    ++generation_;
    const auto listener = [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->onTreeChanged();
    };
    if (*useMobileTabs_) {
        const MobileTab initial = routes.empty() ? MobileTab::home : tabFor(routes.back().name);
        const auto factory = [&](MobileTab tab, const std::vector<HvRoute>& list) {
            if (tab == initial && retained) {
                retained->resetTo(list);
                return retained;
            }
            const std::string id =
                "tab-" + std::string(mobileTabInfo(tab).legacySegment) + "-" + std::to_string(generation_);
            return mainStack(id, list);
        };
        tabs_ = MobileTabsController::create(factory, routes, initial);
        treeRemover_ = tabs_->tree().addListener(listener);
    } else {
        if (retained) {
            retained->resetTo(routes);
            rootStack_ = std::move(retained);
        } else {
            rootStack_ = mainStack("main-" + std::to_string(generation_), routes);
        }
        treeRemover_ = rootStack_->tree().addListener(listener);
    }
}

void HvAppNavigation::detach() {
    if (treeRemover_) {
        treeRemover_();
        treeRemover_ = nullptr;
    }
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    rootStack_.reset();
}

void HvAppNavigation::onTreeChanged() {
    if (metadata_) metadata_->setValue(computeMetadata());
    notifyListeners();
}

AppNavigationMetadata HvAppNavigation::computeMetadata() const {
    const HvRoute route = currentRoute();
    return AppNavigationMetadata{.routeName = route.name,
                                 .teamId = teamIdOfRoute(route),
                                 .competitionId = competitionIdOfRoute(route),
                                 .pinnedScreenKey = pinKeyOfRoute(route),
                                 .handoff = ResponsiveRouteHandoff::from(route)};
}

bool HvAppNavigation::navigate(const std::string& screen, std::optional<RouteParams> params, bool merge) {
    return currentStack()->navigate(screen, NavigateOptions{.params = std::move(params), .merge = merge});
}

bool HvAppNavigation::goBack() {
    return tabs_ ? tabs_->goBack() : rootStack_->goBack();
}

bool HvAppNavigation::applyRoute(const std::optional<HvNavState>& state, bool forward) {
    const HvRoute* focused = state ? state->focused() : nullptr;
    const HvRoute route = focused ? *focused : homeRoute();
    std::optional<MobileTab> targetTab;
    std::shared_ptr<NavigationStackController> target = rootStack_;
    if (tabs_) {
        targetTab = tabFor(route.name);
        target = tabs_->stackFor(*targetTab);
    }

    if (forward) {
        if (targetTab) tabs_->selectTab(*targetTab);
        const ResponsiveRouteHandoff handoff = ResponsiveRouteHandoff::from(route);
        target->navigate(route.name,
                         NavigateOptions{.params = handoff.params ? *handoff.params : route.params,
                                         .nestedState = route.state,
                                         .path = route.state ? std::nullopt : route.path});
        return true;
    }

    std::vector<HvRoute> routes = state ? state->routes : std::vector<HvRoute>{homeRoute()};
    if (targetTab && !routes.empty()) {
        const std::string root(mobileTabInfo(*targetTab).rootScreen);
        if (routes.front().name != root) routes.insert(routes.begin(), HvRoute{.name = root});
    }
    const auto action = std::make_shared<CompositeRemovalAction>(
        target, "RESET",
        [weak = weak_from_this(), generation = generation_, routes,
         targetTab](CompositeRemovalAction& reset) {
            const auto self = weak.lock();
            const auto stack = reset.target();
            if (!self || !stack || self->generation_ != generation) return false;
            bool known = false;
            for (const HvRoute& candidate : routes) known = known || stack->knowsTargetOf(candidate);
            const auto leaving = known ? stack->entries() : std::vector<std::shared_ptr<StackEntry>>{};
            return RouteGuards::runGuarded(leaving, reset.shared_from_this(), [&] {
                if (targetTab && self->tabs_) self->tabs_->selectTab(*targetTab);
                stack->replaceAll(routes);
                return true;
            });
        });
    return action->dispatch();
}

HvNavState HvAppNavigation::navState() const {
    return currentStack()->navState();
}

HvRoute HvAppNavigation::currentRoute() const {
    const HvNavState state = navState();
    const HvRoute* focused = state.focused();
    return focused ? *focused : homeRoute();
}

std::string HvAppNavigation::currentPath() const {
    const HvNavState wrapped = wrapForPath(navState());
    if (const HvRoute* deepest = deepestRoute(wrapped); deepest && deepest->path) {
        if (const auto read = resolveIncomingLink(table_, *deepest->path)) {
            const HvRoute* readDeepest = deepestRoute(*read);
            if (readDeepest && readDeepest->name == deepest->name && readDeepest->params == deepest->params) {
                return deepest->path->empty() ? "/" : *deepest->path;
            }
        }
    }
    return pathOfState(table_, wrapped);
}

std::shared_ptr<StackEntry> HvAppNavigation::deepestEntry() const {
    auto entry = currentStack()->topEntry();
    while (entry->child()) entry = entry->child()->topEntry();
    return entry;
}

void HvAppNavigation::setRootOverride(std::optional<RootRouteOverride> value) {
    if (rootOverrideSet_ && value == rootOverride_) return;
    rootOverrideSet_ = true;
    rootOverride_ = std::move(value);
    if (!isDisposed()) notifyListeners();
}

std::string HvAppNavigation::windowTitle() const {
    if (rootOverride_) return windowTitleFor(rootOverride_->route, rootOverride_->title);
    const auto entry = deepestEntry();
    return windowTitleFor(entry->screen(), entry->title());
}

void HvAppNavigation::setUseMobileTabs(bool value) {
    if (value == *useMobileTabs_) return;
    std::vector<HvRoute> routes = currentStack()->navState().routes;
    if (!value && tabs_) {
        const MobileTab tab = tabs_->current();
        if (routes.size() >= 2 && tab != MobileTab::home &&
            routes.front().name == mobileTabInfo(tab).rootScreen) {
            routes.erase(routes.begin());
        }
        for (HvRoute& route : routes) {
            if (route.name == "Overview")
                route = HvRoute{.name = "Players"};
            else if (route.name == "CompetitionsOverview")
                route = HvRoute{.name = "League"};
            else if (route.name == "NationsOverview")
                route = HvRoute{.name = "Country"};
            else if (route.name == "CommunityOverview")
                route = HvRoute{.name = "Community"};
        }
    }
    auto retained = currentStack();
    detach();
    *useMobileTabs_ = value;
    reset(routes, std::move(retained));
    onTreeChanged();
}

void HvAppNavigation::dispose() {
    detach();
    if (metadata_) metadata_->dispose();
    ChangeNotifier::dispose();
}

}  // namespace hv
