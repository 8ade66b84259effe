#include "src/realtime/updates/live_score_link.h"

#include "src/realtime/updates/state_updates.h"

namespace hv {

LiveScoreConnection liveScoreConnectionOver(std::shared_ptr<StateConnection> connection) {
    if (!connection)
        connection = std::shared_ptr<StateConnection>(&stateConnection(), [](StateConnection*) {});
    LiveScoreConnection link;
    link.onEvent = [connection](const std::string& event,
                                std::function<void(const ui::Json&)> handler) -> ui::Remover {
        auto subscription = subscribeStateUpdates(
            {event},
            [handler = std::move(handler)](const std::string&, const ui::Json& payload) { handler(payload); },
            {.connection = connection});
        return [subscription] { subscription->dispose(); };
    };
    link.onResync = [connection](std::function<void()> listener) {
        return connection->onResync(std::move(listener));
    };
    link.subscribeMatch = [connection](const std::string& matchId) -> ui::Remover {
        StateTopicSubscription joined = connection->subscribeTopic({StateTopicKind::match, matchId});
        joined.ready.ignore();
        return joined.release;
    };
    return link;
}

}  // namespace hv
