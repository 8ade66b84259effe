#include "src/nav/stack_controller.h"

#include <stdexcept>

namespace hv {

namespace {

constexpr int maxRedirects = 8;

// The params a nested route contributes to a redirect decision: its own, plus "screen" and "params"
// of its focused nested route, recursively.
RouteParams redirectParamsOf(const HvRoute& route) {
    RouteParams params = route.params;
    if (route.hasNestedRoutes()) {
        if (const HvRoute* focused = route.state->focused()) {
            params.set("screen", focused->name);
            params.set("params", ui::Json(redirectParamsOf(*focused)));
        }
    }
    return params;
}

int positionIn(const std::vector<std::string>& list, const std::string& value) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::optional<std::string> mainRouteIdKey(const std::string& screen, const RouteParams& params) {
    const auto text = [&](std::string_view key) -> std::optional<std::string> {
        const ui::Json& value = params[key];
        if (!value.isString()) return std::nullopt;
        return value.asString();
    };
    if (screen == "Profile") return text("userId");
    if (screen == "Player" || screen == "PlayerAvatarEditor") return text("playerId");
    if (screen == "TacticEditor") return text("tacticId");
    if (screen == "Team") return text("teamId");
    if (screen == "League" || screen == "Competition" || screen == "CompetitionEdition" ||
        screen == "CompetitionLegacy") {
        return text("competitionId");
    }
    if (screen == "Country") return text("countryId");
    if (screen == "Match") return text("matchId");
    if (screen == "SeasonRecap") {
        const auto team = text("teamId");
        if (!team) return std::nullopt;
        const auto season = text("seasonId");
        return season ? *team + ":" + *season : *team;
    }
    if (screen == "HeadquartersPanelModal") return std::nullopt;
    return "singleton";
}

NavigationStackController::NavigationStackController(std::string id, std::vector<std::string> screens,
                                                     StackOptions options)
    : id_(std::move(id)),
      screens_(std::move(screens)),
      known_(screens_.begin(), screens_.end()),
      options_(std::move(options)) {}

NavigationStackController::~NavigationStackController() {
    for (const auto& entry : entries_) {
        if (entry->childTreeRemover_) entry->childTreeRemover_();
    }
}

std::shared_ptr<NavigationStackController> NavigationStackController::create(
    std::string id, const std::vector<HvRoute>& initialRoutes, std::vector<std::string> screens,
    StackOptions options) {
    if (screens.empty()) throw std::invalid_argument("A navigation stack needs at least one screen: " + id);
    std::shared_ptr<NavigationStackController> stack(
        new NavigationStackController(std::move(id), std::move(screens), std::move(options)));
    for (const HvRoute& route : initialRoutes) {
        const Target target = stack->targetOf(route);
        if (stack->knows(target.screen)) stack->entries_.push_back(stack->entryFor(route, target, false));
    }
    if (stack->entries_.empty())
        stack->entries_.push_back(stack->adopt(StackEntry::create(stack->screens_.front())));
    stack->applyChange(StackChange::reset, false, false);
    return stack;
}

std::shared_ptr<StackEntry> NavigationStackController::entryByKey(const std::string& key) const {
    const int index = indexOf(key);
    return index < 0 ? nullptr : entries_[static_cast<std::size_t>(index)];
}

std::shared_ptr<NavigationStackController> NavigationStackController::parent() const {
    const auto host = hostEntry_.lock();
    return host ? host->owner() : nullptr;
}

std::vector<std::string> NavigationStackController::screenPath() const {
    std::vector<std::string> path;
    for (auto host = hostEntry_.lock(); host;) {
        path.insert(path.begin(), host->screen());
        const auto owner = host->owner();
        host = owner ? owner->hostEntry_.lock() : nullptr;
    }
    return path;
}

void NavigationStackController::setFlags(bool focused, bool visible) {
    if (focused == isFocused_ && visible == isVisible_) return;
    isFocused_ = focused;
    isVisible_ = visible;
    updateFocus();
}

std::optional<std::string> NavigationStackController::identityOf(const std::string& screen,
                                                                 const RouteParams& params) const {
    return options_.getId ? options_.getId(screen, params) : std::nullopt;
}

NavigationStackController::Target NavigationStackController::resolveRedirects(
    const std::string& screen, const RouteParams& params) const {
    Target target{screen, params, false};
    if (options_.redirect) {
        for (int i = 0; i < maxRedirects; ++i) {
            auto next = options_.redirect(target.screen, target.params);
            if (!next) break;
            target.screen = std::move(next->screen);
            target.params = std::move(next->params);
        }
    }
    target.redirected = target.screen != screen;
    return target;
}

NavigationStackController::Target NavigationStackController::targetOf(const HvRoute& route) const {
    if (route.hasNestedRoutes()) {
        Target nested = resolveRedirects(route.name, redirectParamsOf(route));
        if (nested.redirected) return nested;
    }
    Target target = resolveRedirects(route.name, route.params);
    if (!target.redirected) target.params = route.params;
    return target;
}

std::shared_ptr<StackEntry> NavigationStackController::entryFor(const HvRoute& route, const Target& target,
                                                                bool keepAfterRedirect) {
    StackEntry::Options options;
    if (!target.redirected || keepAfterRedirect) {
        options.path = route.path;
        options.pendingState = route.state;
    }
    return adopt(StackEntry::create(target.screen, target.params, std::move(options)));
}

std::shared_ptr<StackEntry> NavigationStackController::adopt(std::shared_ptr<StackEntry> entry) {
    entry->owner_ = weak_from_this();
    return entry;
}

void NavigationStackController::release(const std::shared_ptr<StackEntry>& entry) {
    entry->owner_.reset();
    entry->isFocused_.setValue(false);
    entry->isVisible_.setValue(false);
    if (entry->child_) entry->child_->setFlags(false, false);
}

int NavigationStackController::indexOf(const std::string& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->key() == key) return static_cast<int>(i);
    }
    return -1;
}

int NavigationStackController::indexOf(const std::shared_ptr<StackEntry>& entry) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == entry) return static_cast<int>(i);
    }
    return -1;
}

int NavigationStackController::sourceIndex(const std::optional<std::string>& sourceKey) const {
    return sourceKey ? indexOf(*sourceKey) : static_cast<int>(entries_.size()) - 1;
}

std::shared_ptr<StackEntry> NavigationStackController::findForNavigate(const std::string& screen,
                                                                       const RouteParams& params) const {
    if (const auto identity = identityOf(screen, params)) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            const auto& entry = *it;
            if (entry->screen() == screen && identityOf(entry->screen(), entry->params()) == identity)
                return entry;
        }
        return nullptr;
    }
    return entries_.back()->screen() == screen ? entries_.back() : nullptr;
}

bool NavigationStackController::navigate(const std::string& screen, NavigateOptions options) {
    const Target target = resolveRedirects(screen, options.params.value_or(RouteParams{}));
    if (!knows(target.screen)) {
        const auto up = parent();
        if (!up) return false;
        if (target.redirected) options.params = target.params;
        return up->navigate(target.screen, std::move(options));
    }
    if (target.redirected) {
        options.params = target.params;
        options.nestedState = nullptr;
        options.path.reset();
    }
    const auto& given = options.params;
    const auto entry = findForNavigate(target.screen, given.value_or(RouteParams{}));
    if (!entry) {
        entries_.push_back(adopt(StackEntry::create(
            target.screen, given.value_or(RouteParams{}),
            StackEntry::Options{.path = options.path, .pendingState = options.nestedState})));
        applyChange(StackChange::push);
        return true;
    }
    RouteParams params = options.merge ? (given ? overlayParams(entry->params(), *given) : entry->params())
                                       : given.value_or(RouteParams{});
    const bool wasTop = entry == entries_.back();
    entries_.erase(entries_.begin() + indexOf(entry));
    entries_.push_back(entry);
    if (options.path) entry->path_ = options.path;
    if (options.nestedState) entry->pendingState_ = options.nestedState;
    entry->replaceParams(params);
    applyChange(wasTop ? StackChange::update : StackChange::lift);
    return true;
}

bool NavigationStackController::pop(const std::optional<std::string>& sourceKey) {
    const int index = sourceIndex(sourceKey);
    if (index < 0) return false;  // that entry is gone already
    if (index > 0) {
        const auto entry = entries_[static_cast<std::size_t>(index)];
        entries_.erase(entries_.begin() + index);
        release(entry);
        applyChange(StackChange::pop);
        return true;
    }
    const auto host = hostEntry_.lock();
    const auto up = parent();
    return up && host ? up->pop(host->key()) : false;
}

std::optional<std::vector<std::shared_ptr<StackEntry>>> NavigationStackController::entriesToLeave(
    const std::optional<std::string>& sourceKey) const {
    const int index = sourceIndex(sourceKey);
    if (index < 0) return std::nullopt;
    if (index > 0) return std::vector<std::shared_ptr<StackEntry>>{entries_[static_cast<std::size_t>(index)]};
    const auto host = hostEntry_.lock();
    const auto up = parent();
    if (!up || !host) return std::nullopt;
    return up->entriesToLeave(host->key());
}

void NavigationStackController::setParams(const std::string& entryKey, const RouteParams& params) {
    const auto entry = entryByKey(entryKey);
    if (!entry) return;
    const RouteParams merged = withoutNullParams(overlayParams(entry->params(), params));
    if (merged == entry->params()) return;
    entry->replaceParams(merged);
    applyChange(StackChange::params);
}

void NavigationStackController::replaceEntryParams(const std::string& entryKey, const RouteParams& params) {
    const auto entry = entryByKey(entryKey);
    if (!entry) return;
    const RouteParams replaced = withoutNullParams(params);
    if (replaced == entry->params()) return;
    entry->replaceParams(replaced);
    applyChange(StackChange::params);
}

void setScreenParams(NavigationStackController& stack, const std::string& entryKey,
                     const RouteParams& params) {
    stack.replaceEntryParams(entryKey, params);
}

void NavigationStackController::setTitle(const std::string& entryKey, std::optional<std::string> title) {
    auto entry = entryByKey(entryKey);
    const bool inStack = entry != nullptr;
    if (!entry && pendingEntry_ && pendingEntry_->key() == entryKey) entry = pendingEntry_;
    if (!entry || entry->title_ == title) return;
    entry->title_ = std::move(title);
    entry->notifyListeners();
    if (inStack) tree_.notifyListeners();
}

void NavigationStackController::removeEntry(const std::string& entryKey) {
    const int index = indexOf(entryKey);
    if (index <= 0) return;
    const auto entry = entries_[static_cast<std::size_t>(index)];
    entries_.erase(entries_.begin() + index);
    release(entry);
    applyChange(StackChange::pop);
}

bool NavigationStackController::canGoBack() const {
    if (entries_.size() >= 2) return true;
    const auto up = parent();
    return up && up->canGoBack();
}

void NavigationStackController::applyChange(StackChange kind, bool hubTab, bool notify) {
    lastChange_ = kind;
    lastChangeHubTab_ = hubTab;
    const auto top = entries_.back();
    const int topIndex = static_cast<int>(entries_.size()) - 1;
    if (focused_ && focused_->key == top->key()) {
        focused_ = FocusedScreen{top->key(), top->screen(), topIndex};
    } else {
        ScreenTransitionDirection direction = ScreenTransitionDirection::none;
        if (focused_) {
            const int previousIndex = indexOf(focused_->key);
            if (previousIndex >= 0) {
                direction = previousIndex < topIndex ? ScreenTransitionDirection::forward
                                                     : ScreenTransitionDirection::back;
            } else if (topIndex < focused_->index) {
                direction = ScreenTransitionDirection::back;
            } else if (topIndex != focused_->index) {
                direction = ScreenTransitionDirection::forward;
            } else {
                const int from = positionIn(screens_, focused_->screen);
                const int to = positionIn(screens_, top->screen());
                direction = from >= 0 && to >= 0 && to < from ? ScreenTransitionDirection::back
                                                              : ScreenTransitionDirection::forward;
            }
        }
        focused_ = FocusedScreen{top->key(), top->screen(), topIndex};
        top->direction_ = direction;
        top->lastChange_ = kind;
        top->focusCount_.setValue(top->focusCount_.value() + 1);
    }
    updateFocus();
    if (notify) {
        notifyListeners();
        tree_.notifyListeners();
    }
}

void NavigationStackController::updateFocus() {
    // Flag listeners may navigate; the walk goes over the entries as they were when it started.
    const auto entries = entries_;
    bool visibleSoFar = true;
    for (std::size_t i = entries.size(); i-- > 0;) {
        const auto& entry = entries[i];
        entry->isFocused_.setValue(isFocused_ && i + 1 == entries.size());
        entry->isVisible_.setValue(isVisible_ && visibleSoFar);
        if (!(options_.isTransparent && options_.isTransparent(entry->screen()))) visibleSoFar = false;
        if (entry->child_) entry->child_->setFlags(entry->isFocused_.value(), entry->isVisible_.value());
    }
}

}  // namespace hv
