#pragma once
// The start-up screen before the client's first frame. On the desktop there is no native splash image:
// the window shows a plain fill of the splash background until its first frame is ready, and these
// flags decide when that first frame may be painted.
//
// - `preserve(binding)`: holds the first frame back (once per process).
// - `remove()`: releases it for good; called by the boot splash after its first frame, or by the root
//   view after its first frame when no animated splash plays. Later calls do nothing.
// - `releaseFirstFrame()`: lets the held frame through without marking the splash removed.
//
// The flags only move forward: not deferred, deferred, then removed; the held frame is released once.

namespace hv {

// What holds the first frame back: the application's binding (its host window).
class FirstFrameGate {
public:
    virtual ~FirstFrameGate() = default;
    virtual void deferFirstFrame() = 0;
    virtual void allowFirstFrame() = 0;
};

class NativeSplash {
public:
    static void preserve(FirstFrameGate& binding);
    // `binding` defaults to the current binding (the last one given to preserve, or setCurrentBinding).
    static void releaseFirstFrame(FirstFrameGate* binding = nullptr);
    static void remove(FirstFrameGate* binding = nullptr);

    static bool deferred();
    static bool removed();
    static void setCurrentBinding(FirstFrameGate* binding);
    // Tests: back to the start (nothing deferred, nothing removed, no binding).
    static void debugReset();
};

}  // namespace hv
