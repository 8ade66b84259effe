#include "src/shell/boot/root_content.h"

#include <map>
#include <vector>

#include "src/design_system/controls/button.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/nav/placeholder_screen.h"
#include "src/nav/screen_registry.h"
#include "src/nav/stack_entry.h"
#include "src/platform/desktop_window.h"
#include "src/shell/boot/beta_notice.h"
#include "src/shell/boot/boot_logo_transition.h"
#include "src/shell/boot/global_error_modal.h"
#include "src/state/auth_state.h"
#include "src/state/current_team.h"
#include "src/state/error_modal.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"

namespace hv {

namespace {

std::map<RootGateScreen, RootGateViews::Builder>& screenBuilders() {
    static std::map<RootGateScreen, RootGateViews::Builder> builders;
    return builders;
}

std::map<TeamCreateStep, RootGateViews::Builder>& stepBuilders() {
    static std::map<TeamCreateStep, RootGateViews::Builder> builders;
    return builders;
}

// The plain placeholder while the session loads.
ui::ViewPtr screenFallback() {
    return ui::make<ui::Semantics>({.identifier = "screen-fallback", .child = ui::make<ui::SizedBox>({})});
}

RootGateViews::Builder placeholderBuilder(std::string name) {
    return [name = std::move(name)](ui::BuildContext&, const RootGateActions&) -> ui::ViewPtr {
        return ui::make<PlaceholderScreen>({.screen = name});
    };
}

std::string teamCreateStepName(TeamCreateStep step) {
    switch (step) {
        case TeamCreateStep::accountReview:
            return "AccountReview";
        case TeamCreateStep::sessionUnavailable:
            return "SessionUnavailable";
        case TeamCreateStep::loading:
            return "";
        case TeamCreateStep::signIn:
            return "Auth";
        case TeamCreateStep::welcome:
            return "WelcomeOnboarding";
        case TeamCreateStep::intro:
            return "OnboardingIntro";
        case TeamCreateStep::create:
            return "TeamCreate";
        case TeamCreateStep::handoff:
            return "OnboardingHandoff";
    }
    return "";
}

// The public manual for a signed-out visitor: a log-in button above the manual's page. The button
// leaves the manual for the home route, where the gate shows the sign-in screen.
ui::ViewPtr publicManualGate(ui::BuildContext& context, const RootGateActions& actions) {
    const auto& navigation = actions.navigation;
    ui::ViewPtr manual;
    if (HvScreenBuilder builder = HvScreenRegistry::lookup("Manual")) {
        HvRoute route{.name = "Manual"};
        if (navigation) {
            if (auto entry = navigation->deepestEntry(); entry && entry->screen() == "Manual")
                route = HvRoute{.name = "Manual", .params = entry->params()};
        }
        manual = builder(context, HvScreenContext{.route = route});
    } else {
        manual = ui::make<PlaceholderScreen>({.screen = "Manual"});
    }
    return ui::make<ui::Semantics>(
        {
            .identifier = "public-manual-gate",
            .child =
                ui::make<ui::Column>(
                    {
                        .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                        .children =
                            {
                                ui::make<ui::Padding>(
                                    {
                                        // Below the window's caption buttons, which sit over the top right
                                        // corner.
                                        .padding =
                                            ui::EdgeInsetsGeometry(
                                                ui::EdgeInsets::only(16, kDesktopTitleStripHeight + 12,
                                                                     16, 0)),
                                        .child =
                                            ui::make<ui::Align>({
                                                .alignment = ui::Alignment::centerRight(),
                                                .child =
                                                    ui::make<HvButton>(
                                                        {
                                                            .onPressed =
                                                                [weak =
                                                                     std::
                                                                         weak_ptr<HvAppNavigation>(
                                                                             navigation)] {
                                                                    if (auto nav = weak.lock())
                                                                        nav->applyRoute(std::nullopt);
                                                                },
                                                            .label =
                                                                ui::make<HvText>({.data =
                                                                                      translate(
                                                                                          "auth.logIn")}),
                                                            .variant = HvButtonVariant::primary,
                                                            .testId = std::string("public-manual-log-in"),
                                                        }),
                                            }),
                                    }),
                                ui::make<ui::Expanded>({.child = manual}),
                            },
                    }),
        });
}

ShellBootHost::AppLayout& appLayoutHook() {
    static ShellBootHost::AppLayout layout;
    return layout;
}

}  // namespace

std::string RootGateViews::placeholderName(RootGateScreen screen) {
    switch (screen) {
        case RootGateScreen::accountReview:
            return "AccountReview";
        case RootGateScreen::sessionUnavailable:
            return "SessionUnavailable";
        case RootGateScreen::loading:
            return "";
        case RootGateScreen::publicManual:
            return "Manual";
        case RootGateScreen::signIn:
            return "Auth";
        case RootGateScreen::veteranClubChoice:
            return "VeteranClubChoice";
        case RootGateScreen::managerName:
            return "ManagerName";
        case RootGateScreen::emptyBox:
            return "";
        case RootGateScreen::welcomeResume:
            return "WelcomeOnboarding";
        case RootGateScreen::teamSelect:
            return "TeamSelect";
        case RootGateScreen::shell:
            return "";
    }
    return "";
}

RootGateViews::Builder RootGateViews::screen(RootGateScreen screen) {
    if (auto found = screenBuilders().find(screen); found != screenBuilders().end() && found->second) {
        return found->second;
    }
    if (screen == RootGateScreen::publicManual) return publicManualGate;
    if (screen == RootGateScreen::loading) {
        return [](ui::BuildContext&, const RootGateActions&) { return screenFallback(); };
    }
    if (screen == RootGateScreen::emptyBox || screen == RootGateScreen::shell) {
        return [](ui::BuildContext&, const RootGateActions&) -> ui::ViewPtr {
            return ui::make<ui::SizedBox>({});
        };
    }
    return placeholderBuilder(placeholderName(screen));
}

RootGateViews::Builder RootGateViews::teamCreateStep(TeamCreateStep step) {
    if (auto found = stepBuilders().find(step); found != stepBuilders().end() && found->second)
        return found->second;
    if (step == TeamCreateStep::loading) {
        return [](ui::BuildContext&, const RootGateActions&) { return screenFallback(); };
    }
    return placeholderBuilder(teamCreateStepName(step));
}

void RootGateViews::setScreen(RootGateScreen screen, Builder builder) {
    screenBuilders()[screen] = std::move(builder);
}

void RootGateViews::setTeamCreateStep(TeamCreateStep step, Builder builder) {
    stepBuilders()[step] = std::move(builder);
}

RootGateCoach& RootGateCoach::instance() {
    static RootGateCoach coach;
    return coach;
}

ui::ViewPtr ShellBootHost::appLayout(ui::BuildContext& context,
                                     const std::shared_ptr<HvAppNavigation>& navigation, ui::ViewPtr routed) {
    const AppLayout& layout = appLayoutHook();
    if (!layout) return routed;
    return layout(context, navigation, std::move(routed));
}

void ShellBootHost::setAppLayout(AppLayout layout) {
    appLayoutHook() = std::move(layout);
}

// One RootTitle per navigation object, forgotten when the navigation goes.
class RootTitleRegistry {
public:
    static RootTitle& of(const std::shared_ptr<HvAppNavigation>& navigation) {
        static std::vector<std::pair<std::weak_ptr<HvAppNavigation>, std::unique_ptr<RootTitle>>> entries;
        std::erase_if(entries, [](const auto& entry) { return entry.first.expired(); });
        for (auto& [weak, title] : entries) {
            if (weak.lock() == navigation) return *title;
        }
        entries.emplace_back(navigation, std::unique_ptr<RootTitle>(new RootTitle(navigation)));
        return *entries.back().second;
    }
};

RootTitle& RootTitle::of(const std::shared_ptr<HvAppNavigation>& navigation) {
    return RootTitleRegistry::of(navigation);
}

void RootTitle::request(std::optional<RootRouteOverride> record) {
    if (requestedOnce_ && record == requested_) return;
    requestedOnce_ = true;
    requested_ = std::move(record);
    apply();
}

void RootTitle::setErrorModalOpen(bool open) {
    if (open == modalOpen_) return;
    modalOpen_ = open;
    apply();
}

void RootTitle::apply() {
    auto navigation = navigation_.lock();
    if (!navigation || navigation->isDisposed()) return;
    if (modalOpen_) {
        navigation->setRootOverride(RootRouteOverride{.route = "GlobalErrorModal"});
    } else {
        navigation->setRootOverride(requested_);
    }
}

namespace {

const RootRouteOverride kAppContentRecord{.route = "AppContent", .title = std::string()};

class RootContentState final : public ui::ConsumerState<RootContent> {
public:
    void initState() override {
        const auto& p = view().props();
        if (p.teamCreateRoute && p.teamCreateRoute->value()) flow_ = TeamCreationFlow{};
        listenNavigation();
        if (RootGateCoach::instance().changes) {
            stopCoach_ = RootGateCoach::instance().changes->addListener([this, token = alive_.token()] {
                if (!token) return;
                coachChanged();
            });
        }
        coachSnapshot_ = takeCoachSnapshot();
    }

    void didUpdateView(const RootContent& old) override {
        if (old.props().navigation != view().props().navigation) {
            ui::runAndClear(stopMetadata_);
            listenNavigation();
        }
    }

    void dispose() override {
        alive_.kill();
        ui::runAndClear(stopMetadata_);
        ui::runAndClear(stopCoach_);
        if (const auto& navigation = view().props().navigation; navigation && !navigation->isDisposed()) {
            RootTitle::of(navigation).request(std::nullopt);
        }
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const AuthState auth = ref().watch(authProvider);
        const CurrentTeamState team = ref().watch(currentTeamProvider);
        const bool modalOpen = ref().watch(
            errorModalProvider.select([](const ErrorModalState& s) { return s.current.has_value(); }));

        const int teamCount = static_cast<int>(auth.teams ? auth.teams->size() : 0);
        const std::optional<std::string> userId = auth.userId();
        flow_ = advanceTeamCreationFlow(
            flow_,
            {.ready = !auth.isLoading && team.selectionRestored, .userId = userId, .teamCount = teamCount});

        const RootGateInput in{
            .loading = auth.isLoading,
            .sessionError = auth.hasSessionError,
            .accountRestricted = auth.isAccountRestricted,
            .signedIn = auth.user != nullptr,
            .veteranClubChoicePending = auth.user && auth.user->veteranClubChoicePending(),
            .managerNamePending = auth.user && auth.user->managerNamePending(),
            .teamCount = teamCount,
            .selectionRestored = team.selectionRestored,
            .teamConfirmed = team.confirmed && team.selectedTeam != nullptr,
            .teamCreationActive = flow_.has_value(),
            .manualRoot = rootScreen_ == "Manual",
            .coachReady = coachSnapshot_.first,
            .welcomeResume = coachSnapshot_.second,
        };
        if (!modalOpen) {
            baseRoute_ = flow_ ? RootBaseRoute::teamCreate : RootBaseRoute::appContent;
            if (baseRoute_ != RootBaseRoute::teamCreate) {
                firstTeam_.reset();
                experienced_.reset();
                createdTeamId_.reset();
                welcomeTeamId_.reset();
            }
        }

        RootGateActions actions = makeActions(auth, team);
        ui::ViewPtr content;
        if (auto step = chooseFirstRunStep(in)) {
            logShown(rootGateScreenName(*step));
            scheduleRootRoute(kAppContentRecord);
            content = RootGateViews::screen(*step)(context, actions);
        } else if (baseRoute_ == RootBaseRoute::teamCreate) {
            content = buildTeamCreate(context, in, actions, auth.user == nullptr || teamCount == 0);
        } else {
            content = buildAppContent(context, in, actions);
        }
        return ui::make<ui::KeyedSubtree>(
            {.child = content,
             .key = ui::ValueKey<std::string>(baseRoute_ == RootBaseRoute::teamCreate ? "root-team-create"
                                                                                      : "root-app-content")});
    }

private:
    void listenNavigation() {
        const auto& navigation = view().props().navigation;
        if (!navigation) return;
        rootScreen_ = navigation->metadata().value().routeName;
        stopMetadata_ = navigation->metadata().addListener([this, token = alive_.token()] {
            if (!token) return;
            const auto& nav = view().props().navigation;
            const std::string name = nav ? nav->metadata().value().routeName : std::string();
            if (name == rootScreen_) return;
            const bool manualChanged = (name == "Manual") != (rootScreen_ == "Manual");
            rootScreen_ = name;
            if (manualChanged) setState([] {});
        });
    }

    std::pair<bool, std::optional<WelcomeResumeMode>> takeCoachSnapshot() const {
        const RootGateCoach& coach = RootGateCoach::instance();
        const bool ready = coach.ready ? coach.ready() : true;
        std::optional<WelcomeResumeMode> mode;
        if (coach.memory) mode = welcomeResumeMode(coach.memory(), ui::nowMs());
        return {ready, mode};
    }

    void coachChanged() {
        auto snapshot = takeCoachSnapshot();
        if (snapshot == coachSnapshot_) return;
        coachSnapshot_ = snapshot;
        setState([] {});
    }

    RootGateActions makeActions(const AuthState& auth, const CurrentTeamState& team) {
        RootGateActions actions;
        actions.userId = auth.userId().value_or("");
        if (team.selectedTeam) {
            actions.teamId = team.selectedTeam->id();
            actions.teamName = team.selectedTeam->name();
        } else if (auth.teams && auth.teams->size() == 1) {
            actions.teamId = auth.teams->front().id();
            actions.teamName = auth.teams->front().name();
        }
        auto token = alive_.token();
        actions.confirmTeam = [this, token](const std::string& teamId) {
            if (token) confirmTeam(teamId, /*returnHome*/ true);
        };
        actions.startTeamCreation = [this, token] {
            if (!token) return;
            const auto user = ref().read(authProvider).userId();
            setState([this, user] {
                flow_ = TeamCreationFlow{.userId = user && !user->empty() ? user : std::nullopt};
            });
        };
        actions.stopTeamCreation = [this, token] {
            if (token && flow_) setState([this] { flow_.reset(); });
        };
        actions.retrySession = [this, token] {
            if (token) ref().read(authProvider.notifier())->retrySession().ignore();
        };
        actions.navigation = view().props().navigation;
        actions.signOut = [this, token] {
            if (token) ref().read(authProvider.notifier())->logout().ignore();
        };
        return actions;
    }

    void confirmTeam(const std::string& teamId, bool returnHome) {
        if (returnHome && teamSelectFromShell_) {
            teamSelectFromShell_ = false;
            if (const auto& navigation = view().props().navigation) navigation->applyRoute(std::nullopt);
        }
        ref().read(currentTeamProvider.notifier())->confirmTeam(teamId);
    }

    // One line whenever the root shows something else, so a start explains what it ended on.
    void logShown(const std::string& shown) {
        if (shown == lastLogged_) return;
        lastLogged_ = shown;
        ui::debugLog("[boot] root shows " + shown);
    }

    ui::ViewPtr buildAppContent(ui::BuildContext& context, const RootGateInput& in,
                                const RootGateActions& actions) {
        const RootGateScreen choice = chooseAppContent(in);
        logShown(rootGateScreenName(choice));
        if (in.accountRestricted || in.sessionError || (!in.loading && in.selectionRestored))
            scheduleAfterFrame();
        const bool wasShell = shellShown_;
        shellShown_ = false;
        if (!in.signedIn) teamSelectFromShell_ = false;
        switch (choice) {
            case RootGateScreen::publicManual:
                scheduleRootRoute(RootRouteOverride{.route = "Manual"});
                break;
            case RootGateScreen::teamSelect:
                if (wasShell) teamSelectFromShell_ = true;
                scheduleRootRoute(kAppContentRecord);
                break;
            case RootGateScreen::shell: {
                teamSelectFromShell_ = false;
                shellShown_ = true;
                scheduleRootRoute(std::nullopt);
                return ShellBootHost::appLayout(context, view().props().navigation, view().props().routed);
            }
            default:
                scheduleRootRoute(kAppContentRecord);
                break;
        }
        return RootGateViews::screen(choice)(context, actions);
    }

    ui::ViewPtr buildTeamCreate(ui::BuildContext& context, const RootGateInput& in,
                                const RootGateActions& actions, bool noTeams) {
        shellShown_ = false;
        if (!firstTeam_ && !in.loading && in.selectionRestored) firstTeam_ = noTeams;
        scheduleRootRoute(RootRouteOverride{.route = "TeamCreate"});
        logShown("teamCreate");
        const TeamCreateStep step = chooseTeamCreateStep(in, {.welcomeTeamSet = welcomeTeamId_.has_value(),
                                                              .firstTeam = firstTeam_,
                                                              .experienced = experienced_,
                                                              .createdTeamSet = createdTeamId_.has_value()});
        return RootGateViews::teamCreateStep(step)(context, actions);
    }

    // The root title follows what the gate shows, applied after the frame (no navigation change during
    // a build).
    void scheduleRootRoute(std::optional<RootRouteOverride> record) {
        requestedRecord_ = std::move(record);
        if (rootRoutePending_) return;
        rootRoutePending_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            rootRoutePending_ = false;
            if (const auto& navigation = view().props().navigation)
                RootTitle::of(navigation).request(requestedRecord_);
        });
        ui::Scheduler::instance().scheduleFrame();
    }

    // What the window shows is decided: the boot logo may fly to the header after this frame.
    void scheduleAfterFrame() {
        if (afterFramePending_) return;
        afterFramePending_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token || !mounted()) return;
            if (BootLogoTransition* transition = BootLogoTransitionScope::peek(context()))
                transition->markReady();
        });
    }

    std::optional<TeamCreationFlow> flow_;
    RootBaseRoute baseRoute_ = RootBaseRoute::appContent;
    std::optional<RootRouteOverride> requestedRecord_;
    bool rootRoutePending_ = false;
    std::string rootScreen_;
    std::optional<bool> firstTeam_;
    std::optional<bool> experienced_;
    std::optional<std::string> createdTeamId_;
    std::optional<std::string> welcomeTeamId_;
    std::pair<bool, std::optional<WelcomeResumeMode>> coachSnapshot_{true, std::nullopt};
    bool shellShown_ = false;
    bool teamSelectFromShell_ = false;
    bool afterFramePending_ = false;
    std::string lastLogged_;
    ui::Liveness alive_;
    ui::Remover stopMetadata_;
    ui::Remover stopCoach_;
};

}  // namespace

std::unique_ptr<ui::StateBase> RootContent::createState() const {
    return std::make_unique<RootContentState>();
}

ui::ViewPtr ShellBootLayers::build(ui::BuildContext& /*context*/) const {
    return ui::make<ui::Stack>({
        .fit = ui::StackFit::expand,
        .children = {ui::make<RootContent>({.navigation = props_.navigation,
                                            .routed = props_.routed,
                                            .teamCreateRoute = props_.teamCreateRoute}),
                     ui::make<BetaConfidentialityNotice>({}),
                     ui::make<GlobalErrorModal>(
                         {.onOpenChanged =
                              [weak = std::weak_ptr<HvAppNavigation>(props_.navigation)](bool open) {
                                  if (auto navigation = weak.lock()) {
                                      RootTitle::of(navigation).setErrorModalOpen(open);
                                  }
                              }})},
    });
}

}  // namespace hv
