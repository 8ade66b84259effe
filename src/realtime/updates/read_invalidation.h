#pragma once
// State events drop the cached reads they make stale: the prefixes of every named event (in the
// order first met, each once) go to the API client in one invalidation; events that may rename a user
// or a team then tell the rename listeners.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/listenable.h"

namespace hv {

void invalidateReadsForStateEvents(std::string_view event);
void invalidateReadsForStateEvents(const std::vector<std::string>& events);

// The path prefixes the events invalidate, each once, in the order first met.
std::vector<std::string> statePathPrefixesOfEvents(const std::vector<std::string>& events);

// Called after an event that may have changed a user's or a team's name; returns the remover.
[[nodiscard]] ui::Remover addRenameListener(std::function<void()> listener);

}  // namespace hv
