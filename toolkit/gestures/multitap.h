#pragma once
// The double-tap recogniser: two taps of the primary button close in time (at least 40 ms apart, the
// second down within 300 ms of the first up) and place (within 100 logical pixels). After the first tap
// it holds that pointer's arena, so a single-tap recogniser on the same spot waits: it wins only when no
// second tap comes in time.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "toolkit/gestures/recognizer.h"
#include "toolkit/gestures/tap.h"

namespace ui {

class DoubleTapGestureRecognizer : public GestureRecognizer {
public:
    // The second tap went down (before it is known whether it completes the double tap).
    std::function<void(const TapDownDetails&)> onDoubleTapDown;
    std::function<void()> onDoubleTap;
    // A double tap that had started (second down reported) did not complete.
    std::function<void()> onDoubleTapCancel;

    ~DoubleTapGestureRecognizer() override;
    void acceptGesture(int /*pointer*/) override {}
    void rejectGesture(int pointer) override;
    void dispose() override;
    std::string debugDescription() const override { return "double tap"; }

protected:
    bool isPointerAllowed(const PointerDownEvent& event) override;
    void addAllowedPointer(const PointerDownEvent& event) override;
    bool followsPointer(int pointer) const override { return trackers_.count(pointer) > 0; }

private:
    struct Tracker {
        int pointer = 0;
        Offset initialGlobal;
        int initialButtons = 0;
        Duration downTime{0};
        GestureArenaEntry entry;
        int routeId = 0;
        bool routed = false;
    };
    void trackTap(const PointerDownEvent& event);
    void handleEvent(const PointerEvent& event);
    void reject(Tracker tracker);
    void reset();
    void registerFirstTap(Tracker tracker);
    void registerSecondTap(Tracker tracker);
    void clearTrackers();
    void freeze(Tracker& tracker);
    void startTimer();
    void stopTimer();

    std::optional<Tracker> firstTap_;
    std::map<int, Tracker> trackers_;
    Timer timer_;
    bool sentSecondDown_ = false;
};

}  // namespace ui
