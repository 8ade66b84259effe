#include "toolkit/rendering/pointer_event.h"

#include <algorithm>
#include <sstream>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/tap_region.h"

namespace ui {

const char* toString(PointerDeviceKind kind) {
    switch (kind) {
        case PointerDeviceKind::touch:
            return "touch";
        case PointerDeviceKind::mouse:
            return "mouse";
        case PointerDeviceKind::stylus:
            return "stylus";
        case PointerDeviceKind::invertedStylus:
            return "invertedStylus";
        case PointerDeviceKind::trackpad:
            return "trackpad";
        case PointerDeviceKind::unknown:
            return "unknown";
    }
    return "unknown";
}

const char* toString(PointerEventType type) {
    switch (type) {
        case PointerEventType::added:
            return "added";
        case PointerEventType::removed:
            return "removed";
        case PointerEventType::hover:
            return "hover";
        case PointerEventType::enter:
            return "enter";
        case PointerEventType::exit:
            return "exit";
        case PointerEventType::down:
            return "down";
        case PointerEventType::move:
            return "move";
        case PointerEventType::up:
            return "up";
        case PointerEventType::cancel:
            return "cancel";
        case PointerEventType::scroll:
            return "scroll";
        case PointerEventType::scale:
            return "scale";
        case PointerEventType::panZoomStart:
            return "panZoomStart";
        case PointerEventType::panZoomUpdate:
            return "panZoomUpdate";
        case PointerEventType::panZoomEnd:
            return "panZoomEnd";
    }
    return "unknown";
}

// ---------------------------------------------------------------------------------------------------

PointerEvent::PointerEvent(PointerEventType type, const PointerEventInit& init)
    : type_(type), init_(init), localPosition_(init.position), localDelta_(init.delta) {}

Offset PointerEvent::transformPosition(const std::optional<Matrix4>& transform, Offset position) {
    if (!transform) return position;
    return transform->transformPoint(position);
}

Offset PointerEvent::transformDeltaViaPositions(const std::optional<Matrix4>& transform,
                                                Offset untransformedEnd, Offset untransformedDelta) {
    if (!transform) return untransformedDelta;
    const Offset end = transform->transformPoint(untransformedEnd);
    const Offset start = transform->transformPoint(untransformedEnd - untransformedDelta);
    return end - start;
}

std::unique_ptr<PointerEvent> PointerEvent::transformed(const std::optional<Matrix4>& transform) const {
    std::unique_ptr<PointerEvent> copy = clone();
    // An identity transform is the same as none; keeping it out saves the matrix work downstream.
    if (transform && transform->isIdentity()) {
        copy->transform_.reset();
    } else {
        copy->transform_ = transform;
    }
    copy->localPosition_ = transformPosition(copy->transform_, init_.position);
    copy->localDelta_ = transformDeltaViaPositions(copy->transform_, init_.position, init_.delta);
    copy->applyTransform(copy->transform_);
    return copy;
}

std::string PointerEvent::describe() const {
    std::ostringstream out;
    out << "Pointer" << toString(type_) << "(pointer " << init_.pointer << ", " << toString(init_.kind)
        << ", at " << init_.position.dx << "," << init_.position.dy;
    if (transform_) out << ", local " << localPosition_.dx << "," << localPosition_.dy;
    if (init_.buttons != 0) out << ", buttons " << init_.buttons;
    if (init_.modifiers.any()) out << ", " << init_.modifiers.describe();
    const std::string extra = describeExtra();
    if (!extra.empty()) out << ", " << extra;
    out << ")";
    return out.str();
}

PointerEnterEvent PointerEnterEvent::fromMouseEvent(const PointerEvent& event) {
    return PointerEnterEvent(event.fields());
}

PointerExitEvent PointerExitEvent::fromMouseEvent(const PointerEvent& event) {
    return PointerExitEvent(event.fields());
}

namespace {
PointerEventInit withPrimaryButton(PointerEventInit init) {
    if (init.buttons == 0) init.buttons = kPrimaryButton;
    return init;
}
}  // namespace

PointerDownEvent::PointerDownEvent(const PointerEventInit& init) : PointerEventOf(withPrimaryButton(init)) {}

PointerScrollEvent::PointerScrollEvent(const PointerEventInit& init, Offset scrollDelta)
    : PointerEventOf(init), scrollDelta_(scrollDelta) {}

std::string PointerScrollEvent::describeExtra() const {
    std::ostringstream out;
    out << "scrollDelta " << scrollDelta_.dx << "," << scrollDelta_.dy;
    return out.str();
}

PointerScaleEvent::PointerScaleEvent(const PointerEventInit& init, double scale)
    : PointerEventOf(init), scale_(scale) {}

std::string PointerScaleEvent::describeExtra() const {
    return "scale " + std::to_string(scale_);
}

PointerPanZoomUpdateEvent::PointerPanZoomUpdateEvent(const PointerEventInit& init, Offset pan,
                                                     Offset panDelta, double scale, double rotation)
    : PointerEventOf(init),
      pan_(pan),
      panDelta_(panDelta),
      localPan_(pan),
      localPanDelta_(panDelta),
      scale_(scale),
      rotation_(rotation) {}

void PointerPanZoomUpdateEvent::applyTransform(const std::optional<Matrix4>& transform) {
    // The pan is a movement that started at the gesture's position, so it maps like a delta.
    localPan_ = transformDeltaViaPositions(transform, position() + pan_, pan_);
    localPanDelta_ = transformDeltaViaPositions(transform, position() + pan_, panDelta_);
}

std::string PointerPanZoomUpdateEvent::describeExtra() const {
    std::ostringstream out;
    out << "pan " << pan_.dx << "," << pan_.dy << ", scale " << scale_;
    return out.str();
}

// ---------------------------------------------------------------------------------------------------

namespace {
bool sameSignal(const PointerEvent& a, const PointerEvent& b) {
    return a.type() == b.type() && a.pointer() == b.pointer() && a.device() == b.device() &&
           a.timeStamp() == b.timeStamp() && a.position() == b.position() && a.viewId() == b.viewId();
}
}  // namespace

void PointerSignalResolver::registerHandler(const PointerSignalEvent& event, Handler handler) {
    if (handler_ || !handler) return;
    event_ = event.copy();
    handler_ = std::move(handler);
}

void PointerSignalResolver::resolve(const PointerSignalEvent& event) {
    if (!handler_) return;
    Handler handler = std::exchange(handler_, nullptr);
    std::unique_ptr<PointerEvent> registered = std::move(event_);
    if (!sameSignal(*registered, event)) return;
    runGuarded("while resolving a pointer signal",
               [&] { handler(static_cast<const PointerSignalEvent&>(*registered)); });
}

// ---------------------------------------------------------------------------------------------------

int PointerRouter::addRoute(int pointer, PointerRoute route, std::optional<Matrix4> transform) {
    const int id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, pointer, std::move(route), std::move(transform)}));
    return id;
}

int PointerRouter::addGlobalRoute(PointerRoute route, std::optional<Matrix4> transform) {
    return addRoute(-1, std::move(route), std::move(transform));
}

void PointerRouter::removeRoute(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->route = nullptr;  // skipped if a delivery in progress still holds it
    entries_.erase(it);
}

void PointerRouter::route(const PointerEvent& event) {
    // Snapshot, pointer routes first, then global ones, each in the order they were added.
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.reserve(entries_.size());
    for (const auto& e : entries_) {
        if (e->pointer == event.pointer() && e->pointer != -1) snapshot.push_back(e);
    }
    for (const auto& e : entries_) {
        if (e->pointer == -1) snapshot.push_back(e);
    }
    for (const auto& entry : snapshot) {
        if (!entry->route) continue;
        PointerRoute route = entry->route;
        std::unique_ptr<PointerEvent> local = event.transformed(entry->transform);
        runGuarded("while routing a pointer event", [&] { route(*local); });
    }
}

std::size_t PointerRouter::routeCount(int pointer) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [pointer](const auto& e) { return e->pointer == pointer; }));
}

std::size_t PointerRouter::globalRouteCount() const {
    return routeCount(-1);
}

// ---------------------------------------------------------------------------------------------------

namespace {
PointerBinding* installedBinding = nullptr;
}  // namespace

PointerBinding::PointerBinding()
    : arena_(std::make_shared<GestureArenaManager>()), tapRegions_(std::make_shared<TapRegionRegistry>()) {}

PointerBinding::~PointerBinding() = default;

PointerBinding& PointerBinding::instance() {
    if (installedBinding) return *installedBinding;
    // Process-wide fallback for code that runs without a host.
    static PointerBinding fallback;
    return fallback;
}

PointerBinding* PointerBinding::install(PointerBinding* binding) {
    return std::exchange(installedBinding, binding);
}

Remover PointerBinding::addGlobalRoute(PointerRoute route) {
    const int id = router_.addGlobalRoute(std::move(route));
    const LivenessToken alive = liveness_.token();
    return [this, id, alive] {
        if (alive) router_.removeRoute(id);
    };
}

void PointerBinding::hitTestInView(BoxHitTestResult& result, Offset position, int viewId) const {
    if (hitTester_) hitTester_(result, position, viewId);
}

}  // namespace ui
