#include "src/state/boot_session_prefetch.h"

#include <utility>

namespace hv {

namespace {

struct Slots {
    std::optional<ui::Json> preferences;
    std::optional<User> user;
    std::optional<std::vector<ManagedTeam>> teams;
    std::optional<bool> sessionFlag;
};

Slots& slots() {
    static auto* held = new Slots();
    return *held;
}

template <class T>
std::optional<T> take(std::optional<T>& slot) {
    std::optional<T> value = std::move(slot);
    slot.reset();
    return value;
}

}  // namespace

std::optional<ui::Json> BootSessionPrefetch::takePreferences() {
    return take(slots().preferences);
}
std::optional<User> BootSessionPrefetch::takeUser() {
    return take(slots().user);
}
std::optional<std::vector<ManagedTeam>> BootSessionPrefetch::takeTeams() {
    return take(slots().teams);
}
std::optional<bool> BootSessionPrefetch::takeSessionFlag() {
    return take(slots().sessionFlag);
}

void BootSessionPrefetch::fill(std::optional<ui::Json> preferences, std::optional<User> user,
                               std::optional<std::vector<ManagedTeam>> teams, std::optional<bool> sessionFlag) {
    slots() = Slots{std::move(preferences), std::move(user), std::move(teams), sessionFlag};
}

}  // namespace hv
