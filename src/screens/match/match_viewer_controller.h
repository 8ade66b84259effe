#pragma once
// The playback controller of one watched match: reads the viewer set-up, status and released chunks,
// joins the match on the match hub, runs the playback clock and publishes one immutable
// MatchViewerPlayback per change. The match page creates one per opened match, listens to it, hands it
// new options and the interface language, calls the callbacks the value carries and disposes it.
//
//   MatchViewerPlaybackController controller(matchId, options);
//   auto remove = controller.addListener([&] { render(controller.value()); });
//   controller.value().play.call();
//   controller.dispose();

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "src/api/models/match_viewer.g.h"
#include "src/api/models/viewer_rosters.h"
#include "src/api/read_cache.h"
#include "src/realtime/hub_connection.h"
#include "src/screens/match/chunk_load_rules.h"
#include "src/screens/match/match_ceremonies.h"
#include "src/screens/match/match_viewer_playback.h"
#include "src/screens/match/narration/klaxo_replay.h"
#include "src/screens/match/playback_clock.h"
#include "src/screens/match/playback_reactor.h"
#include "src/screens/match/presentation_driver.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace hv {

// Every server access, hub creation and time reading of the controller.
struct MatchViewerReads {
    std::function<ui::Future<MatchViewerSetup>(const std::string& matchId, bool force)> getSetup;
    std::function<ui::Future<MatchViewerStatus>(const std::string& matchId)> getStatus;
    std::function<ui::Future<MatchChunk>(const std::string& matchId, std::int64_t index, bool fresh)> getChunk;
};

struct MatchViewerDeps {
    MatchViewerReads reads;
    std::function<std::shared_ptr<HubConnectionBase>()> buildHub;
    std::function<std::int64_t()> dateNow;
    std::function<double()> monotonicNow;  // milliseconds
    // Without a lease the controller pins nothing in the read cache (tests on fake reads).
    bool holdReplayLease = true;

    // The match viewer endpoints ("ThreeDimensional" set-up), the match hub and the scheduler's clocks.
    static MatchViewerDeps defaults();
};

// The match hub connection for "/hubs/match" with the realtime request headers and the match hub's
// reconnect delays.
std::shared_ptr<HubConnectionBase> buildMatchViewerHub();

struct MatchViewerOptions {
    std::optional<PresentationContext> presentationContext;
    bool replay = false;
    bool presentationEnabled = true;
    std::shared_ptr<const StakesPlan> stakesPlan;
    std::shared_ptr<const NarrationTalk> narrationTalk;
    std::optional<MatchSide> managedSide;
    std::shared_ptr<const ScoreboardData> baseScoreboard;
    std::optional<std::string> homeSideId;
    SidePair<std::optional<std::string>> kitColours;
};
bool sameViewerOptions(const MatchViewerOptions& a, const MatchViewerOptions& b);

class MatchViewerPlaybackController : public ui::ChangeNotifier {
public:
    static constexpr const char* kLoadFailed = "other.theMatchViewerCouldNotBeLoaded";
    static constexpr const char* kLiveStartFailed = "other.theLiveMatchCouldNotStart";
    static constexpr const char* kWindowFailed = "other.aReplayWindowCouldNotBeLoaded";

    MatchViewerPlaybackController(std::string matchId, std::shared_ptr<const MatchViewerOptions> options,
                                  MatchViewerDeps deps = MatchViewerDeps::defaults(), std::string language = "en");
    ~MatchViewerPlaybackController() override;

    const MatchViewerPlayback& value() const { return value_; }
    void updateOptions(std::shared_ptr<const MatchViewerOptions> options);
    void updateLanguage(const std::string& code);
    void dispose() override;
    bool disposed() const { return disposed_; }

    // Test and diagnostics views of the loading state.
    int released() const { return static_cast<int>(released_); }
    int currentIndex() const { return static_cast<int>(currentIndex_); }
    bool isStreaming() const { return streaming_; }
    double clockOffset() const { return clockOffset_; }
    // A chunk read with the current released count (shared while in flight; none when not allowed).
    ui::Future<std::optional<MatchChunk>> loadChunk(int index);

private:
    struct Fatal {
        std::exception_ptr error;
        std::string key;
        bool recoverable = false;
    };
    struct Connection;
    enum Method {
        playMethod = 1,
        pauseMethod,
        seekMethod,
        goLiveMethod,
        rateMethod,
        prepareMethod,
        gameClockMethod,
        klaxoSeekMethod,
        klaxoGoLiveMethod
    };

    // --- reactive core
    void update(const std::function<void()>& change);
    void markDirty();
    void pass();
    void publish();
    void derive();
    void runEffects();

    // --- clock
    ClockInputs clockInputs() const;
    bool started() const;
    bool beforeScheduled() const;
    double liveAt(std::int64_t w) const;
    double edgeNow() const;
    double durationSeconds() const;
    double chunkSeconds() const;
    void correctOffset(std::optional<std::int64_t> chunkCount);
    double liveCursor(const std::optional<std::string>& startText, std::optional<double> duration) const;
    void setCursor(double next);
    EffectCleanup startTick();
    EffectCleanup startWake();
    void replayOptionChanged();

    // --- callbacks
    void play();
    void pause();
    void seek(double seconds);
    void goLive();
    void setPlaybackRate(double rate);
    void preparePresentation(std::optional<double> seconds);
    ui::Future<bool> seekGameClock(int period, double clock);
    template <class Signature, class F>
    PlaybackCallback<Signature> bound(Method method, F body);

    // --- loading
    EffectCleanup connect();
    ui::Future<void> runConnection(std::shared_ptr<Connection> connection);
    ui::Future<void> load(std::shared_ptr<Connection> connection);
    ui::Future<void> onReady(std::shared_ptr<Connection> connection, ui::JsonArray arguments);
    ui::Future<MatchViewerStatus> readStatus();
    ui::Future<MatchViewerSetup> reloadSetup();
    ui::Future<void> readChunk(int index, bool fresh, ui::Completer<std::optional<MatchChunk>> completer,
                               std::shared_ptr<int> ticket);
    void chunkFailed(int index, std::exception_ptr error);
    void wakeAt(std::int64_t time);
    void setFatal(std::exception_ptr error, const char* key, bool recoverable);
    void clearRecoverable();
    void askAround();
    EffectCleanup backFill();
    EffectCleanup pollForStart();
    EffectCleanup refreshSetup();
    EffectCleanup findPeriodEnds();

    std::string matchId_;
    MatchViewerDeps deps_;
    std::shared_ptr<const MatchViewerOptions> options_;
    std::string language_;
    std::uint64_t serial_;
    std::optional<ReplayLease> lease_;
    MatchPresentationDriver presentation_;
    PlaybackReactor reactor_;
    KlaxoReplay klaxo_;
    bool feedingKlaxo_ = false;
    ui::Remover klaxoListener_;
    // A start that is not a date is logged once per controller, also when read from const members.
    mutable PlaybackStartReader startReader_;

    std::shared_ptr<const MatchViewerSetup> setup_;
    std::shared_ptr<const MatchViewerStatus> status_;
    MatchChunkMapPtr chunks_ = noChunks();
    double cursor_ = 0;
    std::int64_t seekRevision_ = 0;
    double rate_ = 1;
    bool paused_ = false;
    bool followLive_ = true;
    bool joinedLive_ = false;
    std::int64_t lastTickAt_ = 0;
    std::optional<Fatal> fatal_;
    bool unavailable_ = false;
    std::optional<double> presentationTarget_;
    double clockOffset_ = 0;
    bool alive_ = true;
    bool disposed_ = false;

    // Chunk reads.
    struct InFlight {
        ui::Future<std::optional<MatchChunk>> future;
        std::shared_ptr<int> ticket;
    };
    std::map<int, InFlight> loading_;
    ChunkVersionGate versions_;
    std::set<int> staleChunks_;
    std::map<int, int> chunkFailures_;
    std::map<int, std::int64_t> chunkRetryAt_;
    ui::Timer wakeTimer_;
    std::optional<std::int64_t> wakeAt_;
    std::int64_t wakeCount_ = 0;
    bool lastReplayOption_ = false;

    // Derived.
    MatchChunkMapPtr dressedFrom_;
    MatchChunkMapPtr dressed_ = noChunks();
    DressedChunkCache dressCache_;
    MatchChunkPtr lastChunk_;
    std::optional<std::int64_t> chunkCount_;
    bool sourceFinished_ = false;
    bool isReplay_ = false;
    bool streaming_ = false;
    std::int64_t released_ = 0;
    std::int64_t currentIndex_ = -1;
    std::int64_t presentationChunk_ = -1;
    double releasedThrough_ = 0;
    double effectiveRate_ = 1;
    bool atLiveEdge_ = false;
    ViewerRostersPtr rosters_;
    EffectDeps rostersKey_;
    bool rostersBuilt_ = false;
    MatchChunkMapPtr eventsFrom_;
    ChunkEventListPtr events_;
    std::map<std::int64_t, double> shotTimes_;
    ResultsCursorCache resultsCache_;
    EffectDeps projectionKey_;
    bool projectionBuilt_ = false;
    MatchViewerProjectionPtr rawProjection_;
    MatchViewerProjectionPtr projection_;
    EffectDeps windowKey_;
    std::shared_ptr<const std::vector<MatchChunkPtr>> windowChunks_ = noWindowChunks();
    MatchViewerPlayback source_;
    MatchViewerPlayback wrapped_;
    MatchViewerPlayback value_;
    std::optional<MatchViewerPlayback> lastNotified_;
    ui::Liveness liveness_;
};

}  // namespace hv
