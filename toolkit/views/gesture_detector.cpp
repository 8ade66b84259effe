#include "toolkit/views/gesture_detector.h"

#include "toolkit/core/liveness.h"
#include "toolkit/rendering/pointer_listener.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"

namespace ui {

namespace {

PointerListenerCallbacks callbacksOf(const ListenerProps& p) {
    return {p.onPointerDown,          p.onPointerMove,       p.onPointerUp,
            p.onPointerHover,         p.onPointerCancel,     p.onPointerPanZoomStart,
            p.onPointerPanZoomUpdate, p.onPointerPanZoomEnd, p.onPointerSignal};
}

}  // namespace

std::shared_ptr<RenderObject> Listener::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderPointerListener>(callbacksOf(props_), props_.behavior);
}

void Listener::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    auto& r = static_cast<RenderPointerListener&>(renderObject);
    r.setCallbacks(callbacksOf(props_));
    r.setBehavior(props_.behavior);
}

// ----------------------------------------------------------------------------------------------
// RawGestureDetector

namespace {

class RawGestureDetectorState final : public State<RawGestureDetector> {
public:
    void initState() override { sync(); }
    void didUpdateView(const RawGestureDetector& /*oldView*/) override { sync(); }
    void dispose() override {
        liveness_.kill();
        for (auto& [type, recognizer] : recognizers_) recognizer->dispose();
        recognizers_.clear();
    }

    ViewPtr build(BuildContext& /*context*/) override {
        const RawGestureDetectorProps& p = view().props();
        const HitTestBehavior behavior =
            p.behavior.value_or(p.child ? HitTestBehavior::deferToChild : HitTestBehavior::translucent);
        const LivenessToken alive = liveness_.token();
        ViewPtr result = make<Listener>({
            .onPointerDown =
                [this, alive](const PointerDownEvent& event) {
                    if (!alive) return;
                    for (const auto& r : snapshot()) r->addPointer(event);
                },
            .onPointerPanZoomStart =
                [this, alive](const PointerPanZoomStartEvent& event) {
                    if (!alive) return;
                    for (const auto& r : snapshot()) r->addPointerPanZoom(event);
                },
            .onPointerSignal =
                [this, alive](const PointerSignalEvent& event) {
                    if (!alive) return;
                    for (const auto& r : snapshot()) {
                        if (auto* scale = dynamic_cast<ScaleGestureRecognizer*>(r.get()))
                            scale->addPointerSignal(event);
                    }
                },
            .behavior = behavior,
            .child = p.child,
        });
        if (!p.excludeFromSemantics) result = withSemantics(std::move(result));
        return result;
    }

private:
    std::vector<std::shared_ptr<GestureRecognizer>> snapshot() const {
        std::vector<std::shared_ptr<GestureRecognizer>> out;
        out.reserve(recognizers_.size());
        for (const auto& [type, r] : recognizers_) out.push_back(r);
        return out;
    }

    void sync() {
        std::vector<std::pair<std::type_index, std::shared_ptr<GestureRecognizer>>> next;
        for (const GestureRecognizerFactory& factory : view().props().gestures) {
            if (!factory.create) continue;
            std::shared_ptr<GestureRecognizer> recognizer;
            auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                                   [&](const auto& entry) { return entry.first == factory.type; });
            if (it != recognizers_.end()) {
                recognizer = std::move(it->second);
                recognizers_.erase(it);
            } else {
                recognizer = factory.create();
            }
            if (!recognizer) continue;
            if (factory.initialize) factory.initialize(*recognizer);
            next.emplace_back(factory.type, std::move(recognizer));
        }
        for (auto& [type, old] : recognizers_) old->dispose();
        recognizers_ = std::move(next);
    }

    // Tap and long press as semantics actions, so that assistive technology (and tests working through
    // the semantics tree) can trigger them without a pointer.
    ViewPtr withSemantics(ViewPtr child) {
        std::weak_ptr<TapGestureRecognizer> tap;
        std::weak_ptr<LongPressGestureRecognizer> longPress;
        for (const auto& [type, r] : recognizers_) {
            if (auto t = std::dynamic_pointer_cast<TapGestureRecognizer>(r)) tap = t;
            if (auto l = std::dynamic_pointer_cast<LongPressGestureRecognizer>(r)) longPress = l;
        }
        std::function<void()> onTap;
        if (auto t = tap.lock(); t && (t->onTap || t->onTapUp || t->onTapDown)) {
            onTap = [tap] {
                auto r = tap.lock();
                if (!r || r->disposed()) return;
                if (r->onTapDown) r->onTapDown(TapDownDetails{.kind = PointerDeviceKind::unknown});
                if (r->onTapUp) r->onTapUp(TapUpDetails{.kind = PointerDeviceKind::unknown});
                if (r->onTap) r->onTap();
            };
        }
        std::function<void()> onLongPress;
        if (auto l = longPress.lock(); l && (l->onLongPress || l->onLongPressStart)) {
            onLongPress = [longPress] {
                auto r = longPress.lock();
                if (!r || r->disposed()) return;
                if (r->onLongPressStart) r->onLongPressStart({});
                if (r->onLongPress) r->onLongPress();
                if (r->onLongPressEnd) r->onLongPressEnd({});
                if (r->onLongPressUp) r->onLongPressUp();
            };
        }
        if (!onTap && !onLongPress) return child;
        return make<Semantics>(
            {.onTap = std::move(onTap), .onLongPress = std::move(onLongPress), .child = child});
    }

    std::vector<std::pair<std::type_index, std::shared_ptr<GestureRecognizer>>> recognizers_;
    Liveness liveness_;
};

}  // namespace

std::unique_ptr<StateBase> RawGestureDetector::createState() const {
    return std::make_unique<RawGestureDetectorState>();
}

// ----------------------------------------------------------------------------------------------
// GestureDetector

ViewPtr GestureDetector::build(BuildContext& context) const {
    const GestureDetectorProps& p = props_;
    const DeviceGestureSettings settings = MediaQuery::gestureSettingsOf(context);
    const std::set<PointerDeviceKind> devices = p.supportedDevices;
    auto configure = [settings, devices](GestureRecognizer& r) {
        r.setGestureSettings(settings);
        r.setSupportedDevices(devices);
    };
    std::vector<GestureRecognizerFactory> gestures;

    if (p.onTapDown || p.onTapUp || p.onTap || p.onTapCancel || p.onSecondaryTap || p.onSecondaryTapDown ||
        p.onSecondaryTapUp || p.onSecondaryTapCancel || p.onTertiaryTapDown || p.onTertiaryTapUp ||
        p.onTertiaryTapCancel) {
        gestures.push_back(gestureFactory<TapGestureRecognizer>([p, configure](TapGestureRecognizer& r) {
            configure(r);
            r.onTapDown = p.onTapDown;
            r.onTapUp = p.onTapUp;
            r.onTap = p.onTap;
            r.onTapCancel = p.onTapCancel;
            r.onSecondaryTap = p.onSecondaryTap;
            r.onSecondaryTapDown = p.onSecondaryTapDown;
            r.onSecondaryTapUp = p.onSecondaryTapUp;
            r.onSecondaryTapCancel = p.onSecondaryTapCancel;
            r.onTertiaryTapDown = p.onTertiaryTapDown;
            r.onTertiaryTapUp = p.onTertiaryTapUp;
            r.onTertiaryTapCancel = p.onTertiaryTapCancel;
        }));
    }
    if (p.onDoubleTapDown || p.onDoubleTap || p.onDoubleTapCancel) {
        gestures.push_back(
            gestureFactory<DoubleTapGestureRecognizer>([p, configure](DoubleTapGestureRecognizer& r) {
                configure(r);
                r.onDoubleTapDown = p.onDoubleTapDown;
                r.onDoubleTap = p.onDoubleTap;
                r.onDoubleTapCancel = p.onDoubleTapCancel;
            }));
    }
    if (p.onLongPressDown || p.onLongPressCancel || p.onLongPress || p.onLongPressStart ||
        p.onLongPressMoveUpdate || p.onLongPressUp || p.onLongPressEnd) {
        gestures.push_back(
            gestureFactory<LongPressGestureRecognizer>([p, configure](LongPressGestureRecognizer& r) {
                configure(r);
                r.setDuration(p.longPressDuration);
                r.onLongPressDown = p.onLongPressDown;
                r.onLongPressCancel = p.onLongPressCancel;
                r.onLongPress = p.onLongPress;
                r.onLongPressStart = p.onLongPressStart;
                r.onLongPressMoveUpdate = p.onLongPressMoveUpdate;
                r.onLongPressUp = p.onLongPressUp;
                r.onLongPressEnd = p.onLongPressEnd;
            }));
    }
    auto drag = [&](auto tag, auto onDown, auto onStart, auto onUpdate, auto onEnd, auto onCancel) {
        using R = typename decltype(tag)::type;
        if (!onDown && !onStart && !onUpdate && !onEnd && !onCancel) return;
        const DragStartBehavior behavior = p.dragStartBehavior;
        gestures.push_back(gestureFactory<R>([=](R& r) {
            configure(r);
            r.dragStartBehavior = behavior;
            r.onDown = onDown;
            r.onStart = onStart;
            r.onUpdate = onUpdate;
            r.onEnd = onEnd;
            r.onCancel = onCancel;
        }));
    };
    drag(std::type_identity<VerticalDragGestureRecognizer>{}, p.onVerticalDragDown, p.onVerticalDragStart,
         p.onVerticalDragUpdate, p.onVerticalDragEnd, p.onVerticalDragCancel);
    drag(std::type_identity<HorizontalDragGestureRecognizer>{}, p.onHorizontalDragDown,
         p.onHorizontalDragStart, p.onHorizontalDragUpdate, p.onHorizontalDragEnd, p.onHorizontalDragCancel);
    drag(std::type_identity<PanGestureRecognizer>{}, p.onPanDown, p.onPanStart, p.onPanUpdate, p.onPanEnd,
         p.onPanCancel);
    if (p.onScaleStart || p.onScaleUpdate || p.onScaleEnd) {
        const DragStartBehavior behavior = p.dragStartBehavior;
        gestures.push_back(
            gestureFactory<ScaleGestureRecognizer>([p, configure, behavior](ScaleGestureRecognizer& r) {
                configure(r);
                r.dragStartBehavior = behavior;
                r.onStart = p.onScaleStart;
                r.onUpdate = p.onScaleUpdate;
                r.onEnd = p.onScaleEnd;
            }));
    }
    return make<RawGestureDetector>({.gestures = std::move(gestures),
                                     .behavior = p.behavior,
                                     .excludeFromSemantics = p.excludeFromSemantics,
                                     .child = p.child});
}

UI_INSTANTIATE_MAKE(Listener);
UI_INSTANTIATE_MAKE(RawGestureDetector);
UI_INSTANTIATE_MAKE(GestureDetector);

}  // namespace ui
