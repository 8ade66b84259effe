#pragma once
// The arithmetic of the match viewer's clock: every client computes the live position from its own wall
// clock and the published playback start, trusts it only inside the window the server says is released,
// and plays 3 s behind it. Pure functions; the controller holds the state.
//
//   double live = livePosition({.start = start, .clockOffset = offset, .duration = d}, nowMilliseconds());
//   double edge = liveEdge(live);                 // the cursor of a viewer following live
//   cursor = writeCursor(cursor, edge);           // every cursor write: a non-finite value keeps the old one

#include <cstdint>
#include <optional>
#include <string>

namespace hv {

// The wall clock in milliseconds since the epoch, rounded toward negative infinity.
std::int64_t nowMilliseconds();
std::int64_t millisecondsFromMicros(std::int64_t micros);

// Reads the set-up's playback start. Missing or empty: the start is still open. A text that does not
// read as a date counts as missing too (logged once per reader), so the clock never computes with NaN.
class PlaybackStartReader {
public:
    std::optional<std::int64_t> read(const std::optional<std::string>& text);

private:
    bool logged_ = false;
};

struct ClockInputs {
    bool hasSetup = false;
    std::optional<std::int64_t> start;  // none while the start is open
    double clockOffset = 0;
    double duration = 0;  // present when above 0
};

// Seconds of the match at wall-clock `w`: 0 before a start is known, at most the duration, at least 0.
double livePosition(const ClockInputs& clock, std::int64_t w);
// The viewer trails the live position by 3 s (NaN stays NaN).
double liveEdge(double livePosition);
bool isAtLiveEdge(bool isReplay, double cursor, double edge);

struct ReleaseInputs {
    bool finished = false;
    std::optional<std::int64_t> chunkCount;
    bool startKnown = false;  // a set-up with a playback start
    std::optional<std::int64_t> statusReleased;
    double livePosition = 0;
    double chunkSeconds = 0;
};
std::int64_t releasedChunkCount(const ReleaseInputs& in);

// The clock offset pulled into the released window [(R - 1) C, R C] with 0.05 s margins; set back to
// position 0 while nothing is released.
double correctedClockOffset(double offset, std::optional<std::int64_t> start, std::int64_t now,
                            std::int64_t releasedChunks, double chunkSeconds,
                            std::optional<std::int64_t> chunkCount);

// A cursor write: the new value when finite, else the old one (0 when that is not finite either).
double writeCursor(double old, double next);
// Where a seek lands: within 0 .. bound; none for an argument that is not finite.
std::optional<double> seekTarget(double seconds, double bound);
// A speed of 0.5 .. 3 (1 at the live edge) in steps of 0.1; none for an argument that is not finite.
std::optional<double> limitedPlaybackRate(double rate, bool atLiveEdge);

struct TickInputs {
    bool replayOption = false;
    bool sourceFinished = false;
    double duration = 0;
    bool followLive = false;
    bool paused = false;
    double cursor = 0;
    double rate = 1;
    double dt = 0;    // seconds since the last tick
    double edge = 0;  // the live edge now
};
// The cursor after one playback tick: live viewers never pass the edge, replays never pass the end.
double tickedCursor(const TickInputs& in);

}  // namespace hv
