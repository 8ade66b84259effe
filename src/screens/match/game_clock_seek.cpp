#include "src/screens/match/game_clock_seek.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "toolkit/core/stable_merge_sort.h"

namespace hv {
namespace {

const MatchChunkEvent* lastPlay(const MatchChunk& chunk) {
    const auto& events = chunk.events();
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (!it->isCommentary()) return &*it;
    }
    return nullptr;
}

bool validTarget(int period, double clock) {
    return period > 0 && clock >= 0 && clock <= periodLengthSeconds(period);
}

}  // namespace

double periodLengthSeconds(int period) { return period <= 4 ? 720 : 300; }

std::optional<double> gameClockLookup(const std::vector<MatchChunkEvent>& events, int period, double clock,
                                      double limit) {
    if (!validTarget(period, clock) || !std::isfinite(clock)) return std::nullopt;
    const MatchChunkEvent* previous = nullptr;
    const MatchChunkEvent* stop = nullptr;
    for (const MatchChunkEvent& event : events) {
        if (event.isCommentary() || event.period().toDouble() != period) continue;
        const double q = event.clock().toDouble();
        if (q == clock) {
            const double t = event.t().toDouble();
            if (t <= limit) return t;
            return std::nullopt;
        }
        if (q < clock) {
            stop = &event;
            break;
        }
        previous = &event;
    }
    if (stop == nullptr) return std::nullopt;
    const double q = stop->clock().toDouble();
    const double t = stop->t().toDouble();
    const double clockSpan = (previous ? previous->clock().toDouble() : periodLengthSeconds(period)) - q;
    // Without an earlier play the period start is the anchor, and only a short gap can be trusted.
    if (previous == nullptr && clockSpan > 24) return std::nullopt;
    const double timeSpan = previous ? t - previous->t().toDouble() : clockSpan;
    double speed = 1;
    if (timeSpan > 0) speed = std::max(1.0, clockSpan / timeSpan);
    const double result = t - (clock - q) / speed;
    if (!std::isfinite(result) || result < 0 || result > limit) return std::nullopt;
    return result;
}

namespace {

// The chunks read during one search, each read at most once.
struct SeekSearch {
    std::function<bool()> isCurrent;
    GameClockChunkReader read;
    int released = 0;
    std::map<int, MatchChunk> remembered;
};

// Reads chunk `index`: none when the search is stale, the index is outside the released chunks or the
// read fails.
ui::Future<std::optional<MatchChunk>> readChunk(std::shared_ptr<SeekSearch> search, int index) {
    if (!search->isCurrent() || index < 0 || index >= search->released) co_return std::nullopt;
    if (auto found = search->remembered.find(index); found != search->remembered.end()) co_return found->second;
    std::optional<MatchChunk> chunk;
    try {
        ui::Future<std::optional<MatchChunk>> reading = search->read(index);
        chunk = co_await reading;
    } catch (...) {
        co_return std::nullopt;
    }
    if (chunk) search->remembered.emplace(index, *chunk);
    co_return chunk;
}

}  // namespace

ui::Future<std::optional<double>> seekGameClockTarget(std::function<bool()> isCurrent, GameClockChunkReader read,
                                                      int period, int releasedChunks, double clock,
                                                      double releasedLimit) {
    if (!validTarget(period, clock)) co_return std::nullopt;
    auto search = std::make_shared<SeekSearch>();
    search->isCurrent = std::move(isCurrent);
    search->read = std::move(read);
    search->released = releasedChunks;

    std::optional<int> candidate;
    int lo = 0;
    int hi = releasedChunks - 1;
    while (lo <= hi && search->isCurrent()) {
        const int mid = lo + (hi - lo) / 2;
        // The first chunk from mid on that holds a play.
        std::optional<MatchChunk> k;
        int kIndex = mid;
        for (int i = mid; i < releasedChunks; ++i) {
            ui::Future<std::optional<MatchChunk>> reading = readChunk(search, i);
            std::optional<MatchChunk> chunk = co_await reading;
            if (!chunk) co_return std::nullopt;
            k = std::move(chunk);
            kIndex = i;
            if (lastPlay(*k) != nullptr) break;
        }
        const MatchChunkEvent* last = k ? lastPlay(*k) : nullptr;
        if (last == nullptr) {
            hi = mid - 1;
            continue;
        }
        const double lastPeriod = last->period().toDouble();
        if (lastPeriod > period || (lastPeriod == period && last->clock().toDouble() <= clock)) {
            candidate = kIndex;
            hi = mid - 1;
        } else {
            lo = kIndex + 1;
        }
    }
    if (!candidate || !search->isCurrent()) co_return std::nullopt;

    // The candidate and the chunks before it down to the first one that holds a play.
    std::vector<MatchChunkEvent> events;
    for (int i = *candidate; i >= 0; --i) {
        ui::Future<std::optional<MatchChunk>> reading = readChunk(search, i);
        std::optional<MatchChunk> chunk = co_await reading;
        if (!chunk) co_return std::nullopt;
        events.insert(events.end(), chunk->events().begin(), chunk->events().end());
        if (i < *candidate && lastPlay(*chunk) != nullptr) break;
    }
    ui::stableMergeSort(events, [](const MatchChunkEvent& a, const MatchChunkEvent& b) {
        const double x = a.t().toDouble();
        const double y = b.t().toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    });
    if (!search->isCurrent()) co_return std::nullopt;
    co_return gameClockLookup(events, period, clock, releasedLimit);
}

}  // namespace hv
