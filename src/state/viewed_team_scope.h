#pragma once
// Makes a team other than the current one look current to the pages below it (a team page of another
// club): it reads the team's identity and overrides `currentTeamScopeProvider` for its subtree with
// that team selected. A team that does not exist (or may not be seen) shows the error modal and sends
// the team pages back to "Home".
//
//   make<ViewedTeamScope>({.teamId = params.teamId, .seed = {.name = params.teamName},
//                          .navigation = pageNavigation, .child = pages})

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/api/models/team.g.h"
#include "toolkit/core/future.h"
#include "toolkit/state/provider.h"
#include "toolkit/views/consumer.h"

namespace hv {

class HvNavigation;

// What is known of a team before its identity is read.
struct ViewedTeamSeed {
    std::string name{};
    std::optional<std::string> logo{};
    std::optional<std::string> banner{};
    friend bool operator==(const ViewedTeamSeed&, const ViewedTeamSeed&) = default;
};

// Reads a team's identity ("/team/GetTeamIdentity" by default).
using TeamIdentityReader = std::function<ui::Future<TeamIdentity>(const std::string& teamId)>;
extern const ui::Provider<TeamIdentityReader> teamIdentityReaderProvider;

struct ViewedTeamScopeProps {
    std::optional<std::string> teamId{};
    ViewedTeamSeed seed{};
    // The team pages' navigation, which goes "Home" when the team is not found.
    std::shared_ptr<const HvNavigation> navigation{};
    ui::ViewPtr child{};
    ui::Key key{};
};

class ViewedTeamScope final : public ui::ConsumerStatefulView {
public:
    using Props = ViewedTeamScopeProps;
    explicit ViewedTeamScope(Props props) : ui::ConsumerStatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The team the scope shows: the managed team with that id; else one made from the read identity
// (falling back to the seed and to "shared.team" for the name); else one made from the seed.
ManagedTeam viewedTeamOf(const std::string& teamId, const ViewedTeamSeed& seed,
                         const std::optional<TeamIdentity>& identity);

}  // namespace hv
