// The live score feed on fake time with a scripted fetch and a fake hub connection: sharing, batching
// and throttling, the linger after the last watcher, hub events and resyncs, the ticker, and the
// score view computed from frames.

#include "src/services/live_score/live_score_feed.h"

#include <gtest/gtest.h>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using ui::Json;

MatchScoreFrame frame(double t, int period, double clock, int home, int away) {
    return MatchScoreFrame(MatchScoreFrame::Fields{JsNum(t), JsNum(period), JsNum(clock), JsNum(home), JsNum(away)});
}

// The hub side of the feed, driven by the test.
struct FakeHub {
    std::map<std::string, std::function<void(const Json&)>> handlers;
    std::vector<std::function<void()>> resyncListeners;
    std::map<std::string, int> topics;  // match id -> subscriptions held

    LiveScoreConnection connection() {
        return LiveScoreConnection{
            [this](const std::string& event, std::function<void(const Json&)> handler) -> ui::Remover {
                handlers[event] = std::move(handler);
                return [this, event] { handlers.erase(event); };
            },
            [this](std::function<void()> listener) -> ui::Remover {
                resyncListeners.push_back(std::move(listener));
                return [this] { resyncListeners.clear(); };
            },
            [this](const std::string& matchId) -> ui::Remover {
                ++topics[matchId];
                return [this, matchId] { --topics[matchId]; };
            },
        };
    }
};

class LiveScoreFeedTest : public ::testing::Test {
protected:
    ui::FakeClock clock;  // 2026-01-01T00:00:00Z
    FakeHub hub;
    struct Request {
        std::vector<std::string> ids;
        std::int64_t atMs;
        ui::Completer<std::vector<MatchLiveScore>> answer;
    };
    std::vector<std::shared_ptr<Request>> requests;
    std::unique_ptr<LiveScoreFeed> feed = std::make_unique<LiveScoreFeed>(LiveScoreFeed::Options{
        [this](const std::vector<std::string>& ids) {
            auto request = std::make_shared<Request>(Request{ids, clock.nowMs()});
            requests.push_back(request);
            return request->answer.future();
        },
        [this] { return hub.connection(); }});

    void TearDown() override {
        for (auto& request : requests) {
            if (!request->answer.isCompleted()) request->answer.completeError(std::runtime_error("test over"));
        }
        clock.flushMicrotasks();
        feed.reset();
    }
    void answer(std::size_t index, std::vector<MatchLiveScore> scores) {
        requests[index]->answer.complete(std::move(scores));
        clock.flushMicrotasks();
    }
    static MatchLiveScore live(const std::string& id, std::optional<MatchLiveScoreWindow> window = std::nullopt,
                               std::optional<std::string> startsAt = "2026-01-01T00:00:00Z") {
        return MatchLiveScore(MatchLiveScore::Fields{id, true, startsAt, std::move(window)});
    }
    static MatchLiveScoreWindow window(double startsAt, double endsAt, bool isLast, std::vector<MatchScoreFrame> frames,
                                       std::optional<MatchScoreFrame> opening = std::nullopt) {
        return MatchLiveScoreWindow(MatchLiveScoreWindow::Fields{JsNum(0), JsNum(startsAt), JsNum(endsAt), isLast,
                                                                 std::move(opening), std::move(frames)});
    }
};

TEST_F(LiveScoreFeedTest, TwoWatchersShareOneEntryTopicAndRequest) {
    int heardA = 0;
    int heardB = 0;
    auto stopA = feed->watch("m1", [&] { ++heardA; });
    auto stopB = feed->watch("m1", [&] { ++heardB; });
    EXPECT_EQ(hub.topics["m1"], 1);
    EXPECT_EQ(feed->watchedCount(), 1u);
    clock.advance(ui::milliseconds(29));
    EXPECT_TRUE(requests.empty());
    clock.advance(ui::milliseconds(1));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->ids, std::vector<std::string>{"m1"});
    answer(0, {live("m1", window(0, 60, false, {frame(0, 1, 720, 0, 0)}))});
    EXPECT_EQ(heardA, 1);
    EXPECT_EQ(heardB, 1);
    EXPECT_EQ(feed->snapshotOf("m1").status, LiveScoreStatus::live);
    EXPECT_EQ(feed->snapshotOf("other"), LiveScoreSnapshot{});
    stopA();
    stopB();
}

TEST_F(LiveScoreFeedTest, AnEntryLingersFifteenSecondsAfterItsLastWatcher) {
    auto stop = feed->watch("m1", [] {});
    clock.advance(ui::milliseconds(30));
    answer(0, {live("m1", window(0, 600, false, {frame(0, 1, 720, 0, 0), frame(10, 1, 700, 2, 0)}))});
    stop();
    clock.advance(ui::seconds(14));
    auto again = feed->watch("m1", [] {});  // back within 15 s: the same entry and frames
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(hub.topics["m1"], 1);
    clock.advance(ui::seconds(20));
    EXPECT_EQ(feed->watchedCount(), 1u);
    again();
    clock.advance(ui::milliseconds(14999));
    EXPECT_EQ(feed->watchedCount(), 1u);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(feed->watchedCount(), 0u);
    EXPECT_EQ(hub.topics["m1"], 0);
    EXPECT_FALSE(feed->isRunning());
    EXPECT_TRUE(hub.handlers.empty());
}

TEST_F(LiveScoreFeedTest, ManyMatchesAreFetchedInBatchesOfFifty) {
    std::vector<ui::Remover> stops;
    for (int i = 0; i < 120; ++i) stops.push_back(feed->watch("m" + std::to_string(i), [] {}));
    clock.advance(ui::milliseconds(100));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]->ids.size(), 50u);
    EXPECT_EQ(requests[1]->ids.size(), 50u);
    EXPECT_EQ(requests[2]->ids.size(), 20u);
    EXPECT_EQ(requests[0]->ids.front(), "m0");
    EXPECT_EQ(requests[1]->atMs - requests[0]->atMs, 30);
    EXPECT_EQ(requests[2]->atMs - requests[1]->atMs, 30);
    for (auto& stop : stops) stop();
}

TEST_F(LiveScoreFeedTest, AMatchMissingFromTheAnswerIsOffForThirtySeconds) {
    auto stopA = feed->watch("a", [] {});
    auto stopB = feed->watch("b", [] {});
    clock.advance(ui::milliseconds(30));
    answer(0, {live("a", window(0, 60, false, {frame(0, 1, 720, 0, 0)})), live("unknown-id")});
    EXPECT_EQ(feed->snapshotOf("b").status, LiveScoreStatus::off);
    EXPECT_FALSE(feed->snapshotOf("b").view.has_value());
    clock.advance(ui::milliseconds(29999));
    for (const auto& request : requests) {
        EXPECT_EQ(std::count(request->ids.begin(), request->ids.end(), "b"), request == requests[0] ? 1 : 0);
    }
    clock.advance(ui::milliseconds(300));
    EXPECT_EQ(requests.back()->ids, std::vector<std::string>{"b"});
    // Not live after having been live: over.
    answer(requests.size() - 1, {live("b", window(0, 60, false, {frame(0, 1, 720, 0, 0)}))});
    EXPECT_EQ(feed->snapshotOf("b").status, LiveScoreStatus::live);
    feed->apply(MatchLiveScore(MatchLiveScore::Fields{"b", false}));
    EXPECT_EQ(feed->snapshotOf("b").status, LiveScoreStatus::over);
    stopA();
    stopB();
}

TEST_F(LiveScoreFeedTest, AMatchStillUnknownAfterAFailedFetchIsFetchedAgain) {
    auto stop = feed->watch("m1", [] {});
    clock.advance(ui::milliseconds(30));
    requests[0]->answer.completeError(std::runtime_error("offline"));
    clock.flushMicrotasks();
    EXPECT_EQ(feed->snapshotOf("m1").status, LiveScoreStatus::unknown);
    clock.advance(ui::milliseconds(4900));
    EXPECT_EQ(requests.size(), 1u);  // the 5 s spacing holds
    clock.advance(ui::milliseconds(400));
    ASSERT_EQ(requests.size(), 2u);
    answer(1, {live("m1", window(0, 60, false, {frame(0, 1, 720, 0, 0)}))});
    EXPECT_EQ(feed->snapshotOf("m1").status, LiveScoreStatus::live);
    stop();
}

TEST_F(LiveScoreFeedTest, HubEventsAndResyncs) {
    auto stop = feed->watch("m1", [] {});
    clock.advance(ui::milliseconds(30));
    answer(0, {MatchLiveScore(MatchLiveScore::Fields{"m1", false})});
    EXPECT_EQ(feed->snapshotOf("m1").status, LiveScoreStatus::off);
    hub.handlers["UpdateLiveScore"](Json("not an object"));
    EXPECT_EQ(feed->snapshotOf("m1").status, LiveScoreStatus::off);
    hub.handlers["UpdateLiveScore"](live("m1", window(0, 60, false, {frame(0, 1, 720, 0, 0)})).toJson());
    EXPECT_EQ(feed->snapshotOf("m1").status, LiveScoreStatus::live);
    ASSERT_EQ(hub.resyncListeners.size(), 1u);
    hub.resyncListeners[0]();  // a reconnect reads every watched match again at once
    clock.advance(ui::milliseconds(30));
    EXPECT_EQ(requests.size(), 2u);
    stop();
}

TEST_F(LiveScoreFeedTest, TheTickerAdvancesTheScoreAndFetchesWhenFramesRunOut) {
    std::vector<LiveScoreSnapshot> seen;
    auto stop = feed->watch("m1", [&] { seen.push_back(feed->snapshotOf("m1")); });
    clock.advance(ui::milliseconds(30));
    // Playback started at the clock's start; frames known up to 20 s.
    answer(0, {live("m1", window(0, 20, false,
                                 {frame(0, 1, 720, 0, 0), frame(5, 1, 715, 2, 0), frame(12, 1, 708, 2, 3)}))});
    ASSERT_TRUE(feed->snapshotOf("m1").view);
    clock.advance(ui::seconds(9));  // position ~9 s, shown at ~6 s
    EXPECT_EQ(feed->snapshotOf("m1").view->home, 2);
    EXPECT_EQ(feed->snapshotOf("m1").view->away, 0);
    clock.advance(ui::seconds(7));  // shown at ~13 s
    EXPECT_EQ(feed->snapshotOf("m1").view->away, 3);
    EXPECT_EQ(feed->snapshotOf("m1").view->scorer, LiveScoreSide::away);
    EXPECT_TRUE(feed->snapshotOf("m1").view->leadChanged);
    const auto before = requests.size();
    clock.advance(ui::seconds(6));  // position 22 >= 20 + 2: ask for more frames
    EXPECT_EQ(requests.size(), before + 1);
    EXPECT_GT(seen.size(), 2u);
    stop();
}

TEST_F(LiveScoreFeedTest, WindowsPullTheEstimatedPositionInsideThem) {
    auto stop = feed->watch("m1", [] {});
    clock.advance(ui::milliseconds(30));
    // The wall clock says 0.03 s into the match, but this window starts at 100 s: the position moves
    // to just after its start, so 3 s later the window's first frame shows.
    answer(0, {live("m1", window(100, 160, false, {frame(100, 2, 720, 30, 28), frame(110, 2, 700, 32, 28)}))});
    clock.advance(ui::seconds(3));
    ASSERT_TRUE(feed->snapshotOf("m1").view);
    EXPECT_EQ(feed->snapshotOf("m1").view->home, 30);
    EXPECT_EQ(feed->snapshotOf("m1").view->period, 2);
    // A later window that the position has already passed pulls it back to just before its end.
    clock.advance(ui::seconds(200));
    feed->apply(live("m1", window(160, 170, false, {frame(165, 2, 600, 40, 40)})));
    clock.advance(ui::seconds(3));
    EXPECT_EQ(feed->snapshotOf("m1").view->home, 40);
    stop();
}

TEST(LiveScoreView, ComputedFromFrames) {
    const std::vector<MatchScoreFrame> frames = {frame(0, 1, 720, 0, 0), frame(10, 1, 600, 2, 0),
                                                 frame(20, 1, 590, 2, 0)};
    const auto before = liveScoreViewAt(frames, -1, std::nullopt);
    EXPECT_EQ(before->home, 0);
    EXPECT_EQ(before->clock, 720);
    EXPECT_EQ(liveScoreViewAt({frame(5, 5, 300, 90, 90)}, 1, std::nullopt)->clock, 300);  // overtime length
    EXPECT_DOUBLE_EQ(liveScoreViewAt(frames, 15, std::nullopt)->clock, 595);
    const auto ended = liveScoreViewAt(frames, 25, 20.0);
    EXPECT_TRUE(ended->ended);
    EXPECT_EQ(ended->clock, 0);
    EXPECT_EQ(ended->home, 2);
    EXPECT_FALSE(ended->scorer);
    EXPECT_FALSE(liveScoreViewAt({}, 5, std::nullopt));

    struct Case {
        const char* name;
        std::vector<MatchScoreFrame> frames;
        std::optional<LiveScoreSide> scorer;
        bool leadChanged;
    };
    const Case cases[] = {
        {"takes the lead", {frame(0, 4, 100, 96, 97), frame(9, 4, 90, 98, 97)}, LiveScoreSide::home, true},
        {"extends a lead", {frame(0, 4, 100, 98, 95), frame(9, 4, 90, 100, 95)}, LiveScoreSide::home, false},
        {"breaks a tie after an away lead",
         {frame(0, 4, 100, 93, 95), frame(5, 4, 95, 95, 95), frame(9, 4, 90, 97, 95)}, LiveScoreSide::home, true},
        {"breaks a tie after a home lead",
         {frame(0, 4, 100, 97, 95), frame(5, 4, 95, 95, 95), frame(9, 4, 90, 97, 95)}, LiveScoreSide::home, false},
        {"breaks the first tie", {frame(0, 4, 100, 95, 95), frame(9, 4, 90, 97, 95)}, LiveScoreSide::home, false},
        {"scored too long ago", {frame(0, 4, 100, 95, 95), frame(7.8, 4, 90, 97, 95)}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = liveScoreViewAt(c.frames, 9.5, std::nullopt);
        EXPECT_EQ(view->scorer, c.scorer);
        EXPECT_EQ(view->leadChanged, c.leadChanged);
    }

    EXPECT_TRUE(liveScoreViewAt({frame(0, 4, 119, 80, 75)}, 1, std::nullopt)->clutch);
    EXPECT_FALSE(liveScoreViewAt({frame(0, 4, 119, 80, 74)}, 1, std::nullopt)->clutch);
    EXPECT_FALSE(liveScoreViewAt({frame(0, 3, 119, 80, 75)}, 1, std::nullopt)->clutch);
    EXPECT_FALSE(liveScoreViewAt({frame(0, 4, 121, 80, 75)}, 1, std::nullopt)->clutch);

    LiveScoreView a;
    a.clock = 594.2;
    LiveScoreView b = a;
    b.clock = 594.9;
    EXPECT_EQ(a, b);  // the same whole second
    b.clock = 595.1;
    EXPECT_NE(a, b);
}

TEST_F(LiveScoreFeedTest, PastTheLastFrameOfTheLastWindowTheMatchIsOver) {
    auto stop = feed->watch("m1", [] {});
    clock.advance(ui::milliseconds(30));
    answer(0, {live("m1", window(0, 30, true, {frame(0, 4, 20, 80, 78), frame(10, 4, 10, 82, 78), frame(15, 4, 0, 84, 79)}))});
    clock.advance(ui::seconds(19));  // shown at ~16 s, past the last frame at 15 s
    const LiveScoreSnapshot snapshot = feed->snapshotOf("m1");
    EXPECT_EQ(snapshot.status, LiveScoreStatus::over);
    ASSERT_TRUE(snapshot.view);
    EXPECT_TRUE(snapshot.view->ended);
    EXPECT_EQ(snapshot.view->clock, 0);
    EXPECT_EQ(snapshot.view->home, 84);
    EXPECT_EQ(snapshot.view->away, 79);
    stop();
}

}  // namespace
}  // namespace hv
