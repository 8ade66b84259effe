#include "src/realtime/state_events.h"

#include <array>
#include <unordered_map>

namespace hv {

namespace {

using P = std::string_view;

// Everything a team owns.
constexpr std::array<P, 11> kTeamWide = {"/team/",      "/player/",    "/sportcity/", "/economy/",
                                         "/training/",  "/draft/",     "/staff/",     "/tactic/",
                                         "/scrimmage/", "/fansurvey/", "/press/"};
constexpr std::array<P, 1> kAllStar = {"/allstar/"};
constexpr std::array<P, 4> kAuction = {"/auction/", "/market/", "/player/", "/team/GetBidHistory"};
constexpr std::array<P, 2> kBookmarks = {"/bookmark/", "/player/"};
constexpr std::array<P, 1> kCalendar = {"/calendar/"};
constexpr std::array<P, 2> kBuddies = {"/friend/", "/user/GetProfile"};
constexpr std::array<P, 3> kCompetition = {"/competition/", "/team/GetTeamCalendar", "/team/GetNextMatch"};
constexpr std::array<P, 1> kCompetitionManagers = {"/competition/GetCompetitionManagers"};
constexpr std::array<P, 1> kCountry = {"/country/"};
constexpr std::array<P, 2> kCountryRankings = {"/country/", "/team/GetTeamRankings"};
constexpr std::array<P, 1> kElection = {"/election/"};
constexpr std::array<P, 1> kFanSurvey = {"/fansurvey/"};
constexpr std::array<P, 6> kForumBoard = {
    "/forum/GetThreadReferences", "/forum/GetBoard",        "/forum/GetHome",
    "/forum/GetHomeBoards",       "/forum/GetHomeActivity", "/forum/ListBoards"};
constexpr std::array<P, 6> kForumThread = {"/forum/GetThread",     "/forum/GetThreadReferences",
                                           "/forum/GetBoard",      "/forum/GetHome",
                                           "/forum/GetHomeBoards", "/forum/GetHomeActivity"};
constexpr std::array<P, 1> kLiveScore = {"/matchviewer/GetLiveScores"};
constexpr std::array<P, 4> kMarket = {"/market/", "/auction/", "/player/", "/staff/"};
constexpr std::array<P, 1> kMarketSearches = {"/market/GetMarketSearch"};
constexpr std::array<P, 5> kMatch = {"/match/", "/matchviewer/", "/scoreboard/", "/team/GetTeamCalendar",
                                     "/team/GetNextMatch"};
constexpr std::array<P, 2> kMyTeams = {"/team/GetMyTeams", "/user/GetMe"};
constexpr std::array<P, 3> kRankings = {"/world/", "/team/", "/country/"};
constexpr std::array<P, 1> kNotifications = {"/notification/"};
constexpr std::array<P, 2> kOffseasonEstimate = {"/team/GetCalendar", "/calendar/GetCalendar"};
constexpr std::array<P, 1> kOffseasonState = {"/season/GetOffseasonState"};
constexpr std::array<P, 1> kScoreboard = {"/scoreboard/"};
constexpr std::array<P, 1> kSidebarPins = {"/user/GetSidebarPins"};
constexpr std::array<P, 3> kTeamBids = {"/team/GetBidsOverview", "/team/GetBidHistory", "/auction/"};
constexpr std::array<P, 3> kTeamDraft = {"/draft/", "/team/GetMyTeams", "/economy/GetWeeklyBaseline"};
constexpr std::array<P, 2> kTeamEconomy = {"/economy/", "/team/GetManagedTeam"};
constexpr std::array<P, 1> kHeadlines = {"/headline/"};
constexpr std::array<P, 1> kPress = {"/press/"};
constexpr std::array<P, 1> kRegistration = {"/teamregistration/"};
constexpr std::array<P, 3> kScrimmages = {"/scrimmage/", "/team/GetTeamCalendar", "/team/GetNextMatch"};
constexpr std::array<P, 2> kStaff = {"/staff/", "/team/GetManagedTeam"};
constexpr std::array<P, 4> kTactics = {"/tactic/", "/team/GetNextMatch", "/team/GetTeamCalendar",
                                       "/calendar/"};
constexpr std::array<P, 3> kTraining = {"/training/", "/team/GetTraining", "/team/GetTrainingOverview"};
constexpr std::array<P, 2> kUnread = {"/chat/HasUnreadMessages", "/chat/GetDirects"};
constexpr std::array<P, 1> kAchievements = {"/achievement/"};
constexpr std::array<P, 1> kProfile = {"/user/GetProfile"};
constexpr std::array<P, 2> kSettings = {"/user/GetMe", "/userpreferences/"};

constexpr std::span<const P> none{};

// "UpdateLiveScore" is forwarded too: the live score feed listens to it, and its reads go stale with it.
const std::array<StateEventReads, 62> kTable = {{
    {"UpdateAllStarOverview", kAllStar},
    {"UpdateAllStarPlayers", kAllStar},
    {"UpdateAllStarShotContest", kAllStar},
    {"UpdateAllStarVoting", kAllStar},
    {"UpdateAuction", kAuction},
    {"UpdateBookmarks", kBookmarks},
    {"UpdateCalendar", kCalendar},
    {"UpdateNotifications", kNotifications},
    {"UpdateBuddies", kBuddies},
    {"UpdateCompetitionInfo", kCompetition},
    {"UpdateCompetitionManagers", kCompetitionManagers},
    {"UpdateCompetitionSchedule", kCompetition},
    {"UpdateCompetitionStandings", kCompetition},
    {"UpdateCountryLeaders", kCountry},
    {"UpdateCountryRankings", kCountryRankings},
    {"UpdateElection", kElection},
    {"UpdateFanSurvey", kFanSurvey},
    {"UpdateForumBoard", kForumBoard},
    {"UpdateForumThread", kForumThread},
    {"ForumThreadTyping", none},
    {"UpdateGameServerAvailability", none},
    {"UpdateLiveActivity", none},
    {"UpdateLiveScore", kLiveScore},
    {"UpdateMarketDeadlines", kMarket},
    {"UpdateMarketListings", kMarket},
    {"UpdateMarketSearches", kMarketSearches},
    {"UpdateMatchBoxScore", kMatch},
    {"UpdateMatchSummary", kMatch},
    {"UpdateMatchViewer", kMatch},
    {"UpdateMyElectionVote", kElection},
    {"UpdateMyTeams", kMyTeams},
    {"UpdateNationalTeamRankings", kRankings},
    {"UpdateOffseasonEstimate", kOffseasonEstimate},
    {"UpdateOffseasonState", kOffseasonState},
    {"UpdateScoreboard", kScoreboard},
    {"UpdateScoreboardSettings", kScoreboard},
    {"UpdateSeasonTurnedOver", none},
    {"UpdateSidebarPins", kSidebarPins},
    {"UpdateTeamAchievements", kTeamWide},
    {"UpdateTeamArena", kTeamWide},
    {"UpdateTeamBids", kTeamBids},
    {"UpdateTeamBuildings", kTeamWide},
    {"UpdateTeamCompetitionTotals", kTeamWide},
    {"UpdateTeamDraft", kTeamDraft},
    {"UpdateTeamEconomy", kTeamEconomy},
    {"UpdateTeamHeadlines", kHeadlines},
    {"UpdateTeamIdentity", kTeamWide},
    {"UpdateTeamLeaders", kTeamWide},
    {"UpdateTeamPress", kPress},
    {"UpdateTeamRegistration", kRegistration},
    {"UpdateTeamRoster", kTeamWide},
    {"UpdateTeamSchedule", kTeamWide},
    {"UpdateTeamScrimmages", kScrimmages},
    {"UpdateTeamStaff", kStaff},
    {"UpdateTeamStats", kTeamWide},
    {"UpdateTeamTactics", kTactics},
    {"UpdateTeamTraining", kTraining},
    {"UpdateUnreadMessages", kUnread},
    {"UpdateUserAchievements", kAchievements},
    {"UpdateUserProfile", kProfile},
    {"UpdateUserSettings", kSettings},
    {"UpdateWorldRankings", kRankings},
}};

}  // namespace

std::span<const StateEventReads> stateEventTable() {
    return kTable;
}

std::span<const std::string_view> statePathPrefixesOf(std::string_view event) {
    static const auto* byName = [] {
        auto* map = new std::unordered_map<std::string_view, std::span<const std::string_view>>();
        for (const StateEventReads& entry : kTable) map->emplace(entry.event, entry.prefixes);
        return map;
    }();
    const auto found = byName->find(event);
    return found == byName->end() ? std::span<const std::string_view>{} : found->second;
}

bool isRenameEvent(std::string_view event) {
    return event == "UpdateUserProfile" || event == "UpdateTeamIdentity";
}

}  // namespace hv
