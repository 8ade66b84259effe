#include "src/design_system/motion/ambient_ticker.h"

#include <algorithm>

#include "src/design_system/hv_effects.h"
#include "toolkit/core/scheduler.h"

namespace hv {

AmbientTicker::AmbientTicker(TickerCallback onTick, std::string debugLabel)
    : Ticker(std::move(onTick), std::move(debugLabel)) {
    AmbientClock::instance().add(this);
}

AmbientTicker::~AmbientTicker() {
    AmbientClock& clock = AmbientClock::instance();
    clock.leave(this);
    clock.remove(this);
}

bool AmbientTicker::shouldScheduleTick() const {
    if (AmbientClock::instance().suspended()) return false;
    if (onClock_) return false;
    return Ticker::shouldScheduleTick();
}

void AmbientTicker::joinClock() {
    AmbientClock& clock = AmbientClock::instance();
    if (clock.suspended() || onClock_) return;
    onClock_ = true;
    unscheduleTick();
    clock.join(this);
}

void AmbientTicker::leaveClock() {
    if (!onClock_) return;
    onClock_ = false;
    AmbientClock::instance().leave(this);
    if (shouldScheduleTick()) scheduleTick();
}

void AmbientTicker::setMuted(bool value) {
    Ticker::setMuted(value);
    if (!value && onClock_) AmbientClock::instance().requestFrame();
}

void AmbientTicker::suspend() {
    if (onClock_) {
        onClock_ = false;
        AmbientClock::instance().leave(this);
    }
    unscheduleTick();
}

void AmbientTicker::resume() {
    if (shouldScheduleTick()) scheduleTick();
}

AmbientClock::AmbientClock() {
    auto& software = HvEffects::softwareRendering();
    suspended_ = software.value();
    stopFollowing_ = software.addListener([this] { setSuspended(HvEffects::softwareRendering().value()); });
}

AmbientClock& AmbientClock::instance() {
    static auto* clock = new AmbientClock();
    return *clock;
}

void AmbientClock::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    const std::vector<AmbientTicker*> tickers = live_;
    for (AmbientTicker* ticker : tickers) {
        if (std::find(live_.begin(), live_.end(), ticker) == live_.end()) continue;
        if (suspended) {
            ticker->suspend();
        } else {
            ticker->resume();
        }
    }
}

void AmbientClock::add(AmbientTicker* ticker) {
    live_.push_back(ticker);
}

void AmbientClock::remove(AmbientTicker* ticker) {
    std::erase(live_, ticker);
}

void AmbientClock::join(AmbientTicker* ticker) {
    if (std::find(members_.begin(), members_.end(), ticker) == members_.end()) members_.push_back(ticker);
    requestFrame();
}

void AmbientClock::leave(AmbientTicker* ticker) {
    std::erase(members_, ticker);
    if (members_.empty() && frameId_ != 0) {
        ui::Scheduler::instance().cancelFrameCallbackWithId(frameId_);
        frameId_ = 0;
    }
}

void AmbientClock::requestFrame() {
    if (frameId_ != 0 || suspended_) return;
    const bool wanted = std::any_of(members_.begin(), members_.end(),
                                    [](const AmbientTicker* t) { return t->isActive() && !t->muted(); });
    if (!wanted) return;
    frameId_ = ui::Scheduler::instance().scheduleFrameCallback(
        [this](ui::Duration timeStamp) { onFrame(timeStamp); });
}

void AmbientClock::onFrame(ui::Duration timeStamp) {
    frameId_ = 0;
    const std::vector<AmbientTicker*> due = members_;
    for (AmbientTicker* ticker : due) {
        // A member that a tick before it removed or stopped is skipped.
        if (std::find(members_.begin(), members_.end(), ticker) == members_.end()) continue;
        if (ticker->isActive() && !ticker->muted()) ticker->deliver(timeStamp);
    }
    requestFrame();
}

}  // namespace hv
