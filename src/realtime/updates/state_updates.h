#pragma once
// How stores and views follow realtime state. Three layers over the state connection:
//
// - subscribeStateUpdates: one subscription to event names and state topics. Each event first drops
//   the cached reads it makes stale, then reaches the callback; a resync of the connection drops the
//   reads of every subscribed name and runs onResync; onReady runs once the hub is connected and the
//   topics are joined (API requests wait for that, at most 5 s).
// - StateUpdatesHandle: a re-bindable holder of one subscription for an owner whose inputs change;
//   binding again with the same connection, names and topics keeps the subscription and only swaps
//   the callbacks.
// - StateUpdateRevision: a counter that grows with every relevant update, for views that re-read
//   when it changes.
//
//   StateUpdatesHandle updates;
//   updates.bind({"UpdateTeamRoster"}, [this](const std::string&, const ui::Json&) { reload(); },
//                [this] { reload(); }, {.topics = {{StateTopicKind::team, teamId}}});

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/realtime/state_connection.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace hv {

using StateUpdateCallback = std::function<void(const std::string& event, const ui::Json& payload)>;

struct StateUpdatesOptions {
    // Null: the process-wide connection.
    std::shared_ptr<StateConnection> connection{};
    std::function<void()> onReady{};
    std::function<void()> onResync{};
    std::vector<StateTopic> topics{};
};

class StateUpdatesSubscription {
public:
    ~StateUpdatesSubscription();
    StateUpdatesSubscription(const StateUpdatesSubscription&) = delete;
    StateUpdatesSubscription& operator=(const StateUpdatesSubscription&) = delete;

    // True once the subscription is in place (or its readiness failed).
    const ui::ValueNotifier<bool>& ready() const { return ready_; }
    [[nodiscard]] ui::Remover onReadyChanged(std::function<void()> listener) {
        return ready_.addListener(std::move(listener));
    }
    bool active() const { return active_; }
    // Ends the subscription; only the first call acts. Destroying it does the same.
    void dispose();

private:
    friend std::shared_ptr<StateUpdatesSubscription> subscribeStateUpdates(std::vector<std::string>,
                                                                           StateUpdateCallback,
                                                                           StateUpdatesOptions);
    StateUpdatesSubscription() = default;
    ui::ValueNotifier<bool> ready_{false};
    bool active_ = true;
    std::vector<ui::Remover> cancels_;
    std::shared_ptr<StateConnection> connection_;
};

std::shared_ptr<StateUpdatesSubscription> subscribeStateUpdates(std::vector<std::string> events,
                                                                StateUpdateCallback onEvent,
                                                                StateUpdatesOptions options = {});

struct StateUpdatesBindOptions {
    std::function<void()> onReady{};
    std::vector<StateTopic> topics{};
};

class StateUpdatesHandle {
public:
    explicit StateUpdatesHandle(std::shared_ptr<StateConnection> connection = nullptr);
    ~StateUpdatesHandle();
    StateUpdatesHandle(const StateUpdatesHandle&) = delete;
    StateUpdatesHandle& operator=(const StateUpdatesHandle&) = delete;

    // The connection the next bind uses (null: the process-wide one). Changing it does nothing until
    // the next bind, which then subscribes anew.
    std::shared_ptr<StateConnection> connection;

    void bind(std::vector<std::string> events, StateUpdateCallback onEvent, std::function<void()> onResync,
              StateUpdatesBindOptions options = {});
    // Ends the subscription; a later bind subscribes again.
    void dispose();
    // Follows the current subscription's readiness.
    const ui::ValueNotifier<bool>& live() const { return *live_; }
    bool isBound() const { return subscription_ != nullptr; }

private:
    struct Callbacks {
        StateUpdateCallback onEvent;
        std::function<void()> onResync;
        std::function<void()> onReady;
    };
    std::shared_ptr<Callbacks> callbacks_ = std::make_shared<Callbacks>();
    std::shared_ptr<StateUpdatesSubscription> subscription_;
    std::optional<std::string> key_;
    ui::Remover stopMirroring_;
    std::shared_ptr<ui::ValueNotifier<bool>> live_ = std::make_shared<ui::ValueNotifier<bool>>(true);
};

struct StateUpdateRevisionOptions {
    // Answers false for an update that should not count.
    std::function<bool(const std::string& event, const ui::Json& payload)> shouldRefresh{};
    std::vector<StateTopic> topics{};
};

class StateUpdateRevision {
public:
    explicit StateUpdateRevision(std::shared_ptr<StateConnection> connection = nullptr);
    void listen(std::vector<std::string> events, StateUpdateRevisionOptions options = {});
    void dispose();
    const ui::ValueNotifier<std::int64_t>& revision() const { return *revision_; }
    StateUpdatesHandle& handle() { return handle_; }

private:
    StateUpdatesHandle handle_;
    std::shared_ptr<ui::ValueNotifier<std::int64_t>> revision_ =
        std::make_shared<ui::ValueNotifier<std::int64_t>>(0);
};

// For the states of views that follow realtime updates: one handle, bound on the shared connection
// and disposed with the state.
class StateUpdatesMixin {
protected:
    StateUpdatesMixin() = default;
    ~StateUpdatesMixin() { stateUpdates_.dispose(); }

    void bindStateUpdates(std::vector<std::string> events, StateUpdateCallback onEvent,
                          std::function<void()> onResync, StateUpdatesBindOptions options = {}) {
        stateUpdates_.connection = nullptr;
        stateUpdates_.bind(std::move(events), std::move(onEvent), std::move(onResync), std::move(options));
    }
    void disposeStateUpdates() { stateUpdates_.dispose(); }
    StateUpdatesHandle& stateUpdates() { return stateUpdates_; }

private:
    StateUpdatesHandle stateUpdates_;
};

}  // namespace hv
