#pragma once
// The root view of the running client. Its state owns, for the life of the process, the one provider
// container, the navigation with its router (seeded with the start location), the boot logo
// transition and the national-team flag of the navigation; it installs the app-wide hooks (user-facing
// navigation errors go to the error modal) and overlays the animated boot splash while it plays. What
// the router shows is decided by the root gate (ShellBootLayers).
//
//   window.setRootView(ui::make<HvApp>({.showSplash = decideBootSplash(store, now), .arguments = args}));

#include <string>
#include <vector>

#include "toolkit/state/provider_container.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvAppProps {
    bool showSplash = true;
    // The command line; "--location=<path>" opens that page.
    std::vector<std::string> arguments = {};
    // A container made elsewhere (tests); the app makes its own when absent.
    ui::ProviderContainer* container = nullptr;
    ui::Key key = {};
};

class HvApp final : public ui::StatefulView {
public:
    using Props = HvAppProps;
    explicit HvApp(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// Whether a team type is a national team's ("SeniorNationalTeam", "JuniorNationalTeam").
bool isNationalTeamType(const std::string& teamType);

}  // namespace hv
