#pragma once
// The route table: the route definitions and the URL linking table, one read-only instance for the
// whole client, built whole on first use.
//
//   const HvRouteTable& table = HvRouteTable::instance();
//   table.find("Match")->selfRevealing;                          // true
//   table.synthesizeNestedState({"Club"}, {});                   // TeamInfo {}

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/nav/linking.h"
#include "src/nav/nav_route.h"
#include "src/nav/route_defs.h"

namespace hv {

class HvRouteTable {
public:
    static const HvRouteTable& instance();

    HvRouteTable();
    HvRouteTable(const HvRouteTable&) = delete;
    HvRouteTable& operator=(const HvRouteTable&) = delete;

    const std::vector<HvRouteDef>& routeDefs() const { return routeDefs_; }
    const HvRouteDef* find(std::string_view name) const;
    // Every definition's name, in table order.
    const std::vector<std::string>& routeNames() const { return routeNames_; }
    const PathConfigScreens& mainLinkingScreens() const { return mainLinkingScreens_; }
    const LinkingOptions& linking() const { return *linking_; }

    // The nested state of a hub for a chain of screen names (from the root stack down) and its params:
    // one route at index 0, or nothing when the chain has no nested screen to open.
    std::optional<HvNavState> synthesizeNestedState(const std::vector<std::string>& screenPath,
                                                    const RouteParams& params) const;

private:
    std::vector<HvRouteDef> routeDefs_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::vector<std::string> routeNames_;
    PathConfigScreens mainLinkingScreens_;
    std::unique_ptr<LinkingOptions> linking_;
};

}  // namespace hv
