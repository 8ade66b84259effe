#pragma once
// Two passes over the loaded chunks of a watched match.
//
// - The ceremony pass completes the chunks' ceremonies with what the events imply: the players' entrance
//   before the first play, and a half-time or quarter break between a period's end and the restart of
//   the next. A ceremony spanning several chunks is listed in each. Unchanged chunks (and the map, when
//   nothing changes) stay the same objects, so identity checks downstream stay cheap.
// - The shot presentation finds, for every shot and free throw, the timeline second at which the ball
//   reaches the basket in the scene (infinity while its flight is still open), so a score never changes
//   before the ball arrives.
//
//   DressedChunkCache cache;                    // owned by the playback controller
//   MatchChunkMapPtr dressed = dressChunks(loaded, cache);
//   std::map<std::int64_t, double> arrivals = shotResultTimes(*dressed);

#include <cstdint>
#include <map>
#include <memory>

#include "src/screens/match/match_chunks.h"

namespace hv {

// The dressed copy made for each input chunk, kept while the input chunk lives so that a chunk dressed the
// same way again stays the same object. Entries are keyed by the chunk's ownership, never by its address.
class DressedChunkCache {
public:
    MatchChunkPtr find(const MatchChunkPtr& input) const;
    void store(const MatchChunkPtr& input, MatchChunkPtr dressed);
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::weak_ptr<const MatchChunk>, MatchChunkPtr, std::owner_less<std::weak_ptr<const MatchChunk>>>
        entries_;
};

MatchChunkMapPtr dressChunks(const MatchChunkMapPtr& chunks, DressedChunkCache& cache);

// Event sequence index to the timeline second at which its ball arrives.
std::map<std::int64_t, double> shotResultTimes(const MatchChunkMap& chunks);

}  // namespace hv
