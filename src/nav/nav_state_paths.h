#pragma once
// From a stack's navigation state to its browser path: the state is wrapped into the router's two
// outer routes and put into the canonical nested form of the hub pages before the linking table
// writes it.
//
//   pathOfState(HvRouteTable::instance(), wrapForPath(stack->navState()));   // "/player/7/career"

#include "src/nav/nav_route.h"

namespace hv {

class HvRouteTable;

// "AppContent" holding "Main" holding the state (each a one-route level at index 0).
HvNavState wrapForPath(const HvNavState& stackState);

// Economy pages get their sub-page route, derived from "screen" or "sub".
HvNavState normalizeEconomyRoutes(const HvNavState& state);
// Training and Tactics get their tab route; nested routes naming a section word are resolved.
HvNavState normalizeHubSubScreens(const HvNavState& state);
// Player pages get their section route; "seasonId" is kept on both levels.
HvNavState normalizePlayerRoutes(const HvNavState& state);
// Pages of the players hub that have a top-level path of their own ("TeamStats", "DraftScouting").
HvNavState normalizePlayersHub(const HvNavState& state);

// The four normalisations in that order, then the linking table's path.
std::string pathOfState(const HvRouteTable& table, const HvNavState& wrappedState);

// The focused route, then repeatedly the focused route of its nested state.
const HvRoute* deepestRoute(const HvNavState& state);

}  // namespace hv
