#include "src/services/live_score/live_score_feed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "src/api/match_viewer_api.h"
#include "src/utils/js_date.h"
#include "toolkit/core/guard.h"

namespace hv {

namespace {

constexpr std::int64_t kFetchSpacingMs = 5000;
constexpr std::int64_t kOffSpacingMs = 30000;
constexpr std::size_t kBatchSize = 50;
constexpr double kDisplayDelay = 3.0;
constexpr double kScorerWindow = 1.6;

std::function<LiveScoreConnection()>& connectionFactory() {
    static auto* factory = new std::function<LiveScoreConnection()>();
    return *factory;
}

int intOf(const JsNum& n) {
    return static_cast<int>(std::clamp<std::int64_t>(n.toInt(), -2'000'000'000, 2'000'000'000));
}

int sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

LiveScoreConnection defaultLiveScoreConnection() {
    if (connectionFactory()) return connectionFactory()();
    return LiveScoreConnection{
        [](const std::string&, std::function<void(const ui::Json&)>) -> ui::Remover { return [] {}; },
        [](std::function<void()>) -> ui::Remover { return [] {}; },
        [](const std::string&) -> ui::Remover { return [] {}; },
    };
}

void setLiveScoreConnectionFactory(std::function<LiveScoreConnection()> factory) {
    connectionFactory() = std::move(factory);
}

bool operator==(const LiveScoreView& a, const LiveScoreView& b) {
    return a.home == b.home && a.away == b.away && a.period == b.period &&
           std::ceil(a.clock) == std::ceil(b.clock) && a.ended == b.ended && a.scorer == b.scorer &&
           a.leadChanged == b.leadChanged && a.clutch == b.clutch;
}

std::optional<LiveScoreView> liveScoreViewAt(const std::vector<MatchScoreFrame>& frames, double x,
                                             std::optional<double> end) {
    if (frames.empty()) return std::nullopt;
    const auto after =
        std::upper_bound(frames.begin(), frames.end(), x,
                         [](double value, const MatchScoreFrame& f) { return value < f.t().toDouble(); });
    const std::ptrdiff_t i = (after - frames.begin()) - 1;
    LiveScoreView view;
    if (i < 0) {
        view.period = intOf(frames.front().period());
        view.clock = frames.front().period().toDouble() > 4 ? 300 : 720;
        return view;
    }
    const MatchScoreFrame& cur = frames[std::size_t(i)];
    view.clock = cur.clock().toDouble();
    if (std::size_t(i) + 1 < frames.size()) {
        const MatchScoreFrame& next = frames[std::size_t(i) + 1];
        const double curT = cur.t().toDouble();
        const double nextT = next.t().toDouble();
        if (nextT > curT && next.period() == cur.period() &&
            next.clock().toDouble() < cur.clock().toDouble()) {
            const double progress = std::min((x - curT) / (nextT - curT), 1.0);
            view.clock =
                cur.clock().toDouble() + (next.clock().toDouble() - cur.clock().toDouble()) * progress;
        }
    }
    view.ended = end.has_value() && x >= *end;
    if (view.ended) view.clock = 0;
    if (!view.ended) {
        for (std::ptrdiff_t k = i; k > 0 && frames[std::size_t(k)].t().toDouble() >= x - kScorerWindow; --k) {
            const MatchScoreFrame& now = frames[std::size_t(k)];
            const MatchScoreFrame& before = frames[std::size_t(k) - 1];
            if (now.home() == before.home() && now.away() == before.away()) continue;
            const double homeGain = now.home().toDouble() - before.home().toDouble();
            const double awayGain = now.away().toDouble() - before.away().toDouble();
            view.scorer = homeGain >= awayGain ? LiveScoreSide::home : LiveScoreSide::away;
            const int leadAfter = sign(now.home().toDouble() - now.away().toDouble());
            int leadBefore = 0;
            for (std::ptrdiff_t j = k - 1; j >= 0 && leadBefore == 0; --j) {
                leadBefore =
                    sign(frames[std::size_t(j)].home().toDouble() - frames[std::size_t(j)].away().toDouble());
            }
            view.leadChanged = leadAfter != 0 && leadBefore != 0 && leadAfter != leadBefore;
            break;
        }
    }
    view.home = intOf(cur.home());
    view.away = intOf(cur.away());
    view.period = intOf(cur.period());
    view.clutch = !view.ended && cur.period().toDouble() >= 4 && view.clock <= 120 &&
                  std::abs(cur.home().toDouble() - cur.away().toDouble()) <= 5;
    return view;
}

struct LiveScoreFeed::Entry {
    std::string matchId;
    std::map<std::uint64_t, std::function<void()>> listeners;
    ui::Remover releaseTopic;
    LiveScoreStatus status = LiveScoreStatus::unknown;
    std::optional<double> playbackStart;  // wall-clock seconds
    double offset = 0;
    std::vector<MatchScoreFrame> frames;  // sorted by t, one per t
    double horizon = 0;
    std::optional<MatchLiveScoreWindow> lastWindow;
    std::int64_t nextFetchAt = 0;
    ui::Timer linger;
    LiveScoreSnapshot lastSnapshot;
};

LiveScoreFeed::LiveScoreFeed() : LiveScoreFeed(Options{}) {}

LiveScoreFeed::LiveScoreFeed(Options options) : options_(std::move(options)) {
    if (!options_.fetch) {
        options_.fetch = [](const std::vector<std::string>& matchIds) {
            return MatchViewerApi().getLiveScores(matchIds);
        };
    }
    if (!options_.connection) options_.connection = defaultLiveScoreConnection;
}

LiveScoreFeed::~LiveScoreFeed() {
    stop();
    flushTimer_.cancel();
    for (auto& [id, entry] : entries_) {
        entry->linger.cancel();
        if (entry->releaseTopic) entry->releaseTopic();
    }
}

LiveScoreConnection& LiveScoreFeed::connection() {
    if (!connection_) connection_ = options_.connection();
    return *connection_;
}

double LiveScoreFeed::positionOf(const Entry& entry) const {
    if (!entry.playbackStart) return 0;
    return static_cast<double>(ui::nowMs()) / 1000.0 - *entry.playbackStart + entry.offset;
}

ui::Remover LiveScoreFeed::watch(const std::string& matchId, std::function<void()> listener) {
    auto found = entries_.find(matchId);
    if (found == entries_.end()) {
        auto entry = std::make_unique<Entry>();
        entry->matchId = matchId;
        found = entries_.emplace(matchId, std::move(entry)).first;
        ensureStarted();
        found->second->releaseTopic = connection().subscribeMatch(matchId);
        requestFetch(matchId);
    }
    Entry& entry = *found->second;
    entry.linger.cancel();
    const std::uint64_t id = ++nextListenerId_;
    entry.listeners.emplace(id, std::move(listener));
    return [this, token = alive_.token(), matchId, id] {
        if (token) unwatch(matchId, id);
    };
}

void LiveScoreFeed::unwatch(const std::string& matchId, std::uint64_t listenerId) {
    const auto found = entries_.find(matchId);
    if (found == entries_.end()) return;
    Entry& entry = *found->second;
    entry.listeners.erase(listenerId);
    if (!entry.listeners.empty() || entry.linger.isActive()) return;
    entry.linger = ui::startTimer(ui::seconds(15), [this, token = alive_.token(), matchId] {
        if (!token) return;
        const auto still = entries_.find(matchId);
        if (still == entries_.end()) return;
        Entry& lingering = *still->second;
        lingering.linger = ui::Timer();
        if (!lingering.listeners.empty()) return;
        ui::Remover release = std::move(lingering.releaseTopic);
        entries_.erase(still);
        std::erase(pending_, matchId);
        if (release) ui::runGuarded("while releasing a match topic", release);
        if (entries_.empty()) stop();
    });
}

LiveScoreSnapshot LiveScoreFeed::snapshotOf(const std::string& matchId) const {
    const auto found = entries_.find(matchId);
    return found == entries_.end() ? LiveScoreSnapshot{} : found->second->lastSnapshot;
}

void LiveScoreFeed::ensureStarted() {
    if (!removeHubHandler_) {
        removeHubHandler_ =
            connection().onEvent("UpdateLiveScore", [this, token = alive_.token()](const ui::Json& payload) {
                if (token && payload.isObject()) apply(MatchLiveScore::fromJson(payload));
            });
        removeResync_ = connection().onResync([this, token = alive_.token()] {
            if (!token) return;
            std::vector<std::string> ids;
            for (auto& [id, entry] : entries_) {
                entry->nextFetchAt = 0;
                ids.push_back(id);
            }
            for (const auto& id : ids) requestFetch(id);
        });
    }
    if (!ticker_.isActive()) {
        ticker_ = ui::startPeriodicTimer(ui::milliseconds(250), [this, token = alive_.token()](ui::Timer&) {
            if (token) tick();
        });
    }
}

void LiveScoreFeed::stop() {
    if (removeHubHandler_) std::exchange(removeHubHandler_, nullptr)();
    if (removeResync_) std::exchange(removeResync_, nullptr)();
    ticker_.cancel();
}

void LiveScoreFeed::requestFetch(const std::string& matchId) {
    const auto found = entries_.find(matchId);
    if (found == entries_.end() || inFlight_.count(matchId) != 0) return;
    Entry& entry = *found->second;
    const std::int64_t now = ui::nowMs();
    if (now < entry.nextFetchAt) return;
    entry.nextFetchAt = now + kFetchSpacingMs;
    if (std::find(pending_.begin(), pending_.end(), matchId) == pending_.end()) pending_.push_back(matchId);
    scheduleFlush();
}

void LiveScoreFeed::scheduleFlush() {
    if (flushTimer_.isActive()) return;
    flushTimer_ = ui::startTimer(ui::milliseconds(30), [this, token = alive_.token()] {
        if (token) flush();
    });
}

void LiveScoreFeed::flush() {
    flushTimer_ = ui::Timer();
    const std::size_t count = std::min(kBatchSize, pending_.size());
    std::vector<std::string> batch(pending_.begin(), pending_.begin() + std::ptrdiff_t(count));
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(count));
    for (const auto& id : batch) inFlight_.insert(id);
    if (!pending_.empty()) scheduleFlush();
    if (batch.empty()) return;
    ui::Future<std::vector<MatchLiveScore>> fetched = ui::futureFrom([&] { return options_.fetch(batch); });
    fetched.onComplete(
        [this, token = alive_.token(), batch](const ui::Future<std::vector<MatchLiveScore>>& done) {
            if (!token) {
                done.ignore();
                return;
            }
            if (done.hasError()) {
                done.ignore();
                const std::int64_t retryAt = ui::nowMs() + kFetchSpacingMs;
                for (const auto& id : batch) {
                    const auto found = entries_.find(id);
                    if (found != entries_.end()) found->second->nextFetchAt = retryAt;
                }
            } else {
                const std::vector<MatchLiveScore> scores = done.get();
                std::set<std::string> answered;
                for (const auto& score : scores) {
                    answered.insert(score.matchId());
                    apply(score);
                }
                for (const auto& id : batch) {
                    if (answered.count(id) == 0) apply(MatchLiveScore(MatchLiveScore::Fields{id, false}));
                }
            }
            for (const auto& id : batch) inFlight_.erase(id);
        });
}

void LiveScoreFeed::apply(const MatchLiveScore& score) {
    const auto found = entries_.find(score.matchId());
    if (found == entries_.end()) return;
    Entry& entry = *found->second;
    if (score.isLive()) {
        entry.status = LiveScoreStatus::live;
        if (score.playbackStartsAt() && !score.playbackStartsAt()->empty()) {
            if (const auto ms = parseJsDate(*score.playbackStartsAt()))
                entry.playbackStart = double(*ms) / 1000.0;
        }
        if (score.window()) {
            mergeWindow(entry, *score.window());
        } else {
            entry.horizon = std::max(entry.horizon, (std::floor(positionOf(entry) / 60.0) + 1) * 60.0);
        }
    } else if (entry.status == LiveScoreStatus::live || entry.status == LiveScoreStatus::over) {
        entry.status = LiveScoreStatus::over;
    } else {
        entry.status = LiveScoreStatus::off;
        entry.nextFetchAt = ui::nowMs() + kOffSpacingMs;
    }
    publish(entry);
}

void LiveScoreFeed::mergeWindow(Entry& entry, const MatchLiveScoreWindow& window) {
    if (window.opening() || !window.frames().empty()) {
        std::map<double, MatchScoreFrame> byTime;
        for (const auto& frame : entry.frames) byTime[frame.t().toDouble()] = frame;
        if (window.opening()) byTime[window.opening()->t().toDouble()] = *window.opening();
        for (const auto& frame : window.frames()) byTime[frame.t().toDouble()] = frame;
        entry.frames.clear();
        for (auto& [t, frame] : byTime) entry.frames.push_back(std::move(frame));
    }
    const double startsAt = window.startsAt().toDouble();
    const double endsAt = window.endsAt().toDouble();
    if (endsAt > entry.horizon) entry.horizon = endsAt;
    if (window.isLast()) entry.lastWindow = window;
    if (entry.playbackStart) {
        const double p = positionOf(entry);
        if (p < startsAt) {
            entry.offset += startsAt - p + 0.05;
        } else if (!window.isLast() && p >= endsAt) {
            entry.offset += endsAt - p - 0.05;
        }
    }
}

void LiveScoreFeed::tick() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : entries_) ids.push_back(id);
    for (const auto& id : ids) {
        const auto found = entries_.find(id);
        if (found == entries_.end()) continue;
        Entry& entry = *found->second;
        switch (entry.status) {
            case LiveScoreStatus::off:
                requestFetch(id);
                break;
            case LiveScoreStatus::unknown:
                // A first fetch that failed is tried again (at most every 5 s) rather than waiting for a
                // resynchronisation that may never come.
                requestFetch(id);
                break;
            case LiveScoreStatus::live: {
                const double end = entry.lastWindow ? entry.lastWindow->endsAt().toDouble() : entry.horizon;
                if (positionOf(entry) >= end + 2) requestFetch(id);
                publish(entry);
                break;
            }
            case LiveScoreStatus::over:
                break;
        }
    }
}

void LiveScoreFeed::publish(Entry& entry) {
    LiveScoreSnapshot snapshot{entry.status, std::nullopt};
    if (entry.status == LiveScoreStatus::over) {
        if (entry.lastWindow) {
            snapshot.view = liveScoreViewAt(entry.frames, std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity());
        }
    } else if (entry.status == LiveScoreStatus::live) {
        std::optional<double> end;
        if (entry.lastWindow) {
            if (!entry.lastWindow->frames().empty()) {
                end = entry.lastWindow->frames().back().t().toDouble();
            } else if (!entry.frames.empty()) {
                end = entry.frames.back().t().toDouble();
            }
        }
        snapshot.view = liveScoreViewAt(entry.frames, positionOf(entry) - kDisplayDelay, end);
        if (snapshot.view && snapshot.view->ended) snapshot.status = LiveScoreStatus::over;
    }
    if (snapshot == entry.lastSnapshot) return;
    entry.lastSnapshot = snapshot;
    std::vector<std::function<void()>> listeners;
    for (const auto& [id, listener] : entry.listeners) listeners.push_back(listener);
    for (const auto& listener : listeners) ui::runGuarded("while notifying a live score listener", listener);
}

LiveScoreFeed& liveScoreFeed() {
    static auto* feed = new LiveScoreFeed();
    return *feed;
}

}  // namespace hv
