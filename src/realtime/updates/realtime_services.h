#pragma once
// Connects the services that follow the state hub to the state connection. The boot "modules" step
// calls it once, before any view watches a live score:
//
//   hv::installRealtimeServices();
//
// Today that is the live score feed's hub link (events, resyncs and match topics); until it is
// installed the feed keeps scores current by polling alone.

#include <memory>

#include "src/realtime/state_connection.h"

namespace hv {

// Over `connection`, or the process-wide one when null.
void installRealtimeServices(std::shared_ptr<StateConnection> connection = nullptr);

}  // namespace hv
