#include "toolkit/rendering/mouse_tracker.h"

#include <algorithm>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/hit_test.h"

namespace ui {

const char* mouseCursorName(MouseCursorKind kind) {
    switch (kind) {
        case MouseCursorKind::defer:
            return "defer";
        case MouseCursorKind::uncontrolled:
            return "uncontrolled";
        case MouseCursorKind::basic:
            return "basic";
        case MouseCursorKind::click:
            return "click";
        case MouseCursorKind::text:
            return "text";
        case MouseCursorKind::forbidden:
            return "forbidden";
        case MouseCursorKind::grab:
            return "grab";
        case MouseCursorKind::grabbing:
            return "grabbing";
        case MouseCursorKind::move:
            return "move";
        case MouseCursorKind::wait:
            return "wait";
        case MouseCursorKind::progress:
            return "progress";
        case MouseCursorKind::precise:
            return "precise";
        case MouseCursorKind::help:
            return "help";
        case MouseCursorKind::verticalText:
            return "verticalText";
        case MouseCursorKind::contextMenu:
            return "contextMenu";
        case MouseCursorKind::cell:
            return "cell";
        case MouseCursorKind::alias:
            return "alias";
        case MouseCursorKind::copy:
            return "copy";
        case MouseCursorKind::noDrop:
            return "noDrop";
        case MouseCursorKind::allScroll:
            return "allScroll";
        case MouseCursorKind::resizeLeftRight:
            return "resizeLeftRight";
        case MouseCursorKind::resizeUpDown:
            return "resizeUpDown";
        case MouseCursorKind::resizeColumn:
            return "resizeColumn";
        case MouseCursorKind::resizeRow:
            return "resizeRow";
        case MouseCursorKind::resizeUpLeftDownRight:
            return "resizeUpLeftDownRight";
        case MouseCursorKind::resizeUpRightDownLeft:
            return "resizeUpRightDownLeft";
        case MouseCursorKind::none:
            return "none";
    }
    return "unknown";
}

MouseTracker::MouseTracker(HitTester hitTester) : hitTester_(std::move(hitTester)) {}

MouseTracker::~MouseTracker() = default;

std::vector<MouseTracker::Hit> MouseTracker::collect(const HitTestResult& result) const {
    std::vector<Hit> hits;
    for (const HitTestEntry& entry : result.path()) {
        auto* annotation = dynamic_cast<MouseTrackerAnnotation*>(&entry.target());
        if (!annotation || !annotation->validForMouseTracker() || !entry.target().receivesPointerEvents())
            continue;
        // The same region can appear twice (hit through two routes); it counts once, innermost.
        const bool seen =
            std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.annotation == annotation; });
        if (seen) continue;
        std::optional<Matrix4> transform;
        if (!entry.transform().isIdentity()) transform = entry.transform();
        hits.push_back(Hit{annotation, entry.target().weak_from_this().lock(), transform});
    }
    return hits;
}

namespace {
// A region removed from the tree gets no exit: its callbacks may reach states that are gone.
template <class Hit>
bool live(const Hit& h) {
    return h.annotation->validForMouseTracker() && (!h.keepAlive || h.keepAlive->receivesPointerEvents());
}

template <class Hits>
bool containsAnnotation(const Hits& hits, const MouseTrackerAnnotation* annotation) {
    return std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return h.annotation == annotation; });
}
}  // namespace

void MouseTracker::apply(int deviceId, Device& device, const PointerEvent& trigger, std::vector<Hit> next) {
    std::vector<Hit> last = std::exchange(device.hits, next);

    // Cursor first resolved from the new path, so that it is known before any callback runs.
    MouseCursor cursor = MouseCursor::basic();
    for (const Hit& h : next) {
        const MouseCursor c = h.annotation->cursor();
        if (c.kind != MouseCursorKind::defer) {
            cursor = c;
            break;
        }
    }
    const bool cursorChanged = cursor != device.cursor;
    device.cursor = cursor;

    // Exits (innermost first) and enters (outermost first) go out together: a callback may change
    // state, but nothing else runs between them. The device record may change under a callback, so
    // only the local copies are used from here on.
    for (const Hit& h : last) {
        if (containsAnnotation(next, h.annotation) || !live(h)) continue;
        const PointerExitEvent exit = PointerExitEvent::fromMouseEvent(trigger);
        const std::unique_ptr<PointerEvent> local = exit.transformed(h.transform);
        runGuarded("while reporting a mouse exit",
                   [&] { h.annotation->onExit(static_cast<const PointerExitEvent&>(*local)); });
    }
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (containsAnnotation(last, it->annotation) || !live(*it)) continue;
        const PointerEnterEvent enter = PointerEnterEvent::fromMouseEvent(trigger);
        const std::unique_ptr<PointerEvent> local = enter.transformed(it->transform);
        runGuarded("while reporting a mouse enter",
                   [&] { it->annotation->onEnter(static_cast<const PointerEnterEvent&>(*local)); });
    }
    if (cursorChanged && cursor.kind != MouseCursorKind::uncontrolled && cursorHandler_) {
        runGuarded("while setting the mouse cursor", [&] { cursorHandler_(deviceId, cursor); });
    }
}

void MouseTracker::updateWithEvent(const PointerEvent& event, const HitTestResult* result) {
    if (event.kind() != PointerDeviceKind::mouse || event.isSignal()) return;
    const int id = event.device();
    if (event.type() == PointerEventType::removed) {
        auto it = devices_.find(id);
        if (it == devices_.end()) return;
        apply(id, it->second, event, {});
        devices_.erase(id);
        if (devices_.empty()) notifyListeners();
        return;
    }
    std::vector<Hit> next;
    if (result) {
        next = collect(*result);
    } else if (hitTester_) {
        BoxHitTestResult own;
        hitTester_(own, event.position(), event.viewId());
        next = collect(own);
    }
    const bool wasConnected = !devices_.empty();
    Device& device = devices_[id];
    device.lastEvent = event.copy();
    apply(id, device, event, std::move(next));
    if (!wasConnected && !devices_.empty()) notifyListeners();
}

void MouseTracker::updateAllDevices() {
    for (int id : devices()) {
        auto it = devices_.find(id);
        if (it == devices_.end() || !it->second.lastEvent) continue;
        const std::unique_ptr<PointerEvent> trigger = it->second.lastEvent->copy();
        BoxHitTestResult result;
        if (hitTester_) hitTester_(result, trigger->position(), trigger->viewId());
        std::vector<Hit> next = collect(result);
        it = devices_.find(id);  // the hit test may not change devices, but stay safe
        if (it == devices_.end()) continue;
        apply(id, it->second, *trigger, std::move(next));
    }
}

MouseCursor MouseTracker::cursorFor(int device) const {
    auto it = devices_.find(device);
    return it == devices_.end() ? MouseCursor::basic() : it->second.cursor;
}

std::vector<MouseTrackerAnnotation*> MouseTracker::annotationsOf(int device) const {
    std::vector<MouseTrackerAnnotation*> out;
    auto it = devices_.find(device);
    if (it == devices_.end()) return out;
    for (const Hit& h : it->second.hits) out.push_back(h.annotation);
    return out;
}

std::vector<int> MouseTracker::devices() const {
    std::vector<int> out;
    for (const auto& [id, device] : devices_) out.push_back(id);
    return out;
}

}  // namespace ui
