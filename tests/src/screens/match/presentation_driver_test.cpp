#include "src/screens/match/presentation_driver.h"

#include <gtest/gtest.h>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

MatchCeremony ceremony(std::string kind, double start, double end) {
    return MatchCeremony({.kind = std::move(kind), .startsAt = start, .endsAt = end});
}

MatchChunkMapPtr chunksWith(std::vector<MatchCeremony> ceremonies, std::vector<MatchChunkEvent> events = {},
                            int count = 30) {
    MatchChunkMap map;
    for (int i = 0; i < count; ++i) {
        MatchChunk::Fields f{.index = i, .startsAt = i * 100.0, .endsAt = i * 100.0 + 100};
        if (i == 0) {
            f.ceremonies = ceremonies;
            f.events = events;
        }
        map[i] = std::make_shared<const MatchChunk>(std::move(f));
    }
    return std::make_shared<const MatchChunkMap>(std::move(map));
}

// A controller stand-in: the wrapped value's callbacks record what the driver asks for.
struct Harness {
    ui::FakeClock clock;
    int dirty = 0;
    MatchPresentationDriver driver{[this] { ++dirty; }, [this] { return clock.nowMs(); }};
    std::vector<std::string> calls;
    MatchViewerPlayback w;

    explicit Harness(MatchChunkMapPtr chunks, bool isReplay = false, double cursor = 0) {
        w.setup = std::make_shared<const MatchViewerSetup>(
            MatchViewerSetup({.matchId = "m1", .chunkSeconds = 100}));
        w.rosters = std::make_shared<const ViewerRosters>();
        w.chunks = std::move(chunks);
        w.isReplay = isReplay;
        w.cursor = cursor;
        w.releasedThrough = 3000;
        w.duration = 2900;
        w.phase = MatchViewerPhase::playing;
        w.play = {[this] { calls.push_back("play"), w.phase = MatchViewerPhase::playing; }, 100, 1};
        w.pause = {[this] { calls.push_back("pause"), w.phase = MatchViewerPhase::paused; }, 100, 2};
        w.seek = {[this](double t) { calls.push_back("seek " + ui::jsNumberToString(t)), w.cursor = t; }, 100,
                  3};
        w.goLive = {[this] { calls.push_back("goLive"); }, 100, 4};
        w.preparePresentation = {[this](std::optional<double> t) {
                                     calls.push_back("prepare " + (t ? ui::jsNumberToString(*t) : "none"));
                                 },
                                 100, 5};
    }
    MatchViewerPlayback pass() {
        MatchViewerPlayback published = driver.decorate(w);
        driver.update(w);
        return driver.decorate(w);
    }
    double elapsed() const { return driver.current() ? driver.current()->elapsed : -1; }
};

TEST(PresentationDriver, WhichPlansStartWhenTheTimelineReachesThem) {
    const auto ceremonies = std::vector{ceremony("Entrance", 0, 0), ceremony("HalfTime", 1440, 1740)};
    struct Case {
        const char* name;
        bool isReplay;
        double cursor;
        std::optional<std::string> started;
    } cases[] = {
        {"a replay from the start shows the entrance", true, 0, "Entrance"},
        {"a live match opened at 0.8 s still shows it", false, 0.8, "Entrance"},
        {"a live match opened ten minutes in shows nothing past", false, 600, std::nullopt},
    };
    for (const Case& c : cases) {
        Harness h(chunksWith(ceremonies), c.isReplay, c.cursor);
        h.pass();
        EXPECT_EQ(h.driver.current() ? std::optional(h.driver.current()->plan.kind) : std::nullopt, c.started)
            << c.name;
    }

    // The next break does start, lasting the 300 s it covers live.
    Harness live(chunksWith(ceremonies), false, 600);
    live.pass();
    live.w.cursor = 1440.0005;
    auto value = live.pass();
    ASSERT_TRUE(live.driver.current());
    EXPECT_EQ(live.driver.current()->plan.kind, "HalfTime");
    EXPECT_EQ(live.driver.current()->plan.duration, 300);
    EXPECT_EQ(live.calls, (std::vector<std::string>{"prepare none", "pause", "seek 1440", "prepare 1740",
                                                    "prepare 1740"}));
    EXPECT_EQ(value.phase, MatchViewerPhase::playing);  // the presentation plays while the timeline is paused
    EXPECT_FALSE(value.isAtLiveEdge);

    // In a replay the half-time lasts its own 100 s.
    Harness replay(chunksWith(ceremonies), true, 0);
    auto replayed = replay.pass();
    ASSERT_TRUE(replay.driver.current());
    replayed.seek.call(1439.9);
    replay.w.phase = MatchViewerPhase::playing;
    replay.pass();
    replay.w.cursor = 1440;
    replay.pass();
    ASSERT_TRUE(replay.driver.current());
    EXPECT_EQ(replay.driver.current()->plan.kind, "HalfTime");
    EXPECT_EQ(replay.driver.current()->plan.duration, 100);
}

TEST(PresentationDriver, ElapsedRunsWithWallTimeTimesSpeedWhileTheSceneIsReady) {
    Harness h(chunksWith({ceremony("Entrance", 0, 0)}), true, 0);
    auto value = h.pass();
    ASSERT_TRUE(h.driver.current());
    // Not ready: the value says not playing, the phase still playing, nothing advances.
    EXPECT_FALSE(value.presentation->playing);
    EXPECT_EQ(value.phase, MatchViewerPhase::playing);
    h.clock.advance(ui::milliseconds(500));
    EXPECT_EQ(h.elapsed(), 0);

    h.w.playbackRate = 2;
    value.setPresentationSceneReady.call(true);
    value = h.pass();
    EXPECT_TRUE(value.presentation->playing);
    h.clock.advance(ui::milliseconds(100));
    EXPECT_NEAR(h.elapsed(), 0.2, 1e-9);
    // A stalled tick adds at most a quarter second times the speed.
    h.clock.setWallMs(h.clock.nowMs() + 3000);
    h.clock.advance(ui::milliseconds(100));
    EXPECT_NEAR(h.elapsed(), 0.2 + 0.5, 1e-9);

    // Pause then play resumes the presentation, not the timeline.
    h.calls.clear();
    value.pause.call();
    EXPECT_FALSE(h.driver.current()->playing);
    value.play.call();
    EXPECT_TRUE(h.driver.current()->playing);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"pause"}));

    // Run it out: the timeline resumes at the plan's end.
    h.pass();
    h.clock.advance(ui::seconds(20));
    h.calls.clear();
    h.pass();
    EXPECT_EQ(h.driver.current(), std::nullopt);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"prepare 0", "seek 0", "prepare none", "play"}));
    h.pass();  // the flush the change asked for stops the ticker
    EXPECT_EQ(h.clock.pendingTimers(), 0u);
}

TEST(PresentationDriver, ThePostGameStaysOnStage) {
    auto final = MatchChunkEvent(
        MatchChunkEvent::Fields{.t = 50, .eventType = "GameOver", .homePoints = 80, .awayPoints = 70});
    for (bool replay : {false, true}) {
        Harness h(chunksWith({ceremony("Entrance", 0, 0)}, {final}), false,
                  49);  // joined live after the entrance
        h.driver.replay = replay;
        h.pass();
        h.w.cursor = 50;
        auto value = h.pass();
        ASSERT_TRUE(h.driver.current());
        ASSERT_EQ(h.driver.current()->plan.kind, "PostGame");
        EXPECT_EQ(h.driver.current()->plan.winner, "home");
        value.setPresentationSceneReady.call(true);
        h.pass();
        h.clock.advance(ui::seconds(40));
        h.calls.clear();
        value = h.pass();
        EXPECT_EQ(value.phase, replay ? MatchViewerPhase::paused : MatchViewerPhase::finished) << replay;
        EXPECT_EQ(h.calls.front(), replay ? "pause" : "seek 2900") << replay;
        value.play.call();  // does not restart it
        EXPECT_FALSE(h.driver.current()->playing);
    }
}

TEST(PresentationDriver, SeeksReplaysOfBreaksAndDisposal) {
    Harness h(chunksWith({ceremony("Entrance", 0, 0), ceremony("QuarterBreak", 700, 720),
                          ceremony("HalfTime", 1440, 1740)}),
              true, 0);
    auto value = h.pass();
    value.seek.call(500);  // the entrance is done with, the breaks are not
    EXPECT_EQ(h.driver.current(), std::nullopt);
    h.w.cursor = 700;
    h.pass();
    ASSERT_TRUE(h.driver.current());
    EXPECT_EQ(h.driver.current()->plan.kind, "QuarterBreak");

    value = h.pass();
    value.seek.call(0);  // every plan may start again
    h.pass();
    ASSERT_TRUE(h.driver.current());
    EXPECT_EQ(h.driver.current()->plan.kind, "Entrance");

    struct Case {
        double at;
        std::optional<std::string> replayed;
    } cases[] = {{1440.02, std::nullopt}, {0, std::nullopt}, {1439.995, "HalfTime"}};
    for (const Case& c : cases) {
        value = h.pass();
        value.seek.call(100);
        value = h.pass();
        value.replayBreak.call(c.at);
        EXPECT_EQ(h.driver.current() ? std::optional(h.driver.current()->plan.kind) : std::nullopt,
                  c.replayed)
            << c.at;
    }
    ASSERT_TRUE(h.driver.current());
    EXPECT_EQ(h.driver.current()->plan.duration, 100);  // a replayed break keeps its own length

    h.driver.dispose();
    const int dirty = h.dirty;
    value.seek.call(5);
    value.setPresentationSceneReady.call(true);
    EXPECT_EQ(h.dirty, dirty);
    EXPECT_TRUE(h.driver.current());
}

TEST(Match3dPlaybackInput, SameObjectWhileTheSceneSeesNoChange) {
    Match3dPlaybackInput::Memo memo;
    MatchViewerPlayback v;
    v.cursor = 10;
    auto first = Match3dPlaybackInput::of(memo, v);
    EXPECT_EQ(Match3dPlaybackInput::of(memo, v), first);
    v.presentation =
        MatchPresentation::start({.kind = "HalfTime", .id = "HalfTime:1440000", .duration = 100});
    auto shown = Match3dPlaybackInput::of(memo, v);
    ASSERT_NE(shown, first);
    ASSERT_TRUE(shown->presentation);
    EXPECT_EQ(Match3dPlaybackInput::of(memo, v), shown);
    v.seekRevision = 1;
    EXPECT_NE(Match3dPlaybackInput::of(memo, v), shown);
}

}  // namespace
}  // namespace hv
