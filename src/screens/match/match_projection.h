#pragma once
// The picture of a watched match at one moment of its timeline: scoreboard, box score, play rows, the
// live vuriz, the broadcast moment and the current event, derived from the loaded chunks alone. A pure
// function: what is not loaded counts as zero, empty or absent, and nothing here fails.
//
//   auto events = eventsBySequence(*chunks);
//   double at = resultsCursor(events, shotResultTimes(*chunks), cursor);
//   MatchViewerProjection p = buildMatchViewerProjection({.setup = setup, .chunks = chunks, ..., .cursor =
//   at});

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/match_viewer.g.h"
#include "src/screens/match/broadcast_moment.h"
#include "src/screens/match/match_chunks.h"
#include "src/screens/match/match_scoreboard.h"
#include "src/screens/match/narration/event_at.h"
#include "src/screens/match/play_by_play_log.h"

namespace hv {

struct LiveVurizTeam {
    std::optional<std::int64_t> fieldGoalPct;
    double rebounds = 0;
    double turnovers = 0;
    bool operator==(const LiveVurizTeam&) const = default;
};

struct LiveVurizLeader {
    std::string name;
    double points = 0;
    MatchSide side = MatchSide::home;
    bool operator==(const LiveVurizLeader&) const = default;
};

struct LiveVuriz {
    LiveVurizTeam away;
    LiveVurizTeam home;
    std::optional<MatchSide> possession;
    std::optional<LiveVurizLeader> leader;
    bool operator==(const LiveVuriz&) const = default;
};

using BoxScoreList = std::shared_ptr<const std::vector<BoxScoreEntry>>;
using BoxScorePair = std::shared_ptr<const SidePair<BoxScoreList>>;

// The parts are shared, never null (the moment is null when there is none): a part that is the same
// object as in the previous projection did not change.
struct MatchViewerProjection {
    std::shared_ptr<const ScoreboardData> scoreboard = std::make_shared<const ScoreboardData>();
    BoxScorePair boxScore = std::make_shared<const SidePair<BoxScoreList>>(
        SidePair<BoxScoreList>{std::make_shared<const std::vector<BoxScoreEntry>>(),
                               std::make_shared<const std::vector<BoxScoreEntry>>()});
    PlayRowsPtr plays = std::make_shared<const PlayRows>();
    std::shared_ptr<const LiveVuriz> vuriz = std::make_shared<const LiveVuriz>();
    std::shared_ptr<const BroadcastMoment> moment;
    ChunkEventPtr currentEvent;
    std::int64_t currentSequence = -1;
    bool hasFullHistory = false;
};
using MatchViewerProjectionPtr = std::shared_ptr<const MatchViewerProjection>;

using ChunkEventList = std::vector<ChunkEventPtr>;
using ChunkEventListPtr = std::shared_ptr<const ChunkEventList>;

// The events of the loaded chunks, one per sequence index (a later chunk's copy wins), by sequence index.
ChunkEventListPtr eventsBySequence(const MatchChunkMap& chunks);

// floor(seconds / chunkSeconds) within 0 .. the highest loaded index; -1 for a quotient that is not a
// number; the highest loaded index for an infinite one.
std::int64_t chunkIndexAt(const MatchChunkMap& chunks, double chunkSeconds, double seconds);

// The events inside the unbroken run of loaded chunks around `index` (by time span); empty when that
// chunk is not loaded.
ChunkEventList loadedRunEvents(const MatchChunkMap& chunks, std::int64_t index, const ChunkEventList& events);

// Whether the last play before the cursor leaves the ball with the other side (made shot, steal,
// defensive rebound, a last free throw made).
bool possessionChangesAfter(const ChunkEventList& events, std::size_t index);
// The side index with the ball (true: team index 1) after the last play before the cursor, when it is
// of the given period.
std::optional<bool> possessionAt(const ChunkEventList& events, double period, double cursor);
// The shot clock shown at the cursor, whole seconds; none while unknown or while the clock stands.
std::optional<double> shotClockAt(const ChunkEventList& events, bool hasFullHistory, double cursor);
// Whether the last relevant event before the cursor is a "TimeOut".
bool isTimeoutBreak(const ChunkEventList& events, double cursor);

// The running maximum of the seconds at which each event's result is shown, kept per event list
// (weakly) so the results cursor is found by bisection.
class ResultsCursorCache {
public:
    double resultsCursor(const ChunkEventListPtr& events, const std::map<std::int64_t, double>& shownBy,
                         double cursor);

private:
    struct Entry {
        std::weak_ptr<const ChunkEventList> events;
        std::size_t length = 0;
        std::map<std::int64_t, double> shownBy;
        std::vector<double> maxima;
    };
    std::vector<Entry> entries_;
};

// The cursor snapped back before the first event whose result is not shown yet at `cursor`.
double resultsCursor(const ChunkEventListPtr& events, const std::map<std::int64_t, double>& shownBy,
                     double cursor);

struct MatchViewerProjectionInput {
    const MatchViewerSetup& setup;
    const MatchChunkMap& chunks;  // never empty
    const ScoreboardData& base;
    ViewerRostersPtr rosters;
    ChunkEventListPtr events;  // eventsBySequence of the chunks
    std::shared_ptr<const StakesPlan> stakesPlan;
    std::shared_ptr<const NarrationTalk> narrationTalk;
    std::optional<MatchSide> managedSide;
    double cursor = 0;  // the results cursor
};

MatchViewerProjection buildMatchViewerProjection(const MatchViewerProjectionInput& input);

// The display name of a team: a national team's country, else its name.
std::string teamDisplayName(const MatchTeamState& state);

}  // namespace hv
