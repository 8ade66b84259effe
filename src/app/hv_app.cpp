#include "src/app/hv_app.h"

#include "src/app/app_areas.h"
#include "src/i18n/language_scope.h"
#include "src/nav/app_navigation.h"
#include "src/nav/nav_integration.h"
#include "src/nav/router_delegate.h"
#include "src/nav/screen_registry.h"
#include "src/platform/desktop_window_frame.h"
#include "src/platform/native_splash.h"
#include "src/shell/boot/animated_boot_splash.h"
#include "src/shell/boot/boot_logo_transition.h"
#include "src/shell/boot/root_content.h"
#include "src/shell/chrome/ui_scale_viewport.h"
#include "src/state/current_team.h"
#include "src/state/error_modal.h"
#include "src/state/ui_scale.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/provider_scope.h"
#include "toolkit/views/route_information.h"
#include "toolkit/views/stack.h"

namespace hv {

bool isNationalTeamType(const std::string& teamType) {
    return teamType == "SeniorNationalTeam" || teamType == "JuniorNationalTeam";
}

namespace {

class HvAppState final : public ui::State<HvApp> {
public:
    void initState() override {
        const auto& p = view().props();
        splashVisible_ = p.showSplash;
        if (p.container) {
            container_ = p.container;
        } else {
            ownContainer_ = std::make_unique<ui::ProviderContainer>();
            container_ = ownContainer_.get();
        }

        // Navigation failures the user must know of go to the error modal.
        NavIntegration::setReportUserError([](const std::string& message) { showErrorModal(message); });
        // Only matters when the "modules" boot step failed: the router still has a home page.
        if (!HvScreenRegistry::lookup("Home")) registerAppModules();

        navigation_ = HvAppNavigation::create(false);
        nationalTeam_ = std::make_shared<ui::ValueNotifier<bool>>(false);
        stopNationalTeam_ = std::make_unique<ui::ProviderSubscription>(container_->listen(
            currentTeamProvider,
            [flag = std::weak_ptr<ui::ValueNotifier<bool>>(nationalTeam_)](const auto&,
                                                                           const CurrentTeamState& next) {
                if (auto notifier = flag.lock()) {
                    notifier->setValue(next.selectedTeam && next.selectedTeam->teamType() &&
                                       isNationalTeamType(*next.selectedTeam->teamType()));
                }
            },
            true));
        NavIntegration::setIsNationalTeamCurrent(nationalTeam_);

        // The shell builder runs inside this state's subtree, so the state is there when it runs.
        delegate_ = std::make_shared<HvRouterDelegate>(
            navigation_, nullptr,
            [this, token = alive_.token()](ui::BuildContext&,
                                           const std::shared_ptr<HvAppNavigation>& navigation,
                                           ui::ViewPtr routed) -> ui::ViewPtr {
                if (!token) return routed;
                return ui::make<ShellBootLayers>({.navigation = navigation,
                                                  .routed = std::move(routed),
                                                  .teamCreateRoute = &delegate_->teamCreateRoute()});
            });
        provider_ = std::make_shared<ui::PlatformRouteInformationProvider>(
            ui::RouteInformation{.uri = startLocationFromArguments(p.arguments)});

        if (!splashVisible_) {
            transition_->finish();
            ui::Scheduler::instance().addPostFrameCallback([token = alive_.token()](ui::Duration) {
                if (token) NativeSplash::remove();
            });
        }
    }

    void dispose() override {
        alive_.kill();
        transition_->dispose();
        if (NavIntegration::isNationalTeamCurrent() == nationalTeam_)
            NavIntegration::setIsNationalTeamCurrent(nullptr);
        stopNationalTeam_.reset();
        NavIntegration::setReportUserError(nullptr);
        delegate_->dispose();
        navigation_->dispose();
        nationalTeam_->dispose();
    }

    ui::ViewPtr build(ui::BuildContext& /*context*/) override {
        std::vector<ui::ViewPtr> layers{ui::make<DesktopWindowFrame>({
            // The interface scale the manager chose applies to every page and dialog.
            .child = ui::make<ui::Consumer>({
                .builder = [](ui::BuildContext&, ui::ViewRef& ref, const ui::ViewPtr& router) -> ui::ViewPtr {
                    return ui::make<UiScaleViewport>(
                        {.percent = ref.watch(uiScaleProvider), .child = router});
                },
                .child = ui::make<HvRouter>({.delegate = delegate_, .provider = provider_}),
            }),
        })};
        if (splashVisible_) {
            layers.push_back(ui::make<AnimatedBootSplash>({
                .onEnd =
                    [this, token = alive_.token()] {
                        if (token && splashVisible_) setState([this] { splashVisible_ = false; });
                    },
                .removeNativeSplash = [] { NativeSplash::remove(); },
                .releaseFirstFrame = [] { NativeSplash::releaseFirstFrame(); },
                .key = ui::ValueKey("boot-splash"),
            }));
        }
        return ui::make<ui::ProviderScope>({
            .container = container_,
            .child = ui::make<I18nScope>({.child = ui::make<BootLogoTransitionScope>({
                                              .transition = transition_,
                                              .child = ui::make<ui::Stack>({
                                                  .textDirection = ui::TextDirection::ltr,
                                                  .fit = ui::StackFit::expand,
                                                  .children = std::move(layers),
                                              }),
                                          })}),
        });
    }

private:
    std::unique_ptr<ui::ProviderContainer> ownContainer_;
    ui::ProviderContainer* container_ = nullptr;
    std::shared_ptr<HvAppNavigation> navigation_;
    std::shared_ptr<HvRouterDelegate> delegate_;
    std::shared_ptr<ui::PlatformRouteInformationProvider> provider_;
    std::shared_ptr<ui::ValueNotifier<bool>> nationalTeam_;
    std::unique_ptr<ui::ProviderSubscription> stopNationalTeam_;
    std::shared_ptr<BootLogoTransition> transition_ = std::make_shared<BootLogoTransition>();
    bool splashVisible_ = true;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvApp::createState() const {
    return std::make_unique<HvAppState>();
}

}  // namespace hv
