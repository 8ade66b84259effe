#pragma once
// The tab page that the Training or Tactics hub shows for the params of its host entry, which may name
// it by screen ("screen"), by section word ("sub", as in links and old paths) or through nested params.
//
//   resolveSubScreenRoute("Training", {{"sub", "history"}})  -> TrainingHistory {}

#include <string_view>

#include "src/nav/nav_route.h"

namespace hv {

// `hub` is "Training" or "Tactics".
HvRoute resolveSubScreenRoute(std::string_view hub, const RouteParams& params);

}  // namespace hv
