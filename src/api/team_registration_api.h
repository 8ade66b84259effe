#pragma once
// Registering a new team. The server creates the team in the background: after the registration post
// the client polls the registration status until the team exists, then finds it among the user's
// teams. A post that failed may still have created the team (the connection was lost, or a second
// attempt hit the first one's name), so such failures look for a team the status confirms before
// they are reported.
//
// The start of a registration is kept under "hv.team-registration-started" (epoch milliseconds) so
// that the team set-up can resume waiting after a restart; every end of createTeam removes it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/account.g.h"
#include "src/api/models/onboarding.g.h"
#include "src/api/models/team.g.h"
#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"

namespace hv {

// What the set-up screen is told while it waits.
struct RegistrationCallbacks {
    // The server waits for the off-season before it creates the team.
    std::function<void()> onWaitingForOffseason{};
    // The team's league starts next season, expected at the given instant (epoch milliseconds); told
    // once per team.
    std::function<void(std::optional<std::int64_t>)> onLeagueStartsNextSeason{};
};

class TeamRegistrationApi {
public:
    // The device's store and the scheduler's wall clock. A store given here must outlive every call.
    TeamRegistrationApi();
    TeamRegistrationApi(KeyValueStore& store, std::function<std::int64_t()> nowMs);

    // Never cached.
    ui::Future<RegistrationStatus> getStatus() const;
    // The ids of the countries a team can be registered in; an entry without id gives "".
    ui::Future<std::vector<std::string>> getRegistrableCountries() const;
    // How many teams the user runs and may run.
    ui::Future<TeamLimits> getTeamLimits() const;
    // Drops "/team/GetMyTeams" and "/teamregistration/" after success.
    ui::Future<void> completeOnboarding(std::string teamId) const;

    // Registers the team and returns it once the server has created it. `earlierTeamIds` are the teams
    // the user had before (none when unknown).
    ui::Future<ManagedTeam> createTeam(CreateTeamRequest request,
                                       std::optional<std::vector<std::string>> earlierTeamIds,
                                       RegistrationCallbacks callbacks) const;
    // Polls the status (every second for the first 10 s, then every 3 s) until the server no longer
    // waits, and returns the new team's id. While the server waits for the off-season it polls every
    // 3 s without a time limit; otherwise it gives up after 180 s with "TeamRegistrationUnconfirmed".
    ui::Future<std::string> waitForRegistration(RegistrationCallbacks callbacks) const;

private:
    KeyValueStore* store_;
    std::function<std::int64_t()> nowMs_;
};

}  // namespace hv
