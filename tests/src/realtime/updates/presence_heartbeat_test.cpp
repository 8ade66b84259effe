// The presence heartbeat on fake time with its dependencies replaced.

#include "src/realtime/updates/presence_heartbeat.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

class PresenceHeartbeatTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::optional<std::int64_t> lastRequest;
    PresenceAppState appState = PresenceAppState::active;
    std::vector<std::function<void()>> requestListeners;
    std::vector<std::function<void(PresenceAppState)>> appListeners;
    std::vector<std::int64_t> pings;  // seconds since the start
    bool pingFails = false;
    std::int64_t start = clock.nowMs();

    PresenceHeartbeatDependencies dependencies() {
        return {
            .lastRequestAt = [this] { return lastRequest; },
            .onRequest = [this](std::function<void()> listener) -> ui::Remover {
                requestListeners.push_back(std::move(listener));
                return [this] { requestListeners.clear(); };
            },
            .appState = [this] { return appState; },
            .onAppStateChange = [this](std::function<void(PresenceAppState)> listener) -> ui::Remover {
                appListeners.push_back(std::move(listener));
                return [this] { appListeners.clear(); };
            },
            .ping = [this]() -> ui::Future<void> {
                pings.push_back((clock.nowMs() - start) / 1000);
                // A ping is an API request too.
                lastRequest = clock.nowMs();
                for (auto& listener : std::vector(requestListeners)) listener();
                if (pingFails) return ui::Future<void>::error(std::runtime_error("offline"));
                return ui::Future<void>::value();
            },
        };
    }

    // An API request other than the ping.
    void request() {
        lastRequest = clock.nowMs();
        for (auto& listener : std::vector(requestListeners)) listener();
    }
    void setAppState(PresenceAppState state) {
        appState = state;
        for (auto& listener : std::vector(appListeners)) listener(state);
    }
};

TEST_F(PresenceHeartbeatTest, PingsAfterSixtyQuietSecondsAndRequestsMoveIt) {
    auto stop = startPresenceHeartbeat(dependencies());
    clock.advance(ui::seconds(50));
    request();
    clock.advance(ui::seconds(59));
    EXPECT_TRUE(pings.empty());
    clock.advance(ui::seconds(1));
    EXPECT_EQ(pings, (std::vector<std::int64_t>{110}));
    pingFails = true;  // a failed ping changes nothing
    clock.advance(ui::seconds(120));
    EXPECT_EQ(pings, (std::vector<std::int64_t>{110, 170, 230}));
    stop();
    clock.advance(ui::seconds(600));
    EXPECT_EQ(pings.size(), 3u);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(PresenceHeartbeatTest, NothingIsDueInTheBackgroundAndAReturnAfterALongPausePingsAtOnce) {
    appState = PresenceAppState::background;
    auto stop = startPresenceHeartbeat(dependencies());
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advance(ui::seconds(300));
    setAppState(PresenceAppState::inactive);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    setAppState(PresenceAppState::active);
    clock.flushMicrotasks();
    clock.advance(ui::milliseconds(0));
    EXPECT_EQ(pings, (std::vector<std::int64_t>{300}));
    clock.advance(ui::seconds(60));
    EXPECT_EQ(pings, (std::vector<std::int64_t>{300, 360}));
    stop();
}

TEST(PresenceAppStateOf, LifecycleStatesMapToPresence) {
    EXPECT_EQ(presenceAppStateOf(std::nullopt), PresenceAppState::active);
    EXPECT_EQ(presenceAppStateOf(ui::AppLifecycleState::resumed), PresenceAppState::active);
    EXPECT_EQ(presenceAppStateOf(ui::AppLifecycleState::inactive), PresenceAppState::inactive);
    EXPECT_EQ(presenceAppStateOf(ui::AppLifecycleState::hidden), PresenceAppState::background);
    EXPECT_EQ(presenceAppStateOf(ui::AppLifecycleState::paused), PresenceAppState::background);
}

}  // namespace
}  // namespace hv
