#pragma once
// A route flattened into one screen name and one params map, so that it can move between the desktop
// and the mobile navigation shells: nested routes become "screen" and "params" entries.
//
//   ResponsiveRouteHandoff::from(Team {teamId: x} > Roster)  -> ("Team", {teamId: x, screen: Roster})

#include <optional>
#include <string>

#include "src/nav/nav_route.h"

namespace hv {

struct ResponsiveRouteHandoff {
    std::string screen;
    std::optional<RouteParams> params{};

    static ResponsiveRouteHandoff from(const HvRoute& route);
    std::string toString() const;
    friend bool operator==(const ResponsiveRouteHandoff&, const ResponsiveRouteHandoff&) = default;
};

}  // namespace hv
