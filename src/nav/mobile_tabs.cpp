#include "src/nav/mobile_tabs.h"

#include <algorithm>
#include <map>

#include "src/nav/nav_state_paths.h"
#include "src/nav/route_guards.h"
#include "src/nav/uri_text.h"

namespace hv {

namespace {

constexpr std::array<MobileTabInfo, 5> tabTable = {{
    {MobileTab::home, "HomeTab", "Home", "common.navigationHomeUpper", "home-outline", "home"},
    {MobileTab::team, "TeamTab", "Overview", "shared.teamUpper", "basketball-outline", "basketball"},
    {MobileTab::competitions, "CompetitionsTab", "CompetitionsOverview", "shared.competitionsUpper",
     "trophy-outline", "trophy"},
    {MobileTab::nations, "NationsTab", "NationsOverview", "shared.nationsUpper", "globe-outline", "globe"},
    {MobileTab::community, "CommunityTab", "CommunityOverview", "shared.communityUpper", "people-outline",
     "people"},
}};

const std::map<std::string_view, MobileTab, std::less<>>& screenTabs() {
    static const auto table = [] {
        std::map<std::string_view, MobileTab, std::less<>> map;
        const auto put = [&](MobileTab tab, std::initializer_list<std::string_view> screens) {
            for (std::string_view screen : screens) map.emplace(screen, tab);
        };
        put(MobileTab::home,
            {"Home", "Notifications", "Search", "Settings", "OAuthAuthorize", "WhatsNew", "Manual"});
        put(MobileTab::team, {"Overview",
                              "Headquarters",
                              "OverviewStatistics",
                              "OverviewHistory",
                              "OverviewTrophies",
                              "OverviewJersey",
                              "EditTeamInfo",
                              "LogoEditor",
                              "BannerEditor",
                              "Players",
                              "DraftScouting",
                              "Club",
                              "Identity",
                              "TransferMarket",
                              "Schedule",
                              "Profile",
                              "Player",
                              "PlayerAvatarEditor",
                              "Team",
                              "Training",
                              "TeamStats",
                              "WeeklyStats",
                              "NationalTeamOverview",
                              "TacticEditor",
                              "Tactics",
                              "Economy",
                              "SportCity",
                              "SeasonRecap"});
        put(MobileTab::competitions,
            {"CompetitionsOverview", "Scores", "League", "Competition", "CompetitionEdition",
             "CompetitionLegacy", "PrivateLeagues", "Friendlies", "FindScrimmage", "PickupGames",
             "BestTournament", "MadnessTournament", "DomesticCup", "Match"});
        put(MobileTab::nations, {"NationsOverview", "International", "InternationalCompetitionsLegacy",
                                 "InternationalLegacy", "Country"});
        put(MobileTab::community,
            {"OverviewNews",       "FanSurvey",       "CommunityOverview", "PR",
             "Community",          "Bookmarks",       "Achievements",      "Forums",
             "ForumBoard",         "ForumNewThread",  "ForumThread",       "ForumSearch",
             "ForumGuides",        "ForumGuide",      "ForumCountries",    "ForumReports",
             "ForumModerationLog", "ForumGuideQueue", "Federations",       "Federation",
             "LiveActivity",       "GlobalChat",      "Proposals",         "Proposal",
             "ProposalOption"});
        return map;
    }();
    return table;
}

std::size_t slot(MobileTab tab) {
    return static_cast<std::size_t>(tab);
}

// Back from a deep-linked tactic editor lands on the tactics page of the club or national team.
std::vector<HvRoute> withTacticsBelow(std::vector<HvRoute> routes) {
    if (routes.size() != 1 || routes.front().name != "TacticEditor") return routes;
    const RouteParams& params = routes.front().params;
    const ui::Json& national = params["national"];
    const ui::Json& teamId = params["teamId"];
    HvRoute below{.name = "Tactics"};
    if (national.isBool() && national.asBool() && teamId.isString()) {
        below = HvRoute{.name = "Team",
                        .params = RouteParams{{"teamId", teamId},
                                              {"screen", "TeamHeadquarters"},
                                              {"params", ui::Json(RouteParams{{"screen", "Tactics"}})}}};
    }
    routes.insert(routes.begin(), std::move(below));
    return routes;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool hasLineTerminator(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos ||
           text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos;
}

}  // namespace

const std::array<MobileTabInfo, 5>& mobileTabs() {
    return tabTable;
}

const MobileTabInfo& mobileTabInfo(MobileTab tab) {
    return tabTable[slot(tab)];
}

MobileTab tabFor(std::string_view screen) {
    const auto& table = screenTabs();
    const auto found = table.find(screen);
    return found == table.end() ? MobileTab::home : found->second;
}

std::shared_ptr<MobileTabsController> MobileTabsController::create(const StackFactory& factory,
                                                                   const std::vector<HvRoute>& routes,
                                                                   MobileTab initialTab) {
    std::shared_ptr<MobileTabsController> controller(new MobileTabsController());
    for (const MobileTabInfo& info : tabTable) {
        std::vector<HvRoute> list = info.tab == initialTab ? routes : std::vector<HvRoute>{};
        list = withTacticsBelow(std::move(list));
        if (list.empty() || list.front().name != info.rootScreen) {
            list.insert(list.begin(), HvRoute{.name = std::string(info.rootScreen)});
        }
        auto stack = factory(info.tab, list);
        controller->treeRemovers_[slot(info.tab)] =
            stack->tree().addListener([weak = std::weak_ptr<MobileTabsController>(controller)] {
                if (const auto self = weak.lock()) self->tree_.notifyListeners();
            });
        controller->stacks_[slot(info.tab)] = std::move(stack);
    }
    controller->opened_.insert(initialTab);
    controller->current_ = initialTab;
    controller->history_ = {initialTab};
    controller->recent_ = {initialTab};
    controller->applyStackFlags();
    return controller;
}

MobileTabsController::~MobileTabsController() {
    for (auto& remover : treeRemovers_) {
        if (remover) remover();
    }
}

const std::shared_ptr<NavigationStackController>& MobileTabsController::stackFor(MobileTab tab) const {
    return stacks_[slot(tab)];
}

void MobileTabsController::applyStackFlags() {
    for (const MobileTabInfo& info : tabTable) {
        const bool shown = info.tab == current_;
        stacks_[slot(info.tab)]->setFlags(shown, shown);
    }
}

void MobileTabsController::moveToFrontOfRecent(MobileTab tab) {
    std::erase(recent_, tab);
    recent_.insert(recent_.begin(), tab);
}

void MobileTabsController::selectTab(MobileTab tab) {
    if (tab == current_) return;
    std::erase(history_, tab);
    history_.push_back(tab);
    current_ = tab;
    opened_.insert(tab);
    moveToFrontOfRecent(tab);
    applyStackFlags();
    notifyListeners();
    tree_.notifyListeners();
}

bool MobileTabsController::goBack() {
    if (currentStack()->goBack()) return true;
    if (history_.size() < 2) return false;
    history_.pop_back();
    current_ = history_.back();
    moveToFrontOfRecent(current_);
    applyStackFlags();
    notifyListeners();
    tree_.notifyListeners();
    return true;
}

void MobileTabsController::dispose() {
    disposed_ = true;
    for (auto& remover : treeRemovers_) {
        if (remover) remover();
        remover = nullptr;
    }
    ChangeNotifier::dispose();
}

std::shared_ptr<CompositeRemovalAction> MobileTabsController::popToTopAction(MobileTab tab) {
    return std::make_shared<CompositeRemovalAction>(
        stackFor(tab), "POP_TO_TOP", [weak = weak_from_this(), tab](CompositeRemovalAction& action) {
            const auto self = weak.lock();
            return self ? self->popToTop(tab, action) : false;
        });
}

bool MobileTabsController::popToTop(MobileTab tab, CompositeRemovalAction& action) {
    if (disposed_) return false;
    const auto stack = stackFor(tab);
    const std::string root(mobileTabInfo(tab).rootScreen);
    const auto entries = stack->entries();
    const bool rootAtBottom = entries.front()->screen() == root;
    std::vector<std::shared_ptr<StackEntry>> guarded;
    if (rootAtBottom) {
        guarded.assign(entries.begin() + 1, entries.end());
    } else {
        if (stack->knowsTargetOf(HvRoute{.name = root})) guarded = entries;
    }
    const std::shared_ptr<NavigationAction> held = action.shared_from_this();
    return RouteGuards::runGuarded(guarded, held, [&] {
        if (rootAtBottom) {
            stack->removeAllAboveFirst();
        } else {
            stack->replaceAll({HvRoute{.name = root}});
        }
        selectTab(tab);
        return true;
    });
}

std::optional<HvNavState> readLegacyMobilePath(std::string_view location) {
    std::size_t at = location.starts_with('/') ? 1 : 0;
    const MobileTabInfo* tab = nullptr;
    for (const MobileTabInfo& info : tabTable) {
        if (location.substr(at).starts_with(info.legacySegment)) {
            const std::size_t end = at + info.legacySegment.size();
            if (end == location.size() ||
                std::string_view("/?#").find(location[end]) != std::string_view::npos) {
                tab = &info;
                at = end;
                break;
            }
        }
    }
    if (!tab) return std::nullopt;

    std::string screen(tab->rootScreen);
    if (at + 1 < location.size() && location[at] == '/' && isAsciiLetter(location[at + 1])) {
        std::size_t end = at + 1;
        while (end < location.size() && isAsciiLetter(location[end])) ++end;
        screen = std::string(location.substr(at + 1, end - at - 1));
        at = end;
    }
    if (at < location.size() && location[at] == '/') ++at;
    std::string_view query;
    if (at < location.size() && location[at] == '?') {
        const std::size_t end = std::min(location.find('#', at), location.size());
        query = location.substr(at + 1, end - at - 1);
        at = end;
    }
    if (at < location.size() && location[at] == '#') {
        if (hasLineTerminator(location.substr(at))) return std::nullopt;
        at = location.size();
    }
    if (at != location.size()) return std::nullopt;

    RouteParams params;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        const auto key = decodeUriComponent(piece.substr(0, equals));
        const auto value = decodeUriComponent(equals == std::string_view::npos ? std::string_view()
                                                                               : piece.substr(equals + 1));
        if (!key || !value) return std::nullopt;
        if (*value == "true" || *value == "false") {
            params.set(*key, *value == "true");
        } else {
            params.set(*key, *value);
        }
    }
    return wrapForPath(
        HvNavState{.routes = {HvRoute{.name = std::move(screen), .params = std::move(params)}}, .index = 0});
}

}  // namespace hv
