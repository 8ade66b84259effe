#pragma once
// The live score feed's view of the state connection: "UpdateLiveScore" events (which drop the
// live-score reads first), resyncs and the match topic. Start-up installs it with
// installRealtimeServices (realtime_services.h).

#include <memory>

#include "src/realtime/state_connection.h"
#include "src/services/live_score/live_score_connection.h"

namespace hv {

// Over `connection`, or the process-wide one when null.
LiveScoreConnection liveScoreConnectionOver(std::shared_ptr<StateConnection> connection = nullptr);

}  // namespace hv
