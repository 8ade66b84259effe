#pragma once
// Route shapes of the app areas that the navigation reads and writes: the section of a player page,
// the economy sub-page of a link, the club pages, and the params of match and team links.
//
//   playerSectionRoute({{"sub", "seasons"}, {"seasonId", "s9"}})  -> Career {seasonId: "s9"}
//   resolveClubRoute({{"screen", "News"}})                          -> PR {screen: News, params: {}}

#include <optional>
#include <string>

#include "src/nav/nav_route.h"

namespace hv {

// The section page of a player ("Overview", "Career", "History", "Training") from "screen" or the
// section word "sub", with the inner params (or "params" when it is a map) minus the navigation keys.
HvRoute playerSectionRoute(const RouteParams& params);

// The economy sub-page of a link: "screen" when it names one, else the page of "sub" (overview,
// breakdowns, weekly, seasons), else the overview.
HvRoute economyRouteFromLink(const RouteParams& params);

// Where an old club page lives now: statistics and history in "TeamStats", news and the fan survey in
// "PR", everything else in the "Players" hub. Never fails.
HvRedirect resolveClubRoute(const RouteParams& params);

// {"matchId": id}; nothing without an id.
std::optional<RouteParams> matchRouteParams(const std::optional<std::string>& matchId);

struct TeamRouteArgs {
    std::optional<std::string> teamId{};
    std::optional<std::string> teamName{};
    std::optional<std::string> teamLogo{};
    std::optional<std::string> teamBanner{};
    std::optional<std::string> countryId{};
    std::optional<std::string> teamType{};
    std::string tab = "Overview";
};

// The params of a team page on one of its headquarters tabs; nothing without a team id. Absent
// details are left out.
std::optional<RouteParams> teamRouteParams(const TeamRouteArgs& args);

}  // namespace hv
