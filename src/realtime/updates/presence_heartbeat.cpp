#include "src/realtime/updates/presence_heartbeat.h"

#include <algorithm>
#include <memory>

#include "src/api/api_client.h"
#include "src/api/live_activity_api.h"

namespace hv {

PresenceAppState presenceAppStateOf(std::optional<ui::AppLifecycleState> state) {
    if (!state || *state == ui::AppLifecycleState::resumed) return PresenceAppState::active;
    if (*state == ui::AppLifecycleState::inactive) return PresenceAppState::inactive;
    return PresenceAppState::background;
}

namespace {

void fillDefaults(PresenceHeartbeatDependencies& d) {
    if (!d.lastRequestAt) d.lastRequestAt = [] { return apiClient().lastRequestAtMs(); };
    if (!d.onRequest) {
        d.onRequest = [](std::function<void()> listener) {
            return apiClient().onRequestSent([listener = std::move(listener)](std::int64_t) { listener(); });
        };
    }
    if (!d.appState) d.appState = [] { return presenceAppStateOf(ui::appLifecycle().state()); };
    if (!d.onAppStateChange) {
        d.onAppStateChange = [](std::function<void(PresenceAppState)> listener) {
            return ui::appLifecycle().addStateListener(
                [listener = std::move(listener)](ui::AppLifecycleState state) {
                    listener(presenceAppStateOf(state));
                });
        };
    }
    if (!d.ping) d.ping = [] { return LiveActivityApi().ping(); };
    if (!d.nowMs) d.nowMs = [] { return ui::nowMs(); };
    if (!d.scheduleTimer) {
        d.scheduleTimer = [](ui::Duration delay, std::function<void()> callback) {
            return ui::startTimer(delay, std::move(callback));
        };
    }
}

struct Heartbeat : std::enable_shared_from_this<Heartbeat> {
    PresenceHeartbeatDependencies deps;
    PresenceAppState appState = PresenceAppState::active;
    ui::Timer timer;
    bool stopped = false;
    std::int64_t baseMs = 0;
    std::optional<std::int64_t> lastPingMs;
    ui::Remover removeRequest;
    ui::Remover removeAppState;

    ~Heartbeat() { stop(); }

    void schedule() {
        timer.cancel();
        timer = {};
        if (stopped || appState != PresenceAppState::active) return;
        const std::int64_t last = std::max(deps.lastRequestAt().value_or(baseMs), lastPingMs.value_or(0));
        const std::int64_t due = std::max(baseMs, last) + kPresencePingIntervalMs;
        const std::int64_t wait = std::max<std::int64_t>(0, due - deps.nowMs());
        timer = deps.scheduleTimer(ui::milliseconds(wait), [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->fire();
        });
    }

    void fire() {
        timer = {};
        if (stopped || appState != PresenceAppState::active) return;
        lastPingMs = deps.nowMs();
        schedule();
        ui::Future<void> sent;
        try {
            sent = deps.ping();
        } catch (...) {
            return;  // a failed ping changes nothing: the next one is already due
        }
        if (sent.valid()) sent.catchError([](std::exception_ptr) {}).ignore();
    }

    void stop() {
        stopped = true;
        timer.cancel();
        if (removeRequest) std::exchange(removeRequest, {})();
        if (removeAppState) std::exchange(removeAppState, {})();
    }
};

}  // namespace

std::function<void()> startPresenceHeartbeat(PresenceHeartbeatDependencies dependencies) {
    auto heartbeat = std::make_shared<Heartbeat>();
    fillDefaults(dependencies);
    heartbeat->deps = std::move(dependencies);
    heartbeat->appState = heartbeat->deps.appState();
    heartbeat->baseMs = heartbeat->deps.lastRequestAt().value_or(heartbeat->deps.nowMs());
    std::weak_ptr<Heartbeat> weak = heartbeat;
    heartbeat->removeRequest = heartbeat->deps.onRequest([weak] {
        if (auto self = weak.lock()) self->schedule();
    });
    heartbeat->removeAppState = heartbeat->deps.onAppStateChange([weak](PresenceAppState state) {
        if (auto self = weak.lock()) {
            self->appState = state;
            self->schedule();
        }
    });
    heartbeat->schedule();
    // The stop function owns the heartbeat: dropping it without calling it also ends the pings.
    return [heartbeat] { heartbeat->stop(); };
}

}  // namespace hv
