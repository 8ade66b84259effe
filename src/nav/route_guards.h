#pragma once
// Route guards: a page with unsaved changes registers a guard on its stack entry; every navigation
// that would remove that entry asks the guards first and, when one is active, hands it the action
// instead of navigating. The guard asks the user and dispatches the action to go on.
//
//   auto token = RouteGuards::newToken();
//   RouteGuards::registerGuard(*entry, token, /*active*/ true, [](auto action) { askThenDispatch(action); });
//   stack->goBack();   // the guard receives the GoBackAction; the stack stays as it is

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "src/nav/navigation_actions.h"
#include "toolkit/core/listenable.h"

namespace hv {

class StackEntry;

using GuardPrevented = std::function<void(std::shared_ptr<NavigationAction> action)>;

// The guards of one entry, by token in registration order; notifies when the entry starts or stops
// holding unsaved changes.
class EntryGuards : public ui::ChangeNotifier {
public:
    bool hasActiveGuard() const;

private:
    friend class RouteGuards;
    struct Guard {
        std::uint64_t token = 0;
        bool active = false;
        GuardPrevented onPrevented;
    };
    std::vector<Guard> guards_;
};

class RouteGuards {
public:
    // A fresh identity for one guard (never reused in the process).
    static std::uint64_t newToken();

    static bool holdsUnsavedChanges(const StackEntry& entry);
    // Stores or updates the token's guard; tells the entry's listeners and raises anyChange when the
    // entry starts or stops having an active guard.
    static void registerGuard(StackEntry& entry, std::uint64_t token, bool active,
                              GuardPrevented onPrevented);
    static void removeGuard(StackEntry& entry, std::uint64_t token);
    // The entry's guards as a listenable (created empty on first use).
    static EntryGuards& of(StackEntry& entry);
    // Raised by one whenever any entry starts or stops having an active guard.
    static ui::ValueNotifier<std::int64_t>& anyChange();

    // True while a frame is being built; guard callbacks then wait until after the frame. The default
    // asks the scheduler; tests may replace it (an empty function restores the default).
    static void setIsBuilding(std::function<bool()> isBuilding);

    // Walks the entries from the top down (each entry's child stack first); the first entry with
    // active guards receives the action and the walk stops: true. False when no entry holds one.
    // During a build the guards hear of it after the frame, those still registered then.
    static bool check(const std::vector<std::shared_ptr<StackEntry>>& entries,
                      const std::shared_ptr<NavigationAction>& action);
    // Runs `proceed` unless a guard of `entries` takes the action over (then false).
    static bool runGuarded(const std::vector<std::shared_ptr<StackEntry>>& entries,
                           const std::shared_ptr<NavigationAction>& action,
                           const std::function<bool()>& proceed);
};

}  // namespace hv
