#pragma once
// Compact text of navigation states for tables of cases: each level's routes, the focused one of a
// level with several routes marked "*", the focused route's nested state after " > ".
//
//   "AppContent > Main > Team {teamId: 5} > TeamHeadquarters > [Overview, Roster*]"

#include <string>

#include "src/nav/nav_route.h"
#include "src/nav/stack_controller.h"

namespace hv::testing {

inline std::string routeText(const HvRoute& route) {
    return route.params.empty() ? route.name : route.name + " " + describeParams(route.params);
}

inline std::string chain(const HvNavState& state) {
    std::string text;
    const HvRoute* focused = state.focused();
    if (state.routes.size() == 1) {
        text = routeText(state.routes.front());
    } else {
        text = "[";
        for (std::size_t i = 0; i < state.routes.size(); ++i) {
            if (i) text += ", ";
            text += routeText(state.routes[i]) + (&state.routes[i] == focused ? "*" : "");
        }
        text += "]";
    }
    if (focused && focused->hasNestedRoutes()) text += " > " + chain(*focused->state);
    return text;
}

inline std::string chain(const std::optional<HvNavState>& state) {
    return state ? chain(*state) : "(nothing)";
}

// The screens of a stack, bottom first: "Home, Player {playerId: 7}".
inline std::string screensOf(const NavigationStackController& stack) {
    std::string text;
    for (const auto& entry : stack.entries()) {
        if (!text.empty()) text += ", ";
        text += entry->params().empty() ? entry->screen()
                                        : entry->screen() + " " + describeParams(entry->params());
    }
    return text;
}

}  // namespace hv::testing
