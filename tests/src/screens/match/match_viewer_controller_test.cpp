#include "src/screens/match/match_viewer_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

#include "src/api/errors.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kBase = 1'767'225'600'000;  // the fake clock's start, 2026-01-01T00:00:00Z

// An ISO date `seconds` from the fake clock's start (within a day either side).
std::string isoAt(int seconds) {
    const bool before = seconds < 0;
    const int s = before ? 86400 + seconds : seconds;
    char text[40];
    std::snprintf(text, sizeof text, "%s%02d:%02d:%02dZ", before ? "2025-12-31T" : "2026-01-01T", s / 3600,
                  (s / 60) % 60, s % 60);
    return text;
}

MatchViewerSetup makeSetup(std::optional<std::string> start, int scheduledOffset = -3600, double duration = 600) {
    MatchViewerSetup::Fields f;
    f.matchId = "m1";
    f.scheduledAt = isoAt(scheduledOffset);
    f.playbackStartsAt = std::move(start);
    f.viewerDurationSeconds = JsNum(duration);
    f.chunkSeconds = JsNum(60);
    f.chunkCount = JsNum(10);
    for (int i = 0; i < 2; ++i) {
        MatchViewerSide::Fields side;
        side.matchTeamId = "t" + std::to_string(i);
        side.isHome = i == 0;
        side.teamIndex = JsNum(i);
        side.gameDay = MatchViewerSideGameDay();
        f.teams.emplace_back(std::move(side));
    }
    return MatchViewerSetup(std::move(f));
}

MatchViewerStatus makeStatus(int released, bool finished = false, bool ready = true) {
    MatchViewerStatus::Fields f;
    f.matchId = "m1";
    f.isReady = ready;
    f.releasedChunks = JsNum(released);
    f.chunkCount = JsNum(10);
    f.isFinished = finished;
    return MatchViewerStatus(std::move(f));
}

MatchChunk makeChunk(int index, std::optional<double> version = 1) {
    MatchChunk::Fields f;
    if (version) f.choreographerVersion = JsNum(*version);
    f.index = JsNum(index);
    f.startsAt = JsNum(index * 60);
    f.endsAt = JsNum((index + 1) * 60);
    return MatchChunk(std::move(f));
}

template <class T>
std::exception_ptr errorOf(T error) {
    return std::make_exception_ptr(std::move(error));
}

// Reads answered from the fields below; every call is recorded.
struct FakeReads {
    MatchViewerSetup setup = makeSetup(isoAt(-130));
    MatchViewerStatus status = makeStatus(3);
    std::exception_ptr setupError;
    std::deque<std::exception_ptr> loadErrors;  // failures of the next set-up reads
    std::map<int, std::deque<std::function<ui::Future<MatchChunk>()>>> chunkAnswers;
    std::vector<bool> setupForced;
    int statusReads = 0;
    std::vector<std::pair<int, bool>> chunkReads;  // index, fresh
    std::map<int, ui::Completer<MatchChunk>> held;
    bool holdChunks = false;
    double defaultVersion = 1;
    std::function<MatchChunk(int)> chunkOf;

    MatchViewerReads reads() {
        MatchViewerReads r;
        r.getSetup = [this](const std::string&, bool force) {
            setupForced.push_back(force);
            if (!loadErrors.empty()) {
                auto e = loadErrors.front();
                loadErrors.pop_front();
                return ui::Future<MatchViewerSetup>::error(e);
            }
            if (setupError) return ui::Future<MatchViewerSetup>::error(setupError);
            return ui::Future<MatchViewerSetup>::value(setup);
        };
        r.getStatus = [this](const std::string&) {
            ++statusReads;
            return ui::Future<MatchViewerStatus>::value(status);
        };
        r.getChunk = [this](const std::string&, std::int64_t index, bool fresh) {
            const int i = static_cast<int>(index);
            chunkReads.emplace_back(i, fresh);
            auto& answers = chunkAnswers[i];
            if (!answers.empty()) {
                auto answer = answers.front();
                answers.pop_front();
                return answer();
            }
            if (holdChunks) {
                held[i] = ui::Completer<MatchChunk>();
                return held[i].future();
            }
            return ui::Future<MatchChunk>::value(chunkOf ? chunkOf(i) : makeChunk(i, defaultVersion));
        };
        return r;
    }
    int readsOf(int index) const {
        int n = 0;
        for (const auto& [i, fresh] : chunkReads) n += i == index;
        return n;
    }
};

class FakeHub : public HubConnectionBase {
public:
    HubConnectionState state_ = HubConnectionState::disconnected;
    bool reachable = true;
    std::vector<std::string> log;
    std::map<std::string, std::vector<HubHandler>> handlers;
    std::vector<std::function<void()>> reconnected;

    HubConnectionState state() const override { return state_; }
    ui::Future<void> start() override {
        log.push_back("start");
        if (!reachable) return ui::Future<void>::error(std::runtime_error("unreachable"));
        state_ = HubConnectionState::connected;
        return ui::Future<void>::value();
    }
    ui::Future<void> stop() override {
        log.push_back("stop");
        state_ = HubConnectionState::disconnected;
        return ui::Future<void>::value();
    }
    ui::Future<ui::Json> invoke(std::string method, ui::JsonArray arguments) override {
        log.push_back(method + " " + (arguments.empty() ? std::string() : arguments.front().asString()));
        if (state_ != HubConnectionState::connected) return ui::Future<ui::Json>::error(std::runtime_error("off"));
        return ui::Future<ui::Json>::value(ui::Json());
    }
    void on(std::string_view method, HubHandler handler) override {
        handlers[std::string(method)].push_back(std::move(handler));
    }
    void off(std::string_view method) override { handlers.erase(std::string(method)); }
    void onClose(HubErrorListener) override {}
    void onReconnecting(HubErrorListener) override {}
    void onReconnected(std::function<void()> listener) override { reconnected.push_back(std::move(listener)); }

    void notice(const std::string& matchId, const std::string& start) {
        ui::JsonObject o;
        o.set("matchId", ui::Json(matchId));
        o.set("playbackStartsAt", ui::Json(start));
        for (auto& h : handlers["MatchReadyNotice"]) h(ui::JsonArray{ui::Json(std::move(o))});
    }
};

struct Harness {
    ui::FakeClock clock;
    FakeReads reads;
    std::shared_ptr<FakeHub> hub = std::make_shared<FakeHub>();
    std::unique_ptr<MatchViewerPlaybackController> controller;
    int notifications = 0;
    ui::Remover remove;

    std::function<void(MatchViewerDeps&)> adjust;

    MatchViewerDeps deps() {
        MatchViewerDeps d;
        d.reads = reads.reads();
        d.buildHub = [this] { return hub; };
        d.dateNow = [] { return ui::nowMs(); };
        d.monotonicNow = [] {
            return static_cast<double>(ui::Scheduler::instance().monotonicNow().count()) / 1000.0;
        };
        d.holdReplayLease = false;
        if (adjust) adjust(d);
        return d;
    }
    // The staged presentations have their own tests; here they would pause the timeline at the entrance.
    void open(MatchViewerOptions options = {}, bool settle = true) {
        options.presentationEnabled = false;
        controller = std::make_unique<MatchViewerPlaybackController>(
            "m1", std::make_shared<const MatchViewerOptions>(std::move(options)), deps());
        remove = controller->addListener([this] { ++notifications; });
        if (settle) clock.flushMicrotasks();
    }
    const MatchViewerPlayback& value() const { return controller->value(); }
    ~Harness() {
        if (controller) controller->dispose();
    }
};

// --- construction, phases and publication

TEST(MatchViewerController, ConstructionGivesAValueAndOpensTheMatch) {
    Harness h;
    h.open({}, false);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::buffering);
    h.clock.flushMicrotasks();
    ASSERT_GE(h.hub->log.size(), 2u);
    EXPECT_EQ(h.hub->log[0], "start");
    EXPECT_EQ(h.hub->log[1], "JoinMatch m1");
    ASSERT_FALSE(h.reads.setupForced.empty());
    EXPECT_FALSE(h.reads.setupForced[0]);
    // A live match 130 s in: the cursor trails by 3 s, chunks 2 and 1 around it, 0 back-filled.
    EXPECT_DOUBLE_EQ(h.value().cursor, 127);
    EXPECT_EQ(h.controller->currentIndex(), 2);
    EXPECT_EQ(h.reads.readsOf(2), 1);
    EXPECT_EQ(h.reads.readsOf(1), 1);
    EXPECT_EQ(h.reads.readsOf(0), 1);
    EXPECT_EQ(h.reads.readsOf(3), 0);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);
    EXPECT_TRUE(h.value().isAtLiveEdge);
}

TEST(MatchViewerController, HubUnreachableStillLoads) {
    Harness h;
    h.hub->reachable = false;
    h.open();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);
    EXPECT_EQ(h.hub->log.back(), "start");
}

TEST(MatchViewerController, PhaseTable) {
    struct Case {
        const char* name;
        std::optional<std::string> start;
        int scheduled;
        MatchViewerStatus status;
        bool replay;
        MatchViewerPhase phase;
    } cases[] = {
        {"scheduled later, no start", std::nullopt, 600, makeStatus(0, false, false), false, MatchViewerPhase::pregame},
        {"scheduled past, no start", std::nullopt, -60, makeStatus(0, false, false), false, MatchViewerPhase::waiting},
        {"unreadable start counts as missing", std::string("soon"), -60, makeStatus(0, false, false), false,
         MatchViewerPhase::waiting},
        {"first 3 s of a live playback", isoAt(-2), -2, makeStatus(1), false, MatchViewerPhase::buffering},
        {"live in progress", isoAt(-130), -130, makeStatus(3), false, MatchViewerPhase::playing},
        {"finished, opened afterwards", isoAt(-3600), -3600, makeStatus(10, true), false, MatchViewerPhase::finished},
        {"finished, as a replay from the start", isoAt(-3600), -3600, makeStatus(10, true), true,
         MatchViewerPhase::playing},
    };
    for (const Case& c : cases) {
        Harness h;
        h.reads.setup = makeSetup(c.start, c.scheduled);
        h.reads.status = c.status;
        h.open({.replay = c.replay});
        EXPECT_EQ(h.value().phase, c.phase) << c.name;
        EXPECT_TRUE(std::isfinite(h.value().cursor)) << c.name;
    }
}

TEST(MatchViewerController, AnUnreadableStartIsLoggedOnce) {
    ui::DebugLogCapture log;
    Harness h;
    h.reads.setup = makeSetup(std::string("soon"), -60);
    h.reads.status = makeStatus(0, false, false);
    h.open();
    h.value().seek.call(5);
    h.clock.advance(61s);
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.find("unreadable playback start") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::waiting);
    EXPECT_DOUBLE_EQ(h.value().cursor, 0);
}

TEST(MatchViewerController, SetUpRefreshedUntilTheGameDayRecordsArrive) {
    Harness h;
    MatchViewerSetup::Fields bare = makeSetup(isoAt(-130), -130).fields();
    for (auto& team : bare.teams) {
        auto f = team.fields();
        f.gameDay.reset();
        team = MatchViewerSide(std::move(f));
    }
    h.reads.setup = MatchViewerSetup(bare);
    h.reads.status = makeStatus(0, false, true);
    h.open();
    // Started but nothing released per the status: read the status again every 30 s.
    const int statusReads = h.reads.statusReads;
    const auto setupReads = h.reads.setupForced.size();
    h.clock.advance(30s);
    EXPECT_EQ(h.reads.statusReads, statusReads + 1);
    EXPECT_EQ(h.reads.setupForced.size(), setupReads);
    h.reads.status = makeStatus(3);
    h.clock.advance(30s);
    EXPECT_EQ(h.reads.setupForced.size(), setupReads + 1);
    EXPECT_TRUE(h.reads.setupForced.back());
    h.clock.advance(90s);  // the refresh is over
    EXPECT_EQ(h.reads.statusReads, statusReads + 2);
}

TEST(MatchViewerController, ReplayPausesAtTheEndInsteadOfFinishing) {
    Harness h;
    h.reads.setup = makeSetup(isoAt(-3600), -3600);
    h.reads.status = makeStatus(10, true);
    h.open({.replay = true});
    h.value().seek.call(600);
    h.clock.flushMicrotasks();
    EXPECT_DOUBLE_EQ(h.value().cursor, 600);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::paused);
}

TEST(MatchViewerController, OneNotificationPerTurnAndNoneWithoutChange) {
    Harness h;
    h.open();
    const int before = h.notifications;
    h.value().pause.call();
    h.value().setPlaybackRate.call(0.5);
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.notifications, before + 1);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::paused);
    const MatchViewerPlayback kept = h.value();
    h.value().pause.call();  // already paused: the value stays equal
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.notifications, before + 1);
    EXPECT_EQ(h.value().projection, kept.projection);
}

TEST(MatchViewerController, NotFoundIsUnavailableAndAnErrorOutranksIt) {
    Harness h;
    h.reads.setupError = errorOf(ApiError("NotFound", "no viewer"));
    h.open();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::unavailable);

    Harness g;
    g.reads.setupError = errorOf(std::runtime_error("broken reply"));
    g.open();
    EXPECT_EQ(g.value().phase, MatchViewerPhase::error);
    EXPECT_EQ(g.value().errorKey, std::string("other.theMatchViewerCouldNotBeLoaded"));
    g.clock.advance(60s);  // not recoverable: no retry
    EXPECT_EQ(g.reads.setupForced.size(), 1u);
}

TEST(MatchViewerController, TransientFirstLoadsRetryWithBackOff) {
    Harness h;
    for (int i = 0; i < 3; ++i) h.reads.loadErrors.push_back(errorOf(ApiNetworkError()));
    h.open();
    EXPECT_EQ(h.reads.setupForced.size(), 1u);
    h.clock.advance(1999ms);
    EXPECT_EQ(h.reads.setupForced.size(), 1u);
    h.clock.advance(1ms);
    EXPECT_EQ(h.reads.setupForced.size(), 2u);
    h.clock.advance(5000ms);
    EXPECT_EQ(h.reads.setupForced.size(), 3u);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::error);  // the third in a row
    h.clock.advance(10000ms);
    EXPECT_EQ(h.reads.setupForced.size(), 4u);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);  // the success clears it
}

TEST(MatchViewerController, DisposeLeavesTheMatchAndSilencesEverything) {
    Harness h;
    h.reads.holdChunks = true;
    h.open();
    auto oldSeek = h.value().seek;
    h.controller->dispose();
    EXPECT_EQ(h.hub->log[h.hub->log.size() - 2], "LeaveMatch m1");
    EXPECT_EQ(h.hub->log.back(), "stop");
    const int notified = h.notifications;
    oldSeek.call(10);
    for (auto& [i, completer] : h.reads.held) completer.complete(makeChunk(i));
    h.clock.advance(60s);
    EXPECT_EQ(h.notifications, notified);
    EXPECT_EQ(h.clock.pendingTimers(), 0u);
}

TEST(MatchViewerController, CallbacksOfADestroyedControllerDoNothing) {
    Harness h;
    h.open();
    const MatchViewerPlayback old = h.value();
    h.controller.reset();
    old.play.call();
    old.pause.call();
    old.seek.call(10);
    old.goLive.call();
    old.setPlaybackRate.call(2);
    old.preparePresentation.call(30.0);
    auto found = old.seekGameClock.call(1, 600);
    h.clock.advance(5s);
    ASSERT_TRUE(found.hasValue());
    EXPECT_FALSE(found.get());
}

TEST(MatchViewerController, AThrowingListenerLeavesTheControllerWorking) {
    Harness h;
    h.open();
    auto remove = h.controller->addListener([] { throw std::runtime_error("listener"); });
    ui::DebugLogCapture log;
    h.value().pause.call();
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::paused);
    h.value().play.call();
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);
    remove();
}

TEST(MatchViewerController, FailuresInTheHubSetUpAndTheTickAreContained) {
    ui::DebugLogCapture log;
    Harness h;
    int ticks = 0;
    h.adjust = [&](MatchViewerDeps& d) {
        d.buildHub = []() -> std::shared_ptr<HubConnectionBase> { throw std::runtime_error("no hub"); };
        d.monotonicNow = [&ticks] {
            if (++ticks == 2) throw std::runtime_error("clock");
            return static_cast<double>(ui::Scheduler::instance().monotonicNow().count()) / 1000.0;
        };
    };
    h.open();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);  // loaded without the hub
    h.clock.advance(1000ms);  // one tick fails, the others move the cursor on
    EXPECT_NEAR(h.value().cursor, 128, 0.01);
    EXPECT_TRUE(log.contains("no hub"));
    EXPECT_TRUE(log.contains("clock"));
}

TEST(MatchViewerController, DisposeWithoutConnectionOnlyStopsTheHub) {
    Harness h;
    h.hub->reachable = false;
    h.open();
    h.controller->dispose();
    EXPECT_EQ(h.hub->log.back(), "stop");
    for (const auto& line : h.hub->log) EXPECT_NE(line, "LeaveMatch m1");
}

// --- chunk loading

TEST(MatchViewerController, AsksShareOneReadAndUnreleasedChunksAreNotRead) {
    Harness h;
    h.reads.holdChunks = true;
    h.open();
    const auto reads = h.reads.chunkReads.size();
    auto a = h.controller->loadChunk(1);
    auto b = h.controller->loadChunk(1);
    EXPECT_EQ(h.reads.chunkReads.size(), reads);  // chunk 1 is in flight already
    auto beyond = h.controller->loadChunk(3);     // 3 chunks released
    auto negative = h.controller->loadChunk(-1);
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.reads.chunkReads.size(), reads);
    EXPECT_EQ(beyond.get(), std::nullopt);
    EXPECT_EQ(negative.get(), std::nullopt);
    h.reads.held[1].complete(makeChunk(1));
    h.clock.flushMicrotasks();
    ASSERT_TRUE(a.get());
    ASSERT_TRUE(b.get());
    EXPECT_EQ(a.get()->index().toInt(), 1);
}

TEST(MatchViewerController, AnOlderCopyIsReadOncePastTheCacheAndNeverStored) {
    Harness h;
    h.reads.defaultVersion = 2;
    for (int i = 0; i < 3; ++i) {
        h.reads.chunkAnswers[0].push_back([] { return ui::Future<MatchChunk>::value(makeChunk(0, 1)); });
    }
    h.open();
    // Chunk 0 (back-filled after 2 and 1 brought version 2): one normal read, one past the cache, then a
    // transient failure instead of a loop.
    std::vector<bool> fresh0;
    for (auto r : h.reads.chunkReads) {
        if (r.first == 0) fresh0.push_back(r.second);
    }
    EXPECT_EQ(fresh0, (std::vector<bool>{false, true}));
    EXPECT_EQ(h.value().chunks->count(0), 0u);
    EXPECT_EQ(h.value().chunks->size(), 2u);
    // The retry after the back-off is not forced and still never accepts the older copy.
    h.clock.advance(2100ms);
    EXPECT_EQ(h.reads.readsOf(0), 3);
    EXPECT_FALSE(h.reads.chunkReads.back().second);
    EXPECT_EQ(h.value().chunks->count(0), 0u);
    // Once the server answers with the current version, it is stored.
    h.clock.advance(5100ms);
    EXPECT_EQ(h.reads.readsOf(0), 4);
    EXPECT_EQ(h.value().chunks->count(0), 1u);
}

TEST(MatchViewerController, ANewerVersionReplacesTheLoadedChunks) {
    Harness h;
    h.reads.holdChunks = true;
    h.open();
    h.reads.held[2].complete(makeChunk(2, 1));
    h.clock.flushMicrotasks();
    h.reads.held[1].complete(makeChunk(1, 5));  // the server rebuilt the match
    h.clock.flushMicrotasks();
    ASSERT_EQ(h.value().chunks->size(), 1u);
    EXPECT_EQ(h.value().chunks->count(1), 1u);
    h.reads.holdChunks = false;
    h.reads.defaultVersion = 5;
    auto again = h.controller->loadChunk(2);
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.reads.chunkReads.back(), (std::pair<int, bool>{2, true}));  // read past the cache
    EXPECT_EQ(h.value().chunks->size(), 2u);
}

TEST(MatchViewerController, TransientChunkFailuresBackOffThenError) {
    Harness h;
    for (int i = 0; i < 3; ++i) {
        h.reads.chunkAnswers[2].push_back([] { return ui::Future<MatchChunk>::error(ApiNetworkError()); });
    }
    h.open();
    EXPECT_EQ(h.reads.readsOf(2), 1);  // failed at 0 s: retry possible at 2 s
    EXPECT_EQ(h.value().phase, MatchViewerPhase::buffering);
    // The playback tick asks for the chunk every 200 ms; the retry time holds the reads back.
    h.clock.advance(1999ms);
    EXPECT_EQ(h.reads.readsOf(2), 1);
    h.clock.advance(1ms);
    EXPECT_EQ(h.reads.readsOf(2), 2);  // failed again at 2 s: next at 7 s
    h.clock.advance(4999ms);
    EXPECT_EQ(h.reads.readsOf(2), 2);
    h.clock.advance(1ms);
    EXPECT_EQ(h.reads.readsOf(2), 3);  // the third failure in a row
    EXPECT_EQ(h.value().phase, MatchViewerPhase::error);
    EXPECT_EQ(h.value().errorKey, std::string("other.aReplayWindowCouldNotBeLoaded"));
    h.clock.advance(9999ms);
    EXPECT_EQ(h.reads.readsOf(2), 3);
    h.clock.advance(1ms);  // 17 s: the fourth read succeeds and clears the recoverable error
    EXPECT_EQ(h.reads.readsOf(2), 4);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);
}

TEST(MatchViewerController, ChunkFailureTable) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        MatchViewerPhase phase;
        int extraStatusReads;
    } cases[] = {
        {"not released yet", errorOf(ApiError("MatchChunkNotReleased", "later")), MatchViewerPhase::buffering, 1},
        {"report not ready", errorOf(ApiError("MatchReportNotReady", "later")), MatchViewerPhase::buffering, 0},
        {"not found", errorOf(ApiHttpError(404, "gone")), MatchViewerPhase::unavailable, 0},
        {"anything else", errorOf(ApiError("Boom", "bad")), MatchViewerPhase::error, 0},
    };
    for (const Case& c : cases) {
        Harness h;
        h.reads.chunkAnswers[2].push_back([e = c.error] { return ui::Future<MatchChunk>::error(e); });
        h.open();
        const int statusReads = 1 + c.extraStatusReads;
        EXPECT_EQ(h.reads.statusReads, statusReads) << c.name;
        EXPECT_EQ(h.value().phase, c.phase) << c.name;
    }
}

// --- the match hub

TEST(MatchViewerController, ReadyNoticeStartsOnlyItsOwnMatch) {
    Harness h;
    h.reads.setup = makeSetup(std::nullopt, -60);
    h.reads.status = makeStatus(0, false, false);
    h.open();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::waiting);
    const auto setupReads = h.reads.setupForced.size();
    h.hub->notice("m2", isoAt(-10));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.reads.setupForced.size(), setupReads);
    EXPECT_EQ(h.value().phase, MatchViewerPhase::waiting);

    h.reads.setup = makeSetup(isoAt(-10), -60);
    h.hub->notice("m1", isoAt(-10));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.reads.setupForced.back(), true);
    ASSERT_TRUE(h.value().status);
    EXPECT_TRUE(h.value().status->isReady());
    EXPECT_DOUBLE_EQ(h.value().cursor, 7);
}

TEST(MatchViewerController, ReconnectRejoinsAndReadsTheStatus) {
    Harness h;
    h.open();
    const int statusReads = h.reads.statusReads;
    for (auto& listener : h.hub->reconnected) listener();
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.hub->log.back(), "JoinMatch m1");
    EXPECT_EQ(h.reads.statusReads, statusReads + 1);
    EXPECT_EQ(h.reads.setupForced.back(), true);
}

TEST(MatchViewerController, WaitingPollsTheStatusEvery30s) {
    Harness h;
    h.reads.setup = makeSetup(std::nullopt, -60);
    h.reads.status = makeStatus(0, false, false);
    h.open();
    const int statusReads = h.reads.statusReads;
    h.clock.advance(30s);
    EXPECT_EQ(h.reads.statusReads, statusReads + 1);
    h.reads.status = makeStatus(0, false, true);
    h.reads.setup = makeSetup(isoAt(35), -60);
    h.clock.advance(30s);
    EXPECT_EQ(h.reads.setupForced.back(), true);
    // The start was found already past: the clock starts at once instead of waiting for a wake-up.
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);
}

// --- the clock

TEST(MatchViewerController, StartWakeUpAndTheLiveEdge) {
    Harness h;
    h.reads.setup = makeSetup(isoAt(10), -60);
    h.reads.status = makeStatus(0, false, true);
    h.open();
    EXPECT_EQ(h.value().phase, MatchViewerPhase::waiting);
    h.clock.advance(10050ms);  // the wake-up just after the start
    EXPECT_EQ(h.value().phase, MatchViewerPhase::buffering);
    h.clock.advance(3000ms);  // 3 s later the live edge leaves 0
    EXPECT_EQ(h.value().phase, MatchViewerPhase::playing);
    EXPECT_NEAR(h.value().cursor, 0.05, 0.2);
    h.clock.advance(5000ms);
    EXPECT_NEAR(h.value().cursor, 5.05, 0.2);
    EXPECT_TRUE(h.value().isAtLiveEdge);
}

TEST(MatchViewerController, SeekGoLiveAndSpeedLimits) {
    Harness h;
    h.open();
    struct Seek {
        double to;
        double lands;
    } seeks[] = {{50, 50}, {500, 127}, {-5, 0}, {std::nan(""), 0}};
    for (const Seek& s : seeks) {
        h.value().seek.call(s.to);
        h.clock.flushMicrotasks();
        EXPECT_DOUBLE_EQ(h.value().cursor, s.lands) << s.to;
    }
    struct Rate {
        double asked;
        double got;
    } rates[] = {{2.34, 2.3}, {10, 3.0}, {0.1, 0.5}};
    for (const Rate& r : rates) {
        h.value().setPlaybackRate.call(r.asked);
        h.clock.flushMicrotasks();
        EXPECT_DOUBLE_EQ(h.value().playbackRate, r.got) << r.asked;
    }
    const auto revision = h.value().seekRevision;
    h.value().goLive.call();
    h.clock.flushMicrotasks();
    EXPECT_DOUBLE_EQ(h.value().cursor, 127);
    EXPECT_DOUBLE_EQ(h.value().playbackRate, 1.0);
    EXPECT_EQ(h.value().seekRevision, revision + 1);
    h.value().setPlaybackRate.call(2);  // at the live edge: no faster than real time
    h.clock.flushMicrotasks();
    EXPECT_DOUBLE_EQ(h.value().playbackRate, 1.0);
    h.clock.advance(1000ms);
    EXPECT_NEAR(h.value().cursor, 128, 0.01);  // still following live
}

TEST(MatchViewerController, ReplayTicksAtItsSpeedAndGoLiveOnlyResetsIt) {
    Harness h;
    h.reads.setup = makeSetup(isoAt(-3600), -3600);
    h.reads.status = makeStatus(10, true);
    h.open({.replay = true});
    EXPECT_DOUBLE_EQ(h.value().cursor, 0);
    h.value().setPlaybackRate.call(2);
    h.clock.flushMicrotasks();
    h.clock.advance(1000ms);
    EXPECT_NEAR(h.value().cursor, 2, 0.01);
    h.value().goLive.call();
    h.clock.flushMicrotasks();
    EXPECT_DOUBLE_EQ(h.value().playbackRate, 1.0);
    EXPECT_NEAR(h.value().cursor, 2, 0.01);
    h.value().seek.call(599);
    h.clock.flushMicrotasks();
    h.clock.advance(60s);  // never past the duration
    EXPECT_DOUBLE_EQ(h.value().cursor, 600);
}

TEST(MatchViewerController, SeekGameClockLandsThroughTheValueAndDropsStaleSearches) {
    Harness h;
    h.reads.setup = makeSetup(isoAt(-3600), -3600);
    h.reads.status = makeStatus(10, true);
    // One play 10 s into every chunk; the game clock of period 1 runs with the timeline.
    auto withPlay = [](int i) {
        MatchChunk::Fields f;
        f.choreographerVersion = JsNum(1);
        f.index = JsNum(i);
        f.startsAt = JsNum(i * 60);
        f.endsAt = JsNum((i + 1) * 60);
        const double t = i * 60 + 10;
        f.events.emplace_back(MatchChunkEvent::Fields{.t = t, .period = 1, .clock = 720 - t});
        return MatchChunk(std::move(f));
    };
    h.reads.chunkOf = withPlay;
    h.open({.replay = true});
    const auto revision = h.value().seekRevision;
    auto found = h.value().seekGameClock.call(1, 600);
    h.clock.flushMicrotasks();
    ASSERT_TRUE(found.hasValue());
    EXPECT_TRUE(found.get());
    EXPECT_DOUBLE_EQ(h.value().cursor, 120);
    EXPECT_EQ(h.value().seekRevision, revision + 1);

    // A seek while the search runs makes it stale: it answers false and leaves the cursor alone.
    h.reads.holdChunks = true;
    auto stale = h.value().seekGameClock.call(1, 400);  // 320 s: chunks 5 and 6 are not loaded yet
    h.clock.flushMicrotasks();
    ASSERT_FALSE(h.reads.held.empty());
    h.value().seek.call(30);
    h.clock.flushMicrotasks();
    for (auto& [i, completer] : h.reads.held) {
        if (!completer.isCompleted()) completer.complete(withPlay(i));
    }
    h.clock.flushMicrotasks();
    ASSERT_TRUE(stale.hasValue());
    EXPECT_FALSE(stale.get());
    EXPECT_DOUBLE_EQ(h.value().cursor, 30);
}

TEST(MatchViewerController, AReplayLoadsTheChunksOfThePeriodEndsEarly) {
    Harness h;
    h.reads.setup = makeSetup(isoAt(-3600), -3600);
    h.reads.status = makeStatus(10, true);
    // Periods 1 to 3 end in chunks 2, 4 and 7.
    h.reads.chunkOf = [](int i) {
        MatchChunk::Fields f = makeChunk(i).fields();
        const int period = i <= 2 ? 1 : i <= 4 ? 2 : i <= 7 ? 3 : 4;
        f.events.emplace_back(MatchChunkEvent::Fields{.t = i * 60.0 + 1, .period = period, .clock = 100});
        f.events.emplace_back(
            MatchChunkEvent::Fields{.t = i * 60.0 + 2, .eventType = "Commentary", .isCommentary = true, .period = 9});
        if (i == 2 || i == 4 || i == 7) {
            f.events.emplace_back(
                MatchChunkEvent::Fields{.t = i * 60.0 + 50, .eventType = "PeriodOver", .period = period, .clock = 0});
        }
        return MatchChunk(std::move(f));
    };
    h.open({.replay = true});
    EXPECT_DOUBLE_EQ(h.value().cursor, 0);
    for (int i : {2, 4, 7}) EXPECT_EQ(h.reads.readsOf(i), 1) << i;
    for (int i : {3, 5, 6, 8, 9}) EXPECT_EQ(h.reads.readsOf(i), 0) << i;
}

TEST(MatchViewerController, ProjectionNeedsTheBaseScoreboard) {
    Harness h;
    h.open();
    EXPECT_EQ(h.value().projection, nullptr);
    ASSERT_TRUE(h.value().rosters);

    Harness g;
    auto base = std::make_shared<ScoreboardData>();
    base->home.name = "Home";
    base->away.name = "Away";
    g.open({.baseScoreboard = base});
    ASSERT_TRUE(g.value().projection);
    const auto notified = g.notifications;
    // Equal options in another object are stored without a new value.
    g.controller->updateOptions(std::make_shared<const MatchViewerOptions>(
        MatchViewerOptions{.presentationEnabled = false, .baseScoreboard = base}));
    g.clock.flushMicrotasks();
    EXPECT_EQ(g.notifications, notified);
}

TEST(MatchViewerController, SwitchingToReplayRewindsAndBackGoesLive) {
    Harness h;
    h.open();
    auto replay = std::make_shared<const MatchViewerOptions>(MatchViewerOptions{.replay = true, .presentationEnabled = false});
    h.controller->updateOptions(replay);
    h.clock.flushMicrotasks();
    EXPECT_DOUBLE_EQ(h.value().cursor, 0);
    EXPECT_TRUE(h.value().isReplay);
    h.controller->updateOptions(
        std::make_shared<const MatchViewerOptions>(MatchViewerOptions{.presentationEnabled = false}));
    h.clock.flushMicrotasks();
    EXPECT_DOUBLE_EQ(h.value().cursor, 127);
    EXPECT_TRUE(h.value().isAtLiveEdge);
}

TEST(MatchViewerController, PreparePresentationAsksForItsChunk) {
    Harness h;
    h.reads.setup = makeSetup(isoAt(-3600), -3600);
    h.reads.status = makeStatus(10, true);
    h.open({.replay = true});
    EXPECT_EQ(h.reads.readsOf(2), 0);
    h.value().preparePresentation.call(150.0);
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.reads.readsOf(2), 1);
    const int notified = h.notifications;
    h.value().preparePresentation.call(150.0);
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.notifications, notified);
}

}  // namespace
}  // namespace hv
