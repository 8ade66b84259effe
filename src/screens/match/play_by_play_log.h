#pragma once
// The running play-by-play of a watched match, newest first: the narrator's rows anchored to their
// events' times, merged with the rows of the match's ceremonies, and kept the same objects while the
// match plays on so that views comparing by identity do not rebuild.
//
//   PlayRowsPtr rows = viewerPlays({.events = loaded, .eventsBySequence = bySeq, .rosters = rosters,
//                                   .teamNames = names, .teamSideMap = {{0, MatchSide::home}, {1,
//                                   MatchSide::away}}, .cursor = 431.5, .extraRows =
//                                   ceremonyPlayRows(*chunks, 431.5)});

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/viewer_rosters.h"
#include "src/i18n/app_language.h"
#include "src/screens/match/match_chunks.h"
#include "src/screens/match/narration/play_narrator.h"

namespace hv {

using ViewerRostersPtr = std::shared_ptr<const ViewerRosters>;
// Team index of chunk data (0, 1) to the side it plays as.
using TeamSideMap = std::map<std::int64_t, MatchSide>;
using TeamNames = std::map<MatchSide, std::string>;
using ShortNames = std::map<std::string, std::string>;

MatchSide matchSideOf(ViewerSide side);
// Player id to short name, home players first (a player listed on both sides keeps the away name).
ShortNames shortNamesOf(const ViewerRosters& rosters);
std::map<std::string, MatchSide> playerSidesOf(const ViewerRosters& rosters);

// The side an event belongs to: a "TimeOut" that of the team with the ball; otherwise the side of
// player1Id, else of its teamIndex, else of the team with the ball; none when the map lacks the index.
std::optional<MatchSide> eventSide(const MatchChunkEvent& event,
                                   const std::map<std::string, MatchSide>& playerSides,
                                   const TeamSideMap& teamSideMap);

// The translated label of an event type, or none for a type without one.
std::optional<std::string> eventTypeLabel(const std::string& eventType);

// The details line of a shot: its kind, the pass that set it up, the defence and the help, joined by " · ".
std::string playDetails(const MatchChunkEvent& event, const ShortNames& shortNames);

// The plain sentence of an event, or none for a non-commentary event of a type it does not tell.
std::optional<PlayByPlayEvent> viewerPlayRow(const MatchChunkEvent& event, const ShortNames& shortNames,
                                             const std::map<std::string, MatchSide>& playerSides,
                                             const TeamSideMap& teamSideMap, const TeamNames& teamNames);

std::shared_ptr<const NarrationContext> narrationContextFor(
    const ViewerRosters& rosters, const TeamNames& teamNames, const TeamSideMap& teamSideMap,
    std::shared_ptr<const StakesPlan> stakes = nullptr, std::shared_ptr<const NarrationTalk> talk = nullptr,
    std::optional<MatchSide> ownSide = std::nullopt);

// The label of a ceremony kind.
std::string ceremonyLabel(const std::string& kind);
// One row per ceremony started by the cursor, in the map's order; a repeated ceremony (listed in every
// chunk it spans) replaces its first row in place.
PlayRows ceremonyPlayRows(const MatchChunkMap& chunks, double cursor);

// Rows newest first: by offsetSeconds descending, a missing offset counting as 0.
bool newerFirst(const PlayByPlayEvent& a, const PlayByPlayEvent& b);
// The narrator's rows (oldest first) reversed and merged with the extra rows; a play row precedes an
// extra row of the same second.
PlayRows mergeNewestFirst(const PlayRows& rows, const PlayRows& extra);
// The row with its event's time and period when its id names a loaded event; else the row itself.
PlayRowPtr anchorToEvent(const PlayRowPtr& row,
                         const std::map<std::int64_t, ChunkEventPtr>& eventsBySequence);

struct ViewerPlaysInput {
    std::vector<ChunkEventPtr> events;  // sorted by time
    std::map<std::int64_t, ChunkEventPtr> eventsBySequence;
    ViewerRostersPtr rosters;
    TeamNames teamNames;
    TeamSideMap teamSideMap;
    std::shared_ptr<const StakesPlan> stakes;
    std::shared_ptr<const NarrationTalk> talk;
    std::optional<MatchSide> ownSide;
    double cursor = 0;
    PlayRows extraRows;
};

// The narration of each rosters object, living as long as the rosters do: entries hold the rosters
// weakly and are dropped once they are gone.
class ViewerPlaysCache {
public:
    PlayRowsPtr plays(const ViewerPlaysInput& input);
    std::size_t size() const { return entries_.size(); }

private:
    struct Narration;
    struct Entry {
        std::weak_ptr<const ViewerRosters> rosters;
        std::shared_ptr<Narration> narration;
    };
    std::vector<Entry> entries_;
};

// The rows to show, newest first, from the process's cache (UI thread only).
PlayRowsPtr viewerPlays(const ViewerPlaysInput& input);

}  // namespace hv
