#pragma once
// The root content: on every rebuild it asks the root gate (root_gate.h) what fills the window inside
// the router (the sign-in screen, a first-run step, team selection, the shell with the current page...)
// and keeps the navigation's root title in step with it, so the window title follows what is shown.
// ShellBootLayers stacks it under the app-wide modal layers.
//
//   make<ShellBootLayers>({.navigation = navigation, .routed = stacks, .teamCreateRoute = &route});
//
// The gate's screens come from RootGateViews, whose builders later screens replace; until then each
// shows the placeholder page of its name ("placeholder-screen-Auth" for the sign-in screen). The shell
// comes from `ShellBootHost::appLayout`, which passes the routed stacks through by default.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/nav/app_navigation.h"
#include "src/nav/nav_route.h"
#include "src/shell/boot/root_gate.h"
#include "toolkit/core/listenable.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/view.h"

namespace hv {

class HvAppNavigation;

// What a gate screen's builder may do.
struct RootGateActions {
    std::string userId{};
    std::string teamId{};
    std::string teamName{};
    // Confirms a team (team selection, the welcome onboarding's end).
    std::function<void(const std::string& teamId)> confirmTeam = nullptr;
    std::function<void()> startTeamCreation = nullptr;
    std::function<void()> stopTeamCreation = nullptr;
    std::function<void()> retrySession = nullptr;
    std::function<void()> signOut = nullptr;
    std::shared_ptr<HvAppNavigation> navigation = nullptr;
};

class RootGateViews {
public:
    using Builder = std::function<ui::ViewPtr(ui::BuildContext&, const RootGateActions&)>;
    // The screen's builder; the placeholder of its name when none was set.
    static Builder screen(RootGateScreen screen);
    static Builder teamCreateStep(TeamCreateStep step);
    // An empty builder puts the placeholder back.
    static void setScreen(RootGateScreen screen, Builder builder);
    static void setTeamCreateStep(TeamCreateStep step, Builder builder);
    // The placeholder page name of a gate screen ("Auth" for the sign-in screen).
    static std::string placeholderName(RootGateScreen screen);
};

// The coach memory as the gate needs it, installed by the coach; until then the coach counts as ready
// with no welcome to resume.
struct RootGateCoach {
    std::function<bool()> ready = nullptr;
    std::function<CoachMemorySnapshot()> memory = nullptr;
    std::shared_ptr<ui::Listenable> changes = nullptr;
    static RootGateCoach& instance();
};

// The shell's page layout around the routed stacks; the stacks alone until the shell installs its own.
class ShellBootHost {
public:
    using AppLayout = std::function<ui::ViewPtr(ui::BuildContext&, const std::shared_ptr<HvAppNavigation>&,
                                                ui::ViewPtr routed)>;
    static ui::ViewPtr appLayout(ui::BuildContext& context,
                                 const std::shared_ptr<HvAppNavigation>& navigation, ui::ViewPtr routed);
    static void setAppLayout(AppLayout layout);
};

// The navigation's root route record as the gate asks for it and as the error modal covers it: while
// the modal is open the root reads "GlobalErrorModal".
class RootTitle {
public:
    static RootTitle& of(const std::shared_ptr<HvAppNavigation>& navigation);
    void request(std::optional<RootRouteOverride> record);
    void setErrorModalOpen(bool open);

private:
    explicit RootTitle(std::weak_ptr<HvAppNavigation> navigation) : navigation_(std::move(navigation)) {}
    void apply();
    std::weak_ptr<HvAppNavigation> navigation_;
    std::optional<RootRouteOverride> requested_;
    bool requestedOnce_ = false;
    bool modalOpen_ = false;
    friend class RootTitleRegistry;
};

struct RootContentProps {
    std::shared_ptr<HvAppNavigation> navigation = nullptr;
    ui::ViewPtr routed = nullptr;
    // The router's team-creation route (set when the app was opened on the team creation address).
    ui::ValueNotifier<std::optional<HvRoute>>* teamCreateRoute = nullptr;
    ui::Key key = {};
};

class RootContent final : public ui::ConsumerStatefulView {
public:
    using Props = RootContentProps;
    explicit RootContent(Props props) : ConsumerStatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// Bottom to top: the root content, the beta confidentiality notice and the global error modal (whose
// open state covers the root title).
class ShellBootLayers final : public ui::StatelessView {
public:
    using Props = RootContentProps;
    explicit ShellBootLayers(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
