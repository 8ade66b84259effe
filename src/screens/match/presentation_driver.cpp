#include "src/screens/match/presentation_driver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "toolkit/core/checked_int.h"
#include "toolkit/core/debug_log.h"

namespace hv {
namespace {

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

bool isPostGame(const std::optional<MatchPresentation>& p) {
    return p && p->plan.kind == "PostGame";
}

bool blockedPhase(MatchViewerPhase phase) {
    return phase == MatchViewerPhase::error || phase == MatchViewerPhase::unavailable;
}

MatchViewerProjectionPtr decorateProjection(const MatchViewerProjectionPtr& projection,
                                            const std::optional<MatchPresentation>& p) {
    if (!projection || !p || p->plan.kind == "PostGame") return projection;
    const double left = std::ceil(p->plan.duration - p->elapsed);
    const std::int64_t remaining =
        std::isnan(left) ? 0 : std::max<std::int64_t>(0, ui::truncateToInt64(left));
    const bool entrance = p->plan.kind == "Entrance";
    ScoreboardData::Changes changes{
        .clock = formatRemaining(remaining), .clearShotClock = true, .clearPossession = true};
    if (entrance) {
        changes.entranceRemaining = static_cast<int>(std::min<std::int64_t>(remaining, 1'000'000'000));
        changes.clearBreakKind = true;
    } else {
        changes.breakKind = p->plan.kind;
        changes.clearEntranceRemaining = true;
    }
    MatchViewerProjection copy = *projection;
    copy.scoreboard = std::make_shared<const ScoreboardData>(projection->scoreboard->copyWith(changes));
    return std::make_shared<const MatchViewerProjection>(std::move(copy));
}

}  // namespace

std::string formatRemaining(std::int64_t seconds) {
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

MatchPresentationDriver::MatchPresentationDriver(std::function<void()> onChanged,
                                                 std::function<std::int64_t()> now)
    : onChanged_(std::move(onChanged)),
      now_(std::move(now)),
      serial_(nextSerial()),
      plans_(std::make_shared<const std::vector<MatchPresentationPlan>>()) {}

MatchPresentationDriver::~MatchPresentationDriver() {
    dispose();
}

void MatchPresentationDriver::dispose() {
    disposed_ = true;
    ticker_.cancel();
    liveness_.kill();
}

template <class Signature, class F>
PlaybackCallback<Signature> MatchPresentationDriver::bound(Method method, F body) {
    // Values outlive the driver: a call after disposal does nothing.
    return {[token = liveness_.token(), self = this, body](auto... args) {
                if (token.alive() && !self->disposed_) (self->*body)(args...);
            },
            serial_, method};
}

void MatchPresentationDriver::publish(std::optional<MatchPresentation> next) {
    if (disposed_) return;
    if (!next && !current_) return;
    current_ = std::move(next);
    ++presentationRevision_;
    if (onChanged_) onChanged_();
}

const MatchPresentationPlan* MatchPresentationDriver::planWithId(const std::string& id) const {
    for (const MatchPresentationPlan& plan : *plans_)
        if (plan.id == id) return &plan;
    return nullptr;
}

void MatchPresentationDriver::markPlayedUpTo(double seconds) {
    played_.clear();
    for (const MatchPresentationPlan& plan : *plans_)
        if (plan.startsAt <= seconds) played_.insert(plan.id);
}

MatchViewerPlayback MatchPresentationDriver::decorate(const MatchViewerPlayback& playback) {
    if (!plansBuilt_ || playback.chunks != plansChunks_ || context != plansContext_ ||
        enabled != plansEnabled_) {
        plans_ = std::make_shared<const std::vector<MatchPresentationPlan>>(
            enabled && playback.chunks ? buildPresentationPlans(*playback.chunks, context)
                                       : std::vector<MatchPresentationPlan>{});
        plansChunks_ = playback.chunks;
        plansContext_ = context;
        plansEnabled_ = enabled;
        plansBuilt_ = true;
    }
    const std::optional<MatchPresentation> p = current_;
    latest_ = playback;
    const bool blocked = blockedPhase(playback.phase);
    const bool postGameDone = !replay && isPostGame(p) && !p->playing && p->elapsed >= p->plan.duration;
    if (playback.projection != decoratedFrom_ || presentationRevision_ != decoratedRevision_ || !decorated_) {
        decoratedFrom_ = playback.projection;
        decoratedRevision_ = presentationRevision_;
        decorated_ = decorateProjection(playback.projection, p);
    }
    const bool shown = !blocked && p.has_value();
    MatchViewerPlayback::Changes changes{
        .clearPresentation = !shown,
        .projection = decorated_,
        .clearProjection = decorated_ == nullptr,
        .setPresentationSceneReady =
            bound<void(bool)>(sceneReadyMethod, &MatchPresentationDriver::setSceneReady),
        .replayBreak = bound<void(double)>(replayBreakMethod, &MatchPresentationDriver::replayBreak),
        .phase = shown ? (p->playing     ? MatchViewerPhase::playing
                          : postGameDone ? MatchViewerPhase::finished
                                         : MatchViewerPhase::paused)
                       : playback.phase,
        .isAtLiveEdge = p ? false : playback.isAtLiveEdge,
        .play = bound<void()>(playMethod, &MatchPresentationDriver::play),
        .pause = bound<void()>(pauseMethod, &MatchPresentationDriver::pause),
    };
    if (shown) changes.presentation = p->copyWith({.playing = p->playing && sceneReady_});
    return playback.copyWith(bound<void()>(goLiveMethod, &MatchPresentationDriver::goLive),
                             bound<void(double)>(seekMethod, &MatchPresentationDriver::seek), changes);
}

void MatchPresentationDriver::update(const MatchViewerPlayback& w) {
    if (disposed_) return;
    const std::string key =
        (w.setup ? w.setup->matchId() : std::string("undefined")) + ":" + (replay ? "true" : "false");
    if (key != matchKey_) {
        matchKey_ = key;
        publish(std::nullopt);
        played_.clear();
        lastCursor_ = 0;
        primed_ = false;
        if (latest_.preparePresentation) latest_.preparePresentation.call(std::nullopt);
    }
    startCheck(w);

    const std::pair<bool, bool> decision{current_ && current_->playing, sceneReady_};
    if (decision != tickerDecision_) {
        tickerDecision_ = decision;
        ticker_.cancel();
        if (decision.first && decision.second) {
            tickAt_ = now_();
            ticker_ =
                ui::startPeriodicTimer(ui::milliseconds(100), [token = liveness_.token(), this](ui::Timer&) {
                    if (!token.alive()) return;
                    // A fault in one tick must not stop the timeline for good.
                    try {
                        tick();
                    } catch (const std::exception& e) {
                        ui::debugLog(std::string("[state] presentation tick failed: ") + e.what());
                    } catch (...) {
                        ui::debugLog("[state] presentation tick failed");
                    }
                });
        }
    }
    endCheck(w);

    if (current_ && (plans_ != refreshedPlans_ || current_->plan.id != refreshedId_)) {
        refreshedPlans_ = plans_;
        refreshedId_ = current_->plan.id;
        if (const MatchPresentationPlan* plan = planWithId(current_->plan.id)) {
            if (latest_.preparePresentation) latest_.preparePresentation.call(plan->endsAt);
            if (plan->endsAt != current_->plan.endsAt) {
                const double duration =
                    latest_.isReplay ? current_->plan.duration
                                     : std::max(current_->plan.duration, plan->endsAt - plan->startsAt);
                publish(current_->copyWith({.endsAt = plan->endsAt, .duration = duration}));
            }
        }
    }
    if (blockedPhase(w.phase)) {
        publish(std::nullopt);
        if (w.preparePresentation) w.preparePresentation.call(std::nullopt);
    }
}

void MatchPresentationDriver::tick() {
    if (disposed_) return;
    const std::int64_t at = now_();
    const double dt = std::clamp(static_cast<double>(at - tickAt_) / 1000.0, 0.0, 0.25);
    tickAt_ = at;
    if (!current_ || !current_->playing) return;
    const double elapsed = std::min(current_->plan.duration, current_->elapsed + dt * latest_.playbackRate);
    if (elapsed != current_->elapsed) publish(current_->copyWith({.elapsed = elapsed}));
}

void MatchPresentationDriver::startCheck(const MatchViewerPlayback& w) {
    const bool playing = w.phase == MatchViewerPhase::playing;
    const bool resumable = primed_ &&
                           (w.phase == MatchViewerPhase::paused || w.phase == MatchViewerPhase::finished) &&
                           lastCursor_ > 0 && w.cursor >= lastCursor_;
    if (current_ || (!playing && !resumable) || !w.rosters || !w.chunks || w.chunks->empty()) return;
    if (!primed_) {
        primed_ = true;
        if (!w.isReplay && w.cursor > 1) {
            lastCursor_ = w.cursor;
            played_.clear();
            for (const MatchPresentationPlan& plan : *plans_)
                if (plan.startsAt < w.cursor) played_.insert(plan.id);
            return;
        }
    }
    const double probe = w.phase == MatchViewerPhase::finished && resumable ? w.releasedThrough : w.cursor;
    const MatchPresentationPlan* candidate = nullptr;
    for (const MatchPresentationPlan& plan : *plans_) {
        if (played_.count(plan.id) || !(plan.startsAt <= probe + 0.001)) continue;
        if (plan.startsAt >= lastCursor_ - 0.25 || (plan.kind == "Entrance" && lastCursor_ == 0)) {
            candidate = &plan;
            break;
        }
    }
    if (!playing && !(candidate && candidate->kind == "PostGame")) return;
    lastCursor_ = w.cursor;
    if (!candidate) return;
    const MatchPresentationPlan plan = *candidate;
    played_.insert(plan.id);
    if (w.pause) w.pause.call();
    if (w.seek) w.seek.call(plan.startsAt);
    if (w.preparePresentation) w.preparePresentation.call(plan.endsAt);
    // Live, a break lasts at least the game time it covers, so the timeline has caught up at its end.
    const double duration = w.isReplay ? plan.duration : std::max(plan.duration, plan.endsAt - plan.startsAt);
    publish(MatchPresentation::start(plan, duration));
}

void MatchPresentationDriver::endCheck(const MatchViewerPlayback& w) {
    if (!current_ || !current_->playing || !(current_->elapsed >= current_->plan.duration)) return;
    if (current_->plan.kind == "PostGame") {
        publish(current_->copyWith({.playing = false}));
        if (!replay && w.duration > 0 && w.seek) w.seek.call(w.duration);
        if (w.pause) w.pause.call();
        if (w.preparePresentation) w.preparePresentation.call(std::nullopt);
        return;
    }
    const MatchPresentationPlan* plan = planWithId(current_->plan.id);
    const double end = plan ? plan->endsAt : current_->plan.endsAt;
    double chunkSeconds = w.setup ? w.setup->chunkSeconds().toDouble() : 60;
    if (!(chunkSeconds > 0)) chunkSeconds = 60;
    const double chunk = std::floor(end / chunkSeconds);
    if (w.preparePresentation) w.preparePresentation.call(end);
    std::int64_t index = 0;
    const bool loaded = ui::exactInt64(chunk, index) && index >= 0 &&
                        index <= std::numeric_limits<int>::max() && w.chunks &&
                        w.chunks->count(static_cast<int>(index));
    if (!(end <= w.releasedThrough) || !loaded) return;  // retried at the next update
    lastCursor_ = end;
    publish(std::nullopt);
    if (w.seek) w.seek.call(end);
    if (w.preparePresentation) w.preparePresentation.call(std::nullopt);
    if (w.play) w.play.call();
}

void MatchPresentationDriver::play() {
    if (isPostGame(current_) && current_->elapsed >= current_->plan.duration) return;
    if (!current_) {
        if (latest_.play) latest_.play.call();
        return;
    }
    publish(current_->copyWith({.playing = true}));
}

void MatchPresentationDriver::pause() {
    if (current_) publish(current_->copyWith({.playing = false}));
    if (latest_.pause) latest_.pause.call();
}

void MatchPresentationDriver::seek(double seconds) {
    const bool wasPlaying = current_ && current_->playing;
    publish(std::nullopt);
    if (seconds > 0)
        markPlayedUpTo(seconds);
    else
        played_.clear();
    lastCursor_ = seconds;
    if (latest_.preparePresentation) latest_.preparePresentation.call(std::nullopt);
    if (latest_.seek) latest_.seek.call(seconds);
    if (wasPlaying && latest_.play) latest_.play.call();
}

void MatchPresentationDriver::goLive() {
    publish(std::nullopt);
    markPlayedUpTo(latest_.releasedThrough);
    lastCursor_ = latest_.releasedThrough;
    if (latest_.preparePresentation) latest_.preparePresentation.call(std::nullopt);
    if (latest_.goLive) latest_.goLive.call();
}

void MatchPresentationDriver::replayBreak(double seconds) {
    const MatchPresentationPlan* found = nullptr;
    for (const MatchPresentationPlan& plan : *plans_) {
        if (plan.kind == "Entrance" || plan.kind == "PostGame") continue;
        if (std::fabs(plan.startsAt - seconds) <= 0.01) {
            found = &plan;
            break;
        }
    }
    if (!found || found->startsAt > latest_.releasedThrough) return;
    const MatchPresentationPlan plan = *found;
    if (latest_.pause) latest_.pause.call();
    if (latest_.seek) latest_.seek.call(plan.startsAt);
    if (latest_.preparePresentation) latest_.preparePresentation.call(plan.endsAt);
    markPlayedUpTo(plan.startsAt);
    lastCursor_ = plan.startsAt;
    primed_ = true;
    publish(MatchPresentation::start(plan));
}

void MatchPresentationDriver::setSceneReady(bool ready) {
    if (disposed_ || ready == sceneReady_) return;
    sceneReady_ = ready;
    if (onChanged_) onChanged_();
}

std::shared_ptr<const Match3dPlaybackInput> Match3dPlaybackInput::of(Memo& memo,
                                                                     const MatchViewerPlayback& playback) {
    if (playback.presentation != memo.presentation || (!memo.json && playback.presentation)) {
        memo.presentation = playback.presentation;
        memo.json = playback.presentation ? std::make_shared<const ui::Json>(playback.presentation->toJson())
                                          : nullptr;
    }
    const bool playing = playback.phase == MatchViewerPhase::playing;
    const auto& last = memo.input;
    if (last && last->playbackRate == playback.playbackRate && last->cursor == playback.cursor &&
        last->seekRevision == playback.seekRevision && last->playing == playing &&
        last->presentation == memo.json)
        return last;
    memo.input = std::make_shared<const Match3dPlaybackInput>(Match3dPlaybackInput{
        playback.playbackRate, memo.json, playback.cursor, playing, playback.seekRevision});
    return memo.input;
}

}  // namespace hv
