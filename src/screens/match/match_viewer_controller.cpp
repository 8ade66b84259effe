#include "src/screens/match/match_viewer_controller.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "src/api/errors.h"
#include "src/api/match_viewer_api.h"
#include "src/api/models/match_chunk_rules.h"
#include "src/api/read_failures.h"
#include "src/realtime/state_connection.h"
#include "src/screens/match/game_clock_seek.h"
#include "src/screens/match/narration/event_at.h"
#include "src/utils/js_date.h"
#include "toolkit/core/debug_log.h"

namespace hv {

namespace {

constexpr const char* kContext = "matchViewer";

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{1};
    return serial++;
}

// Runs `body`, logging what it throws: timers and hub events end here, never in the event loop.
template <class F>
void guarded(const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        ui::debugLog(std::string("[state] match viewer ") + what + " failed: " + e.what());
    } catch (...) {
        ui::debugLog(std::string("[state] match viewer ") + what + " failed");
    }
}

bool isNotFound(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& e) {
        return e.code() == "NotFound";
    } catch (const ApiHttpError& e) {
        return e.status() == 404;
    } catch (...) {
        return false;
    }
}

std::optional<std::string> apiCode(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& e) {
        return e.code();
    } catch (...) {
        return std::nullopt;
    }
}

bool isAbort(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiAbortError&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool retriable(const std::exception_ptr& error) { return isTransientFailure(error) || isAbort(error); }

// A copy still older than the newest version after its re-read past the cache: retried like a
// transient failure, so a stale cache or server cannot make the viewer loop.
class StaleChunkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isStaleCopy(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const StaleChunkError&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool hasStart(const MatchViewerSetup& setup) {
    return setup.playbackStartsAt() && !setup.playbackStartsAt()->empty();
}

bool anyGameDay(const MatchViewerSetup* setup) {
    if (setup == nullptr) return false;
    return std::any_of(setup->teams().begin(), setup->teams().end(),
                       [](const MatchViewerSide& side) { return side.gameDay().has_value(); });
}

std::optional<double> setupDuration(const MatchViewerSetup& setup) {
    const auto& d = setup.viewerDurationSeconds();
    if (d && d->toDouble() > 0) return d->toDouble();
    return std::nullopt;
}

}  // namespace

// --- options and defaults

bool sameViewerOptions(const MatchViewerOptions& a, const MatchViewerOptions& b) {
    return a.replay == b.replay && a.presentationEnabled == b.presentationEnabled && a.stakesPlan == b.stakesPlan &&
           a.narrationTalk == b.narrationTalk && a.managedSide == b.managedSide &&
           a.baseScoreboard == b.baseScoreboard && a.presentationContext == b.presentationContext &&
           a.homeSideId == b.homeSideId && a.kitColours == b.kitColours;
}

std::shared_ptr<HubConnectionBase> buildMatchViewerHub() {
    std::string url = stateHubUrl();
    const std::string suffix = "/hubs/state";
    if (url.size() >= suffix.size() && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0) {
        url.resize(url.size() - suffix.size());
    }
    HubConnectionOptions options;
    options.url = url + "/hubs/match";
    options.retryDelay = [](int attempt) -> std::optional<ui::Duration> { return matchHubRetryDelay(attempt); };
    return HubConnection::create(std::move(options));
}

MatchViewerDeps MatchViewerDeps::defaults() {
    MatchViewerDeps deps;
    deps.reads.getSetup = [](const std::string& id, bool force) {
        return MatchViewerApi().getSetup(id, "ThreeDimensional", force);
    };
    deps.reads.getStatus = [](const std::string& id) { return MatchViewerApi().getMatchViewerStatus(id); };
    deps.reads.getChunk = [](const std::string& id, std::int64_t index, bool fresh) {
        return MatchViewerApi().getMatchViewerChunk(id, index, fresh);
    };
    deps.buildHub = [] { return buildMatchViewerHub(); };
    deps.dateNow = [] { return ui::nowMs(); };
    deps.monotonicNow = [] {
        return static_cast<double>(ui::Scheduler::instance().monotonicNow().count()) / 1000.0;
    };
    return deps;
}

// --- the match connection of one run of effect 0

struct MatchViewerPlaybackController::Connection {
    bool cancelled = false;
    std::shared_ptr<HubConnectionBase> hub;
    ui::Timer retry;
    int failures = 0;
};

// --- construction

MatchViewerPlaybackController::MatchViewerPlaybackController(std::string matchId,
                                                             std::shared_ptr<const MatchViewerOptions> options,
                                                             MatchViewerDeps deps, std::string language)
    : matchId_(std::move(matchId)),
      deps_(std::move(deps)),
      options_(options ? std::move(options) : std::make_shared<const MatchViewerOptions>()),
      language_(std::move(language)),
      serial_(nextSerial()),
      presentation_([this] { markDirty(); }, [this] { return deps_.dateNow(); }),
      reactor_([this] { pass(); }, [this] { publish(); }, 12) {
    if (deps_.holdReplayLease) lease_.emplace(matchId_);
    lastTickAt_ = deps_.dateNow();
    lastReplayOption_ = options_->replay;
    presentation_.context = options_->presentationContext;
    presentation_.replay = options_->replay;
    presentation_.enabled = options_->presentationEnabled;
    klaxoListener_ = klaxo_.addListener([this] {
        if (!feedingKlaxo_) markDirty();
    });
    reactor_.flush();
}

MatchViewerPlaybackController::~MatchViewerPlaybackController() { dispose(); }

void MatchViewerPlaybackController::dispose() {
    if (disposed_) return;
    if (lease_) lease_->release();
    reactor_.dispose();
    presentation_.dispose();
    ui::runAndClear(klaxoListener_);
    klaxo_.dispose();
    wakeTimer_.cancel();
    disposed_ = true;
    alive_ = false;
    liveness_.kill();
    ui::ChangeNotifier::dispose();
}

void MatchViewerPlaybackController::updateOptions(std::shared_ptr<const MatchViewerOptions> options) {
    if (disposed_ || !options || options == options_) return;
    const bool same = sameViewerOptions(*options, *options_);
    options_ = std::move(options);
    if (same) return;
    presentation_.context = options_->presentationContext;
    presentation_.replay = options_->replay;
    presentation_.enabled = options_->presentationEnabled;
    guarded("derivation", [&] { derive(); });
    markDirty();
}

void MatchViewerPlaybackController::updateLanguage(const std::string& code) {
    if (disposed_ || code == language_) return;
    language_ = code;
    guarded("derivation", [&] { derive(); });
    markDirty();
}

// --- reactive core

void MatchViewerPlaybackController::update(const std::function<void()>& change) {
    if (disposed_) return;
    guarded("update", change);
    markDirty();
}

void MatchViewerPlaybackController::markDirty() {
    if (!disposed_) reactor_.markDirty();
}

void MatchViewerPlaybackController::pass() {
    derive();
    runEffects();
    if (!disposed_) presentation_.update(wrapped_);
}

void MatchViewerPlaybackController::publish() {
    if (disposed_) return;
    if (lastNotified_ && *lastNotified_ == value_) {
        value_ = *lastNotified_;
        return;
    }
    lastNotified_ = value_;
    notifyListeners();
}

// --- clock

double MatchViewerPlaybackController::chunkSeconds() const {
    return setup_ ? setup_->chunkSeconds().toDouble() : 0;
}

double MatchViewerPlaybackController::durationSeconds() const {
    if (setup_) {
        if (auto d = setupDuration(*setup_)) return *d;
    }
    if (lastChunk_) return lastChunk_->endsAt().toDouble();
    return 0;
}

ClockInputs MatchViewerPlaybackController::clockInputs() const {
    ClockInputs in;
    in.hasSetup = setup_ != nullptr;
    if (setup_) in.start = startReader_.read(setup_->playbackStartsAt());
    in.clockOffset = clockOffset_;
    in.duration = durationSeconds();
    return in;
}

bool MatchViewerPlaybackController::started() const {
    if (!setup_ || !hasStart(*setup_)) return false;
    const auto start = clockInputs().start;
    return start && lastTickAt_ >= *start;
}

bool MatchViewerPlaybackController::beforeScheduled() const {
    if (!setup_) return false;
    const auto at = parseJsDate(setup_->scheduledAt());
    return at && deps_.dateNow() < *at;
}

double MatchViewerPlaybackController::liveAt(std::int64_t w) const { return livePosition(clockInputs(), w); }

double MatchViewerPlaybackController::edgeNow() const { return liveEdge(liveAt(deps_.dateNow())); }

void MatchViewerPlaybackController::correctOffset(std::optional<std::int64_t> chunkCount) {
    if (!setup_ || !status_) return;
    const auto start = clockInputs().start;
    if (!start) return;
    clockOffset_ = correctedClockOffset(clockOffset_, start, deps_.dateNow(), status_->releasedChunks().toInt(),
                                        chunkSeconds(), chunkCount);
}

double MatchViewerPlaybackController::liveCursor(const std::optional<std::string>& startText,
                                                 std::optional<double> duration) const {
    const auto start = startReader_.read(startText);
    if (!start) return std::numeric_limits<double>::quiet_NaN();
    const double p = static_cast<double>(deps_.dateNow() - *start) / 1000.0 + clockOffset_ - 3;
    return std::max(0.0, std::min(duration.value_or(std::numeric_limits<double>::infinity()), p));
}

void MatchViewerPlaybackController::setCursor(double next) { cursor_ = writeCursor(cursor_, next); }

// --- derivation

void MatchViewerPlaybackController::derive() {
    const bool replay = options_->replay;
    // 1. dressed chunks
    if (dressedFrom_ != chunks_) {
        dressedFrom_ = chunks_;
        dressed_ = dressChunks(chunks_, dressCache_);
        lastChunk_ = nullptr;
        for (const auto& [index, chunk] : *dressed_) {
            if (chunk->isLast()) {
                lastChunk_ = chunk;
                break;
            }
        }
    }
    // 2. chunk count
    if (setup_ && setup_->chunkCount().toInt() > 0) {
        chunkCount_ = setup_->chunkCount().toInt();
    } else if (lastChunk_) {
        chunkCount_ = lastChunk_->index().toInt() + 1;
    } else {
        chunkCount_.reset();
    }
    const double D = durationSeconds();
    const double C = chunkSeconds();
    const bool S = started();
    const double L = S ? liveAt(lastTickAt_) : 0;
    // 3. - 7. flags
    sourceFinished_ = (status_ && status_->isFinished()) || (D > 0 && D <= L);
    isReplay_ = replay || sourceFinished_;
    if (replay) {
        joinedLive_ = false;
    } else if (!joinedLive_ && S && !sourceFinished_) {
        joinedLive_ = true;
    }
    const bool ended = sourceFinished_ && !(joinedLive_ && (!(D > 0) || cursor_ < D));
    streaming_ = replay || !ended;
    // 8. released
    released_ = releasedChunkCount({.finished = sourceFinished_,
                                    .chunkCount = chunkCount_,
                                    .startKnown = setup_ && hasStart(*setup_),
                                    .statusReleased = status_ ? std::optional<std::int64_t>(
                                                                    status_->releasedChunks().toInt())
                                                              : std::nullopt,
                                    .livePosition = L,
                                    .chunkSeconds = C});
    // 9. current index
    const double q = cursor_ / C;
    if (!setup_ || released_ <= 0 || std::isnan(q)) {
        currentIndex_ = -1;
    } else if (std::isinf(q)) {
        currentIndex_ = released_ - 1;
    } else {
        currentIndex_ = std::max<std::int64_t>(0, std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(q)),
                                                                          released_ - 1));
    }
    // 10. rosters
    const auto* base = options_->baseScoreboard.get();
    EffectDeps rostersKey{base ? EffectDep(base->away.color) : EffectDep(),
                          base ? EffectDep(base->home.color) : EffectDep(),
                          options_->homeSideId ? EffectDep(*options_->homeSideId) : EffectDep(),
                          options_->kitColours.away ? EffectDep(*options_->kitColours.away) : EffectDep(),
                          options_->kitColours.home ? EffectDep(*options_->kitColours.home) : EffectDep(),
                          EffectDep(setup_)};
    if (!rostersBuilt_ || rostersKey != rostersKey_) {
        rostersBuilt_ = true;
        rostersKey_ = rostersKey;
        rosters_ = nullptr;
        if (setup_ && setup_->teams().size() >= 2) {
            PreferredSideColors preferred;
            preferred.home = options_->kitColours.home;
            preferred.away = options_->kitColours.away;
            if (!preferred.home && base && !base->home.color.empty()) preferred.home = base->home.color;
            if (!preferred.away && base && !base->away.color.empty()) preferred.away = base->away.color;
            rosters_ = std::make_shared<const ViewerRosters>(
                buildViewerRosters(*setup_, preferred, options_->homeSideId));
        }
    }
    // 11. - 12. events and the results cursor
    if (eventsFrom_ != dressed_ || !events_) {
        eventsFrom_ = dressed_;
        events_ = eventsBySequence(*dressed_);
        shotTimes_ = shotResultTimes(*dressed_);
    }
    const double results = resultsCache_.resultsCursor(events_, shotTimes_, cursor_);
    // 13. raw projection
    EffectDeps projectionKey{EffectDep(options_->baseScoreboard), EffectDep(dressed_), EffectDep(results),
                             EffectDep(events_), EffectDep(language_), EffectDep(rosters_), EffectDep(setup_),
                             EffectDep(options_->stakesPlan), EffectDep(options_->narrationTalk),
                             options_->managedSide ? EffectDep(static_cast<int>(*options_->managedSide))
                                                   : EffectDep()};
    if (!projectionBuilt_ || projectionKey != projectionKey_) {
        projectionBuilt_ = true;
        projectionKey_ = projectionKey;
        rawProjection_ = nullptr;
        if (setup_ && rosters_ && base && !dressed_->empty()) {
            rawProjection_ = std::make_shared<const MatchViewerProjection>(
                buildMatchViewerProjection({.setup = *setup_,
                                            .chunks = *dressed_,
                                            .base = *base,
                                            .rosters = rosters_,
                                            .events = events_,
                                            .stakesPlan = options_->stakesPlan,
                                            .narrationTalk = options_->narrationTalk,
                                            .managedSide = options_->managedSide,
                                            .cursor = results}));
        }
    }
    // 14. - 15. the projection at the cursor
    if (rawProjection_) {
        const ChunkEventList run = loadedRunEvents(*dressed_, currentIndex_, *events_);
        bool fullHistory = currentIndex_ >= 0;
        for (std::int64_t i = 0; fullHistory && i <= currentIndex_; ++i) {
            fullHistory = dressed_->count(static_cast<int>(i)) > 0;
        }
        const EventAt at = findEventAt(run, cursor_);
        ScoreboardTiming timing{.clock = formatGameClock(JsNum(at.clock)),
                                .quarter = static_cast<int>(at.period),
                                .shotClock = shotClockAt(run, fullHistory, cursor_)};
        projection_ = stabiliseProjection(projection_, retimeProjection(rawProjection_, timing));
    } else {
        projection_ = nullptr;
    }
    // 16. phase
    MatchViewerPhase phase;
    if (fatal_) {
        phase = MatchViewerPhase::error;
    } else if (unavailable_) {
        phase = MatchViewerPhase::unavailable;
    } else if (!setup_) {
        phase = MatchViewerPhase::buffering;
    } else if (ended && !replay) {
        phase = MatchViewerPhase::finished;
    } else if (S && currentIndex_ == -1) {
        phase = MatchViewerPhase::buffering;
    } else if (S && dressed_->count(static_cast<int>(currentIndex_)) > 0 &&
               (replay || sourceFinished_ || std::isnan(L) || L >= 3)) {
        phase = paused_ || (replay && D > 0 && cursor_ >= D) ? MatchViewerPhase::paused : MatchViewerPhase::playing;
    } else if (S) {
        phase = MatchViewerPhase::buffering;
    } else if (beforeScheduled()) {
        phase = MatchViewerPhase::pregame;
    } else {
        phase = MatchViewerPhase::waiting;
    }
    // 17. - 21.
    const double E = liveEdge(L);
    atLiveEdge_ = isAtLiveEdge(isReplay_, cursor_, E);
    effectiveRate_ = atLiveEdge_ && rate_ > 1 ? 1.0 : rate_;
    releasedThrough_ = replay ? D : (sourceFinished_ && D > 0 ? D : E);
    const double timelineEnd = D > 0 ? D : E;
    const double releasedEnd = D > 0 ? D : static_cast<double>(released_) * C;
    presentationChunk_ = presentationTarget_ && setup_ && C > 0
                             ? static_cast<std::int64_t>(std::floor(*presentationTarget_ / C))
                             : -1;
    // 22. window chunks
    EffectDeps windowKey{EffectDep(dressed_), EffectDep(currentIndex_), EffectDep(presentationChunk_)};
    if (windowKey != windowKey_) {
        windowKey_ = windowKey;
        std::vector<MatchChunkPtr> window;
        for (const auto& [index, chunk] : *dressed_) {
            if (currentIndex_ < 0 || std::abs(index - currentIndex_) <= 2 || index == presentationChunk_) {
                window.push_back(chunk);
            }
        }
        if (window != *windowChunks_) {
            windowChunks_ = std::make_shared<const std::vector<MatchChunkPtr>>(std::move(window));
        }
    }
    // 23. the source value
    MatchViewerPlayback v;
    v.playbackRate = effectiveRate_;
    v.setPlaybackRate = bound<void(double)>(rateMethod, [this](double r) { setPlaybackRate(r); });
    v.preparePresentation = bound<void(std::optional<double>)>(
        prepareMethod, [this](std::optional<double> s) { preparePresentation(s); });
    v.phase = phase;
    v.setup = setup_;
    v.status = status_;
    v.chunks = dressed_;
    v.windowChunks = windowChunks_;
    v.rosters = rosters_;
    v.projection = projection_;
    v.cursor = cursor_;
    v.seekRevision = seekRevision_;
    v.duration = D;
    v.chunkCount = chunkCount_;
    v.timelineEnd = timelineEnd;
    v.releasedEnd = releasedEnd;
    v.releasedThrough = releasedThrough_;
    v.isBuffering = phase == MatchViewerPhase::buffering;
    if (fatal_) {
        v.error = fatal_->error;
        v.errorKey = fatal_->key;
    }
    v.isAtLiveEdge = atLiveEdge_;
    v.isReplay = isReplay_;
    v.play = bound<void()>(playMethod, [this] { play(); });
    v.pause = bound<void()>(pauseMethod, [this] { pause(); });
    v.seek = bound<void(double)>(seekMethod, [this](double s) { seek(s); });
    v.goLive = bound<void()>(goLiveMethod, [this] { goLive(); });
    v.seekGameClock = bound<ui::Future<bool>(int, double)>(
        gameClockMethod, [this](int period, double clock) { return seekGameClock(period, clock); });
    source_ = std::move(v);
    // 24. The last-second shot replay sees the source and may hold the cursor and take over seek and go-live.
    feedingKlaxo_ = true;
    try {
        klaxo_.update({.matchId = setup_ ? std::optional<std::string>(setup_->matchId()) : std::nullopt,
                       .phase = source_.phase,
                       .chunks = source_.chunks,
                       .cursor = source_.cursor,
                       .isAtLiveEdge = source_.isAtLiveEdge,
                       .isReplay = source_.isReplay,
                       .seek = source_.seek,
                       .goLive = source_.goLive,
                       .playbackRate = source_.playbackRate,
                       .setPlaybackRate = source_.setPlaybackRate});
    } catch (...) {
        feedingKlaxo_ = false;
        throw;
    }
    feedingKlaxo_ = false;
    MatchViewerPlayback::Changes held;
    if (const auto pending = klaxo_.pendingMoment()) held.cursor = std::min(source_.cursor, pending->at);
    if (const auto active = klaxo_.activeMoment()) {
        held.klaxoReplay = active;
    } else {
        held.clearKlaxoReplay = true;
    }
    wrapped_ = source_.copyWith(bound<void()>(klaxoGoLiveMethod, [this] { klaxo_.goLive(); }),
                                bound<void(double)>(klaxoSeekMethod, [this](double s) { klaxo_.seek(s); }), held);
    // 25.
    value_ = presentation_.decorate(wrapped_);
}

template <class Signature, class F>
PlaybackCallback<Signature> MatchViewerPlaybackController::bound(Method method, F body) {
    PlaybackCallback<Signature> callback;
    callback.owner = serial_;
    callback.method = static_cast<int>(method);
    callback.call = [token = liveness_.token(), body](auto... args) {
        using Result = std::invoke_result_t<F, decltype(args)...>;
        if (!token.alive()) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result::value(false);
            }
        }
        return body(args...);
    };
    return callback;
}

// --- effects

void MatchViewerPlaybackController::runEffects() {
    auto& fx = reactor_.effects();
    const bool S = started();
    const bool before = beforeScheduled();
    const bool replay = options_->replay;
    const double D = durationSeconds();
    const std::string startText = setup_ && setup_->playbackStartsAt() ? *setup_->playbackStartsAt() : "";
    const EffectDep countDep = chunkCount_ ? EffectDep(*chunkCount_) : EffectDep();

    fx.run(0, {EffectDep(matchId_)}, [&] { return connect(); });
    fx.run(1, {S, before, EffectDep(setup_)}, [&]() -> EffectCleanup {
        if (!setup_ || S || before) return {};
        return pollForStart();
    });
    fx.run(11, {S, anyGameDay(setup_.get())}, [&]() -> EffectCleanup {
        if (!S || anyGameDay(setup_.get())) return {};
        return refreshSetup();
    });
    fx.run(2, {S, EffectDep(setup_), streaming_}, [&]() -> EffectCleanup {
        if (!streaming_ || S || !setup_) return {};
        return startWake();
    });
    fx.run(3, {S, D, followLive_, rate_, paused_, replay, startText, sourceFinished_, streaming_},
           [&]() -> EffectCleanup {
               if (!streaming_ || !S) return {};
               return startTick();
           });
    fx.run(4, {S, D, replay, startText}, [&]() -> EffectCleanup {
        replayOptionChanged();
        return {};
    });
    fx.run(5,
           {currentIndex_, cursor_, countDep, released_, EffectDep(setup_), chunkSeconds(), streaming_, wakeCount_},
           [&]() -> EffectCleanup {
               if (streaming_ && currentIndex_ >= 0) askAround();
               return {};
           });
    fx.run(6, {EffectDep(dressed_), currentIndex_, countDep, released_, EffectDep(setup_), streaming_, wakeCount_},
           [&]() -> EffectCleanup {
               if (!streaming_ || currentIndex_ <= 1 || dressed_->count(static_cast<int>(currentIndex_)) == 0) {
                   return {};
               }
               return backFill();
           });
    fx.run(7,
           {countDep, released_, EffectDep(setup_), presentationChunk_,
            presentationTarget_ ? EffectDep(*presentationTarget_) : EffectDep(), releasedThrough_, wakeCount_},
           [&]() -> EffectCleanup {
               if (presentationChunk_ >= 0 && presentationTarget_ && releasedThrough_ >= *presentationTarget_) {
                   loadChunk(static_cast<int>(presentationChunk_)).ignore();
               }
               return {};
           });
    fx.run(8, {streaming_, replay, countDep, released_, EffectDep(setup_)}, [&]() -> EffectCleanup {
        if (!streaming_ || !replay || !chunkCount_ || released_ < *chunkCount_) return {};
        return findPeriodEnds();
    });
    fx.run(9, {atLiveEdge_ && rate_ > 1, paused_}, [&]() -> EffectCleanup {
        if (atLiveEdge_ && rate_ > 1) {
            update([this] {
                rate_ = 1.0;
                followLive_ = !paused_;
            });
        }
        return {};
    });
}

EffectCleanup MatchViewerPlaybackController::startTick() {
    auto previous = std::make_shared<double>(deps_.monotonicNow());
    ui::Timer timer = ui::startPeriodicTimer(
        ui::milliseconds(200), [this, token = liveness_.token(), previous](ui::Timer&) {
            if (!token.alive() || disposed_) return;
            guarded("tick", [&] {
                const double m = deps_.monotonicNow();
                double dt = (m - *previous) / 1000.0;
                if (!std::isnan(dt)) dt = std::max(0.0, dt);
                *previous = m;
                const double D = durationSeconds();
                if (sourceFinished_ && !(D > 0) && !std::isnan(D)) return;
                const bool replay = options_->replay;
                if (!replay || (!paused_ && cursor_ != D)) {
                    update([&] {
                        lastTickAt_ = deps_.dateNow();
                        setCursor(tickedCursor({.replayOption = replay,
                                                .sourceFinished = sourceFinished_,
                                                .duration = D,
                                                .followLive = followLive_,
                                                .paused = paused_,
                                                .cursor = cursor_,
                                                .rate = rate_,
                                                .dt = dt,
                                                .edge = edgeNow()}));
                    });
                    return;
                }
                auto snapshot = [&] {
                    const bool s = started();
                    const double l = s ? liveAt(lastTickAt_) : 0;
                    const bool finished = (status_ && status_->isFinished()) || (D > 0 && D <= l);
                    const auto released = releasedChunkCount(
                        {.finished = finished,
                         .chunkCount = chunkCount_,
                         .startKnown = setup_ && hasStart(*setup_),
                         .statusReleased = status_ ? std::optional<std::int64_t>(status_->releasedChunks().toInt())
                                                   : std::nullopt,
                         .livePosition = l,
                         .chunkSeconds = chunkSeconds()});
                    return EffectDeps{s, beforeScheduled(), released, D > 0 ? EffectDep(0) : EffectDep(liveEdge(l))};
                };
                const EffectDeps before = snapshot();
                lastTickAt_ = deps_.dateNow();
                if (snapshot() != before) markDirty();
            });
        });
    return [timer]() mutable { timer.cancel(); };
}

EffectCleanup MatchViewerPlaybackController::startWake() {
    const std::int64_t now = deps_.dateNow();
    std::optional<std::int64_t> earliest;
    for (auto at : {parseJsDate(setup_->scheduledAt()),
                    clockInputs().start}) {
        if (at && *at > now && (!earliest || *at < *earliest)) earliest = at;
    }
    if (!earliest) {
        // Both times already passed while the clock stood still (the start became known by a status poll
        // or a slow first load): without this the viewer would wait for a wake-up that never comes.
        const auto start = clockInputs().start;
        if (start && lastTickAt_ < *start && *start <= now) update([this] { lastTickAt_ = deps_.dateNow(); });
        return {};
    }
    ui::Timer timer = ui::startTimer(ui::milliseconds(*earliest - now + 50), [this, token = liveness_.token()] {
        if (!token.alive()) return;
        update([this] { lastTickAt_ = deps_.dateNow(); });
    });
    return [timer]() mutable { timer.cancel(); };
}

void MatchViewerPlaybackController::replayOptionChanged() {
    const bool replay = options_->replay;
    const bool was = lastReplayOption_;
    lastReplayOption_ = replay;
    if (replay && !was && durationSeconds() > 0) {
        update([this] {
            setCursor(0);
            ++seekRevision_;
            paused_ = false;
            followLive_ = false;
        });
    } else if (!replay && was && started()) {
        update([this] {
            followLive_ = true;
            paused_ = false;
            setCursor(edgeNow());
            ++seekRevision_;
        });
    }
}

// --- callbacks

void MatchViewerPlaybackController::play() {
    update([this] { paused_ = false; });
}

void MatchViewerPlaybackController::pause() {
    update([this] {
        followLive_ = false;
        paused_ = true;
    });
}

void MatchViewerPlaybackController::seek(double seconds) {
    const double D = durationSeconds();
    const bool live = !options_->replay && (!sourceFinished_ || !(D > 0));
    const auto target = seekTarget(seconds, live ? edgeNow() : D);
    if (!target) return;
    update([&] {
        followLive_ = false;
        setCursor(*target);
        ++seekRevision_;
    });
}

void MatchViewerPlaybackController::goLive() {
    update([this] {
        rate_ = 1.0;
        if (options_->replay) return;
        const double D = durationSeconds();
        paused_ = false;
        followLive_ = true;
        setCursor(sourceFinished_ && D > 0 ? D : edgeNow());
        ++seekRevision_;
    });
}

void MatchViewerPlaybackController::setPlaybackRate(double rate) {
    const bool atEdge = isAtLiveEdge(isReplay_, cursor_, edgeNow());
    const auto next = limitedPlaybackRate(rate, atEdge);
    if (!next) return;
    update([&] {
        rate_ = *next;
        followLive_ = atEdge && *next == 1.0 ? !paused_ : false;
    });
}

void MatchViewerPlaybackController::preparePresentation(std::optional<double> seconds) {
    if (seconds == presentationTarget_) return;
    update([&] { presentationTarget_ = seconds; });
}

ui::Future<bool> MatchViewerPlaybackController::seekGameClock(int period, double clock) {
    if (!setup_) co_return false;
    const auto token = liveness_.token();
    const std::int64_t revision = seekRevision_;
    const auto version = versions_.newest();
    auto isCurrent = [this, token, revision, version] {
        return token.alive() && alive_ && seekRevision_ == revision && versions_.newest() == version;
    };
    auto found = seekGameClockTarget(
        isCurrent, [this, token](int index) -> ui::Future<std::optional<MatchChunk>> {
            if (!token.alive()) return ui::Future<std::optional<MatchChunk>>::value(std::nullopt);
            return loadChunk(index);
        },
        period, static_cast<int>(released_), clock, releasedThrough_);
    const std::optional<double> at = co_await found;
    if (!at || !isCurrent()) co_return false;
    if (value_.seek) value_.seek.call(*at);
    co_return true;
}

// --- loading

void MatchViewerPlaybackController::setFatal(std::exception_ptr error, const char* key, bool recoverable) {
    if (recoverable && fatal_) return;
    fatal_ = Fatal{std::move(error), key, recoverable};
}

void MatchViewerPlaybackController::clearRecoverable() {
    if (fatal_ && fatal_->recoverable) fatal_.reset();
}

EffectCleanup MatchViewerPlaybackController::connect() {
    auto connection = std::make_shared<Connection>();
    // A hub that cannot even be built only costs the readiness notice: the set-up and status are read anyway.
    guarded("hub set-up", [&] { connection->hub = deps_.buildHub ? deps_.buildHub() : nullptr; });
    if (connection->hub) {
        // The hub holds its handlers and the connection holds the hub: the handlers hold the connection
        // weakly, so neither keeps the other alive.
        std::weak_ptr<Connection> weak = connection;
        connection->hub->on("MatchReadyNotice", [this, token = liveness_.token(),
                                                 weak](const ui::JsonArray& arguments) {
            auto connection = weak.lock();
            if (!token.alive() || !connection || connection->cancelled) return;
            onReady(connection, arguments).ignore();
        });
        connection->hub->onReconnected([this, token = liveness_.token(), weak] {
            auto connection = weak.lock();
            if (!token.alive() || !connection || connection->cancelled) return;
            [](MatchViewerPlaybackController* self, std::shared_ptr<Connection> c,
               ui::LivenessToken t) -> ui::Future<void> {
                try {
                    auto joined = c->hub->invoke("JoinMatch", ui::JsonArray{ui::Json(self->matchId_)});
                    co_await joined;
                    if (!t.alive() || c->cancelled) co_return;
                    auto status = self->readStatus();
                    const MatchViewerStatus s = co_await status;
                    if (!t.alive() || c->cancelled) co_return;
                    if (s.isReady()) {
                        auto setup = self->reloadSetup();
                        co_await setup;
                    }
                } catch (...) {
                }
            }(this, connection, token)
                .ignore();
        });
    }
    runConnection(connection).ignore();
    return [this, connection] {
        connection->cancelled = true;
        connection->retry.cancel();
        alive_ = false;
        if (!connection->hub) return;
        auto hub = connection->hub;
        guarded("hub clean-up", [&] {
            hub->off("MatchReadyNotice");
            if (hub->state() == HubConnectionState::connected) {
                hub->invoke("LeaveMatch", ui::JsonArray{ui::Json(matchId_)}).ignore();
            }
            hub->stop().ignore();
        });
    };
}

ui::Future<void> MatchViewerPlaybackController::runConnection(std::shared_ptr<Connection> connection) {
    const auto token = liveness_.token();
    auto hub = connection->hub;
    if (hub) {
        try {
            auto startedHub = hub->start();
            co_await startedHub;
            if (connection->cancelled) {
                hub->stop().ignore();
                co_return;
            }
            auto joined = hub->invoke("JoinMatch", ui::JsonArray{ui::Json(matchId_)});
            co_await joined;
        } catch (...) {
        }
        if (connection->cancelled) {
            guarded("hub stop", [&] { hub->stop().ignore(); });
            co_return;
        }
    }
    if (!token.alive() || connection->cancelled) co_return;
    auto loaded = load(connection);
    co_await loaded;
}

ui::Future<void> MatchViewerPlaybackController::load(std::shared_ptr<Connection> connection) {
    const auto token = liveness_.token();
    std::exception_ptr failure;
    try {
        auto setupRead = deps_.reads.getSetup(matchId_, false);
        auto statusRead = deps_.reads.getStatus(matchId_);
        statusRead.ignore();
        MatchViewerSetup setup = co_await setupRead;
        const MatchViewerStatus status = co_await statusRead;
        if (!token.alive() || connection->cancelled) co_return;
        if (status.isReady()) {
            const bool noStart = !hasStart(setup);
            const bool needsGameDay = status.releasedChunks().toDouble() > 0 && !anyGameDay(&setup);
            const bool needsDuration = status.isFinished() && !setup.viewerDurationSeconds();
            if (noStart || needsGameDay || needsDuration) {
                auto again = deps_.reads.getSetup(matchId_, true);
                setup = co_await again;
                if (!token.alive() || connection->cancelled) co_return;
            }
        }
        connection->failures = 0;
        update([&] {
            clearRecoverable();
            setup_ = std::make_shared<const MatchViewerSetup>(std::move(setup));
            status_ = std::make_shared<const MatchViewerStatus>(status);
            const auto count = setup_->chunkCount().toInt();
            correctOffset(count > 0 ? std::optional<std::int64_t>(count) : std::nullopt);
            if (!options_->replay && hasStart(*setup_)) {
                setCursor(liveCursor(setup_->playbackStartsAt(), setupDuration(*setup_)));
            }
            if (status_->isFinished() && count == 0) unavailable_ = true;
        });
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token.alive() || connection->cancelled) co_return;
    if (isNotFound(failure)) {
        update([this] { unavailable_ = true; });
    } else if (retriable(failure)) {
        reportReadFailure(kContext, failure);
        const int failures = ++connection->failures;
        if (failures >= 3) update([&] { setFatal(failure, kLoadFailed, true); });
        connection->retry = ui::startTimer(ui::milliseconds(chunkRetryDelayMs(failures)),
                                           [this, token, connection] {
                                               if (!token.alive() || connection->cancelled) return;
                                               load(connection).ignore();
                                           });
    } else {
        update([&] { setFatal(failure, kLoadFailed, false); });
    }
}

ui::Future<void> MatchViewerPlaybackController::onReady(std::shared_ptr<Connection> connection,
                                                        ui::JsonArray arguments) {
    const auto token = liveness_.token();
    std::optional<MatchReadyNotice> notice;
    try {
        if (!arguments.empty()) notice = MatchReadyNotice::fromJson(arguments.front());
    } catch (...) {
        ui::debugLog("[state] match viewer: unreadable ready notice");
        co_return;
    }
    if (!notice || notice->matchId() != matchId_) co_return;
    // Decided before the reload, whose own update may already count the viewer as joined live.
    const bool placeCursor = !options_->replay && !joinedLive_;
    std::exception_ptr failure;
    try {
        auto reload = reloadSetup();
        const MatchViewerSetup setup = co_await reload;
        if (!token.alive() || connection->cancelled) co_return;
        update([&] {
            if (placeCursor && !options_->replay) {
                setCursor(liveCursor(notice->playbackStartsAt(), setupDuration(setup)));
            }
            MatchViewerStatus::Fields fields;
            fields.matchId = matchId_;
            fields.scheduledAt = setup.scheduledAt();
            fields.isReady = true;
            fields.playbackStartsAt = notice->playbackStartsAt();
            fields.releasedChunks = status_ ? status_->releasedChunks() : JsNum(0);
            fields.chunkCount = setup.chunkCount();
            fields.isFinished = status_ ? status_->isFinished() : false;
            status_ = std::make_shared<const MatchViewerStatus>(std::move(fields));
        });
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token.alive() || connection->cancelled) co_return;
    if (retriable(failure)) {
        reportReadFailure(kContext, failure);
    } else {
        update([&] { setFatal(failure, kLiveStartFailed, false); });
    }
}

ui::Future<MatchViewerStatus> MatchViewerPlaybackController::readStatus() {
    const auto token = liveness_.token();
    auto read = deps_.reads.getStatus(matchId_);
    MatchViewerStatus status = co_await read;
    if (token.alive() && alive_) {
        update([&] {
            status_ = std::make_shared<const MatchViewerStatus>(status);
            if (setup_) correctOffset(chunkCount_);
        });
    }
    co_return status;
}

ui::Future<MatchViewerSetup> MatchViewerPlaybackController::reloadSetup() {
    const auto token = liveness_.token();
    auto read = deps_.reads.getSetup(matchId_, true);
    MatchViewerSetup setup = co_await read;
    if (token.alive() && alive_) {
        update([&] { setup_ = std::make_shared<const MatchViewerSetup>(setup); });
    }
    co_return setup;
}

EffectCleanup MatchViewerPlaybackController::pollForStart() {
    ui::Timer timer = ui::startPeriodicTimer(ui::seconds(30), [this, token = liveness_.token()](ui::Timer&) {
        if (!token.alive()) return;
        [](MatchViewerPlaybackController* self, ui::LivenessToken t) -> ui::Future<void> {
            try {
                auto status = self->readStatus();
                const MatchViewerStatus s = co_await status;
                if (t.alive() && s.isReady()) {
                    auto setup = self->reloadSetup();
                    co_await setup;
                }
            } catch (...) {
            }
        }(this, token)
            .ignore();
    });
    return [timer]() mutable { timer.cancel(); };
}

EffectCleanup MatchViewerPlaybackController::refreshSetup() {
    struct Run {
        bool cancelled = false;
        ui::Timer timer;
    };
    auto run = std::make_shared<Run>();
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, token = liveness_.token(), run, weakStep = std::weak_ptr<std::function<void()>>(step)] {
        [](MatchViewerPlaybackController* self, ui::LivenessToken t, std::shared_ptr<Run> r,
           std::weak_ptr<std::function<void()>> again) -> ui::Future<void> {
            bool done = false;
            try {
                auto status = self->readStatus();
                const MatchViewerStatus s = co_await status;
                if (!t.alive() || r->cancelled) co_return;
                if (s.releasedChunks().toDouble() > 0) {
                    auto setup = self->reloadSetup();
                    co_await setup;
                    done = true;
                }
            } catch (...) {
            }
            if (done || !t.alive() || r->cancelled) co_return;
            r->timer = ui::startTimer(ui::seconds(30), [again] {
                if (auto next = again.lock()) (*next)();
            });
        }(this, token, run, weakStep)
            .ignore();
    };
    (*step)();
    return [run, step] {
        run->cancelled = true;
        run->timer.cancel();
    };
}

ui::Future<std::optional<MatchChunk>> MatchViewerPlaybackController::loadChunk(int index) {
    using Result = ui::Future<std::optional<MatchChunk>>;
    if (!setup_ || index < 0 || index >= released_ || (chunkCount_ && index >= *chunkCount_)) {
        return Result::value(std::nullopt);
    }
    if (auto it = dressed_->find(index); it != dressed_->end()) return Result::value(*it->second);
    if (auto it = loading_.find(index); it != loading_.end()) return it->second.future;
    if (fatal_ && !fatal_->recoverable) return Result::value(std::nullopt);
    if (auto it = chunkRetryAt_.find(index); it != chunkRetryAt_.end() && deps_.dateNow() < it->second) {
        wakeAt(it->second);
        return Result::value(std::nullopt);
    }
    ui::Completer<std::optional<MatchChunk>> completer;
    auto future = completer.future();
    auto ticket = std::make_shared<int>(index);
    loading_[index] = InFlight{future, ticket};
    const bool fresh = staleChunks_.erase(index) > 0;
    readChunk(index, fresh, completer, ticket).ignore();
    return future;
}

ui::Future<void> MatchViewerPlaybackController::readChunk(int index, bool fresh,
                                                          ui::Completer<std::optional<MatchChunk>> completer,
                                                          std::shared_ptr<int> ticket) {
    const auto token = liveness_.token();
    auto drop = [this, index, ticket] {
        auto it = loading_.find(index);
        if (it != loading_.end() && it->second.ticket == ticket) loading_.erase(it);
    };
    std::exception_ptr failure;
    try {
        auto read = deps_.reads.getChunk(matchId_, index, fresh);
        MatchChunk chunk = co_await read;
        if (!token.alive()) co_return;
        if (!alive_) {
            drop();
            completer.complete(std::nullopt);
            co_return;
        }
        const ChunkAnswer answer = versions_.judge(index, chunk.choreographerVersion());
        if (answer == ChunkAnswer::rereadFresh) {
            drop();
            staleChunks_.insert(index);
            completer.completeWith(loadChunk(index));
            co_return;
        }
        if (answer == ChunkAnswer::transientFailure) {
            throw StaleChunkError("chunk " + std::to_string(index) + " is older than the match version");
        }
        chunkFailures_.erase(index);
        chunkRetryAt_.erase(index);
        auto stored = std::make_shared<const MatchChunk>(chunk);
        update([&] {
            clearRecoverable();
            if (answer == ChunkAnswer::storeAndReplaceAll) {
                for (const auto& [other, unused] : *chunks_) {
                    if (other != index) staleChunks_.insert(other);
                }
                chunks_ = std::make_shared<const MatchChunkMap>(MatchChunkMap{{index, stored}});
            } else if (chunks_->count(index) == 0) {
                auto next = std::make_shared<MatchChunkMap>(*chunks_);
                (*next)[index] = stored;
                chunks_ = std::move(next);
            }
        });
        drop();
        completer.complete(std::move(chunk));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token.alive()) co_return;
    drop();
    completer.complete(std::nullopt);
    chunkFailed(index, failure);
}

void MatchViewerPlaybackController::chunkFailed(int index, std::exception_ptr error) {
    const auto code = apiCode(error);
    if (code == "MatchChunkNotReleased") {
        readStatus().ignore();
        return;
    }
    if (code == "MatchReportNotReady") return;
    if (!alive_) return;
    if (isNotFound(error)) {
        update([this] { unavailable_ = true; });
        return;
    }
    if (retriable(error) || isStaleCopy(error)) {
        reportReadFailure(kContext, error);
        const int failures = ++chunkFailures_[index];
        const std::int64_t at = deps_.dateNow() + chunkRetryDelayMs(failures);
        chunkRetryAt_[index] = at;
        wakeAt(at);
        if (failures >= 3) update([&] { setFatal(error, kWindowFailed, true); });
        return;
    }
    update([&] { setFatal(error, kWindowFailed, false); });
}

void MatchViewerPlaybackController::wakeAt(std::int64_t time) {
    if (disposed_) return;
    if (wakeAt_ && wakeTimer_.isActive() && *wakeAt_ <= time) return;
    wakeTimer_.cancel();
    wakeAt_ = time;
    const std::int64_t delay = std::max<std::int64_t>(0, time - deps_.dateNow()) + 50;
    wakeTimer_ = ui::startTimer(ui::milliseconds(delay), [this, token = liveness_.token()] {
        if (!token.alive()) return;
        wakeAt_.reset();
        update([this] { ++wakeCount_; });
    });
}

void MatchViewerPlaybackController::askAround() {
    const std::int64_t k = currentIndex_;
    const double C = setup_ && setup_->chunkSeconds().toDouble() > 0 ? setup_->chunkSeconds().toDouble() : 60;
    loadChunk(static_cast<int>(k)).ignore();
    loadChunk(static_cast<int>(k - 1)).ignore();
    if (static_cast<double>(k + 1) * C - cursor_ <= 10) loadChunk(static_cast<int>(k + 1)).ignore();
}

EffectCleanup MatchViewerPlaybackController::backFill() {
    auto cancelled = std::make_shared<bool>(false);
    [](MatchViewerPlaybackController* self, ui::LivenessToken t, std::shared_ptr<bool> stop,
       int from) -> ui::Future<void> {
        for (int i = from; i >= 0; --i) {
            if (!t.alive() || *stop) co_return;
            auto read = self->loadChunk(i);
            co_await read;
        }
    }(this, liveness_.token(), cancelled, static_cast<int>(currentIndex_ - 2))
        .ignore();
    return [cancelled] { *cancelled = true; };
}

EffectCleanup MatchViewerPlaybackController::findPeriodEnds() {
    auto cancelled = std::make_shared<bool>(false);
    [](MatchViewerPlaybackController* self, ui::LivenessToken t, std::shared_ptr<bool> stop,
       int count) -> ui::Future<void> {
        for (int period = 1; period <= 3; ++period) {
            int lo = 0;
            int hi = count - 1;
            while (lo <= hi) {
                if (!t.alive() || *stop) co_return;
                const int mid = lo + (hi - lo) / 2;
                auto read = self->loadChunk(mid);
                const std::optional<MatchChunk> chunk = co_await read;
                if (!chunk || !t.alive() || *stop) co_return;
                bool found = false;
                std::optional<double> firstPeriod;
                for (const auto& event : chunk->events()) {
                    if (event.isCommentary()) continue;
                    if (!firstPeriod) firstPeriod = event.period().toDouble();
                    if (event.eventType() == "PeriodOver" && event.period().toDouble() == period) found = true;
                }
                if (found) break;
                if (firstPeriod && *firstPeriod > period) {
                    hi = mid - 1;
                } else {
                    lo = mid + 1;
                }
            }
        }
    }(this, liveness_.token(), cancelled, static_cast<int>(*chunkCount_))
        .ignore();
    return [cancelled] { *cancelled = true; };
}

}  // namespace hv
