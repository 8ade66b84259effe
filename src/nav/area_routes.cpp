#include "src/nav/area_routes.h"

#include <array>
#include <string_view>

namespace hv {

namespace {

RouteParams innerParams(const RouteParams& params) {
    const ui::Json& nested = params["params"];
    return nested.isObject() ? nested.asObject() : params;
}

bool isOneOf(const ui::Json& value, std::initializer_list<std::string_view> names) {
    if (!value.isString()) return false;
    for (std::string_view name : names) {
        if (value.asString() == name) return true;
    }
    return false;
}

RouteParams without(RouteParams params, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) params.erase(key);
    return params;
}

}  // namespace

HvRoute playerSectionRoute(const RouteParams& params) {
    const RouteParams inner = innerParams(params);
    std::string screen = "Overview";
    if (isOneOf(params["screen"], {"Overview", "Career", "History", "Training"})) {
        screen = params["screen"].asString();
    } else if (const ui::Json& sub = inner["sub"]; sub.isString()) {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> sections = {{
            {"overview", "Overview"},
            {"career", "Career"},
            {"history", "History"},
            {"training", "Training"},
            {"estimate", "Overview"},
            {"seasons", "Career"},
            {"market", "Overview"},
        }};
        for (const auto& [word, section] : sections) {
            if (sub.asString() == word) screen = std::string(section);
        }
    }
    RouteParams routeParams = without(inner, {"playerId", "screen", "params", "sub"});
    if (const ui::Json* season = params.find("seasonId")) routeParams.set("seasonId", *season);
    return HvRoute{.name = std::move(screen), .params = std::move(routeParams)};
}

HvRoute economyRouteFromLink(const RouteParams& params) {
    static constexpr std::array<std::string_view, 4> pages = {"EconomyOverview", "EconomyBreakdowns",
                                                              "EconomyWeekly", "EconomySeasons"};
    static constexpr std::array<std::string_view, 4> words = {"overview", "breakdowns", "weekly", "seasons"};
    const RouteParams inner = innerParams(params);
    std::string screen(pages[0]);
    if (isOneOf(params["screen"], {pages[0], pages[1], pages[2], pages[3]})) {
        screen = params["screen"].asString();
    } else if (const ui::Json& sub = inner["sub"]; sub.isString()) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (sub.asString() == words[i]) screen = std::string(pages[i]);
        }
    }
    return HvRoute{.name = std::move(screen), .params = without(inner, {"screen", "params", "sub"})};
}

HvRedirect resolveClubRoute(const RouteParams& params) {
    const ui::Json& screenValue = params["screen"];
    const std::string screen = screenValue.isString() ? screenValue.asString() : "TeamInfo";
    RouteParams rest = without(params, {"screen", "params"});
    if (const ui::Json& nested = params["params"]; nested.isObject()) {
        for (const auto& [key, value] : nested.asObject()) rest.set(key, value);
    }
    if (screen == "Statistics") return {"TeamStats", std::move(rest)};
    if (screen == "History") {
        if (!rest.contains("sub")) rest.set("sub", "overview");
        return {"TeamStats", std::move(rest)};
    }
    const std::string hub = screen == "News" || screen == "FanSurvey" ? "PR" : "Players";
    return {hub, RouteParams{{"screen", screen}, {"params", ui::Json(std::move(rest))}}};
}

std::optional<RouteParams> matchRouteParams(const std::optional<std::string>& matchId) {
    if (!matchId || matchId->empty()) return std::nullopt;
    return RouteParams{{"matchId", *matchId}};
}

std::optional<RouteParams> teamRouteParams(const TeamRouteArgs& args) {
    if (!args.teamId || args.teamId->empty()) return std::nullopt;
    RouteParams params{{"teamId", *args.teamId}};
    const auto put = [&](std::string_view key, const std::optional<std::string>& value) {
        if (value) params.set(key, *value);
    };
    put("teamName", args.teamName);
    put("teamLogo", args.teamLogo);
    put("teamBanner", args.teamBanner);
    put("countryId", args.countryId);
    put("teamType", args.teamType);
    params.set("screen", "TeamHeadquarters");
    params.set("params", ui::Json(RouteParams{{"screen", args.tab}, {"tab", args.tab}}));
    return params;
}

}  // namespace hv
