#include "toolkit/views/scrollable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/core/guard.h"
#include "toolkit/core/liveness.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/actions.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/media_query.h"

namespace ui {

namespace {

// Publishes the scrollable to its content. Dependants rebuild when the position is replaced.
class ScrollableScope final : public InheritedView {
public:
    ScrollableScope(ScrollableState* state, std::shared_ptr<ScrollPosition> position, ViewPtr child)
        : InheritedView(Key{}, std::move(child)), state_(state), position_(std::move(position)) {}
    ScrollableState* state() const { return state_; }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return static_cast<const ScrollableScope&>(oldView).position_ != position_;
    }

private:
    ScrollableState* state_;
    std::shared_ptr<ScrollPosition> position_;
};

constexpr double kLineScrollExtent = 50.0;
constexpr double kPageScrollFraction = 0.8;
constexpr Duration kKeyScrollDuration = milliseconds(100);

// Moves the scrollable by a line or a page for the keyboard's scroll intents. Enabled only when the
// intent runs along the scrollable's axis and the content can still move that way, so that a nested
// list at its end hands the key to the page around it.
class ScrollAction final : public ActionBase {
public:
    ScrollAction(ScrollableState* state, LivenessToken alive) : state_(state), alive_(std::move(alive)) {}
    void setReduceMotion(bool v) { reduceMotion_ = v; }

    bool isEnabled(const Intent& intent, BuildContext*) override {
        std::optional<double> target = targetFor(intent);
        return target && *target != state_->position().pixels();
    }
    bool invoke(const Intent& intent, BuildContext*) override {
        std::optional<double> target = targetFor(intent);
        if (!target) return false;
        ScrollPosition& position = state_->position();
        if (reduceMotion_) {
            position.jumpTo(*target);
        } else {
            position.animateTo(*target, kKeyScrollDuration, Curves::easeInOut).ignore();
        }
        return true;
    }

private:
    std::optional<double> targetFor(const Intent& intent) const {
        auto* scroll = dynamic_cast<const ScrollIntent*>(&intent);
        if (!scroll || !alive_ || !state_->positionPtr()) return std::nullopt;
        const ScrollPosition& position = state_->position();
        if (axisDirectionToAxis(scroll->direction) != state_->axis()) return std::nullopt;
        if (!position.hasContentDimensions() || !position.hasPixels() || !position.physics()->allowUserScrolling())
            return std::nullopt;
        double increment = scroll->type == ScrollIncrementType::page
                               ? kPageScrollFraction * position.viewportDimension()
                               : kLineScrollExtent;
        if (scroll->direction != state_->axisDirection()) increment = -increment;
        const double lo = position.minScrollExtent();
        const double hi = std::max(lo, position.maxScrollExtent());
        return std::clamp(position.pixels() + increment, lo, hi);
    }

    ScrollableState* state_;
    LivenessToken alive_;
    bool reduceMotion_ = false;
};

ScrollableState* stateOfScope(InheritedElement* element) {
    return element ? static_cast<const ScrollableScope&>(element->view()).state() : nullptr;
}

// The nearest scope above `context` whose scrollable runs along `axis` (any axis when absent).
InheritedElement* findScope(const BuildContext& context, std::optional<Axis> axis) {
    const BuildContext* at = &context;
    while (at) {
        InheritedElement* element = at->getElementForInheritedViewOfExactType<ScrollableScope>();
        if (!element) return nullptr;
        ScrollableState* state = stateOfScope(element);
        if (!axis || (state && state->axis() == *axis)) return element;
        at = element->parent();
    }
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ statics

std::unique_ptr<StateBase> Scrollable::createState() const { return std::make_unique<ScrollableState>(); }

ScrollableState* Scrollable::maybeOf(BuildContext& context, std::optional<Axis> axis) {
    InheritedElement* element = findScope(context, axis);
    if (!element) {
        context.noteUnsatisfiedDependency();
        return nullptr;
    }
    context.dependOnInheritedElement(*element);
    return stateOfScope(element);
}

ScrollableState& Scrollable::of(BuildContext& context, std::optional<Axis> axis) {
    ScrollableState* state = maybeOf(context, axis);
    if (!state) throw std::logic_error("No scrollable encloses " + context.element().describe());
    return *state;
}

std::vector<ScrollableState*> Scrollable::chainOf(BuildContext& context) {
    std::vector<ScrollableState*> chain;
    for (InheritedElement* element = findScope(context, std::nullopt); element;
         element = element->parent() ? findScope(*element->parent(), std::nullopt) : nullptr) {
        if (ScrollableState* s = stateOfScope(element)) chain.push_back(s);
    }
    return chain;
}

Future<void> Scrollable::ensureVisible(BuildContext& context, double alignment, Duration duration, CurvePtr curve) {
    std::vector<Future<void>> futures;
    RenderObject* target = context.findRenderObject();
    for (ScrollableState* state : chainOf(context)) {
        if (!target || !state->positionPtr()) break;
        futures.push_back(state->position().ensureVisible(*target, alignment, duration, curve));
        // The next scrollable out reveals this one.
        target = state->context().findRenderObject();
    }
    if (futures.empty()) return Future<void>::value();
    return waitAll(std::move(futures));
}

// ------------------------------------------------------------------ state

struct ScrollableState::Impl {
    std::shared_ptr<ScrollController> fallbackController;
    std::shared_ptr<ScrollController> controller;  // the effective one
    std::shared_ptr<ScrollPosition> position;
    ScrollPhysicsPtr physics;
    ScrollPhysicsPtr viewPhysics;  // the view's, as last applied
    ScrollBehaviorPtr configuration;
    std::shared_ptr<DragGestureRecognizer> dragRecognizer;
    Axis recognizerAxis = Axis::vertical;
    std::shared_ptr<ScrollHoldController> hold;
    std::shared_ptr<ScrollDrag> drag;
    std::shared_ptr<ScrollAction> scrollAction;
    bool canDrag = false;
    bool ignorePointer = false;
    double devicePixelRatio = 1.0;
    GlobalKeyBase notificationKey{"scrollable-notifications"};
    GlobalKeyBase ignorePointerKey{"scrollable-ignore-pointer"};
    Liveness liveness;
};

ScrollableState::ScrollableState() : impl_(std::make_unique<Impl>()) {}
ScrollableState::~ScrollableState() = default;

ScrollPosition& ScrollableState::position() const {
    if (!impl_->position) throw std::logic_error("The scrollable has no position yet");
    return *impl_->position;
}

const std::shared_ptr<ScrollPosition>& ScrollableState::positionPtr() const { return impl_->position; }

const std::shared_ptr<ScrollController>& ScrollableState::effectiveController() const { return impl_->controller; }

ScrollPhysicsPtr ScrollableState::physics() const { return impl_->physics; }

AxisDirection ScrollableState::axisDirection() const { return view().props().axisDirection; }

double ScrollableState::devicePixelRatio() const { return impl_->devicePixelRatio; }

Offset ScrollableState::deltaToScrollOrigin() const {
    const double pixels = impl_->position ? impl_->position->pixels() : 0.0;
    switch (axisDirection()) {
        case AxisDirection::down:
            return {0, -pixels};
        case AxisDirection::up:
            return {0, pixels};
        case AxisDirection::left:
            return {pixels, 0};
        case AxisDirection::right:
            break;
    }
    return {-pixels, 0};
}

RenderObject* ScrollableState::viewportRenderObject() const {
    auto* ignore = dynamic_cast<RenderIgnorePointer*>(impl_->ignorePointerKey.currentRenderObject());
    return ignore ? ignore->child() : nullptr;
}

BuildContext* ScrollableState::notificationContext() { return impl_->notificationKey.currentContext(); }

BuildContext* ScrollableState::storageContext() { return mounted() ? &context() : nullptr; }

void ScrollableState::setIgnorePointer(bool value) {
    if (impl_->ignorePointer == value) return;
    impl_->ignorePointer = value;
    // No rebuild: the flag goes straight to the render object (this may run during layout).
    if (auto* ignore = dynamic_cast<RenderIgnorePointer*>(impl_->ignorePointerKey.currentRenderObject()))
        ignore->setIgnoring(value);
}

void ScrollableState::setCanDrag(bool value) { impl_->canDrag = value; }

void ScrollableState::initState() {
    impl_->scrollAction = std::make_shared<ScrollAction>(this, impl_->liveness.token());
    impl_->controller = view().props().controller;
    if (!impl_->controller) {
        impl_->fallbackController = std::make_shared<ScrollController>();
        impl_->controller = impl_->fallbackController;
    }
}

void ScrollableState::didChangeDependencies() {
    TickerProviderStateMixin<Scrollable>::didChangeDependencies();
    impl_->devicePixelRatio = MediaQuery::maybeDevicePixelRatioOf(context()).value_or(1.0);
    impl_->scrollAction->setReduceMotion(MediaQuery::maybeDisableAnimationsOf(context()).value_or(false));
    const ScrollBehaviorPtr configuration =
        view().props().scrollBehavior ? view().props().scrollBehavior : ScrollConfiguration::of(context());
    if (!impl_->position || configuration != impl_->configuration) {
        impl_->configuration = configuration;
        updatePosition();
    }
}

void ScrollableState::didUpdateView(const Scrollable& oldView) {
    const ScrollableProps& props = view().props();
    const ScrollableProps& old = oldView.props();
    bool update = false;
    if (props.controller != old.controller) {
        if (impl_->position) impl_->controller->detach(*impl_->position);
        if (props.controller) {
            impl_->controller = props.controller;
        } else {
            if (!impl_->fallbackController) impl_->fallbackController = std::make_shared<ScrollController>();
            impl_->controller = impl_->fallbackController;
        }
        update = true;
    }
    const ScrollBehaviorPtr configuration =
        props.scrollBehavior ? props.scrollBehavior : ScrollConfiguration::of(context());
    if (configuration != impl_->configuration) {
        impl_->configuration = configuration;
        update = true;
    }
    if (props.physics != impl_->viewPhysics || props.axisDirection != old.axisDirection) update = true;
    if (update) updatePosition();
}

void ScrollableState::updatePosition() {
    const ScrollableProps& props = view().props();
    ScrollPhysicsPtr physics = impl_->configuration->getScrollPhysics(context());
    if (props.physics) physics = props.physics->applyTo(physics);
    impl_->physics = physics;
    impl_->viewPhysics = props.physics;
    std::shared_ptr<ScrollPosition> old = std::move(impl_->position);
    if (old) {
        for (auto& controller : {impl_->controller, impl_->fallbackController, props.controller}) {
            if (controller) controller->detach(*old);
        }
    }
    impl_->position = impl_->controller->createScrollPosition(physics, *this, old.get());
    impl_->controller->attach(impl_->position);
    if (old) {
        // The viewport lets go of the old position when it is rebuilt with the new one.
        Scheduler::instance().scheduleMicrotask([old] { old->dispose(); });
    }
}

void ScrollableState::dispose() {
    impl_->liveness.kill();
    if (impl_->position) {
        impl_->controller->detach(*impl_->position);
        impl_->position->dispose();
    }
    if (impl_->dragRecognizer) impl_->dragRecognizer->dispose();
    impl_->hold.reset();
    impl_->drag.reset();
    if (impl_->fallbackController) impl_->fallbackController->dispose();
    TickerProviderStateMixin<Scrollable>::dispose();
}

void ScrollableState::handlePointerSignal(const PointerSignalEvent& event) {
    auto* scroll = event.as<PointerScrollEvent>();
    if (!scroll || !impl_->position || !impl_->physics) return;
    ScrollPosition& position = *impl_->position;
    if (!impl_->physics->allowUserScrolling() || !impl_->physics->shouldAcceptUserOffset(position.metrics())) return;
    double delta = axis() == Axis::horizontal ? scroll->scrollDelta().dx : scroll->scrollDelta().dy;
    if (axisDirectionIsReversed(axisDirection())) delta = -delta;
    if (delta == 0.0) return;
    const double lo = position.minScrollExtent();
    const double hi = std::max(lo, position.maxScrollExtent());
    // At an edge the wheel goes on to an enclosing scrollable.
    if (std::clamp(position.pixels() + delta, lo, hi) == position.pixels()) return;
    const LivenessToken alive = impl_->liveness.token();
    PointerBinding::instance().signalResolver().registerHandler(event, [this, alive, delta](const PointerSignalEvent&) {
        if (alive && impl_->position) impl_->position->pointerScroll(delta);
    });
}

ViewPtr ScrollableState::build(BuildContext& context) {
    const ScrollableProps& props = view().props();
    Impl& impl = *impl_;
    const LivenessToken alive = impl.liveness.token();

    // The drag recogniser follows the axis and the behaviour's devices.
    if (!impl.dragRecognizer || impl.recognizerAxis != axis()) {
        if (impl.dragRecognizer) impl.dragRecognizer->dispose();
        if (axis() == Axis::vertical) {
            impl.dragRecognizer = std::make_shared<VerticalDragGestureRecognizer>();
        } else {
            impl.dragRecognizer = std::make_shared<HorizontalDragGestureRecognizer>();
        }
        impl.recognizerAxis = axis();
    }
    DragGestureRecognizer& recognizer = *impl.dragRecognizer;
    recognizer.setGestureSettings(MediaQuery::gestureSettingsOf(context));
    recognizer.setSupportedDevices(impl.configuration->dragDevices());
    recognizer.dragStartBehavior = props.dragStartBehavior;
    recognizer.minFlingDistance = impl.physics->minFlingDistance();
    recognizer.minFlingVelocity = impl.physics->minFlingVelocity();
    recognizer.maxFlingVelocity = impl.physics->maxFlingVelocity();
    recognizer.onDown = [this, alive](const DragDownDetails&) {
        if (!alive || !impl_->position) return;
        impl_->hold = impl_->position->hold([this, alive] {
            if (alive) impl_->hold.reset();
        });
    };
    recognizer.onStart = [this, alive](const DragStartDetails& details) {
        if (!alive || !impl_->position) return;
        // The drag activity keeps the drag alive while it tells that it ended.
        impl_->drag = impl_->position->drag(details, [this, alive] {
            if (alive) impl_->drag.reset();
        });
    };
    recognizer.onUpdate = [this, alive](const DragUpdateDetails& details) {
        if (!alive) return;
        if (auto drag = impl_->drag) drag->update(details);
    };
    recognizer.onEnd = [this, alive](const DragEndDetails& details) {
        if (!alive) return;
        if (auto drag = impl_->drag) {
            drag->end(details);
            impl_->drag.reset();
        }
    };
    recognizer.onCancel = [this, alive] {
        if (!alive) return;
        if (auto hold = impl_->hold) hold->cancel();
        if (auto drag = impl_->drag) {
            drag->cancel();
            impl_->drag.reset();
        }
    };

    ViewPtr viewport = props.viewportBuilder ? props.viewportBuilder(context, impl.position) : nullptr;
    ViewPtr result = make<IgnorePointer>({.ignoring = impl.ignorePointer, .child = viewport, .key = impl.ignorePointerKey});
    result = make<Listener>({
        .onPointerDown =
            [this, alive](const PointerDownEvent& event) {
                if (!alive || !impl_->canDrag || !impl_->physics->allowUserScrolling()) return;
                if (auto r = impl_->dragRecognizer) r->addPointer(event);
            },
        .onPointerPanZoomStart =
            [this, alive](const PointerPanZoomStartEvent& event) {
                if (!alive || !impl_->canDrag || !impl_->physics->allowUserScrolling()) return;
                if (auto r = impl_->dragRecognizer) r->addPointerPanZoom(event);
            },
        .onPointerSignal =
            [this, alive](const PointerSignalEvent& event) {
                if (alive) handlePointerSignal(event);
            },
        .behavior = HitTestBehavior::opaque,
        .child = result,
        .key = impl.notificationKey,
    });
    result = std::make_shared<const ScrollableScope>(this, impl.position, result);
    const ScrollableDetails details{
        .direction = props.axisDirection,
        .controller = impl.controller,
        .physics = impl.physics,
        .decorationClipBehavior = props.clipBehavior,
    };
    result = impl.configuration->buildOverscrollIndicator(context, result, details);
    result = impl.configuration->buildScrollbar(context, result, details);
    return make<Actions>({.actions = {bindAction<ScrollIntent>(impl.scrollAction)}, .child = result});
}

UI_INSTANTIATE_MAKE(Scrollable);

}  // namespace ui
