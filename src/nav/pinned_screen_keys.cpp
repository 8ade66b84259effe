#include "src/nav/pinned_screen_keys.h"

#include <array>
#include <map>

namespace hv {

namespace {

struct Pinnable {
    std::string_view hub;
    std::string_view screen;
    std::string_view rootScreen;
};

// The pinnable screens of the sidebar, in the sidebar's order.
constexpr std::array<Pinnable, 91> pinnableScreens = {{
    {"Overview", "OverviewHome", "Overview"},
    {"Overview", "OverviewSchedule", "Overview"},
    {"Overview", "OverviewStatistics", "Overview"},
    {"Overview", "OverviewHistory", "Overview"},
    {"Overview", "OverviewTrophies", "Overview"},
    {"Overview", "OverviewNews", "Overview"},
    {"Overview", "OverviewJersey", "Overview"},
    {"Overview", "EditTeamInfo", "Overview"},
    {"Players", "TeamStatistics", "TeamStats"},
    {"Players", "DraftScouting", "DraftScouting"},
    {"Players", "ScoutingAnnouncement", "Players"},
    {"Players", "NationalScouting", "Players"},
    {"Players", "Staff", "Players"},
    {"Players", "NationalStaff", "Players"},
    {"Players", "TeamInfo", "Players"},
    {"Players", "Trophies", "Players"},
    {"Players", "Jersey", "Players"},
    {"Club", "Jersey", "Club"},
    {"Players", "HallOfFame", "Players"},
    {"Club", "TeamInfo", "Club"},
    {"Club", "Statistics", "Club"},
    {"Club", "News", "Club"},
    {"Club", "History", "Club"},
    {"Club", "Trophies", "Club"},
    {"Club", "FanSurvey", "Club"},
    {"Club", "HallOfFame", "Club"},
    {"PR", "News", "PR"},
    {"PR", "FanSurvey", "PR"},
    {"PR", "Headlines", "PR"},
    {"Identity", "TeamInfo", "Identity"},
    {"Identity", "Jersey", "Identity"},
    {"Profile", "Overview", "Profile"},
    {"Profile", "Calendar", "Profile"},
    {"Profile", "MatchHistory", "Profile"},
    {"Profile", "Achievements", "Profile"},
    {"TransferMarket", "Bookmarks", "TransferMarket"},
    {"TransferMarket", "Bids", "TransferMarket"},
    {"TransferMarket", "StaffMarket", "TransferMarket"},
    {"TransferMarket", "TransferList", "TransferMarket"},
    {"TransferMarket", "TransferHistory", "TransferMarket"},
    {"Scrimmages", "Scrimmages", "Friendlies"},
    {"Scrimmages", "PickupGames", "Friendlies"},
    {"Scrimmages", "ScrimmageFind", "Friendlies"},
    {"Scrimmages", "ScrimmageOffers", "Friendlies"},
    {"Scrimmages", "PickupFind", "Friendlies"},
    {"Scrimmages", "PickupInvitations", "Friendlies"},
    {"PrivateLeagues", "PrivateLeaguesOverview", "PrivateLeagues"},
    {"PrivateLeagues", "PrivateLeaguesFind", "PrivateLeagues"},
    {"PrivateLeagues", "PrivateLeaguesHistory", "PrivateLeagues"},
    {"Tactics", "Tactics", "Tactics"},
    {"Tactics", "Trainings", "Training"},
    {"Training", "Minutes", "TeamStats"},
    {"SportCity", "Headquarters", "SportCity"},
    {"SportCity", "Sportcity", "SportCity"},
    {"SportCity", "Arena", "SportCity"},
    {"SportCity", "Gym", "SportCity"},
    {"SportCity", "TrainingCourt", "SportCity"},
    {"SportCity", "Health", "SportCity"},
    {"SportCity", "TvRadio", "SportCity"},
    {"SportCity", "Store", "SportCity"},
    {"League", "Overview", "League"},
    {"League", "Stages", "League"},
    {"League", "Games", "League"},
    {"League", "Statistics", "League"},
    {"League", "AllStar", "League"},
    {"League", "Draft", "League"},
    {"League", "AllStarWeek", "League"},
    {"League", "ConferenceOverview", "League"},
    {"League", "Schedule", "League"},
    {"League", "Leaders", "League"},
    {"League", "DraftHistory", "League"},
    {"League", "SeasonStats", "League"},
    {"League", "RankingComparison", "League"},
    {"Country", "Overview", "Country"},
    {"Country", "CountryCompetitions", "Country"},
    {"Country", "CountryNationalTeams", "Country"},
    {"Country", "CountryTeams", "Country"},
    {"Country", "CountryStatistics", "Country"},
    {"Country", "CountryRankings", "Country"},
    {"Country", "CountryNews", "Country"},
    {"Country", "CountryHistory", "Country"},
    {"International", "InternationalOverview", "International"},
    {"International", "InternationalRankings", "International"},
    {"International", "InternationalCompetitions", "International"},
    {"International", "InternationalNationalTeams", "International"},
    {"International", "InternationalHistory", "International"},
    {"Community", "Community", "Community"},
    {"Community", "Bookmarks", "Bookmarks"},
    {"Community", "Achievements", "Achievements"},
    {"Community", "Forums", "Forums"},
    {"Community", "LiveActivity", "LiveActivity"},
}};

const std::map<std::string, const Pinnable*, std::less<>>& pinnableByKey() {
    static const auto byKey = [] {
        std::map<std::string, const Pinnable*, std::less<>> map;
        for (const Pinnable& pinnable : pinnableScreens) {
            map.emplace(std::string(pinnable.hub) + "." + std::string(pinnable.screen), &pinnable);
        }
        return map;
    }();
    return byKey;
}

bool isCountryOwner(std::string_view text) {
    const auto upperOrDigit = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    if (text.size() != 2 && text.size() != 6) return false;
    if (!upperOrDigit(text[0]) || !upperOrDigit(text[1])) return false;
    if (text.size() == 2) return true;
    return text[2] == '-' && text[3] >= 'A' && text[3] <= 'Z' && text[4] >= 'A' && text[4] <= 'Z' &&
           text[5] >= 'A' && text[5] <= 'Z';
}

PinnedScreenKey keyOf(const Pinnable& pinnable) {
    return {std::string(pinnable.hub), std::string(pinnable.screen), std::string(pinnable.rootScreen)};
}

}  // namespace

std::optional<PinnedScreenKey> parsePinnedScreenKey(std::string_view key) {
    const auto& byKey = pinnableByKey();
    if (const auto found = byKey.find(key); found != byKey.end()) return keyOf(*found->second);
    const auto at = key.find('@');
    if (at == std::string_view::npos || key.find('@', at + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view owner = key.substr(at + 1);
    const auto base = byKey.find(key.substr(0, at));
    if (!isCountryOwner(owner) || base == byKey.end() || base->second->rootScreen != "Country")
        return std::nullopt;
    PinnedScreenKey parsed = keyOf(*base->second);
    parsed.ownerId = std::string(owner);
    return parsed;
}

std::optional<std::string> validPinnedScreenKey(std::string_view key) {
    if (!parsePinnedScreenKey(key)) return std::nullopt;
    return std::string(key);
}

}  // namespace hv
