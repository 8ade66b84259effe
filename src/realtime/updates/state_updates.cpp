#include "src/realtime/updates/state_updates.h"

#include <algorithm>

#include "src/api/change_channels.h"
#include "src/realtime/updates/read_invalidation.h"

namespace hv {

namespace {

std::shared_ptr<StateConnection> sharedConnection() {
    // The process-wide connection is never destroyed: the pointer does not own it.
    return std::shared_ptr<StateConnection>(&stateConnection(), [](StateConnection*) {});
}

bool followsTactics(const std::vector<std::string>& events) {
    return std::any_of(events.begin(), events.end(), [](const std::string& e) {
        return e == "UpdateTeamTactics" || e == "UpdateCalendar";
    });
}

}  // namespace

// --- subscription

StateUpdatesSubscription::~StateUpdatesSubscription() {
    dispose();
}

void StateUpdatesSubscription::dispose() {
    if (!active_) return;
    active_ = false;
    auto cancels = std::exchange(cancels_, {});
    for (auto& cancel : cancels) {
        if (cancel) cancel();
    }
}

std::shared_ptr<StateUpdatesSubscription> subscribeStateUpdates(std::vector<std::string> events,
                                                                StateUpdateCallback onEvent,
                                                                StateUpdatesOptions options) {
    std::shared_ptr<StateUpdatesSubscription> subscription(new StateUpdatesSubscription());
    auto connection = options.connection ? options.connection : sharedConnection();
    subscription->connection_ = connection;
    if (events.empty() && options.topics.empty()) {
        subscription->ready_.setValue(true);
        return subscription;
    }
    std::weak_ptr<StateUpdatesSubscription> weak = subscription;
    auto& cancels = subscription->cancels_;

    for (const std::string& event : events) {
        cancels.push_back(connection->onEvent(event, [event, onEvent](const ui::Json& payload) {
            invalidateReadsForStateEvents(event);
            if (onEvent) onEvent(event, payload);
        }));
    }

    std::vector<ui::Future<void>> readiness;
    auto connecting = connection->ensureConnected();
    readiness.push_back(connecting.then([](const std::shared_ptr<HubConnectionBase>&) {}));
    std::vector<ui::Remover> releases;
    for (const StateTopic& topic : options.topics) {
        StateTopicSubscription joined = connection->subscribeTopic(topic);
        readiness.push_back(joined.ready);
        releases.push_back(joined.release);
    }
    ui::Future<void> inPlace = ui::waitAll(std::move(readiness));
    connection->holdRequestsUntil(inPlace);
    inPlace.onComplete([weak, onReady = options.onReady](const ui::Future<void>& done) {
        auto subscription = weak.lock();
        const bool ok = !done.hasError();
        done.ignore();
        if (!subscription || !subscription->active_) return;
        subscription->ready_.setValue(true);
        if (ok && onReady) onReady();
    });

    if (followsTactics(events)) {
        cancels.push_back(addTacticEventListener([weak, onResync = options.onResync] {
            auto subscription = weak.lock();
            if (subscription && subscription->active_ && onResync) onResync();
        }));
    }
    for (auto& release : releases) cancels.push_back(std::move(release));
    cancels.push_back(connection->onResync([events, onResync = options.onResync] {
        invalidateReadsForStateEvents(events);
        if (onResync) onResync();
    }));
    return subscription;
}

// --- handle

StateUpdatesHandle::StateUpdatesHandle(std::shared_ptr<StateConnection> connection)
    : connection(std::move(connection)) {}

StateUpdatesHandle::~StateUpdatesHandle() {
    dispose();
}

void StateUpdatesHandle::bind(std::vector<std::string> events, StateUpdateCallback onEvent,
                              std::function<void()> onResync, StateUpdatesBindOptions options) {
    callbacks_->onEvent = std::move(onEvent);
    callbacks_->onResync = std::move(onResync);
    callbacks_->onReady = std::move(options.onReady);

    auto inUse = connection ? connection : sharedConnection();
    std::string key = std::to_string(inUse->serial());
    for (const std::string& event : events) {
        key += '\x1f';
        key += event;
    }
    key += '\x1e';
    for (const StateTopic& topic : options.topics) {
        key += '\x1f';
        key += topic.key();
    }
    if (subscription_ && key_ == key) return;

    key_ = key;
    if (stopMirroring_) std::exchange(stopMirroring_, {})();
    if (auto previous = std::exchange(subscription_, nullptr)) previous->dispose();

    // The forwarders always call the callbacks stored last.
    std::weak_ptr<Callbacks> callbacks = callbacks_;
    subscription_ = subscribeStateUpdates(std::move(events),
                                          [callbacks](const std::string& event, const ui::Json& payload) {
                                              auto current = callbacks.lock();
                                              if (current && current->onEvent)
                                                  current->onEvent(event, payload);
                                          },
                                          {.connection = inUse,
                                           .onReady =
                                               [callbacks] {
                                                   auto current = callbacks.lock();
                                                   if (current && current->onReady) current->onReady();
                                               },
                                           .onResync =
                                               [callbacks] {
                                                   auto current = callbacks.lock();
                                                   if (current && current->onResync) current->onResync();
                                               },
                                           .topics = std::move(options.topics)});
    live_->setValue(subscription_->ready().value());
    std::weak_ptr<StateUpdatesSubscription> mirrored = subscription_;
    std::weak_ptr<ui::ValueNotifier<bool>> live = live_;
    // The subscription's readiness only ever notifies while it is this handle's: a replaced one is
    // disposed first and this listener is removed with it.
    stopMirroring_ = subscription_->onReadyChanged([mirrored, live] {
        auto subscription = mirrored.lock();
        auto target = live.lock();
        if (subscription && target) target->setValue(subscription->ready().value());
    });
}

void StateUpdatesHandle::dispose() {
    if (stopMirroring_) std::exchange(stopMirroring_, {})();
    if (auto previous = std::exchange(subscription_, nullptr)) previous->dispose();
    key_.reset();
}

// --- revision

StateUpdateRevision::StateUpdateRevision(std::shared_ptr<StateConnection> connection)
    : handle_(std::move(connection)) {}

void StateUpdateRevision::listen(std::vector<std::string> events, StateUpdateRevisionOptions options) {
    std::weak_ptr<ui::ValueNotifier<std::int64_t>> revision = revision_;
    const bool counts = !events.empty();
    auto bump = [revision] {
        if (auto target = revision.lock()) target->setValue(target->value() + 1);
    };
    handle_.bind(
        std::move(events),
        [bump, shouldRefresh = std::move(options.shouldRefresh)](const std::string& event,
                                                                 const ui::Json& payload) {
            if (shouldRefresh && !shouldRefresh(event, payload)) return;
            bump();
        },
        [bump, counts] {
            if (counts) bump();
        },
        {.topics = std::move(options.topics)});
}

void StateUpdateRevision::dispose() {
    handle_.dispose();
    revision_->dispose();
}

}  // namespace hv
