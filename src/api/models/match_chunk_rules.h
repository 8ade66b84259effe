#pragma once
// The rules by which the viewer reads a chunk's events, keyframes and tracks: event order, shot kinds
// and outcomes, the side an event belongs to, and the moment a shot reaches the rim.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/api/models/match_chunk.g.h"

namespace hv {

// Events are ordered by t, ties by sequenceIndex.
bool eventComesBefore(const MatchChunkEvent& a, const MatchChunkEvent& b);

// The groups of shot types the viewer tells apart. "TipbackDunk" is a dunk and also a put-back.
enum class ShotGroup { three, deepThree, jumpShot, dunk, putback, post, inside };
ShotGroup shotGroupOf(const std::optional<std::string>& shotType);
bool isPutbackShot(const std::optional<std::string>& shotType);
// The six texts that score three when made ("VeryLong" and "HalfCourtShot" included).
bool isThreePointShot(const std::optional<std::string>& shotType);

// A "Shot" made ("ShotMade", "ShotMadeAssist", "Goaltending") or a "FreeThrow" made ("FreeThrowMade").
bool isMadeShot(const MatchChunkEvent& event);
// A "Shot" whose result contains "Blocked": blocked by player2Id.
bool isBlockedShot(const MatchChunkEvent& event);
// A "Shot" missed after a pass by player2Id.
bool isMissedAfterPass(const MatchChunkEvent& event);
// Points of a made shot: 3 for the three-point types, else 2; 1 for a made free throw; else 0.
int pointsOfShot(const MatchChunkEvent& event);

// The team index (0 or 1) of the side an event belongs to: for "TimeOut" the side with the ball;
// otherwise the side of player1Id in the roster, else the event's teamIndex, else the side with the
// ball. `teamIndexOfPlayer` looks a player up in the roster.
using TeamIndexOfPlayer = std::function<std::optional<int>(const std::string& playerId)>;
int eventTeamIndex(const MatchChunkEvent& event, const TeamIndexOfPlayer& teamIndexOfPlayer);

// A lineup set by an event, for the side of its first listed player; only the first five ids count.
struct EventLineup {
    int teamIndex = 0;
    std::vector<std::string> playerIds;
};
std::vector<EventLineup> eventLineups(const MatchChunkEvent& event,
                                      const TeamIndexOfPlayer& teamIndexOfPlayer);

// The game clock as "m:ss", of its value rounded up to whole seconds.
std::string formatGameClock(const JsNum& clock);

// A ball keyframe in state "Shot" at a rim: the moment a shot reaches the basket.
bool isBallAtRim(const MatchChunkBallKeyframe& keyframe);
// Whether the person's latest keyframe at or before `t` is tagged "Bench".
bool isOnBenchAt(const MatchChunkPlayerTrack& track, double t);

// Collects the pages of "/matchviewer/GetEvents" of one match, first with cursor 0, checking what the
// text log relies on. add() throws std::runtime_error with "Inconsistent match events page",
// "Invalid match events cursor" or "Incomplete match events".
class MatchEventsCollector {
public:
    explicit MatchEventsCollector(std::string matchId);
    // The cursor to ask for next, or null when the last page was added.
    std::optional<std::int64_t> nextCursor() const { return next_; }
    void add(const MatchEventsPage& page);
    // Every event collected so far, in the order of the pages.
    const std::vector<MatchChunkEvent>& events() const { return events_; }

private:
    std::string matchId_;
    std::optional<std::int64_t> totalEvents_;
    std::optional<std::int64_t> next_ = 0;
    std::set<std::int64_t> usedCursors_{0};
    std::vector<MatchChunkEvent> events_;
};

}  // namespace hv
