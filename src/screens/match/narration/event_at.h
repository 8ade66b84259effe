#pragma once
// The game clock at a timeline second: the last event at or before it and the clock interpolated toward
// the next event, so the clock runs down smoothly between plays.
//
//   EventAt at = findEventAt(events, 431.5);   // at.clock seconds left in period at.period

#include <memory>
#include <vector>

#include "src/screens/match/match_chunks.h"

namespace hv {

struct EventAt {
    double clock = 720;
    ChunkEventPtr event;  // none before the first event
    double period = 1;
};

// Events in time order.
EventAt findEventAt(const std::vector<ChunkEventPtr>& events, double x);

}  // namespace hv
