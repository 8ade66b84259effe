#include "src/nav/nav_state_paths.h"

#include <array>
#include <functional>

#include "src/nav/area_routes.h"
#include "src/nav/hub_sub_screens.h"
#include "src/nav/path_building.h"
#include "src/nav/route_table.h"

namespace hv {

namespace {

using RouteRule = std::function<std::optional<HvRoute>(const HvRoute&)>;

HvNavState mapLevel(const HvNavState& state, const RouteRule& rule);

// A route the rule does not take is rebuilt with its nested state normalised the same way.
HvRoute mapRoute(const HvRoute& route, const RouteRule& rule) {
    if (auto replaced = rule(route)) return std::move(*replaced);
    if (!route.state) return route;
    HvRoute rebuilt = route;
    rebuilt.state = std::make_shared<const HvNavState>(mapLevel(*route.state, rule));
    return rebuilt;
}

HvNavState mapLevel(const HvNavState& state, const RouteRule& rule) {
    HvNavState result{.index = state.index};
    result.routes.reserve(state.routes.size());
    for (const HvRoute& route : state.routes) result.routes.push_back(mapRoute(route, rule));
    return result;
}

std::shared_ptr<const HvNavState> single(HvRoute route) {
    return makeNavState({std::move(route)}, 0);
}

bool hasKey(const RouteParams& params, std::string_view key) {
    return params.contains(key);
}

RouteParams without(RouteParams params, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) params.erase(key);
    return params;
}

}  // namespace

HvNavState wrapForPath(const HvNavState& stackState) {
    HvRoute main{.name = "Main", .state = std::make_shared<const HvNavState>(stackState)};
    HvRoute appContent{.name = "AppContent", .state = single(std::move(main))};
    return HvNavState{.routes = {std::move(appContent)}, .index = 0};
}

HvNavState normalizeEconomyRoutes(const HvNavState& state) {
    return mapLevel(state, [](const HvRoute& route) -> std::optional<HvRoute> {
        if (route.name != "Economy") return std::nullopt;
        HvRoute economy = route;
        if (!route.state) {
            economy.state = single(economyRouteFromLink(route.params));
            return economy;
        }
        static constexpr std::array<std::string_view, 4> words = {"overview", "breakdowns", "weekly",
                                                                  "seasons"};
        static constexpr std::array<std::string_view, 4> pages = {"EconomyOverview", "EconomyBreakdowns",
                                                                  "EconomyWeekly", "EconomySeasons"};
        HvNavState nested{.index = route.state->index};
        for (const HvRoute& child : route.state->routes) {
            if (!hasKey(child.params, "sub")) {
                nested.routes.push_back(child);
                continue;
            }
            std::string_view page = pages[0];
            if (const ui::Json& sub = child.params["sub"]; sub.isString()) {
                for (std::size_t i = 0; i < words.size(); ++i) {
                    if (sub.asString() == words[i]) page = pages[i];
                }
            }
            nested.routes.push_back(
                economyRouteFromLink(RouteParams{{"screen", page}, {"params", ui::Json(child.params)}}));
        }
        economy.state = std::make_shared<const HvNavState>(std::move(nested));
        return economy;
    });
}

HvNavState normalizeHubSubScreens(const HvNavState& state) {
    return mapLevel(state, [](const HvRoute& route) -> std::optional<HvRoute> {
        if (route.name == "Player") return route;
        if (route.name != "Training" && route.name != "Tactics") return std::nullopt;
        HvRoute hub = route;
        if (!route.state) {
            hub.state = single(resolveSubScreenRoute(route.name, route.params));
            return hub;
        }
        HvNavState nested{.index = route.state->index};
        for (const HvRoute& child : route.state->routes) {
            if (hasKey(child.params, "sub")) {
                nested.routes.push_back(resolveSubScreenRoute(
                    route.name, RouteParams{{"screen", child.name}, {"params", ui::Json(child.params)}}));
            } else {
                nested.routes.push_back(child);
            }
        }
        hub.state = std::make_shared<const HvNavState>(std::move(nested));
        return hub;
    });
}

HvNavState normalizePlayerRoutes(const HvNavState& state) {
    return mapLevel(state, [](const HvRoute& player) -> std::optional<HvRoute> {
        if (player.name != "Player") return std::nullopt;
        const HvRoute* focused = player.state ? player.state->focused() : nullptr;
        HvRoute section;
        if (!focused) {
            section = playerSectionRoute(player.params);
        } else if (hasKey(focused->params, "sub")) {
            RouteParams link;
            if (focused->name != "Overview") link.set("screen", focused->name);
            link.set("params", ui::Json(focused->params));
            section = playerSectionRoute(link);
        } else {
            section = *focused;
        }
        std::optional<ui::Json> seasonId;
        if (const ui::Json* own = section.params.find("seasonId")) {
            seasonId = *own;
        } else if (const ui::Json* outer = player.params.find("seasonId")) {
            seasonId = *outer;
        }
        RouteParams playerParams = without(player.params, {"sub", "screen", "params", "seasonId"});
        RouteParams sectionParams =
            without(section.params, {"playerId", "sub", "screen", "params", "seasonId"});
        if (seasonId) {
            playerParams.set("seasonId", *seasonId);
            sectionParams.set("seasonId", *seasonId);
        }
        HvRoute sectionRoute{.name = section.name, .params = std::move(sectionParams)};
        HvRoute result{.name = player.name, .params = std::move(playerParams), .path = player.path};
        if (!focused) {
            result.state = single(std::move(sectionRoute));
        } else {
            const auto at = static_cast<std::size_t>(focused - player.state->routes.data());
            HvNavState nested = *player.state;
            nested.routes[at] = std::move(sectionRoute);
            result.state = std::make_shared<const HvNavState>(std::move(nested));
        }
        return result;
    });
}

HvNavState normalizePlayersHub(const HvNavState& state) {
    return mapLevel(state, [](const HvRoute& route) -> std::optional<HvRoute> {
        const HvRoute* focused = route.state ? route.state->focused() : nullptr;
        if (!focused ||
            (route.name != "Players" && route.name != "TeamStats" && route.name != "DraftScouting")) {
            return std::nullopt;
        }
        if (focused->name == "TeamStatistics") return HvRoute{.name = "TeamStats", .params = focused->params};
        if (focused->name == "DraftScouting")
            return HvRoute{.name = "DraftScouting", .params = focused->params};
        if (route.name != "Players") return HvRoute{.name = "Players", .state = route.state};
        return route;
    });
}

std::string pathOfState(const HvRouteTable& table, const HvNavState& wrappedState) {
    HvNavState state = normalizeEconomyRoutes(wrappedState);
    state = normalizeHubSubScreens(state);
    state = normalizePlayerRoutes(state);
    state = normalizePlayersHub(state);
    return pathFromNavState(state, table.linking());
}

const HvRoute* deepestRoute(const HvNavState& state) {
    const HvRoute* route = state.focused();
    while (route && route->hasNestedRoutes()) {
        const HvRoute* next = route->state->focused();
        if (!next) break;
        route = next;
    }
    return route;
}

}  // namespace hv
