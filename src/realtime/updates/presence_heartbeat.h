#pragma once
// The presence heartbeat: while a user is signed in and the application is in the foreground, the
// server hears from the client at least once a minute. Every API request counts; when 60 s have
// passed since the later of the start, the last request and the last ping, a "/liveActivity/Ping"
// goes out. Nothing is due in the background; coming back after a long pause pings at once.
//
//   auto stopHeartbeat = startPresenceHeartbeat();   // when a signed-in user id arrives
//   stopHeartbeat();                                 // when it changes or goes

#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/app_lifecycle.h"

namespace hv {

enum class PresenceAppState { active, background, inactive };

// Resumed or not yet known is active, inactive is inactive, everything else is background.
PresenceAppState presenceAppStateOf(std::optional<ui::AppLifecycleState> state);

// Every member may be replaced (tests); an empty member takes its default.
struct PresenceHeartbeatDependencies {
    std::function<std::optional<std::int64_t>()> lastRequestAt{};   // the API client's last request
    std::function<ui::Remover(std::function<void()>)> onRequest{};  // after each API request
    std::function<PresenceAppState()> appState{};                   // the application lifecycle
    std::function<ui::Remover(std::function<void(PresenceAppState)>)> onAppStateChange{};
    std::function<ui::Future<void>()> ping{};  // LiveActivityApi::ping
    std::function<std::int64_t()> nowMs{};     // epoch ms
    std::function<ui::Timer(ui::Duration, std::function<void()>)> scheduleTimer{};
};

inline constexpr std::int64_t kPresencePingIntervalMs = 60'000;

// Starts a heartbeat and returns the function that stops it for good.
std::function<void()> startPresenceHeartbeat(PresenceHeartbeatDependencies dependencies = {});

}  // namespace hv
