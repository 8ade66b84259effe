#pragma once
// The accent colour of a managed team, recomputed whenever its managed-team record changes, and the
// asynchronous read of that record.
//
//   std::string accent = ref().watch(teamAccentProvider(teamId));   // "#FF9508" until the record loads

#include <functional>
#include <optional>
#include <string>

#include "src/api/models/team.g.h"
#include "toolkit/core/future.h"
#include "toolkit/state/providers.h"

namespace hv {

// The accent of a team's record (its identity, jersey and court colours); "#FF9508" without a record.
std::string teamAccentColorOf(const std::optional<ManagedTeamInfo>& team);

// Reads a team's managed-team record ("/team/GetManagedTeam" by default).
using ManagedTeamReader = std::function<ui::Future<ManagedTeamInfo>(const std::string& teamId)>;
extern const ui::Provider<ManagedTeamReader> managedTeamReaderProvider;

// A team's managed-team record: none for an empty id, and none when the read fails.
extern const ui::FutureProviderFamily<std::optional<ManagedTeamInfo>, std::string> managedTeamProfileProvider;

// The accent of a team id (absent or empty: "#FF9508"), from the record its read currently offers.
extern const ui::ProviderFamily<std::string, std::optional<std::string>> teamAccentProvider;

}  // namespace hv
