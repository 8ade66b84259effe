#include "src/design_system/hub/drag_scroll_rail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/animation/curves.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_position.h"

namespace hv {

bool canScrollRail(const ui::ScrollMetrics& m) {
    return m.hasContentDimensions() && m.maxScrollExtent() - m.minScrollExtent() > 1.0;
}

// ---------------------------------------------------------------- recogniser

bool RailPanGestureRecognizer::isPointerAllowed(const ui::PointerDownEvent& event) {
    if (tracked_) return false;
    if (!GestureRecognizer::isPointerAllowed(event)) return false;
    return !canPan || canPan();
}

void RailPanGestureRecognizer::addAllowedPointer(const ui::PointerDownEvent& event) {
    startTrackingPointer(event.pointer(), event.transform());
    tracked_ = event.pointer();
    start_ = event.position();
    accepted_ = false;
    if (onDown) invokeCallback("onDown", [&] { onDown(); });
}

void RailPanGestureRecognizer::handleEvent(const ui::PointerEvent& event) {
    if (!tracked_ || event.pointer() != *tracked_) return;
    if (dynamic_cast<const ui::PointerMoveEvent*>(&event)) {
        const ui::Offset delta = event.position() - start_;
        if (!accepted_) {
            if (std::abs(delta.dx) < 6 && std::abs(delta.dy) < 6) return;
            if (std::abs(delta.dx) >= std::abs(delta.dy)) {
                accepted_ = true;
                resolve(ui::GestureDisposition::accepted);
                if (onStart) invokeCallback("onStart", [&] { onStart(); });
            } else {
                // Mostly vertical: the page may scroll.
                resolve(ui::GestureDisposition::rejected);
                stopTrackingPointer(event.pointer());
                return;
            }
        }
        if (onUpdate) invokeCallback("onUpdate", [&] { onUpdate(delta.dx); });
        return;
    }
    if (dynamic_cast<const ui::PointerUpEvent*>(&event) || dynamic_cast<const ui::PointerCancelEvent*>(&event)) {
        if (!accepted_) resolve(ui::GestureDisposition::rejected);
        stopTrackingPointer(event.pointer());
    }
}

void RailPanGestureRecognizer::didStopTrackingLastPointer(int) {
    tracked_.reset();
    const bool wasAccepted = accepted_;
    accepted_ = false;
    if (wasAccepted && onEnd) invokeCallback("onEnd", [&] { onEnd(); });
}

// ---------------------------------------------------------------- wheel first

namespace {

// Takes pointer signals before the scroll view inside it: it enters the hit path ahead of its child.
class RenderWheelFirst final : public ui::RenderProxyBox {
public:
    explicit RenderWheelFirst(std::function<void(const ui::PointerSignalEvent&)> onWheel) : onWheel_(std::move(onWheel)) {}
    void setOnWheel(std::function<void(const ui::PointerSignalEvent&)> onWheel) { onWheel_ = std::move(onWheel); }
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!size().contains(position)) return false;
        result.add(ui::HitTestEntry(*this, position));
        if (child()) child()->hitTest(result, position);
        return true;
    }
    void handleEvent(const ui::PointerEvent& event, const ui::HitTestEntry&) override {
        if (const auto* signal = dynamic_cast<const ui::PointerSignalEvent*>(&event); signal && onWheel_) onWheel_(*signal);
    }

private:
    std::function<void(const ui::PointerSignalEvent&)> onWheel_;
};

struct WheelFirstProps {
    std::function<void(const ui::PointerSignalEvent&)> onWheel = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class WheelFirst final : public ui::SingleChildRenderObjectView {
public:
    using Props = WheelFirstProps;
    explicit WheelFirst(Props p) : SingleChildRenderObjectView(p.key, p.child), onWheel_(std::move(p.onWheel)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderWheelFirst>(onWheel_);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderWheelFirst&>(ro).setOnWheel(onWheel_);
    }

private:
    std::function<void(const ui::PointerSignalEvent&)> onWheel_;
};

double reversal(const ui::ScrollPosition& p) {
    const auto d = p.axisDirection();
    return d == ui::AxisDirection::up || d == ui::AxisDirection::left ? -1 : 1;
}

// Halves away from zero, as a step index.
double roundHalfAway(double v) { return std::round(v); }

class HvDragScrollRailState final : public ui::State<HvDragScrollRail> {
public:
    void didUpdateView(const HvDragScrollRail&) override {
        if (!view().props().enabled && dragging_) dragging_ = false;
    }
    void dispose() override { alive_.reset(); }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        ui::MouseCursor cursor = ui::MouseCursor::defer();
        if (p.enabled && canScroll_) cursor = dragging_ ? ui::MouseCursor::grabbing() : ui::MouseCursor::grab();
        std::vector<ui::GestureRecognizerFactory> gestures;
        if (p.enabled) {
            gestures.push_back(ui::gestureFactory<RailPanGestureRecognizer>([this](RailPanGestureRecognizer& r) {
                r.setSupportedDevices({ui::PointerDeviceKind::mouse});
                r.setAllowedButtonsFilter(ui::primaryButtonOnly);
                r.canPan = [this] { return canPan(); };
                r.onDown = [this] { onDown(); };
                r.onStart = [this] { setState([this] { dragging_ = true; }); };
                r.onUpdate = [this](double dx) { onUpdate(dx); };
                r.onEnd = [this] {
                    if (mounted() && dragging_) setState([this] { dragging_ = false; });
                };
            }));
        }
        ui::ViewPtr content = ui::make<ui::NotificationListener<ui::ScrollMetricsNotification>>(
            {.onNotification = [this](const ui::ScrollMetricsNotification& n) {
                 if (n.depth() == 0 && canScrollRail(n.metrics) != canScroll_) {
                     const bool next = canScrollRail(n.metrics);
                     setState([this, next] { canScroll_ = next; });
                 }
                 return false;
             },
             .child = p.child});
        content = ui::make<WheelFirst>({.onWheel = [this](const ui::PointerSignalEvent& e) { onWheel(e); }, .child = content});
        content = ui::make<ui::RawGestureDetector>({.gestures = std::move(gestures), .child = content});
        return ui::make<ui::MouseRegion>({.cursor = cursor, .child = content});
    }

private:
    ui::ScrollPosition* position() const {
        const auto& c = view().props().controller;
        return c ? c->singlePosition() : nullptr;
    }
    std::weak_ptr<ui::ScrollPosition> weakPosition() const {
        const auto& c = view().props().controller;
        if (!c) return {};
        ui::ScrollPosition* p = c->singlePosition();
        for (const auto& candidate : c->positions())
            if (candidate.get() == p) return candidate;
        return {};
    }
    bool canPan() const {
        const auto* p = position();
        return view().props().enabled && p && canScrollRail(p->metrics());
    }
    void onDown() {
        const auto* p = position();
        dragStartPixels_ = p ? p->pixels() : 0;
    }
    void onUpdate(double dx) {
        auto* p = position();
        if (!p) return;
        p->jumpTo(std::clamp(dragStartPixels_ - reversal(*p) * dx, p->minScrollExtent(), p->maxScrollExtent()));
    }

    void onWheel(const ui::PointerSignalEvent& event) {
        const auto& props = view().props();
        const auto* scroll = dynamic_cast<const ui::PointerScrollEvent*>(&event);
        if (!props.enabled || !scroll) return;
        // Control+wheel belongs to zooming views.
        if (ui::HardwareKeyboard::instance().isControlPressed()) return;
        const ui::Offset delta = scroll->scrollDelta();
        if (std::abs(delta.dx) > std::abs(delta.dy)) return;
        ui::ScrollPosition* p = position();
        if (!p || !canScrollRail(p->metrics())) return;
        const double sign = reversal(*p);
        auto& resolver = ui::PointerBinding::instance().signalResolver();
        const std::weak_ptr<ui::ScrollPosition> weak = weakPosition();
        if (props.wheelStep && *props.wheelStep > 0 && delta.dy != 0) {
            const double step = *props.wheelStep;
            // A monotonic clock: a wall clock stepping back would swallow every later notch.
            const std::int64_t now = ui::Scheduler::instance().monotonicNow().count() / 1000;
            if (lastWheelStepAt_ && now - *lastWheelStepAt_ < HvDragScrollRail::kWheelStepIntervalMs) {
                resolver.registerHandler(event, [](const ui::PointerSignalEvent&) {});
                return;
            }
            const double index = roundHalfAway(p->pixels() / step);
            const double target = std::clamp((index + sign * (delta.dy > 0 ? 1 : -1)) * step, p->minScrollExtent(),
                                             p->maxScrollExtent());
            if (std::abs(target - p->pixels()) < 1) return;  // at that end: the page scrolls
            lastWheelStepAt_ = now;
            const auto* media = ui::MediaQuery::maybeOf(context());
            const bool instant = media && media->disableAnimations;
            resolver.registerHandler(event, [weak, target, instant](const ui::PointerSignalEvent&) {
                auto position = weak.lock();
                if (!position) return;
                if (instant) position->jumpTo(target);
                else position->animateTo(target, ui::milliseconds(300), ui::Curves::easeInOut).ignore();
            });
            return;
        }
        const double target = std::clamp(p->pixels() + sign * delta.dy, p->minScrollExtent(), p->maxScrollExtent());
        if (target == p->pixels()) return;  // at an end: the page scrolls instead
        resolver.registerHandler(event, [weak, sign, dy = delta.dy](const ui::PointerSignalEvent&) {
            auto position = weak.lock();
            if (!position) return;
            position->jumpTo(std::clamp(position->pixels() + sign * dy, position->minScrollExtent(), position->maxScrollExtent()));
        });
    }

    bool canScroll_ = false;
    bool dragging_ = false;
    std::optional<std::int64_t> lastWheelStepAt_;
    double dragStartPixels_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<ui::StateBase> HvDragScrollRail::createState() const { return std::make_unique<HvDragScrollRailState>(); }

}  // namespace hv
