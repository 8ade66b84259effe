#include "src/nav/route_conversions.h"

#include <array>
#include <string_view>

#include "src/nav/pinned_screen_keys.h"
#include "src/nav/responsive_route_handoff.h"

namespace hv {

namespace {

// The focused route as the hand-off reads it: the first route without an index, none out of range.
const HvRoute* handoffChild(const HvRoute& route) {
    if (!route.state || route.state->routes.empty()) return nullptr;
    const int index = route.state->index.value_or(0);
    if (index < 0 || static_cast<std::size_t>(index) >= route.state->routes.size()) return nullptr;
    return &route.state->routes[static_cast<std::size_t>(index)];
}

std::optional<std::string> textParam(const HvRoute& route, std::string_view key) {
    const ui::Json& value = route.params[key];
    if (!value.isString()) return std::nullopt;
    return value.asString();
}

std::optional<std::string> pinCandidate(const HvRoute& route) {
    const std::string& screen = route.name;
    if (screen == "DraftScouting") return "Players.DraftScouting";
    if (screen == "TeamStats") {
        const ui::Json& sub = route.params["sub"];
        if (sub.isString()) {
            for (std::string_view history : {"overview", "legacy", "careers", "rivalry"}) {
                if (sub.asString() == history) return "Club.History";
            }
        }
        if (textParam(route, "table") == "minutes") return "Training.Minutes";
        return "Players.TeamStatistics";
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> overviewScreens = {{
        {"Overview", "OverviewHome"},
        {"Schedule", "OverviewSchedule"},
        {"OverviewStatistics", "OverviewStatistics"},
        {"OverviewHistory", "OverviewHistory"},
        {"OverviewTrophies", "OverviewTrophies"},
        {"OverviewNews", "OverviewNews"},
        {"OverviewJersey", "OverviewJersey"},
        {"EditTeamInfo", "EditTeamInfo"},
        {"LogoEditor", "EditTeamInfo"},
        {"BannerEditor", "EditTeamInfo"},
    }};
    for (const auto& [name, mapped] : overviewScreens) {
        if (screen == name) return "Overview." + std::string(mapped);
    }
    for (std::string_view community : {"Community", "Bookmarks", "Achievements", "Forums", "LiveActivity"}) {
        if (screen == community) return "Community." + screen;
    }
    const auto leaf = focusedLeafName(route);
    if (screen == "Competition" || screen == "CompetitionEdition") {
        if (!leaf) return std::nullopt;
        return "League." + *leaf;
    }
    if (screen == "Training") return "Tactics.Trainings";
    if (screen == "Tactics" || screen == "TacticEditor") return "Tactics.Tactics";
    if (screen == "Friendlies") return "Scrimmages." + leaf.value_or("Scrimmages");
    if (screen == "Country" && leaf) {
        if (const auto countryId = textParam(route, "countryId"))
            return "Country." + *leaf + "@" + *countryId;
    }
    if (!screen.empty() && leaf && !leaf->empty()) return screen + "." + *leaf;
    return std::nullopt;
}

}  // namespace

HvNavState navStateOfSnapshot(const StackSnapshot& snapshot) {
    HvNavState state;
    for (const EntrySnapshot& entry : snapshot.entries) {
        HvRoute route{.name = entry.screen, .params = entry.params, .path = entry.path};
        if (entry.child) route.state = std::make_shared<const HvNavState>(navStateOfSnapshot(*entry.child));
        state.routes.push_back(std::move(route));
    }
    state.index = static_cast<int>(state.routes.size()) - 1;
    return state;
}

std::optional<RouteParams> nestedParamsOf(const HvRoute& route) {
    std::optional<RouteParams> own;
    if (!route.params.empty()) own = route.params;
    const HvRoute* child = handoffChild(route);
    if (!child) return own;
    RouteParams flattened = own.value_or(RouteParams{});
    flattened.set("screen", child->name);
    if (auto childParams = nestedParamsOf(*child)) {
        flattened.set("params", ui::Json(std::move(*childParams)));
    } else {
        flattened.erase("params");
    }
    return flattened;
}

std::optional<std::string> focusedLeafName(const HvRoute& route) {
    if (route.hasNestedRoutes()) {
        const HvRoute* current = route.state->focused();
        while (current && current->hasNestedRoutes()) {
            const HvRoute* next = current->state->focused();
            if (!next) break;
            current = next;
        }
        if (current) return current->name;
    }
    return textParam(route, "screen");
}

std::optional<std::string> pinKeyOfRoute(const HvRoute& route) {
    const auto candidate = pinCandidate(route);
    if (!candidate) return std::nullopt;
    return validPinnedScreenKey(*candidate);
}

std::optional<std::string> teamIdOfRoute(const HvRoute& route) {
    if (route.name != "Team") return std::nullopt;
    return textParam(route, "teamId");
}

std::optional<std::string> competitionIdOfRoute(const HvRoute& route) {
    if (route.name != "Competition" && route.name != "CompetitionEdition") return std::nullopt;
    return textParam(route, "competitionId");
}

ResponsiveRouteHandoff ResponsiveRouteHandoff::from(const HvRoute& route) {
    return ResponsiveRouteHandoff{.screen = route.name, .params = nestedParamsOf(route)};
}

std::string ResponsiveRouteHandoff::toString() const {
    return "ResponsiveRouteHandoff(" + screen + ", " +
           (params ? describeParams(*params) : std::string("null")) + ")";
}

}  // namespace hv
