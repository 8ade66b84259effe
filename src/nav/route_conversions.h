#pragma once
// Conversions of navigation states and small facts the app navigation derives from the route in
// front: its team, its competition and the sidebar pin that matches it.
//
//   nestedParamsOf(Team {teamId: x} > Roster)   -> {teamId: x, screen: Roster}
//   pinKeyOfRoute(League > Draft)                -> "League.Draft"

#include <optional>
#include <string>

#include "src/nav/nav_route.h"
#include "src/nav/stack_snapshot.h"

namespace hv {

// One route per entry snapshot (children converted the same way), the last one focused.
HvNavState navStateOfSnapshot(const StackSnapshot& snapshot);

// The route's params with its nested routes flattened into "screen" and "params"; nothing for a
// route without params and without nested routes.
std::optional<RouteParams> nestedParamsOf(const HvRoute& route);

// The name of the deepest focused nested route, else params "screen" when it is a text.
std::optional<std::string> focusedLeafName(const HvRoute& route);

std::optional<std::string> pinKeyOfRoute(const HvRoute& route);
std::optional<std::string> teamIdOfRoute(const HvRoute& route);
std::optional<std::string> competitionIdOfRoute(const HvRoute& route);

}  // namespace hv
