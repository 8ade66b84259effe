#pragma once
// A fake frame pump for clock tests: moves fake time in 1 ms steps and runs a frame (stamped with the
// fake monotonic time) whenever one was requested, as the host window would on a 1000 Hz display.

#include <cstdint>

#include "toolkit/core/fake_clock.h"

namespace hv::testing {

class FramePump {
public:
    ui::FakeClock clock;

    double nowMs() const { return static_cast<double>(clock.elapsed().count()) / 1000.0; }
    int frames() const { return frames_; }

    // Runs a frame at the current time when one is requested.
    void frameIfRequested() {
        auto& scheduler = clock.scheduler();
        if (!scheduler.hasScheduledFrame()) return;
        ++frames_;
        scheduler.runFrame(clock.elapsed());
    }
    // Moves to `ms` (absolute fake time), pumping frames on the way.
    void runTo(double ms) {
        frameIfRequested();
        while (nowMs() + 1 <= ms) {
            clock.advance(ui::milliseconds(1));
            frameIfRequested();
        }
    }
    void runFor(double ms) { runTo(nowMs() + ms); }

private:
    int frames_ = 0;
};

}  // namespace hv::testing
