#pragma once
// The child stack of a hub page: created when the hub is mounted under its host entry (from the
// snapshot the host keeps, or from the host's params), attached to that entry so paths and back
// navigation see it, kept in step with new host params, and detached (leaving a snapshot on the host)
// when the hub goes. No views here: HvHubNavigator drives it.
//
//   HubNavigatorCore core({.name = "PR", .screens = {"News", "Headlines"}, .initialScreen = "News"});
//   core.setHost(entry);            // core.controller() is the child stack, id entry->key() + ">PR"
//   core.detach();                  // the entry keeps the snapshot for the next mount

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/nav/nav_route.h"
#include "toolkit/core/listenable.h"

namespace hv {

class NavigationStackController;
class StackEntry;

struct HubNavigatorConfig {
    std::string name;
    std::vector<std::string> screens{};
    std::string initialScreen;
    // Routes of a fresh child stack computed from the host params.
    std::function<std::vector<HvRoute>(const RouteParams& hostParams)> initialRoutes = nullptr;
    // Replaces the default reaction to new host params.
    std::function<void(NavigationStackController& stack, const RouteParams& hostParams)> onRequest = nullptr;
};

class HubNavigatorCore {
public:
    explicit HubNavigatorCore(HubNavigatorConfig config) : config_(std::move(config)) {}
    ~HubNavigatorCore() { detach(); }
    HubNavigatorCore(const HubNavigatorCore&) = delete;
    HubNavigatorCore& operator=(const HubNavigatorCore&) = delete;

    // Attaches to the entry (detaching from another one first); nothing when it is already the host.
    void setHost(const std::shared_ptr<StackEntry>& entry);
    // Takes the new configuration; a fresh child stack when the screens or the initial screen changed.
    // Answers whether the child stack was rebuilt.
    bool reconfigure(HubNavigatorConfig config);
    void detach();

    const std::shared_ptr<NavigationStackController>& controller() const { return controller_; }
    const std::shared_ptr<StackEntry>& hostEntry() const { return hostEntry_; }
    const HubNavigatorConfig& config() const { return config_; }

    // The routes a fresh child stack starts with for that host entry.
    static std::vector<HvRoute> initialRoutesFor(const HubNavigatorConfig& config, const StackEntry& host);
    // The default reaction to new host params (or the configuration's own).
    static void applyHostParams(const HubNavigatorConfig& config, NavigationStackController& stack,
                                const RouteParams& params);

private:
    void attach(const std::shared_ptr<StackEntry>& entry);
    void onHostChanged();

    HubNavigatorConfig config_;
    std::shared_ptr<NavigationStackController> controller_;
    std::shared_ptr<StackEntry> hostEntry_;
    std::int64_t seenRevision_ = -1;
    ui::Remover hostListener_;
};

}  // namespace hv
