#pragma once
// The value form of the navigation tree: a route is a screen name with its params, optionally the
// nested state of the stack its page hosts and the browser path it was opened from; a state is a list
// of routes and the index of the one in front.
//
//   HvRoute team{.name = "Team", .params = {{"teamId", "5"}},
//                .state = makeNavState({HvRoute{.name = "TeamHeadquarters"}}, 0)};
//   team.toString() == "HvRoute(Team {teamId: 5} > HvNavState(0: [HvRoute(TeamHeadquarters)]))"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// String-keyed route params. Values read from a path are texts unless a parameter codec applies; a key
// may hold null in a parsed route (a query key without "="), never in a stack entry.
using RouteParams = ui::JsonObject;

struct HvNavState;

struct HvRoute {
    std::string name;
    RouteParams params{};
    std::shared_ptr<const HvNavState> state{};  // absent when null
    std::optional<std::string> path{};

    // The routes of the nested state, when there is one with at least one route.
    bool hasNestedRoutes() const;
    std::string toString() const;
    friend bool operator==(const HvRoute& a, const HvRoute& b);
};

struct HvNavState {
    std::vector<HvRoute> routes{};
    std::optional<int> index{};

    // routes[index], or the last route without an index; null when there are no routes or the index is
    // outside them.
    const HvRoute* focused() const;
    std::string toString() const;
    friend bool operator==(const HvNavState& a, const HvNavState& b);
};

std::shared_ptr<const HvNavState> makeNavState(std::vector<HvRoute> routes, std::optional<int> index = {});

// A navigation sent elsewhere by a route definition's redirect.
struct HvRedirect {
    std::string screen;
    RouteParams params{};
    std::string toString() const;
    friend bool operator==(const HvRedirect&, const HvRedirect&) = default;
};

// Params as a stack entry holds them: the entries whose value is null dropped.
RouteParams withoutNullParams(const RouteParams& params);
// `base` overlaid with `top` (keys of `top` win; new keys go to the end).
RouteParams overlayParams(const RouteParams& base, const RouteParams& top);
// The params in the text form of logs: "{teamId: 5, tabs: [a, b]}".
std::string describeParams(const RouteParams& params);
std::string describeValue(const ui::Json& value);

}  // namespace hv
