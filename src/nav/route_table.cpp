#include "src/nav/route_table.h"

#include "src/nav/area_routes.h"
#include "src/nav/hub_sub_screens.h"

namespace hv {

const HvRouteTable& HvRouteTable::instance() {
    static const HvRouteTable table;
    return table;
}

HvRouteTable::HvRouteTable()
    : routeDefs_(buildRouteDefs()),
      mainLinkingScreens_(buildMainLinkingScreens()),
      linking_(buildLinkingOptions(mainLinkingScreens_)) {
    for (std::size_t i = 0; i < routeDefs_.size(); ++i) {
        byName_[routeDefs_[i].name] = i;
        routeNames_.push_back(routeDefs_[i].name);
    }
}

const HvRouteDef* HvRouteTable::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &routeDefs_[found->second];
}

std::optional<HvNavState> HvRouteTable::synthesizeNestedState(const std::vector<std::string>& path,
                                                              const RouteParams& params) const {
    const auto single = [](HvRoute route) { return HvNavState{.routes = {std::move(route)}, .index = 0}; };
    if (path.size() == 1 && path.front() == "Player") return single(playerSectionRoute(params));
    if (!path.empty() && (path.back() == "Training" || path.back() == "Tactics") &&
        path.front() != "Player") {
        return single(resolveSubScreenRoute(path.back(), params));
    }
    if (!path.empty() && path.back() == "Economy") return single(economyRouteFromLink(params));

    const PathConfig* entry = path.empty() ? nullptr : mainLinkingScreens_.find(path.front());
    for (std::size_t i = 1; entry && i < path.size(); ++i) {
        entry = entry->screens ? entry->screens->find(path[i]) : nullptr;
    }

    const auto extended = [&](const std::string& screen) {
        std::vector<std::string> longer = path;
        longer.push_back(screen);
        return longer;
    };
    if (const ui::Json& screen = params["screen"]; screen.isString()) {
        const ui::Json& nested = params["params"];
        RouteParams childParams = nested.isObject() ? nested.asObject() : RouteParams{};
        auto state = synthesizeNestedState(extended(screen.asString()), childParams);
        return single(
            HvRoute{.name = screen.asString(),
                    .params = std::move(childParams),
                    .state = state ? std::make_shared<const HvNavState>(std::move(*state)) : nullptr});
    }
    if (entry && entry->screens && entry->initialRouteName) {
        auto state = synthesizeNestedState(extended(*entry->initialRouteName), {});
        return single(
            HvRoute{.name = *entry->initialRouteName,
                    .state = state ? std::make_shared<const HvNavState>(std::move(*state)) : nullptr});
    }
    return std::nullopt;
}

}  // namespace hv
