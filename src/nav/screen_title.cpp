#include "src/nav/screen_title.h"

#include <map>

#include "src/nav/nav_integration.h"

namespace hv {

namespace {

// Screens whose title differs from the one the general table would give.
const std::map<std::string_view, std::string_view, std::less<>>& overrideTitleKeys() {
    static const std::map<std::string_view, std::string_view, std::less<>> table = {
        {"Home", "common.navigationHome"},
        {"OverviewJersey", "common.jerseyUniform"},
        {"Jersey", "common.jerseyUniform"},
        {"JerseyEditor", "common.jerseyUniform"},
        {"International", "common.territoryWorld"},
        {"InternationalCompetitionsLegacy", "common.territoryWorld"},
        {"InternationalLegacy", "common.territoryWorld"},
        {"InternationalOverview", "common.territoryWorld"},
    };
    return table;
}

const std::map<std::string_view, std::string_view, std::less<>>& titleKeys() {
    static const std::map<std::string_view, std::string_view, std::less<>> table = {
        {"AppContent", "shared.hoopvale"},
        {"Main", "shared.hoopvale"},
        {"GlobalErrorModal", "shared.error"},
        {"TeamCreate", "shared.createTeam"},
        {"Setup", "shared.createTeam"},
        {"Home", "common.navigationHome"},
        {"Overview", "shared.manageTeam"},
        {"Headquarters", "shared.teamHeadquartersTeamHeadquarters"},
        {"HeadquartersPanelModal", "shared.teamHeadquartersTeamHeadquarters"},
        {"TeamHeadquarters", "shared.teamHeadquartersTeamHeadquarters"},
        {"OverviewHome", "shared.overview"},
        {"OverviewSchedule", "shared.calendar"},
        {"Schedule", "shared.calendar"},
        {"Calendar", "shared.calendar"},
        {"OverviewStatistics", "shared.statistics"},
        {"TeamStats", "shared.statistics"},
        {"TeamStatistics", "shared.statistics"},
        {"Statistics", "shared.statistics"},
        {"WeeklyStats", "team.weeklyStatsLink"},
        {"OverviewHistory", "shared.history"},
        {"TeamHistory", "shared.history"},
        {"History", "shared.history"},
        {"OverviewTrophies", "shared.trophies"},
        {"Trophies", "shared.trophies"},
        {"OverviewNews", "shared.news"},
        {"News", "shared.news"},
        {"CountryNews", "shared.news"},
        {"OverviewJersey", "shared.jersey"},
        {"Jersey", "shared.jersey"},
        {"NationalTeamOverview", "shared.nationalTeams"},
        {"Players", "shared.team"},
        {"Team", "shared.team"},
        {"Club", "shared.club"},
        {"PR", "common.staffPrManagerAbbreviation"},
        {"Identity", "shared.identity"},
        {"Profile", "shared.profile"},
        {"Bookmarks", "shared.bookmarks"},
        {"Chat", "shared.chat"},
        {"TransferMarket", "shared.transferMarket"},
        {"TransferList", "shared.transferMarket"},
        {"TeamList", "other.teams"},
        {"Roster", "shared.roster"},
        {"ScoutingAnnouncement", "team.scoutingAnnouncement"},
        {"Staff", "shared.staff"},
        {"NationalStaff", "shared.staff"},
        {"NationalScouting", "team.nationalStaffProspects"},
        {"TeamInfo", "shared.teamInfo"},
        {"Arena", "shared.arena"},
        {"Gym", "shared.gym"},
        {"Health", "shared.health"},
        {"Store", "shared.store"},
        {"TvRadio", "shared.tvAndRadio"},
        {"StaffMarket", "shared.staffMarket"},
        {"HallOfFame", "other.hallOfFame"},
        {"Scout", "team.scoutingUpper"},
        {"Headlines", "shared.headlines"},
        {"Friendlies", "shared.friendlies"},
        {"Player", "shared.player"},
        {"Career", "common.publicPageCareer"},
        {"MatchHistory", "shared.matchHistory"},
        {"PlayerAvatarEditor", "shared.avatarEditor"},
        {"DraftScouting", "shared.draftAndScouting"},
        {"Bids", "shared.bids"},
        {"JerseyEditor", "shared.jerseyEditor"},
        {"EditTeamInfo", "shared.editTeamInfo"},
        {"LogoEditor", "shared.logoCreator"},
        {"BannerEditor", "shared.bannerEditor"},
        {"Achievements", "shared.achievements"},
        {"Match", "shared.match"},
        {"Notifications", "shared.notifications"},
        {"SeasonRecap", "shared.seasonRecap"},
        {"Search", "shared.search"},
        {"SeasonStats", "shared.seasonStats"},
        {"CompetitionsOverview", "shared.competitions"},
        {"Scores", "other.scores"},
        {"Scrimmages", "shared.scrimmages"},
        {"PickupGames", "shared.pickupGames"},
        {"FindScrimmage", "shared.findScrimmage"},
        {"ScrimmageFind", "shared.findScrimmage"},
        {"ScrimmageOffers", "shared.scrimmageInvites"},
        {"PickupFind", "shared.findPickupGame"},
        {"PickupInvitations", "shared.pickupInvites"},
        {"Tactics", "shared.tactics"},
        {"TacticsLibrary", "shared.tactics"},
        {"TacticsHistory", "team.tacticsHistory"},
        {"TacticsMatches", "team.nationalMatchTacticsUpper"},
        {"TrainingWeek", "team.thisWeek"},
        {"TrainingHistory", "shared.historyUpper"},
        {"TacticEditor", "shared.tacticEditor"},
        {"Training", "shared.trainings"},
        {"Trainings", "shared.trainings"},
        {"TrainingCourt", "shared.trainingCourt"},
        {"SportCity", "shared.sportCityMenu"},
        {"Sportcity", "shared.sportCityMenu"},
        {"FanSurvey", "other.fanSurvey"},
        {"Economy", "shared.economy"},
        {"EconomyOverview", "shared.economy"},
        {"EconomyBreakdowns", "other.breakdowns"},
        {"EconomyWeekly", "other.weekly"},
        {"EconomySeasons", "team.seasons"},
        {"League", "team.league"},
        {"BestTournament", "shared.hoopvaleSBest"},
        {"MadnessTournament", "shared.hoopvaleMadness"},
        {"DomesticCup", "shared.domesticCup"},
        {"Competition", "shared.competition"},
        {"CompetitionEdition", "shared.competition"},
        {"CompetitionLegacy", "shared.competition"},
        {"International", "shared.world"},
        {"InternationalCompetitionsLegacy", "shared.world"},
        {"InternationalLegacy", "shared.world"},
        {"InternationalOverview", "shared.world"},
        {"InternationalNationalTeams", "shared.worldTeams"},
        {"InternationalRankings", "shared.worldRankings"},
        {"InternationalCountryRace", "shared.worldCountryRace"},
        {"InternationalCompetitions", "shared.worldCompetitions"},
        {"InternationalHistory", "shared.worldHistory"},
        {"NationsOverview", "shared.nations"},
        {"AllStarWeek", "shared.allStarWeek"},
        {"ConferenceOverview", "shared.conferenceOverview"},
        {"DraftHistory", "shared.draftHistory"},
        {"RankingComparison", "shared.rankingComparison"},
        {"Games", "shared.leagueGames"},
        {"AllStar", "shared.leagueAllStar"},
        {"Draft", "shared.leagueDraft"},
        {"ClubBasketball", "shared.leagues"},
        {"CountryCompetitions", "shared.countryCompetitions"},
        {"Country", "shared.country"},
        {"CountryNationalTeams", "shared.countryNationalTeams"},
        {"CountryStatistics", "shared.countryStatistics"},
        {"CountryRankings", "other.countryRankings"},
        {"CountryHistory", "shared.countryHistory"},
        {"CountryTeams", "shared.activeTeams"},
        {"Activity", "shared.countryActivity"},
        {"TransferHistory", "shared.transferHistory"},
        {"NationalTeamElection", "other.nationalTeamElection"},
        {"CommunityOverview", "shared.community"},
        {"Community", "shared.messages"},
        {"Forums", "shared.forums"},
        {"ForumBoard", "shared.forums"},
        {"ForumNewThread", "shared.forums"},
        {"ForumThread", "shared.forums"},
        {"ForumSearch", "shared.forums"},
        {"ForumCountries", "shared.forums"},
        {"ForumReports", "shared.forums"},
        {"ForumModerationLog", "shared.forums"},
        {"ForumGuides", "common.publicPageForumGuides"},
        {"ForumGuide", "common.publicPageForumGuides"},
        {"ForumGuideQueue", "common.publicPageForumGuides"},
        {"Federations", "shared.federations"},
        {"Federation", "shared.federations"},
        {"LiveActivity", "other.liveActivity"},
        {"GlobalChat", "other.globalChat"},
        {"Proposals", "shared.proposals"},
        {"Proposal", "shared.proposals"},
        {"ProposalOption", "shared.proposals"},
        {"PrivateLeagues", "shared.privateLeagues"},
        {"PrivateLeaguesOverview", "shared.privateLeagues"},
        {"PrivateLeaguesFind", "shared.findPrivateLeagues"},
        {"PrivateLeaguesHistory", "shared.privateLeaguesHistory"},
        {"Settings", "shared.settings"},
        {"OAuthAuthorize", "other.apiSettingsSection"},
        {"WhatsNew", "other.whatsNew"},
        {"Manual", "other.gameManual"},
    };
    return table;
}

}  // namespace

std::optional<std::string_view> screenTitleKey(std::string_view screen) {
    for (const auto* table : {&overrideTitleKeys(), &titleKeys()}) {
        if (const auto found = table->find(screen); found != table->end()) return found->second;
    }
    return std::nullopt;
}

std::string screenTitle(std::string_view screen, const std::optional<std::string>& explicitTitle) {
    if (explicitTitle) return *explicitTitle;
    if (const auto key = screenTitleKey(screen)) return NavIntegration::translate(*key);
    return std::string(screen);
}

std::string windowTitleFor(std::string_view screen, const std::optional<std::string>& explicitTitle) {
    const std::string title = screenTitle(screen, explicitTitle);
    return title.empty() ? "Hoopvale" : "Hoopvale - " + title;
}

}  // namespace hv
