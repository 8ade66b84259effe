#pragma once
// Hover tracking: which mouse regions each mouse is over, with enter and exit notices and the cursor.
//
// After every mouse event (and after each frame, since layout may move regions under a still mouse)
// the tracker hit tests the mouse position and compares the annotations on the new hit path with the
// previous ones. In one go, before anything else runs: exits to the regions left (innermost first),
// then enters to the regions entered (outermost first), then the cursor of the innermost region that
// does not defer. Hover moves themselves are not the tracker's business: they travel along the hit path
// like other pointer events.
//
// Only mouse pointers are tracked; touch has no hover. The regions are MouseTrackerAnnotations
// (mouse_tracking.h) found on hit-test paths.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/mouse_tracking.h"
#include "toolkit/rendering/pointer_event.h"

namespace ui {

class HitTestResult;
class BoxHitTestResult;
class HitTestTarget;

// The name of a cursor kind, for diagnostics ("click", "resizeUpDown").
const char* mouseCursorName(MouseCursorKind kind);

class MouseTracker : public ChangeNotifier {
public:
    // Hit tests a window at a logical position.
    using HitTester = std::function<void(BoxHitTestResult& result, Offset position, int viewId)>;
    // Told when the cursor a device should show changes (never with defer or uncontrolled).
    using CursorHandler = std::function<void(int device, MouseCursor cursor)>;

    explicit MouseTracker(HitTester hitTester);
    ~MouseTracker() override;

    void setCursorHandler(CursorHandler handler) { cursorHandler_ = std::move(handler); }

    // Brings the device of `event` up to date. `result` is the hit test already made for the event at
    // its position (reused when given). Events of other kinds than mouse and signals are ignored; a
    // removed event ends the device (exits everything).
    void updateWithEvent(const PointerEvent& event, const HitTestResult* result = nullptr);
    // Hit tests every tracked mouse again at its last position (after a frame moved things).
    void updateAllDevices();

    // Whether some mouse is over the window. Listeners are told when this changes.
    bool mouseIsConnected() const { return !devices_.empty(); }
    // The cursor last resolved for `device` (basic when none).
    MouseCursor cursorFor(int device) const;
    // The annotations `device` is over, innermost first.
    std::vector<MouseTrackerAnnotation*> annotationsOf(int device) const;
    std::vector<int> devices() const;

private:
    struct Hit {
        MouseTrackerAnnotation* annotation;
        std::shared_ptr<HitTestTarget> keepAlive;
        std::optional<Matrix4> transform;
    };
    struct Device {
        std::unique_ptr<PointerEvent> lastEvent;
        std::vector<Hit> hits;
        MouseCursor cursor = MouseCursor::basic();
    };
    std::vector<Hit> collect(const HitTestResult& result) const;
    void apply(int deviceId, Device& device, const PointerEvent& trigger, std::vector<Hit> next);

    HitTester hitTester_;
    CursorHandler cursorHandler_;
    std::map<int, Device> devices_;
};

}  // namespace ui
