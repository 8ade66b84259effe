#include "src/nav/linking.h"

#include <algorithm>

#include "src/nav/nav_integration.h"
#include "src/nav/path_building.h"
#include "src/nav/path_parsing.h"

namespace hv {

namespace {

PathConfig at(std::string path, std::vector<std::string> alias = {}) {
    return PathConfig{.path = std::move(path), .alias = std::move(alias)};
}

PathConfig hub(std::optional<std::string> path, std::string initial, PathConfigScreens screens,
               std::vector<std::string> alias = {}) {
    return PathConfig{.path = std::move(path),
                      .alias = std::move(alias),
                      .initialRouteName = std::move(initial),
                      .screens = std::make_shared<const PathConfigScreens>(std::move(screens))};
}

PathConfig withSeason(PathConfig config) {
    config.parse["season"] = [](const std::string& text) {
        return std::optional<ui::Json>(parseSeasonParam(text));
    };
    config.stringify["season"] = writeSeasonParam;
    return config;
}

PathConfig withStaffFilter(PathConfig config) {
    config.parse["filter"] = parseMarketStaffFilter;
    config.stringify["filter"] = stringifyMarketStaffFilter;
    return config;
}

PathConfig matchEntry() {
    PathConfig config = at("match/:matchId");
    for (const char* name : {"replay", "playByPlay"}) {
        config.parse[name] = [](const std::string& text) {
            return std::optional<ui::Json>(parseMatchFlag(text));
        };
        config.stringify[name] = writeMatchFlag;
    }
    return config;
}

PathConfig tacticsHub() {
    return hub(
        "tactics", "TacticsLibrary",
        {{"TacticsLibrary", at("")}, {"TacticsHistory", at("history")}, {"TacticsMatches", at("matches")}},
        {"training/board", "tactics/board"});
}

PathConfig teamEntry() {
    PathConfig tactics = hub(
        "tactics", "TacticsLibrary",
        {{"TacticsLibrary", at("")}, {"TacticsHistory", at("history")}, {"TacticsMatches", at("matches")}});
    PathConfigScreens headquarters{
        {"Overview", at("overview")},
        {"Roster", at("roster")},
        {"Staff", at("staff")},
        {"StaffMarket", withStaffFilter(at("staff-market"))},
        {"HallOfFame", at("hall-of-fame")},
        {"TeamStatistics", at("statistics")},
        {"Scout", at("scout")},
        {"TeamHistory", at("history")},
        {"Arena", at("arena")},
        {"Trophies", at("trophies")},
        {"News", at("news")},
        {"Chat", at("chat")},
        {"NationalStaff", at("national-staff")},
        {"NationalScouting", at("scouting")},
        {"NationalTeamElection", at("election")},
        {"TransferHistory", at("transfers")},
        {"Friendlies", at("friendlies")},
        {"Tactics", std::move(tactics)},
        {"TacticEditor", at("tactics/:tacticId")},
        {"TransferList", at("transfer-market")},
        {"JerseyEditor", at("jersey")},
        {"EditTeamInfo", at("edit-info")},
        {"LogoEditor", at("logo-editor")},
        {"BannerEditor", at("banner-editor")},
        {"Schedule", withSeason(at("calendar/:season?"))},
        {"Headquarters", at("headquarters")},
    };
    return hub(
        "team/:teamId", "TeamHeadquarters",
        {{"TeamList", at("list")}, {"TeamHeadquarters", hub("", "Overview", std::move(headquarters))}});
}

PathConfig internationalEntry() {
    PathConfigScreens screens{{"InternationalOverview", at("")}, {"InternationalRankings", at("rankings")}};
    if (!isUnreleasedScreen("International", "InternationalCountryRace", false)) {
        screens.add("InternationalCountryRace", at("country-race"));
    }
    screens.add("InternationalCompetitions", at("competitions"));
    screens.add("InternationalNationalTeams", at("teams", {"national-teams"}));
    screens.add("InternationalHistory", at("history"));
    return hub("world", "InternationalOverview", std::move(screens));
}

PathConfig countryEntry() {
    PathConfig config = hub("country/:countryId", "Overview",
                            {{"Overview", at("")},
                             {"CountryCompetitions", at("competitions")},
                             {"CountryNationalTeams", at("national-teams")},
                             {"CountryStatistics", at("statistics")},
                             {"CountryRankings", at("rankings")},
                             {"CountryHistory", at("history")},
                             {"CountryNews", at("news")},
                             {"CountryTeams", at("teams")},
                             {"Activity", at("activity")},
                             {"ClubBasketball", at("club-basketball")}});
    config.parse["countryId"] = [](const std::string& text) {
        return std::optional<ui::Json>(parseCountryIdParam(text));
    };
    return config;
}

PathConfig economyEntry() {
    PathConfig overview = at(":category?");
    overview.parse["category"] = [](const std::string& text) {
        return std::optional<ui::Json>(economySlugToFilter(text));
    };
    overview.stringify["category"] = economyFilterToSlug;
    return hub("economy", "EconomyOverview",
               {{"EconomyOverview", std::move(overview)},
                {"EconomyBreakdowns", at("breakdowns")},
                {"EconomyWeekly", at("weekly")},
                {"EconomySeasons", at("seasons")}});
}

PathConfig settingsEntry() {
    PathConfig config = at("settings/:section?/:manualSection?");
    config.parse["section"] = [](const std::string& text) {
        return std::optional<ui::Json>(settingsSlugToSection(text));
    };
    config.stringify["section"] = settingsSectionToSlug;
    return config;
}

constexpr const char* uuidPattern =
    "([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})";

}  // namespace

PathConfigScreens::PathConfigScreens(std::initializer_list<std::pair<std::string, PathConfig>> entries)
    : entries_(entries) {}

void PathConfigScreens::add(std::string name, PathConfig config) {
    entries_.emplace_back(std::move(name), std::move(config));
}

const PathConfig* PathConfigScreens::find(std::string_view name) const {
    for (const auto& [entryName, config] : entries_) {
        if (entryName == name) return &config;
    }
    return nullptr;
}

LinkingOptions::LinkingOptions(PathConfigScreens screens, std::string initialRouteName)
    : screens_(std::move(screens)), initialRouteName_(std::move(initialRouteName)) {}

LinkingOptions::~LinkingOptions() = default;

const LinkingResources& LinkingOptions::resources() const {
    if (!resources_) resources_ = buildLinkingResources(*this);
    return *resources_;
}

const PathBuildItems& LinkingOptions::buildItems() const {
    if (!buildItems_) buildItems_ = buildPathItems(*this);
    return *buildItems_;
}

bool isUnreleasedScreen(std::string_view hub, std::string_view screen, std::optional<bool> switchOn) {
    if (switchOn.value_or(NavIntegration::unreleasedHubsEnabled())) return false;
    return hub == "International" && screen == "InternationalCountryRace";
}

bool isHubDisabled(std::string_view /*hub*/) {
    return false;
}

std::vector<std::string> internationalScreens() {
    std::vector<std::string> screens = {"InternationalOverview", "InternationalRankings"};
    if (!isUnreleasedScreen("International", "InternationalCountryRace"))
        screens.push_back("InternationalCountryRace");
    for (const char* name :
         {"InternationalCompetitions", "InternationalNationalTeams", "InternationalHistory"}) {
        screens.push_back(name);
    }
    return screens;
}

PathConfigScreens buildMainLinkingScreens() {
    PathConfigScreens main{
        {"Home", at("")},
        {"Overview", at("overview")},
        {"TeamStats", at("statistics")},
        {"WeeklyStats", at("weekly-stats")},
        {"Headquarters", at("headquarters")},
        {"OverviewStatistics", at("overview/statistics")},
        {"OverviewHistory", at("overview/history")},
        {"OverviewTrophies", at("overview/trophies")},
        {"OverviewNews", at("overview/news")},
        {"OverviewJersey", at("overview/jersey")},
        {"EditTeamInfo", at("overview/edit-info")},
        {"LogoEditor", at("overview/logo-editor")},
        {"BannerEditor", at("overview/banner-editor")},
        {"Schedule", withSeason(at("calendar/:season?", {"overview/calendar/:season?"}))},
        {"Match", matchEntry()},
        {"Notifications", at("notifications")},
        {"SeasonRecap", at("team/:teamId/recap/:seasonId?")},
        {"Search", at("search")},
        {"CompetitionsOverview", at("competitions")},
        {"Scores", at("scores")},
        {"NationsOverview", at("nations")},
        {"PrivateLeagues", hub("private-leagues", "PrivateLeaguesOverview",
                               {{"PrivateLeaguesOverview", at("")},
                                {"PrivateLeaguesFind", at("find")},
                                {"PrivateLeaguesHistory", at("history")}})},
        {"Player", hub("player/:playerId", "Overview",
                       {{"Overview", at("")},
                        {"Career", at("career")},
                        {"History", at("history")},
                        {"Training", at("training")}})},
        {"PlayerAvatarEditor", at("player/:playerId/avatar")},
        {"Players", hub("players", "Roster",
                        {{"Roster", at("")},
                         {"ScoutingAnnouncement", at("scouting-announcement")},
                         {"NationalStaff", at("national-staff")},
                         {"NationalScouting", at("scouting")},
                         {"Staff", at("staff")},
                         {"TeamInfo", at("edit-info")},
                         {"Trophies", at("trophies")},
                         {"Jersey", at("jersey")},
                         {"LogoEditor", at("logo-editor")},
                         {"BannerEditor", at("banner-editor")},
                         {"HallOfFame", at("hall-of-fame")}})},
        {"DraftScouting", at("draft-scouting", {"players/draft-scouting", "team/:teamId/draft-scouting"})},
        {"Club", hub("club", "TeamInfo",
                     {{"TeamInfo", at("")},
                      {"Jersey", at("jersey")},
                      {"Statistics", at("statistics")},
                      {"News", at("news")},
                      {"History", at("history")},
                      {"Trophies", at("trophies")},
                      {"FanSurvey", at("fan-survey")},
                      {"LogoEditor", at("logo-editor")},
                      {"BannerEditor", at("banner-editor")}})},
        {"PR", hub("pr", "News",
                   {{"News", at("")}, {"FanSurvey", at("fan-survey")}, {"Headlines", at("headlines")}})},
        {"Identity", hub("identity", "TeamInfo",
                         {{"TeamInfo", at("")},
                          {"Jersey", at("jersey")},
                          {"LogoEditor", at("logo-editor")},
                          {"BannerEditor", at("banner-editor")}})},
        {"Profile", hub("profile/:userId?", "Overview",
                        {{"Overview", at("")},
                         {"Calendar", at("calendar")},
                         {"MatchHistory", at("matches")},
                         {"Achievements", at("achievements")}})},
        {"TransferMarket", hub("transfer-market", "TransferList",
                               {{"Bids", at("bids")},
                                {"StaffMarket", withStaffFilter(at("staff"))},
                                {"TransferList", at("players", {""})},
                                {"TransferHistory", at("transfer-history")},
                                {"Bookmarks", at("bookmarks")}})},
        {"Friendlies", hub("friendlies", "Scrimmages",
                           {{"Scrimmages", at("scrimmages")}, {"PickupGames", at("pickup-games")}})},
        {"FriendlyInvitesLegacy", at("friendlies/:family/invites")},
        {"FindScrimmage", at("scrimmages")},
        {"PickupGames", at("pickup-games")},
        {"Training",
         hub("training", "TrainingWeek", {{"TrainingWeek", at("")}, {"TrainingHistory", at("history")}},
             {"training/trainings", "tactics/trainings"})},
        {"Tactics", tacticsHub()},
        {"TacticEditor", at("tactic/:tacticId", {"training/board/:tacticId", "tactics/board/:tacticId"})},
        {"SportCity", hub("sportcity", "Sportcity",
                          {{"Headquarters", at("headquarters")},
                           {"Sportcity", at("")},
                           {"Arena", at("arena")},
                           {"Gym", at("gym")},
                           {"TrainingCourt", at("training-court")},
                           {"Health", at("health")},
                           {"TvRadio", at("tv-radio")},
                           {"Store", at("store")}})},
        {"League", hub("league/:competitionId?", "Overview",
                       {{"Overview", at("")},
                        {"Games", at("games")},
                        {"Statistics", at("statistics")},
                        {"AllStar", at("all-star")},
                        {"Draft", at("draft")},
                        {"AllStarWeek", at("all-star-week")},
                        {"ConferenceOverview", at("conference")},
                        {"Schedule", at("schedule")},
                        {"Leaders", at("leaders")},
                        {"DraftHistory", at("draft-history")},
                        {"SeasonStats", at("season-stats")},
                        {"RankingComparison", at("ranking-comparison")}})},
        {"BestTournament", at("best-tournament")},
        {"MadnessTournament", at("madness-tournament")},
        {"DomesticCup", at("domestic-cup")},
        {"Competition", at(std::string("competitions/:competitionId") + uuidPattern)},
        {"CompetitionEdition",
         at(std::string("competitions/:competitionId") + uuidPattern + "/editions/:editionId")},
        {"CompetitionLegacy", at("competition/:competitionId")},
        {"International", internationalEntry()},
        {"InternationalCompetitionsLegacy", at("competitions/:view(overview|world-clubs|national-teams)")},
        {"InternationalLegacy",
         at("international-competitions/:view(overview|national-teams|rankings|competitions|history)?",
            {"international-competition"})},
        {"Country", countryEntry()},
        {"CommunityOverview", at("community")},
        {"Community", at("community/messages")},
        {"Bookmarks", at("bookmarks")},
        {"Achievements", at("achievements")},
    };
    if (!isHubDisabled("Forums")) {
        main.add("Forums", at("forum"));
        main.add("ForumSearch", at("forum/search"));
        main.add("ForumGuides", at("forum/guides"));
        main.add("ForumGuide", at("forum/guides/:guideId"));
        main.add("ForumCountries", at("forum/countries"));
        main.add("ForumReports", at("forum/reports"));
        main.add("ForumModerationLog", at("forum/moderation"));
        main.add("ForumGuideQueue", at("forum/curation"));
        main.add("Federations", at("forum/federations"));
        main.add("Federation", at("forum/federations/:federationId"));
        main.add("ForumThread", at("forum/thread/:threadId"));
        main.add("ForumNewThread", at("forum/:boardId/new"));
        main.add("ForumBoard", at("forum/:boardId"));
    }
    main.add("LiveActivity", at("community/live"));
    main.add("GlobalChat", at("community/global-chat"));
    main.add("Proposals", at("community/proposals"));
    main.add("Proposal", at("community/proposals/:proposalId"));
    main.add("ProposalOption", at("community/proposals/:proposalId/:optionId"));
    main.add("Settings", settingsEntry());
    main.add("OAuthAuthorize", at("oauth/authorize"));
    main.add("WhatsNew", at("whats-new/:version?"));
    main.add("Announcements", at("announcements/:slug?"));
    main.add("Manual", at("manual/:manualSection?"));
    main.add("FanSurvey", at("fan-survey"));
    main.add("NationalTeamOverview", at("national-teams"));
    main.add("Economy", economyEntry());
    main.add("Team", teamEntry());
    return main;
}

std::unique_ptr<LinkingOptions> buildLinkingOptions(const PathConfigScreens& mainScreens) {
    PathConfigScreens root{
        {"AppContent",
         PathConfig{
             .initialRouteName = "Main",
             .screens = std::make_shared<const PathConfigScreens>(PathConfigScreens{
                 {"Main", PathConfig{.screens = std::make_shared<const PathConfigScreens>(mainScreens)}}})}},
        {"TeamCreate", hub("create-team", "Setup",
                           {{"Setup", at(":studioTab?")},
                            {"LogoEditor", at("logo")},
                            {"BannerEditor", at("banner")},
                            {"JerseyEditor", at("jersey-editor")}})},
    };
    return std::make_unique<LinkingOptions>(std::move(root), "AppContent");
}

}  // namespace hv
