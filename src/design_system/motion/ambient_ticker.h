#pragma once
// Ambient tickers: the tickers of decorative, always-running animations (backdrops, breathing
// placeholders). A ticker that joins the shared ambient clock stops asking for frames of its own; the
// clock asks for one frame at a time for all its members and ticks each of them. Ambient motion can be
// suspended process-wide (it follows HvEffects::softwareRendering): then every ambient ticker leaves the
// clock and asks for no frames; when it resumes, every running, unmuted ticker asks for a frame again.
//
//   AmbientTicker ticker([this](ui::Duration elapsed) { phase_ = elapsed; repaint(); });
//   ticker.start();
//   ticker.joinClock();

#include <memory>
#include <string>
#include <vector>

#include "toolkit/animation/ticker.h"
#include "toolkit/core/listenable.h"

namespace hv {

class AmbientClock;

class AmbientTicker final : public ui::Ticker {
public:
    explicit AmbientTicker(TickerCallback onTick, std::string debugLabel = {});
    ~AmbientTicker() override;

    // Hands this ticker's frames to the ambient clock (nothing while ambient motion is suspended).
    void joinClock();
    // Back to frames of its own.
    void leaveClock();
    bool onClock() const { return onClock_; }
    // Unmuting a ticker on the clock asks the clock for a frame.
    void setMuted(bool value) override;

protected:
    // No frame of its own while suspended or on the clock; otherwise when running, unmuted and not
    // already asked for.
    bool shouldScheduleTick() const override;

private:
    friend class AmbientClock;
    void deliver(ui::Duration timeStamp) { tick(timeStamp); }
    void suspend();
    void resume();
    bool onClock_ = false;
};

class AmbientClock {
public:
    // Created on first use, following HvEffects::softwareRendering.
    static AmbientClock& instance();

    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended);
    std::size_t liveTickers() const { return live_.size(); }
    std::size_t members() const { return members_.size(); }
    bool hasScheduledFrame() const { return frameId_ != 0; }

private:
    friend class AmbientTicker;
    AmbientClock();
    void add(AmbientTicker* ticker);
    void remove(AmbientTicker* ticker);
    void join(AmbientTicker* ticker);
    void leave(AmbientTicker* ticker);
    void requestFrame();
    void onFrame(ui::Duration timeStamp);

    bool suspended_ = false;
    std::vector<AmbientTicker*> live_;
    std::vector<AmbientTicker*> members_;
    int frameId_ = 0;
    ui::Remover stopFollowing_;
};

}  // namespace hv
