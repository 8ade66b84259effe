#pragma once
// HexFieldClock: the one clock of the animated hex-tile backgrounds. Fields register while they want to
// animate; the clock's ticker (named "HexFieldClock") runs only while a field is registered and the
// application is resumed or inactive (or has reported no state yet), and on every tick it asks each
// field to repaint if it is visible.
//
//   HexFieldClock::shared().registerField(this);
//   double t = HexFieldClock::shared().elapsedSeconds();

#include <memory>
#include <vector>

#include "toolkit/core/listenable.h"

namespace ui {
class Ticker;
}

namespace hv {

class HexFieldTickTarget {
public:
    virtual ~HexFieldTickTarget() = default;
    // Repaints when visible; returns whether it did.
    virtual bool onTick() = 0;
};

class HexFieldClock {
public:
    static HexFieldClock& shared();
    ~HexFieldClock();

    void registerField(HexFieldTickTarget* field);
    void unregisterField(HexFieldTickTarget* field);
    bool isRegistered(const HexFieldTickTarget* field) const;
    std::size_t fieldCount() const { return fields_.size(); }
    bool running() const;
    // Seconds since the ticker started.
    double elapsedSeconds() const { return elapsed_; }

private:
    HexFieldClock();
    void update();
    void tick(double seconds);

    std::vector<HexFieldTickTarget*> fields_;
    std::unique_ptr<ui::Ticker> ticker_;
    ui::Remover lifecycleListener_;
    double elapsed_ = 0;
};

}  // namespace hv
