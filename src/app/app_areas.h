#pragma once
// The client's app areas and their registration: every area contributes its screens to
// HvScreenRegistry under fixed keys (the screen name, or navigator + "/" + screen), in a fixed area
// order. Screens whose area is not written yet are registered as placeholders, so links and the router
// already open them. The area table also answers which areas a link needs.
//
//   registerAppModules();                          // once, by the boot step "modules"
//   areasForTarget("Players", {{"screen", "Roster"}});   // {AppArea::players}

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/nav/nav_route.h"

namespace hv {

enum class AppArea {
    team,
    players,
    player,
    tactics,
    trainings,
    league,
    leagueBoards,
    competition,
    country,
    navHubs,
    sportCity,
    editors,
    people,
    marketEconomy,
    account,
    hqHistory,
    hqActivity,
    teamShared,
    community,
    match,
};

// Every area in declaration (and registration) order.
const std::vector<AppArea>& allAppAreas();
// "AppArea." and the value's name.
std::string appAreaText(AppArea area);

// The screen keys an area registers, in table order.
const std::vector<std::string>& appAreaRoutes(AppArea area);

// The areas the screen and, when the params name a "screen", the nested screen belong to.
std::set<AppArea> areasForTarget(const std::string& screen, const RouteParams& params = {});

// Registers every area's screens (and "Home") and installs the cross-area hooks; only the first call
// in the process does anything.
void registerAppModules();
// How many times the registration ran (tests).
int appModuleRegistrations();

}  // namespace hv
