#include "src/realtime/updates/realtime_services.h"

#include "src/realtime/updates/live_score_link.h"
#include "src/services/live_score/live_score_connection.h"

namespace hv {

void installRealtimeServices(std::shared_ptr<StateConnection> connection) {
    setLiveScoreConnectionFactory([connection] { return liveScoreConnectionOver(connection); });
}

}  // namespace hv
