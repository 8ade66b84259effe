#include "src/screens/match/playback_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkit/core/debug_log.h"

namespace hv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlaybackClock, MillisecondsRoundDown) {
    EXPECT_EQ(millisecondsFromMicros(-1), -1);
    EXPECT_EQ(millisecondsFromMicros(-1000), -1);
    EXPECT_EQ(millisecondsFromMicros(1999), 1);
}

TEST(PlaybackClock, AnUnreadableStartCountsAsOpenAndIsLoggedOnce) {
    ui::DebugLogCapture capture;
    PlaybackStartReader reader;
    EXPECT_EQ(reader.read(std::nullopt), std::nullopt);
    EXPECT_EQ(reader.read(""), std::nullopt);
    EXPECT_EQ(reader.read("2026-01-01T00:00:00Z"), 1'767'225'600'000);
    EXPECT_EQ(reader.read("soon"), std::nullopt);
    EXPECT_EQ(reader.read("later"), std::nullopt);
    EXPECT_EQ(capture.lines().size(), 1u);
    // Open, the live position is 0 and the release follows the status.
    EXPECT_EQ(livePosition({.hasSetup = true, .start = reader.read("soon")}, 5'000), 0);
    EXPECT_EQ(
        releasedChunkCount({.startKnown = false, .statusReleased = 4, .livePosition = 0, .chunkSeconds = 60}),
        4);
}

TEST(PlaybackClock, LivePositionEdgeAndRelease) {
    const ClockInputs clock{.hasSetup = true, .start = 10'000, .clockOffset = 0.5, .duration = 100};
    EXPECT_DOUBLE_EQ(livePosition(clock, 20'000), 10.5);
    EXPECT_DOUBLE_EQ(livePosition(clock, 500'000), 100);  // never past the duration
    EXPECT_DOUBLE_EQ(livePosition(clock, 0), 0);
    EXPECT_DOUBLE_EQ(liveEdge(10.5), 7.5);
    EXPECT_DOUBLE_EQ(liveEdge(1), 0);  // the first 3 s buffer
    EXPECT_TRUE(std::isnan(liveEdge(kNaN)));
    EXPECT_TRUE(isAtLiveEdge(false, 7, 7.5));
    EXPECT_FALSE(isAtLiveEdge(true, 7.5, 7.5));

    struct Case {
        const char* name;
        ReleaseInputs in;
        std::int64_t released;
    } cases[] = {
        {"finished with a known count", {.finished = true, .chunkCount = 12, .startKnown = true}, 12},
        {"nothing played yet", {.startKnown = true, .livePosition = 0, .chunkSeconds = 60}, 0},
        {"the chunk entered counts", {.startKnown = true, .livePosition = 60, .chunkSeconds = 60}, 2},
        {"at most the count",
         {.chunkCount = 3, .startKnown = true, .livePosition = 900, .chunkSeconds = 60},
         3},
        {"a zero chunk length",
         {.chunkCount = 5, .startKnown = true, .livePosition = 10, .chunkSeconds = 0},
         5},
    };
    for (const Case& c : cases) EXPECT_EQ(releasedChunkCount(c.in), c.released) << c.name;
}

TEST(PlaybackClock, TheOffsetIsPulledIntoTheReleasedWindow) {
    const std::int64_t start = 0;
    struct Case {
        const char* name;
        std::int64_t now;
        std::int64_t released;
        std::optional<std::int64_t> count;
        double position;  // after the correction
    } cases[] = {
        {"10 s ahead of the released window", 130'000, 2, 10, 119.95},
        {"behind the last released chunk", 10'000, 3, 10, 120.05},
        {"inside the window", 100'000, 2, 10, 100},
        {"everything released: no upper limit", 400'000, 5, 5, 400},
        {"nothing released", 30'000, 0, 10, 0},
    };
    for (const Case& c : cases) {
        const double offset = correctedClockOffset(0, start, c.now, c.released, 60, c.count);
        EXPECT_NEAR(static_cast<double>(c.now - start) / 1000 + offset, c.position, 1e-9) << c.name;
    }
    EXPECT_EQ(correctedClockOffset(2, std::nullopt, 5'000, 3, 60, 10), 2);
}

TEST(PlaybackClock, CursorWritesSeeksAndSpeeds) {
    EXPECT_EQ(writeCursor(12, kNaN), 12);
    EXPECT_EQ(writeCursor(kInf, kNaN), 0);
    EXPECT_EQ(writeCursor(12, 30), 30);

    EXPECT_EQ(seekTarget(500, 120), 120);  // a live match: no further than the edge
    EXPECT_EQ(seekTarget(-5, 120), 0);
    EXPECT_EQ(seekTarget(kNaN, 120), std::nullopt);
    EXPECT_EQ(seekTarget(kInf, 120), std::nullopt);

    struct Case {
        double rate;
        bool atEdge;
        std::optional<double> result;
    } cases[] = {
        {2.34, false, 2.3}, {10, false, 3.0}, {0.1, false, 0.5}, {2, true, 1.0}, {kNaN, false, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(limitedPlaybackRate(c.rate, c.atEdge), c.result) << c.rate;
}

TEST(PlaybackClock, TicksNeverPassTheEdgeOrTheEnd) {
    struct Case {
        const char* name;
        TickInputs in;
        double cursor;
    } cases[] = {
        {"live, following", {.followLive = true, .cursor = 10, .dt = 0.2, .edge = 11}, 11},
        {"live, behind, a minute suspended", {.cursor = 10, .rate = 2, .dt = 60, .edge = 30}, 30},
        {"live, paused", {.paused = true, .cursor = 10, .dt = 60, .edge = 30}, 10},
        {"replay, a minute suspended", {.replayOption = true, .duration = 100, .cursor = 90, .dt = 60}, 100},
        {"replay at speed 2",
         {.replayOption = true, .duration = 100, .cursor = 10, .rate = 2, .dt = 0.2},
         10.4},
        {"a NaN step keeps the cursor",
         {.replayOption = true, .duration = 100, .cursor = 10, .dt = kNaN},
         10},
    };
    for (const Case& c : cases) EXPECT_NEAR(tickedCursor(c.in), c.cursor, 1e-9) << c.name;
}

}  // namespace
}  // namespace hv
