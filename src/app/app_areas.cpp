#include "src/app/app_areas.h"

#include <map>
#include <optional>

#include "src/nav/placeholder_screen.h"
#include "src/nav/screen_registry.h"

namespace hv {

namespace {

struct AreaRoutes {
    AppArea area;
    const char* name;
    std::vector<std::string> routes;
};

std::vector<std::string> under(const std::vector<std::string>& navigators, const std::string& screen) {
    std::vector<std::string> keys;
    for (const std::string& navigator : navigators) keys.push_back(navigator + "/" + screen);
    return keys;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<AreaRoutes>& areaTable() {
    static const std::vector<AreaRoutes> table = {
        {AppArea::team,
         "team",
         {"TeamHeadquarters/Arena", "TeamHeadquarters/NationalTeamElection", "Team", "Club",
          "HeadquartersPanelModal"}},
        {AppArea::players,
         "players",
         {"Players", "Players/Roster", "Players/ScoutingAnnouncement", "TeamHeadquarters/Roster"}},
        {AppArea::player,
         "player",
         {"Player", "PlayerAvatarEditor", "Player/Overview", "Player/Career", "Player/History",
          "Player/Training"}},
        {AppArea::tactics,
         "tactics",
         {"Players/Tactics", "Tactics", "Tactics/TacticsLibrary", "Tactics/TacticsMatches",
          "Tactics/TacticsHistory", "TacticEditor", "TeamHeadquarters/Tactics",
          "TeamHeadquarters/TacticEditor"}},
        {AppArea::trainings, "trainings", {"Training", "Training/TrainingWeek", "Training/TrainingHistory"}},
        {AppArea::league, "league", {"League"}},
        {AppArea::leagueBoards, "leagueBoards", {}},
        {AppArea::competition,
         "competition",
         {"Competition", "CompetitionEdition", "BestTournament", "MadnessTournament", "CompetitionsOverview",
          "Scores"}},
        {AppArea::country,
         "country",
         {"Country", "DomesticCup", "International", "NationsOverview", "NationalTeamOverview"}},
        {AppArea::navHubs,
         "navHubs",
         {"PrivateLeagues", "Friendlies", "PR", "Identity", "SportCity", "Community", "Profile",
          "TransferMarket"}},
        {AppArea::sportCity,
         "sportCity",
         {"SportCity/Sportcity", "SportCity/Arena", "SportCity/Headquarters",
          "TeamHeadquarters/Headquarters"}},
        {AppArea::editors, "editors",
         joined(joined({"TeamHeadquarters/JerseyEditor", "TeamHeadquarters/EditTeamInfo",
                        "TeamHeadquarters/LogoEditor"},
                       joined(under({"Players", "Club", "Identity"}, "TeamInfo"),
                              joined(under({"Players", "Club", "Identity"}, "Jersey"),
                                     under({"Players", "Club", "Identity"}, "LogoEditor")))),
                {"TeamCreate/LogoEditor", "TeamCreate/JerseyEditor"})},
        {AppArea::people,
         "people",
         {"Players/Staff", "Players/HallOfFame", "DraftScouting", "Players/DraftScouting",
          "TeamHeadquarters/Staff", "TeamHeadquarters/HallOfFame", "TransferMarket/StaffMarket",
          "TeamHeadquarters/StaffMarket"}},
        {AppArea::marketEconomy,
         "marketEconomy",
         {"Economy", "Economy/EconomyOverview", "Economy/EconomyBreakdowns", "Economy/EconomyWeekly",
          "Economy/EconomySeasons", "TransferMarket/Bids", "TransferMarket/TransferList",
          "TransferMarket/TransferHistory", "TeamHeadquarters/TransferHistory",
          "TeamHeadquarters/TransferList"}},
        {AppArea::account,
         "account",
         {"Settings", "Bookmarks", "Achievements", "TransferMarket/Bookmarks", "OAuthAuthorize", "WhatsNew",
          "Announcements", "Manual", "Profile/Overview", "Profile/Achievements", "Profile/Calendar",
          "Profile/MatchHistory", "Profile/Chat", "PR/FanSurvey"}},
        {AppArea::hqHistory,
         "hqHistory",
         {"TeamHeadquarters/TeamHistory", "Players/Trophies", "TeamHeadquarters/Trophies", "Club/History",
          "Club/Trophies"}},
        {AppArea::hqActivity,
         "hqActivity",
         {"Friendlies/Scrimmages", "Friendlies/PickupGames", "PR/News", "TeamHeadquarters/Schedule",
          "TeamHeadquarters/News", "TeamHeadquarters/Chat", "TeamHeadquarters/NationalStaff",
          "TeamHeadquarters/NationalScouting", "Players/NationalScouting", "Players/NationalStaff",
          "TeamHeadquarters/Friendlies", "Schedule"}},
        {AppArea::teamShared, "teamShared",
         joined({"Overview", "SeasonRecap", "TeamStats", "Players/TeamStatistics",
                 "TeamHeadquarters/TeamStatistics", "TeamHeadquarters/Scout", "Club/Statistics"},
                under({"TeamHeadquarters", "Players", "Club", "Identity", "TeamCreate"}, "BannerEditor"))},
        {AppArea::community,
         "community",
         {"CommunityOverview",
          "Forums",
          "ForumBoard",
          "ForumNewThread",
          "ForumThread",
          "ForumSearch",
          "ForumGuides",
          "ForumGuide",
          "ForumCountries",
          "ForumReports",
          "ForumModerationLog",
          "ForumGuideQueue",
          "Federations",
          "Federation",
          "LiveActivity",
          "GlobalChat",
          "Search",
          "Notifications",
          "Proposals",
          "Proposal",
          "ProposalOption",
          "PrivateLeagues/PrivateLeaguesOverview",
          "PrivateLeagues/PrivateLeaguesFind",
          "PrivateLeagues/PrivateLeaguesHistory",
          "PR/Headlines",
          "Community/MessagesWorkspace",
          "Community/BuddyListPanel",
          "Community/InviteFriendsPanel"}},
        {AppArea::match, "match", {"Match"}},
    };
    return table;
}

const std::map<std::string, AppArea>& routeOwners() {
    static const std::map<std::string, AppArea> owners = [] {
        std::map<std::string, AppArea> map;
        for (const AreaRoutes& row : areaTable()) {
            for (const std::string& key : row.routes) map[key] = row.area;
        }
        return map;
    }();
    return owners;
}

// A screen of an area that is not written yet: the screen's placeholder page.
void registerPlaceholder(const std::string& key) {
    const auto slash = key.find('/');
    const std::string screen = slash == std::string::npos ? key : key.substr(slash + 1);
    const std::optional<std::string> navigator =
        slash == std::string::npos ? std::nullopt : std::optional<std::string>(key.substr(0, slash));
    HvScreenRegistry::registerScreen(
        screen,
        [](ui::BuildContext&, const HvScreenContext& context) -> ui::ViewPtr {
            return ui::make<PlaceholderScreen>({.screen = context.route.name});
        },
        navigator);
}

bool registeredOnce = false;
int registrations = 0;

}  // namespace

const std::vector<AppArea>& allAppAreas() {
    static const std::vector<AppArea> areas = [] {
        std::vector<AppArea> list;
        for (const AreaRoutes& row : areaTable()) list.push_back(row.area);
        return list;
    }();
    return areas;
}

std::string appAreaText(AppArea area) {
    for (const AreaRoutes& row : areaTable()) {
        if (row.area == area) return std::string("AppArea.") + row.name;
    }
    return "AppArea.?";
}

const std::vector<std::string>& appAreaRoutes(AppArea area) {
    static const std::vector<std::string> none;
    for (const AreaRoutes& row : areaTable()) {
        if (row.area == area) return row.routes;
    }
    return none;
}

std::set<AppArea> areasForTarget(const std::string& screen, const RouteParams& params) {
    std::set<AppArea> areas;
    const auto& owners = routeOwners();
    if (auto found = owners.find(screen); found != owners.end()) areas.insert(found->second);
    if (const ui::Json* nested = params.find("screen"); nested && nested->isString()) {
        const std::string& name = nested->asString();
        if (!name.empty()) {
            if (auto found = owners.find(screen + "/" + name); found != owners.end())
                areas.insert(found->second);
        }
    }
    return areas;
}

void registerAppModules() {
    if (registeredOnce) return;
    registeredOnce = true;
    ++registrations;
    registerPlaceholder("Home");
    for (const AreaRoutes& row : areaTable()) {
        for (const std::string& key : row.routes) registerPlaceholder(key);
    }
}

int appModuleRegistrations() {
    return registrations;
}

}  // namespace hv
