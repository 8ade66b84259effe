#pragma once
// The application's one connection to the state hub "/hubs/state". It starts the hub on first use
// and keeps it up with its own retry schedule (1, 2, 4, 8, 16, then 30 s, reset once connected),
// joins and leaves the server's state topics with reference counts, forwards the hub's update events
// to handlers (dropping the echoes of the client's own requests), and tells resync listeners when the
// client must read again: after the first connection that follows a drop, a close, a failed start or
// a stop, and after a season turnover. API requests wait for its subscription holds (at most 5 s).
//
//   auto stop = stateConnection().onEvent("UpdateTeamRoster", [](const ui::Json& payload) { ... });
//   auto team = stateConnection().subscribeTopic({StateTopicKind::team, teamId});
//   ...
//   team.release();
//
// Event payloads never carry data into views (state_updates.h maps events to stale reads). Log lines
// start with "[state] " and never hold a token. Everything runs on the UI thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/realtime/hub_connection.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"
#include "toolkit/state/providers.h"

namespace hv {

enum class StateTopicKind {
    auction,
    allStar,
    competition,
    country,
    election,
    forumBoard,
    forumThread,
    market,
    match,
    team,
    user,
    world
};

// "auction", "allStar", ... (topic keys) and "Auction", "AllStar", ... (hub method suffixes).
std::string_view stateTopicKindName(StateTopicKind kind);
std::string_view stateTopicHubName(StateTopicKind kind);

struct StateTopic {
    StateTopicKind kind = StateTopicKind::user;
    std::optional<std::string> id{};

    // The kind's name alone, or the name, ":" and the id ("team:4f1c...").
    std::string key() const;
    friend bool operator==(const StateTopic&, const StateTopic&) = default;
};

// One subscriber's hold on a topic. `ready` completes when the topic's join (as it stood when
// subscribing) has finished; it may fail. `release` ends this hold; only its first call acts.
struct StateTopicSubscription {
    ui::Future<void> ready{};
    std::function<void()> release{};
};

enum class StateConnectionStatus { idle, connecting, connected, reconnecting, disconnected };
std::string_view stateConnectionStatusName(StateConnectionStatus status);

struct StateConnectionLogEntry {
    std::int64_t atMs = 0;
    std::string level{};  // "info" or "error"
    std::string message{};
};

// A snapshot for the diagnostics report and the realtime status badge.
struct StateConnectionDiagnostics {
    StateConnectionStatus status = StateConnectionStatus::idle;
    std::string hubUrl{};  // without user information
    std::string transport = "WebSockets";
    int retryAttempt = 0;
    std::optional<std::string> lastError{};
    std::optional<std::int64_t> lastErrorAtMs{};
    std::optional<std::int64_t> connectedAtMs{};
    std::vector<std::string> topics{};           // keys, in the order they were first subscribed
    std::vector<StateConnectionLogEntry> log{};  // oldest first
};

// An event's payload: always a JSON object (empty when the hub sent none).
using StateEventHandler = std::function<void(const ui::Json& payload)>;

struct StateConnectionOptions {
    // Builds the hub for a URL (default: a HubConnection with the hub request headers and the
    // exponential retry delay).
    std::function<std::shared_ptr<HubConnectionBase>(const std::string& url)> hubFactory{};
    std::string hubUrl{};                            // default: stateHubUrl()
    std::function<std::int64_t()> clock{};           // default: the scheduler's wall clock
    std::function<void(std::string_view)> logger{};  // default: "[state] " through the debug log
    // The wait before a season turnover takes effect, in ms (default: uniform in 0..29999).
    std::function<std::int64_t()> turnoverDelayMs{};
};

class StateConnection {
public:
    static constexpr ui::Duration holdAtMost = ui::seconds(5);
    static constexpr std::size_t logLimit = 100;

    explicit StateConnection(StateConnectionOptions options = {});
    ~StateConnection();
    StateConnection(const StateConnection&) = delete;
    StateConnection& operator=(const StateConnection&) = delete;

    // A number that tells this connection apart from every other one made in this run.
    std::uint64_t serial() const;

    // The connected hub; starts the connection when needed.
    ui::Future<std::shared_ptr<HubConnectionBase>> ensureConnected();
    StateTopicSubscription subscribeTopic(const StateTopic& topic);
    // Registers a handler for one event name (exact case) and asks for the connection (a failed start
    // is left to the retry schedule); returns the remover of this registration.
    [[nodiscard]] ui::Remover onEvent(std::string event, StateEventHandler handler);
    [[nodiscard]] ui::Remover onResync(std::function<void()> listener);
    [[nodiscard]] ui::Remover onSeasonTurnover(std::function<void()> listener);
    [[nodiscard]] ui::Remover onGameServerAvailability(std::function<void(bool)> listener);
    // The season turnover as if its event had arrived: after a random wait, every turnover listener
    // runs and a resync is announced.
    void scheduleSeasonTurnover();
    // Runs the turnover listeners and announces the resync now (the end of scheduleSeasonTurnover).
    void announceSeasonTurnover();
    // Ends the connection for the session; topics, handlers and listeners stay for the next start.
    void stop();

    // Completes when every hold present now has ended (at once when there is none); never fails.
    ui::Future<void> waitForHolds();
    // Holds API requests until `work` settles or 5 s pass, whichever comes first.
    void holdRequestsUntil(ui::Future<void> work);

    StateConnectionStatus status() const;
    const ui::ValueNotifier<StateConnectionStatus>& statusNotifier() const;
    std::optional<bool> gameServerAvailable() const;
    std::optional<std::int64_t> catchingUpAtMs() const;  // UTC, ms since the epoch
    std::optional<std::int64_t> aheadAtMs() const;
    StateConnectionDiagnostics diagnostics() const;
    std::int64_t generation() const;

    // How many holds are still in place.
    std::size_t pendingHoldCount() const;

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

// The game API base URL (HV_API_BASE_URL, else the build's default) followed by "/hubs/state".
std::string stateHubUrl();
// The default hub: a HubConnection for `url` with the hub request headers.
std::shared_ptr<HubConnectionBase> buildStateHub(const std::string& url);

// The process-wide connection, created on first use and never destroyed.
StateConnection& stateConnection();
// The same instance for the state container; tests override it with their own.
extern const ui::Provider<std::shared_ptr<StateConnection>> stateConnectionProvider;

}  // namespace hv
