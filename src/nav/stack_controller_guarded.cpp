// Guarded operations, rebuilding from routes, child stacks, snapshots, previews and path queries of
// the navigation stack.

#include <map>

#include "src/nav/nav_state_paths.h"
#include "src/nav/route_conversions.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_table.h"
#include "src/nav/stack_controller.h"

namespace hv {

bool GoBackAction::dispatch() {
    const auto stack = target();
    return stack ? stack->goBackGuarded(sourceKey_, shared_from_this()) : false;
}

bool PlatformPopAction::dispatch() {
    const auto stack = target();
    return stack ? stack->platformPop(sourceKey_, shared_from_this()) : false;
}

bool ReplaceAction::dispatch() {
    const auto stack = target();
    return stack ? stack->replace(screen_, params_, sourceKey_, shared_from_this()) : false;
}

bool PopToAction::dispatch() {
    const auto stack = target();
    return stack ? stack->popTo(screen_, params_, shared_from_this(), hubTab_) : false;
}

bool NavigationStackController::goBack() {
    if (const auto& child = entries_.back()->child(); child && child->goBack()) return true;
    if (entries_.size() < 2) return false;
    goBackGuarded();
    return true;
}

bool NavigationStackController::goBackGuarded(const std::optional<std::string>& sourceKey,
                                              std::shared_ptr<NavigationAction> action) {
    const auto leaving = entriesToLeave(sourceKey);
    if (!leaving) return pop(sourceKey);
    // The action names the entry it pops, so that dispatching it again (two guards that confirm, a
    // second Escape while the question is open) never pops the page below.
    if (!action)
        action = std::make_shared<GoBackAction>(shared_from_this(),
                                                sourceKey ? sourceKey : std::optional(topEntry()->key()));
    return RouteGuards::runGuarded(*leaving, action, [&] { return pop(sourceKey); });
}

bool NavigationStackController::platformPop(const std::optional<std::string>& sourceKey,
                                            std::shared_ptr<NavigationAction> action) {
    const auto leaving = entriesToLeave(sourceKey);
    if (!leaving) return pop(sourceKey);
    if (!action)
        action = std::make_shared<PlatformPopAction>(
            shared_from_this(), sourceKey ? sourceKey : std::optional(topEntry()->key()));
    return RouteGuards::runGuarded(*leaving, action, [&] { return pop(sourceKey); });
}

std::optional<std::vector<std::shared_ptr<StackEntry>>> NavigationStackController::replaceGuardList(
    const std::string& screen, const RouteParams& params, const std::optional<std::string>& sourceKey) const {
    const Target target = resolveRedirects(screen, params);
    const int index = sourceIndex(sourceKey);
    if (!knows(target.screen)) {
        const auto up = parent();
        const auto host = hostEntry_.lock();
        if (!up || !host) return std::nullopt;
        return up->replaceGuardList(target.screen, target.params, host->key());
    }
    if (index >= 0)
        return std::vector<std::shared_ptr<StackEntry>>{entries_[static_cast<std::size_t>(index)]};
    return std::nullopt;
}

bool NavigationStackController::replace(const std::string& screen, std::optional<RouteParams> params,
                                        const std::optional<std::string>& sourceKey,
                                        std::shared_ptr<NavigationAction> action) {
    const auto replaced = replaceGuardList(screen, params.value_or(RouteParams{}), sourceKey);
    if (!replaced) return replaceInStack(screen, params, sourceKey);
    if (!action) action = std::make_shared<ReplaceAction>(shared_from_this(), screen, params, sourceKey);
    return RouteGuards::runGuarded(*replaced, action,
                                   [&] { return replaceInStack(screen, params, sourceKey); });
}

std::shared_ptr<StackEntry> NavigationStackController::pendingOrNew(const std::string& screen,
                                                                    const RouteParams& params) {
    if (pendingEntry_ && pendingEntry_->screen() == screen &&
        pendingEntry_->params() == withoutNullParams(params)) {
        auto entry = std::move(pendingEntry_);
        pendingEntry_.reset();
        return adopt(std::move(entry));
    }
    return adopt(StackEntry::create(screen, params));
}

bool NavigationStackController::replaceInStack(const std::string& screen,
                                               const std::optional<RouteParams>& params,
                                               const std::optional<std::string>& sourceKey) {
    const Target target = resolveRedirects(screen, params.value_or(RouteParams{}));
    const int index = sourceIndex(sourceKey);
    if (index < 0) return false;
    if (!knows(target.screen)) {
        const auto up = parent();
        const auto host = hostEntry_.lock();
        return up && host ? up->replaceInStack(target.screen, target.params, host->key()) : false;
    }
    const RouteParams newParams = target.redirected ? target.params : params.value_or(RouteParams{});
    const auto replaced = entries_[static_cast<std::size_t>(index)];
    std::shared_ptr<StackEntry> chosen;
    if (const auto identity = identityOf(target.screen, newParams)) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            const auto& entry = *it;
            if (entry != replaced && entry->screen() == target.screen &&
                identityOf(entry->screen(), entry->params()) == identity) {
                chosen = entry;
                break;
            }
        }
        if (chosen) {
            entries_.erase(entries_.begin() + indexOf(chosen));
            chosen->replaceParams(newParams);
        }
    }
    if (!chosen) chosen = pendingOrNew(target.screen, newParams);
    if (chosen == replaced) {
        applyChange(StackChange::replace);
        return true;
    }
    // A preview may have taken an entry that is in the stack already.
    if (const int existing = indexOf(chosen); existing >= 0) entries_.erase(entries_.begin() + existing);
    entries_[static_cast<std::size_t>(indexOf(replaced))] = chosen;
    release(replaced);
    applyChange(StackChange::replace);
    return true;
}

int NavigationStackController::popToMatch(const std::string& screen,
                                          const std::optional<RouteParams>& params) const {
    if (const auto identity = identityOf(screen, params.value_or(RouteParams{}))) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->screen() == screen && identityOf(screen, entries_[i]->params()) == identity) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i]->screen() == screen) return static_cast<int>(i);
    }
    return -1;
}

bool NavigationStackController::popTo(const std::string& screen, std::optional<RouteParams> params,
                                      std::shared_ptr<NavigationAction> action, bool hubTab) {
    if (!knows(screen)) return popToInStack(screen, hubTab, params);
    const int match = popToMatch(screen, params);
    std::vector<std::shared_ptr<StackEntry>> leaving;
    if (match < 0) {
        leaving.push_back(entries_.back());
    } else {
        leaving.assign(entries_.begin() + match + 1, entries_.end());
    }
    if (!action) action = std::make_shared<PopToAction>(shared_from_this(), screen, params, hubTab);
    return RouteGuards::runGuarded(leaving, action, [&] { return popToInStack(screen, hubTab, params); });
}

bool NavigationStackController::popToInStack(const std::string& screen, bool hubTab,
                                             const std::optional<RouteParams>& params) {
    if (!knows(screen)) return false;
    const int match = popToMatch(screen, params);
    if (match < 0) {
        const auto top = entries_.back();
        entries_.pop_back();
        release(top);
        entries_.push_back(pendingOrNew(screen, params.value_or(RouteParams{})));
        applyChange(StackChange::replace);
        return true;
    }
    bool removed = false;
    while (static_cast<int>(entries_.size()) - 1 > match) {
        const auto top = entries_.back();
        entries_.pop_back();
        release(top);
        removed = true;
    }
    const auto& target = entries_.back();
    if (params || !target->params().empty()) target->replaceParams(params.value_or(RouteParams{}));
    applyChange(removed ? StackChange::pop : StackChange::update, hubTab);
    return true;
}

void NavigationStackController::removeAllAboveFirst() {
    if (entries_.size() < 2) return;
    while (entries_.size() > 1) {
        const auto top = entries_.back();
        entries_.pop_back();
        release(top);
    }
    applyChange(StackChange::pop);
}

void NavigationStackController::replaceIfDifferent(const std::string& screen) {
    if (entries_.back()->screen() != screen) replace(screen);
}

void NavigationStackController::replaceAll(const std::vector<HvRoute>& routes) {
    std::vector<std::shared_ptr<StackEntry>> fresh;
    for (const HvRoute& route : routes) {
        const Target target = targetOf(route);
        if (knows(target.screen)) fresh.push_back(entryFor(route, target, false));
    }
    if (fresh.empty()) return;
    const auto old = std::move(entries_);
    entries_ = std::move(fresh);
    for (const auto& entry : old) release(entry);
    applyChange(StackChange::reset);
}

void NavigationStackController::resetTo(const std::vector<HvRoute>& routes) {
    std::vector<std::shared_ptr<StackEntry>> old = entries_;
    std::vector<std::shared_ptr<StackEntry>> result;
    for (const HvRoute& route : routes) {
        const Target target = targetOf(route);
        if (!knows(target.screen)) continue;
        const RouteParams params = withoutNullParams(target.params);
        std::shared_ptr<StackEntry> reused;
        for (auto it = old.begin(); it != old.end(); ++it) {
            if ((*it)->screen() == target.screen && (*it)->params() == params) {
                reused = *it;
                old.erase(it);
                break;
            }
        }
        result.push_back(reused ? reused : entryFor(route, target, true));
    }
    if (result.empty()) return;
    for (const auto& entry : old) release(entry);
    entries_ = std::move(result);
    focused_.reset();
    applyChange(StackChange::restore);
}

void NavigationStackController::attachChild(const std::shared_ptr<StackEntry>& entry,
                                            const std::shared_ptr<NavigationStackController>& child) {
    if (entry->childTreeRemover_) entry->childTreeRemover_();
    if (entry->child_ && entry->child_ != child) entry->child_->hostEntry_.reset();
    entry->child_ = child;
    entry->pendingChildSnapshot_.reset();
    entry->pendingState_.reset();
    child->hostEntry_ = entry;
    child->setFlags(entry->isFocused_.value(), entry->isVisible_.value());
    entry->childTreeRemover_ = child->tree().addListener([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->tree_.notifyListeners();
    });
    tree_.notifyListeners();
}

void NavigationStackController::detachChild(const std::shared_ptr<StackEntry>& entry,
                                            const std::shared_ptr<NavigationStackController>& child) {
    if (!child || entry->child_ != child) return;
    if (entry->childTreeRemover_) {
        entry->childTreeRemover_();
        entry->childTreeRemover_ = nullptr;
    }
    if (entry->owner()) {
        entry->pendingChildSnapshot_ = std::make_shared<const StackSnapshot>(child->snapshot());
        entry->snapshotRevision_ = entry->revision_;
    }
    entry->child_.reset();
    child->hostEntry_.reset();
}

StackSnapshot NavigationStackController::snapshot() const {
    StackSnapshot snapshot{.stackId = id_};
    for (const auto& entry : entries_) {
        EntrySnapshot saved{.key = entry->key(),
                            .screen = entry->screen(),
                            .params = entry->params(),
                            .title = entry->title(),
                            .path = entry->path(),
                            .bucket = entry->bucket()};
        if (entry->child_) {
            saved.child = std::make_shared<const StackSnapshot>(entry->child_->snapshot());
        } else {
            saved.child = entry->pendingChildSnapshot_;
        }
        snapshot.entries.push_back(std::move(saved));
    }
    return snapshot;
}

void NavigationStackController::restore(const StackSnapshot& snapshot, bool animate) {
    std::map<std::string, std::shared_ptr<StackEntry>> byKey;
    for (const auto& entry : entries_) byKey.emplace(entry->key(), entry);
    std::vector<std::shared_ptr<StackEntry>> result;
    for (const EntrySnapshot& saved : snapshot.entries) {
        if (!knows(saved.screen)) continue;
        const auto found = byKey.find(saved.key);
        if (found != byKey.end() && found->second->screen() == saved.screen) {
            const auto entry = found->second;
            byKey.erase(found);
            if (entry->params() != withoutNullParams(saved.params)) entry->replaceParams(saved.params);
            entry->title_ = saved.title;
            entry->path_ = saved.path;
            if (saved.child) {
                if (entry->child_) {
                    if (entry->child_->id() == saved.child->stackId)
                        entry->child_->restore(*saved.child, animate);
                } else {
                    entry->pendingChildSnapshot_ = saved.child;
                }
            }
            result.push_back(entry);
        } else {
            auto entry = StackEntry::createWithKey(
                saved.key, saved.screen, saved.params,
                StackEntry::Options{.path = saved.path, .title = saved.title, .bucket = saved.bucket});
            entry->pendingChildSnapshot_ = saved.child;
            result.push_back(adopt(std::move(entry)));
        }
    }
    if (result.empty()) return;
    for (const auto& [key, entry] : byKey) release(entry);
    entries_ = std::move(result);
    if (!animate) focused_.reset();
    applyChange(StackChange::restore);
}

std::shared_ptr<StackEntry> NavigationStackController::preview(const std::string& screen) {
    const Target target = resolveRedirects(screen, {});
    if (!knows(target.screen)) return nullptr;
    const RouteParams params = withoutNullParams(target.params);
    const auto& top = entries_.back();
    if (top->screen() == target.screen && top->params() == params) return nullptr;
    if (pendingEntry_ && pendingEntry_->screen() == target.screen && pendingEntry_->params() == params) {
        return pendingEntry_;
    }
    clearPending();
    std::shared_ptr<StackEntry> entry;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->screen() == target.screen && (*it)->params() == params) {
            entry = *it;
            break;
        }
    }
    if (!entry) entry = adopt(StackEntry::create(target.screen, params));
    pendingEntry_ = entry;
    entry->isVisible_.setValue(true);
    return entry;
}

void NavigationStackController::clearPending() {
    const auto entry = std::move(pendingEntry_);
    pendingEntry_.reset();
    if (entry && indexOf(entry) < 0) release(entry);
    updateFocus();
}

const StackOptions* NavigationStackController::synthesizerOwner() const {
    if (options_.nestedSynthesizer) return &options_;
    const auto up = parent();
    return up ? up->synthesizerOwner() : nullptr;
}

std::optional<std::string> NavigationStackController::pathFor(const std::string& screen, bool merge,
                                                              const std::optional<RouteParams>& params) {
    const Target target = resolveRedirects(screen, params.value_or(RouteParams{}));
    const std::optional<RouteParams> given =
        target.redirected ? std::optional<RouteParams>(target.params) : params;
    if (!knows(target.screen)) {
        const auto up = parent();
        return up ? up->pathFor(target.screen, merge, given) : std::nullopt;
    }
    const auto entry = findForNavigate(target.screen, given.value_or(RouteParams{}));
    RouteParams finalParams = given.value_or(RouteParams{});
    if (entry && merge) finalParams = given ? overlayParams(entry->params(), *given) : entry->params();
    finalParams = withoutNullParams(finalParams);

    HvRoute route{.name = target.screen, .params = finalParams};
    if (const StackOptions* owner = synthesizerOwner()) {
        std::vector<std::string> path = screenPath();
        path.push_back(target.screen);
        if (auto nested = owner->nestedSynthesizer(path, finalParams)) {
            route.state = std::make_shared<const HvNavState>(std::move(*nested));
        }
    }
    HvNavState state{.routes = {std::move(route)}, .index = 0};
    for (auto host = hostEntry_.lock(); host;) {
        HvRoute outer{.name = host->screen(),
                      .params = host->params(),
                      .state = std::make_shared<const HvNavState>(std::move(state))};
        state = HvNavState{.routes = {std::move(outer)}, .index = 0};
        const auto owner = host->owner();
        host = owner ? owner->hostEntry_.lock() : nullptr;
    }
    return pathOfState(HvRouteTable::instance(), wrapForPath(state));
}

HvNavState NavigationStackController::navState() const {
    HvNavState state;
    for (const auto& entry : entries_) {
        state.routes.push_back(
            HvRoute{.name = entry->screen(), .params = entry->params(), .path = entry->path()});
    }
    const auto& top = entries_.back();
    HvRoute& topRoute = state.routes.back();
    if (top->child_) {
        topRoute.state = std::make_shared<const HvNavState>(top->child_->navState());
    } else if (top->pendingChildSnapshot_) {
        topRoute.state = std::make_shared<const HvNavState>(navStateOfSnapshot(*top->pendingChildSnapshot_));
    } else if (top->pendingState_) {
        topRoute.state = top->pendingState_;
    } else if (const StackOptions* owner = synthesizerOwner()) {
        std::vector<std::string> path = screenPath();
        path.push_back(top->screen());
        if (auto nested = owner->nestedSynthesizer(path, top->params())) {
            topRoute.state = std::make_shared<const HvNavState>(std::move(*nested));
        }
    }
    state.index = static_cast<int>(state.routes.size()) - 1;
    return state;
}

}  // namespace hv
