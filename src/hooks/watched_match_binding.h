#pragma once
// Keeps the shared watched-match id (liveScoreWatchedMatchId) equal to the match of the current route:
// the "matchId" text parameter of a "Match" route, none on every other route. The root view binds it at
// start and ends the binding when it goes.
//
//   ui::Remover unbind = bindWatchedMatch(navigation);
//   ...
//   unbind();

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/nav/nav_route.h"
#include "toolkit/core/listenable.h"

namespace hv {

class HvAppNavigation;

// The watched match a route stands for.
std::optional<std::string> watchedMatchOf(const HvRoute& route);

// Follows a current-route notifier (and applies its value at once); the remover ends it. Safe to call
// after the notifier is gone.
[[nodiscard]] ui::Remover bindWatchedMatch(const std::shared_ptr<ui::ValueNotifier<HvRoute>>& currentRoute);
// The same over the application's navigation, whose current route changes with its stacks.
[[nodiscard]] ui::Remover bindWatchedMatch(const std::shared_ptr<HvAppNavigation>& navigation);

}  // namespace hv
