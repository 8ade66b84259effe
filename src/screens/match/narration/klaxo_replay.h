#pragma once
// The last-second shot replay between the playback controller and the page: the controller hands it
// its state on every derivation, and the value the page sees carries its seek and go-live, so a running
// replay can be ended before the timeline jumps. This form detects no moments yet: it never holds the
// cursor and passes seek and go-live straight to the source.
//
//   replay.update(source);
//   replay.seek(120);  // -> source.seek(120)

#include <memory>
#include <optional>
#include <string>

#include "src/screens/match/match_viewer_playback.h"
#include "toolkit/core/listenable.h"

namespace hv {

struct KlaxoReplaySource {
    std::optional<std::string> matchId;
    MatchViewerPhase phase = MatchViewerPhase::pregame;
    MatchChunkMapPtr chunks;
    double cursor = 0;
    bool isAtLiveEdge = false;
    bool isReplay = false;
    PlaybackCallback<void(double)> seek;
    PlaybackAction goLive;
    double playbackRate = 1;
    PlaybackCallback<void(double)> setPlaybackRate;
};

class KlaxoReplay : public ui::ChangeNotifier {
public:
    void update(KlaxoReplaySource source);
    // The moment about to be replayed (the cursor is held before it) and the one being replayed.
    std::shared_ptr<const KlaxoMoment> pendingMoment() const { return nullptr; }
    std::shared_ptr<const KlaxoMoment> activeMoment() const { return nullptr; }
    void seek(double seconds);
    void goLive();
    void dispose() override;

private:
    std::optional<KlaxoReplaySource> source_;
    bool disposed_ = false;
};

}  // namespace hv
