#pragma once
// Incoming locations (the start-up address, a link) become navigation states: legacy rewrites, the
// linking table, removal of link-only params and the canonical nested form of hub pages.
//
//   resolveIncomingLink(table, "/match/9?lang=fr&app=1");   // Match {matchId: "9"}
//   HvRouteInformationParser(table).parse({.uri = "/HomeTab/Search?q=abc"}).location;   // "/search?q=abc"

#include <optional>
#include <string>
#include <string_view>

#include "src/nav/nav_route.h"
#include "toolkit/core/json.h"
#include "toolkit/views/route_information.h"

namespace hv {

class HvRouteTable;

// What the router works with: a location text, the navigation id a history entry carried, and the
// parsed state (absent when nothing matched or when the location was built from the navigation).
struct HvNavLocation {
    std::string location;
    std::optional<std::string> navId{};
    std::optional<HvNavState> state{};
};

// Route information as the platform exchanges it: an address and an optional state object.
using RouteInformation = ui::RouteInformation;

std::optional<HvNavState> resolveIncomingLink(const HvRouteTable& table, std::string_view location);

class HvRouteInformationParser {
public:
    explicit HvRouteInformationParser(const HvRouteTable& table) : table_(table) {}

    HvNavLocation parse(const RouteInformation& information) const;
    // The location as an address; the navigation id goes into the state as "hvNavId".
    RouteInformation restore(const HvNavLocation& location) const;

private:
    const HvRouteTable& table_;
};

}  // namespace hv
