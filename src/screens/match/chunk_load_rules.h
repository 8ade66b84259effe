#pragma once
// The rules by which the match viewer reads its chunks and reconnects its match hub: the retry back-off
// of a failed chunk read, the hub's reconnect delays, and the gate that keeps chunks of an outdated
// version of the match out of the loaded set.
//
//   ChunkVersionGate gate;
//   switch (gate.judge(index, chunk.choreographerVersion())) { case ChunkAnswer::rereadFresh: ... }

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "src/api/models/js_num.h"
#include "toolkit/core/scheduler.h"

namespace hv {

// After 1, 2, 3 and 4 or more consecutive failures: 2, 5, 10 and 20 s.
std::int64_t chunkRetryDelayMs(int failures);
// Reconnect attempt 0 at once, then 2, 4, 8, 16 s and 30 s from attempt 5 on.
ui::Duration matchHubRetryDelay(int attempt);

enum class ChunkAnswer {
    store,               // keep it
    storeAndReplaceAll,  // a newer version: it replaces every loaded chunk, the others are read again
    rereadFresh,         // older than a version seen: read once more past the cache
    transientFailure,    // still older after that re-read: retried with the back-off
};

// Judges each chunk answer by its version against the newest version seen. An older copy is never
// stored: it is read past the cache at most once per (chunk, newest version), and an answer still
// older counts as a transient failure, so a stale cache or server cannot make the viewer loop.
class ChunkVersionGate {
public:
    ChunkAnswer judge(int index, const std::optional<JsNum>& version);
    std::optional<double> newest() const { return newest_; }

private:
    std::optional<double> newest_;
    std::set<std::pair<int, double>> reread_;
};

}  // namespace hv
