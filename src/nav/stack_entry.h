#pragma once
// One page of a navigation stack: a screen with its params, a process-unique key, the page's view
// state and the flags the views read. It notifies its listeners when its params or title change.
//
//   auto entry = StackEntry::create("Player", {{"playerId", "7"}});
//   entry->key();        // "Player-12" (the screen and the next value of one process-wide counter)

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "src/nav/nav_route.h"
#include "src/nav/page_bucket.h"
#include "src/nav/stack_snapshot.h"
#include "toolkit/core/listenable.h"

namespace hv {

class NavigationStackController;
class EntryGuards;

enum class StackChange { none, push, lift, update, replace, pop, reset, restore, params };
enum class ScreenTransitionDirection { forward, back, none };

class StackEntry : public ui::ChangeNotifier, public std::enable_shared_from_this<StackEntry> {
public:
    struct Options {
        std::optional<std::string> path{};
        std::shared_ptr<const HvNavState> pendingState{};
        std::optional<std::string> title{};
        PageBucketPtr bucket{};  // a fresh one when absent
    };

    // Keyed by the screen, "-" and the next value of the process-wide counter.
    static std::shared_ptr<StackEntry> create(std::string screen, const RouteParams& params, Options options);
    static std::shared_ptr<StackEntry> create(std::string screen, const RouteParams& params = {}) {
        return create(std::move(screen), params, Options{});
    }
    // With a key of its own (restoring a snapshot keeps the keys, so pages keep their identity).
    static std::shared_ptr<StackEntry> createWithKey(std::string key, std::string screen,
                                                     const RouteParams& params, Options options);

    const std::string& key() const { return key_; }
    const std::string& screen() const { return screen_; }
    // Never holds a null value.
    const RouteParams& params() const { return params_; }
    // Grows each time the params are replaced.
    std::int64_t revision() const { return revision_; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& path() const { return path_; }
    const std::shared_ptr<const HvNavState>& pendingState() const { return pendingState_; }
    const std::shared_ptr<const StackSnapshot>& pendingChildSnapshot() const { return pendingChildSnapshot_; }
    std::int64_t snapshotRevision() const { return snapshotRevision_; }
    // The stack hosted by this entry's page while that page is mounted.
    const std::shared_ptr<NavigationStackController>& child() const { return child_; }
    // The stack that holds the entry; none once it is released.
    std::shared_ptr<NavigationStackController> owner() const { return owner_.lock(); }

    ui::ValueNotifier<bool>& isFocused() { return isFocused_; }
    ui::ValueNotifier<bool>& isVisible() { return isVisible_; }
    ui::ValueNotifier<bool>& keepMounted() { return keepMounted_; }
    ui::ValueNotifier<std::int64_t>& focusCount() { return focusCount_; }
    const ui::ValueNotifier<bool>& isFocused() const { return isFocused_; }
    const ui::ValueNotifier<bool>& isVisible() const { return isVisible_; }
    const ui::ValueNotifier<bool>& keepMounted() const { return keepMounted_; }

    ScreenTransitionDirection direction() const { return direction_; }
    StackChange lastChange() const { return lastChange_; }
    const PageBucketPtr& bucket() const { return bucket_; }

    // Replaces the params (nulls dropped): the revision grows and listeners are told.
    void replaceParams(const RouteParams& params);

private:
    friend class NavigationStackController;
    friend class RouteGuards;
    friend void setPageHold(StackEntry& entry, std::uint64_t token, bool hold);

    StackEntry(std::string key, std::string screen, const RouteParams& params, Options options);

    std::string key_;
    std::string screen_;
    RouteParams params_;
    std::int64_t revision_ = 0;
    std::optional<std::string> title_;
    std::optional<std::string> path_;
    std::shared_ptr<const HvNavState> pendingState_;
    std::shared_ptr<const StackSnapshot> pendingChildSnapshot_;
    std::int64_t snapshotRevision_ = 0;
    std::shared_ptr<NavigationStackController> child_;
    ui::Remover childTreeRemover_;
    std::weak_ptr<NavigationStackController> owner_;
    ui::ValueNotifier<bool> isFocused_{false};
    ui::ValueNotifier<bool> isVisible_{false};
    ui::ValueNotifier<bool> keepMounted_{false};
    ui::ValueNotifier<std::int64_t> focusCount_{0};
    ScreenTransitionDirection direction_ = ScreenTransitionDirection::none;
    StackChange lastChange_ = StackChange::none;
    PageBucketPtr bucket_;
    std::shared_ptr<EntryGuards> guards_;  // created on first use by the route guards
    std::set<std::uint64_t> pageHolders_;  // tokens of the views that keep the page built
};

}  // namespace hv
