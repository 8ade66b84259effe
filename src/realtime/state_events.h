#pragma once
// The state hub's server-to-client events and the cached reads each one makes stale. The hub forwards
// exactly these names; an event changes no data in views, it only drops the reads whose key starts with
// one of its path prefixes, and the watchers read again.

#include <span>
#include <string_view>

namespace hv {

struct StateEventReads {
    std::string_view event;
    std::span<const std::string_view> prefixes;  // empty: the event invalidates nothing
};

// Every forwarded event with its path prefixes, in a fixed order.
std::span<const StateEventReads> stateEventTable();
// The prefixes of one event; empty for an unknown name.
std::span<const std::string_view> statePathPrefixesOf(std::string_view event);
// Whether the event may have changed a user's or a team's name ("UpdateUserProfile",
// "UpdateTeamIdentity").
bool isRenameEvent(std::string_view event);

}  // namespace hv
