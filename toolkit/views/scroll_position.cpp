#include "toolkit/views/scroll_position.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/guard.h"
#include "toolkit/rendering/viewport.h"
#include "toolkit/views/element.h"
#include "toolkit/views/page_storage.h"
#include "toolkit/views/scroll_notification.h"

namespace ui {

namespace {

bool nearEqual(std::optional<double> a, double b, double epsilon) {
    return a && std::abs(*a - b) <= epsilon;
}

// ------------------------------------------------------------------ activities

class IdleScrollActivity final : public ScrollActivity {
public:
    using ScrollActivity::ScrollActivity;
    void applyNewDimensions() override { delegate().goBallistic(0.0); }
    bool shouldIgnorePointer() const override { return false; }
    bool isScrolling() const override { return false; }
    double velocity() const override { return 0; }
    std::string name() const override { return "idle"; }
};

class HoldScrollActivity final : public ScrollActivity, public ScrollHoldController {
public:
    HoldScrollActivity(ScrollPosition& delegate, std::function<void()> onHoldCanceled)
        : ScrollActivity(delegate), onHoldCanceled_(std::move(onHoldCanceled)) {}
    bool shouldIgnorePointer() const override { return false; }
    bool isScrolling() const override { return false; }
    double velocity() const override { return 0; }
    std::string name() const override { return "hold"; }
    void cancel() override {
        if (!disposed_) delegate().goBallistic(0.0);
    }
    void dispose() override {
        disposed_ = true;
        if (auto callback = std::move(onHoldCanceled_)) runGuarded("while ending a scroll hold", callback);
    }

private:
    std::function<void()> onHoldCanceled_;
    bool disposed_ = false;
};

// Turns the drag recogniser's updates into user offsets. Owned by the scrollable (through the shared
// pointer drag() returns); the drag activity only points at it.
class ScrollDragController final : public ScrollDrag {
public:
    ScrollDragController(ScrollPosition& delegate, std::function<void()> onDragCanceled)
        : delegate_(&delegate), onDragCanceled_(std::move(onDragCanceled)) {}
    ScrollPosition* delegate() const { return delegate_; }
    const std::optional<DragUpdateDetails>& lastUpdate() const { return lastUpdate_; }
    const DragStartDetails& startDetails() const { return start_; }
    void setStart(const DragStartDetails& d) { start_ = d; }

    void update(const DragUpdateDetails& details) override {
        if (!delegate_) return;
        lastUpdate_ = details;
        double offset = details.primaryDelta.value_or(
            delegate_->axis() == Axis::vertical ? details.delta.dy : details.delta.dx);
        if (offset == 0) return;
        if (axisDirectionIsReversed(delegate_->axisDirection())) offset = -offset;
        delegate_->applyUserOffset(offset);
    }
    void end(const DragEndDetails& details) override {
        if (!delegate_) return;
        lastEnd_ = details;
        double velocity = -details.primaryVelocity.value_or(delegate_->axis() == Axis::vertical
                                                                ? details.velocity.pixelsPerSecond.dy
                                                                : details.velocity.pixelsPerSecond.dx);
        if (axisDirectionIsReversed(delegate_->axisDirection())) velocity = -velocity;
        ScrollPosition* position = delegate_;
        position->goBallistic(velocity);
    }
    void cancel() override {
        if (delegate_) delegate_->goBallistic(0.0);
    }
    const std::optional<DragEndDetails>& lastEnd() const { return lastEnd_; }
    // The drag activity went away: nothing reaches the position anymore.
    void detach() {
        delegate_ = nullptr;
        if (auto callback = std::move(onDragCanceled_)) runGuarded("while ending a scroll drag", callback);
    }

private:
    ScrollPosition* delegate_;
    std::function<void()> onDragCanceled_;
    DragStartDetails start_;
    std::optional<DragUpdateDetails> lastUpdate_;
    std::optional<DragEndDetails> lastEnd_;
};

class DragScrollActivity final : public ScrollActivity {
public:
    DragScrollActivity(ScrollPosition& delegate, std::shared_ptr<ScrollDragController> controller)
        : ScrollActivity(delegate), controller_(std::move(controller)) {}
    void dispatchScrollStartNotification(const ScrollMetrics& metrics, BuildContext* context) override {
        auto c = controller_.lock();
        ScrollStartNotification(metrics, context, c ? std::optional<DragStartDetails>(c->startDetails())
                                                    : std::nullopt)
            .dispatch(context);
    }
    void dispatchScrollUpdateNotification(const ScrollMetrics& metrics, BuildContext* context,
                                          double scrollDelta) override {
        auto c = controller_.lock();
        ScrollUpdateNotification(metrics, context, scrollDelta, c ? c->lastUpdate() : std::nullopt)
            .dispatch(context);
    }
    void dispatchOverscrollNotification(const ScrollMetrics& metrics, BuildContext* context,
                                        double overscroll) override {
        auto c = controller_.lock();
        OverscrollNotification(metrics, context, overscroll, 0, c ? c->lastUpdate() : std::nullopt)
            .dispatch(context);
    }
    void dispatchScrollEndNotification(const ScrollMetrics& metrics, BuildContext* context) override {
        auto c = controller_.lock();
        ScrollEndNotification(metrics, context, c ? c->lastEnd() : std::nullopt).dispatch(context);
    }
    bool shouldIgnorePointer() const override { return true; }
    bool isScrolling() const override { return true; }
    double velocity() const override { return 0; }
    std::string name() const override { return "drag"; }
    void dispose() override {
        if (auto c = controller_.lock()) c->detach();
    }

private:
    std::weak_ptr<ScrollDragController> controller_;
};

// Runs an animation controller for an activity and ends the activity when it completes.
class AnimatedScrollActivity : public ScrollActivity {
public:
    AnimatedScrollActivity(ScrollPosition& delegate, double from)
        : ScrollActivity(delegate),
          controller_(AnimationController::unbounded(from, delegate.context().vsync())) {
        controller_->addListener([this] { tick(); });
        controller_->addStatusListener([this](AnimationStatus status) {
            if (status == AnimationStatus::completed || status == AnimationStatus::dismissed) finished();
        });
    }
    ~AnimatedScrollActivity() override { controller_->dispose(); }
    bool shouldIgnorePointer() const override { return true; }
    bool isScrolling() const override { return true; }
    double velocity() const override { return controller_->isAnimating() ? controller_->velocity() : 0; }
    void dispose() override {
        disposed_ = true;
        controller_->stop();
    }

protected:
    AnimationController& controller() { return *controller_; }
    bool disposed() const { return disposed_; }
    virtual void finished() = 0;

private:
    void tick() {
        if (disposed_) return;
        if (delegate().setPixels(controller_->value()) != 0.0 && !disposed_) delegate().goIdle();
    }
    std::shared_ptr<AnimationController> controller_;
    bool disposed_ = false;
};

class BallisticScrollActivity final : public AnimatedScrollActivity {
public:
    BallisticScrollActivity(ScrollPosition& delegate, std::shared_ptr<Simulation> simulation)
        : AnimatedScrollActivity(delegate, delegate.pixels()) {
        controller().animateWith(std::move(simulation));
    }
    void applyNewDimensions() override { delegate().goBallistic(velocity()); }
    std::string name() const override { return "ballistic"; }
    void dispatchOverscrollNotification(const ScrollMetrics& metrics, BuildContext* context,
                                        double overscroll) override {
        OverscrollNotification(metrics, context, overscroll, velocity()).dispatch(context);
    }

protected:
    void finished() override {
        if (!disposed()) delegate().goBallistic(0.0);
    }
};

class DrivenScrollActivity final : public AnimatedScrollActivity {
public:
    DrivenScrollActivity(ScrollPosition& delegate, double from, double to, Duration duration, CurvePtr curve)
        : AnimatedScrollActivity(delegate, from) {
        controller().animateTo(to, duration, curve ? curve : Curves::linear);
    }
    ~DrivenScrollActivity() override { complete(); }
    Future<void> done() const { return completer_.future(); }
    std::string name() const override { return "driven"; }
    void dispatchOverscrollNotification(const ScrollMetrics& metrics, BuildContext* context,
                                        double overscroll) override {
        OverscrollNotification(metrics, context, overscroll, velocity()).dispatch(context);
    }
    void dispose() override {
        AnimatedScrollActivity::dispose();
        complete();
    }

protected:
    void finished() override {
        complete();
        if (!disposed()) delegate().goBallistic(0.0);
    }

private:
    void complete() {
        if (!completer_.isCompleted()) completer_.complete();
    }
    Completer<void> completer_;
};

}  // namespace

// ------------------------------------------------------------------ ScrollActivity notifications

void ScrollActivity::dispatchScrollStartNotification(const ScrollMetrics& metrics, BuildContext* context) {
    ScrollStartNotification(metrics, context).dispatch(context);
}

void ScrollActivity::dispatchScrollUpdateNotification(const ScrollMetrics& metrics, BuildContext* context,
                                                      double scrollDelta) {
    ScrollUpdateNotification(metrics, context, scrollDelta).dispatch(context);
}

void ScrollActivity::dispatchOverscrollNotification(const ScrollMetrics& metrics, BuildContext* context,
                                                    double overscroll) {
    OverscrollNotification(metrics, context, overscroll).dispatch(context);
}

void ScrollActivity::dispatchScrollEndNotification(const ScrollMetrics& metrics, BuildContext* context) {
    ScrollEndNotification(metrics, context).dispatch(context);
}

// ------------------------------------------------------------------ ScrollPosition

ScrollPosition::ScrollPosition(ScrollPhysicsPtr physics, ScrollContext& context, ScrollPositionOptions options)
    : physics_(physics ? std::move(physics) : std::make_shared<ScrollPhysics>()),
      context_(&context),
      keepScrollOffset_(options.keepScrollOffset),
      debugLabel_(std::move(options.debugLabel)),
      isScrolling_(std::make_shared<ValueNotifier<bool>>(false)) {
    if (options.oldPosition) absorb(*options.oldPosition);
    if (keepScrollOffset_) restoreScrollOffset();
    if (!pixels_ && options.initialPixels) correctPixels(*options.initialPixels);
    if (!activity_) goIdle();
}

ScrollPosition::~ScrollPosition() {
    if (!disposed_) dispose();
}

AxisDirection ScrollPosition::axisDirection() const { return context_->axisDirection(); }

double ScrollPosition::devicePixelRatio() const { return context_->devicePixelRatio(); }

ScrollMetrics ScrollPosition::metrics() const {
    return ScrollMetrics(min_, max_, pixels_, viewport_, axisDirection(), devicePixelRatio());
}

double ScrollPosition::setPixels(double newPixels) {
    if (disposed_ || newPixels == pixels()) return 0.0;
    const double overscroll = physics_->applyBoundaryConditions(metrics(), newPixels);
    const double oldPixels = pixels();
    pixels_ = newPixels - overscroll;
    if (pixels() != oldPixels) {
        notifyListeners();
        didUpdateScrollPositionBy(pixels() - oldPixels);
    }
    if (overscroll != 0.0) {
        didOverscrollBy(overscroll);
        return overscroll;
    }
    return 0.0;
}

void ScrollPosition::correctBy(double correction) {
    pixels_ = pixels() + correction;
    // The viewport lays out again with the corrected offset and reports its extents once more.
    haveDimensions_ = haveDimensions_ && correction == 0;
}

void ScrollPosition::forcePixels(double value) {
    if (disposed_) return;
    pixels_ = value;
    notifyListeners();
}

void ScrollPosition::jumpTo(double value) {
    if (disposed_) return;
    goIdle();
    if (pixels() != value || !pixels_) {
        const double oldPixels = pixels();
        forcePixels(value);
        didStartScroll();
        didUpdateScrollPositionBy(pixels() - oldPixels);
        didEndScroll();
    }
    goBallistic(0.0);
}

Future<void> ScrollPosition::animateTo(double to, Duration duration, CurvePtr curve) {
    if (disposed_) return Future<void>::value();
    const double tolerance = physics_->toleranceFor(metrics()).distance;
    if (std::abs(to - pixels()) <= tolerance || duration <= Duration(0)) {
        jumpTo(to);
        return Future<void>::value();
    }
    auto activity = std::make_unique<DrivenScrollActivity>(*this, pixels(), to, duration, std::move(curve));
    Future<void> done = activity->done();
    beginActivity(std::move(activity));
    return done;
}

void ScrollPosition::pointerScroll(double delta) {
    if (disposed_ || delta == 0.0) return;
    const double hi = std::max(minScrollExtent(), maxScrollExtent());
    const double target = std::clamp(pixels() + delta, minScrollExtent(), hi);
    if (target == pixels()) return;
    goIdle();
    updateUserScrollDirection(-delta > 0.0 ? ScrollDirection::forward : ScrollDirection::reverse);
    const double oldPixels = pixels();
    isScrolling_->setValue(true);
    forcePixels(target);
    didStartScroll();
    didUpdateScrollPositionBy(pixels() - oldPixels);
    didEndScroll();
    isScrolling_->setValue(false);
    goIdle();
    updateUserScrollDirection(ScrollDirection::idle);
}

Future<void> ScrollPosition::ensureVisible(const RenderObject& object, double alignment, Duration duration,
                                           CurvePtr curve, std::optional<Rect> targetRect) {
    RenderAbstractViewport* viewport = RenderAbstractViewport::maybeOf(&object);
    if (!viewport || disposed_) return Future<void>::value();
    double target = viewport->getOffsetToReveal(object, alignment, targetRect).offset;
    const double hi = std::max(minScrollExtent(), maxScrollExtent());
    target = std::clamp(target, minScrollExtent(), hi);
    if (target == pixels()) return Future<void>::value();
    if (duration <= Duration(0)) {
        jumpTo(target);
        return Future<void>::value();
    }
    return animateTo(target, duration, std::move(curve));
}

void ScrollPosition::applyUserOffset(double delta) {
    updateUserScrollDirection(delta > 0.0 ? ScrollDirection::forward : ScrollDirection::reverse);
    setPixels(pixels() - physics_->applyPhysicsToUserOffset(metrics(), delta));
}

std::shared_ptr<ScrollHoldController> ScrollPosition::hold(std::function<void()> holdCancelCallback) {
    auto activity = std::make_unique<HoldScrollActivity>(*this, std::move(holdCancelCallback));
    beginActivity(std::move(activity));
    // The returned handle cancels the hold only while it is still the current activity.
    struct Handle final : ScrollHoldController {
        ScrollPosition* position = nullptr;
        std::uint64_t generation = 0;
        LivenessToken alive;
        void cancel() override {
            if (alive && position->activityGeneration_ == generation) position->goBallistic(0.0);
        }
    };
    auto handle = std::make_shared<Handle>();
    handle->position = this;
    handle->generation = activityGeneration_;
    handle->alive = liveness_.token();
    return handle;
}

std::shared_ptr<ScrollDrag> ScrollPosition::drag(const DragStartDetails& details,
                                                 std::function<void()> dragCancelCallback) {
    auto controller = std::make_shared<ScrollDragController>(*this, std::move(dragCancelCallback));
    controller->setStart(details);
    beginActivity(std::make_unique<DragScrollActivity>(*this, controller));
    currentDrag_ = controller;
    return controller;
}

void ScrollPosition::goIdle() {
    if (disposed_) return;
    beginActivity(std::make_unique<IdleScrollActivity>(*this));
}

void ScrollPosition::goBallistic(double velocity) {
    if (disposed_) return;
    std::shared_ptr<Simulation> simulation = physics_->createBallisticSimulation(metrics(), velocity);
    if (simulation) {
        beginActivity(std::make_unique<BallisticScrollActivity>(*this, std::move(simulation)));
    } else {
        goIdle();
    }
}

void ScrollPosition::beginActivity(std::unique_ptr<ScrollActivity> activity) {
    if (!activity) return;
    bool wasScrolling = false;
    bool oldIgnorePointer = false;
    if (activity_) {
        oldIgnorePointer = activity_->shouldIgnorePointer();
        wasScrolling = activity_->isScrolling();
        if (wasScrolling && !activity->isScrolling()) didEndScroll();
        activity_->dispose();
        // The old activity may be the one running this call (an animation's tick ending in goIdle):
        // it is destroyed after the current task.
        std::shared_ptr<ScrollActivity> retired(std::move(activity_));
        Scheduler::instance().scheduleMicrotask([retired] {});
    }
    activity_ = std::move(activity);
    ++activityGeneration_;
    if (oldIgnorePointer != activity_->shouldIgnorePointer())
        context_->setIgnorePointer(activity_->shouldIgnorePointer());
    isScrolling_->setValue(activity_->isScrolling());
    if (!wasScrolling && activity_->isScrolling()) didStartScroll();
}

void ScrollPosition::updateUserScrollDirection(ScrollDirection direction) {
    if (userScrollDirection_ == direction) return;
    userScrollDirection_ = direction;
    didUpdateScrollDirection(direction);
}

bool ScrollPosition::applyViewportDimension(double viewportDimension) {
    if (!viewport_ || *viewport_ != viewportDimension) {
        viewport_ = viewportDimension;
        haveDimensions_ = false;
    }
    return true;
}

bool ScrollPosition::applyContentDimensions(double minScrollExtent, double maxScrollExtent) {
    const double epsilon = Tolerance::defaultTolerance().distance;
    if (!nearEqual(min_, minScrollExtent, epsilon) || !nearEqual(max_, maxScrollExtent, epsilon) ||
        !haveDimensions_) {
        const ScrollMetrics before = lastMetrics_.value_or(ScrollMetrics());
        min_ = minScrollExtent;
        max_ = maxScrollExtent;
        haveDimensions_ = true;
        pendingDimensions_ = true;
        if (activity_) {
            const double newPixels = physics_->adjustPositionForNewDimensions(
                before, metrics(), activity_->isScrolling(), activity_->velocity());
            if (newPixels != pixels()) {
                // The viewport lays out again at the adjusted offset.
                correctPixels(newPixels);
                return false;
            }
        }
    }
    if (pendingDimensions_) {
        pendingDimensions_ = false;
        applyNewDimensions();
        scheduleMetricsNotification();
    }
    lastMetrics_ = metrics();
    return true;
}

void ScrollPosition::applyNewDimensions() {
    if (activity_) activity_->applyNewDimensions();
    context_->setCanDrag(physics_->shouldAcceptUserOffset(metrics()));
}

void ScrollPosition::scheduleMetricsNotification() {
    if (metricsNotificationScheduled_) return;
    metricsNotificationScheduled_ = true;
    const LivenessToken alive = liveness_.token();
    // Listeners may rebuild or lay out again: they hear of the change once the frame that made it is
    // done (the extents are only reported during layout).
    Scheduler::instance().addPostFrameCallback([this, alive](Duration) {
        if (!alive) return;
        metricsNotificationScheduled_ = false;
        didUpdateScrollMetrics();
    });
}

void ScrollPosition::didStartScroll() {
    if (activity_) activity_->dispatchScrollStartNotification(metrics(), context_->notificationContext());
}

void ScrollPosition::didUpdateScrollPositionBy(double delta) {
    if (activity_) activity_->dispatchScrollUpdateNotification(metrics(), context_->notificationContext(), delta);
}

void ScrollPosition::didEndScroll() {
    if (activity_) activity_->dispatchScrollEndNotification(metrics(), context_->notificationContext());
    if (keepScrollOffset_) saveScrollOffset();
}

void ScrollPosition::didOverscrollBy(double value) {
    if (activity_) activity_->dispatchOverscrollNotification(metrics(), context_->notificationContext(), value);
}

void ScrollPosition::didUpdateScrollDirection(ScrollDirection direction) {
    BuildContext* context = context_->notificationContext();
    UserScrollNotification(metrics(), context, direction).dispatch(context);
}

void ScrollPosition::didUpdateScrollMetrics() {
    if (disposed_) return;
    BuildContext* context = context_->notificationContext();
    if (context) ScrollMetricsNotification(metrics(), context).dispatch(context);
}

void ScrollPosition::saveScrollOffset() {
    if (disposed_ || !pixels_) return;
    BuildContext* storage = context_->storageContext();
    if (!storage || !storage->mounted()) return;
    if (PageStorageBucket* bucket = PageStorage::maybeOf(*storage)) bucket->writeState(*storage, pixels());
}

void ScrollPosition::restoreScrollOffset() {
    if (pixels_) return;
    BuildContext* storage = context_->storageContext();
    if (!storage || !storage->mounted()) return;
    if (PageStorageBucket* bucket = PageStorage::maybeOf(*storage)) {
        if (std::optional<double> value = bucket->read<double>(*storage)) correctPixels(*value);
    }
}

void ScrollPosition::absorb(ScrollPosition& other) {
    if (&other == this) return;
    if (other.pixels_) pixels_ = other.pixels_;
    if (other.min_ && other.max_) {
        min_ = other.min_;
        max_ = other.max_;
    }
    if (other.viewport_) viewport_ = other.viewport_;
    userScrollDirection_ = other.userScrollDirection_;
}

void ScrollPosition::dispose() {
    if (disposed_) return;
    if (activity_) {
        activity_->dispose();
        std::shared_ptr<ScrollActivity> retired(std::move(activity_));
        Scheduler::instance().scheduleMicrotask([retired] {});
    }
    disposed_ = true;
    liveness_.kill();
    ViewportOffset::dispose();
}

std::string ScrollPosition::describe() const {
    std::ostringstream out;
    out << "ScrollPosition(";
    if (!debugLabel_.empty()) out << debugLabel_ << ", ";
    out << metrics().describe() << ", " << (activity_ ? activity_->name() : std::string("no activity")) << ")";
    return out.str();
}

}  // namespace ui
