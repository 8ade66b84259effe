#include "src/screens/match/match_viewer_playback.h"

#include <algorithm>
#include <map>

#include "src/i18n/i18n.h"
#include "src/state/user_facing_error.h"
#include "toolkit/core/checked_int.h"

namespace hv {

MatchChunkMapPtr noChunks() {
    static const MatchChunkMapPtr empty = std::make_shared<const MatchChunkMap>();
    return empty;
}

std::shared_ptr<const std::vector<MatchChunkPtr>> noWindowChunks() {
    static const std::shared_ptr<const std::vector<MatchChunkPtr>> empty =
        std::make_shared<const std::vector<MatchChunkPtr>>();
    return empty;
}

MatchViewerPlayback MatchViewerPlayback::copyWith(PlaybackAction goLiveCallback,
                                                  PlaybackCallback<void(double)> seekCallback,
                                                  const Changes& changes) const {
    MatchViewerPlayback copy = *this;
    copy.goLive = std::move(goLiveCallback);
    copy.seek = std::move(seekCallback);
    if (changes.klaxoReplay) copy.klaxoReplay = changes.klaxoReplay;
    if (changes.clearKlaxoReplay) copy.klaxoReplay = nullptr;
    if (changes.presentation) copy.presentation = changes.presentation;
    if (changes.clearPresentation) copy.presentation.reset();
    if (changes.projection) copy.projection = changes.projection;
    if (changes.clearProjection) copy.projection = nullptr;
    if (changes.setPresentationSceneReady)
        copy.setPresentationSceneReady = *changes.setPresentationSceneReady;
    if (changes.replayBreak) copy.replayBreak = *changes.replayBreak;
    if (changes.phase) copy.phase = *changes.phase;
    if (changes.cursor) copy.cursor = *changes.cursor;
    if (changes.isAtLiveEdge) copy.isAtLiveEdge = *changes.isAtLiveEdge;
    if (changes.play) copy.play = *changes.play;
    if (changes.pause) copy.pause = *changes.pause;
    return copy;
}

MatchViewerPlayback MatchViewerPlayback::copyWith(PlaybackAction goLiveCallback,
                                                  PlaybackCallback<void(double)> seekCallback) const {
    return copyWith(std::move(goLiveCallback), std::move(seekCallback), Changes{});
}

bool operator==(const MatchViewerPlayback& a, const MatchViewerPlayback& b) {
    return a.playbackRate == b.playbackRate && a.setPlaybackRate == b.setPlaybackRate &&
           a.replayBreak == b.replayBreak && a.klaxoReplay == b.klaxoReplay &&
           a.presentation == b.presentation && a.setPresentationSceneReady == b.setPresentationSceneReady &&
           a.preparePresentation == b.preparePresentation && a.phase == b.phase && a.setup == b.setup &&
           a.status == b.status && a.chunks == b.chunks && a.windowChunks == b.windowChunks &&
           a.rosters == b.rosters && a.projection == b.projection && a.cursor == b.cursor &&
           a.seekRevision == b.seekRevision && a.duration == b.duration && a.chunkCount == b.chunkCount &&
           a.timelineEnd == b.timelineEnd && a.releasedEnd == b.releasedEnd &&
           a.releasedThrough == b.releasedThrough && a.isBuffering == b.isBuffering && a.error == b.error &&
           a.errorKey == b.errorKey && a.isAtLiveEdge == b.isAtLiveEdge && a.isReplay == b.isReplay &&
           a.play == b.play && a.pause == b.pause && a.seek == b.seek && a.seekGameClock == b.seekGameClock &&
           a.goLive == b.goLive;
}

int MatchViewerPlayback::periodCount() const {
    int count = 4;
    if (!chunks) return count;
    for (const auto& [index, chunk] : *chunks) {
        if (!chunk) continue;
        for (const MatchChunkEvent& e : chunk->events()) {
            if (!(e.t().toDouble() <= releasedThrough)) continue;
            std::int64_t period = 0;
            // Only a real period number counts: four periods and at most twenty overtimes.
            if (ui::exactInt64(e.period().toDouble(), period) && period >= 1 && period <= 24)
                count = std::max(count, static_cast<int>(period));
        }
    }
    return count;
}

MatchViewerPageKey MatchViewerPageKey::of(const MatchViewerPlayback& playback,
                                          const ErrorDescriber& describeError) {
    MatchViewerPageKey key{.phase = playback.phase,
                           .setup = playback.setup,
                           .rosters = playback.rosters,
                           .hasProjection = playback.projection != nullptr,
                           .chunkCount = playback.chunkCount};
    if (playback.phase == MatchViewerPhase::error && playback.error) {
        const std::string fallback = playback.errorKey ? translate(*playback.errorKey) : std::string();
        key.errorText = describeError ? describeError(playback.error, fallback)
                                      : userFacingErrorMessage(playback.error, fallback);
    }
    return key;
}

std::shared_ptr<const ScoreboardData> stabiliseScoreboard(
    const std::shared_ptr<const ScoreboardData>& previous,
    const std::shared_ptr<const ScoreboardData>& next) {
    if (!previous || !next) return next;
    if (*previous == *next) return previous;
    // Team states are values: equal states are already interchangeable.
    return next;
}

namespace {

struct SharedRowsEntry {
    std::weak_ptr<const PlayRows> next;
    std::weak_ptr<const PlayRows> result;
};

std::vector<SharedRowsEntry>& sharedRows() {
    static std::vector<SharedRowsEntry> entries;
    return entries;
}

}  // namespace

PlayRowsPtr shareRows(const PlayRowsPtr& previous, const PlayRowsPtr& next) {
    if (previous == next || !previous || !next) return next ? next : previous;
    auto& memo = sharedRows();
    std::erase_if(memo, [](const SharedRowsEntry& e) { return e.next.expired(); });
    auto entry = std::find_if(memo.begin(), memo.end(),
                              [&](const SharedRowsEntry& e) { return e.next.lock() == next; });
    if (entry != memo.end() && entry->result.lock() == previous) return previous;

    std::map<std::string, PlayRowPtr> byId;
    for (const PlayRowPtr& row : *previous)
        if (row) byId.emplace(row->id, row);
    auto merged = std::make_shared<PlayRows>();
    merged->reserve(next->size());
    bool same = previous->size() == next->size();
    for (std::size_t i = 0; i < next->size(); ++i) {
        const PlayRowPtr& row = (*next)[i];
        auto found = row ? byId.find(row->id) : byId.end();
        const PlayRowPtr kept = found != byId.end() && *found->second == *row ? found->second : row;
        merged->push_back(kept);
        same = same && kept == (*previous)[i];
    }
    PlayRowsPtr result = same ? previous : PlayRowsPtr(std::move(merged));
    if (entry != memo.end())
        entry->result = result;
    else
        memo.push_back({next, result});
    return result;
}

MatchViewerProjectionPtr stabiliseProjection(const MatchViewerProjectionPtr& previous,
                                             const MatchViewerProjectionPtr& next) {
    if (!previous || !next) return next;
    MatchViewerProjection out;
    out.scoreboard = stabiliseScoreboard(previous->scoreboard, next->scoreboard);
    {
        const SidePair<BoxScoreList>& before = *previous->boxScore;
        const SidePair<BoxScoreList>& after = *next->boxScore;
        auto keep = [](const BoxScoreList& old, const BoxScoreList& now) { return *old == *now ? old : now; };
        const SidePair<BoxScoreList> kept{keep(before.away, after.away), keep(before.home, after.home)};
        out.boxScore = kept.away == before.away && kept.home == before.home
                           ? previous->boxScore
                           : std::make_shared<const SidePair<BoxScoreList>>(kept);
    }
    out.plays = shareRows(previous->plays, next->plays);
    out.vuriz = *previous->vuriz == *next->vuriz ? previous->vuriz : next->vuriz;
    const bool sameMoment = previous->moment == next->moment ||
                            (previous->moment && next->moment && *previous->moment == *next->moment);
    out.moment = sameMoment ? previous->moment : next->moment;
    out.currentEvent = next->currentEvent;
    out.currentSequence = next->currentSequence;
    out.hasFullHistory = next->hasFullHistory;
    if (out.scoreboard == previous->scoreboard && out.boxScore == previous->boxScore &&
        out.plays == previous->plays && out.vuriz == previous->vuriz && out.moment == previous->moment &&
        out.currentEvent == previous->currentEvent && out.currentSequence == previous->currentSequence &&
        out.hasFullHistory == previous->hasFullHistory)
        return previous;
    return std::make_shared<const MatchViewerProjection>(std::move(out));
}

MatchViewerProjectionPtr retimeProjection(const MatchViewerProjectionPtr& projection,
                                          const ScoreboardTiming& timing) {
    if (!projection) return projection;
    MatchViewerProjection copy = *projection;
    copy.scoreboard = std::make_shared<const ScoreboardData>(
        projection->scoreboard->copyWith({.clock = timing.clock,
                                          .quarter = timing.quarter,
                                          .shotClock = timing.shotClock,
                                          .clearShotClock = !timing.shotClock}));
    return std::make_shared<const MatchViewerProjection>(std::move(copy));
}

}  // namespace hv
