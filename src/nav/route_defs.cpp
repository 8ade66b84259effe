#include "src/nav/route_defs.h"

#include <set>
#include <string_view>

#include "src/nav/area_routes.h"
#include "src/nav/linking.h"

namespace hv {

namespace {

RouteRedirect desktopOnly(std::string target) {
    return [target](const RouteParams&, const RedirectContext& context) -> std::optional<HvRedirect> {
        if (!context.desktop) return std::nullopt;
        return HvRedirect{target, {}};
    };
}

// A hub page with the requested params nested under "params" (left out when there are none).
RouteRedirect toHubScreen(std::string hub, std::string screen) {
    return [hub, screen](const RouteParams& p, const RedirectContext&) -> std::optional<HvRedirect> {
        RouteParams params{{"screen", screen}};
        if (!p.empty()) params.set("params", ui::Json(p));
        return HvRedirect{hub, std::move(params)};
    };
}

RouteRedirect toClubScreen(std::string screen) {
    return [screen](const RouteParams& p, const RedirectContext&) -> std::optional<HvRedirect> {
        return resolveClubRoute(RouteParams{{"screen", screen}, {"params", ui::Json(p)}});
    };
}

bool textIs(const ui::Json& value, std::string_view text) {
    return value.isString() && value.asString() == text;
}

std::optional<HvRedirect> playersRedirect(const RouteParams& p, const RedirectContext&) {
    if (!textIs(p["screen"], "Tactics")) return std::nullopt;
    const ui::Json& nested = p["params"];
    return HvRedirect{"Tactics", nested.isObject() ? nested.asObject() : RouteParams{}};
}

std::optional<HvRedirect> profileRedirect(const RouteParams& p, const RedirectContext&) {
    if (!textIs(p["screen"], "Bookmarks")) return std::nullopt;
    return HvRedirect{"Bookmarks", {}};
}

RouteRedirect toFriendlies(std::string defaultScreen) {
    return [defaultScreen](const RouteParams& p, const RedirectContext&) -> std::optional<HvRedirect> {
        const ui::Json* screen = p.find("screen");
        RouteParams params{{"screen", screen && !screen->isNull() ? *screen : ui::Json(defaultScreen)}};
        if (const ui::Json* nested = p.find("params")) params.set("params", *nested);
        return HvRedirect{"Friendlies", std::move(params)};
    };
}

std::optional<HvRedirect> friendlyInvitesLegacy(const RouteParams& p, const RedirectContext&) {
    const std::string screen = textIs(p["family"], "pickup-games") ? "PickupGames" : "Scrimmages";
    return HvRedirect{"Friendlies",
                      RouteParams{{"screen", screen}, {"params", ui::Json(RouteParams{{"sub", "invites"}})}}};
}

std::optional<HvRedirect> legacyWeeklyStats(const RouteParams& p, const RedirectContext&) {
    RouteParams params = p;
    params.set("sub", "weekly");
    const ui::Json* table = p.find("table");
    params.set("table", table && !table->isNull() ? *table : ui::Json("minutes"));
    return HvRedirect{"TeamStats", std::move(params)};
}

std::optional<HvRedirect> legacyCompetition(const RouteParams& p, const RedirectContext&) {
    RouteParams params;
    const auto copy = [&](std::string_view from, std::string_view to) {
        const ui::Json* value = p.find(from);
        if (value && !value->isNull()) params.set(to, *value);
    };
    copy("competitionId", "competitionId");
    copy("sub", "view");
    copy("subview", "subview");
    copy("stage", "stage");
    return HvRedirect{"Competition", std::move(params)};
}

std::optional<HvRedirect> legacyInternational(const RouteParams& p, const RedirectContext&) {
    const ui::Json* viewValue = p.find("view");
    if (!viewValue || viewValue->isNull()) viewValue = &p["sub"];
    std::string view = viewValue->isString() ? viewValue->asString() : "";
    static const std::set<std::string, std::less<>> views = {"overview", "world-clubs",  "national-teams",
                                                             "rankings", "competitions", "history"};
    if (!views.count(view)) view = "overview";
    const ui::Json& sub = p["subview"];
    const auto subviewIn = [&](std::initializer_list<std::string_view> allowed) {
        for (std::string_view name : allowed) {
            if (textIs(sub, name)) return true;
        }
        return false;
    };
    const auto target = [](std::string screen, std::optional<std::string> subview) {
        RouteParams params{{"screen", std::move(screen)}};
        if (subview) params.set("params", ui::Json(RouteParams{{"subview", *subview}}));
        return HvRedirect{"International", std::move(params)};
    };
    const std::optional<std::string> subview =
        sub.isString() ? std::optional<std::string>(sub.asString()) : std::nullopt;
    if (view == "world-clubs") return target("InternationalRankings", "clubs");
    if (view == "national-teams") {
        return target("InternationalNationalTeams", subviewIn({"senior", "u21"}) ? subview : std::nullopt);
    }
    if (view == "rankings") {
        return target("InternationalRankings",
                      subviewIn({"clubs", "senior", "u21"}) ? subview : std::nullopt);
    }
    if (view == "competitions") {
        return target("InternationalCompetitions",
                      subviewIn({"all", "clubs", "senior", "u21"}) ? subview : std::nullopt);
    }
    if (view == "history") return target("InternationalHistory", std::nullopt);
    return target("InternationalOverview", std::nullopt);
}

HvRouteDef nested(std::string name, std::string initial, std::vector<std::string> screens) {
    return HvRouteDef{
        .name = std::move(name), .screens = std::move(screens), .initialScreen = std::move(initial)};
}

}  // namespace

std::vector<HvRouteDef> buildRouteDefs() {
    std::vector<HvRouteDef> defs;
    const auto add = [&](HvRouteDef def) { defs.push_back(std::move(def)); };
    const auto plain = [&](const char* name) { add(HvRouteDef{.name = name}); };
    const auto redirecting = [&](const char* name, RouteRedirect redirect) {
        add(HvRouteDef{.name = name, .redirect = std::move(redirect)});
    };

    plain("Home");
    redirecting("Overview", desktopOnly("Players"));
    redirecting("Headquarters", toHubScreen("SportCity", "Headquarters"));
    redirecting("OverviewStatistics",
                [](const RouteParams& p, const RedirectContext&) -> std::optional<HvRedirect> {
                    return HvRedirect{"TeamStats", p};
                });
    redirecting("OverviewHistory", toClubScreen("History"));
    redirecting("OverviewTrophies", toClubScreen("Trophies"));
    redirecting("OverviewNews", toHubScreen("PR", "News"));
    redirecting("OverviewJersey", toClubScreen("Jersey"));
    redirecting("EditTeamInfo", toClubScreen("TeamInfo"));
    redirecting("LogoEditor", toClubScreen("LogoEditor"));
    redirecting("BannerEditor", toClubScreen("BannerEditor"));
    {
        HvRouteDef players = nested("Players", "Roster",
                                    {"Roster", "TeamStatistics", "DraftScouting", "ScoutingAnnouncement",
                                     "NationalStaff", "NationalScouting", "Staff", "TeamInfo", "Trophies",
                                     "Jersey", "LogoEditor", "BannerEditor", "HallOfFame"});
        players.redirect = playersRedirect;
        add(std::move(players));
    }
    add(HvRouteDef{.name = "DraftScouting", .clubOnly = true});
    {
        HvRouteDef club = nested("Club", "TeamInfo",
                                 {"TeamInfo", "Jersey", "Statistics", "News", "History", "Trophies",
                                  "FanSurvey", "LogoEditor", "BannerEditor"});
        club.redirect = [](const RouteParams& p, const RedirectContext&) -> std::optional<HvRedirect> {
            return resolveClubRoute(p);
        };
        add(std::move(club));
    }
    add(nested("PR", "News", {"News", "FanSurvey", "Headlines"}));
    add(nested("Identity", "TeamInfo", {"TeamInfo", "Jersey", "LogoEditor", "BannerEditor"}));
    add(nested("TransferMarket", "TransferList",
               {"TransferList", "StaffMarket", "Bids", "Bookmarks", "TransferHistory"}));
    plain("Schedule");
    {
        HvRouteDef profile =
            nested("Profile", "Overview", {"Overview", "Achievements", "Calendar", "MatchHistory", "Chat"});
        profile.redirect = profileRedirect;
        add(std::move(profile));
    }
    add(nested("Player", "Overview", {"Overview", "Career", "History", "Training"}));
    plain("PlayerAvatarEditor");
    add(nested("Team", "TeamHeadquarters", {"TeamList", "TeamHeadquarters"}));
    plain("Match");
    plain("Scores");
    plain("Notifications");
    plain("SeasonRecap");
    plain("Search");
    redirecting("CompetitionsOverview", desktopOnly("League"));
    redirecting("NationsOverview", desktopOnly("Country"));
    redirecting("CommunityOverview", desktopOnly("Community"));
    {
        HvRouteDef leagues =
            nested("PrivateLeagues", "PrivateLeaguesOverview",
                   {"PrivateLeaguesOverview", "PrivateLeaguesFind", "PrivateLeaguesHistory"});
        leagues.clubOnly = true;
        add(std::move(leagues));
    }
    {
        HvRouteDef friendlies = nested("Friendlies", "Scrimmages", {"Scrimmages", "PickupGames"});
        friendlies.clubOnly = true;
        add(std::move(friendlies));
    }
    redirecting("FindScrimmage", toFriendlies("Scrimmages"));
    redirecting("PickupGames", toFriendlies("PickupGames"));
    redirecting("FriendlyInvitesLegacy", friendlyInvitesLegacy);
    add(nested("Training", "TrainingWeek", {"TrainingWeek", "TrainingHistory"}));
    plain("TeamStats");
    add(HvRouteDef{.name = "WeeklyStats", .redirect = legacyWeeklyStats, .clubOnly = true});
    plain("NationalTeamOverview");
    plain("TacticEditor");
    add(nested("Tactics", "TacticsLibrary", {"TacticsLibrary", "TacticsMatches", "TacticsHistory"}));
    redirecting("FanSurvey", toHubScreen("PR", "FanSurvey"));
    {
        HvRouteDef economy =
            nested("Economy", "EconomyOverview",
                   {"EconomyOverview", "EconomyBreakdowns", "EconomyWeekly", "EconomySeasons"});
        economy.clubOnly = true;
        add(std::move(economy));
    }
    add(nested("SportCity", "Sportcity",
               {"Headquarters", "Sportcity", "Arena", "Gym", "TrainingCourt", "Health", "TvRadio", "Store"}));
    plain("League");
    plain("BestTournament");
    plain("MadnessTournament");
    plain("DomesticCup");
    plain("Competition");
    plain("CompetitionEdition");
    redirecting("CompetitionLegacy", legacyCompetition);
    {
        std::vector<std::string> screens;
        for (const char* name :
             {"InternationalOverview", "InternationalRankings", "InternationalCountryRace",
              "InternationalCompetitions", "InternationalNationalTeams", "InternationalHistory"}) {
            if (!isUnreleasedScreen("International", name, false)) screens.emplace_back(name);
        }
        add(nested("International", "InternationalOverview", std::move(screens)));
    }
    redirecting("InternationalCompetitionsLegacy", legacyInternational);
    redirecting("InternationalLegacy", legacyInternational);
    add(nested(
        "Country", "Overview",
        {"Overview", "CountryCompetitions", "CountryNationalTeams", "CountryStatistics", "CountryRankings",
         "CountryHistory", "CountryNews", "CountryTeams", "ClubBasketball", "Activity"}));
    plain("Community");
    plain("Bookmarks");
    plain("Achievements");
    if (!isHubDisabled("Forums")) {
        for (const char* name : {"Forums", "ForumBoard", "ForumNewThread", "ForumThread", "ForumSearch",
                                 "ForumGuides", "ForumGuide", "ForumCountries", "ForumReports",
                                 "ForumModerationLog", "ForumGuideQueue", "Federations", "Federation"}) {
            plain(name);
        }
    }
    for (const char* name : {"LiveActivity", "GlobalChat", "Proposals", "Proposal", "ProposalOption",
                             "Settings", "OAuthAuthorize", "WhatsNew", "Announcements", "Manual"}) {
        plain(name);
    }
    add(HvRouteDef{.name = "HeadquartersPanelModal", .transparent = true});

    static const std::set<std::string, std::less<>> selfRevealing = {
        "Players",        "Club",       "PR",          "Identity",     "TransferMarket", "Match",
        "PrivateLeagues", "Friendlies", "Training",    "TacticEditor", "Tactics",        "Economy",
        "SportCity",      "Forums",     "ForumThread", "GlobalChat",   "Announcements"};
    for (HvRouteDef& def : defs) def.selfRevealing = selfRevealing.count(def.name) > 0;
    return defs;
}

}  // namespace hv
