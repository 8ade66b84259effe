#include "src/nav/hubs/hub_rules.h"

#include <algorithm>
#include <utility>

#include "src/nav/linking.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"

namespace hv {

namespace {

ScreenIcon glyph(std::string name) { return ScreenIcon{.kind = ScreenIcon::Kind::glyph, .name = std::move(name)}; }
ScreenIcon art(std::string name) { return ScreenIcon{.kind = ScreenIcon::Kind::art, .name = std::move(name)}; }

std::optional<std::string> textAt(const RouteParams& params, const std::string& key) {
    const ui::Json& value = params[key];
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}

const std::vector<std::pair<std::string, std::string>>& tabFocusKeys() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Gym", "gym"}, {"TrainingCourt", "trainingCourt"}, {"Health", "health"}, {"TvRadio", "tvRadio"},
        {"Store", "store"}};
    return table;
}

}  // namespace

std::string initialScreenAmong(const std::string& defaultTab, const std::vector<std::string>& screens) {
    if (std::find(screens.begin(), screens.end(), defaultTab) != screens.end() || screens.empty()) return defaultTab;
    return screens.front();
}

// --- Sport City

const std::vector<HubTabSpec>& sportCityTabSpecs() {
    static const std::vector<HubTabSpec> tabList = {
        {.screen = "Sportcity", .labelKey = "shared.overviewUpper"},
        {.screen = "Headquarters", .labelKey = "shared.hq"},
        {.screen = "Arena", .labelKey = "team.arena"},
        {.screen = "Gym", .labelKey = "shared.gymUpper"},
        {.screen = "TrainingCourt", .labelKey = "shared.trCourtUpper"},
        {.screen = "Health", .labelKey = "shared.healthUpper"},
        {.screen = "TvRadio", .labelKey = "shared.tvRadioUpperSlash"},
        {.screen = "Store", .labelKey = "shared.storeUpper"},
    };
    return tabList;
}

std::vector<std::string> sportCityScreens(const CurrentTeamHubTabs& tabs) {
    std::vector<std::string> screens = {"Headquarters"};
    if (tabs.isAvailable("Sportcity")) {
        for (const char* s : {"Sportcity", "Arena", "Gym", "TrainingCourt", "Health", "TvRadio", "Store"}) {
            screens.emplace_back(s);
        }
    }
    return screens;
}

std::optional<std::string> sportCityFocusOfTab(const std::string& tab) {
    for (const auto& [t, focus] : tabFocusKeys()) {
        if (t == tab) return focus;
    }
    return std::nullopt;
}

std::optional<std::string> sportCityTabOfFocus(const std::string& focus) {
    if (focus == "arena") return "Arena";
    if (focus == "hq") return "Headquarters";
    for (const auto& [tab, f] : tabFocusKeys()) {
        if (f == focus) return tab;
    }
    return std::nullopt;
}

std::string sportCityCurrentTab(const NavigationStackController& stack) {
    const auto& top = stack.topEntry();
    if (top->screen() != "Sportcity") return top->screen();
    if (const auto focus = textAt(top->params(), "focus")) {
        if (auto tab = sportCityTabOfFocus(*focus)) return *tab;
    }
    return "Sportcity";
}

void pressSportCityTab(NavigationStackController& stack, const std::string& tab) {
    const auto top = stack.topEntry();
    const std::optional<std::string> focus = sportCityFocusOfTab(tab);
    if (!focus) {
        if (tab == top->screen()) {
            if (tab == "Sportcity") {
                RouteParams params;
                for (const auto& [key, value] : top->params()) {
                    if (key != "focus") params.set(key, value);
                }
                setScreenParams(stack, top->key(), params);
            }
            return;
        }
        stack.popTo(tab, tab == "Sportcity" ? std::optional<RouteParams>(RouteParams{}) : std::nullopt, nullptr,
                    /*hubTab*/ true);
        return;
    }
    if (tab == top->screen()) return;
    if (top->screen() == "Sportcity") {
        stack.setParams(top->key(), RouteParams{{"focus", *focus}});
        return;
    }
    stack.popTo("Sportcity", RouteParams{{"focus", *focus}}, nullptr, /*hubTab*/ true);
}

// --- International

std::vector<HubTabSpec> internationalTabSpecs() {
    // Icons are code points of the icon font (inactive, active).
    struct Tab {
        const char* screen;
        const char* labelKey;
        int icon;
        int activeIcon;
    };
    static const Tab tabs[] = {
        {"InternationalOverview", "shared.overviewUpper", 60608, 60604},
        {"InternationalRankings", "shared.rankings", 60902, 60901},
        {"InternationalCountryRace", "shared.countryRaceUpper", 61073, 61072},
        {"InternationalCompetitions", "shared.competitionsUpper", 61187, 61186},
        {"InternationalNationalTeams", "shared.teams", 60434, 60433},
        {"InternationalHistory", "shared.historyUpper", 61151, 61150},
    };
    const std::vector<std::string> released = internationalScreens();
    std::vector<HubTabSpec> tabList;
    for (const Tab& tab : tabs) {
        if (std::find(released.begin(), released.end(), tab.screen) == released.end()) continue;
        tabList.push_back({.screen = tab.screen,
                         .labelKey = tab.labelKey,
                         .icon = ScreenIcon{.kind = ScreenIcon::Kind::glyph, .name = std::to_string(tab.icon)}});
    }
    return tabList;
}

// --- Public relations

const std::vector<HubTabSpec>& publicRelationsTabSpecs() {
    static const std::vector<HubTabSpec> tabList = {
        {.screen = "News", .labelKey = "team.teamPressRoom"},
        {.screen = "FanSurvey", .labelKey = "other.fanSurveyUpper"},
        {.screen = "Headlines", .labelKey = "shared.headlinesUpper"},
    };
    return tabList;
}

std::vector<std::string> newspaperSectionOrder(const CurrentTeamHubTabs& tabs) {
    std::vector<std::string> order;
    for (const char* s : {"Headlines", "News", "FanSurvey"}) {
        if (tabs.isAvailable(s)) order.emplace_back(s);
    }
    return order;
}

// --- Manager profile

std::vector<HubTabSpec> profileTabSpecs(bool ownProfile) {
    std::vector<HubTabSpec> tabList = {
        {.screen = "Overview", .labelKey = "shared.overviewUpper", .icon = glyph("person-circle-outline")},
        {.screen = "Calendar", .labelKey = "shared.calendarUpper"},
        {.screen = "MatchHistory", .labelKey = "shared.matchHistoryUpper"},
        {.screen = "Achievements", .labelKey = "shared.achievementsUpper"},
    };
    if (!ownProfile) {
        tabList.push_back({.screen = "Chat", .labelKey = "shared.chatUpper", .icon = glyph("chatbubble-ellipses-outline")});
    }
    return tabList;
}

const std::vector<std::string>& profileScreens() {
    static const std::vector<std::string> screens = {"Overview", "Achievements", "Calendar", "MatchHistory", "Chat"};
    return screens;
}

bool isOwnProfileByDefault(const RouteParams& params, const std::optional<std::string>& signedInUserId) {
    const std::optional<std::string> userId = textAt(params, "userId") ? textAt(params, "userId") : signedInUserId;
    return userId && !userId->empty() && userId == signedInUserId;
}

bool isOwnProfileByAccount(const RouteParams& params, const std::optional<std::string>& signedInUserId) {
    const std::optional<std::string> userId = textAt(params, "userId") ? textAt(params, "userId") : signedInUserId;
    return userId && signedInUserId && *userId == *signedInUserId;
}

// --- Friendlies

const std::vector<HubTabSpec>& friendliesTabSpecs() {
    static const std::vector<HubTabSpec> tabList = {
        {.screen = "Scrimmages", .labelKey = "other.scrimmages"},
        {.screen = "PickupGames", .labelKey = "team.pickupGames"},
    };
    return tabList;
}

std::optional<FriendliesDestination> friendliesDestinationOf(const std::string& name,
                                                             const std::optional<std::string>& sub) {
    if (name.empty()) return std::nullopt;
    if (name == "ScrimmageFind") return FriendliesDestination{"Scrimmages", "find"};
    if (name == "ScrimmageOffers") return FriendliesDestination{"Scrimmages", "invites"};
    if (name == "PickupFind") return FriendliesDestination{"PickupGames", "find"};
    if (name == "PickupInvitations") return FriendliesDestination{"PickupGames", "invites"};
    if (name == "Scrimmages" || name == "PickupGames") return FriendliesDestination{name, sub};
    return std::nullopt;
}

std::optional<FriendliesDestination> FriendliesRequests::requested(const RouteParams& params) const {
    const std::optional<std::string> screen = textAt(params, "screen");
    std::optional<std::string> sub;
    if (const ui::Json& nested = params["params"]; nested.isObject()) sub = textAt(nested.asObject(), "sub");
    std::optional<FriendliesDestination> dest = screen ? friendliesDestinationOf(*screen, sub) : std::nullopt;
    return dest ? dest : openedOn_;
}

FriendliesRequests::FriendliesRequests(const RouteParams& hostParams,
                                       const std::shared_ptr<const HvNavState>& pendingState) {
    if (const auto screen = textAt(hostParams, "screen")) {
        openedOn_ = friendliesDestinationOf(*screen, std::nullopt);
    } else if (pendingState && !pendingState->routes.empty()) {
        const int index = pendingState->index.value_or(0);
        if (index >= 0 && index < static_cast<int>(pendingState->routes.size())) {
            openedOn_ = friendliesDestinationOf(pendingState->routes[static_cast<std::size_t>(index)].name, std::nullopt);
        }
    }
    if (!openedOn_ || !openedOn_->sub) {
        if (const auto current = requested(hostParams)) lastKey_ = current->key();
    }
}

std::optional<FriendliesDestination> FriendliesRequests::next(
    const RouteParams& params, const std::function<bool(const std::string&)>& isAvailable) {
    const std::optional<FriendliesDestination> dest = requested(params);
    if (!dest || (isAvailable && !isAvailable(dest->screen)) || dest->key() == lastKey_) return std::nullopt;
    lastKey_ = dest->key();
    return dest;
}

std::vector<HvRoute> FriendliesRequests::initialRoutes(const RouteParams& params,
                                                       const std::function<bool(const std::string&)>& isAvailable) {
    if (lastKey_) return {};
    const auto dest = next(params, isAvailable);
    if (!dest) return {};
    return {HvRoute{.name = dest->screen, .params = dest->sub ? RouteParams{{"sub", *dest->sub}} : RouteParams{}}};
}

void FriendliesRequests::onRequest(NavigationStackController& stack, const RouteParams& params,
                                   const std::function<bool(const std::string&)>& isAvailable) {
    const auto dest = next(params, isAvailable);
    if (!dest) return;
    stack.replace(dest->screen, dest->sub ? std::optional<RouteParams>(RouteParams{{"sub", *dest->sub}}) : std::nullopt);
}

// --- Transfer market, identity, private leagues

const std::vector<HubTabSpec>& transferMarketTabSpecs() {
    static const std::vector<HubTabSpec> tabList = {
        {.screen = "TransferList", .labelKey = "shared.playerMarketUpper"},
        {.screen = "StaffMarket", .labelKey = "shared.staffMarketUpper"},
        {.screen = "Bids", .labelKey = "shared.bidsUpper"},
        {.screen = "Bookmarks", .labelKey = "shared.bookmarksUpper"},
        {.screen = "TransferHistory", .labelKey = "shared.transferHistoryUpper"},
    };
    return tabList;
}

std::vector<std::string> transferMarketScreens(const CurrentTeamHubTabs& tabs) {
    std::vector<std::string> screens = {"TransferList", "StaffMarket"};
    if (tabs.isAvailable("Bids")) screens.emplace_back("Bids");
    screens.emplace_back("Bookmarks");
    screens.emplace_back("TransferHistory");
    return screens;
}

const std::vector<HubTabSpec>& identityTabSpecs() {
    static const std::vector<HubTabSpec> tabList = {
        {.screen = "TeamInfo", .labelKey = "shared.teamInfoUpper", .icon = glyph("create-outline")},
        {.screen = "Jersey",
         .labelKey = "shared.jerseyUpper",
         .tabLabelKey = "common.jerseyUniformUpper",
         .icon = art("jersey")},
    };
    return tabList;
}

const std::vector<std::string>& identityScreens() {
    static const std::vector<std::string> screens = {"TeamInfo", "Jersey", "LogoEditor", "BannerEditor"};
    return screens;
}

std::string identitySelectedTab(const std::string& topScreen) { return topScreen == "Jersey" ? "Jersey" : "TeamInfo"; }

const std::vector<HubTabSpec>& privateLeaguesTabSpecs() {
    static const std::vector<HubTabSpec> tabList = {
        {.screen = "PrivateLeaguesOverview", .labelKey = "shared.overviewUpper", .icon = glyph("list-outline")},
        {.screen = "PrivateLeaguesFind", .labelKey = "shared.findUpper", .icon = glyph("search-outline")},
        {.screen = "PrivateLeaguesHistory", .labelKey = "shared.leaguesHistory", .icon = glyph("time-outline")},
    };
    return tabList;
}

const std::vector<std::string>& privateLeaguesScreens() {
    static const std::vector<std::string> screens = {"PrivateLeaguesOverview", "PrivateLeaguesFind",
                                                     "PrivateLeaguesHistory"};
    return screens;
}

void applyPrivateLeaguesRequest(NavigationStackController& stack, const RouteParams& params) {
    const auto screen = textAt(params, "screen");
    if (!screen || screen->empty() || !stack.knows(*screen) || stack.topEntry()->screen() == *screen) return;
    stack.replace(*screen);
}

}  // namespace hv
