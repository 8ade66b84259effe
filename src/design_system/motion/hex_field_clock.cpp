#include "src/design_system/motion/hex_field_clock.h"

#include <algorithm>

#include "toolkit/animation/ticker.h"
#include "toolkit/platform/app_lifecycle.h"

namespace hv {

HexFieldClock& HexFieldClock::shared() {
    static HexFieldClock clock;
    return clock;
}

HexFieldClock::HexFieldClock() {
    ticker_ = std::make_unique<ui::Ticker>([this](ui::Duration elapsed) { tick(ui::inSeconds(elapsed)); },
                                           "HexFieldClock");
    lifecycleListener_ = ui::appLifecycle().addStateListener([this](ui::AppLifecycleState) { update(); });
}

HexFieldClock::~HexFieldClock() {
    if (lifecycleListener_) lifecycleListener_();
}

void HexFieldClock::registerField(HexFieldTickTarget* field) {
    if (!field || isRegistered(field)) return;
    fields_.push_back(field);
    update();
}

void HexFieldClock::unregisterField(HexFieldTickTarget* field) {
    std::erase(fields_, field);
    update();
}

bool HexFieldClock::isRegistered(const HexFieldTickTarget* field) const {
    return std::find(fields_.begin(), fields_.end(), field) != fields_.end();
}

bool HexFieldClock::running() const {
    return ticker_ && ticker_->isActive();
}

void HexFieldClock::update() {
    const auto state = ui::appLifecycle().state();
    const bool foreground =
        !state || *state == ui::AppLifecycleState::resumed || *state == ui::AppLifecycleState::inactive;
    const bool shouldRun = !fields_.empty() && foreground;
    if (shouldRun && !ticker_->isActive()) {
        (void)ticker_->start();
    } else if (!shouldRun && ticker_->isActive()) {
        ticker_->stop();
    }
}

void HexFieldClock::tick(double seconds) {
    elapsed_ = seconds;
    const std::vector<HexFieldTickTarget*> fields = fields_;
    for (HexFieldTickTarget* f : fields) {
        if (isRegistered(f)) f->onTick();
    }
}

}  // namespace hv
