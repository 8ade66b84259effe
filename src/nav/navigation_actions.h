#pragma once
// A navigation that would remove pages, held while a route guard asks the user. When the user agrees,
// the guard calls `dispatch`, which runs the same navigation again with this same action; the entries
// already asked are let through on that run.
//
//   auto action = std::make_shared<GoBackAction>(stack, entryKey);
//   stack->goBackGuarded(entryKey, action);   // false while a guard holds it
//   ... later, after confirmation: action->dispatch();

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "src/nav/nav_route.h"

namespace hv {

class NavigationStackController;

class NavigationAction : public std::enable_shared_from_this<NavigationAction> {
public:
    explicit NavigationAction(const std::shared_ptr<NavigationStackController>& target) : target_(target) {}
    virtual ~NavigationAction() = default;

    // The stack it acts on; none once that stack is gone.
    std::shared_ptr<NavigationStackController> target() const { return target_.lock(); }
    // Keys of the entries whose guards were asked already.
    std::set<std::string>& passedKeys() { return passedKeys_; }

    // Runs the navigation again with this action; false when it did not go through now.
    virtual bool dispatch() = 0;

    // For debug output: "GoBackAction(root, visited: {a, b})" (the type, the target stack's id, the keys
    // already asked).
    std::string toString() const;

private:
    std::weak_ptr<NavigationStackController> target_;
    std::set<std::string> passedKeys_;
};

// Pops the entry with `sourceKey` (the stack names its top entry when the caller named none); once that
// entry is gone the action pops nothing.
class GoBackAction final : public NavigationAction {
public:
    GoBackAction(const std::shared_ptr<NavigationStackController>& target,
                 std::optional<std::string> sourceKey)
        : NavigationAction(target), sourceKey_(std::move(sourceKey)) {}
    bool dispatch() override;

private:
    std::optional<std::string> sourceKey_;
};

class PlatformPopAction final : public NavigationAction {
public:
    PlatformPopAction(const std::shared_ptr<NavigationStackController>& target,
                      std::optional<std::string> sourceKey)
        : NavigationAction(target), sourceKey_(std::move(sourceKey)) {}
    bool dispatch() override;

private:
    std::optional<std::string> sourceKey_;
};

class ReplaceAction final : public NavigationAction {
public:
    ReplaceAction(const std::shared_ptr<NavigationStackController>& target, std::string screen,
                  std::optional<RouteParams> params, std::optional<std::string> sourceKey)
        : NavigationAction(target),
          screen_(std::move(screen)),
          params_(std::move(params)),
          sourceKey_(std::move(sourceKey)) {}
    bool dispatch() override;

private:
    std::string screen_;
    std::optional<RouteParams> params_;
    std::optional<std::string> sourceKey_;
};

class PopToAction final : public NavigationAction {
public:
    PopToAction(const std::shared_ptr<NavigationStackController>& target, std::string screen,
                std::optional<RouteParams> params, bool hubTab)
        : NavigationAction(target), screen_(std::move(screen)), params_(std::move(params)), hubTab_(hubTab) {}
    bool dispatch() override;

private:
    std::string screen_;
    std::optional<RouteParams> params_;
    bool hubTab_;
};

// A named removal with its own run callback ("RESET" of the app navigation, "POP_TO_TOP" of a tab).
class CompositeRemovalAction final : public NavigationAction {
public:
    using Run = std::function<bool(CompositeRemovalAction& action)>;
    CompositeRemovalAction(const std::shared_ptr<NavigationStackController>& target, std::string name,
                           Run run)
        : NavigationAction(target), name_(std::move(name)), run_(std::move(run)) {}
    const std::string& name() const { return name_; }
    bool dispatch() override { return run_ ? run_(*this) : false; }

private:
    std::string name_;
    Run run_;
};

}  // namespace hv
