#include "src/nav/hubs/hub_navigators.h"

#include <map>

#include "src/components/common/date_presets.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/hub/hub_layout.h"
#include "src/design_system/panels/newsprint.h"
#include "src/i18n/i18n.h"
#include "src/i18n/language_scope.h"
#include "src/nav/hubs/community_navigator.h"
#include "src/nav/hubs/hub_navigator.h"
#include "src/nav/hubs/hub_rules.h"
#include "src/nav/hubs/hub_views.h"
#include "src/nav/linking.h"
#include "src/nav/navigation_handle.h"
#include "src/nav/route_scope.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "src/state/auth_state.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/element.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {

std::string topScreen(const NavigationStackController& stack) { return stack.topEntry()->screen(); }

// The strip-above-pages chrome of the plain hubs.
HubChrome plainChrome(std::vector<HubTabSpec> tabList,
                      std::function<std::string(const NavigationStackController&)> selected = topScreen) {
    return [tabList = std::move(tabList), selected](ui::BuildContext&, const std::shared_ptr<NavigationStackController>& stack,
                                                ui::ViewPtr pages) {
        auto press = pressOn(stack, [](NavigationStackController& s, const std::string& tab) { selectHubTab(s, tab); });
        return stripAbovePages(
            stack, [tabList, selected, press](const NavigationStackController& s) { return hubTabStrip(tabList, selected(s), press); },
            std::move(pages));
    };
}

// The hub layout chrome (Friendlies, Profile): the strip as the layout's sticky tab bar.
HubChrome hubLayoutChrome(std::vector<HubTabSpec> tabList) {
    return [tabList = std::move(tabList)](ui::BuildContext&, const std::shared_ptr<NavigationStackController>& stack,
                                      ui::ViewPtr pages) {
        auto press = pressOn(stack, [](NavigationStackController& s, const std::string& tab) { selectHubTab(s, tab); });
        std::vector<std::string> tabs;
        for (const HubTabSpec& tab : tabList) tabs.push_back(tab.screen);
        std::weak_ptr<NavigationStackController> weak = stack;
        return ui::make<ui::ListenableBuilder>(
            {.listenable = stack,
             .builder =
                 [weak, tabList, tabs, press](ui::BuildContext&, const ui::ViewPtr& child) -> ui::ViewPtr {
                     const auto s = weak.lock();
                     if (!s) return child;
                     const std::string top = topScreen(*s);
                     return ui::make<HubLayout>({.activeTab = top,
                                                 .tabs = tabs,
                                                 .onTabSelected = press,
                                                 .mobileHeaderBehavior = HubMobileHeaderBehavior::collapsing,
                                                 .tabBar = hubTabStrip(tabList, top, press),
                                                 .body = child});
                 },
             .child = std::move(pages)});
    };
}

std::map<std::string, HvScreenBuilder> sportCityBuildingPages() {
    std::map<std::string, HvScreenBuilder> builders;
    for (const char* tab : {"Gym", "TrainingCourt", "Health", "TvRadio", "Store"}) {
        const std::string focus = *sportCityFocusOfTab(tab);
        builders[tab] = [focus](ui::BuildContext&, const HvScreenContext& screen) -> ui::ViewPtr {
            return ui::make<BuildingFocusRedirect>({.focus = focus, .navigation = screen.navigation});
        };
    }
    return builders;
}

// The PR masthead: the club's paper with today's date, the section tabs and the double rule.
ui::ViewPtr prMasthead(const std::vector<HubTabSpec>& tabList, const std::vector<std::string>& sections,
                       const std::shared_ptr<NavigationStackController>& stack, ui::ViewPtr slot) {
    std::map<std::string, std::string> labels;
    for (const HubTabSpec& tab : tabList) labels[tab.screen] = translate(tab.labelKey);
    auto press = pressOn(stack, [](NavigationStackController& s, const std::string& tab) { selectHubTab(s, tab); });
    return ui::make<ui::Column>(
        {.mainAxisSize = ui::MainAxisSize::min,
         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
         .children = {ui::make<HvNewspaperMasthead>(
                          {.compact = false,
                           .data = {.title = translate("team.club"),
                                    .dateLine = formatDateWithPreset(ui::nowMs(), HvDatePreset::day2DigitMonthShortYear)},
                           .trailing = slot ? slot : ui::SizedBox::shrink()}),
                      ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(0, 6),
                                             .child = ui::make<HvNewspaperTabs>({.sections = sections,
                                                                                 .selected = topScreen(*stack),
                                                                                 .labels = labels,
                                                                                 .onSelect = press,
                                                                                 .key = ui::ValueKey<std::string>(
                                                                                     "pr-newspaper-tabs")})}),
                      ui::make<HvNewspaperRule>({.doubled = true})}});
}

class BuildingFocusRedirectState final : public ui::State<BuildingFocusRedirect> {
public:
    void initState() override {
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_.token()](ui::Duration) {
            if (!alive || !mounted()) return;
            const auto& navigation = view().props().navigation;
            if (!navigation) return;
            if (const auto stack = navigation->ownStack()) {
                stack->popTo("Sportcity", RouteParams{{"focus", view().props().focus}});
            }
        });
    }
    void dispose() override { alive_.kill(); }
    ui::ViewPtr build(ui::BuildContext&) override { return ui::SizedBox::shrink(); }

private:
    ui::Liveness alive_;
};

class FriendliesNavigatorState final : public ui::ConsumerState<FriendliesNavigator> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        languageOf(context);
        const CurrentTeamHubTabs tabs = currentTeamHubTabs(ref(), "Scrimmages", friendliesTabSpecs());
        *isAvailable_ = tabs.isAvailable;
        const HvRouteScopeEntry host = hostOf(context);
        if (!requests_ || host != requestsHost_.lock()) {
            requests_ = std::make_shared<FriendliesRequests>(host ? host->params() : RouteParams{},
                                                             host ? host->pendingState() : nullptr);
            requestsHost_ = host;
        }
        auto requests = requests_;
        auto available = isAvailable_;
        return ui::make<HvHubNavigator>(
            {.name = "Friendlies",
             .screens = {"Scrimmages", "PickupGames"},
             .tabs = tabs.screens(),
             .initialScreen = tabs.defaultTab,
             .chrome = hubLayoutChrome(tabs.tabs),
             .pageLayout = hubPageFrame,
             .initialRoutes = [requests, available](const RouteParams& params) {
                 return requests->initialRoutes(params, *available);
             },
             .onRequest = [requests, available](NavigationStackController& stack, const RouteParams& params) {
                 requests->onRequest(stack, params, *available);
             }});
    }

private:
    using HvRouteScopeEntry = std::shared_ptr<StackEntry>;
    static HvRouteScopeEntry hostOf(ui::BuildContext& context);

    std::shared_ptr<FriendliesRequests> requests_;
    std::weak_ptr<StackEntry> requestsHost_;
    std::shared_ptr<std::function<bool(const std::string&)>> isAvailable_ =
        std::make_shared<std::function<bool(const std::string&)>>();
};

class ProfileNavigatorContentState final : public ui::ConsumerState<ProfileNavigatorContent> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        languageOf(context);
        const AuthState auth = ref().watch(authProvider);
        const bool own = isOwnProfileByDefault(view().props().params, auth.userId());
        if (own != own_) {
            own_ = own;
            checkDenied();
        }
        const std::vector<HubTabSpec> tabList = profileTabSpecs(own_);
        std::vector<std::string> tabs;
        for (const HubTabSpec& tab : tabList) tabs.push_back(tab.screen);
        HubChrome layout = hubLayoutChrome(tabList);
        return ui::make<HvHubNavigator>(
            {.name = "Profile",
             .screens = profileScreens(),
             .tabs = tabs,
             .initialScreen = "Overview",
             .chrome = [this, layout, alive = alive_.token()](ui::BuildContext& c,
                                                             const std::shared_ptr<NavigationStackController>& stack,
                                                             ui::ViewPtr pages) {
                 if (alive) listenTo(stack);
                 return layout(c, stack, std::move(pages));
             },
             .pageLayout = hubPageFrame});
    }

    void dispose() override {
        alive_.kill();
        if (remover_) remover_();
    }

private:
    void listenTo(const std::shared_ptr<NavigationStackController>& stack) {
        if (stack == stack_.lock()) return;
        if (remover_) remover_();
        stack_ = stack;
        remover_ = stack->addListener([this] { checkDenied(); });
        checkDenied();
    }

    // One's own profile has no chat: a chat page on top moves to the overview after its frame.
    void checkDenied() {
        const auto stack = stack_.lock();
        if (!stack || pending_) return;
        if (!own_ || topScreen(*stack) != "Chat") return;
        pending_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_.token()](ui::Duration) {
            if (!alive) return;
            pending_ = false;
            const auto s = stack_.lock();
            if (!mounted() || !s || !s->hostEntry() || topScreen(*s) != "Chat") return;
            s->replace("Overview");
        });
    }

    bool own_ = false;
    bool pending_ = false;
    std::weak_ptr<NavigationStackController> stack_;
    ui::Remover remover_;
    ui::Liveness alive_;
};

}  // namespace

ui::ViewPtr SportCityNavigator::build(ui::BuildContext& context, ui::ViewRef& ref) const {
    languageOf(context);
    const CurrentTeamHubTabs tabs = currentTeamHubTabs(ref, "SportCity", sportCityTabSpecs());
    const std::vector<std::string> screens = sportCityScreens(tabs);
    return ui::make<HvHubNavigator>(
        {.name = "SportCity",
         .screens = screens,
         .tabs = tabs.screens(),
         .onTabPressed = pressSportCityTab,
         .currentTabOf = [](const NavigationStackController& s) -> std::optional<std::string> {
             return sportCityCurrentTab(s);
         },
         .initialScreen = initialScreenAmong(tabs.defaultTab, screens),
         .screenBuilders = sportCityBuildingPages(),
         .chrome =
             [tabList = tabs.tabs](ui::BuildContext&, const std::shared_ptr<NavigationStackController>& stack,
                                 ui::ViewPtr pages) {
                 auto press = pressOn(stack, pressSportCityTab);
                 return stripAbovePages(
                     stack,
                     [tabList, press](const NavigationStackController& s) {
                         return hubTabStrip(tabList, sportCityCurrentTab(s), press);
                     },
                     std::move(pages));
             },
         .pageLayout = hubPageFrame});
}

ui::ViewPtr PublicRelationsNavigator::build(ui::BuildContext& context, ui::ViewRef& ref) const {
    languageOf(context);
    const CurrentTeamHubTabs tabs = currentTeamHubTabs(ref, "PR", publicRelationsTabSpecs());
    const bool classic = isClassicInterface(context);
    const std::vector<std::string> sections = newspaperSectionOrder(tabs);
    return ui::make<HvHubNavigator>(
        {.name = "PR",
         .screens = tabs.screens(),
         .tabs = tabs.screens(),
         .initialScreen = tabs.defaultTab,
         .chrome =
             [tabList = tabs.tabs, sections, classic](ui::BuildContext&,
                                                   const std::shared_ptr<NavigationStackController>& stack,
                                                   ui::ViewPtr pages) {
                 // The pages keep their place whichever header shows, so their state survives the swap.
                 auto stripShown = [classic](const NavigationStackController& s) {
                     const std::string top = topScreen(s);
                     return !classic && (top == "FanSurvey" || top == "Headlines");
                 };
                 auto press =
                     pressOn(stack, [](NavigationStackController& s, const std::string& tab) { selectHubTab(s, tab); });
                 std::weak_ptr<NavigationStackController> weak = stack;
                 return stripAbovePages(
                     stack,
                     [tabList, press, stripShown](const NavigationStackController& s) -> ui::ViewPtr {
                         if (!stripShown(s)) return ui::SizedBox::shrink();
                         return hubTabStrip(tabList, topScreen(s), press);
                     },
                     ui::make<ui::ListenableBuilder>(
                         {.listenable = stack,
                          .builder = [weak, tabList, sections, stripShown](ui::BuildContext&,
                                                                         const ui::ViewPtr& child) -> ui::ViewPtr {
                              const auto s = weak.lock();
                              HvNewspaperHeaderBuilder header = nullptr;
                              if (s && !stripShown(*s)) {
                                  header = [weak, tabList, sections](ui::BuildContext&, ui::ViewPtr slot) -> ui::ViewPtr {
                                      const auto current = weak.lock();
                                      return current ? prMasthead(tabList, sections, current, std::move(slot)) : nullptr;
                                  };
                              }
                              return ui::make<HvNewspaperHeaderScope>({.builder = header, .child = child});
                          },
                          .child = std::move(pages)}));
             },
         .pageLayout = hubPageFrame});
}

ui::ViewPtr TransferMarketNavigator::build(ui::BuildContext& context, ui::ViewRef& ref) const {
    languageOf(context);
    const CurrentTeamHubTabs tabs = currentTeamHubTabs(ref, "TransferMarket", transferMarketTabSpecs());
    const std::vector<std::string> screens = transferMarketScreens(tabs);
    return ui::make<HvHubNavigator>({.name = "TransferMarket",
                                     .screens = screens,
                                     .tabs = tabs.screens(),
                                     .initialScreen = initialScreenAmong(tabs.defaultTab, screens),
                                     .chrome = plainChrome(tabs.tabs),
                                     .pageLayout = hubPageFrame});
}

ui::ViewPtr IdentityNavigator::build(ui::BuildContext& context) const {
    languageOf(context);
    return ui::make<HvHubNavigator>(
        {.name = "Identity",
         .screens = identityScreens(),
         .tabs = std::vector<std::string>{"TeamInfo", "Jersey"},
         .initialScreen = "TeamInfo",
         .chrome = plainChrome(identityTabSpecs(),
                               [](const NavigationStackController& s) { return identitySelectedTab(topScreen(s)); }),
         .pageLayout = hubPageFrame});
}

ui::ViewPtr InternationalNavigator::build(ui::BuildContext& context) const {
    languageOf(context);
    const std::vector<HubTabSpec> tabList = internationalTabSpecs();
    std::vector<std::string> tabs;
    for (const HubTabSpec& tab : tabList) tabs.push_back(tab.screen);
    return ui::make<HvHubNavigator>({.name = "International",
                                     .screens = internationalScreens(),
                                     .tabs = tabs,
                                     .initialScreen = "InternationalOverview",
                                     .chrome = plainChrome(tabList),
                                     .pageLayout = hubPageFrame});
}

ui::ViewPtr PrivateLeaguesNavigator::build(ui::BuildContext& context) const {
    languageOf(context);
    return ui::make<HvHubNavigator>({.name = "PrivateLeagues",
                                     .screens = privateLeaguesScreens(),
                                     .initialScreen = "PrivateLeaguesOverview",
                                     .chrome = plainChrome(privateLeaguesTabSpecs()),
                                     .pageLayout = hubPageFrame,
                                     .onRequest = applyPrivateLeaguesRequest});
}

ui::ViewPtr ProfileNavigator::build(ui::BuildContext& context) const {
    languageOf(context);
    return ui::make<ProfileNavigatorContent>({.params = screen_.route.params});
}

std::unique_ptr<ui::StateBase> ProfileNavigatorContent::createState() const {
    return std::make_unique<ProfileNavigatorContentState>();
}

std::unique_ptr<ui::StateBase> FriendliesNavigator::createState() const {
    return std::make_unique<FriendliesNavigatorState>();
}

std::unique_ptr<ui::StateBase> BuildingFocusRedirect::createState() const {
    return std::make_unique<BuildingFocusRedirectState>();
}

FriendliesNavigatorState::HvRouteScopeEntry FriendliesNavigatorState::hostOf(ui::BuildContext& context) {
    const HvRouteScope* scope = HvRouteScope::maybeOf(context);
    return scope ? scope->entry() : nullptr;
}

void registerNavHubs() {
    auto constant = [](ui::ViewPtr view) {
        return [view](ui::BuildContext&, const HvScreenContext&) { return view; };
    };
    HvScreenRegistry::registerScreen("PrivateLeagues", constant(ui::make<PrivateLeaguesNavigator>()));
    HvScreenRegistry::registerScreen("Friendlies", constant(ui::make<FriendliesNavigator>()));
    HvScreenRegistry::registerScreen("PR", constant(ui::make<PublicRelationsNavigator>()));
    HvScreenRegistry::registerScreen("Identity", constant(ui::make<IdentityNavigator>()));
    HvScreenRegistry::registerScreen("SportCity", constant(ui::make<SportCityNavigator>()));
    HvScreenRegistry::registerScreen("Community", [](ui::BuildContext&, const HvScreenContext& screen) -> ui::ViewPtr {
        return ui::make<CommunityNavigator>({.screen = screen});
    });
    HvScreenRegistry::registerScreen("Profile", [](ui::BuildContext&, const HvScreenContext& screen) -> ui::ViewPtr {
        return ui::make<ProfileNavigator>({.screen = screen});
    });
    HvScreenRegistry::registerScreen("TransferMarket", constant(ui::make<TransferMarketNavigator>()));
}

}  // namespace hv
