#include "src/nav/hubs/hub_navigator_core.h"

#include <algorithm>

#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"

namespace hv {

namespace {

bool accepts(const HubNavigatorConfig& config, const std::string& screen) {
    return std::find(config.screens.begin(), config.screens.end(), screen) != config.screens.end();
}

std::vector<HvRoute> keepAccepted(const HubNavigatorConfig& config, std::vector<HvRoute> routes) {
    std::erase_if(routes, [&](const HvRoute& route) { return !accepts(config, route.name); });
    return routes;
}

std::string joined(const std::vector<std::string>& screens) {
    std::string text;
    for (const std::string& s : screens) text += s + "|";
    return text;
}

}  // namespace

std::vector<HvRoute> HubNavigatorCore::initialRoutesFor(const HubNavigatorConfig& config, const StackEntry& host) {
    if (const auto& pending = host.pendingState(); pending && !pending->routes.empty()) {
        const int count = static_cast<int>(pending->routes.size());
        const int last = pending->index ? *pending->index : count - 1;
        if (last >= 0 && last < count) {
            std::vector<HvRoute> routes(pending->routes.begin(), pending->routes.begin() + last + 1);
            routes = keepAccepted(config, std::move(routes));
            if (!routes.empty()) return routes;
        }
    }
    const RouteParams& params = host.params();
    if (config.initialRoutes) {
        std::vector<HvRoute> routes = keepAccepted(config, config.initialRoutes(params));
        if (!routes.empty()) return routes;
    }
    if (const ui::Json& screen = params["screen"]; screen.isString() && accepts(config, screen.asString())) {
        const ui::Json& nested = params["params"];
        return {HvRoute{.name = screen.asString(), .params = nested.isObject() ? nested.asObject() : RouteParams{}}};
    }
    return {HvRoute{.name = config.initialScreen}};
}

void HubNavigatorCore::applyHostParams(const HubNavigatorConfig& config, NavigationStackController& stack,
                                       const RouteParams& params) {
    if (config.onRequest) {
        config.onRequest(stack, params);
        return;
    }
    const ui::Json& screen = params["screen"];
    if (!screen.isString() || !stack.knows(screen.asString())) return;
    NavigateOptions options;
    if (const ui::Json& nested = params["params"]; nested.isObject()) options.params = nested.asObject();
    stack.navigate(screen.asString(), std::move(options));
}

void HubNavigatorCore::setHost(const std::shared_ptr<StackEntry>& entry) {
    if (entry == hostEntry_ && (controller_ || !entry)) return;
    detach();
    if (entry) attach(entry);
}

void HubNavigatorCore::attach(const std::shared_ptr<StackEntry>& entry) {
    const auto parent = entry->owner();
    if (!parent) return;
    const auto snapshot = entry->pendingChildSnapshot();
    const std::string id = entry->key() + ">" + config_.name;
    auto controller = NavigationStackController::create(id, initialRoutesFor(config_, *entry), config_.screens);
    if (snapshot && snapshot->stackId == id) {
        controller->restore(*snapshot, /*animate*/ false);
        if (entry->snapshotRevision() != entry->revision()) applyHostParams(config_, *controller, entry->params());
    }
    hostEntry_ = entry;
    controller_ = controller;
    seenRevision_ = entry->revision();
    hostListener_ = entry->addListener([this] { onHostChanged(); });
    parent->attachChild(entry, controller);
}

void HubNavigatorCore::detach() {
    if (hostListener_) {
        hostListener_();
        hostListener_ = nullptr;
    }
    if (hostEntry_ && controller_) {
        if (const auto owner = hostEntry_->owner()) owner->detachChild(hostEntry_, controller_);
    }
    hostEntry_.reset();
    controller_.reset();
}

bool HubNavigatorCore::reconfigure(HubNavigatorConfig config) {
    const bool same = joined(config.screens) == joined(config_.screens) && config.initialScreen == config_.initialScreen;
    config_ = std::move(config);
    if (same || !hostEntry_) return false;
    const auto entry = hostEntry_;
    detach();
    attach(entry);
    return true;
}

void HubNavigatorCore::onHostChanged() {
    if (!hostEntry_ || !controller_ || hostEntry_->revision() == seenRevision_) return;
    seenRevision_ = hostEntry_->revision();
    // The reaction may replace this core's state (a rebuild); keep the stack alive through it.
    const auto controller = controller_;
    applyHostParams(config_, *controller, hostEntry_->params());
}

}  // namespace hv
