#pragma once
// A navigation stack: the ordered pages of one place that shows pages one above another (the desktop
// root, a mobile tab, a hub inside a page), bottom first. Features never build pages; they navigate by
// screen name and params and the views build one page per entry. An entry can host a child stack, so
// the whole navigation is a tree; a screen a stack does not know is handed to the stack that hosts it.
//
//   auto stack = NavigationStackController::create("main-1", {HvRoute{.name = "Home"}}, {"Home", "Player"},
//                                                  {.getId = mainRouteIdKey});
//   stack->navigate("Player", {.params = RouteParams{{"playerId", "7"}}});   // push
//   stack->goBack();                                                          // guarded pop

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/nav/nav_route.h"
#include "src/nav/navigation_actions.h"
#include "src/nav/stack_entry.h"
#include "src/nav/stack_snapshot.h"
#include "toolkit/core/listenable.h"

namespace hv {

// The identity the app's stacks give an entry, so that a second navigation to the same page reuses
// it: "Player" by its playerId, "Match" by its matchId, most screens "singleton".
std::optional<std::string> mainRouteIdKey(const std::string& screen, const RouteParams& params);

struct FocusedScreen {
    std::string key;
    std::string screen;
    int index = 0;
};

struct StackOptions {
    std::function<std::optional<std::string>(const std::string& screen, const RouteParams& params)> getId{};
    std::function<bool(const std::string& screen)> isTransparent{};
    std::function<std::optional<HvNavState>(const std::vector<std::string>& screenPath,
                                            const RouteParams& params)>
        nestedSynthesizer{};
    std::function<std::optional<HvRedirect>(const std::string& screen, const RouteParams& params)> redirect{};
};

struct NavigateOptions {
    std::optional<RouteParams> params{};
    bool merge = false;
    std::shared_ptr<const HvNavState> nestedState{};
    std::optional<std::string> path{};
};

class NavigationStackController : public ui::ChangeNotifier,
                                  public std::enable_shared_from_this<NavigationStackController> {
public:
    // Entries for the initial routes this stack knows; the first screen alone when none is known.
    // `screens` must not be empty.
    static std::shared_ptr<NavigationStackController> create(std::string id,
                                                             const std::vector<HvRoute>& initialRoutes,
                                                             std::vector<std::string> screens,
                                                             StackOptions options = {});
    ~NavigationStackController() override;

    const std::string& id() const { return id_; }
    const std::vector<std::string>& screens() const { return screens_; }
    bool knows(const std::string& screen) const { return known_.count(screen) > 0; }
    // Whether the route, after redirects, leads to a screen of this stack.
    bool knowsTargetOf(const HvRoute& route) const { return knows(targetOf(route).screen); }

    std::vector<std::shared_ptr<StackEntry>> entries() const { return entries_; }
    std::size_t entryCount() const { return entries_.size(); }
    const std::shared_ptr<StackEntry>& topEntry() const { return entries_.back(); }
    std::shared_ptr<StackEntry> entryByKey(const std::string& key) const;
    // The entry of the parent stack whose page hosts this stack; none for a root stack.
    std::shared_ptr<StackEntry> hostEntry() const { return hostEntry_.lock(); }
    std::shared_ptr<NavigationStackController> parent() const;
    // The host entries' screens from the root down (empty for a root stack).
    std::vector<std::string> screenPath() const;

    bool isFocused() const { return isFocused_; }
    bool isVisible() const { return isVisible_; }
    // Pushed down from the host entry (or by the mobile tabs); the entries' flags follow.
    void setFlags(bool focused, bool visible);
    const std::optional<FocusedScreen>& focused() const { return focused_; }
    StackChange lastChange() const { return lastChange_; }
    bool lastChangeHubTab() const { return lastChangeHubTab_; }
    // Fires on any change in this stack or in an attached child stack.
    ui::ChangeNotifier& tree() { return tree_; }
    // The entry prepared for a swipe preview; not in the entries.
    const std::shared_ptr<StackEntry>& pendingEntry() const { return pendingEntry_; }

    std::optional<std::string> identityOf(const std::string& screen, const RouteParams& params) const;

    // --- core operations
    // Opens the screen here (reusing the entry of the same identity) or in an ancestor stack.
    bool navigate(const std::string& screen, NavigateOptions options = {});
    // Removes the top entry or the entry with that key; a single entry is removed from the parent.
    bool pop(const std::optional<std::string>& sourceKey = std::nullopt);
    // Merges params into an entry; a params change is recorded only when they differ.
    void setParams(const std::string& entryKey, const RouteParams& params);
    // Replaces an entry's params exactly (nulls dropped) when they differ.
    void replaceEntryParams(const std::string& entryKey, const RouteParams& params);
    void setTitle(const std::string& entryKey, std::optional<std::string> title);
    // Drops an entry whose page the view removed (never the bottom one).
    void removeEntry(const std::string& entryKey);
    bool canGoBack() const;
    void applyChange(StackChange kind, bool hubTab = false, bool notify = true);
    // The entries that popping from `sourceKey` (or the top) would remove, here or in an ancestor.
    std::optional<std::vector<std::shared_ptr<StackEntry>>> entriesToLeave(
        const std::optional<std::string>& sourceKey) const;

    // --- guarded operations: false when a route guard takes them over (it dispatches them later)
    // Child stacks first, then a guarded pop while two or more entries exist.
    bool goBack();
    bool goBackGuarded(const std::optional<std::string>& sourceKey = std::nullopt,
                       std::shared_ptr<NavigationAction> action = nullptr);
    bool platformPop(const std::optional<std::string>& sourceKey,
                     std::shared_ptr<NavigationAction> action = nullptr);
    bool replace(const std::string& screen, std::optional<RouteParams> params = std::nullopt,
                 const std::optional<std::string>& sourceKey = std::nullopt,
                 std::shared_ptr<NavigationAction> action = nullptr);
    bool popTo(const std::string& screen, std::optional<RouteParams> params = std::nullopt,
               std::shared_ptr<NavigationAction> action = nullptr, bool hubTab = false);
    void replaceIfDifferent(const std::string& screen);
    // The unguarded steps the guarded operations proceed with.
    bool replaceInStack(const std::string& screen, const std::optional<RouteParams>& params,
                        const std::optional<std::string>& sourceKey);
    bool popToInStack(const std::string& screen, bool hubTab, const std::optional<RouteParams>& params);
    // Removes every entry above the bottom one (the tab bar's pop to top).
    void removeAllAboveFirst();

    // --- rebuilding
    // A new entry per known route; the old entries stay when no route is known.
    void replaceAll(const std::vector<HvRoute>& routes);
    // Like replaceAll, but entries of the same screen with equal params are kept.
    void resetTo(const std::vector<HvRoute>& routes);

    // --- child stacks and snapshots
    void attachChild(const std::shared_ptr<StackEntry>& entry,
                     const std::shared_ptr<NavigationStackController>& child);
    void detachChild(const std::shared_ptr<StackEntry>& entry,
                     const std::shared_ptr<NavigationStackController>& child);
    StackSnapshot snapshot() const;
    void restore(const StackSnapshot& snapshot, bool animate = true);

    // --- swipe preview
    std::shared_ptr<StackEntry> preview(const std::string& screen);
    void clearPending();

    // --- paths and states
    // The browser path navigating there would produce, without navigating.
    std::optional<std::string> pathFor(const std::string& screen, bool merge,
                                       const std::optional<RouteParams>& params);
    // The stack as routes, with the nested state of the top entry.
    HvNavState navState() const;

private:
    struct Target {
        std::string screen;
        RouteParams params;
        bool redirected = false;
    };

    NavigationStackController(std::string id, std::vector<std::string> screens, StackOptions options);
    Target resolveRedirects(const std::string& screen, const RouteParams& params) const;
    Target targetOf(const HvRoute& route) const;
    std::shared_ptr<StackEntry> entryFor(const HvRoute& route, const Target& target, bool keepAfterRedirect);
    std::shared_ptr<StackEntry> findForNavigate(const std::string& screen, const RouteParams& params) const;
    int indexOf(const std::string& key) const;
    int indexOf(const std::shared_ptr<StackEntry>& entry) const;
    int sourceIndex(const std::optional<std::string>& sourceKey) const;
    std::shared_ptr<StackEntry> adopt(std::shared_ptr<StackEntry> entry);
    void release(const std::shared_ptr<StackEntry>& entry);
    void updateFocus();
    std::optional<std::vector<std::shared_ptr<StackEntry>>> replaceGuardList(
        const std::string& screen, const RouteParams& params,
        const std::optional<std::string>& sourceKey) const;
    int popToMatch(const std::string& screen, const std::optional<RouteParams>& params) const;
    std::shared_ptr<StackEntry> pendingOrNew(const std::string& screen, const RouteParams& params);
    const StackOptions* synthesizerOwner() const;

    std::string id_;
    std::vector<std::string> screens_;
    std::unordered_set<std::string> known_;
    StackOptions options_;
    std::vector<std::shared_ptr<StackEntry>> entries_;
    std::weak_ptr<StackEntry> hostEntry_;
    bool isFocused_ = true;
    bool isVisible_ = true;
    std::optional<FocusedScreen> focused_;
    StackChange lastChange_ = StackChange::none;
    bool lastChangeHubTab_ = false;
    ui::ChangeNotifier tree_;
    std::shared_ptr<StackEntry> pendingEntry_;
};

// Replaces the params of the entry with that key exactly (nulls dropped) and records a params change
// when they differ; nothing when the stack has no such entry.
void setScreenParams(NavigationStackController& stack, const std::string& entryKey,
                     const RouteParams& params);

}  // namespace hv
