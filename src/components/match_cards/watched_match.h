#pragma once
// The match the user is watching (the "Match" page's match), for the live score sources; none while no
// match page is shown. Process-wide, created on first use; UI thread only.

#include <optional>
#include <string>

#include "toolkit/core/listenable.h"

namespace hv {

ui::ValueNotifier<std::optional<std::string>>& liveScoreWatchedMatchId();

}  // namespace hv
