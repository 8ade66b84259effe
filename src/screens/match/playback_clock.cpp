#include "src/screens/match/playback_clock.h"

#include <algorithm>
#include <cmath>

#include "src/utils/js_date.h"
#include "toolkit/core/checked_int.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/scheduler.h"

namespace hv {

std::int64_t millisecondsFromMicros(std::int64_t micros) {
    return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

std::int64_t nowMilliseconds() {
    return ui::nowMs();
}

std::optional<std::int64_t> PlaybackStartReader::read(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::optional<std::int64_t> start = parseJsDate(*text);
    if (!start && !logged_) {
        logged_ = true;
        ui::debugLog("[state] match viewer: unreadable playback start, treated as not yet known");
    }
    return start;
}

double livePosition(const ClockInputs& clock, std::int64_t w) {
    if (!clock.hasSetup || !clock.start) return 0;
    double position = static_cast<double>(w - *clock.start) / 1000 + clock.clockOffset;
    if (clock.duration > 0) position = std::min(position, clock.duration);
    return position < 0 ? 0 : position;  // NaN stays NaN
}

double liveEdge(double livePosition) {
    if (std::isnan(livePosition)) return livePosition;
    return std::max(0.0, livePosition - 3);
}

bool isAtLiveEdge(bool isReplay, double cursor, double edge) {
    return !isReplay && std::fabs(cursor - edge) < 1.5;
}

std::int64_t releasedChunkCount(const ReleaseInputs& in) {
    if (in.finished && in.chunkCount) return *in.chunkCount;
    if (!in.startKnown) return in.statusReleased.value_or(0);
    if (!(in.livePosition > 0)) return 0;
    const double quotient = std::floor(in.livePosition / in.chunkSeconds);
    std::int64_t released = std::isnan(quotient) ? 0 : ui::saturatingAdd(ui::truncateToInt64(quotient), 1);
    if (in.chunkCount) released = std::min(released, *in.chunkCount);
    return std::max<std::int64_t>(released, 0);
}

double correctedClockOffset(double offset, std::optional<std::int64_t> start, std::int64_t now,
                            std::int64_t releasedChunks, double chunkSeconds,
                            std::optional<std::int64_t> chunkCount) {
    if (!start) return offset;
    const double b = static_cast<double>(now - *start) / 1000 + offset;
    if (releasedChunks <= 0) return b > 0 ? offset - b : offset;
    const double lo = static_cast<double>(releasedChunks - 1) * chunkSeconds;
    const double hi = static_cast<double>(releasedChunks) * chunkSeconds;
    const bool allReleased = chunkCount && releasedChunks >= *chunkCount;
    if (b < lo) return offset + lo - b + 0.05;
    if (b >= hi && !allReleased) return offset + hi - b - 0.05;
    return offset;
}

double writeCursor(double old, double next) {
    if (std::isfinite(next)) return next;
    return std::isfinite(old) ? old : 0;
}

std::optional<double> seekTarget(double seconds, double bound) {
    if (!std::isfinite(seconds)) return std::nullopt;
    const double target = std::min(seconds, bound);
    return target < 0 ? 0 : target;
}

std::optional<double> limitedPlaybackRate(double rate, bool atLiveEdge) {
    if (!std::isfinite(rate)) return std::nullopt;
    const double limited = std::clamp(rate, 0.5, atLiveEdge ? 1.0 : 3.0);
    return std::floor(limited * 10 + 0.5) / 10;
}

double tickedCursor(const TickInputs& in) {
    const bool durationKnown = in.duration > 0;
    double advanced = in.cursor + in.dt * in.rate;
    if (!std::isfinite(advanced)) advanced = in.cursor;  // a step that is not a number moves nothing
    if (!in.replayOption && (!in.sourceFinished || !durationKnown)) {
        if (in.followLive) return writeCursor(in.cursor, in.edge);
        if (in.paused) return in.cursor;
        return writeCursor(in.cursor, std::min(advanced, in.edge));
    }
    if (in.paused) return in.cursor;
    return writeCursor(in.cursor, std::max(0.0, std::min(in.duration, advanced)));
}

}  // namespace hv
