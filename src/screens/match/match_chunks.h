#pragma once
// The loaded chunks of a watched match, shared: a chunk and the map holding them are immutable once
// made, so consumers compare them by identity (the same pointer means nothing changed) and derived
// values are rebuilt only when the map becomes another object.
//
//   MatchChunkMapPtr chunks = std::make_shared<MatchChunkMap>(MatchChunkMap{{0, chunk0}, {1, chunk1}});

#include <map>
#include <memory>

#include "src/api/models/match_chunk.g.h"

namespace hv {

using MatchChunkPtr = std::shared_ptr<const MatchChunk>;
// Chunk index to chunk.
using MatchChunkMap = std::map<int, MatchChunkPtr>;
using MatchChunkMapPtr = std::shared_ptr<const MatchChunkMap>;
// One event of a loaded chunk, holding its chunk alive (aliasing the chunk's ownership), so lists of
// events can be compared by identity.
using ChunkEventPtr = std::shared_ptr<const MatchChunkEvent>;

}  // namespace hv
