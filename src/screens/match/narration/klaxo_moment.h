#pragma once
// A made shot in the last seconds of the fourth period or an overtime that ties the game or puts the
// shooting side ahead: the viewer replays it at half speed.

#include <cstdint>
#include <optional>
#include <string>

#include "src/screens/match/narration/narration_talk.h"

namespace hv {

enum class KlaxoOutcome { tie, goAhead };

struct KlaxoMoment {
    std::int64_t sequenceIndex = 0;
    std::optional<std::string> shooterId;
    MatchSide side = MatchSide::home;
    KlaxoOutcome outcome = KlaxoOutcome::tie;
    double at = 0;           // the shot's time
    double arrival = 0;      // when the ball reaches the rim
    double replayStart = 0;  // max(0, at - 1.8)
    double replayEnd = 0;    // arrival + 0.9
    double trigger = 0;      // arrival + 0.5: the replay starts when playback passes it
    bool operator==(const KlaxoMoment&) const = default;
};

}  // namespace hv
