#pragma once
// Route definitions: every screen the root stack can hold, with its nested screens, its presentation
// flags and, for retired or layout-dependent screens, the redirect that sends a navigation elsewhere.
//
//   const HvRouteDef* def = HvRouteTable::instance().find("Overview");
//   def->redirect({}, RedirectContext{.desktop = true});   // -> Players {}

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/nav/nav_route.h"

namespace hv {

struct RedirectContext {
    bool desktop = true;  // the desktop layout, not the mobile tab shell, is active
};

using RouteRedirect =
    std::function<std::optional<HvRedirect>(const RouteParams& params, const RedirectContext&)>;

struct HvRouteDef {
    std::string name;
    RouteRedirect redirect{};            // absent for most screens
    bool clubOnly = false;               // needs a managed club
    bool transparent = false;            // drawn over the page below, not a stack level
    bool selfRevealing = false;          // stages its own loading reveal
    std::vector<std::string> screens{};  // nested screens, in order
    std::optional<std::string> initialScreen{};
};

// Every definition, in table order.
std::vector<HvRouteDef> buildRouteDefs();

}  // namespace hv
