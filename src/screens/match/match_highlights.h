#pragma once
// The memorable moments of a match, picked from its loaded chunk events the same way every time:
// highlights (dunks and threes the timeline marks), milestones (double-doubles and triple-doubles) and
// the one effect cue the court scene may play over each event.
//
//   auto events = collectChunkEvents(chunks);
//   auto marks = buildMatchHighlights(events, durationSeconds);       // at most 14, one per bucket
//   auto cues = buildEffectCues(chunks);                              // {"412": "dunk", ...}

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/match_chunk.g.h"
#include "src/screens/match/match_chunks.h"
#include "src/screens/match/narration/narration_talk.h"
#include "toolkit/core/json.h"

namespace hv {

enum class MatchHighlightKind { dunk, three };

struct MatchHighlight {
    double time = 0;  // timeline seconds
    MatchSide side = MatchSide::home;
    MatchHighlightKind kind = MatchHighlightKind::three;
    std::string label;
    friend bool operator==(const MatchHighlight&, const MatchHighlight&) = default;
};

// Every event of the loaded chunks (keyed by chunk index), by time and then sequence index.
std::vector<MatchChunkEvent> collectChunkEvents(const MatchChunkMap& chunks);

// The made dunks and threes that changed exactly one side's score. With `max`, the duration is cut into
// `max` buckets holding one highlight each (a dunk outranks a three, else the first stays); without it,
// every such shot is a highlight. Sorted by time; empty for a duration that is not positive.
std::vector<MatchHighlight> buildMatchHighlights(const std::vector<MatchChunkEvent>& events, double durationSeconds,
                                                 std::optional<int> max = 14);

// The chunks by index, cut into runs of consecutive indices.
std::vector<std::vector<const MatchChunk*>> chunkRuns(const MatchChunkMap& chunks);

struct MatchMilestoneStats {
    double points = 0;
    double rebounds = 0;
    double assists = 0;
    double blocks = 0;
    double steals = 0;
};

struct MatchMilestone {
    std::string eventType;  // "DoubleDouble" or "TripleDouble"
    std::string playerId;
    friend bool operator==(const MatchMilestone&, const MatchMilestone&) = default;
};

// Running statistics per player and the milestone level already announced (2 double-double, 3
// triple-double). Levels the initial statistics already reach count as announced.
class MatchMilestoneTracker {
public:
    explicit MatchMilestoneTracker(std::map<std::string, MatchMilestoneStats> initial = {});

    // Adds the event's box-score changes; the milestones they reach for the first time.
    std::vector<MatchMilestone> applyBoxScoreChanges(const MatchChunkEvent& event);
    // For a server "DoubleDouble" or "TripleDouble" event: true (and the level raised) when its player's
    // level was not announced yet.
    bool noteMilestoneEvent(const MatchChunkEvent& event);

private:
    std::map<std::string, MatchMilestoneStats> stats_;
    std::map<std::string, int> announced_;
};

// The sequence index of the event with which the winner took the lead for good; none without a
// "GameOver" event or on a tie.
std::optional<std::int64_t> gameWinnerSequence(const std::vector<MatchChunkEvent>& sortedEvents);

struct MatchEffectContext {
    const std::vector<MatchChunkEvent>& events;  // sorted
    std::size_t index = 0;                       // the event judged
    std::optional<std::int64_t> gameWinner;
};

// The cue of one event ("dunk", "block", ...), or none.
std::optional<std::string> effectCueFor(const MatchChunkEvent& event, const MatchEffectContext& context);

// Event key (the sequence index as an integer text) to cue name.
std::map<std::string, std::string> buildEffectCues(const MatchChunkMap& chunks);

// The effects entry of the court scene's document: no pack, the pack's address and one image per cue.
struct SceneMatchEffects {
    std::string packUrl;
    std::vector<std::pair<std::string, std::string>> images;
    ui::Json toJson() const;
};
SceneMatchEffects sceneMatchEffects();

// The cue names in their order.
const std::vector<std::string>& effectCueNames();

}  // namespace hv
