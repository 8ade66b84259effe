#include "src/screens/match/game_clock_seek.h"

#include <gtest/gtest.h>

#include <set>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

MatchChunkEvent play(double t, int period, double clock, bool commentary = false) {
    return MatchChunkEvent(MatchChunkEvent::Fields{.t = t, .isCommentary = commentary, .period = period, .clock = clock});
}

MatchChunk chunk(int index, std::vector<MatchChunkEvent> events) {
    return MatchChunk(MatchChunk::Fields{.index = index, .events = std::move(events)});
}

TEST(GameClockLookup, InterpolatesBetweenPlaysWithinTheLimit) {
    const std::vector<MatchChunkEvent> events = {
        play(100, 1, 700), play(110, 1, 680, /*commentary*/ true), play(120, 1, 660), play(200, 2, 700),
    };
    struct Case {
        const char* name;
        int period;
        double clock;
        double limit;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"a play at the exact clock answers its own time", 1, 660, 1000, 120},
        // 40 clock seconds over 20 timeline seconds: the clock runs at 2, 20 s left of 680 - 660 is 10 s.
        {"between two plays", 1, 680, 1000, 110},
        {"before the first play, 20 s into the period", 1, 710, 1000, 90},
        {"an answer past the released limit", 1, 680, 105, std::nullopt},
        {"no play reaches the clock", 1, 100, 1000, std::nullopt},
        {"30 s into period 2 without an earlier play", 2, 730, 1000, std::nullopt},
        {"overtime clock beyond its length", 5, 301, 1000, std::nullopt},
        {"no period", 0, 100, 1000, std::nullopt},
        {"negative clock", 1, -1, 1000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(gameClockLookup(events, c.period, c.clock, c.limit), c.expected) << c.name;

    // Period 2 with 700 s left when the first play of the period already shows 690 s: 30 s after the start
    // of the period with nothing earlier to anchor it.
    EXPECT_EQ(gameClockLookup({play(300, 2, 690)}, 2, 700, 1000), std::nullopt);
    EXPECT_EQ(gameClockLookup({play(300, 2, 690)}, 2, 715, 1000), std::nullopt);
    EXPECT_EQ(gameClockLookup({play(300, 2, 700)}, 2, 720, 1000), 280);
}

struct SeekFixture {
    std::vector<MatchChunk> chunks;
    std::vector<int> reads;
    std::set<int> failing;
    bool current = true;

    GameClockChunkReader reader() {
        return [this](int index) -> ui::Future<std::optional<MatchChunk>> {
            reads.push_back(index);
            if (failing.count(index)) return ui::Future<std::optional<MatchChunk>>::value(std::nullopt);
            return ui::Future<std::optional<MatchChunk>>::value(chunks[static_cast<std::size_t>(index)]);
        };
    }

    std::optional<double> seek(int period, double clock, double limit, int released = -1) {
        ui::FakeClock fake;
        auto result = seekGameClockTarget([this] { return current; }, reader(), period,
                                          released < 0 ? static_cast<int>(chunks.size()) : released, clock, limit);
        fake.flushMicrotasks();
        EXPECT_TRUE(result.isComplete());
        return result.isComplete() ? result.get() : std::nullopt;
    }
};

// Eight chunks of 60 s, one play every 10 s of timeline with the clock running 10 s per play.
SeekFixture match() {
    SeekFixture f;
    double clock = 720;
    int period = 1;
    for (int c = 0; c < 8; ++c) {
        std::vector<MatchChunkEvent> events;
        for (int k = 0; k < 6; ++k) {
            const double t = c * 60 + k * 10;
            events.push_back(play(t, period, clock));
            clock -= 10;
            if (clock < 0) {
                clock = 720;
                ++period;
            }
        }
        if (c == 3) events = {play(c * 60, period, clock, /*commentary*/ true)};  // a quiet chunk
        f.chunks.push_back(chunk(c, std::move(events)));
    }
    return f;
}

TEST(GameClockSeek, BisectsTheReleasedChunksAndReadsEachOnce) {
    SeekFixture f = match();
    // Clock 600 of period 1 is reached at t = 120 (the 13th play).
    EXPECT_EQ(f.seek(1, 600, 1000), 120);
    EXPECT_EQ(std::set<int>(f.reads.begin(), f.reads.end()).size(), f.reads.size()) << "a chunk read twice";
    EXPECT_LE(f.reads.size(), 5u);

    f.reads.clear();
    EXPECT_EQ(f.seek(1, 605, 1000), 115);  // between two plays
    // Past the quiet chunk: 720 - 10 x 42 = 300 left at t = 420.
    f.reads.clear();
    EXPECT_EQ(f.seek(1, 300, 1000), 420);
}

TEST(GameClockSeek, FailuresAndStaleSearchesAnswerNone) {
    SeekFixture f = match();
    EXPECT_EQ(f.seek(5, 301, 1000), std::nullopt);
    EXPECT_TRUE(f.reads.empty()) << "an invalid target reads nothing";
    // Period 4 with its whole length is a valid target (the search runs, the match never gets there).
    EXPECT_EQ(f.seek(4, 720, 1000), std::nullopt);
    EXPECT_FALSE(f.reads.empty());
    // A target in a chunk not yet released.
    EXPECT_EQ(f.seek(1, 300, 1000, /*released*/ 4), std::nullopt);
    // An answer later than the released limit.
    EXPECT_EQ(f.seek(1, 300, 400), std::nullopt);
    // A failed read ends the search.
    f.failing = {4, 5, 6, 7};
    EXPECT_EQ(f.seek(1, 300, 1000), std::nullopt);
    f.failing.clear();
    // A newer seek made this one stale: nothing is read and nothing answered.
    f.current = false;
    f.reads.clear();
    EXPECT_EQ(f.seek(1, 600, 1000), std::nullopt);
    EXPECT_TRUE(f.reads.empty());
}

}  // namespace
}  // namespace hv
