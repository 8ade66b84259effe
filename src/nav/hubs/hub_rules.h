#pragma once
// The rules of the club's stack hubs, apart from their views: tab descriptions, the screens each hub's stack
// accepts for the tabs on offer, the current tab and tab presses of Sport City (whose building tabs
// focus the overview page), the request handling of Friendlies and Private Leagues, and which tab the
// Identity and Profile hubs highlight or offer.
//
//   pressSportCityTab(*stack, "Gym");                 // the overview focused on the gym
//   sportCityCurrentTab(*stack);                      // "Gym"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/nav/hubs/hub_tabs.h"
#include "src/nav/nav_route.h"

namespace hv {

class NavigationStackController;

// The hub's default tab when its stack accepts it, else the first screen.
std::string initialScreenAmong(const std::string& defaultTab, const std::vector<std::string>& screens);

// --- Sport City
const std::vector<HubTabSpec>& sportCityTabSpecs();
// "Headquarters", then the overview, the arena and the buildings when the overview tab is available.
std::vector<std::string> sportCityScreens(const CurrentTeamHubTabs& tabs);
// The building a tab focuses ("Gym" -> "gym"), none for the overview, headquarters and arena.
std::optional<std::string> sportCityFocusOfTab(const std::string& tab);
// The tab a focus key shows as current ("hq" -> "Headquarters"), none for an unknown key.
std::optional<std::string> sportCityTabOfFocus(const std::string& focus);
std::string sportCityCurrentTab(const NavigationStackController& stack);
void pressSportCityTab(NavigationStackController& stack, const std::string& tab);

// --- International
// The International tabs in order; a tab whose screen is unreleased is left out.
std::vector<HubTabSpec> internationalTabSpecs();

// --- Public relations
const std::vector<HubTabSpec>& publicRelationsTabSpecs();
// The newspaper's section order (headlines first) among the available tabs.
std::vector<std::string> newspaperSectionOrder(const CurrentTeamHubTabs& tabs);

// --- Manager profile
// Overview, Calendar, MatchHistory, Achievements, and Chat on another manager's profile.
std::vector<HubTabSpec> profileTabSpecs(bool ownProfile);
const std::vector<std::string>& profileScreens();
// Without the account area: the "userId" param (a text) or the signed-in user decides.
bool isOwnProfileByDefault(const RouteParams& params, const std::optional<std::string>& signedInUserId);
// With the account area before its data arrives: a missing "userId" means one's own profile.
bool isOwnProfileByAccount(const RouteParams& params, const std::optional<std::string>& signedInUserId);

// --- Friendlies
const std::vector<HubTabSpec>& friendliesTabSpecs();

struct FriendliesDestination {
    std::string screen;
    std::optional<std::string> sub;

    // "Scrimmages:find", "PickupGames:".
    std::string key() const { return screen + ":" + sub.value_or(""); }
    friend bool operator==(const FriendliesDestination&, const FriendliesDestination&) = default;
};

// A shortcut name ("ScrimmageOffers") or a tab screen with the given section; none for anything else.
std::optional<FriendliesDestination> friendliesDestinationOf(const std::string& name,
                                                             const std::optional<std::string>& sub);

// The requests of one host entry: where the hub was opened and the last request applied, so that a
// request identical to the last one does nothing.
class FriendliesRequests {
public:
    // `pendingState` is the host entry's pending nested state (may be null).
    FriendliesRequests(const RouteParams& hostParams, const std::shared_ptr<const HvNavState>& pendingState);

    const std::optional<FriendliesDestination>& openedOn() const { return openedOn_; }
    const std::optional<std::string>& lastAppliedKey() const { return lastKey_; }

    // The destination to apply for the params, remembered as applied; none when there is nothing new.
    std::optional<FriendliesDestination> next(const RouteParams& params,
                                              const std::function<bool(const std::string&)>& isAvailable);
    std::vector<HvRoute> initialRoutes(const RouteParams& params,
                                       const std::function<bool(const std::string&)>& isAvailable);
    void onRequest(NavigationStackController& stack, const RouteParams& params,
                   const std::function<bool(const std::string&)>& isAvailable);

private:
    std::optional<FriendliesDestination> requested(const RouteParams& params) const;

    std::optional<FriendliesDestination> openedOn_;
    std::optional<std::string> lastKey_;
};

// --- Transfer market, identity, private leagues
const std::vector<HubTabSpec>& transferMarketTabSpecs();
// Every market screen, "Bids" only while its tab is available.
std::vector<std::string> transferMarketScreens(const CurrentTeamHubTabs& tabs);
const std::vector<HubTabSpec>& identityTabSpecs();
const std::vector<std::string>& identityScreens();
// The jersey editor highlights "Jersey"; every other identity page "TeamInfo".
std::string identitySelectedTab(const std::string& topScreen);
const std::vector<HubTabSpec>& privateLeaguesTabSpecs();
const std::vector<std::string>& privateLeaguesScreens();
// Replaces the top page with the requested screen when the stack accepts it and it is not on top.
void applyPrivateLeaguesRequest(NavigationStackController& stack, const RouteParams& params);

}  // namespace hv
