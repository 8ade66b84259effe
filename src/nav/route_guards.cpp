#include "src/nav/route_guards.h"

#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

std::function<bool()>& isBuildingHook() {
    static std::function<bool()> hook;
    return hook;
}

bool isBuilding() {
    const auto& hook = isBuildingHook();
    if (hook) return hook();
    return ui::Scheduler::instance().phase() == ui::SchedulerPhase::persistentCallbacks;
}

void changeActive(EntryGuards& guards, bool wasActive) {
    if (guards.hasActiveGuard() == wasActive) return;
    guards.notifyListeners();
    auto& any = RouteGuards::anyChange();
    any.setValue(any.value() + 1);
}

}  // namespace

bool EntryGuards::hasActiveGuard() const {
    for (const Guard& guard : guards_) {
        if (guard.active) return true;
    }
    return false;
}

std::uint64_t RouteGuards::newToken() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool RouteGuards::holdsUnsavedChanges(const StackEntry& entry) {
    return entry.guards_ && entry.guards_->hasActiveGuard();
}

EntryGuards& RouteGuards::of(StackEntry& entry) {
    if (!entry.guards_) entry.guards_ = std::make_shared<EntryGuards>();
    return *entry.guards_;
}

ui::ValueNotifier<std::int64_t>& RouteGuards::anyChange() {
    static ui::ValueNotifier<std::int64_t> notifier(0);
    return notifier;
}

void RouteGuards::registerGuard(StackEntry& entry, std::uint64_t token, bool active,
                                GuardPrevented onPrevented) {
    EntryGuards& guards = of(entry);
    const bool wasActive = guards.hasActiveGuard();
    bool found = false;
    for (EntryGuards::Guard& guard : guards.guards_) {
        if (guard.token == token) {
            guard.active = active;
            guard.onPrevented = std::move(onPrevented);
            found = true;
        }
    }
    if (!found) guards.guards_.push_back({token, active, std::move(onPrevented)});
    changeActive(guards, wasActive);
}

void RouteGuards::removeGuard(StackEntry& entry, std::uint64_t token) {
    if (!entry.guards_) return;
    EntryGuards& guards = *entry.guards_;
    const bool wasActive = guards.hasActiveGuard();
    std::erase_if(guards.guards_, [&](const EntryGuards::Guard& guard) { return guard.token == token; });
    changeActive(guards, wasActive);
}

void RouteGuards::setIsBuilding(std::function<bool()> hook) {
    isBuildingHook() = std::move(hook);
}

bool RouteGuards::check(const std::vector<std::shared_ptr<StackEntry>>& entries,
                        const std::shared_ptr<NavigationAction>& action) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        StackEntry& entry = **it;
        if (action->passedKeys().count(entry.key())) continue;
        if (entry.child() && check(entry.child()->entries(), action)) return true;
        action->passedKeys().insert(entry.key());
        if (!entry.guards_) continue;
        std::vector<std::pair<std::uint64_t, GuardPrevented>> active;
        for (const EntryGuards::Guard& guard : entry.guards_->guards_) {
            if (guard.active) active.emplace_back(guard.token, guard.onPrevented);
        }
        if (active.empty()) continue;
        const bool defer = isBuilding();
        for (auto& [token, callback] : active) {
            if (!callback) continue;
            if (defer) {
                // A guard removed during the frame (its page went away) is not called afterwards: its
                // callback may refer to what was destroyed with it.
                ui::Scheduler::instance().addPostFrameCallback(
                    [weak = std::weak_ptr<EntryGuards>(entry.guards_), token = token, action](ui::Duration) {
                        const auto guards = weak.lock();
                        if (!guards) return;
                        GuardPrevented current;
                        for (const EntryGuards::Guard& guard : guards->guards_) {
                            if (guard.token == token) current = guard.onPrevented;
                        }
                        if (current) current(action);
                    });
            } else {
                callback(action);
            }
        }
        return true;
    }
    return false;
}

bool RouteGuards::runGuarded(const std::vector<std::shared_ptr<StackEntry>>& entries,
                             const std::shared_ptr<NavigationAction>& action,
                             const std::function<bool()>& proceed) {
    if (!entries.empty() && check(entries, action)) return false;
    return proceed();
}

}  // namespace hv
