#pragma once
// Navigation handles: screens never hold the navigation state; they navigate through the handle their
// page provides. A page handle goes to its entry's stack; the shell's bridge handle (chrome and
// overlays outside any page) goes to the app navigation's current stack; a closing handle (a modal)
// closes itself first and then navigates through the handle it wraps.
//
//   HvNavigation page(entry, stack);
//   page.linkTo("Player", RouteParams{{"playerId", "7"}});   // "/player/7", through the hub's hosts
//   openMatchById(page, "m1");

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/nav/nav_route.h"

namespace hv {

class HvAppNavigation;
class NavigationStackController;
class StackEntry;

class HvNavigation {
public:
    enum class Kind { page, shellBridge, closing };

    HvNavigation(std::shared_ptr<StackEntry> entry, std::shared_ptr<NavigationStackController> stack)
        : entry_(std::move(entry)), stack_(std::move(stack)) {}
    virtual ~HvNavigation() = default;

    virtual Kind kind() const { return Kind::page; }
    // A copy that navigation deferred by a guard can keep.
    virtual std::shared_ptr<const HvNavigation> clone() const {
        return std::make_shared<HvNavigation>(*this);
    }
    const std::shared_ptr<StackEntry>& entry() const { return entry_; }
    // The entry's owner stack, or the handle's own stack when the entry has none.
    std::shared_ptr<NavigationStackController> ownStack() const;
    // The stack navigation goes to (for the bridge, the app navigation's current stack).
    virtual std::shared_ptr<NavigationStackController> targetStack() const { return ownStack(); }

    // Navigates like a page of this handle would; the closing handle closes first.
    virtual bool navigate(const std::string& screen, std::optional<RouteParams> params = std::nullopt,
                          bool merge = false) const;
    // Replaces this handle's own entry with the screen.
    bool replaceWith(const std::string& screen, std::optional<RouteParams> params = std::nullopt) const;
    // The address navigating there would produce, or nothing.
    std::optional<std::string> linkTo(const std::string& screen,
                                      std::optional<RouteParams> params = std::nullopt,
                                      bool merge = false) const;

private:
    std::shared_ptr<StackEntry> entry_;
    std::shared_ptr<NavigationStackController> stack_;
};

class ShellBridgeNavigation final : public HvNavigation {
public:
    ShellBridgeNavigation(std::shared_ptr<StackEntry> entry, std::shared_ptr<NavigationStackController> stack,
                          std::weak_ptr<HvAppNavigation> appNavigation)
        : HvNavigation(std::move(entry), std::move(stack)), appNavigation_(std::move(appNavigation)) {}

    Kind kind() const override { return Kind::shellBridge; }
    std::shared_ptr<const HvNavigation> clone() const override {
        return std::make_shared<ShellBridgeNavigation>(*this);
    }
    std::shared_ptr<HvAppNavigation> appNavigation() const { return appNavigation_.lock(); }
    std::shared_ptr<NavigationStackController> targetStack() const override;
    // Through the unsaved-changes guard, on the app navigation; false when the guard holds it for now.
    bool navigate(const std::string& screen, std::optional<RouteParams> params = std::nullopt,
                  bool merge = false) const override;

private:
    std::weak_ptr<HvAppNavigation> appNavigation_;
};

class ClosingNavigation final : public HvNavigation {
public:
    ClosingNavigation(std::shared_ptr<StackEntry> entry, std::shared_ptr<NavigationStackController> stack,
                      std::shared_ptr<const HvNavigation> inner, std::function<void()> beforeNavigate)
        : HvNavigation(std::move(entry), std::move(stack)),
          inner_(std::move(inner)),
          beforeNavigate_(std::move(beforeNavigate)) {}

    Kind kind() const override { return Kind::closing; }
    std::shared_ptr<const HvNavigation> clone() const override {
        return std::make_shared<ClosingNavigation>(*this);
    }
    const std::shared_ptr<const HvNavigation>& inner() const { return inner_; }
    void beforeNavigate() const {
        if (beforeNavigate_) beforeNavigate_();
    }
    std::shared_ptr<NavigationStackController> targetStack() const override { return inner_->targetStack(); }
    bool navigate(const std::string& screen, std::optional<RouteParams> params = std::nullopt,
                  bool merge = false) const override;

private:
    std::shared_ptr<const HvNavigation> inner_;
    std::function<void()> beforeNavigate_;
};

// Opens the "Match" screen for the id on any kind of handle; nothing for an absent or empty id.
void openMatchById(const HvNavigation& navigation, const std::optional<std::string>& matchId);

// Follows a route (screen and params) on any kind of handle, through the unsaved-changes guard.
void navigateToRoute(const HvNavigation& navigation, const HvRoute& route);

// The one process-wide unsaved-changes guard of shell-level navigation. The guard receives the
// navigation as a callback and decides whether, and when, to run it.
using UnsavedNavigationGuard = std::function<void(std::function<void()> navigate)>;
// Installs the guard (replacing any other); the returned callback removes it only while it is still
// the installed one.
std::function<void()> registerUnsavedNavigationGuard(UnsavedNavigationGuard guard);
// Runs the navigation at once without a guard, else hands it to the guard.
void runGuardedNavigation(const std::function<void()>& navigate);

struct TeamCreationSession {
    bool ready = false;  // the sign-in state is loaded and the stored team selection restored
    std::optional<std::string> userId{};
    int teamCount = 0;
};

// A signed-in user in the middle of creating a team.
struct TeamCreationFlow {
    std::string userId;

    // The flow after a rebuild of the root view: kept while the input is not ready or the same user
    // stays signed in; started for a signed-in user without teams; ended otherwise.
    static std::optional<TeamCreationFlow> next(const std::optional<TeamCreationFlow>& current,
                                                const TeamCreationSession& session);
    std::string toString() const { return "TeamCreationFlow(" + userId + ")"; }
    friend bool operator==(const TeamCreationFlow&, const TeamCreationFlow&) = default;
};

}  // namespace hv
