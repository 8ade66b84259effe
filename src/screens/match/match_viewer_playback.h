#pragma once
// The one immutable value the match viewer hands the match page per state, the key that tells the page
// when to rebuild, and the rules that keep unchanged parts of a new projection the same objects.
//
//   MatchViewerPlayback next = value.copyWith(goLive, seek, {.cursor = 431.5});
//   if (MatchViewerPageKey::of(next) != lastKey) rebuildPage();

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/match_viewer.g.h"
#include "src/screens/match/match_presentation.h"
#include "src/screens/match/match_projection.h"
#include "src/screens/match/narration/klaxo_moment.h"
#include "toolkit/core/future.h"

namespace hv {

MatchChunkMapPtr noChunks();
std::shared_ptr<const std::vector<MatchChunkPtr>> noWindowChunks();

enum class MatchViewerPhase { pregame, waiting, buffering, playing, paused, finished, unavailable, error };

// A callback the value carries, bound to one method of one owner. Two callbacks are equal when they
// are bound to the same method of the same owner (its serial number, never its address), so values
// built from the same state twice compare equal.
template <class Signature>
struct PlaybackCallback {
    std::function<Signature> call;
    std::uint64_t owner = 0;
    int method = 0;

    explicit operator bool() const { return static_cast<bool>(call); }
    friend bool operator==(const PlaybackCallback& a, const PlaybackCallback& b) {
        if (!a.call || !b.call) return !a.call && !b.call;
        return a.owner == b.owner && a.method == b.method;
    }
};

using PlaybackAction = PlaybackCallback<void()>;

struct MatchViewerPlayback {
    double playbackRate = 1;
    PlaybackCallback<void(double)> setPlaybackRate;
    PlaybackCallback<void(double)> replayBreak;  // replays the break planned at that second
    std::shared_ptr<const KlaxoMoment> klaxoReplay;
    std::optional<MatchPresentation> presentation;
    PlaybackCallback<void(bool)> setPresentationSceneReady;
    PlaybackCallback<void(std::optional<double>)> preparePresentation;
    MatchViewerPhase phase = MatchViewerPhase::pregame;
    std::shared_ptr<const MatchViewerSetup> setup;
    std::shared_ptr<const MatchViewerStatus> status;
    // Empty by default: the one shared empty map and list, so values built alike compare equal.
    MatchChunkMapPtr chunks = noChunks();
    std::shared_ptr<const std::vector<MatchChunkPtr>> windowChunks = noWindowChunks();
    ViewerRostersPtr rosters;
    MatchViewerProjectionPtr projection;
    double cursor = 0;
    std::int64_t seekRevision = 0;
    double duration = 0;
    std::optional<std::int64_t> chunkCount;
    double timelineEnd = 0;
    double releasedEnd = 0;
    double releasedThrough = 0;
    bool isBuffering = false;
    std::exception_ptr error;
    std::optional<std::string> errorKey;
    bool isAtLiveEdge = false;
    bool isReplay = false;
    PlaybackAction play;
    PlaybackAction pause;
    PlaybackCallback<void(double)> seek;
    PlaybackCallback<ui::Future<bool>(int period, double clock)> seekGameClock;
    PlaybackAction goLive;

    struct Changes {
        std::shared_ptr<const KlaxoMoment> klaxoReplay;
        bool clearKlaxoReplay = false;
        std::optional<MatchPresentation> presentation;
        bool clearPresentation = false;
        MatchViewerProjectionPtr projection;
        bool clearProjection = false;
        std::optional<PlaybackCallback<void(bool)>> setPresentationSceneReady;
        std::optional<PlaybackCallback<void(double)>> replayBreak;
        std::optional<MatchViewerPhase> phase;
        std::optional<double> cursor;
        std::optional<bool> isAtLiveEdge;
        std::optional<PlaybackAction> play;
        std::optional<PlaybackAction> pause;
    };
    // A copy carrying the given go-live and seek (each layer that wraps the value supplies its own).
    MatchViewerPlayback copyWith(PlaybackAction goLive, PlaybackCallback<void(double)> seek,
                                 const Changes& changes) const;
    MatchViewerPlayback copyWith(PlaybackAction goLive, PlaybackCallback<void(double)> seek) const;

    // Shared parts compare by identity, numbers numerically (so a NaN cursor never equals itself).
    friend bool operator==(const MatchViewerPlayback& a, const MatchViewerPlayback& b);

    // The highest period among the released events, at least 4.
    int periodCount() const;
};

struct MatchViewerPageKey {
    MatchViewerPhase phase = MatchViewerPhase::pregame;
    std::shared_ptr<const MatchViewerSetup> setup;
    ViewerRostersPtr rosters;
    bool hasProjection = false;
    std::optional<std::int64_t> chunkCount;
    std::optional<std::string> errorText;

    // `describeError` gives the message shown for an error, with the fallback text.
    using ErrorDescriber = std::function<std::string(const std::exception_ptr&, const std::string& fallback)>;
    static MatchViewerPageKey of(const MatchViewerPlayback& playback,
                                 const ErrorDescriber& describeError = {});
    bool operator==(const MatchViewerPageKey&) const = default;
};

struct MatchTextLogEntry {
    PlayRowPtr event;
    std::optional<double> homePoints;
    std::optional<double> awayPoints;
};

// The next scoreboard, with the previous object (or its team states) where equal.
std::shared_ptr<const ScoreboardData> stabiliseScoreboard(
    const std::shared_ptr<const ScoreboardData>& previous, const std::shared_ptr<const ScoreboardData>& next);
// The next row list with the previous row objects where a row of the same id is equal; the previous
// list when nothing changed. Remembers (weakly) the list made from each next list.
PlayRowsPtr shareRows(const PlayRowsPtr& previous, const PlayRowsPtr& next);
// The next projection with every part that did not change taken from the previous one; the previous
// projection itself when nothing changed.
MatchViewerProjectionPtr stabiliseProjection(const MatchViewerProjectionPtr& previous,
                                             const MatchViewerProjectionPtr& next);

struct ScoreboardTiming {
    std::string clock;
    int quarter = 1;
    std::optional<double> shotClock;
};
// The projection with its scoreboard's clock, quarter and shot clock set to the cursor's.
MatchViewerProjectionPtr retimeProjection(const MatchViewerProjectionPtr& projection,
                                          const ScoreboardTiming& timing);

}  // namespace hv
