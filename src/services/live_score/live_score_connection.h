#pragma once
// What the live score feed needs of the realtime state connection: hub event handlers, the
// resynchronisation after a reconnect, and a match's topic subscription. Each registration returns
// the function that undoes it.

#include <functional>
#include <string>

#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace hv {

struct LiveScoreConnection {
    // Calls the handler with the first argument of each hub invocation of `event`.
    std::function<ui::Remover(const std::string& event, std::function<void(const ui::Json& payload)> handler)> onEvent;
    std::function<ui::Remover(std::function<void()> listener)> onResync;
    // Joins the topic of the match (reference-counted); the remover releases it.
    std::function<ui::Remover(const std::string& matchId)> subscribeMatch;
};

// The connection the process-wide feed uses. Until a state hub connection is installed with
// setLiveScoreConnectionFactory, it registers nothing, and the feed keeps scores current by polling.
LiveScoreConnection defaultLiveScoreConnection();
void setLiveScoreConnectionFactory(std::function<LiveScoreConnection()> factory);

}  // namespace hv
