#pragma once
// ViewHost: what a window does for its view tree, without the window. It owns the tree (root view,
// build owner, pipeline owner, render view), runs frames on the current Scheduler when something
// asked for one, and delivers input:
//
// - pointer events: hit tested at down (and for hover, signals and trackpad gesture starts); the hit
//   path of a down receives every later event of that pointer up to its up or cancel, wherever the
//   pointer goes; then the pointer router's routes; signals are resolved by the signal resolver last.
//   The mouse tracker sees mouse events first, so a region's enter comes before its first hover.
// - pointer-downs also go to the tap regions and close the pointer's gesture arena; ups sweep it.
// - key events: the hardware keyboard's handlers, then the key handler (the window's focus manager,
//   which gives the event to the primary focus and its ancestors) unless one of them handled it.
// - the back action (BackActionDispatcher, installed for the window): a press of the mouse's back
//   button, and an Escape key-down without modifiers that nothing handled while something listens.
//
// The root view is shown inside the window's focus root (the root focus scope with the default
// shortcuts and actions, Tab traversal among them) and under its drag feedback layer.
//
// The host window (HostWindow) feeds it Qt's events through QtInputTranslator; the view tester feeds it
// toolkit events directly and runs frames on fake time. Both go through the same paths.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "toolkit/core/scheduler.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/mouse_tracker.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/view.h"

namespace ui {

class ViewTree;
class FocusManager;
class BackActionDispatcher;

class ViewHost {
public:
    // Must be created on the scheduler it will use (a test creates its FakeClock first).
    explicit ViewHost(ViewConfiguration configuration = {Size{800, 600}, 1.0}, int viewId = 0);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    ViewTree& tree() { return *tree_; }
    RenderView& renderView();
    int viewId() const { return viewId_; }
    Scheduler& scheduler() { return scheduler_; }

    // Shows `view` (reconciled with what is shown; null shows nothing) under a MediaQuery describing the
    // window, and asks for a frame.
    void setRootView(ViewPtr view);
    const ViewPtr& rootView() const { return rootView_; }
    const ViewConfiguration& configuration() const;
    // New logical size or device pixel ratio: the media data follows and layout runs in the next frame.
    void setConfiguration(const ViewConfiguration& configuration);
    // Adjusts the media data made from the configuration (platform settings such as reduced motion,
    // text scaling or brightness; tests set them here). Applied from now on.
    void setMediaDataAdjuster(std::function<void(MediaQueryData&)> adjuster);
    // The platform's reduced-motion wish (the window follows ui::reducedMotion()); applied before the
    // adjuster, which may still override it.
    void setPlatformDisableAnimations(bool disable);
    MediaQueryData mediaData() const;

    // --- frames
    // Told (once until the frame runs) when something wants a frame: the window schedules one, a
    // tester notes it.
    void setFrameRequestHandler(std::function<void()> handler);
    bool hasScheduledFrame() const { return scheduler_.hasScheduledFrame(); }
    // Whether the tree has work for a frame (dirty elements or render objects).
    bool needsFrame() const;
    // One frame: the microtasks left over, transient callbacks (tickers), microtasks, build, layout,
    // paint, post-frame callbacks; then the mouse tracker checks what lies under each mouse now.
    void runFrame(Duration timeStamp);
    std::uint64_t frameCount() const { return frames_; }

    // --- pointer input (positions in logical window coordinates)
    void dispatchPointerEvent(const PointerEvent& event);
    // Sends a cancel to every pointer that is down (the window lost the pointer).
    void cancelAllPointers(Duration timeStamp);
    std::size_t pointersDown() const { return paths_.size(); }
    // Hit tests the tree (entries innermost first, the render view last).
    void hitTest(BoxHitTestResult& result, Offset position);
    MouseTracker& mouseTracker() { return *mouseTracker_; }
    PointerBinding& pointerBinding() { return binding_; }
    // Told when the cursor should change (the window sets it).
    void setCursorHandler(MouseTracker::CursorHandler handler);

    // --- keyboard
    // Returns whether the event was handled. Key-ups of keys that were not down are dropped.
    bool dispatchKeyEvent(KeyEvent event);
    // The handler for key events that the hardware keyboard's handlers left (the focus manager's by
    // default).
    void setKeyEventHandler(std::function<bool(const KeyEvent&)> handler) {
        keyHandler_ = std::move(handler);
    }
    FocusManager& focusManager() { return *focusManager_; }
    BackActionDispatcher& backAction() { return *backAction_; }

private:
    void dispatchAlongPath(const PointerEvent& event, const HitTestResult* path);

    Scheduler& scheduler_;
    int viewId_;
    std::unique_ptr<ViewTree> tree_;
    PointerBinding binding_;
    PointerBinding* previousBinding_;
    std::unique_ptr<FocusManager> focusManager_;
    FocusManager* previousFocusManager_ = nullptr;
    std::unique_ptr<BackActionDispatcher> backAction_;
    BackActionDispatcher* previousBackAction_ = nullptr;
    Remover removeBackKey_;
    std::unique_ptr<MouseTracker> mouseTracker_;
    struct DownPointer {
        BoxHitTestResult path;
        PointerEventInit last;  // the latest event of the pointer (a cancel repeats it)
    };
    std::map<int, DownPointer> paths_;
    void attachRoot();

    ViewPtr rootView_;
    std::function<void(MediaQueryData&)> mediaAdjuster_;
    bool platformDisableAnimations_ = false;
    std::function<void()> frameRequestHandler_;
    std::function<bool(const KeyEvent&)> keyHandler_;
    std::uint64_t frames_ = 0;
};

}  // namespace ui
