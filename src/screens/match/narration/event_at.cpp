#include "src/screens/match/narration/event_at.h"

#include <algorithm>

namespace hv {
namespace {

double periodLength(double period) {
    return period <= 4 ? 720 : 300;
}

// The clock running down from the whole period toward the first event N of a period; more than 24
// game seconds before N are squeezed into the last 24 s of playback before it.
EventAt clockBefore(const MatchChunkEvent& next, double x) {
    const double length = periodLength(next.period().toDouble());
    const double nextClock = next.clock().toDouble();
    const double played = std::clamp(length - nextClock, 0.0, length);
    const double rate = played > 24 ? played / 24 : 1;
    const double clock = std::min(length, nextClock + std::max(next.t().toDouble() - x, 0.0) * rate);
    return {.clock = clock, .event = nullptr, .period = next.period().toDouble()};
}

}  // namespace

EventAt findEventAt(const std::vector<ChunkEventPtr>& events, double x) {
    ChunkEventPtr last;
    ChunkEventPtr next;
    for (const ChunkEventPtr& event : events) {
        if (!event) continue;
        if (event->t().toDouble() <= x) {
            last = event;
        } else {
            next = event;
            break;
        }
    }
    if (!last) return next ? clockBefore(*next, x) : EventAt{};
    const double lastClock = last->clock().toDouble();
    const double lastPeriod = last->period().toDouble();
    if (next) {
        const double nextClock = next->clock().toDouble();
        const double nextPeriod = next->period().toDouble();
        if (nextPeriod > lastPeriod && lastClock == 0) {
            EventAt before = clockBefore(*next, x);
            if (before.clock < periodLength(nextPeriod)) return before;
        }
        if (nextPeriod == lastPeriod && nextClock < lastClock) {
            const double span = next->t().toDouble() - last->t().toDouble();
            const double rate = span > 0 ? std::max((lastClock - nextClock) / span, 1.0) : 1;
            const double clock =
                std::min(lastClock, nextClock + std::max(next->t().toDouble() - x, 0.0) * rate);
            return {.clock = clock, .event = last, .period = lastPeriod};
        }
    }
    return {.clock = lastClock, .event = last, .period = lastPeriod};
}

}  // namespace hv
