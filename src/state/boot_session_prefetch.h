#pragma once
// One-shot slots for values that a page hosting the application may have fetched before it started:
// the server-side preferences, the signed-in user, the managed teams and a session flag. A consumer
// takes its slot right before it would read the same value itself; taking empties the slot. The
// desktop client has no hosting page, so every slot stays empty and every take gives nothing.

#include <optional>
#include <vector>

#include "src/api/models/team.g.h"
#include "src/api/models/user.g.h"
#include "toolkit/core/json.h"

namespace hv {

class BootSessionPrefetch {
public:
    // The answer of the server-side preferences read, as it came.
    static std::optional<ui::Json> takePreferences();
    static std::optional<User> takeUser();
    static std::optional<std::vector<ManagedTeam>> takeTeams();
    static std::optional<bool> takeSessionFlag();

    // Fills the slots (a hosting page would; tests do).
    static void fill(std::optional<ui::Json> preferences, std::optional<User> user,
                     std::optional<std::vector<ManagedTeam>> teams, std::optional<bool> sessionFlag);
};

}  // namespace hv
