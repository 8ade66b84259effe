#include "src/nav/navigation_handle.h"

#include "src/nav/app_navigation.h"
#include "src/nav/area_routes.h"
#include "src/nav/stack_controller.h"

namespace hv {

namespace {

struct GuardSlot {
    UnsavedNavigationGuard guard;
    std::uint64_t serial = 0;
};

GuardSlot& guardSlot() {
    static GuardSlot slot;
    return slot;
}

}  // namespace

std::shared_ptr<NavigationStackController> HvNavigation::ownStack() const {
    if (entry_) {
        if (auto owner = entry_->owner()) return owner;
    }
    return stack_;
}

bool HvNavigation::navigate(const std::string& screen, std::optional<RouteParams> params, bool merge) const {
    const auto stack = targetStack();
    return stack && stack->navigate(screen, NavigateOptions{.params = std::move(params), .merge = merge});
}

bool HvNavigation::replaceWith(const std::string& screen, std::optional<RouteParams> params) const {
    const auto stack = ownStack();
    if (!stack) return false;
    return stack->replace(screen, std::move(params),
                          entry_ ? std::optional<std::string>(entry_->key()) : std::nullopt);
}

std::optional<std::string> HvNavigation::linkTo(const std::string& screen, std::optional<RouteParams> params,
                                                bool merge) const {
    const auto stack = kind() == Kind::shellBridge ? targetStack() : ownStack();
    if (!stack) return std::nullopt;
    return stack->pathFor(screen, merge, params);
}

std::shared_ptr<NavigationStackController> ShellBridgeNavigation::targetStack() const {
    const auto app = appNavigation();
    return app ? app->currentStack() : ownStack();
}

bool ShellBridgeNavigation::navigate(const std::string& screen, std::optional<RouteParams> params,
                                     bool merge) const {
    // The guard may run the navigation later, so the outcome is kept where that run can still reach it.
    auto navigated = std::make_shared<bool>(false);
    runGuardedNavigation([app = appNavigation_, screen, params, merge, navigated] {
        if (const auto navigation = app.lock()) *navigated = navigation->navigate(screen, params, merge);
    });
    return *navigated;
}

bool ClosingNavigation::navigate(const std::string& screen, std::optional<RouteParams> params,
                                 bool merge) const {
    beforeNavigate();
    return inner_->navigate(screen, std::move(params), merge);
}

void openMatchById(const HvNavigation& navigation, const std::optional<std::string>& matchId) {
    const auto params = matchRouteParams(matchId);
    if (!params) return;
    navigation.navigate("Match", *params, false);
}

namespace {

// Follows the route on a handle of any kind without asking the guard again.
void followRoute(const HvNavigation& navigation, const HvRoute& route) {
    switch (navigation.kind()) {
        case HvNavigation::Kind::shellBridge:
            if (const auto app = static_cast<const ShellBridgeNavigation&>(navigation).appNavigation()) {
                app->navigate(route.name, route.params, false);
            }
            return;
        case HvNavigation::Kind::closing: {
            const auto& closing = static_cast<const ClosingNavigation&>(navigation);
            closing.beforeNavigate();
            followRoute(*closing.inner(), route);
            return;
        }
        case HvNavigation::Kind::page:
            navigation.navigate(route.name, route.params, false);
            return;
    }
}

}  // namespace

void navigateToRoute(const HvNavigation& navigation, const HvRoute& route) {
    runGuardedNavigation([handle = navigation.clone(), route] { followRoute(*handle, route); });
}

std::function<void()> registerUnsavedNavigationGuard(UnsavedNavigationGuard guard) {
    GuardSlot& slot = guardSlot();
    slot.guard = std::move(guard);
    const std::uint64_t serial = ++slot.serial;
    return [serial] {
        GuardSlot& current = guardSlot();
        if (current.serial == serial) current.guard = nullptr;
    };
}

void runGuardedNavigation(const std::function<void()>& navigate) {
    const UnsavedNavigationGuard guard = guardSlot().guard;
    if (guard) {
        guard(navigate);
    } else {
        navigate();
    }
}

std::optional<TeamCreationFlow> TeamCreationFlow::next(const std::optional<TeamCreationFlow>& current,
                                                       const TeamCreationSession& session) {
    if (!session.ready) return current;
    if (!session.userId || session.userId->empty()) return std::nullopt;
    if (current && current->userId == *session.userId) return current;
    if (session.teamCount != 0) return std::nullopt;
    return TeamCreationFlow{*session.userId};
}

}  // namespace hv
