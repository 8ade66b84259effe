#pragma once
// MatchViewerApi: what the match viewer reads ("/matchviewer/"): the set-up, the release status, the
// chunks of the timeline and the pages of the event log of a match, and the live scores of several.
//
// Chunks and event pages are held on the read cache's match-viewer shelves: while a ReplayLease keeps
// a match's shelves (and 30 s after it is released) a chunk or page read again is answered from there
// until an invalidation under "/matchviewer/" removes it; without a lease they are read but not held.

#include <cstdint>
#include <string>
#include <vector>

#include "src/api/endpoint_base.h"
#include "src/api/models/match_chunk.g.h"
#include "src/api/models/match_viewer.g.h"

namespace hv {

class MatchViewerApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // mode: "ThreeDimensional" for the playback engine, "TwoDimensional" for the text log.
    ui::Future<MatchViewerSetup> getSetup(std::string matchId, std::string mode, bool force = false) const;
    // Never cached: every call asks the server.
    ui::Future<MatchViewerStatus> getMatchViewerStatus(std::string matchId) const;
    // One chunk; `fresh` reads past the cache. A transient failure or an abort is tried once more at
    // once (through the cache); any other failure, and the second attempt's, reaches the caller.
    ui::Future<MatchChunk> getMatchViewerChunk(std::string matchId, std::int64_t chunkIndex,
                                               bool fresh = false) const;
    ui::Future<MatchEventsPage> getEvents(std::string matchId, std::int64_t cursor = 0) const;
    ui::Future<std::vector<MatchLiveScore>> getLiveScores(std::vector<std::string> matchIds) const;
};

}  // namespace hv
