#pragma once
// The running score of the matches that views are watching. The server publishes, per match, windows
// of score frames ahead of the match's playback; the feed keeps the frames of every watched match,
// estimates the playback position from the wall clock and gives each watcher a snapshot (status and
// the score to show now). It polls in batches (30 ms gathering, at most 50 ids, at most once per
// match every 5 s, every 30 s for matches that are not live), follows the hub event
// "UpdateLiveScore", and ticks every 250 ms while anything is watched.
//
//   auto stop = hv::liveScoreFeed().watch(matchId, [&] { repaint(hv::liveScoreFeed().snapshotOf(matchId));
//   });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/api/models/match_viewer.g.h"
#include "src/services/live_score/live_score_connection.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace hv {

enum class LiveScoreStatus { unknown, live, over, off };
enum class LiveScoreSide { home, away };

struct LiveScoreView {
    int home = 0;
    int away = 0;
    int period = 0;
    double clock = 0;  // seconds left in the period
    bool ended = false;
    std::optional<LiveScoreSide> scorer{};  // scored within the last 1.6 s of playback
    bool leadChanged = false;
    bool clutch = false;

    // Clocks compare by whole seconds (their ceilings).
    friend bool operator==(const LiveScoreView& a, const LiveScoreView& b);
};

struct LiveScoreSnapshot {
    LiveScoreStatus status = LiveScoreStatus::unknown;
    std::optional<LiveScoreView> view{};
    friend bool operator==(const LiveScoreSnapshot&, const LiveScoreSnapshot&) = default;
};

// The view at playback position `position` (seconds) over frames sorted by "t"; `end` marks the end
// of the match. None without frames.
std::optional<LiveScoreView> liveScoreViewAt(const std::vector<MatchScoreFrame>& frames, double position,
                                             std::optional<double> end);

class LiveScoreFeed {
public:
    using Fetch =
        std::function<ui::Future<std::vector<MatchLiveScore>>(const std::vector<std::string>& matchIds)>;

    struct Options {
        Fetch fetch{};  // default: MatchViewerApi::getLiveScores ("/matchviewer/GetLiveScores")
        std::function<LiveScoreConnection()> connection{};  // default: defaultLiveScoreConnection
    };

    LiveScoreFeed();
    explicit LiveScoreFeed(Options options);
    ~LiveScoreFeed();
    LiveScoreFeed(const LiveScoreFeed&) = delete;
    LiveScoreFeed& operator=(const LiveScoreFeed&) = delete;

    // The listener runs whenever the match's snapshot changes; the returned function stops watching.
    [[nodiscard]] ui::Remover watch(const std::string& matchId, std::function<void()> listener);
    LiveScoreSnapshot snapshotOf(const std::string& matchId) const;
    // Merges one score (a fetched one or a hub event) into its match.
    void apply(const MatchLiveScore& score);

    std::size_t watchedCount() const { return entries_.size(); }
    bool isRunning() const { return ticker_.isActive(); }

private:
    struct Entry;
    void ensureStarted();
    void stop();
    void requestFetch(const std::string& matchId);
    void scheduleFlush();
    void flush();
    void tick();
    void publish(Entry& entry);
    void mergeWindow(Entry& entry, const MatchLiveScoreWindow& window);
    double positionOf(const Entry& entry) const;
    void unwatch(const std::string& matchId, std::uint64_t listenerId);
    LiveScoreConnection& connection();

    Options options_;
    std::optional<LiveScoreConnection> connection_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
    std::vector<std::string> pending_;  // in request order
    std::set<std::string> inFlight_;
    ui::Timer flushTimer_;
    ui::Timer ticker_;
    ui::Remover removeHubHandler_;
    ui::Remover removeResync_;
    std::uint64_t nextListenerId_ = 0;
    ui::Liveness alive_;
};

// The process-wide feed, created on first use.
LiveScoreFeed& liveScoreFeed();

}  // namespace hv
