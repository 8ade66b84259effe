#pragma once
// Finding the timeline second at which a period and game-clock value is reached. The timeline is not
// the game clock (play and dead time stretch differently in every chunk), so the search bisects the
// released chunks by their last play, reads only the few it needs, and interpolates between the two
// plays around the target. Every failure (an invalid target, a failed read, a moment not yet released)
// is no answer.
//
//   ui::Future<std::optional<double>> at =
//       seekGameClockTarget(isCurrent, readChunk, /*period*/ 3, /*releasedChunks*/ 12, /*clock*/ 300, limit);

#include <functional>
#include <optional>
#include <vector>

#include "src/api/models/match_chunk.g.h"
#include "toolkit/core/future.h"

namespace hv {

// Seconds of a period: 720 in periods 1 to 4, 300 in each overtime period.
double periodLengthSeconds(int period);

// The timeline second of `period` and `clock` (seconds left) among time-ordered events, interpolated
// between the neighbouring plays, within 0 .. `limit`; none when no play places it.
std::optional<double> gameClockLookup(const std::vector<MatchChunkEvent>& events, int period, double clock,
                                      double limit);

using GameClockChunkReader = std::function<ui::Future<std::optional<MatchChunk>>(int index)>;

// The search over the released chunks 0 .. releasedChunks - 1. `isCurrent` is asked before every read
// and before the answer; a stale search ends quietly with none.
ui::Future<std::optional<double>> seekGameClockTarget(std::function<bool()> isCurrent, GameClockChunkReader read,
                                                      int period, int releasedChunks, double clock,
                                                      double releasedLimit);

}  // namespace hv
