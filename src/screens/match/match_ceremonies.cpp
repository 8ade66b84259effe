#include "src/screens/match/match_ceremonies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/core/json.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<const MatchChunk*> byIndex(const MatchChunkMap& chunks) {
    std::vector<const MatchChunk*> sorted;
    for (const auto& [key, chunk] : chunks) {
        if (chunk) sorted.push_back(chunk.get());
    }
    ui::stableMergeSort(sorted, [](const MatchChunk* a, const MatchChunk* b) {
        const std::int64_t x = a->index().toInt();
        const std::int64_t y = b->index().toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    });
    return sorted;
}

int byTime(const MatchChunkEvent& a, const MatchChunkEvent& b) {
    const double x = a.t().toDouble();
    const double y = b.t().toDouble();
    if (x < y) return -1;
    if (y < x) return 1;
    const std::int64_t p = a.sequenceIndex().toInt();
    const std::int64_t q = b.sequenceIndex().toInt();
    return p < q ? -1 : (p > q ? 1 : 0);
}

std::vector<MatchChunkEvent> orderedEvents(const std::vector<const MatchChunk*>& chunks) {
    std::vector<MatchChunkEvent> events;
    for (const MatchChunk* chunk : chunks) events.insert(events.end(), chunk->events().begin(), chunk->events().end());
    bool ordered = true;
    for (std::size_t i = 1; i < events.size() && ordered; ++i) ordered = byTime(events[i - 1], events[i]) <= 0;
    if (!ordered) ui::stableMergeSort(events, byTime);
    return events;
}

// "12" for 12.0, "12.5" for 12.5.
std::string trimmedNumber(double value) { return ui::jsNumberToString(value); }

bool isRestart(const std::string& type) {
    return type == "BCInbound" || type == "FCInbound" || type == "HalfCourt" || type == "JumpBall" ||
           type == "FreeThrow";
}

struct KnownCeremonies {
    std::vector<std::string> keys;  // in first-entered order
    std::map<std::string, MatchCeremony> byKey;

    void put(const std::string& key, MatchCeremony ceremony) {
        if (byKey.find(key) == byKey.end()) keys.push_back(key);
        byKey.insert_or_assign(key, std::move(ceremony));
    }
    bool has(const std::string& key) const { return byKey.count(key) != 0; }
    bool startsNear(const std::string& kind, double at) const {
        for (const auto& [key, c] : byKey) {
            if (c.kind() == kind && std::abs(c.startsAt().toDouble() - at) <= 0.01) return true;
        }
        return false;
    }
};

// The loaded chunks that overlap (h, restart] follow each other without a gap.
bool overlapIsLoaded(const std::vector<const MatchChunk*>& chunks, double h, double restart) {
    std::optional<std::int64_t> previous;
    for (const MatchChunk* chunk : chunks) {
        if (!(chunk->endsAt().toDouble() > h && chunk->startsAt().toDouble() <= restart)) continue;
        const std::int64_t index = chunk->index().toInt();
        if (previous && index != *previous + 1) return false;
        previous = index;
    }
    return true;
}

}  // namespace

MatchChunkPtr DressedChunkCache::find(const MatchChunkPtr& input) const {
    auto found = entries_.find(input);
    return found == entries_.end() ? nullptr : found->second;
}

void DressedChunkCache::store(const MatchChunkPtr& input, MatchChunkPtr dressed) {
    // Entries of chunks that are gone are dropped as the cache is used.
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->first.expired() ? entries_.erase(it) : std::next(it);
    }
    entries_.insert_or_assign(std::weak_ptr<const MatchChunk>(input), std::move(dressed));
}

MatchChunkMapPtr dressChunks(const MatchChunkMapPtr& chunks, DressedChunkCache& cache) {
    if (!chunks) return chunks;
    const std::vector<const MatchChunk*> sorted = byIndex(*chunks);
    const std::vector<MatchChunkEvent> events = orderedEvents(sorted);

    KnownCeremonies known;
    for (const MatchChunk* chunk : sorted) {
        if (!chunk->ceremonies()) continue;
        for (const MatchCeremony& c : *chunk->ceremonies()) {
            known.put(c.kind() + ":" + trimmedNumber(c.startsAt().toDouble()), c);
        }
    }

    // The players' entrance before the first play.
    if (!sorted.empty() && sorted.front()->index().toInt() == 0 && !known.has("Entrance:0")) {
        const auto first = std::find_if(events.begin(), events.end(),
                                        [](const MatchChunkEvent& e) { return !e.isCommentary(); });
        if (first != events.end() && first->period().toDouble() == 1 && first->t().toDouble() > 0 &&
            first->t().toDouble() <= 60) {
            known.put("Entrance:0", MatchCeremony(MatchCeremony::Fields{
                                        .kind = "Entrance",
                                        .startsAt = 0,
                                        .endsAt = first->t(),
                                        .homeLineup = first->homeLineup().value_or(std::vector<std::string>{}),
                                        .awayLineup = first->awayLineup().value_or(std::vector<std::string>{})}));
        }
    }

    // Breaks between a period's end and the restart of the next.
    std::vector<std::string> homeLineup;
    std::vector<std::string> awayLineup;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const MatchChunkEvent& e = events[i];
        if (e.homeLineup()) homeLineup = *e.homeLineup();
        if (e.awayLineup()) awayLineup = *e.awayLineup();
        if (e.isCommentary() || e.eventType() != "PeriodOver") continue;
        const std::string kind = e.period().toDouble() == 2 ? "HalfTime" : "QuarterBreak";
        const double h = e.t().toDouble();
        if (known.startsNear(kind, h)) continue;
        const MatchChunkEvent* restart = nullptr;
        for (std::size_t k = i + 1; k < events.size(); ++k) {
            const MatchChunkEvent& next = events[k];
            if (next.isCommentary()) continue;
            if (next.eventType() == "GameOver" ||
                (next.period().toDouble() > e.period().toDouble() && isRestart(next.eventType()))) {
                restart = &next;
                break;
            }
        }
        if (restart == nullptr || restart->eventType() == "GameOver") continue;
        const double r = restart->t().toDouble();
        if (r <= h || !overlapIsLoaded(sorted, h, r)) continue;
        known.put(kind + ":" + trimmedNumber(h),
                  MatchCeremony(MatchCeremony::Fields{
                      .kind = kind, .startsAt = h, .endsAt = restart->t(), .homeLineup = homeLineup, .awayLineup = awayLineup}));
    }

    // Each chunk lists the known ceremonies that overlap it.
    std::shared_ptr<MatchChunkMap> copy;
    for (const auto& [key, chunk] : *chunks) {
        if (!chunk) continue;
        std::vector<MatchCeremony> overlapping;
        for (const std::string& k : known.keys) {
            const MatchCeremony& c = known.byKey.at(k);
            if (c.startsAt().toDouble() < chunk->endsAt().toDouble() && c.endsAt().toDouble() > chunk->startsAt().toDouble()) {
                overlapping.push_back(c);
            }
        }
        const std::size_t own = chunk->ceremonies() ? chunk->ceremonies()->size() : 0;
        if (overlapping.size() == own) continue;
        MatchChunkPtr dressed = cache.find(chunk);
        if (!dressed || !dressed->ceremonies() || *dressed->ceremonies() != overlapping) {
            MatchChunk::Fields fields = chunk->fields();
            fields.ceremonies = std::move(overlapping);
            dressed = std::make_shared<const MatchChunk>(std::move(fields));
            cache.store(chunk, dressed);
        }
        if (!copy) copy = std::make_shared<MatchChunkMap>(*chunks);
        (*copy)[key] = dressed;
    }
    return copy ? MatchChunkMapPtr(std::move(copy)) : chunks;
}

std::map<std::int64_t, double> shotResultTimes(const MatchChunkMap& chunks) {
    const std::vector<const MatchChunk*> sorted = byIndex(chunks);
    std::map<double, MatchChunkBallKeyframe> byT;  // a later keyframe at the same time replaces the earlier
    for (const MatchChunk* chunk : sorted) {
        for (const MatchChunkBallKeyframe& k : chunk->ball()) {
            const double t = k.t().toDouble();
            if (std::isfinite(t)) byT.insert_or_assign(t, k);
        }
    }
    std::vector<MatchChunkBallKeyframe> keys;
    for (auto& [t, k] : byT) keys.push_back(k);

    struct Window {
        double start;
        double end;
    };
    std::vector<Window> windows;
    for (std::size_t i = 0; i < keys.size();) {
        if (keys[i].state() != "Shot") {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < keys.size() && keys[last + 1].state() == "Shot" &&
               (!keys[last + 1].holderId() || keys[last + 1].holderId()->empty())) {
            ++last;
        }
        const MatchChunkBallKeyframe& end = keys[last];
        const bool atRim = std::abs(end.z().toDouble() - 3.05) < 0.001 && std::abs(end.y().toDouble()) < 0.001 &&
                           std::abs(std::abs(end.x().toDouble()) - 12.425) < 0.03;
        const bool complete = atRim || last + 1 < keys.size();
        const double first = keys[i].t().toDouble();
        const double lastT = end.t().toDouble();
        // A long "flight" is a loose ball, not a shot.
        if (lastT - first <= 4) {
            windows.push_back({first, complete && lastT > first ? lastT : kInfinity});
        }
        i = last + 1;
    }

    std::vector<MatchChunkEvent> events;
    for (const MatchChunk* chunk : sorted) events.insert(events.end(), chunk->events().begin(), chunk->events().end());
    ui::stableMergeSort(events, [](const MatchChunkEvent& a, const MatchChunkEvent& b) {
        const double x = a.t().toDouble();
        const double y = b.t().toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    });

    std::map<std::int64_t, double> times;
    std::size_t j = 0;
    for (const MatchChunkEvent& e : events) {
        if (e.eventType() != "Shot" && e.eventType() != "FreeThrow") continue;
        const double t = e.t().toDouble();
        while (j < windows.size() && windows[j].start < t - 0.05) ++j;
        if (j < windows.size() && std::abs(windows[j].start - t) <= 0.05) times[e.sequenceIndex().toInt()] = windows[j].end;
    }
    return times;
}

}  // namespace hv
