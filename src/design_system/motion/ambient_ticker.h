#pragma once
// Ambient tickers: the tickers of decorative, always-running motion (backdrops, breathing placeholders,
// marquees, status dots). They do not need a frame on every refresh: after each tick an ambient ticker
// waits on the shared ambient clock, which releases it at the next slot of its rate. Tickers of
// compatible rates share one time grid, so they redraw in the same frames. The clock has one timer for
// all grids, armed 4 ms ahead of the earliest slot.
//
// Process-wide switches: a frozen mode (software rendering) in which no ambient ticker ticks, and a
// minimum interval that floors every rate's step (250 ms on the low performance tier).
//
//   AmbientTicker ticker([this](ui::Duration elapsed) { phase_ = elapsed; repaint(); }, AmbientRate::ambient30);
//   ticker.start();      // first tick on the next frame, later ones on the ambient30 grid
//
//   runOnAmbientFrame([this] { setState([] {}); });   // a per-second rebuild lined up with ambient frames

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/animation/ticker.h"
#include "toolkit/core/listenable.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/view.h"

namespace hv {

// In this order; each carries its frame interval.
enum class AmbientRate { ambient30, ambient15, smooth60, every50ms };
inline constexpr std::size_t ambientRateCount = 4;

// The rate's frame interval in milliseconds.
double ambientRateIntervalMs(AmbientRate rate);

class AmbientTicker final : public ui::Ticker {
public:
    AmbientTicker(TickerCallback onTick, AmbientRate rate, std::function<void()> onDispose = nullptr);
    // An ambient30 ticker.
    AmbientTicker(TickerCallback onTick, std::string debugLabel);
    ~AmbientTicker() override;

    AmbientRate rate() const { return rate_; }
    // Waiting in its grid for the clock to release it.
    bool registered() const { return registered_; }
    std::optional<double> notBefore() const { return notBefore_; }

    // The next tick comes no earlier than `delay` after the current frame (a non-positive delay clears
    // the wish). The ticker stays on its grid; the grid skips slots while it is the only one waiting.
    void deferNextTick(ui::Duration delay);
    // Leaves the grid (if waiting there); the clock goes idle when no grid has a waiting ticker.
    void leaveClock();
    void dispose() override;

protected:
    bool shouldScheduleTick() const override;
    // Every path that cancels the ticker's frame (stop, mute, dispose, freezing) also leaves the clock.
    void unscheduleTick() override;

private:
    friend class AmbientClockState;
    void afterTick();
    void joinClock();
    void detachFromClock();

    AmbientRate rate_;
    std::function<void()> onDispose_;
    bool registered_ = false;
    bool disposed_ = false;
    std::optional<double> notBefore_;
};

// Runs `callback` now, or right after the next ambient firing when one is due within a 30 Hz frame and
// no frame is requested yet, so that per-second rebuilds land in ambient frames. While frozen it runs
// within 5 s.
void runOnAmbientFrame(std::function<void()> callback);

// Frozen mode: every ambient ticker leaves the clock and asks for no frame; leaving it makes every
// active, unmuted ambient ticker tick in the next frame.
void setAmbientFramesFrozen(bool frozen);
bool ambientFramesFrozen();

// A floor for every grid's step in milliseconds (0 or 250).
void setAmbientMinIntervalMs(double ms);
double ambientMinIntervalMs();

// What the clock looks like from outside, for tests and diagnostics.
struct AmbientGridSnapshot {
    std::optional<double> due;
    bool fired = false;
    std::size_t waiting = 0;
};
AmbientGridSnapshot ambientGridSnapshot(AmbientRate rate);
// When the clock's timer is armed for (milliseconds on the frame time base), if armed.
std::optional<double> ambientClockArmedAt();
std::size_t liveAmbientTickerCount();
// Back to the start state: no grid due, nothing pending, no timers, not frozen, no floor. Tests call it
// between cases because the clock is process-wide.
void resetAmbientClock();

// The ambient tickers made for one view's state: they are muted while the ticker mode at the state's
// place is off or while the set is disabled.
class AmbientTickerSet {
public:
    AmbientTickerSet();
    ~AmbientTickerSet();
    AmbientTickerSet(const AmbientTickerSet&) = delete;
    AmbientTickerSet& operator=(const AmbientTickerSet&) = delete;

    std::unique_ptr<AmbientTicker> createTicker(const ui::BuildContext& context, ui::Ticker::TickerCallback onTick,
                                                AmbientRate rate);
    // Follows the ticker mode at `context` again (call when the state's dependencies change).
    void update(const ui::BuildContext& context);
    // Stops following the ticker mode (call when the state is disposed).
    void detach();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::size_t size() const { return tickers_->size(); }

private:
    void follow(const ui::BuildContext& context);
    void updateAll();

    std::shared_ptr<std::vector<AmbientTicker*>> tickers_;
    ui::ValueListenableRef<bool> tickerMode_;
    ui::Remover stopFollowing_;
    bool enabled_ = true;
};

// A ticker provider for animation controllers and ticked values whose tickers are ambient ones at one
// rate, held as a member by a state with another base. The state calls `update` when its dependencies
// change and `detach` when it is disposed; the provider lives no longer than the state.
class AmbientTickerProvider final : public ui::TickerProvider {
public:
    explicit AmbientTickerProvider(ui::StateBase& owner, AmbientRate rate = AmbientRate::ambient30)
        : owner_(owner), rate_(rate) {}
    std::unique_ptr<ui::Ticker> createTicker(ui::Ticker::TickerCallback onTick) override {
        return set_.createTicker(owner_.context(), std::move(onTick), rate_);
    }
    void update() { set_.update(owner_.context()); }
    void detach() { set_.detach(); }
    AmbientTickerSet& set() { return set_; }

private:
    ui::StateBase& owner_;
    AmbientRate rate_;
    AmbientTickerSet set_;
};

// A state that is itself an ambient ticker provider: its tickers run at `ambientRate()` (ambient30
// unless overridden) and follow the ticker mode of its place. Overrides of didChangeDependencies,
// activate and dispose call these versions.
template <class V>
class AmbientTickerProviderStateMixin : public ui::State<V>, public ui::TickerProvider {
public:
    std::unique_ptr<ui::Ticker> createTicker(ui::Ticker::TickerCallback onTick) override {
        return ambientTickers_.createTicker(this->context(), std::move(onTick), ambientRate());
    }
    void didChangeDependencies() override { ambientTickers_.update(this->context()); }
    void activate() override { ambientTickers_.update(this->context()); }
    void dispose() override { ambientTickers_.detach(); }

protected:
    virtual AmbientRate ambientRate() const { return AmbientRate::ambient30; }
    // Its `setEnabled` mutes or unmutes every ticker of the state at once.
    AmbientTickerSet& ambientTickers() { return ambientTickers_; }

private:
    AmbientTickerSet ambientTickers_;
};

}  // namespace hv
