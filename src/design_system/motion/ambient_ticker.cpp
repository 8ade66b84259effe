#include "src/design_system/motion/ambient_ticker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

double ambientRateIntervalMs(AmbientRate rate) {
    switch (rate) {
        case AmbientRate::ambient30: return 1000.0 / 30;
        case AmbientRate::ambient15: return 1000.0 / 15;
        case AmbientRate::smooth60: return 1000.0 / 60;
        case AmbientRate::every50ms: return 50;
    }
    return 1000.0 / 30;
}

namespace {

// The raw time stamp of the last frame the scheduler began, in milliseconds.
double currentFrameTimeMs() {
    return static_cast<double>(ui::Scheduler::instance().rawFrameTimeStamp().count()) / 1000.0;
}

struct Grid {
    AmbientRate rate = AmbientRate::ambient30;
    std::vector<AmbientTicker*> tickers;  // in joining order
    std::optional<double> due;
    // The slot at `due` was released; the next one is `due` + step.
    bool fired = false;
    std::optional<double> stampedAt;
};

}  // namespace

// The process-wide clock. Everything runs on the UI thread.
class AmbientClockState {
public:
    static AmbientClockState& instance() {
        static auto* state = new AmbientClockState();
        return *state;
    }

    std::array<Grid, ambientRateCount> grids;
    std::vector<std::function<void()>> pending;
    ui::Timer timer;
    std::optional<double> armedAt;
    std::optional<double> firingAt;
    bool frozen = false;
    ui::Timer flushTimer;
    double minIntervalMs = 0;
    std::vector<AmbientTicker*> live;  // in creation order
    std::unordered_set<const AmbientTicker*> liveSet;

    AmbientClockState() {
        for (std::size_t i = 0; i < grids.size(); ++i) grids[i].rate = static_cast<AmbientRate>(i);
    }

    Grid& gridOf(AmbientRate rate) { return grids[static_cast<std::size_t>(rate)]; }
    double stepOf(AmbientRate rate) const { return std::max(ambientRateIntervalMs(rate), minIntervalMs); }
    double now() const { return firingAt ? *firingAt : currentFrameTimeMs(); }
    std::optional<double> slotOf(const Grid& grid) const {
        if (!grid.due) return std::nullopt;
        return grid.fired ? *grid.due + stepOf(grid.rate) : *grid.due;
    }
    bool isLive(const AmbientTicker* ticker) const { return liveSet.count(ticker) != 0; }
    void addLive(AmbientTicker* ticker) {
        live.push_back(ticker);
        liveSet.insert(ticker);
    }
    void removeLive(AmbientTicker* ticker) {
        if (liveSet.erase(ticker) != 0) std::erase(live, ticker);
    }
    bool mayRequestTick(const AmbientTicker* ticker) const { return ticker->shouldScheduleTick(); }

    void join(AmbientTicker* ticker) {
        Grid& grid = gridOf(ticker->rate());
        const double at = currentFrameTimeMs();
        if (grid.stampedAt != at) reanchor(grid, at);
        grid.tickers.push_back(ticker);
        arm();
    }

    void reanchor(Grid& grid, double at) {
        grid.stampedAt = at;
        const double step = stepOf(grid.rate);
        if (!grid.fired && grid.due && *grid.due - at > step) {
            double due = *grid.due - std::floor((*grid.due - at) / step) * step;
            if (!(due > at)) due += step;
            grid.due = due;
        }
        // Far ahead (the floor just dropped, say): start again from here.
        if (grid.due && *grid.due > at + step + 50) {
            grid.fired = false;
            grid.due.reset();
        }
        if (grid.fired && grid.due) {
            grid.fired = false;
            grid.due = std::max(*grid.due + step, at + step - 5);
        } else if (grid.tickers.empty() || !grid.due) {
            grid.fired = false;
            grid.due = at + step;
        }
        align(grid, at);
    }

    // Moves a grid's due onto the lattice of the first other waiting grid whose step is a whole
    // multiple of its own (or the other way round).
    void align(Grid& grid, double at) {
        if (!grid.due) return;
        for (Grid& other : grids) {
            if (&other == &grid || other.tickers.empty() || !other.due) continue;
            const double a = stepOf(grid.rate);
            const double b = stepOf(other.rate);
            const double small = std::min(a, b);
            const double large = std::max(a, b);
            if (std::abs(large / small - std::round(large / small)) > 1e-6) continue;
            double d = *other.due + std::round((*grid.due - *other.due) / small) * small;
            if (d < at + 5) d += small;
            grid.due = d;
            return;
        }
    }

    void leave(AmbientTicker* ticker) {
        Grid& grid = gridOf(ticker->rate());
        std::erase(grid.tickers, ticker);
        if (std::all_of(grids.begin(), grids.end(), [](const Grid& g) { return g.tickers.empty(); })) idle();
    }

    void arm() {
        std::optional<double> next;
        for (const Grid& grid : grids) {
            if (grid.tickers.empty()) continue;
            const auto slot = slotOf(grid);
            if (slot && (!next || *slot < *next)) next = slot;
        }
        if (!next) {
            idle();
            return;
        }
        const double armAt = *next - 4;
        if (timer.isActive() && armedAt && *armedAt <= armAt) return;
        timer.cancel();
        armedAt = armAt;
        const double delayMicros = std::max(0.0, std::round((armAt - now()) * 1000));
        timer = ui::Scheduler::instance().startTimer(ui::Duration(static_cast<std::int64_t>(delayMicros)),
                                                     [] { AmbientClockState::instance().fire(); });
    }

    void idle() {
        timer.cancel();
        timer = {};
        armedAt.reset();
        if (!pending.empty()) {
            ui::Scheduler::instance().scheduleMicrotask([] { AmbientClockState::instance().flushPending(); });
        }
    }

    void fire() {
        firingAt = armedAt;
        timer = {};
        armedAt.reset();
        // A failing step is reported and the clock's notion of now still returns to the frame time base.
        ui::runGuarded("while releasing ambient tickers", [this] {
            releaseDueGrids();
            arm();
        });
        firingAt.reset();
        flushPending();
    }

    void releaseDueGrids() {
        const double at = now();
        for (Grid& grid : grids) {
            const auto slot = slotOf(grid);
            if (grid.tickers.empty() || !slot || *slot > at + 9) continue;
            if (grid.fired) {
                grid.fired = false;
                grid.due = slot;
            }
            std::vector<AmbientTicker*> due;
            std::vector<AmbientTicker*> held;
            std::optional<double> earliestHeld;
            for (AmbientTicker* ticker : grid.tickers) {
                const auto notBefore = ticker->notBefore();
                if (notBefore && *notBefore > *slot + 5) {
                    if (!earliestHeld || *notBefore < *earliestHeld) earliestHeld = notBefore;
                    held.push_back(ticker);
                } else {
                    due.push_back(ticker);
                }
            }
            if (due.empty()) {
                const double step = stepOf(grid.rate);
                grid.due = *slot + std::max(1.0, std::ceil((*earliestHeld - 5 - *slot) / step)) * step;
                continue;
            }
            grid.fired = true;
            grid.tickers = std::move(held);
            for (AmbientTicker* ticker : due) {
                // A release before it may have disposed this one.
                if (!isLive(ticker)) continue;
                ticker->registered_ = false;
                ticker->notBefore_.reset();
                if (mayRequestTick(ticker)) ticker->scheduleTick();
            }
        }
    }

    void flushPending() {
        if (pending.empty()) return;
        auto callbacks = std::exchange(pending, {});
        for (auto& callback : callbacks) ui::runGuarded("while running a deferred ambient update", callback);
    }

    void defer(std::function<void()> callback) {
        if (frozen) {
            pending.push_back(std::move(callback));
            if (!flushTimer.isActive()) {
                flushTimer = ui::Scheduler::instance().startTimer(ui::seconds(5), [] {
                    auto& clock = AmbientClockState::instance();
                    clock.flushTimer = {};
                    clock.flushPending();
                });
            }
            return;
        }
        if (timer.isActive() && armedAt && *armedAt - now() <= 1000.0 / 30 &&
            !ui::Scheduler::instance().hasScheduledFrame()) {
            pending.push_back(std::move(callback));
            return;
        }
        callback();
    }

    void setFrozen(bool value) {
        if (value == frozen) return;
        frozen = value;
        const std::vector<AmbientTicker*> tickers = live;
        if (value) {
            for (AmbientTicker* ticker : tickers) {
                if (isLive(ticker)) ticker->unscheduleTick();
            }
            return;
        }
        flushTimer.cancel();
        flushTimer = {};
        flushPending();
        for (AmbientTicker* ticker : tickers) {
            if (isLive(ticker) && mayRequestTick(ticker)) ticker->scheduleTick();
        }
    }

    void reset() {
        for (Grid& grid : grids) {
            grid.tickers.clear();
            grid.due.reset();
            grid.fired = false;
            grid.stampedAt.reset();
        }
        for (AmbientTicker* ticker : live) ticker->registered_ = false;
        pending.clear();
        timer.cancel();
        timer = {};
        flushTimer.cancel();
        flushTimer = {};
        armedAt.reset();
        firingAt.reset();
        frozen = false;
        minIntervalMs = 0;
    }
};

// --- the ticker

AmbientTicker::AmbientTicker(TickerCallback onTick, AmbientRate rate, std::function<void()> onDispose)
    : Ticker(
          [this, onTick = std::move(onTick)](ui::Duration elapsed) {
              notBefore_.reset();
              if (onTick) onTick(elapsed);
              afterTick();
          },
          {}),
      rate_(rate),
      onDispose_(std::move(onDispose)) {
    AmbientClockState::instance().addLive(this);
}

AmbientTicker::AmbientTicker(TickerCallback onTick, std::string debugLabel)
    : AmbientTicker(std::move(onTick), AmbientRate::ambient30) {
    (void)debugLabel;
}

AmbientTicker::~AmbientTicker() {
    detachFromClock();
}

void AmbientTicker::detachFromClock() {
    leaveClock();
    AmbientClockState::instance().removeLive(this);
    if (!disposed_) {
        disposed_ = true;
        if (auto onDispose = std::exchange(onDispose_, nullptr)) onDispose();
    }
}

void AmbientTicker::dispose() {
    detachFromClock();
    Ticker::dispose();
}

bool AmbientTicker::shouldScheduleTick() const {
    if (AmbientClockState::instance().frozen || registered_) return false;
    return Ticker::shouldScheduleTick();
}

void AmbientTicker::unscheduleTick() {
    leaveClock();
    Ticker::unscheduleTick();
}

void AmbientTicker::afterTick() {
    if (isActive() && !muted() && !scheduled() && !registered_ && !AmbientClockState::instance().frozen) {
        joinClock();
    }
}

void AmbientTicker::joinClock() {
    registered_ = true;
    AmbientClockState::instance().join(this);
}

void AmbientTicker::deferNextTick(ui::Duration delay) {
    if (delay.count() > 0) {
        notBefore_ = currentFrameTimeMs() + static_cast<double>(delay.count()) / 1000.0;
    } else {
        notBefore_.reset();
    }
}

void AmbientTicker::leaveClock() {
    notBefore_.reset();
    if (!registered_) return;
    registered_ = false;
    AmbientClockState::instance().leave(this);
}

// --- clock operations

void runOnAmbientFrame(std::function<void()> callback) {
    AmbientClockState::instance().defer(std::move(callback));
}

void setAmbientFramesFrozen(bool frozen) { AmbientClockState::instance().setFrozen(frozen); }
bool ambientFramesFrozen() { return AmbientClockState::instance().frozen; }

void setAmbientMinIntervalMs(double ms) {
    AmbientClockState::instance().minIntervalMs = std::isfinite(ms) ? std::max(0.0, ms) : 0.0;
}
double ambientMinIntervalMs() { return AmbientClockState::instance().minIntervalMs; }

AmbientGridSnapshot ambientGridSnapshot(AmbientRate rate) {
    const Grid& grid = AmbientClockState::instance().gridOf(rate);
    return {.due = grid.due, .fired = grid.fired, .waiting = grid.tickers.size()};
}

std::optional<double> ambientClockArmedAt() {
    const auto& clock = AmbientClockState::instance();
    return clock.timer.isActive() ? clock.armedAt : std::nullopt;
}

std::size_t liveAmbientTickerCount() { return AmbientClockState::instance().live.size(); }

void resetAmbientClock() { AmbientClockState::instance().reset(); }

// --- ticker sets

AmbientTickerSet::AmbientTickerSet() : tickers_(std::make_shared<std::vector<AmbientTicker*>>()) {}

AmbientTickerSet::~AmbientTickerSet() { detach(); }

void AmbientTickerSet::follow(const ui::BuildContext& context) {
    ui::ValueListenableRef<bool> next = ui::TickerMode::getNotifier(context);
    if (next == tickerMode_) return;
    detach();
    tickerMode_ = next;
    if (tickerMode_) stopFollowing_ = tickerMode_.addListener([this] { updateAll(); });
}

std::unique_ptr<AmbientTicker> AmbientTickerSet::createTicker(const ui::BuildContext& context,
                                                              ui::Ticker::TickerCallback onTick, AmbientRate rate) {
    follow(context);
    // The set may be gone before the ticker: the ticker forgets itself through a weak handle.
    auto self = std::make_shared<AmbientTicker*>(nullptr);
    std::weak_ptr<std::vector<AmbientTicker*>> registry = tickers_;
    auto ticker = std::make_unique<AmbientTicker>(std::move(onTick), rate, [registry, self] {
        if (auto tickers = registry.lock()) std::erase(*tickers, *self);
    });
    *self = ticker.get();
    tickers_->push_back(ticker.get());
    const bool tickerModeOn = !tickerMode_ || tickerMode_.value();
    ticker->setMuted(!tickerModeOn || !enabled_);
    return ticker;
}

void AmbientTickerSet::update(const ui::BuildContext& context) {
    follow(context);
    updateAll();
}

void AmbientTickerSet::detach() {
    if (stopFollowing_) stopFollowing_();
    stopFollowing_ = nullptr;
    tickerMode_ = {};
}

void AmbientTickerSet::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    updateAll();
}

void AmbientTickerSet::updateAll() {
    const bool tickerModeOn = !tickerMode_ || tickerMode_.value();
    const std::vector<AmbientTicker*> tickers = *tickers_;
    for (AmbientTicker* ticker : tickers) {
        if (std::find(tickers_->begin(), tickers_->end(), ticker) == tickers_->end()) continue;
        ticker->setMuted(!tickerModeOn || !enabled_);
    }
}

}  // namespace hv
